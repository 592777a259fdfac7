/*
 * Runs a boss whose movement and casting follow separate tracks. The attack and skill routines
 * aim, lunge and hold the armour, while the fireballs are thrown by events on the animation clips.
 * awake routes those events to SetFireBall and SetBigFireBall, which both end in Cast, so the
 * event table and the handlers must use the same names. Cast draws on a pool that awake has to
 * build first.
 */
#include "bosses/warlock_monster_action.h"

#include <string>

#include "bosses/enemy_fire_ball.h"
#include "bosses/caster_boss_templates.h"
#include "bosses/enemy_ground_hazard.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

std::shared_ptr<const rt::AnimatorController> WarlockMonsterAction::WarlockAnimatorController() {
    // Built once and shared by later calls. The last column is the hand and reaches the handler as
    // intParameter: the "SkillAni" row at 0.9 ends as SetBigFireBall(2).
    static const std::shared_ptr<const rt::AnimatorController> ctl = MakeBossAnimatorController(
        "Warlock", {
                       {"AttackAni", 0.5f, kFireBallEvent, 0},
                       {"AttackAni", 0.8f, kFireBallEvent, 1},
                       {"SkillAni", 0.9f, kBigFireBallEvent, 2},
                       {"SkillAni", 1.3f, kBigFireBallEvent, 3},
                       {"SkillAni", 1.8f, kFireBallEvent, 0},
                       {"SkillAni", 2.2f, kFireBallEvent, 1},
                   });
    return ctl;
}

void WarlockMonsterAction::awake() {
    BossMonsterAction::awake();
    skillOnEffect = gameObject().find("SkillOnEffect");
    for (int i = 0; i < kHands; ++i) {
        const std::string name = "Hand" + std::to_string(i);
        // A hand that is not found leaves its slot null, and Cast then uses the boss's own
        // position.
        if (rt::GameObject* hand = gameObject().find(name.c_str())) handTfs[static_cast<std::size_t>(i)] = &hand->transform();
    }
    if (rt::GameObject* spell = gameObject().find("SpellPos")) sound = spell->getComponent<rt::AudioSource>();
    // The pool is made from a template path, so the templates have to be registered before Create.
    RegisterCasterBossProjectileTemplates();
    fireBallObjs.Create(scene(), EnemyFireBall::kWarlockTemplatePath, fireBallNum, 1, 1.0f, gameObject().name());
    fireBallNum = fireBallObjs.Size();
    // Taken before the first cast. Cast multiplies this fixed base, so a ball used at 1.4 and then
    // at 1.0 returns to its normal size instead of growing with each use.
    if (rt::GameObject* first = fireBallObjs.At(0)) fireBallBaseScale = first->transform().localScale();
    if (ani) {
        ani->addEventHandler(kFireBallEvent, [this](const rt::AnimationEvent& e) { SetFireBall(e.intParameter()); }, this);
        ani->addEventHandler(kBigFireBallEvent, [this](const rt::AnimationEvent& e) { SetBigFireBall(e.intParameter()); }, this);
    }
}

void WarlockMonsterAction::onDestroy() { fireBallObjs.Destroy(scene()); }

void WarlockMonsterAction::DisableSkill() { fireBallObjs.DisableAll(); }

BossDecision WarlockMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<WarlockMonsterAction&>(self).RoomEdgeWarlockBallAttack();
    });
}

rt::Routine WarlockMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine WarlockMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

void WarlockMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

bool WarlockMonsterAction::SetFireBall(int n) { return Cast(n, 1.0f, 1.8f, 1.0); }

bool WarlockMonsterAction::SetBigFireBall(int n) { return Cast(n, 1.4f, 1.2f, 1.5); }

bool WarlockMonsterAction::Cast(int n, float size, float speed, double damageFactor) {
    // n comes from animation data and indexes handTfs, so it is checked before use.
    if (n < 0 || n >= kHands) {
        rt::Log::warning("[Boss] " + gameObject().name() + ": no hand " + std::to_string(n) + " to cast from");
        return false;
    }
    const rt::Transform* hand = handTfs[static_cast<std::size_t>(n)];
    const rt::Vec2 at = hand ? hand->position() : thisTf->position();
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    // With a power of 200 a normal ball carries 200 and a big one 300; without mInfo it carries 0.
    // On failure the sound is skipped too.
    if (!CastFireBall(fireBallObjs, at, fireBallBaseScale * size, speed, rt::BigInt::fromDouble(power * damageFactor)))
        return false;
    if (sound) sound->play();
    return true;
}

rt::Routine WarlockMonsterAction::AttackToPlayer() {
    const float f = aniSpeedFixValue;
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    // The direction is fixed here, 0.92 s before the first push, so a player who moves in the
    // meantime can sidestep the lunge.
    const rt::Vec2 u = AimStep();
    // This wait is not scaled by f, the later ones are: at f = 0.5 the attack lasts 0.92 + 0.69 =
    // 1.61 s.
    co_await rt::WaitForSeconds(0.92f);
    const rt::Vec2 lunge = u * (mulMoveSpeed * mulMoveMass * 700.0f);
    if (rig) rig->addForce(lunge);
    co_await rt::WaitForSeconds(0.02f * f);
    if (rig) rig->addForce(lunge);
    co_await rt::WaitForSeconds(0.02f * f);
    co_await rt::WaitForSeconds(0.54f * f);
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.8f * f);
    attackOn = false;
}

rt::Routine WarlockMonsterAction::RoomEdgeWarlockBallAttack() {
    const float f = aniSpeedFixValue;
    OpenSkillFrame(skillOnEffect.get());
    const rt::Vec2 u = AimStep();
    co_await rt::WaitForSeconds(0.84f);
    // The multipliers are read after the wait, so a change during the wind-up still counts. With 1
    // and 2 each of the two pushes is 1600 strong.
    const rt::Vec2 lunge = u * (mulMoveSpeed * mulMoveMass * 800.0f);
    if (rig) rig->addForce(lunge);
    co_await rt::WaitForSeconds(0.02f * f);
    if (rig) rig->addForce(lunge);
    co_await rt::WaitForSeconds(0.02f * f);
    co_await rt::WaitForSeconds(2.2f * f);
    // Comes before the last wait, 3.08 s in at f = 1; skillOn stays set for another 0.6 s.
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.6f * f);
    skillOn = false;
}

}  // namespace game
