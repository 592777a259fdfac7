/*
 * Drives a boss that throws pooled fireballs from its staff. The decision step picks between
 * walking, the close attack and ThreeAttack; both attacks are coroutines that pair a cast with two
 * pushes of the body, and both go through CastFireBall for sound, origin and damage. The aim
 * steers the pushes and is not passed to the cast. The pool is made in awake and destroyed with
 * the component.
 */
#include "bosses/fire_wizard_monster_action.h"

#include "bosses/enemy_fire_ball.h"
#include "bosses/caster_boss_templates.h"
#include "bosses/enemy_ground_hazard.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void FireWizardMonsterAction::awake() {
    BossMonsterAction::awake();
    skillOnEffect = gameObject().find("SkillOnEffect");
    // Cast position and sound come from the same child; without it the boss casts silently from
    // its own position.
    if (rt::GameObject* spell = gameObject().find("SpellPos")) {
        spellPosTf = &spell->transform();
        sound = spell->getComponent<rt::AudioSource>();
    }
    RegisterCasterBossProjectileTemplates();
    fireBallObjs.Create(scene(), EnemyFireBall::kTemplatePath, fireBallNum, 1, 1.0f, gameObject().name());
    fireBallNum = fireBallObjs.Size();
    if (rt::GameObject* first = fireBallObjs.At(0)) fireballBaseScale = first->transform().localScale();
}

void FireWizardMonsterAction::onDestroy() { fireBallObjs.Destroy(scene()); }

void FireWizardMonsterAction::DisableSkill() { fireBallObjs.DisableAll(); }

BossDecision FireWizardMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<FireWizardMonsterAction&>(self).ThreeAttack();
    });
}

rt::Routine FireWizardMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine FireWizardMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

void FireWizardMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

void FireWizardMonsterAction::CastFireBall(float size, float speed, double damageFactor) {
    if (sound) sound->play();
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    const rt::Vec2 at = spellPosTf ? spellPosTf->position() : thisTf->position();
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function. Size multiplies the base scale saved in awake, so reused fireballs do not
    // keep growing.
    game::CastFireBall(fireBallObjs, at, fireballBaseScale * size, speed, rt::BigInt::fromDouble(power * damageFactor));
}

rt::Routine FireWizardMonsterAction::AttackToPlayer() {
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    rt::Vec2 aim = AimStep();
    co_await rt::WaitForSeconds(0.56f);
    // Replaces the first aim, so the steps follow where the player stands 0.56 s into the swing.
    aim = AimStep();
    co_await rt::WaitForSeconds(0.38f);
    const rt::Vec2 step = aim * (mulMoveSpeed * mulMoveMass * 500.0f);
    if (rig) rig->addForce(step);
    // Waits from here on are scaled: a factor of 0.5 makes this one 0.01 s. The two waits before
    // the step keep their length.
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);
    CastFireBall(1.0f, 1.0f, 1.0);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.5f);
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.6f);
    attackOn = false;
}

rt::Routine FireWizardMonsterAction::ThreeAttack() {
    OpenSkillFrame(skillOnEffect.get());
    co_await rt::WaitForSeconds(2.03f);
    for (int i = 0; i < 3; ++i) {
        // Aimed anew in each round, so the boss keeps turning after a moving player. At
        // aniSpeedFixValue 1 a round lasts 0.33 + 0.02 + 0.58 = 0.93 s, and the whole skill 2.03 +
        // 2.79 + 0.5 = 5.32 s.
        const rt::Vec2 aim = AimStep();
        co_await rt::WaitForSeconds(0.33f);
        const rt::Vec2 step = aim * (mulMoveSpeed * mulMoveMass * 600.0f);
        if (rig) rig->addForce(step);
        co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);
        // With a power of 100 each fireball carries 160.
        CastFireBall(1.3f, 1.3f, 1.6);
        if (rig) rig->addForce(step);
        co_await rt::WaitForSeconds(aniSpeedFixValue * 0.58f);
    }
    CloseSkillFrame();
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.5f);
    // Released after the last wait, so the skill still counts as running while the boss stands
    // without super armour.
    skillOn = false;
}

}  // namespace game
