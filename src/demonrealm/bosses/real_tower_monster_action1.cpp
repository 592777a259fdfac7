/*
 * Runs a boss whose skills draw on pools of objects made in advance. awake fills fixed arrays with
 * inactive spikes, orbs, explosions and lasers, and the skills place them, arm them and switch
 * them on. CheckPattern ticks DecideOnce, which leaves the choice to DemonBossDecision and gets
 * control back through callbacks that start a routine. Each skill routine raises skillOn and the
 * super armour, works through timed steps and lowers both near its end. For orbs and lasers, being
 * inactive is the only sign that a slot is free, so ResetForSpawn can empty the field just by
 * switching everything off.
 */
#include "demonrealm/bosses/real_tower_monster_action1.h"

#include "demonrealm/bosses/demon_boss_decision.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "bosses/boss_vectors.h"
#include "bosses/enemy_ground_hazard.h"
#include "bosses/red_hood_axe_monster_action.h"
#include "demonrealm/bosses/skull_laser_obj.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/follow_camera.h"
#include "platform/render/particle_system.h"
#include "settings/environment_set.h"

namespace game {

namespace {

constexpr const char* kTag = "[RealTower1] ";

using demon_bosses::Rotated;
using demon_bosses::SetOff;

// Moves the physics body and the transform together, so that the two do not disagree about where a
// reused object is. The velocity is cleared because a pooled object may still carry the speed of
// its last use.
void PlaceObject(rt::GameObject& go, rt::Vec2 at) {
    if (auto* body = go.getComponent<rt::Rigidbody2D>()) {
        body->setPosition(at);
        body->setVelocity({});
    }
    go.transform().setPosition(at);
}

}  // namespace

// --- Creation and reset -------------------------------------------------------------------------

void RealTowerMonsterAction1::awake() {
    DarkWomanMonsterAction::awake();
    rt::GameObject& self = gameObject();
    realTowerBossMonsterInfo = self.getComponent<RealTowerBossMonsterInfo>();
    effectManager = rt::findComponent<EffectManager>(scene(), "GameManager", true);
    mySkillOnEffect = self.find("SkillOnEffect");
    phaseEffectObj = self.find("PhaseEffect");
    phaseOnEffectObj = self.find("PhaseOnEffect");
    if (rt::GameObject* smoke = self.find(kHandSmokePath)) handSmoke = smoke->getComponent<rt::ParticleSystem2D>();
    SetOff(phaseEffectObj.get());
    SetOff(phaseOnEffectObj.get());
    if (handSmoke) handSmoke->stop();

    rt::Scene& sc = scene();
    if (rt::Scene::hasTemplate(kSpikeTemplate)) {
        for (int i = 0; i < SPIKE_NUM; ++i) {
            // A copy that cannot be made leaves its slot empty and the loop goes on; code that
            // uses the pools therefore tests each slot.
            rt::GameObject* obj = sc.instantiate(kSpikeTemplate);
            if (!obj) continue;
            auto* spike = obj->getComponent<EnemySpikeGround>();
            // The link back to the boss is what lets a spike reach the boss's hit list, so it is
            // set before the spike is ever switched on.
            if (spike) spike->darkWomanMonsterAction = static_cast<DarkWomanMonsterAction*>(this);
            obj->setActive(false);
            spikeObjs[static_cast<std::size_t>(i)] = obj;
            spikes[static_cast<std::size_t>(i)] = spike;
        }
    } else {
        rt::Log::warning(std::string(kTag) + kSpikeTemplate + " 없음 — 가시지대 스킬 비활성.");
    }
    // Both templates are required together because orb k is always given explosion k; the two
    // arrays must keep matching indexes.
    if (rt::Scene::hasTemplate(kFallowerTemplate) && rt::Scene::hasTemplate(kExplosionTemplate)) {
        for (int i = 0; i < PURPLE_NUM; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (rt::GameObject* orb = sc.instantiate(kFallowerTemplate)) {
                fallowers[k] = orb->getComponent<EnemyRedFallower>();
                orb->setActive(false);
                fallowerObjs[k] = orb;
            }
            if (rt::GameObject* burst = sc.instantiate(kExplosionTemplate)) {
                burst->setActive(false);
                explosionObjs[k] = burst;
            }
        }
    } else {
        rt::Log::warning(std::string(kTag) + kFallowerTemplate + " 또는 EnemyPurpleExplosion 없음 — 퍼플 스킬 비활성.");
    }
    if (rt::Scene::hasTemplate(kLaserTemplate)) {
        for (auto& slot : laserObjs) {
            rt::GameObject* laser = sc.instantiate(kLaserTemplate);
            if (!laser) continue;
            // Adds the component only when the template lacks it, so SpawnFreeLaser finds one to
            // set up.
            if (!laser->getComponent<SkullLaserObj>()) laser->addComponent<SkullLaserObj>();
            laser->setActive(false);
            slot = laser;
        }
    } else {
        rt::Log::warning(std::string(kTag) + kLaserTemplate + " 없음 — 레이저 스킬 비활성.");
    }
}

// The pooled objects have no parent, so destroying the boss would not take them along; they are
// destroyed one by one and the references dropped.
template <std::size_t N>
void RealTowerMonsterAction1::DestroyPool(std::array<rt::Ref<rt::GameObject>, N>& pool) {
    for (auto& ref : pool) {
        if (rt::GameObject* go = ref.get()) scene().destroy(go);
        ref.reset();
    }
}

template <std::size_t N>
void RealTowerMonsterAction1::DeactivatePool(std::array<rt::Ref<rt::GameObject>, N>& pool) {
    for (auto& ref : pool) SetOff(ref.get());
}

void RealTowerMonsterAction1::onDestroy() {
    DarkWomanMonsterAction::onDestroy();
    DestroyPool(spikeObjs);
    DestroyPool(fallowerObjs);
    DestroyPool(explosionObjs);
    DestroyPool(laserObjs);
    for (auto& s : spikes) s.reset();
    for (auto& f : fallowers) f.reset();
}

void RealTowerMonsterAction1::ResetForSpawn() {
    changePhasing = false;
    realTowerPhase = 0;
    saveNowPhase = 0;
    SetOff(phaseEffectObj.get());
    SetOff(phaseOnEffectObj.get());
    if (handSmoke) handSmoke->stop();
    // Objects left from the previous life are switched off, which also makes every filled orb and
    // laser slot free again.
    DeactivatePool(spikeObjs);
    DeactivatePool(fallowerObjs);
    DeactivatePool(explosionObjs);
    DeactivatePool(laserObjs);
    laserAngleCounter = 0;
    // Cleared so that the next life gets its first laser choice again.
    laserRevealed = false;
    spikeCasts = volleys = lasersSpawned = 0;
}

// --- The decision -------------------------------------------------------------------------------

int RealTowerMonsterAction1::Roll(int lo, int hi) { return rolls ? rolls(lo, hi) : rt::Random::range(lo, hi); }

// Compares the roll with inclusive upper bounds. A roll of 50 gives the spikes in phase 0 but the
// volleys in phase 1, where 0..34, 35..64 and 65..99 make shares of 35, 30 and 35 in a hundred.
const char* RealTowerMonsterAction1::SkillFor(int phase, int roll) {
    if (phase < 1) return roll <= 59 ? kSpikeRoutine : kPurpleRoutine;
    if (roll <= 34) return kSpikeRoutine;
    if (roll <= 64) return kPurpleRoutine;
    return nullptr;
}

const char* RealTowerMonsterAction1::StartSkill(const char* name) {
    // This compares pointers, not text, so callers must pass the class's own constants, as
    // SkillFor does. Anything else, including nullptr, falls through to the laser choice.
    if (name == kSpikeRoutine) {
        startRoutine(kSpikeRoutine, SpikeSkillPattern());
        return kSpikeRoutine;
    }
    if (name == kPurpleRoutine) {
        startRoutine(kPurpleRoutine, PurpleStrikePattern());
        return kPurpleRoutine;
    }
    return StartLaserOrPurplePattern();
}

const char* RealTowerMonsterAction1::StartLaserOrPurplePattern() {
    // Set before the test below, so the reveal counts as done even when the volleys take the place
    // of the lasers.
    laserRevealed = true;
    // The two tests differ when slots are empty: with no laser template the active count is 0, yet
    // there is no free slot, and the volleys are chosen.
    if (GetActiveLaserCount() > LASER_NUM - 1 || !HasFreeLaserSlot()) {
        startRoutine(kPurpleRoutine, PurpleStrikePattern());
        return kPurpleRoutine;
    }
    startRoutine(kLaserRoutine, LaserSpawnPattern());
    return kLaserRoutine;
}

const char* RealTowerMonsterAction1::DecideOnce() {
    return DemonBossDecision::Decide(
        *this, laserRevealed,
        [this]() -> std::optional<float> {
            rt::Vec2 target;
            // No target gives no distance at all rather than a made-up number. The distance is
            // measured from the boss's own transform, while the aim in FacePlayerAndGetDir starts
            // from the pivot.
            if (!TargetPosition(target)) return std::nullopt;
            return rt::Vec2::distance(thisTf->position(), target);
        },
        [this] { return StartLaserOrPurplePattern(); }, [this](const char* name) { return StartSkill(name); });
}

rt::Routine RealTowerMonsterAction1::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

void RealTowerMonsterAction1::PushPlusOffOption() { CancelSkill(kSpikeRoutine, mySkillOnEffect.get(), false); }

// --- Small operations ---------------------------------------------------------------------------

rt::BigInt RealTowerMonsterAction1::Damage(float mul) const { return DemonBossDecision::Damage(*this, mul); }

rt::Vec2 RealTowerMonsterAction1::FacePlayerAndGetDir() {
    rt::Vec2 target;
    rt::Vec2 v;
    if (TargetPosition(target)) v = target - pivotTf->position();
    // With no target, or one right on the pivot, there is no usable direction, so a random one is
    // drawn and the boss is not turned.
    if (v.sqrLength() < kTinySqr) {
        const float x = rt::Random::range(-1.0f, 1.0f);
        const float y = rt::Random::range(-1.0f, 1.0f);
        v = {x, y};
    } else {
        FaceToward(v.x, 0.0f);
    }
    const float len = v.length();
    // The length is tested again because the random draw could itself be zero; pointing right then
    // avoids a division by zero.
    return len > 0.0f ? v * (1.0f / len) : rt::Vec2{1.0f, 0.0f};
}

void RealTowerMonsterAction1::PlayEffectTree(rt::GameObject* go) { DemonBossDecision::PlayEffectTree(go); }

void RealTowerMonsterAction1::WeakShake(float strength) { DemonBossDecision::WeakShake(scene(), strength); }

float RealTowerMonsterAction1::VolleyAngle(int i, int n) {
    // A single orb flies straight along the aim, and the return also avoids dividing by n - 1 = 0.
    if (n <= 1) return 0.0f;
    // t runs evenly from -0.5 to 0.5. For n = 4 the angles are about -65, -21.7, 21.7 and 65
    // degrees; for n = 3 they are -65, 0 and 65.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f;
    return t * kVolleySpreadDegrees;
}

rt::Vec2 RealTowerMonsterAction1::BendHeading(rt::Vec2 dir, rt::Vec2 toward, float w) {
    const float k = std::clamp(w, 0.0f, 1.0f);
    // With dir (1, 0), toward (0, 1) and w 0.55 the blend is (0.45, 0.55), which normalises to
    // about (0.63, 0.77). A zero toward, used when there is no target, only shortens dir, and
    // normalising restores it.
    const rt::Vec2 b = toward * k + dir * (1.0f - k);
    // Opposite directions can cancel out; the old heading is kept because a zero vector cannot be
    // normalised.
    if (b.sqrLength() < kTinySqr) return dir;
    return b * (1.0f / b.length());
}

int RealTowerMonsterAction1::GetFreeFallowerIndex() const {
    for (int i = 0; i < PURPLE_NUM; ++i)
        if (const rt::GameObject* orb = fallowerObjs[static_cast<std::size_t>(i)].get(); orb && !orb->activeSelf()) return i;
    return -1;
}

int RealTowerMonsterAction1::GetActiveLaserCount() const {
    int n = 0;
    for (const auto& laser : laserObjs)
        if (laser && laser->activeSelf()) ++n;
    return n;
}

bool RealTowerMonsterAction1::HasFreeLaserSlot() const {
    for (const auto& laser : laserObjs)
        if (laser && !laser->activeSelf()) return true;
    return false;
}

int RealTowerMonsterAction1::FirePurpleVolley(int n, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    bool anyOrb = false;
    for (const auto& orb : fallowerObjs) anyOrb = anyOrb || orb;
    // With an empty pool the boss neither turns nor shakes the camera.
    if (!anyOrb) return 0;
    const rt::Vec2 dir = FacePlayerAndGetDir();
    const rt::Vec2 origin = pivotTf->position();
    const rt::BigInt dmg = Damage(purpleMul);
    WeakShake(1.0f);
    if (n < 1) return 0;
    ++volleys;
    int launched = 0;
    for (int i = 0; i < n; ++i) {
        // Searched afresh for every orb: the one just launched is active by now, so the search
        // moves on to the next slot. Three volleys of 4 use 12 orbs, exactly the pool size, so
        // orbs still flying from before can leave a volley short.
        const int idx = GetFreeFallowerIndex();
        if (idx < 0) break;
        const auto k = static_cast<std::size_t>(idx);
        // The angle depends on the planned n, so a volley cut short leaves a gap on one side of
        // the fan instead of spreading out again.
        const rt::Vec2 launch = Rotated(dir, VolleyAngle(i, n));
        rt::GameObject* burst = explosionObjs[k].get();
        // The explosion of this slot may still be showing from the orb's last flight, so it is put
        // away before being handed over again.
        SetOff(burst);
        rt::GameObject* orb = fallowerObjs[k].get();
        // All orbs of a volley start from this one point, on the side the aim points to, and only
        // their launch angles differ.
        PlaceObject(*orb, origin + rt::Vec2{dir.x < 0.0f ? -kOrbSideOffset : kOrbSideOffset, kOrbRise});
        orb->setActive(true);
        if (EnemyRedFallower* f = fallowers[k].get()) {
            f->SetRedExplosionObj(burst);
            // Each orb receives a copy of the same shared pointer, so all of them work against one
            // damage floor.
            f->SetAttack(dmg, launch, minimumDamage);
        }
        ++launched;
    }
    return launched;
}

bool RealTowerMonsterAction1::SpawnFreeLaser(rt::Vec2 pos, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    rt::GameObject* laser = nullptr;
    for (auto& slot : laserObjs)
        if (rt::GameObject* go = slot.get(); go && !go->activeSelf()) {
            laser = go;
            break;
        }
    if (!laser) return false;
    // The summon effect is optional; the laser is placed even without an effect manager.
    if (EffectManager* effects = effectManager.get()) effects->CreateSummonMonsterEffect(pos.x, pos.y, 0.0f);
    PlaceObject(*laser, pos);
    laser->setActive(true);
    if (auto* skull = laser->getComponent<SkullLaserObj>())
        skull->SetUp(realTowerBossMonsterInfo, laserMul, laserAngleCounter, std::move(minimumDamage));
    // Each laser gets the next number, and the count runs on across casts until ResetForSpawn.
    ++laserAngleCounter;
    ++lasersSpawned;
    return true;
}

// --- Skills -------------------------------------------------------------------------------------

void RealTowerMonsterAction1::BeginSkill(const char* trigger, int chatter) {
    if (rt::GameObject* aura = mySkillOnEffect.get()) {
        // Switched off first so that switching it on is a real change and the aura starts over
        // even if it was still showing.
        aura->setActive(false);
        aura->setActive(true);
    }
    skillOn = true;
    SetTrigger(trigger);
    if (realTowerBossMonsterInfo) realTowerBossMonsterInfo->SpeakPattern(chatter);
    SetSuperArmour(true);
}

void RealTowerMonsterAction1::EndSkill() {
    delayCnt = 0;
    SetSuperArmour(false);
    skillOn = false;
}

rt::Routine RealTowerMonsterAction1::SpikeSkillPattern() {
    BeginSkill("Skill", 131);
    ++spikeCasts;
    rt::Vec2 dir = FacePlayerAndGetDir();
    co_await rt::WaitForSeconds(1.0f);
    // The aim is taken again after the wind-up, so the dash follows where the target is now.
    dir = FacePlayerAndGetDir();
    // Emptied once per cast, before anything can hit, so that targets hurt by an earlier cast can
    // be hurt again.
    attackedColList.clear();
    // Computed once, so both pushes of the dash go the same way even if the target moves between
    // them.
    const rt::Vec2 force = dir * (mulMoveSpeed * mulMoveMass * kDashForce);
    if (rig) rig->addForce(force);
    co_await rt::WaitForSeconds(aniSpeedFixValue * kDashStep);
    if (rig) rig->addForce(force);
    co_await rt::WaitForSeconds(aniSpeedFixValue * kDashStep);

    WeakShake(1.0f);
    rt::Vec2 p = thisTf->position() + dir * kSpikeFirstOffset;
    const rt::BigInt dmg = Damage(spikeMul);
    const std::shared_ptr<DemonBossDamageFloor> floor = DemonBossDamageFloor::ForBoss(mInfo, kSpikeFloorBasisPoints, -1);
    for (int i = 0; i < SPIKE_NUM; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rt::GameObject* obj = spikeObjs[k].get();
        EnemySpikeGround* spike = spikes[k].get();
        if (!obj || !spike) break;
        rt::Vec2 target;
        const rt::Vec2 toward = TargetPosition(target) ? Normalised(target - p) : rt::Vec2{};
        // The bent heading is kept in dir and bent again for the next spike, so the trail curves
        // gradually as the target moves.
        dir = BendHeading(dir, toward, spikeCurveTargetWeight);
        p = p + dir * kSpikeStep;
        EnemyGroundHazard::PlaceAt(*obj, p);
        obj->setActive(true);
        spike->SetAttack(dmg, dir * kSpikePush, floor);
        co_await rt::WaitForSeconds(0.05f);
    }
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.2f);
    // EndSkill is not used here because the armour drops 0.4 s before skillOn does: the boss can
    // be pushed while the skill still counts as running.
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.4f);
    skillOn = false;
}

rt::Routine RealTowerMonsterAction1::PurpleStrikePattern() {
    BeginSkill("Skill2", 132);
    if (handSmoke) handSmoke->play();
    const std::shared_ptr<DemonBossDamageFloor> floor =
        DemonBossDamageFloor::ForBoss(mInfo, kPurpleFloorBasisPoints, kPurpleFloorPerHit);
    // Read once, so a phase change during the cast does not alter the size of the later volleys.
    const int n = realTowerPhase >= 1 ? 4 : 3;
    co_await rt::WaitForSeconds(1.7f);
    FirePurpleVolley(n, floor);
    co_await rt::WaitForSeconds(0.98333335f);
    FirePurpleVolley(n, floor);
    co_await rt::WaitForSeconds(1.0f);
    FirePurpleVolley(n, floor);
    co_await rt::WaitForSeconds(0.6f);
    EndSkill();
}

rt::Routine RealTowerMonsterAction1::LaserSpawnPattern() {
    // Checked again inside the routine, before BeginSkill touches any state, so a start with
    // nothing free hands over cleanly to the volleys.
    if (GetActiveLaserCount() > LASER_NUM - 1 || !HasFreeLaserSlot()) {
        startRoutine(kPurpleRoutine, PurpleStrikePattern());
        co_return;
    }
    BeginSkill("Skill3", 133);
    const std::shared_ptr<DemonBossDamageFloor> floor =
        DemonBossDamageFloor::ForBoss(mInfo, kLaserFloorBasisPoints, kLaserFloorPerHit);
    co_await rt::WaitForSeconds(1.25f);
    // The boss's position is read anew for each laser. With the boss at (10, 4) the three stand at
    // (7, 2.5), (10, 1.5) and (13, 2.5).
    SpawnFreeLaser(thisTf->position() + kLaserOffsets[0], floor);
    co_await rt::WaitForSeconds(0.1f);
    SpawnFreeLaser(thisTf->position() + kLaserOffsets[1], floor);
    co_await rt::WaitForSeconds(0.1f);
    SpawnFreeLaser(thisTf->position() + kLaserOffsets[2], floor);
    co_await rt::WaitForSeconds(1.2166667f);
    EndSkill();
}

rt::Routine RealTowerMonsterAction1::PhaseChangePattern() {
    changePhasing = true;
    SetSuperArmour(true);
    SetTrigger("Phase2");
    if (realTowerBossMonsterInfo) realTowerBossMonsterInfo->SpeakPattern(101);
    co_await rt::WaitForSeconds(1.0f);
    PlayEffectTree(phaseOnEffectObj.get());
    WeakShake(1.3f);
    co_await rt::WaitForSeconds(0.1f);
    PlayEffectTree(phaseEffectObj.get());
    co_await rt::WaitForSeconds(1.05f);
    SetSuperArmour(false);
    changePhasing = false;
    // Written last, so the phase is recorded only once the whole change has played.
    saveNowPhase = realTowerPhase;
}

}  // namespace game
