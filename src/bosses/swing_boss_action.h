// The part the swinging tower bosses share over BossMonsterAction: the swing's effect and sound
// on "AttackBox", the aura "SkillOnEffect", and the walk, swing and attack box from the base's
// patterns with each boss's own values. The angel of death, the crayfish, the ghost warrior,
// the green hammer and the skeleton knight derive from it and add their signature skills.
#pragma once

#include "bosses/boss_monster_action.h"

namespace rt {
class AudioSource;
class GameObject;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

struct SwingValues {
    float approachForce;  // F of the approach, its side offset is attackDist[0]
    float windUp;         // W of the swing
    float recovery;       // R of the swing
    float impulse;        // P of the attack box
    float push;           // K of the attack box
};

class SwingBossAction : public BossMonsterAction {
public:
    explicit SwingBossAction(const SwingValues& v) : swing_(v) {}

    // The boss creation step, then the swing's parts and the aura.
    void awake() override;
    void SetAttackBox() override;
    const SwingValues& Swing() const { return swing_; }

    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    rt::Ref<rt::GameObject> skillOnEffect;
    rt::Vec2 attackVec;

protected:
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    rt::Routine AttackBoxRoutine();
    // The target point (the model's target object, else the player's pivot) minus the pivot;
    // zero without a target.
    rt::Vec2 ToTarget() const;

private:
    SwingValues swing_;
};

// Gives a transform's x scale the sign of `sign` (nothing for 0).
void SetXScaleSign(rt::Transform& tf, float sign);

}  // namespace game
