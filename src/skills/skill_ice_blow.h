// The ice blow (IceBlow): a freezing thrust 2.2 ahead of the player along its aim. Its one hit
// window, 0.45-0.7 s after the cast, strikes each monster hit box once, always with a hit effect,
// pushing it away from the player along the aim by 2000 and freezing it; the copy is free at 2.3 s.
#pragma once

#include "skills/skill_frozen_blow.h"

namespace game {

class SkillIceBlow : public FrozenBlowSkill {
public:
    static constexpr int kSn = 32;
    static constexpr float kOffset = -2.2f;
    static constexpr float kPush = 2000.0f;

    SkillIceBlow()
        : FrozenBlowSkill({.sn = kSn, .offset = kOffset, .push = kPush, .pushAlongAim = true, .alwaysEffect = true}) {}

protected:
    rt::Routine AttackRoutine() override;
};

}  // namespace game
