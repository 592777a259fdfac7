// A slime dungeon time pick-up: an object tagged "PlusTime" whose seconds go to the running
// dungeon's timer when the pick-up radar touches it.
//
// TryGetItem hands out the seconds and the issue code once: after that it answers none until
// RestoreItem makes the pick-up available again (the timer refused it). DisableItem withdraws it
// (the object goes inactive). MagnetItem pulls a pick-up still on offer toward a target (the
// magnet pet), one step per physics step, until it is within 0.7 units.
//
// Still partial: the hand-out, the withdrawal and the pull exist. The pick-up's own countdown,
// its picture and particles (the hit effect of DisableItem(true)) and the dungeon's placing of
// pick-ups are not built yet.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace game {

class PlusSecondItem : public rt::Component {
public:
    static constexpr const char* kTag = "PlusTime";
    static constexpr const char* kMagnetRoutine = "MagnetRoutine";
    // The pull: it starts 0.1 s after the call at kMagnetStartStep units a physics step, the
    // step grows by 5 % a step up to kMagnetMaxStep, and it ends within kMagnetStopDistance.
    static constexpr float kMagnetDelay = 0.1f;
    static constexpr float kMagnetStartStep = 0.025f;
    static constexpr float kMagnetStepGrowth = 1.05f;
    static constexpr float kMagnetMaxStep = 0.45f;
    static constexpr float kMagnetStopDistance = 0.7f;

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
    // Withdrawn: a running pull ends and the pick-up goes inactive (`hit`: it was taken, which
    // will show the hit effect once the pick-up has its particles).
    void DisableItem(bool hit);
    // Available again, as before TryGetItem.
    void RestoreItem() { handedOut = false; }
    // Pulls the pick-up toward `target` while it is on offer (not handed out); a new call
    // restarts the pull toward the new target. Nothing without a target or once handed out.
    void MagnetItem(rt::GameObject* target);

    int seconds = 0;
    int issueCode = 0;
    bool handedOut = false;
    bool magnet = false;  // being pulled

private:
    rt::Routine MagnetRoutine();

    rt::Ref<rt::GameObject> magnetTarget;
};

}  // namespace game
