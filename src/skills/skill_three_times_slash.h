// ThreeTimesSlash: three slashes 1.8 ahead of the player. The parts' hit boxes are live
// 0.103-0.173 s, 0.243-0.313 s and 0.416-0.486 s of the cast, pushing 700, 700 and 1800 away from
// the player. The player is invulnerable until 0.486 s and held in the skill until 0.7 s; the copy
// is free again at 1.086 s. The two swings it plays toggle the combo half-step twice, so the next
// combo swing starts as it would have without the cast.
#pragma once

#include "skills/skill_three_part_strike.h"

namespace game {

class SkillThreeTimesSlash : public ThreePartStrikeSkill {
public:
    static constexpr float kOffset = -1.8f;
    static constexpr float kPush = -700.0f;
    static constexpr float kLastPush = -1800.0f;

    SkillThreeTimesSlash()
        : ThreePartStrikeSkill({.sn = 4, .bonus = ElementBonus::Soul, .offset = kOffset, .push = kPush,
                                .lastPush = kLastPush, .element = PlayerDamageElement::Normal}) {}

protected:
    rt::Routine AttackRoutine() override;
};

}  // namespace game
