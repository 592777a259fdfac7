// The ice flower (IceFlower, IceFlowerUp): a freezing burst 2 ahead of the player along its aim.
// Its one hit window, 0.5-0.75 s after the cast, strikes each monster hit box once, pushing it
// straight away from the player by 1250 and freezing it; the copy is free at 2.25 s.
#pragma once

#include "skills/skill_frozen_blow.h"

namespace game {

class SkillIceFlower : public FrozenBlowSkill {
public:
    static constexpr int kSn = 13;
    static constexpr float kOffset = -2.0f;
    static constexpr float kPush = 1250.0f;

    SkillIceFlower()
        : FrozenBlowSkill({.sn = kSn, .offset = kOffset, .push = kPush, .pushAlongAim = false, .alwaysEffect = false}) {}

protected:
    rt::Routine AttackRoutine() override;
};

}  // namespace game
