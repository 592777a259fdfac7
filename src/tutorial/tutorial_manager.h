// The tutorial's lesson queue, its boot and the guest play-time monitor, on the "GameManager" host.
//
// Raised events reach the one live manager through Raise. Before Boot (the start panel's touch)
// every event is dropped. After it, an event goes to the first-run director first; then every
// lesson asset triggered by it that is neither completed, skipped nor already queued, and whose
// context rule holds at that moment, is queued, and the queue is shown one lesson at a time
// through the lesson modal. A lesson closing marks its step completed (all but 520, which may
// come again), starts the step's guidance flow and lets the next lesson show once the modal
// registry's 0.3 s lockout has passed (asked every frame).
//
// The first boot on a device evaluates an existing save (TutorialBootstrap: a veteran save turns
// every lesson off, a new one marks the lessons it has already earned skipped), tops the starter
// potions up to 3 (TutorialGrants) and starts the first run. Every boot raises GameBoot and starts
// a monitor that, once 60 s of game time have passed with a game menu open and no lesson showing,
// suggests linking a cloud account to a guest with an hour of play time (step 630); menus stop
// game time, so the suggestion comes rarely.
//
// Main thread only; nothing here is saved but the flags of TutorialSavedState.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_step_definition.h"

namespace game {

class EnvironmentSet;
class InventoryManager;
class NimbusCloudSaveData;
class TutorialLessonModal;

using TutorialStepList = std::vector<std::shared_ptr<const TutorialStepDefinition>>;

class TutorialManager : public rt::Component, public rt::SingleInstance<TutorialManager> {
public:
    static constexpr float kGuestCheckSeconds = 60.0f;
    static constexpr int kGuestPlayTimeSec = 3600;
    static constexpr float kRetryDelaySeconds = 60.0f;
    static constexpr int kEventCount = 51;
    static constexpr std::size_t kReceivedEventsKept = 1024;

    void awake() override { claimInstance(this, false); }
    void update() override;

    // Hands an event to the live manager; nothing without one.
    static void Raise(TutorialEvent event) {
        if (TutorialManager* t = instance()) t->OnRaised(event);
    }
    // Keeps the event in receivedEvents and queues its lessons (Notify). Virtual so that a test
    // can record the calls.
    virtual void OnRaised(TutorialEvent event);
    void Notify(TutorialEvent event);
    // Play has started (the start panel closed).
    void Boot();
    // Shows the next lesson when none of this queue shows, one waits and no tutorial modal is open.
    void RequestPendingDrain();
    // The first-run scenario stopped: the open lesson closes, or the next one may show.
    void ClearPendingAndHideOverlay();
    // Raises the events again, in order, 60 s of real time later.
    void SchedulePostScenarioRetry(std::vector<TutorialEvent> events);
    // Closes the lesson on screen when it is step `id`.
    bool TryCompleteActive(TutorialStepId id);

    // --- Context rules (false when the component asked is missing) ---
    bool HasWeaponEquipped() const;
    bool HasAnyActiveQuest() const;
    bool HasAnyCharSkillLearned() const;
    bool HasAnyEquipmentEquipped() const;
    bool StepContextMatches(const TutorialStepDefinition& def) const;

    // The lesson assets; the shipped ones unless set before the first Notify or Boot (tests).
    void UseSteps(TutorialStepList steps) {
        stepsOverride = std::move(steps);
        hasStepsOverride = true;
    }

    bool IsShowing() const { return showing; }
    bool IsGameplayStarted() const { return gameplayStarted; }
    int ActiveStepId() const { return activeStepId; }
    std::size_t PendingCount() const { return pending.size(); }
    TutorialLessonModal* CurrentModal() const { return currentModal.get(); }

    // The raised events, oldest first (the first kReceivedEventsKept of them).
    std::vector<TutorialEvent> receivedEvents;
    int drainRequests = 0;
    int bootCount = 0;
    // Monitor outcomes: suggestions raised.
    int cloudSuggestions = 0;

private:
    void EnsureLoaded();
    void TryShowNext();
    void OnLessonClosed(TutorialStepId id);
    static rt::Routine MonitorGuestPlayTime(TutorialManager* self);
    static rt::Routine PostScenarioRetryRoutine(TutorialManager* self, std::vector<TutorialEvent> events);

    TutorialStepList stepsOverride;
    bool hasStepsOverride = false;
    TutorialStepList loadedSteps;
    std::array<std::vector<const TutorialStepDefinition*>, kEventCount> stepsByEvent{};
    std::deque<const TutorialStepDefinition*> pending;
    rt::Ref<TutorialLessonModal> currentModal;
    bool showing = false;
    bool initialized = false;
    bool gameplayStarted = false;
    int activeStepId = -1;
    rt::Ref<EnvironmentSet> environment;
    rt::Ref<NimbusCloudSaveData> cloud;
};

// The first-boot evaluation of an existing save.
class TutorialBootstrap {
public:
    static constexpr int kVeteranPlayTimeSec = 1800;
    // A veteran save (play time from 1800 s, level above 4, or any high level) turns every lesson
    // off; otherwise the lessons whose rule the save already meets are marked skipped.
    static void RunFirstEvaluation(const TutorialStepList& steps);
    static void RunFirstEvaluation() { RunFirstEvaluation(LoadTutorialSteps()); }
    static bool EvaluateOne(const TutorialStepDefinition& def, int playTimeSec);
    // Any of the stored "Equiped0_0".."Equiped0_7" is 1 or more.
    static bool HasAnyEquipmentEquipped();
};

// The starter potions of a first boot.
class TutorialGrants {
public:
    // Tops the tier-0 HP and MP potions of the "GameManager" bag up to `count`; true when any
    // was given, false without the bag.
    static bool EnsureStarterPotions(rt::Scene& scene, int count);
    static bool GrantMissing(InventoryManager& inventory, int item, int targetCount);
};

}  // namespace game
