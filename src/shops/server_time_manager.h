// The server's clock: the time of the last reply of the time service, advanced by the real time
// elapsed since. There is no time service to ask here, so the clock stays unsynchronised unless
// a test sets it (SetSyncedForTest); callers read the time only while isSynced is true.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace game {

class ServerTimeManager : public rt::Component {
public:
    // 100-nanosecond ticks since 0001-01-01 (the server's time while synchronised).
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    std::int64_t GetCurrentServerTime() const { return nowTicks; }
    bool IsSynced() const { return isSynced; }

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
