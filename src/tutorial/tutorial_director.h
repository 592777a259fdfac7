// The first-run director: the introduction of the controls (TutorialIntroModal), then the
// scripted first-run scenario.
//
// Still partial: the scenario is not built yet, so after the introduction is dismissed nothing
// follows. While the introduction is open the director is active and takes every raised event
// (dropped, not remembered); otherwise it takes none.
#pragma once

#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "tutorial/tutorial_event.h"

namespace game {

class TutorialManager;
class TutorialIntroModal;

class TutorialDirector {
public:
    // True when the director took the event (introduction open).
    static bool RouteEvent(TutorialEvent event);
    // The introduction is open.
    static bool IsActive();
    // Shows the introduction (nothing when it is already open, without a host, while every
    // lesson is switched off, or with skipIntro); its dismissal would start the scenario.
    static void StartFirstRun(TutorialManager* host);
    // The last introduction shown, while it exists.
    static TutorialIntroModal* Intro();

    static inline int startFirstRunCalls = 0;
    // Set by the game's --skip-intro flag: StartFirstRun shows nothing.
    static inline bool skipIntro = false;

private:
    static inline rt::Ref<TutorialIntroModal> s_intro;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("TutorialDirector", rt::StaticSpan::Scene, s_intro, startFirstRunCalls);
};

}  // namespace game
