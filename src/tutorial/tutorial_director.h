// The first-run director: the introduction and the scripted first-run scenario.
//
// Still partial: there is no introduction and no scenario yet, so it takes no event (RouteEvent
// answers false), is never active, and StartFirstRun only counts its calls.
#pragma once

#include "tutorial/tutorial_event.h"

namespace game {

class TutorialManager;

class TutorialDirector {
public:
    // True when the director took the event (introduction open, or the scenario keeps it).
    static bool RouteEvent(TutorialEvent /*event*/) { return false; }
    // The introduction is open or the scenario runs.
    static bool IsActive() { return false; }
    // Starts the first run on the manager's host (nothing while skip-all is on).
    static void StartFirstRun(TutorialManager* /*host*/) { ++startFirstRunCalls; }

    static inline int startFirstRunCalls = 0;
};

}  // namespace game
