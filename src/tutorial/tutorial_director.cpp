#include "tutorial/tutorial_director.h"

#include "tutorial/tutorial_intro_modal.h"
#include "tutorial/tutorial_saved_state.h"

namespace game {

TutorialIntroModal* TutorialDirector::Intro() { return s_intro.get(); }

bool TutorialDirector::IsActive() {
    const TutorialIntroModal* intro = s_intro.get();
    return intro && intro->IsOpen();
}

bool TutorialDirector::RouteEvent(TutorialEvent /*event*/) { return IsActive(); }

void TutorialDirector::StartFirstRun(TutorialManager* host) {
    ++startFirstRunCalls;
    if (IsActive() || !host || skipIntro || TutorialSavedState::SkipAll()) return;
    // The scenario that follows the introduction is not built yet: its dismissal ends here.
    s_intro = rt::Ref<TutorialIntroModal>(TutorialIntroModal::Show([] {}));
}

}  // namespace game
