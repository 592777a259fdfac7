// Free-spot probes: which spots around a centre are clear of walls.
//
// CanMoveCheckBox is a small trigger probe: `possibleMove` stays true until the probe touches a
// collider tagged "World" (reset on enable and by ResetCheck). CanMoveChecker places eight such
// probes at fixed offsets around a centre, lets one frame and one physics step pass so their
// contacts are reported, and then hands out a random free spot. Callers (teleporting skills and
// monsters) run, in this order:
//
//   ResetCheckOptions() -> SetStandardPos(centre) -> start "SetTargetEightDirecWithPlayer" and
//   wait for it -> PossibleRandomTargetEightDirecWithPlayer() -> if true,
//   GetRandomTargetEightDirecWithPlayer() and move there.
//
// A check started while the last one's results are held (no ResetCheckOptions in between) ends at
// once and keeps those results. With no free spot GetRandomTargetEightDirecWithPlayer gives no
// value (the zero vector would be a real place: callers never move there); TryGetRandomTarget
// is the same answer for callers that prefer a flag.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class CanMoveCheckBox : public rt::Component {
public:
    static constexpr const char* kWallTag = "World";

    bool IsPossible() const { return possibleMove; }
    void ResetCheck() { possibleMove = true; }

    void onEnable() override { possibleMove = true; }
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerStay2D(rt::Collider2D& other) override;

    bool possibleMove = true;
};

class CanMoveChecker : public rt::Component {
public:
    static constexpr int kProbeCount = 8;
    static constexpr const char* kCheckRoutine = "SetTargetEightDirecWithPlayer";
    // The probes' offsets from the centre, by index.
    static constexpr std::array<rt::Vec2, kProbeCount> kOffsets{{
        {1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f},
        {0.8f, 0.8f}, {-0.8f, 0.8f}, {0.8f, -0.8f}, {-0.8f, -0.8f},
    }};

    // Makes `count` inactive probe objects "CheckBox<i>" below `host` (a kinematic body with a
    // square trigger of `side` and a CanMoveCheckBox each) and returns them; for checkers and
    // monsters built in code.
    static std::vector<rt::GameObject*> BuildProbes(rt::GameObject& host, int count = kProbeCount, float side = 0.5f);

    // Sizes the arrays by the probe objects and caches their CanMoveCheckBox; nothing without
    // probes. Called by awake; call again after setting checkObjs later.
    void CacheProbes();
    void awake() override;

    void SetStandardPos(rt::Vec2 pos) {
        standPos = pos;
        setStandPos = true;
    }
    // Starts the check routine (by its name); a caller may wait for IsChecking() to turn false.
    void StartCheck();
    bool IsChecking() const { return checking_; }
    rt::Routine SetTargetEightDirecWithPlayer();
    bool PossibleRandomTargetEightDirecWithPlayer() const;
    // A free probe position drawn uniformly among the free ones; none when no probe is free.
    std::optional<rt::Vec2> GetRandomTargetEightDirecWithPlayer() const;
    bool TryGetRandomTarget(rt::Vec2& out) const;
    void ResetCheckOptions();

    std::vector<rt::Ref<rt::GameObject>> checkObjs;
    std::vector<rt::Ref<CanMoveCheckBox>> checkScripts;
    std::array<rt::Vec2, kProbeCount> checkPoss{};
    std::array<bool, kProbeCount> checkMovePossibles{};
    int checkNum = 0;
    bool setStandPos = false;
    rt::Vec2 standPos{};
    bool onCheckRoutine = false;

private:
    bool checking_ = false;
};

}  // namespace game
