/*
 * Sets up the inherited great-sword strike with its number, bonus, element and push.
 */
#include "skills/skill_red_excalibur.h"

namespace game {

void SkillRedExcalibur::awake() {
    SetUp(kSn, Blade{.bonus = ElementBonus::Soul,
                     .element = PlayerDamageElement::Normal, .frozen = false, .push = 2000.0f});
}

}  // namespace game
