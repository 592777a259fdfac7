// The ice Excalibur (BlueExcalibur): the great-sword strike with ice damage that freezes the
// monsters it strikes, pushed away from the player by 2000.
#pragma once

#include "skills/skill_excalibur.h"

namespace game {

class SkillBlueExcalibur : public ExcaliburSkill {
public:
    static constexpr int kSn = 18;

    void awake() override;
};

}  // namespace game
