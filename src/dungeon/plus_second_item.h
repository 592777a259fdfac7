// A slime dungeon time pick-up: an object tagged "PlusTime" whose seconds go to the running
// dungeon's timer when the pick-up radar touches it.
//
// TryGetItem hands out the seconds and the issue code once: after that it answers none until
// RestoreItem makes the pick-up available again (the timer refused it). DisableItem(true)
// consumes it (the object goes inactive).
//
// Still partial: only the hand-out exists. The pick-up's own countdown, its picture and the
// dungeon's placing of pick-ups are not built yet.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class PlusSecondItem : public rt::Component {
public:
    static constexpr const char* kTag = "PlusTime";

    struct Grant {
        int seconds = 0;
        int issueCode = 0;
    };

    // The seconds and the issue code, once; none after that until restored.
    std::optional<Grant> TryGetItem() {
        if (handedOut) return std::nullopt;
        handedOut = true;
        return Grant{seconds, issueCode};
    }
    // Consumed (`consumed`): the pick-up goes inactive.
    void DisableItem(bool consumed) {
        if (consumed) gameObject().setActive(false);
    }
    // Available again, as before TryGetItem.
    void RestoreItem() { handedOut = false; }

    int seconds = 0;
    int issueCode = 0;
    bool handedOut = false;
};

}  // namespace game
