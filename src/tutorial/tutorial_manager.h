// The tutorial: first-run scenario, one-time lessons and the guide overlay.
//
// Still partial: a single instance receives the raised events and keeps them in order, and Boot
// counts the starts of play and raises GameBoot; a closed lesson asks for the next one to be
// shown (RequestPendingDrain), which does nothing until the lesson queue exists; the lessons, the first-run scenario, the starter
// potions, the play-time monitor, the saved state and the overlay are not built yet.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "tutorial/tutorial_event.h"

namespace game {

class TutorialManager : public rt::Component, public rt::SingleInstance<TutorialManager> {
public:
    void awake() override { claimInstance(this, false); }

    // Hands an event to the tutorial when its component exists; nothing otherwise.
    static void Raise(TutorialEvent event) {
        if (TutorialManager* t = instance()) t->OnRaised(event);
    }
    // Receives a raised event: kept in order. Virtual so that a test can record the calls.
    virtual void OnRaised(TutorialEvent event) { receivedEvents.push_back(event); }

    // Play has started (the start panel closed): raises GameBoot.
    void Boot() {
        ++bootCount;
        Raise(TutorialEvent::GameBoot);
    }

    // A lesson closed: the next queued lesson may open once the input lockout has passed. Nothing
    // is queued yet; the requests are counted.
    void RequestPendingDrain() { ++drainRequests; }

    std::vector<TutorialEvent> receivedEvents;
    int drainRequests = 0;
    int bootCount = 0;
};

}  // namespace game
