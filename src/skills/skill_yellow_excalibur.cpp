/*
 * Hands the inherited set-up its hit-effect number and blade values on awake.
 */
#include "skills/skill_yellow_excalibur.h"

namespace game {

void SkillYellowExcalibur::awake() {
    SetUp(kSn, Blade{.bonus = ElementBonus::Soul,
                     .element = PlayerDamageElement::Normal, .frozen = false, .push = 2100.0f});
}

}  // namespace game
