/*
 * Decides who receives a tutorial event and moves the first run from introduction to scenario to
 * normal lessons. The state is held in static handles: an open introduction or a live runner makes
 * RouteEvent take events, and StopScenario clears the runner before it hands the collected events
 * back.
 */
#include "tutorial/tutorial_director.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "tutorial/tutorial_intro_modal.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_scenario_runner.h"

namespace game {

TutorialIntroModal* TutorialDirector::Intro() { return s_intro.get(); }

TutorialScenarioRunner* TutorialDirector::Runner() { return s_runner.get(); }

namespace {

bool IntroOpen(const TutorialIntroModal* intro) { return intro && intro->IsOpen(); }

}  // namespace

bool TutorialDirector::IsActive() { return IntroOpen(s_intro.get()) || s_runner.get() != nullptr; }

bool TutorialDirector::RouteEvent(TutorialEvent event) {
    if (IntroOpen(s_intro.get())) return true;
    TutorialScenarioRunner* runner = s_runner.get();
    if (!runner) return false;
    runner->Consume(event);
    // Repeats are dropped: events A, B, A are remembered as A, B.
    if (std::find(s_swallowedDuringMain.begin(), s_swallowedDuringMain.end(), event) == s_swallowedDuringMain.end())
        s_swallowedDuringMain.push_back(event);
    return true;
}

void TutorialDirector::StartFirstRun(TutorialManager* host) {
    ++startFirstRunCalls;
    if (IsActive() || !host || skipIntro || TutorialSavedState::SkipAll()) return;
    rt::Ref<TutorialManager> hostRef(host);
    s_intro = rt::Ref<TutorialIntroModal>(TutorialIntroModal::Show([hostRef] {
        // Runs at dismissal, so both the host and introOnly are judged then; a host destroyed
        // meanwhile starts nothing.
        if (TutorialManager* h = hostRef.get(); h && !introOnly) StartScenario(h);
    }));
}

void TutorialDirector::StartScenario(TutorialManager* host) {
    if (s_runner.get() || !host) return;
    TutorialScenarioRunner* runner = host->gameObject().addComponent<TutorialScenarioRunner>();
    // Stored before Begin, so code that runs inside Begin already sees the scenario as active.
    s_runner = rt::Ref<TutorialScenarioRunner>(runner);
    runner->Begin();
}

void TutorialDirector::StopScenario() {
    if (TutorialScenarioRunner* runner = s_runner.get()) {
        runner->Shutdown();
        runner->scene().destroy(runner);
        // Cleared at once rather than when the destruction takes effect, so the calls below no
        // longer find a running scenario.
        s_runner.reset();
    }
    rt::Scene* scene = rt::Scene::current();
    TutorialManager* manager = scene ? scene->findObjectOfType<TutorialManager>(true) : nullptr;
    if (manager) manager->ClearPendingAndHideOverlay();
    if (s_swallowedDuringMain.empty()) return;
    std::vector<TutorialEvent> events = std::move(s_swallowedDuringMain);
    // A moved-from vector has no guaranteed contents; clearing it makes sure the next scenario
    // starts with an empty list.
    s_swallowedDuringMain.clear();
    if (manager) manager->SchedulePostScenarioRetry(std::move(events));
}

}  // namespace game
