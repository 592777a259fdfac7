// The saved progress of the tutorial lessons.
//
// Still partial: only the lesson steps that gameplay asks about and the suppression query exist;
// no lesson is ever skipped or completed yet (the stored "Tut_" keys are not built).
#pragma once

namespace game {

enum class TutorialStepId : int {
    A4_Potion = 130,
    C7_Frozen = 360,
    C9_HpPotion = 380,
};

class TutorialSavedState {
public:
    // True when every lesson is skipped, or this lesson was skipped or completed.
    static bool ShouldSuppress(TutorialStepId /*step*/) { return false; }
};

}  // namespace game
