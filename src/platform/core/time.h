// Game clocks. The runner advances them once a frame; everything else only reads them.
#pragma once

#include <cstdint>

namespace rt {

struct TimeState {
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Length of one physics step in seconds (fixed for the whole game).
    static constexpr float kFixedDeltaTime = 0.02f;
    // The longest frame delta the game loop accepts (longer pauses are cut to it).
    static constexpr float kMaxDeltaTime = 0.3333333f;

    // Scaled game time.
    static float deltaTime() { return s_.inFixedStep ? kFixedDeltaTime * s_.timeScale : s_.deltaTime; }
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }

    // Unscaled clocks.
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_.unscaledTime); }
    static double realtimeAsDouble() { return s_.unscaledTime; }

    static std::int64_t frameCount() { return s_.frameCount; }
    static std::int64_t fixedStepCount() { return s_.fixedStepCount; }

    // One global scale. Panels set exactly 0 to pause; code tests it for exactly 0.
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }

    static bool inFixedStep() { return s_.inFixedStep; }

    // Runner side.
    using State = TimeState;
    static State& state() { return s_; }
    static void reset() { s_ = State{}; }

private:
    static inline State s_{};
};

// Wall clock and device clocks.
class Clock {
public:
    // 100 ns ticks since 0001-01-01 00:00:00 UTC.
    static std::int64_t utcNowTicks();
    // Milliseconds since the device booted, counting deep sleep; 64-bit, never wraps.
    static std::int64_t uptimeMillis();
    // The device's offset of local time from UTC at the instant `utcTicks`, in minutes (its time
    // zone and daylight saving). Tests can fix it.
    static int localOffsetMinutes(std::int64_t utcTicks);
    static void overrideLocalOffset(int minutes) { s_overrideOffset = minutes; s_offsetOn = true; }
    static void clearLocalOffsetOverride() { s_offsetOn = false; }

    // Tests replace the wall clock (ticks) and uptime with fixed values.
    static void overrideUtcTicks(std::int64_t ticks) { s_overrideTicks = ticks; s_overrideOn = true; }
    static void overrideUptime(std::int64_t ms) { s_overrideUptime = ms; s_uptimeOn = true; }
    static void clearOverrides() {
        s_overrideOn = false;
        s_uptimeOn = false;
    }
    static void clearUptimeOverride() { s_uptimeOn = false; }
    static bool uptimeOverridden() { return s_uptimeOn; }

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

private:
    static inline std::int64_t s_overrideTicks = 0;
    static inline std::int64_t s_overrideUptime = 0;
    static inline bool s_overrideOn = false;
    static inline bool s_uptimeOn = false;
    static inline int s_overrideOffset = 0;
    static inline bool s_offsetOn = false;
};

}  // namespace rt
