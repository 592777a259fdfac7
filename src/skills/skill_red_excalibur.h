// The crimson Excalibur (RedExcalibur): the great-sword strike with soul damage, pushing the
// monsters it strikes away from the player by 2000.
#pragma once

#include "skills/skill_excalibur.h"

namespace game {

class SkillRedExcalibur : public ExcaliburSkill {
public:
    static constexpr int kSn = 20;

    void awake() override;
};

}  // namespace game
