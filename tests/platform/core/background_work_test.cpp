/*
 * Blocks on a static count of pending work until it reaches zero or a limit passes, and checks
 * which of the two waitIdle reports. The count outlives a test, so each test brings it back to
 * zero.
 */
#include "platform/core/background_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(BackgroundWorkTest, WaitIdleReturnsOnceTheLastPieceEndsOnAnotherThread) {
    ASSERT_EQ(rt::BackgroundWork::pending(), 0);
    rt::BackgroundWork::begin();
    rt::BackgroundWork::begin();
    std::thread worker([] {
        std::this_thread::sleep_for(20ms);
        rt::BackgroundWork::end();
        std::this_thread::sleep_for(20ms);
        rt::BackgroundWork::end();
    });
    // Returning after the first end would leave a count of 1 and fail the next check.
    EXPECT_TRUE(rt::BackgroundWork::waitIdle(10s));
    EXPECT_EQ(rt::BackgroundWork::pending(), 0);
    worker.join();
}

TEST(BackgroundWorkTest, WaitIdleGivesUpAfterItsLimitWhileWorkIsPending) {
    rt::BackgroundWork::begin();
    EXPECT_FALSE(rt::BackgroundWork::waitIdle(5ms));
    rt::BackgroundWork::end();
    EXPECT_TRUE(rt::BackgroundWork::waitIdle(0ms));
    // An end without a begin never drives the count below zero.
    rt::BackgroundWork::end();
    EXPECT_EQ(rt::BackgroundWork::pending(), 0);
}

}  // namespace
