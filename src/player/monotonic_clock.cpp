/*
 * Takes the platform's uptime reading and raises a negative one to zero.
 */
#include "player/monotonic_clock.h"

#include <algorithm>

#include "platform/core/time.h"

namespace game {

std::int64_t MonotonicClock::NowUptimeMs() { return std::max<std::int64_t>(0, rt::Clock::uptimeMillis()); }

}  // namespace game
