// A routine wait for a moment of game time, for timed steps that must keep their plan:
//
//   const double from = rt::Time::timeAsDouble();
//   co_await game::GameTimeReaches(from + 0.15);
//   ...
//   co_await game::GameTimeReaches(from + 0.39);
//
// Each step resumes in the update phase of the first frame whose game time has reached its
// deadline, however late earlier steps woke, so a chain of steps never drifts by the frames its
// waits end in. Deadlines within kDeadlineSlack count as reached: that absorbs the rounding of
// float durations and float frame lengths, far below any frame. Like WaitForSeconds it stands
// still while the time scale is 0.
#pragma once

#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace game {

inline constexpr double kDeadlineSlack = 1e-5;

inline rt::WaitUntil GameTimeReaches(double deadline) {
    return rt::WaitUntil([deadline] { return rt::Time::timeAsDouble() >= deadline - kDeadlineSlack; });
}

}  // namespace game
