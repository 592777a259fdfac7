// The cloud layer's real-time wait: it ends when the device clock passes its length, whatever the
// game's time scale, never inside its constructor, and a cancel ends it with false.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "platform/cloud/real_time_wait.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/task.h"
#include "platform/core/time.h"
#include "support/case_name.h"

namespace {

using rt::cloud::RealTimeWait;

rt::Task<> Watch(rt::Async<bool> elapsed, std::optional<bool>* out) { *out = co_await elapsed; }

struct WaitCase {
    const char* name;
    int lengthMs;
    float timeScale;
    // Clock steps (ms) with the expected end after each step's drain: none while it waits.
    std::vector<std::pair<int, std::optional<bool>>> steps;
};

const WaitCase kWaitCases[] = {
    {"EndsExactlyAtItsLength", 120000, 1.0f, {{0, std::nullopt}, {119999, std::nullopt}, {1, true}}},
    {"KeepsRunningWhileTheGameIsPaused", 1000, 0.0f, {{500, std::nullopt}, {500, true}}},
    {"ZeroLengthEndsAtTheFirstDrain", 0, 1.0f, {{0, true}}},
    {"ClockThatJumpsFarAheadEndsIt", 1000, 0.0f, {{3'600'000, true}}},
};

class RealTimeWaitTable : public ::testing::TestWithParam<WaitCase> {
protected:
    void SetUp() override {
        rt::MainThreadQueue::clear();
        rt::Clock::overrideUptime(1'000'000);
    }
    void TearDown() override {
        rt::MainThreadQueue::clear();
        rt::Clock::clearOverrides();
        rt::Time::setTimeScale(1.0f);
    }
};

TEST_P(RealTimeWaitTable, EndsWhenTheDeviceClockPassesItsLength) {
    const WaitCase& c = GetParam();
    rt::Time::setTimeScale(c.timeScale);
    std::optional<bool> ended;
    RealTimeWait wait{std::chrono::milliseconds(c.lengthMs)};
    rt::Task<> watching = Watch(wait.Elapsed(), &ended);
    EXPECT_FALSE(ended.has_value()) << "never inside the constructor";
    for (const auto& [advance, expected] : c.steps) {
        rt::Clock::overrideUptime(rt::Clock::uptimeMillis() + advance);
        rt::MainThreadQueue::drain();
        EXPECT_EQ(ended, expected) << "after +" << advance << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RealTimeWaitTable, ::testing::ValuesIn(kWaitCases), test_support::CaseName{});

TEST(RealTimeWaitCancel, CancelEndsItWithFalseAndTheTimeLaterChangesNothing) {
    rt::MainThreadQueue::clear();
    rt::Clock::overrideUptime(1'000'000);
    std::optional<bool> ended;
    {
        RealTimeWait wait{std::chrono::milliseconds(1000)};
        rt::Task<> watching = Watch(wait.Elapsed(), &ended);
        rt::MainThreadQueue::drain();
        wait.Cancel();
        EXPECT_EQ(ended, false);
        rt::Clock::overrideUptime(1'002'000);
        rt::MainThreadQueue::drain();
        EXPECT_EQ(ended, false);
    }
    // A dropped wait leaves nothing queued behind it.
    rt::MainThreadQueue::drain();
    EXPECT_EQ(rt::MainThreadQueue::pending(), 0u);
    rt::Clock::clearOverrides();
}

}  // namespace
