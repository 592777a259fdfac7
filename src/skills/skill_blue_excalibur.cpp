/*
 * Supplies ExcaliburSkill with this sword's numbers; the ice bonus scales the damage while hits
 * carry element None.
 */
#include "skills/skill_blue_excalibur.h"

namespace game {

void SkillBlueExcalibur::awake() {
    SetUp(kSn, Blade{.bonus = ElementBonus::Ice,
                     .element = PlayerDamageElement::None, .frozen = true, .push = 2000.0f});
}

}  // namespace game
