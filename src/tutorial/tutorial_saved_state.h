// The saved progress of the tutorial lessons.
//
// Still partial: only the lesson steps that gameplay asks about, the suppression query and the
// completion query exist; no lesson is ever skipped or completed yet (nothing writes the stored
// "Tut_Done_" keys, which IsCompleted reads).
#pragma once

#include <string>

#include "platform/data/secure_prefs.h"

namespace game {

enum class TutorialStepId : int {
    A1_Move = 100,
    A4_Potion = 130,
    C7_Frozen = 360,
    C9_HpPotion = 380,
};

class TutorialSavedState {
public:
    // True when every lesson is skipped, or this lesson was skipped or completed.
    static bool ShouldSuppress(TutorialStepId /*step*/) { return false; }
    // True when the protected store's bool "Tut_Done_" followed by the step id is set.
    static bool IsCompleted(int id) { return rt::SecurePrefs::getBool("Tut_Done_" + std::to_string(id), false); }
};

}  // namespace game
