/*
 * Reads the system clocks as ticks, milliseconds and a zone offset. An override, when set, is
 * returned before the system is asked.
 */
#include "platform/core/time.h"

#include <chrono>
#include <ctime>

namespace rt {

std::int64_t Clock::utcNowTicks() {
    if (s_overrideOn) return s_overrideTicks;
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // One tick is 100 ns, so one second past the Unix epoch adds 10,000,000.
    return kUnixEpochTicks + ns / 100;
}

std::int64_t Clock::uptimeMillis() {
    if (s_uptimeOn) return s_overrideUptime;
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) {
        return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
    }
#endif
    // Fallback when the boot-time clock is missing or fails; on Linux this one stops during
    // suspend.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

int Clock::localOffsetMinutes(std::int64_t utcTicks) {
    if (s_offsetOn) return s_overrideOffset;
    const std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace rt
