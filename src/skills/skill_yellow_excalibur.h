// The golden Excalibur (YellowExcalibur, YellowExcaliburUp): the great-sword strike with soul
// damage, pushing the monsters it strikes away from the player by 2100.
#pragma once

#include "skills/skill_excalibur.h"

namespace game {

class SkillYellowExcalibur : public ExcaliburSkill {
public:
    static constexpr int kSn = 19;

    void awake() override;
};

}  // namespace game
