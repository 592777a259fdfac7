/*
 * Checks coroutine tasks that wait on a source completed by hand, without threads or frames.
 * Completing or failing the source resumes the waiting tasks inside that call, so results can be
 * read on the next line.
 */
#include "platform/core/task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The await binds tighter than the plus, so b is added to the awaited value.
rt::Task<int> AddLater(rt::Async<int> a, int b) { co_return co_await a + b; }

rt::Task<int> Twice(rt::Async<int> a) {
    int x = co_await AddLater(std::move(a), 1);
    co_return x * 2;
}

rt::Task<> FailAfter(rt::Async<> a) {
    co_await a;
    throw std::logic_error("after the wait");
}

rt::Task<std::string> CatchInner(rt::Async<> a) {
    try {
        co_await FailAfter(std::move(a));
    } catch (const std::logic_error& e) {
        co_return std::string("caught: ") + e.what();
    }
    co_return "not thrown";
}

TEST(TaskTest, RunsAtOnceUntilItsFirstWaitAndResumesWhenTheSourceCompletes) {
    rt::AsyncSource<int> source;
    auto task = Twice(source.async());
    EXPECT_FALSE(task.done());
    source.complete(20);
    ASSERT_TRUE(task.done());
    // (20 + 1) * 2 = 42, passed up through two nested tasks.
    EXPECT_EQ(task.result(), 42);
}

TEST(TaskTest, AnAlreadyCompletedSourceDoesNotSuspend) {
    rt::AsyncSource<int> source;
    source.complete(4);
    auto task = Twice(source.async());
    ASSERT_TRUE(task.done());
    EXPECT_EQ(task.result(), 10);
}

TEST(TaskTest, AnErrorReachesTheAwaitingTaskAndOnlyTheFirstCompletionCounts) {
    rt::AsyncSource<> source;
    auto task = CatchInner(source.async());
    source.complete();
    // The source is already complete, so this error is dropped and the text comes from FailAfter.
    source.fail(std::make_exception_ptr(std::runtime_error("late")));
    ASSERT_TRUE(task.done());
    EXPECT_EQ(task.result(), "caught: after the wait");
}

TEST(TaskTest, AFailedSourceThrowsAtItsAwait) {
    rt::AsyncSource<int> source;
    auto task = Twice(source.async());
    source.fail(std::make_exception_ptr(std::runtime_error("no answer")));
    ASSERT_TRUE(task.done());
    // The error passes from AddLater through Twice and is kept until result rethrows it.
    EXPECT_THROW(task.result(), std::runtime_error);
}

TEST(TaskTest, ADroppedTaskRunsToItsEndWhenItsSourceCompletes) {
    rt::AsyncSource<> source;
    std::vector<int> seen;
    {
        // The lambda object dies before the task resumes. That is harmless as it captures nothing:
        // the parameters live in the coroutine's frame, and seen outlives the task.
        auto task = [](rt::Async<> a, std::vector<int>& out) -> rt::Task<> {
            co_await a;
            out.push_back(1);
        }(source.async(), seen);
    }
    EXPECT_TRUE(seen.empty());
    source.complete();
    EXPECT_EQ(seen, std::vector<int>{1});
}

}  // namespace
