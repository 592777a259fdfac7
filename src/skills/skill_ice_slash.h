// IceSlash (also IceSlashJr and IceSlashUp): the live slash that freezes what it strikes, pushed
// 2750 away from the player; its hits show the IceSlash hit effect.
#pragma once

#include "skills/skill_live_slash.h"

namespace game {

class SkillIceSlash : public LiveSlashSkill {
public:
    static constexpr float kPush = -2750.0f;

    SkillIceSlash()
        : LiveSlashSkill({.sn = 12, .bonus = ElementBonus::Ice, .push = kPush, .frozen = true,
                          .element = PlayerDamageElement::None}) {}
};

}  // namespace game
