/*
 * Keeps a particle glow over a bleeding monster, taken from a reusable set, and fires a burst of
 * drops on request. Get finds or makes an aura and Begin binds it to the monster; from then on
 * lateUpdate keeps it in place until End lets the particles die out or the monster's lifecycle
 * component pulls it back at once. An inactive object is what marks an aura as free, so both ways
 * back go through ReleaseNow, which clears the binding before switching the object off. The aura
 * and the lifecycle component refer to each other, and Begin and ClearPoolState keep the two sides
 * in step.
 */
#include "effects/bleeding_aura.h"

#include <algorithm>

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

constexpr const char* kDamageChild = "DamageEffect";
constexpr rt::Color kBloodColor{0.78f, 0.05f, 0.07f, 0.85f};
constexpr rt::Color kPuffColor{0.95f, 0.12f, 0.1f, 0.95f};

// The template: a slow red glow drifting down from the aura, and a burst of drops under
// "DamageEffect".
void BuildAura(rt::GameObject& root) {
    auto* ps = root.addComponent<rt::ParticleSystem2D>();
    ps->looping = true;
    // Begin starts the glow itself, once the aura is bound and placed.
    ps->playOnAwake = false;
    ps->startLifetime = rt::FloatRange(0.45f, 0.7f);
    ps->startSpeed = rt::FloatRange(0.2f, 0.5f);
    ps->startSize = rt::FloatRange(0.08f, 0.14f);
    ps->startColor = kBloodColor;
    ps->gravity = {0.0f, -0.6f};
    ps->rateOverTime = 8.0f;
    ps->shapeRadius = 0.3f;
    ps->maxParticles = 64;
    rt::GameObject* puff = root.scene().createObject(kDamageChild, &root);
    auto* dps = puff->addComponent<rt::ParticleSystem2D>();
    dps->looping = false;
    dps->playOnAwake = false;
    dps->duration = 0.3f;
    dps->rateOverTime = 0.0f;
    // With a rate of zero, these eight drops at time 0 are the whole puff; the limit of 32 leaves
    // room for four puffs to overlap.
    dps->bursts = {{0.0f, 8}};
    dps->startLifetime = rt::FloatRange(0.25f, 0.4f);
    dps->startSpeed = rt::FloatRange(0.8f, 1.6f);
    dps->startSize = rt::FloatRange(0.1f, 0.18f);
    dps->startColor = kPuffColor;
    dps->gravity = {0.0f, -2.0f};
    dps->maxParticles = 32;
    root.addComponent<BleedingAura>();
}

// Walks up from the object and stops short of the root, so the child itself counts but the root's
// own name is not tested.
bool UnderDamageChild(const rt::GameObject* g, const rt::GameObject* root) {
    for (; g && g != root; g = g->parent())
        if (g->name() == kDamageChild) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The owner's lifecycle component

void BleedingAuraOwnerLifecycle::Register(BleedingAura* aura) {
    if (!aura) return;
    for (const rt::Ref<BleedingAura>& a : auras)
        if (a.get() == aura) return;
    auras.emplace_back(aura);
}

void BleedingAuraOwnerLifecycle::Unregister(BleedingAura* aura) {
    // Empty references are swept out in the same pass.
    std::erase_if(auras, [aura](const rt::Ref<BleedingAura>& a) { return !a || a.get() == aura; });
}

void BleedingAuraOwnerLifecycle::ReleaseAll() {
    // Each entry leaves the list before its aura is released, because the release comes back
    // through Unregister and erases from this same list; a plain loop over it would be left with
    // invalid iterators.
    while (!auras.empty()) {
        rt::Ref<BleedingAura> last = auras.back();
        auras.pop_back();
        if (BleedingAura* a = last.get()) a->ReleaseFromOwner(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Getting and binding

BleedingAura* BleedingAura::Get(MonsterInfo* ownerInfo, float size) {
    if (!ownerInfo || !ownerInfo->gameObject().activeInHierarchy()) return nullptr;
    rt::Scene& scene = ownerInfo->scene();
    if (!container) container = scene.createObject(kContainerName);
    // An aura that is still ending stays active, so it is passed over until its return has
    // finished; entries whose aura is gone are skipped too.
    for (const rt::Ref<BleedingAura>& entry : pool) {
        BleedingAura* a = entry.get();
        if (a && !a->gameObject().activeSelf()) {
            a->Begin(*ownerInfo, size);
            return a;
        }
    }
    if (!rt::Scene::hasTemplate(kTemplatePath)) rt::Scene::registerTemplate(kTemplatePath, BuildAura);
    rt::GameObject* obj = scene.instantiate(kTemplatePath, container.get());
    if (!obj) return nullptr;
    BleedingAura* aura = obj->getOrAddComponent<BleedingAura>();
    aura->CollectReferences();
    pool.emplace_back(aura);
    aura->Begin(*ownerInfo, size);
    return aura;
}

void BleedingAura::CollectReferences() {
    if (collected_) return;
    collected_ = true;
    rt::GameObject& self = gameObject();
    if (rt::GameObject* dmg = self.find(kDamageChild)) {
        damagePS = dmg->getComponent<rt::ParticleSystem2D>();
        for (rt::ParticleSystem2D* r : dmg->getComponentsInChildren<rt::ParticleSystem2D>(true)) {
            r->setSortingLayerName("Skill");
            r->setSortingOrder(-9);
        }
    }
    allSystems = self.getComponentsInChildren<rt::ParticleSystem2D>(true);
    auraSystems.clear();
    for (rt::ParticleSystem2D* ps : allSystems) {
        if (UnderDamageChild(&ps->gameObject(), &self)) continue;
        ps->setSortingLayerName("Skill");
        ps->setSortingOrder(-10);
        auraSystems.push_back(ps);
    }
}

// Binds the aura to a new monster. A reused aura is moved while its object is still off, so it
// does not show at the previous monster's spot, and the lifecycle link is in place before the glow
// starts.
void BleedingAura::Begin(MonsterInfo& info, float size) {
    stopAllRoutines();
    if (BleedingAuraOwnerLifecycle* previous = ownerLifecycle.get()) previous->Unregister(this);
    ownerLifecycle = {};
    CollectReferences();
    for (rt::ParticleSystem2D* ps : allSystems) ps->stop(false, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);

    ownerInfo = &info;
    ownerObj = &info.gameObject();
    ending = false;
    // Far enough in the past that an End without any puff finds no time left to wait.
    lastPuffTime = -10.0f;
    puffCount = 0;
    yOffset = size * 0.4f;
    FollowOwner();

    rt::GameObject& host = info.gameObject();
    BleedingAuraOwnerLifecycle* life = host.getOrAddComponent<BleedingAuraOwnerLifecycle>();
    life->Register(this);
    ownerLifecycle = life;

    gameObject().setActive(true);
    // Repeated after activation, so that nothing started by switching the object on mixes with the
    // fresh glow.
    for (rt::ParticleSystem2D* ps : allSystems) ps->stop(false, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
    for (rt::ParticleSystem2D* ps : auraSystems) {
        ps->clear(false);
        ps->play(false);
    }
    if (damagePS) damagePS->stop(true, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
    SetIntensity(1);
}

rt::Transform* BleedingAura::Owner() const {
    rt::GameObject* o = ownerObj.get();
    return o ? &o->transform() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Intensity and puffs

void BleedingAura::SetIntensity(int stacks) {
    // Three stacks give 0.6 + 0.75 = 1.35, which turns the template's 8 particles per second into
    // 10.8.
    rateMultiplier = IntensityFor(stacks);
    for (rt::ParticleSystem2D* ps : auraSystems) ps->rateMultiplier = rateMultiplier;
}

// Counts the bound, active auras that are strictly nearer to the player and gives up at the
// twentieth. Squared distances are enough for the comparison. With no player to measure from, the
// puff is allowed.
bool BleedingAura::PassesPuffCap() {
    if (!player) {
        rt::Scene* scene = rt::Scene::current();
        if (rt::GameObject* p = scene ? scene->find("Player") : nullptr) player = p;
    }
    rt::GameObject* p = player.get();
    if (!p) return true;
    const rt::Vec2 target = p->transform().position();
    const float d = (transform().position() - target).sqrLength();
    int nearer = 0;
    for (const rt::Ref<BleedingAura>& entry : pool) {
        const BleedingAura* a = entry.get();
        if (!a || a == this || a->ending || !a->gameObject().activeInHierarchy()) continue;
        if ((a->transform().position() - target).sqrLength() < d && ++nearer >= PUFF_CAP) return false;
    }
    return true;
}

void BleedingAura::Puff() {
    // The cap test comes last because it may walk the whole pool.
    if (ending || !damagePS || !PassesPuffCap()) return;
    damagePS->play(true);
    lastPuffTime = rt::Time::time();
    ++puffCount;
}

// ---------------------------------------------------------------------------------------------
// Ending and release

void BleedingAura::End() {
    if (ending) return;
    ending = true;
    // Without an owner lateUpdate leaves the aura where it is. The lifecycle link is kept on
    // purpose, so switching the monster off during the wait still returns the aura at once.
    ownerObj = {};
    ownerInfo = {};
    for (rt::ParticleSystem2D* ps : auraSystems) ps->stop(false);
    if (damagePS) damagePS->stop(true);
    stopAllRoutines();
    // A puff at 12.0 and an End at 12.1 leave 0.3 s to wait; a result of zero or less releases
    // without waiting.
    const float delay = lastPuffTime + kReturnDelay - rt::Time::time();
    startRoutine("ReturnRoutine", ReturnRoutine(delay));
}

rt::Routine BleedingAura::ReturnRoutine(float delay) {
    if (delay > 0.0f) co_await rt::WaitForSecondsRealtime(delay);
    ReleaseNow();
}

// Runs from ReleaseNow and again from onDisable when that switches the object off, so it has to
// work on an aura that is already cleared. Leaving the ending flag set makes an unbound aura
// ignore Puff and End.
void BleedingAura::ClearPoolState() {
    stopAllRoutines();
    for (rt::ParticleSystem2D* ps : allSystems) ps->stop(false, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
    if (BleedingAuraOwnerLifecycle* life = ownerLifecycle.get()) life->Unregister(this);
    ownerLifecycle = {};
    ownerObj = {};
    ownerInfo = {};
    ending = true;
    lastPuffTime = -10.0f;
}

void BleedingAura::ReleaseNow() {
    ClearPoolState();
    // This makes the aura available to Get again, so it must follow the clearing.
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void BleedingAura::ReleaseFromOwner(const BleedingAuraOwnerLifecycle* expectedOwner) {
    // A lifecycle component may hold an outdated entry; comparing it with the current link keeps
    // it from taking the aura away from a later monster. A null owner does not match an unbound
    // aura.
    if (ownerLifecycle.get() == expectedOwner && expectedOwner) ReleaseNow();
}

// ---------------------------------------------------------------------------------------------
// Following

void BleedingAura::FollowOwner() {
    if (rt::Transform* t = Owner()) transform().setPosition(t->position() + rt::Vec2{0.0f, yOffset});
}

void BleedingAura::lateUpdate() {
    // Both references are empty after End or a release, so there is nothing to follow; if just one
    // has gone, the test below ends the aura.
    if (!ownerInfo && !ownerObj) return;
    const MonsterInfo* info = ownerInfo.get();
    rt::GameObject* o = ownerObj.get();
    if (!info || !o || !o->activeInHierarchy() || !info->IsAlive()) {
        End();
        return;
    }
    FollowOwner();
}

}  // namespace game
