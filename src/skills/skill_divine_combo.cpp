/*
 * Holds the invulnerable window on a clock of its own, so the attack routine's waits neither
 * stretch nor shorten it.
 */
#include "skills/skill_divine_combo.h"

namespace game {

void DivineComboSkill::StartRoutines() {
    StartAttackRoutine();
    startRoutine("DivineTime", DivineTime());
}

rt::Routine DivineComboSkill::DivineTime() {
    divineClock_.Start();
    strike::Invulnerable(true);
    co_await divineClock_.Wait(divineWindow_);
    strike::Invulnerable(false);
}

}  // namespace game
