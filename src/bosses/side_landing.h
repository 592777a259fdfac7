// The landing beside a target that the octopus and the scythe reaper share. Two probes stand 3
// units left (probe 0) and right (probe 1) of the target; the preferred side is read first, the
// other one when it is blocked. Right lands exactly 3 units off (y + U(-0.5, 0.5)), left 2 to 3
// units off (y - U(-0.5, 0.5)). With both probes blocked there is no landing: a fixed spot 1 to 2
// units off would stand inside the wall that blocked the probe, so the caller strikes from
// where it stands.
#pragma once

#include <array>
#include <optional>

#include "platform/core/math.h"

namespace game {

struct SideLanding {
    int side = 0;     // 1 right of the target, 0 left
    rt::Vec2 point;   // where to land
};

// `preferred` is the side read first; free[0] is the left probe, free[1] the right one.
std::optional<SideLanding> ChooseSideLanding(rt::Vec2 target, int preferred, const std::array<bool, 2>& free);


}  // namespace game
