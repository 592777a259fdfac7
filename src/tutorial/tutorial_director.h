// The first-run director: the introduction of the controls (TutorialIntroModal), then the
// scripted first-run scenario (TutorialScenarioRunner on the tutorial manager's object).
//
// Every raised event reaches the director before the lesson queue (TutorialManager::Notify):
//  - while the introduction is open the event is taken and lost;
//  - while the scenario runs it is offered to the current beat, remembered once in order of first
//    arrival, and taken, so no lesson is queued during the scenario;
//  - otherwise the lesson queue handles it.
// When the last beat ends, StopScenario destroys the runner, lets the queue show its next lesson
// and hands the remembered events to the manager, which raises them again 60 s of real time later.
// The remembered events outlive a scene reload (a scenario cut short by one keeps them until a
// later scenario stops). Main thread only.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "tutorial/tutorial_event.h"

namespace game {

class TutorialManager;
class TutorialIntroModal;
class TutorialScenarioRunner;

class TutorialDirector {
public:
    // True when the director took the event (introduction open or scenario running).
    static bool RouteEvent(TutorialEvent event);
    // The introduction is open or the scenario runs.
    static bool IsActive();
    // Shows the introduction (nothing while a scenario runs or the introduction is open, without
    // a host, while every lesson is switched off, or with skipIntro); its dismissal starts the
    // scenario.
    static void StartFirstRun(TutorialManager* host);
    // Adds the runner to the host's object and begins it, unless a scenario runs.
    static void StartScenario(TutorialManager* host);
    // Ends the running scenario (called by the runner after its last beat).
    static void StopScenario();
    // The last introduction shown, while it exists.
    static TutorialIntroModal* Intro();
    // The running scenario, or none.
    static TutorialScenarioRunner* Runner();
    // The events taken while the scenario ran, in order of first arrival.
    static const std::vector<TutorialEvent>& Swallowed() { return s_swallowedDuringMain; }

    static inline int startFirstRunCalls = 0;
    // Set by the game's --skip-intro flag: StartFirstRun shows nothing and starts no scenario.
    static inline bool skipIntro = false;
    // Set by the game's --intro-only flag: the introduction's dismissal starts no scenario.
    static inline bool introOnly = false;

private:
    static inline rt::Ref<TutorialIntroModal> s_intro;
    static inline rt::Ref<TutorialScenarioRunner> s_runner;
    static inline std::vector<TutorialEvent> s_swallowedDuringMain;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("TutorialDirector", rt::StaticSpan::Scene, s_intro, s_runner, startFirstRunCalls) &&
        rt::StaticResets::keep("TutorialDirector program", rt::StaticSpan::Program, s_swallowedDuringMain);
};

}  // namespace game
