// The behaviour of a monster: its body in the world (rigid body, animator, facing) and the timed
// routines that drive it: a decision loop every 0.5 s choosing between attacking, approaching and
// resting, the approach, the dash attack that arms the hit box, knock-back, freezing and the
// widening of the range in which the monster notices its target.
//
// Still partial: only the operations the monster model calls exist, and they do nothing yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class MonsterInfo;

class MonsterAction : public rt::Component {
public:
    // Skill users hide their pooled projectiles.
    virtual void DisableSkill() {}
    // Turns the decision loop on or off.
    virtual void SetPattern(bool /*on*/) {}
    // Starts (on) or resets (off) the behaviour when the model is set up or released.
    virtual void SetMonsterAction(bool /*on*/) {}
    virtual void SetAniHit() {}
    virtual void SetAniIdle() {}
    // The death animation and the stop of every routine, once the model is dead.
    virtual void SetAniDeath() {}
    virtual void ForceSetAniDeath() {}
    virtual void Flip(bool /*bLeft*/) {}
    virtual void FrozenShakeAni() {}
    // Freezes (on) or thaws (off) the behaviour.
    virtual void FrozenMonster(bool /*on*/) {}
    // Starts a knock-back by that force.
    virtual void PushMonster(rt::Vec2 /*direc*/) {}

    // Widens the noticing range for a while, counted again from this call.
    void UpgradeScanDist() {}
    // Ignored unless speed > 0; sets the animation speed and the attack's wait factor.
    void SetAniPlaySpeed(float speed) {
        if (!(speed > 0.0f)) return;
        aniSpeed = speed;
        aniSpeedFixValue = 1.0f / speed;
    }

    float aniSpeed = 1.0f;
    float aniSpeedFixValue = 1.0f;
};

}  // namespace game
