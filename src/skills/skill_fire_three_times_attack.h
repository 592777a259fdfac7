// FireThreeTimesAttack: three flaming thrusts 4.2 ahead of the player. The parts' hit boxes are
// live 0.32-0.36 s, 0.46-0.5 s and 0.6-0.64 s of the cast, pushing 1400, 1400 and 2800 away from
// the player. Its hits show the ThreeTimesSlash hit effect. The player is invulnerable until
// 0.5 s and held in the skill until 0.8 s; the copy is free again at 1.24 s.
#pragma once

#include "skills/skill_three_part_strike.h"

namespace game {

class SkillFireThreeTimesAttack : public ThreePartStrikeSkill {
public:
    static constexpr float kOffset = -4.2f;
    static constexpr float kPush = -1400.0f;
    static constexpr float kLastPush = -2800.0f;

    SkillFireThreeTimesAttack()
        : ThreePartStrikeSkill({.sn = 4, .bonus = ElementBonus::Fire, .offset = kOffset, .push = kPush,
                                .lastPush = kLastPush, .element = PlayerDamageElement::Fire}) {}

protected:
    rt::Routine AttackRoutine() override;
};

}  // namespace game
