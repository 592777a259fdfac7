// The base of the weapon skills that hold the player's invulnerable window with a routine of their
// own, "DivineTime", beside the attack routine: on at the cast, off after the member's window,
// whatever the attack routine is doing (the mirror combo, the two growing waves, the four-part
// slash). SetAttack starts "AttackRoutine" first, so its first step has put the player in the skill
// state before the window asks for invulnerability.
#pragma once

#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace game {

class DivineComboSkill : public SkillBase {
public:
    float DivineWindow() const { return divineWindow_; }

protected:
    explicit DivineComboSkill(float divineWindow) : divineWindow_(divineWindow) {}
    // "AttackRoutine", then "DivineTime".
    void StartRoutines();

private:
    rt::Routine DivineTime();

    float divineWindow_;
    CastClock divineClock_;
};

}  // namespace game
