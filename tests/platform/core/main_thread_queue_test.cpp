// Work posted to the main thread runs only when the queue is drained, in the order posted.
#include "platform/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    // The queue is static and its tasks capture the fixture's this, so a task left behind would
    // run in a later test and write to a destroyed ran. Clearing before and after each test
    // prevents both.
    void SetUp() override { rt::MainThreadQueue::clear(); }
    void TearDown() override { rt::MainThreadQueue::clear(); }
    std::vector<std::string> ran;
};

TEST_F(MainThreadQueueTest, TasksFromAnotherThreadRunAtTheDrainInTheirOrder) {
    std::thread other([&] {
        // The loop counter is captured by value because the tasks run long after the loop and its
        // thread have ended.
        for (int i = 0; i < 3; ++i)
            rt::MainThreadQueue::post([this, i] { ran.push_back(std::string("t").append(std::to_string(i))); });
    });
    // Joining first makes the order certain: t0 to t2 are queued before "main" is posted.
    other.join();
    rt::MainThreadQueue::post([this] { ran.push_back("main"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside post";
    EXPECT_EQ(rt::MainThreadQueue::pending(), 4u);
    EXPECT_EQ(rt::MainThreadQueue::drain(), 4u);
    EXPECT_EQ(ran, (std::vector<std::string>{"t0", "t1", "t2", "main"}));
    EXPECT_EQ(rt::MainThreadQueue::drain(), 0u);
}

TEST_F(MainThreadQueueTest, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
    rt::MainThreadQueue::post([this] {
        ran.push_back("first");
        rt::MainThreadQueue::post([this] { ran.push_back("posted by first"); });
    });
    // A drain takes only the tasks queued when it began, so a task that posts itself again cannot
    // keep it running forever.
    rt::MainThreadQueue::drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    rt::MainThreadQueue::drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "posted by first"}));
}

TEST_F(MainThreadQueueTest, TheTasksBehindOneThatThrowsRunAtTheNextDrain) {
    rt::MainThreadQueue::post([this] { ran.push_back("a"); });
    rt::MainThreadQueue::post([] { throw std::runtime_error("broken"); });
    rt::MainThreadQueue::post([this] { ran.push_back("c"); });
    // The exception leaves drain and reaches the caller. The throwing task is used up, while "c"
    // keeps its place ahead of "d".
    EXPECT_THROW(rt::MainThreadQueue::drain(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    rt::MainThreadQueue::post([this] { ran.push_back("d"); });
    rt::MainThreadQueue::drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "d"}));
}

}  // namespace
