/*
 * Runs a boss whose decision pass picks one skill routine at a time from distance, phase and a
 * roll. Each skill is a timed routine bracketed by BeginSkill and EndSkill, which hold the super
 * armour and the skillOn flag for its length. Waves and knives are created once in awake and then
 * reused; for a wave, being inactive is what marks it as free. The phase change starts the knife
 * loop as a routine of its own, so knives keep coming alongside the skills until the boss dies or
 * is reset.
 */
#include "demonrealm/bosses/real_tower_monster_action0.h"

#include "bosses/boss_vectors.h"
#include "demonrealm/bosses/demon_boss_decision.h"

#include <cmath>
#include <numbers>

#include "bosses/enemy_push_attack.h"
#include "demonrealm/bosses/enemy_drop_knife.h"
#include "demonrealm/bosses/real_tower_shield.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

using demon_bosses::Rotated;
using demon_bosses::SetOff;

}  // namespace

void RealTowerMonsterAction0::awake() {
    RealTowerBossMonsterAction::awake();
    rt::GameObject& self = gameObject();
    if (rt::GameObject* hit = self.find(MonsterInfo::kHitBoxName)) myHitBoxTf = &hit->transform();
    mySkillOnEffect = self.find("SkillOnEffect");
    phaseEffectObj = self.find("PhaseEffect");
    phaseOnEffectObj = self.find("PhaseOnEffect");
    shieldObj = self.find("Shield");
    if (rt::GameObject* s = shieldObj.get()) {
        shield = s->getComponent<RealTowerShield>();
        // The component is added when the child lacks it, so shield is null only if there is no
        // "Shield" child.
        if (!shield) shield = s->addComponent<RealTowerShield>();
    }
    SetOff(phaseEffectObj.get());
    SetOff(phaseOnEffectObj.get());
    SetOff(shieldObj.get());

    rt::Scene& sc = scene();
    if (rt::Scene::hasTemplate(kPushTemplate)) {
        for (auto& push : pushObjs) {
            rt::GameObject* wave = sc.instantiate(kPushTemplate);
            // A failed creation leaves an empty reference in the array; the loops over it check
            // for that.
            if (!wave) continue;
            // Switched off at once, since GetFreePush takes inactive waves as available.
            wave->setActive(false);
            push = wave;
        }
    } else {
        rt::Log::warning(std::string(kWarningTag) + " push wave template missing: " + kPushTemplate);
    }
    if (rt::Scene::hasTemplate(kKnifeTemplate)) {
        for (auto& knife : knifeObjs) {
            rt::GameObject* k = sc.instantiate(kKnifeTemplate);
            if (!k) continue;
            if (!k->getComponent<EnemyDropKnife>()) k->addComponent<EnemyDropKnife>();
            k->setActive(false);
            knife = k;
        }
    } else {
        rt::Log::warning(std::string(kWarningTag) + " knife template missing: " + kKnifeTemplate);
    }
}

void RealTowerMonsterAction0::onDestroy() {
    HeavyArmorMonsterAction::onDestroy();
    // The waves and knives are created without a parent, so they are destroyed here one by one;
    // some may already be gone.
    for (auto& push : pushObjs) {
        if (rt::GameObject* go = push.get()) scene().destroy(go);
        push.reset();
    }
    for (auto& knife : knifeObjs) {
        if (rt::GameObject* go = knife.get()) scene().destroy(go);
        knife.reset();
    }
}

void RealTowerMonsterAction0::ResetForSpawn() {
    RealTowerBossMonsterAction::ResetForSpawn();
    // Ends a knife loop left from the last life at its next check and lets the next phase change
    // start a new one.
    knivesActive = false;
    skill3Revealed = false;
    knifeVolleys = 0;
    for (auto& knife : knifeObjs) SetOff(knife.get());
    for (auto& push : pushObjs) SetOff(push.get());
    SetOff(shieldObj.get());
    SetOff(phaseEffectObj.get());
    SetOff(phaseOnEffectObj.get());
    // The shield object was switched off directly above, so the defence flag on the monster info
    // is cleared along with it.
    if (realTowerBossMonsterInfo) realTowerBossMonsterInfo->shieldDefenseActive = false;
}

int RealTowerMonsterAction0::Roll(int lo, int hi) { return rolls ? rolls(lo, hi) : rt::Random::range(lo, hi); }

bool RealTowerMonsterAction0::TargetPoint(rt::Vec2& out) const { return TargetPosition(out); }

// The bounds are inclusive, so rolls 0..99 split 55/45 in phase 0 and 40/30/30 afterwards. A roll
// of 45 gives the first skill in phase 0 but the second in phase 1.
const char* RealTowerMonsterAction0::SkillFor(int phase, int roll) {
    if (phase < 1) return roll <= 54 ? kSkill1Routine : kSkill2Routine;
    if (roll <= 39) return kSkill1Routine;
    if (roll <= 69) return kSkill2Routine;
    return kSkill3Routine;
}

void RealTowerMonsterAction0::StartSkill(const char* name) {
    // Compares pointers, not text, so callers must pass the class's own constants, as SkillFor
    // returns them. Any other pointer starts the third skill.
    if (name == kSkill1Routine) startRoutine(kSkill1Routine, Skill1Pattern());
    else if (name == kSkill2Routine) startRoutine(kSkill2Routine, Skill2Pattern());
    else startRoutine(kSkill3Routine, Skill3Pattern());
}

// Hands the shared decision code three callbacks: the distance to the target (empty when there is
// none), the forced third skill, and the start of a rolled skill. The forced one sets
// skill3Revealed, which stays set until ResetForSpawn.
const char* RealTowerMonsterAction0::DecideOnce() {
    return DemonBossDecision::Decide(
        *this, skill3Revealed,
        [this]() -> std::optional<float> {
            rt::Vec2 target;
            if (!TargetPoint(target)) return std::nullopt;
            return rt::Vec2::distance(thisTf->position(), target);
        },
        [this] {
            skill3Revealed = true;
            StartSkill(kSkill3Routine);
            return kSkill3Routine;
        },
        [this](const char* name) {
            StartSkill(name);
            return name;
        });
}

rt::Routine RealTowerMonsterAction0::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::BigInt RealTowerMonsterAction0::Damage(float mul) const { return DemonBossDecision::Damage(*this, mul); }

rt::Vec2 RealTowerMonsterAction0::FacePlayerAndGetDir() {
    rt::Vec2 target;
    rt::Vec2 v;
    if (TargetPoint(target)) v = target - pivotTf->position();
    // With no target, or one practically on the pivot, the aim is random and the boss keeps its
    // facing. Otherwise it turns by the horizontal part alone.
    if (v.sqrLength() < kTinySqr) {
        const float x = rt::Random::range(-1.0f, 1.0f);
        const float y = rt::Random::range(-1.0f, 1.0f);
        v = {x, y};
    } else {
        FaceToward(v.x, 0.0f);
    }
    const float len = v.length();
    // Returns a unit vector, for example (3, 4) becomes (0.6, 0.8). The length check avoids a
    // division by zero should both random parts be 0.
    return len > 0.0f ? v * (1.0f / len) : rt::Vec2{};
}

void RealTowerMonsterAction0::PlayEffectTree(rt::GameObject* go) { DemonBossDecision::PlayEffectTree(go); }

rt::GameObject* RealTowerMonsterAction0::GetFreePush() {
    for (auto& push : pushObjs)
        if (rt::GameObject* go = push.get(); go && !go->activeSelf()) return go;
    return nullptr;
}

bool RealTowerMonsterAction0::FirePush(rt::Vec2 dir, const rt::BigInt& dmg,
                                       std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    rt::GameObject* wave = GetFreePush();
    if (!wave) return false;
    // Turns the direction into degrees: straight up, (0, 1), gives 90.
    wave->transform().setRotation(std::atan2(dir.y, dir.x) * 180.0f / std::numbers::pi_v<float>);
    const rt::Vec2 origin = myHitBoxTf ? myHitBoxTf->position() : thisTf->position();
    // From a hit box at (2, 1) with dir (0, 1), the wave starts at (2, 2.5).
    const rt::Vec2 at = origin + dir * kPushOffset;
    wave->transform().setPosition(at);
    if (auto* body = wave->getComponent<rt::Rigidbody2D>()) {
        // The body is moved along with the transform and loses the speed of its previous flight,
        // all before the wave is switched on.
        body->setPosition(at);
        body->setVelocity({});
    }
    wave->setActive(true);
    if (auto* push = wave->getComponent<EnemyPushAttack>()) push->SetAttack(dmg, dir, std::move(minimumDamage));
    return true;
}

void RealTowerMonsterAction0::BeginSkill(const char* trigger, int chatter, bool restartAura) {
    skillOn = true;
    SetSuperArmour(true);
    if (restartAura) {
        if (rt::GameObject* aura = mySkillOnEffect.get()) {
            // Off and on again, because activating an aura that is already active would not
            // restart it.
            aura->setActive(false);
            aura->setActive(true);
        }
    }
    SetTrigger(trigger);
    if (realTowerBossMonsterInfo) realTowerBossMonsterInfo->SpeakPattern(chatter);
}

void RealTowerMonsterAction0::EndSkill() {
    SetSuperArmour(false);
    // The wait for the next skill is counted from the end of this one.
    delayCnt = 0;
    skillOn = false;
}

rt::Routine RealTowerMonsterAction0::Skill1Pattern() {
    BeginSkill("Skill", 131, true);
    // Only turns the boss for the wind-up; the direction is discarded. The aim that counts is
    // taken a second later, so the wave follows a player who moved meanwhile.
    FacePlayerAndGetDir();
    co_await rt::WaitForSeconds(1.0f);
    const rt::Vec2 dir = FacePlayerAndGetDir();
    FirePush(dir, Damage(skill1Mul), DemonBossDamageFloor::ForBoss(mInfo, kSkill1FloorBasisPoints, -1));
    co_await rt::WaitForSeconds(1.32f);
    EndSkill();
}

rt::Routine RealTowerMonsterAction0::Skill2Pattern() {
    BeginSkill("Skill2", 132, false);
    co_await rt::WaitForSeconds(1.15f);
    // Without a shield the skill still runs its full 2.78 s, super armour included.
    if (rt::GameObject* s = shieldObj.get(); s && shield) {
        s->setActive(true);
        shield->Activate(realTowerBossMonsterInfo, Damage(shieldMul));
    }
    co_await rt::WaitForSeconds(1.63f);
    EndSkill();
}

rt::Routine RealTowerMonsterAction0::Skill3Pattern() {
    BeginSkill("Skill3", 133, true);
    FacePlayerAndGetDir();
    co_await rt::WaitForSeconds(2.55f);
    const rt::Vec2 dir = FacePlayerAndGetDir();
    const rt::BigInt dmg = Damage(skill3Mul);
    const std::shared_ptr<DemonBossDamageFloor> floor =
        DemonBossDamageFloor::ForBoss(mInfo, kSkill3FloorBasisPoints, -1);
    // Damage and floor are made once and passed to all five waves. When fewer are free, the
    // remaining angles are skipped without ending the skill.
    for (float angle : kFanAngles) FirePush(Rotated(dir, angle), dmg, floor);
    co_await rt::WaitForSeconds(1.23f);
    EndSkill();
}

rt::Routine RealTowerMonsterAction0::PhaseChangePattern() {
    changePhasing = true;
    SetSuperArmour(true);
    SetTrigger("Phase2");
    if (realTowerBossMonsterInfo) realTowerBossMonsterInfo->SpeakPattern(101);
    co_await rt::WaitForSeconds(0.95f);
    PlayEffectTree(phaseOnEffectObj.get());
    co_await rt::WaitForSeconds(0.1f);
    PlayEffectTree(phaseEffectObj.get());
    // Keeps a repeated phase change in the same life from starting a second knife loop.
    if (!knivesActive) {
        knivesActive = true;
        startRoutine(kKnifeLoopRoutine, KnifeAttackLoop());
    }
    co_await rt::WaitForSeconds(0.95f);
    SetSuperArmour(false);
    changePhasing = false;
    // The new phase is recorded last, once the armour and the changePhasing flag are released.
    saveNowPhase = realTowerPhase;
}

rt::Routine RealTowerMonsterAction0::KnifeAttackLoop() {
    for (std::size_t k = 0; k < knifeObjs.size(); ++k) {
        rt::GameObject* knife = knifeObjs[k].get();
        if (!knife) continue;
        knife->setActive(true);
        // Slot k pairs each knife with its own offset above the boss.
        if (auto* blade = knife->getComponent<EnemyDropKnife>()) blade->SetUp(&gameObject(), kKnifeOffsets[k]);
    }
    co_await rt::WaitForSeconds(1.5f);
    // Checked once per volley, so a volley already begun sends its remaining knives even if the
    // flag drops in between.
    while (knivesActive && mInfo && mInfo->isAlive) {
        rt::Vec2 target;
        // The point is read once, so the three knives dash at the same spot even if the target
        // moves; without a target it is the boss's own position.
        if (!TargetPoint(target)) target = thisTf->position();
        const rt::BigInt dmg = Damage(knifeMul);
        ++knifeVolleys;
        for (auto& ref : knifeObjs) {
            rt::GameObject* knife = ref.get();
            if (knife && knife->activeSelf())
                if (auto* blade = knife->getComponent<EnemyDropKnife>())
                    blade->Dash(target, dmg, DemonBossDamageFloor::ForBoss(mInfo, kKnifeFloorBasisPoints, -1));
            // This wait also follows the last knife and empty slots, so volleys start 3 x 0.2 + 5
            // = 5.6 s apart at the default interval.
            co_await rt::WaitForSeconds(0.2f);
        }
        co_await rt::WaitForSeconds(knifeInterval);
    }
}

}  // namespace game
