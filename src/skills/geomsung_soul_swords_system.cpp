/*
 * Keeps a set of swords hovering by the player and sends them out one by one. Two loops share the
 * slots: CreateSwordCheckRoutine shows a hidden sword and marks it ready, and CheckAutoAttack,
 * through FireOnce, hands a ready one to SoulSwordScript::AttackOn. The sword then detaches, flies
 * and hides itself, which frees its slot for the first loop. The vectors of objects, animators and
 * scripts and the readyOk array share one slot index, so they are rebuilt and cleared together.
 */
#include "skills/geomsung_soul_swords_system.h"

#include <algorithm>
#include <cmath>

#include "artifacts/artifact_manager.h"
#include "effects/effect_manager.h"
#include "items/equipment_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/char_controller.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "player/player_radar.h"
#include "skills/skill_base.h"
#include "skills/skill_companion_parts.h"
#include "skills/skill_file_helpers.h"

namespace game {

namespace {

using skill_files::kRadToDeg;

void SetLayer(rt::SpriteRenderer* sr, const char* layer) {
    if (sr) sr->setSortingLayerName(layer);
}

}  // namespace

// --- SoulSwordScript ---

std::shared_ptr<const rt::AnimatorController> SoulSwordScript::AnimatorController() {
    // Built on the first call and shared by later callers.
    static const std::shared_ptr<const rt::AnimatorController> controller = [] {
        auto c = std::make_shared<rt::AnimatorController>("SoulSword");
        c->addState("Idle", 1.0f);
        c->addState("Create", 0.2f, false);
        c->addState("Use", 0.2f, false);
        c->addState("Attack", 0.4f, false);
        c->addTrigger("Create");
        c->addTrigger("Use");
        c->addTrigger("Attack");
        // Transitions from any state let a trigger cut in on whatever is playing.
        c->addAnyStateTransition("Create").whenTrigger("Create");
        c->addAnyStateTransition("Use").whenTrigger("Use");
        c->addAnyStateTransition("Attack").whenTrigger("Attack");
        // Only "Create" leads back to "Idle"; "Use" and "Attack" have no exit of their own and
        // wait for the next trigger.
        c->addTransition("Create", "Idle").withExitTime(1.0f);
        return c;
    }();
    return controller;
}

double SoulSwordScript::DamageMultiplier(int soulSwordUp) {
    const int m = std::clamp(soulSwordUp, 0, 3);
    // The sum stays in whole numbers until the division: m = 2 gives 240 / 100 = 2.4.
    return static_cast<double>(120 + 60 * m) / 100.0;
}

void SoulSwordScript::awake() {
    attackedMonsters.reserve(kStruckReserve);
    rt::Scene& sc = scene();
    // The references are static, so a later sword searches only for those that are still empty.
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(sc, "Player");
    if (!artifactManager) artifactManager = rt::findComponent<ArtifactManager>(sc, "GameManager");
    if (!petManager) petManager = rt::findComponent<PetManager>(sc, "GameManager");
    if (!equipmentManager) equipmentManager = rt::findComponent<EquipmentManager>(sc, "GameManager");
    myAni = getComponent<rt::Animator>();
    myCol = getComponent<rt::Collider2D>();
    myRig = getComponent<rt::Rigidbody2D>();
    if (rt::GameObject* i = gameObject().find("Img")) img = i->getComponent<rt::SpriteRenderer>();
    if (rt::GameObject* line = gameObject().find("MoveLineEffect")) trail = line->getComponent<rt::ParticleSystem2D>();
    if (rt::Collider2D* c = myCol.get()) c->setEnabled(false);
}

// Worked out afresh at each strike, so bonuses gained in mid-flight count. Without a player the
// damage is zero; a missing manager merely adds nothing.
rt::BigInt SoulSwordScript::StrikeDamage() const {
    const PlayerInfo* p = pInfo.get();
    if (!p) return rt::BigInt(0);
    const EquipmentManager* eq = equipmentManager.get();
    double sums = 0.0;
    if (const ArtifactManager* a = artifactManager.get()) sums += a->amountNormalSpDamagePlusPer;
    if (const PetManager* pet = petManager.get()) sums += pet->GetSoulSpDamagePlusPer();
    if (eq) sums += eq->GetNormalSpDamagePlusPer();
    // The bonuses are summed before they multiply: soulSwordUp 1 with sums of 0.5 gives 1.8 x 1.5
    // = 2.7.
    const double factor = DamageMultiplier(eq ? eq->soulSwordUp : 0) * (1.0 + sums);
    return SkillBase::ScaleDamage(p->GetBestSkillLevelScaledPower(), factor);
}

// A negative speed moves the sword backwards along its direction, which is how it draws back.
void SoulSwordScript::SetSpeed(float speed) {
    if (rt::Rigidbody2D* r = myRig.get()) r->setVelocity(direc * speed);
}

void SoulSwordScript::AttackOn(rt::Vec2 start, rt::Vec2 dir) {
    startPos = start;
    direc = dir;
    if (rt::Collider2D* c = myCol.get()) c->setEnabled(false);
    attackedMonsters.clear();
    // Ends an earlier flight or fade, whose last step would otherwise hide the sword during the
    // new one.
    stopAllRoutines();
    attackOn = true;
    // Stays true until the fade is over, whereas attackOn covers only the time in which strikes
    // count.
    inFlight_ = true;
    startRoutine("AttackRoutine", AttackRoutine());
}

rt::Routine SoulSwordScript::AttackRoutine() {
    if (rt::Animator* a = myAni.get()) a->setTrigger("Use");
    // The sword is still parented during this fade, so it keeps following the player and
    // SwordInFlight reports false.
    co_await rt::WaitForSeconds(0.2f);

    // From here it moves on its own, and the null parent marks it as in flight for the system.
    gameObject().setParent(nullptr, true);
    transform().setPosition(startPos);
    transform().setZ(0.0f);
    // The angle is measured from the x axis and the unrotated sword points up, hence the 90
    // degrees: direction (0, 1) gives 90 - 90 = 0.
    transform().setRotation(std::atan2(direc.y, direc.x) * kRadToDeg - 90.0f);
    // The body is placed as well, so physics and the transform agree on the start.
    if (rt::Rigidbody2D* r = myRig.get()) r->setPosition(startPos);
    SetLayer(img.get(), GeomsungSoulSwordsSystem::kFlightLayer);
    if (rt::Animator* a = myAni.get()) a->setTrigger("Attack");
    co_await rt::WaitForSeconds(0.1f);

    if (rt::ParticleSystem2D* t = trail.get()) t->play();
    float speed = -4.5f;
    SetSpeed(speed);
    for (int i = 0; i < 9; ++i) {
        // The retreat slows with each fixed step, from 3.825 on the first to about 1.04 on the
        // ninth.
        speed *= 0.85f;
        SetSpeed(speed);
        co_await rt::WaitForFixedUpdate{};
    }
    // Enabled only after the retreat, so drawing back strikes nothing.
    if (rt::Collider2D* c = myCol.get()) c->setEnabled(true);
    speed = 9.0f;
    SetSpeed(speed);
    for (int i = 0; i < 10; ++i) {
        // The dash gains 22 percent a step, from 10.98 to about 65.7 on the tenth; the wait after
        // the loop holds that top speed.
        speed *= 1.22f;
        SetSpeed(speed);
        co_await rt::WaitForFixedUpdate{};
    }
    co_await rt::WaitForSeconds(0.2f);
    startRoutine("AttackEndRoutine", AttackEndRoutine());
}

rt::Routine SoulSwordScript::AttackEndRoutine() {
    if (rt::Animator* a = myAni.get()) a->setTrigger("Use");
    attackOn = false;
    // A tenth of the speed remains, so the fading sword drifts on briefly instead of stopping
    // dead.
    if (rt::Rigidbody2D* r = myRig.get()) r->setVelocity(r->velocity() * 0.1f);
    if (rt::Collider2D* c = myCol.get()) c->setEnabled(false);
    if (rt::ParticleSystem2D* t = trail.get()) t->stop();
    co_await rt::WaitForSeconds(0.2f);
    SetSpeed(0.0f);
    co_await rt::WaitForSeconds(0.4f);
    attackedMonsters.clear();
    // Cleared before the object is switched off; otherwise onDisable would call StopFlight for a
    // flight that has already ended.
    inFlight_ = false;
    // Hiding the sword offers its slot to FirstHiddenSlot again. It stays detached until
    // ReturnToSlot.
    gameObject().setActive(false);
}

void SoulSwordScript::StopFlight() {
    stopAllRoutines();
    if (rt::Collider2D* c = myCol.get()) c->setEnabled(false);
    if (rt::Rigidbody2D* r = myRig.get()) r->setVelocity({});
    attackOn = false;
    inFlight_ = false;
}

void SoulSwordScript::onDisable() {
    attackedMonsters.clear();
    // True only when the sword is hidden in mid-flight, for example by RefreshSwordCount or at a
    // stage end.
    if (inFlight_) StopFlight();
    // Clears the live particles too, so no old trail shows when the sword reappears.
    if (rt::ParticleSystem2D* t = trail.get()) t->stop(true, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
}

void SoulSwordScript::onTriggerEnter2D(rt::Collider2D& other) {
    if (!attackOn || !companion::IsHitBox(other)) return;
    MonsterInfo* monster = companion::LiveMonsterAbove(other);
    if (!monster) return;
    // A monster whose hit box is entered again in the same flight is not struck twice.
    for (const auto& m : attackedMonsters)
        if (m == monster) return;
    attackedMonsters.emplace_back(monster);
    // The push follows the flight direction, wherever on the monster the sword hits.
    monster->TakenDamage(StrikeDamage(), direc * kPush, true, false, nullptr, PlayerDamageElement::Normal);
}

// --- GeomsungSoulSwordsSystem ---

std::string GeomsungSoulSwordsSystem::SwordTemplate(int colour) {
    static constexpr const char* kNames[kColourCount] = {"Blue", "Dark", "Gold", "Red"};
    return std::string("Prefabs/CharSkill/SoulSword") + kNames[std::clamp(colour, 0, kColourCount - 1)];
}

rt::Color GeomsungSoulSwordsSystem::SwordColour(int colour) {
    static constexpr rt::Color kColours[kColourCount] = {
        {0.4f, 0.7f, 1.0f, 1.0f}, {0.45f, 0.2f, 0.6f, 1.0f}, {1.0f, 0.82f, 0.25f, 1.0f}, {0.95f, 0.2f, 0.2f, 1.0f}};
    return kColours[std::clamp(colour, 0, kColourCount - 1)];
}

int GeomsungSoulSwordsSystem::ColourOfModel(int modelNum) {
    switch (modelNum) {
        case 3:
        case 5:
        case 8: return 1;
        case 6:
        case 7: return 2;
        case 10: return 3;
        default: return 0;
    }
}

int GeomsungSoulSwordsSystem::RecalcSwordCount() const {
    const CharController* c = charController.get();
    const EquipmentManager* eq = equipmentManager.get();
    // With the knight form and soulSwordUp 2 this is 7; with 4 it is 9, limited to 8. Without the
    // form only soulSwordUp counts.
    const int n = (c && c->IsGeomsungBaseActive() ? soulSwordBaseNum : 0) + (eq ? eq->soulSwordUp : 0);
    return std::clamp(n, 0, soulSwordMaxCapacity);
}

float GeomsungSoulSwordsSystem::GetCreatePeriod() const {
    const EquipmentManager* eq = equipmentManager.get();
    if (!eq) return 0.6f;
    // The lower limit is reached at soulSwordUp 4; the firing period reaches its own at 5.
    return std::max(0.2f, 0.6f - 0.1f * static_cast<float>(eq->soulSwordUp));
}

float GeomsungSoulSwordsSystem::GetFirePeriod() const {
    const EquipmentManager* eq = equipmentManager.get();
    if (!eq) return 0.2f;
    return std::max(0.1f, 0.2f - 0.02f * static_cast<float>(eq->soulSwordUp));
}

int GeomsungSoulSwordsSystem::GetSwordColorType() const {
    const CharController* c = charController.get();
    return c ? ColourOfModel(c->GetModelNum()) : 0;
}

void GeomsungSoulSwordsSystem::FindParent() {
    rt::GameObject& model = gameObject();
    // Tries the most specific place first and falls back to the model itself, so a host is always
    // found.
    rt::GameObject* host = model.find("Center/Body");
    if (!host) host = model.find("Center");
    if (!host) host = &model;
    // An existing parent is reused, so calling this again adds no second one.
    rt::GameObject* parent = host->find(kParentName);
    if (!parent) {
        parent = scene().createObject(kParentName, host);
        parent->transform().setLocalPosition({});
    }
    soulSwordsParent = rt::Ref<rt::GameObject>(parent);
}

void GeomsungSoulSwordsSystem::awake() {
    rt::Scene& sc = scene();
    effectManager = rt::findComponent<EffectManager>(sc, "GameManager");
    equipmentManager = rt::findComponent<EquipmentManager>(sc, "GameManager");
    charController = rt::findComponent<CharController>(sc, "Player");
    playerRadar = rt::findComponent<PlayerRadar>(sc, "Player/MonsterRadar");
    FindParent();
    // The build waits a frame, which gives components that wake after this one time to set up
    // before they are read.
    startRoutine("OneFrameLater", OneFrameLater());
}

rt::Routine GeomsungSoulSwordsSystem::OneFrameLater() {
    co_await rt::NextFrame{};
    CreateBasicInfoAndStartRoutine();
}

void GeomsungSoulSwordsSystem::CreateBasicInfoAndStartRoutine() {
    soulSwordNum = RecalcSwordCount();
    if (!soulSwordsParent) FindParent();
    // The old swords go first, so the vectors start empty and each index equals its slot.
    DestroySwords();
    // The colour is chosen here for the whole set; a later model change shows only after the next
    // rebuild.
    const std::string path = SwordTemplate(GetSwordColorType());
    soulSwords.reserve(soulSwordMaxCapacity);
    soulSwordAnis.reserve(soulSwordMaxCapacity);
    soulSwordScripts.reserve(soulSwordMaxCapacity);
    rt::GameObject* parent = soulSwordsParent.get();
    for (int i = 0; i < soulSwordMaxCapacity; ++i) {
        // If the template is missing, null entries are still added, which keeps the indices
        // aligned; the loops skip them.
        rt::GameObject* sword = rt::Scene::hasTemplate(path) ? scene().instantiate(path, parent) : nullptr;
        soulSwords.emplace_back(sword);
        soulSwordAnis.emplace_back(sword ? sword->getComponent<rt::Animator>() : nullptr);
        soulSwordScripts.emplace_back(sword ? sword->getComponent<SoulSwordScript>() : nullptr);
        readyOk[static_cast<std::size_t>(i)] = false;
        if (sword) {
            sword->transform().setLocalPosition(swordIdlePositions[i]);
            sword->setActive(false);
        }
    }
    startRoutine("CreateSwordCheckRoutine", CreateSwordCheckRoutine());
    startRoutine("CheckAutoAttack", CheckAutoAttack());
}

void GeomsungSoulSwordsSystem::ReturnToSlot(int slot) {
    rt::GameObject* sword = soulSwords[static_cast<std::size_t>(slot)].get();
    if (!sword) return;
    // Reparented first, because the local values that follow are relative to the new parent.
    sword->setParent(soulSwordsParent.get(), false);
    sword->transform().setLocalPosition(swordIdlePositions[slot]);
    sword->transform().setLocalRotation(0.0f);
    sword->transform().setLocalZ(0.0f);
}

// Finds slots not shown yet as well as those whose flight has ended. It fills from the lowest,
// while FireOnce takes from the highest.
int GeomsungSoulSwordsSystem::FirstHiddenSlot() const {
    for (int i = 0; i < soulSwordNum && i < static_cast<int>(soulSwords.size()); ++i) {
        const rt::GameObject* sword = soulSwords[static_cast<std::size_t>(i)].get();
        if (sword && !sword->activeSelf()) return i;
    }
    return -1;
}

bool GeomsungSoulSwordsSystem::SwordInFlight(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(soulSwords.size())) return false;
    const rt::GameObject* sword = soulSwords[static_cast<std::size_t>(slot)].get();
    return sword && sword->activeSelf() && sword->parent() == nullptr;
}

rt::Routine GeomsungSoulSwordsSystem::CreateSwordCheckRoutine() {
    for (;;) {
        // The period is read anew for each sword, so an equipment change takes effect from the
        // next wait.
        co_await rt::WaitForSeconds(GetCreatePeriod());
        for (;;) {
            const int slot = FirstHiddenSlot();
            if (slot < 0) {
                // With all slots shown it looks again every 0.2 s, without repeating the creation
                // period.
                co_await rt::WaitForSeconds(0.2f);
                continue;
            }
            const auto k = static_cast<std::size_t>(slot);
            // Brings a flown sword home while it is still hidden, so it never appears where its
            // flight ended.
            ReturnToSlot(slot);
            if (SoulSwordScript* s = soulSwordScripts[k].get()) SetLayer(s->img.get(), kIdleLayer);
            if (rt::GameObject* sword = soulSwords[k].get()) sword->setActive(true);
            if (rt::Animator* a = soulSwordAnis[k].get()) a->setTrigger("Create");
            co_await rt::WaitForSeconds(0.2f);
            // Set only once the 0.2 s appearing animation is over, so a half-shown sword is not
            // fired.
            readyOk[k] = true;
            break;
        }
    }
}

void GeomsungSoulSwordsSystem::FireOnce() {
    const PlayerRadar* radar = playerRadar.get();
    const rt::GameObject* monster = radar ? radar->GetMonsterInRadar(0) : nullptr;
    // Aims at the hit box rather than the monster's origin; without a target no sword is spent.
    const rt::GameObject* hitBox = monster ? monster->find(MonsterInfo::kHitBoxName) : nullptr;
    if (!hitBox) return;
    const rt::GameObject* parent = soulSwordsParent.get();
    if (!parent) return;
    for (int i = std::min(soulSwordNum, static_cast<int>(soulSwords.size())) - 1; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        const rt::GameObject* sword = soulSwords[k].get();
        // The flag alone does not prove that the sword is shown, so its active state is checked
        // too.
        if (!readyOk[k] || !sword || !sword->activeSelf()) continue;
        const float rx = rt::Random::range(-0.5f, 0.5f);
        const float ry = rt::Random::range(-0.5f, 0.5f);
        const rt::Vec2 origin = parent->transform().position() + rt::Vec2{rx, ry};
        const rt::Vec2 dir = companion::Unit(hitBox->transform().position() - origin);
        // The start lies 3 units behind the scattered origin: origin (0, 0) and a hit box at (4,
        // 0) give direction (1, 0) and start (-3, 0).
        if (SoulSwordScript* s = soulSwordScripts[k].get()) s->AttackOn(origin - dir * 3.0f, dir);
        // The sword stays active while it flies, so its slot is neither refilled nor fired until
        // it has hidden and reappeared.
        readyOk[k] = false;
        return;
    }
}

rt::Routine GeomsungSoulSwordsSystem::CheckAutoAttack() {
    co_await rt::WaitForSeconds(1.0f);
    for (;;) {
        FireOnce();
        co_await rt::WaitForSeconds(GetFirePeriod());
    }
}

// Only surplus swords are handled here: going from 7 to 5 hides slots 5 and 6. When the count
// grows, the creation loop fills the new slots.
void GeomsungSoulSwordsSystem::RefreshSwordCount() {
    soulSwordNum = RecalcSwordCount();
    if (!SwordsExist()) return;
    for (int i = soulSwordNum; i < soulSwordMaxCapacity && i < static_cast<int>(soulSwords.size()); ++i) {
        rt::GameObject* sword = soulSwords[static_cast<std::size_t>(i)].get();
        if (!sword || !sword->activeSelf()) continue;
        ReturnToSlot(i);
        // Switching off a flying sword runs its onDisable, which ends the flight.
        sword->setActive(false);
        readyOk[static_cast<std::size_t>(i)] = false;
    }
}

void GeomsungSoulSwordsSystem::AllSwordSetDisableWithParentNull() {
    ++disableDetachedCount;
    for (std::size_t k = 0; k < soulSwords.size(); ++k)
        if (rt::GameObject* sword = soulSwords[k].get(); sword && sword->activeSelf() && !sword->parent()) {
            sword->setActive(false);
            readyOk[k] = false;
        }
}

void GeomsungSoulSwordsSystem::StopLoops() {
    stopRoutine("OneFrameLater");
    stopRoutine("CreateSwordCheckRoutine");
    stopRoutine("CheckAutoAttack");
}

void GeomsungSoulSwordsSystem::DestroySwords() {
    // Goes through the list instead of destroying the parent, because swords in flight are no
    // longer its children.
    for (const auto& s : soulSwords)
        if (rt::GameObject* sword = s.get()) scene().destroy(sword);
    soulSwords.clear();
    soulSwordAnis.clear();
    soulSwordScripts.clear();
    readyOk.fill(false);
}

void GeomsungSoulSwordsSystem::onEnable() {
    if (EffectManager* fx = effectManager.get()) fx->geomsungOn = true;
    // The first enabling is skipped because awake has already scheduled the build; building here
    // as well would do it twice.
    if (firstOnEnable) {
        firstOnEnable = false;
        return;
    }
    // Stopped before the rebuild, so only one creation loop and one firing loop run.
    StopLoops();
    CreateBasicInfoAndStartRoutine();
}

void GeomsungSoulSwordsSystem::onDisable() {
    if (EffectManager* fx = effectManager.get()) fx->geomsungOn = false;
    if (!SwordsExist()) return;
    StopLoops();
    DestroySwords();
}

// Removes detached swords that would outlive the model; after onDisable has emptied the list this
// does nothing.
void GeomsungSoulSwordsSystem::onDestroy() { DestroySwords(); }

}  // namespace game
