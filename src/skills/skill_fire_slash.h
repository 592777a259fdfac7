// FireSlash (also FireSlashJr and FireSlashUp): the live slash with fire damage, pushed 3300 away
// from the player; its hits show the FireSlash hit effect.
#pragma once

#include "skills/skill_live_slash.h"

namespace game {

class SkillFireSlash : public LiveSlashSkill {
public:
    static constexpr float kPush = -3300.0f;

    SkillFireSlash()
        : LiveSlashSkill({.sn = 10, .bonus = ElementBonus::Fire, .push = kPush, .frozen = false,
                          .element = PlayerDamageElement::Fire}) {}
};

}  // namespace game
