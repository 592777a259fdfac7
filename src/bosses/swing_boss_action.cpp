/*
 * Carries out the shared swing: AttackToPlayer hands out attackVec to be filled, and the routine
 * started by SetAttackBox uses it afterwards, both tuned by the constructor's values.
 */
#include "bosses/swing_boss_action.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace game {

void SwingBossAction::awake() {
    BossMonsterAction::awake();
    // Without this child both pointers stay null and are passed on as such.
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    skillOnEffect = gameObject().find("SkillOnEffect");
}

void SwingBossAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine SwingBossAction::MoveToPlayer() { return BossApproach(swing_.approachForce, Reach(0)); }

rt::Routine SwingBossAction::AttackToPlayer() { return BossMelee(swing_.windUp, swing_.recovery, &attackVec); }

rt::Routine SwingBossAction::AttackBoxRoutine() {
    return BossAttackBox(swing_.impulse, swing_.push, &attackVec, attackSound, attackPS);
}

rt::Vec2 SwingBossAction::ToTarget() const {
    rt::Vec2 target;
    if (!TargetPosition(target)) return {};
    return target - pivotTf->position();
}

void SetXScaleSign(rt::Transform& tf, float sign) {
    rt::Vec2 s = tf.localScale();
    // Flips only on a mismatch and keeps the size: -1.5 with sign 1 becomes 1.5, while an x scale
    // of 0 stays as it is.
    if ((sign > 0.0f && s.x < 0.0f) || (sign < 0.0f && s.x > 0.0f)) {
        s.x = -s.x;
        tf.setLocalScale(s);
    }
}

}  // namespace game
