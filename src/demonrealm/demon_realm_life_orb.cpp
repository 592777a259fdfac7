/*
 * Runs a pooled healing orb through repeated lives of launch, settling, collection and return.
 * SetLifeOrb arms it with the trigger closed, StartMove launches it, and DropScatter moves it by
 * hand until it settles and then opens the trigger. A trigger event leads through TryCollect to
 * the heal and to EndRoutine, which switches the object off. The flags moveOn, properEnd and
 * countedAlive carry the state between these steps, so that a life heals at most once and is
 * counted out once, even when the orb is switched off midway.
 */
#include "demonrealm/demon_realm_life_orb.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects/ball_item.h"
#include "effects/effect_manager.h"
#include "effects/pos_z_order_one_time.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/curve.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

constexpr float kLinearDamping = 0.2f;
constexpr double kInt32Max = 2147483647.0;

// The order of the names is their priority: the first one that exists wins, and null means none
// does.
rt::GameObject* FirstChild(rt::GameObject& root, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (rt::GameObject* c = root.find(n)) return c;
    return nullptr;
}

// Without a holder of a known name the search covers the whole orb.
std::vector<rt::ParticleSystem2D*> IdleParticles(rt::GameObject& root) {
    rt::GameObject* holder = FirstChild(root, {"BaseEffect", "Base", "Visual"});
    return (holder ? holder : &root)->getComponentsInChildren<rt::ParticleSystem2D>(true);
}

void SetUpTrail(rt::TrailRenderer& t) {
    t.time = 0.18f;
    t.minVertexDistance = 0.018f;
    // The trail stays silent until SetLifeOrb clears it and turns it on; otherwise moving a pooled
    // orb into place could draw a streak.
    t.emitting = false;
    t.setSortingLayerName("Skill");
    t.setSortingOrder(-8);
    t.widthMultiplier = 1.0f;
    t.widthCurve = rt::Curve({{0.0f, 0.18f}, {0.55f, 0.08f}, {1.0f, 0.01f}});
    t.colorGradient = rt::Gradient({{0.0f, rt::Color{1.0f, 0.09f, 0.04f, 1.0f}},
                                    {0.45f, rt::Color{1.0f, 0.36f, 0.16f, 1.0f}},
                                    {1.0f, rt::Color{1.0f, 0.78f, 0.45f, 1.0f}}},
                                   {{0.0f, 0.58f}, {0.55f, 0.32f}, {1.0f, 0.0f}});
}

}  // namespace

void DemonRealmLifeOrb::awake() { SetUp(); }

void DemonRealmLifeOrb::SetUp() {
    // Both awake and SetLifeOrb call this, so the set-up is complete whichever comes first, and
    // later calls do nothing.
    if (setUp) return;
    setUp = true;
    rt::GameObject& self = gameObject();
    // The base scale is taken once, before any set-up changes it. SetLifeOrb multiplies this
    // value, not the current scale, so reuse does not compound.
    if (!baseScaleReady) {
        baseScale = transform().localScale();
        baseScaleReady = true;
    }
    rt::Rigidbody2D* rb = self.getComponent<rt::Rigidbody2D>();
    if (!rb) rb = self.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setLinearDamping(kLinearDamping);
    rig = rb;
    rt::Collider2D* c = self.getComponent<rt::Collider2D>();
    if (!c) {
        auto* circle = self.addComponent<rt::CircleCollider2D>();
        circle->setRadius(kColliderRadius);
        c = circle;
    }
    // A trigger reports the player without pushing, including when the collider came with the
    // prefab.
    c->setTrigger(true);
    col = c;
    rt::TrailRenderer* t = self.getComponent<rt::TrailRenderer>();
    if (!t) t = self.addComponent<rt::TrailRenderer>();
    SetUpTrail(*t);
    trail = t;
    depthOrder = self.getComponent<PosZOrderOneTime>();
    hitEffectObj = FirstChild(self, {"BeAttackedEffect", "Hit", "EndEffect"});
}

void DemonRealmLifeOrb::SetLifeOrb(float maxHpShare, float missingHpShare, bool countAlive, float scale) {
    SetUp();
    // Looked up only while the reference is empty, so a pooled orb searches again just for what it
    // lacks.
    if (!eManager) eManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (!sounds) sounds = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    const float s = std::max(scale, kMinScale);
    transform().setLocalScale({baseScale.x * s, baseScale.y * s});
    if (PosZOrderOneTime* z = depthOrder.get()) z->ApplySorting();
    countedAlive = countAlive;
    moveOn = true;
    properEnd = false;
    maxHpPer = std::max(maxHpShare, 0.0f);
    missingHpPer = std::max(missingHpShare, 0.0f);
    // Closed until the orb has settled; DropScatter reopens it, or StartMove does when no flight
    // is possible.
    if (rt::Collider2D* c = col.get()) c->setEnabled(false);
    if (rt::GameObject* hit = hitEffectObj.get()) hit->setActive(false);
    if (rt::TrailRenderer* t = trail.get()) {
        t->clear();
        t->emitting = true;
    }
    for (rt::ParticleSystem2D* ps : IdleParticles(gameObject())) {
        ps->clear(true);
        ps->play(true);
    }
    StartMove();
}

rt::Vec2 DemonRealmLifeOrb::LaunchVelocity(rt::Vec2 orb, rt::Vec2 player, float a, float b, float speed, float lift) {
    rt::Vec2 d = orb - player;
    const float len = d.length();
    // An orb exactly on the player has no direction away from it, so a random one is used instead
    // of dividing by zero.
    d = len > 0.0f ? d * (1.0f / len) : rt::Random::onUnitCircle();
    const rt::Vec2 perp{-d.y, d.x};
    // Since a is positive in the drawn range, the spread keeps a part pointing away from the
    // player. With d = (1, 0), a = 1, b = 0, speed 2 and lift 6 the result is (2, 6).
    rt::Vec2 spread = d * a + perp * b;
    const float sl = spread.length();
    spread = sl < 0.00001f ? rt::Vec2{} : spread * (1.0f / sl);
    return spread * speed + rt::Vec2{0.0f, lift};
}

void DemonRealmLifeOrb::StartMove() {
    // A scatter left from an earlier set-up would otherwise keep changing the velocity and open
    // the trigger too early.
    stopRoutine("DropScatter");
    const PlayerInfo* p = pInfo.get();
    // Without a body or a player there is no launch, so the trigger opens at once and the orb can
    // still be collected where it is.
    if (!rig || !p) {
        if (rt::Collider2D* c = col.get()) c->setEnabled(true);
        return;
    }
    const float a = rt::Random::range(0.35f, 1.1f);
    const float b = rt::Random::range(-1.3f, 1.3f);
    const float speed = rt::Random::range(1.3f, 2.4f);
    const float lift = rt::Random::range(5.2f, 6.8f);
    rig->setVelocity(LaunchVelocity(transform().position(), p->transform().position(), a, b, speed, lift));
    // A lift of 6 alone is used up after about 6 / 19 = 0.32 s, so a flight of this length ends
    // near the launch height.
    scatterSeconds = rt::Random::range(0.52f, 0.64f);
    startRoutine("DropScatter", DropScatter());
}

rt::Routine DemonRealmLifeOrb::DropScatter() {
    float left = scatterSeconds;
    while (left > 0.0f) {
        co_await nullptr;
        // The last step is cut to the time left, so a long frame cannot stretch the flight. A zero
        // step, as in a pause, just waits.
        const float dt = std::min(rt::Time::deltaTime(), left);
        left -= dt;
        if (rt::Rigidbody2D* rb = rig.get()) {
            rt::Vec2 v = rb->velocity() + rt::Vec2{0.0f, -kGravity * dt};
            // The exponent makes the drag independent of the frame rate: one step of 0.05 s gives
            // 0.985 squared, the same as two of 0.025 s.
            v = v * std::pow(kDrag, dt / kDragStep);
            rb->setVelocity(v);
        }
        if (PosZOrderOneTime* z = depthOrder.get()) z->ApplySorting();
    }
    if (rt::Rigidbody2D* rb = rig.get()) rb->setVelocity({});
    if (rt::TrailRenderer* t = trail.get()) t->emitting = false;
    if (PosZOrderOneTime* z = depthOrder.get()) z->ApplySorting();
    // Opened last, when the orb is already at rest.
    if (rt::Collider2D* c = col.get()) c->setEnabled(true);
}

bool DemonRealmLifeOrb::Collectable() const {
    const rt::Collider2D* c = col.get();
    return moveOn && c && c->enabled();
}

std::int64_t DemonRealmLifeOrb::HealAmount(std::int64_t curHp, std::int64_t maxHp) const {
    // Health above the maximum counts as nothing missing, not as a negative share.
    const float missing = static_cast<float>(std::max<std::int64_t>(maxHp - curHp, 0));
    const double amount = static_cast<double>(maxHp) * static_cast<double>(maxHpPer) +
                          static_cast<double>(missingHpPer) * static_cast<double>(missing);
    double heal = 0.0;
    if (amount > kInt32Max) heal = std::ceil(amount);  // 64-bit health: no cap at 2^31 - 1
    else heal = std::ceil(static_cast<double>(static_cast<float>(amount)));
    constexpr double kMax = 9.0e18;
    // 9.0e18 lies below the 64-bit limit of about 9.22e18, so the cast cannot overflow; the
    // negated test catches NaN too.
    if (!(heal < kMax)) return static_cast<std::int64_t>(kMax);
    return std::max<std::int64_t>(static_cast<std::int64_t>(heal), 1);
}

void DemonRealmLifeOrb::HealPlayer() {
    PlayerInfo* p = pInfo.get();
    if (!p) return;
    p->RecoveryHP(HealAmount(p->GetCurHP(), p->GetMaxHP()), true);
    if (SoundEffectManager* s = sounds.get()) s->UsePotionSound();
}

bool DemonRealmLifeOrb::TryCollect() {
    if (!moveOn) return false;
    // Cleared before healing, so that further enter or stay events find the orb already spent.
    moveOn = false;
    HealPlayer();
    if (rt::Rigidbody2D* rb = rig.get()) rb->setVelocity({});
    if (rt::TrailRenderer* t = trail.get()) t->emitting = false;
    stopRoutine("EndRoutine");
    startRoutine("EndRoutine", EndRoutine());
    return true;
}

void DemonRealmLifeOrb::onTriggerEnter2D(rt::Collider2D& other) {
    if (Collectable() && other.compareTag(BallItem::kPlayerHitBoxTag)) TryCollect();
}

// Catches a player whose entry was reported while the orb was not yet collectable.
void DemonRealmLifeOrb::onTriggerStay2D(rt::Collider2D& other) { onTriggerEnter2D(other); }

rt::Routine DemonRealmLifeOrb::EndRoutine() {
    for (rt::ParticleSystem2D* ps : IdleParticles(gameObject())) ps->stop(true);
    if (rt::GameObject* hit = hitEffectObj.get()) hit->setActive(false);
    if (rt::Collider2D* c = col.get()) c->setEnabled(false);
    co_await rt::WaitForSeconds(kEndWait);
    if (rt::GameObject* hit = hitEffectObj.get()) hit->setActive(false);
    if (rt::TrailRenderer* t = trail.get()) t->clear();
    // The count is released and properEnd set before the object is switched off, because onDisable
    // reads both flags.
    ReleaseCount();
    properEnd = true;
    gameObject().setActive(false);
}

void DemonRealmLifeOrb::ReleaseCount() {
    if (!countedAlive) return;
    // Both EndRoutine and onDisable come here; clearing the flag first makes the second call do
    // nothing.
    countedAlive = false;
    if (EffectManager* m = eManager.get()) m->BallEnded();
}

void DemonRealmLifeOrb::onDisable() {
    // Being switched off before the end routine finished also ends this life, so the orb must not
    // stay collectable.
    if (!properEnd) {
        moveOn = false;
        if (rt::GameObject* hit = hitEffectObj.get()) hit->setActive(false);
    }
    if (rt::TrailRenderer* t = trail.get()) {
        t->emitting = false;
        t->clear();
    }
    if (rt::Rigidbody2D* rb = rig.get()) rb->setVelocity({});
    ReleaseCount();
    if (baseScaleReady) transform().setLocalScale(baseScale);
}

}  // namespace game
