// The device's uptime for the timed buffs' stored starts: milliseconds since the device booted,
// counting deep sleep, so a stamp taken before the game went to sleep still dates a buff's start
// when it wakes. A value below a stored stamp means the device restarted since.
//
// It reads rt::Clock::uptimeMillis(), which is 64-bit on every platform the game runs on and
// never wraps; there is no 32-bit tick-count fallback to warn about. Tests set the value with
// rt::Clock::overrideUptime.
#pragma once

#include <cstdint>

namespace game {

class MonotonicClock {
public:
    // Milliseconds since boot, never negative.
    static std::int64_t NowUptimeMs();
};

}  // namespace game
