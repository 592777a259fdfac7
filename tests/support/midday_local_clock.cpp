// Every test starts at local midday, whatever the hour it runs at: a title manager's start in a
// test world never earns the dawn title by chance (between 04:00 and 04:59 local time). A test
// that wants another local hour sets the clock itself.
#include <gtest/gtest.h>

#include "platform/core/time.h"

namespace {

class MiddayLocalClock : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        constexpr std::int64_t kTicksPerMinute = 60 * rt::Clock::kTicksPerSecond;
        const std::int64_t minuteOfDay = rt::Clock::utcNowTicks() / kTicksPerMinute % (24 * 60);
        rt::Clock::overrideLocalOffset(12 * 60 - static_cast<int>(minuteOfDay));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { rt::Clock::clearLocalOffsetOverride(); }
};

[[maybe_unused]] const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new MiddayLocalClock);
    return true;
}();

}  // namespace
