#include "skills/sub_skill_fire_dot_spot.h"

#include "platform/core/game_object.h"

namespace game {

void SubSkillFireDotSpot::SetAttack(const rt::BigInt& dam, rt::GameObject* skill) {
    damage = dam;
    skillDashFire = skill;
}

}  // namespace game
