// The server's clock: the time of the time service's last reply. There is no time service to ask
// here and nothing advances the clock on its own, so it stays unsynchronised unless a test sets
// it (SetSyncedForTest) and moves it (AdvanceForTest); callers read the time only while isSynced
// is true.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/time.h"

namespace game {

class ServerTimeManager : public rt::Component {
public:
    // 100-nanosecond ticks since 0001-01-01 (the server's time while synchronised).
    static constexpr std::int64_t TicksPerSecond = rt::Clock::kTicksPerSecond;

    std::int64_t GetCurrentServerTime() const { return nowTicks; }

    // Makes the clock synchronised at `ticks` (tests: the time service's reply).
    void SetSyncedForTest(std::int64_t ticks) {
        nowTicks = ticks;
        isSynced = true;
    }
    // Moves a synchronised clock on (tests: real time passing).
    void AdvanceForTest(std::int64_t ticks) { nowTicks += ticks; }

    bool isSynced = false;
    std::int64_t nowTicks = 0;
};

}  // namespace game
