/*
 * Attacks from a distance by dropping lasers from a pool near the target, both in the close attack
 * and in the longer skill. Both coroutines fix the direction of their steps at the start but call
 * CallLaser at set moments, and that reads the target's position anew. CallLaser takes an idle
 * laser, then sizes, places, switches on and arms it. The coroutines ignore its result, so an
 * empty pool does not change their timing.
 */
#include "bosses/druid_monster_action.h"

#include "bosses/caster_boss_templates.h"
#include "bosses/enemy_ground_hazard.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void DruidMonsterAction::awake() {
    BossMonsterAction::awake();
    skillOnEffect = gameObject().find("SkillOnEffect");
    RegisterCasterBossProjectileTemplates();
    greenLazerObjs.Create(scene(), EnemyGreenLazer::kTemplatePath, greenLazerNum, 1, 1.0f, gameObject().name());
    greenLazerNum = greenLazerObjs.Size();
    // Taken before any laser has been resized. CallLaser scales from this value, so a reused laser
    // does not grow: a second call with 1.3 gives 1.3 again, not 1.69.
    if (rt::GameObject* first = greenLazerObjs.At(0)) baseLazerScale = first->transform().localScale();
}

void DruidMonsterAction::onDestroy() { greenLazerObjs.Destroy(scene()); }

void DruidMonsterAction::DisableSkill() { greenLazerObjs.DisableAll(); }

BossDecision DruidMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<DruidMonsterAction&>(self).RoomTenExplosionAttack();
    });
}

rt::Routine DruidMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine DruidMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

void DruidMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

bool DruidMonsterAction::CallLaser(float size, double damageFactor) {
    rt::GameObject* obj = greenLazerObjs.FirstInactive();
    auto* laser = obj ? obj->getComponent<EnemyGreenLazer>() : nullptr;
    if (!laser) return false;
    obj->transform().setLocalScale(baseLazerScale * size);
    rt::Vec2 at;
    TargetPosition(at);
    // The two offsets are drawn separately, so a laser lands inside a square 1 unit wide around
    // the target point, up to about 0.7 units away at a corner.
    const float dx = rt::Random::range(-kOffset, kOffset);
    const float dy = rt::Random::range(-kOffset, kOffset);
    EnemyGroundHazard::PlaceAt(*obj, at + rt::Vec2{dx, dy});
    obj->setActive(true);
    // Read at each call, so a change in power during a cast counts for the lasers still to come.
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    laser->SetAttack(rt::BigInt::fromDouble(power * damageFactor));
    return true;
}

rt::Routine DruidMonsterAction::AttackToPlayer() {
    // Copied at the start, so a later change of aniSpeedFixValue does not alter the waits of an
    // attack already running.
    const float f = aniSpeedFixValue;
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    const rt::Vec2 aim = AimStep();
    co_await rt::WaitForSeconds(0.52f);
    CallLaser(1.0f, 1.0);
    co_await rt::WaitForSeconds(f * 0.31f);
    // Uses the aim from the start of the attack, so the steps go to where the target stood then,
    // while the laser has already landed where it stood at 0.52 s.
    const rt::Vec2 step = aim * (mulMoveSpeed * mulMoveMass * 400.0f);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(f * 0.02f);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(f * 0.02f);
    co_await rt::WaitForSeconds(f * 0.35f);
    // The last half second (x f) runs without super armour, while attackOn is still set.
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(f * 0.5f);
    attackOn = false;
}

rt::Routine DruidMonsterAction::RoomTenExplosionAttack() {
    const float f = aniSpeedFixValue;
    constexpr float kSize = 1.3f;
    constexpr double kFactor = 1.52;
    OpenSkillFrame(skillOnEffect.get());
    const rt::Vec2 aim = AimStep();
    // At f = 1 the four lasers fall at 2.23, 2.63, 3.01 and 3.41 s, the skill frame closes at 3.91
    // s and skillOn goes off at 4.51 s. The two steps lie between the second and third laser, so a
    // longer wait there delays all that follows.
    co_await rt::WaitForSeconds(f * 2.23f);
    CallLaser(kSize, kFactor);
    co_await rt::WaitForSeconds(f * 0.4f);
    CallLaser(kSize, kFactor);
    co_await rt::WaitForSeconds(f * 0.13f);
    const rt::Vec2 step = aim * (mulMoveSpeed * mulMoveMass * 400.0f);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(f * 0.02f);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(f * 0.23f);
    CallLaser(kSize, kFactor);
    co_await rt::WaitForSeconds(f * 0.4f);
    CallLaser(kSize, kFactor);
    co_await rt::WaitForSeconds(f * 0.4f);
    co_await rt::WaitForSeconds(f * 0.1f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(f * 0.6f);
    skillOn = false;
}

}  // namespace game
