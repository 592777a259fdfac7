/*
 * Drives coroutines started on a component through simulated frames and checks when they resume,
 * stop and clean up. The fixture owns a scene, a runner that advances it and one host component. A
 * test starts routines, whose first step runs at once, then lets the runner pass a chosen number
 * of frames and compares counters or a log. Time is static state shared by all tests, so it is
 * reset around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

class Host : public rt::Component {};

// The counter goes up before the wait, so a count of n means that n - 1 waits have ended. The
// pointer must outlive the routine, which never ends by itself.
rt::Routine countEvery(float seconds, int* counter) {
    while (true) {
        ++*counter;
        co_await rt::WaitForSeconds(seconds);
    }
}

rt::Routine countEveryReal(float seconds, int* counter) {
    while (true) {
        ++*counter;
        co_await rt::WaitForSecondsRealtime(seconds);
    }
}

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        host = scene.createObject("Host")->addComponent<Host>();
    }
    void TearDown() override { rt::Time::reset(); }
    rt::Scene scene;
    // Declared after the scene it refers to, so it is built later and destroyed earlier.
    rt::Runner runner{scene};
    Host* host = nullptr;
};

TEST_F(Routines, FirstStepRunsInsideStart) {
    int n = 0;
    host->startRoutine(countEvery(1.0f, &n));
    EXPECT_EQ(n, 1);
}

TEST_F(Routines, GameWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
    int game = 0, real = 0;
    host->startRoutine(countEvery(0.5f, &game));
    host->startRoutine(countEveryReal(0.5f, &real));
    rt::Time::setTimeScale(0.0f);
    runner.frames(120, 1.0f / 60);  // two real seconds
    EXPECT_EQ(game, 1);
    // One step at the start and one after each half second of the two real seconds: 1 + 4 = 5. The
    // game wait saw no time pass and stays at 1.
    EXPECT_EQ(real, 5);
    rt::Time::setTimeScale(1.0f);
    runner.frames(60, 1.0f / 60);
    // One second at normal scale ends two waits of 0.5, so 1 + 2 = 3.
    EXPECT_EQ(game, 3);
}

TEST_F(Routines, StopByNameStopsEveryCopy) {
    int a = 0, b = 0, other = 0;
    host->startRoutine("Tick", countEvery(0.1f, &a));
    host->startRoutine("Tick", countEvery(0.1f, &b));
    host->startRoutine("Other", countEvery(0.1f, &other));
    host->stopRoutine("Tick");
    runner.frames(30, 1.0f / 60);
    // The single count comes from the first step inside startRoutine, before the stop.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_GT(other, 1);
    EXPECT_FALSE(host->isRoutineRunning("Tick"));
    EXPECT_TRUE(host->isRoutineRunning("Other"));
}

TEST_F(Routines, StopByHandleLeavesSameNamedCopies) {
    int a = 0, b = 0;
    auto h = host->startRoutine("Tick", countEvery(0.1f, &a));
    host->startRoutine("Tick", countEvery(0.1f, &b));
    host->stopRoutine(h);
    runner.frames(30, 1.0f / 60);
    EXPECT_EQ(a, 1);
    EXPECT_GT(b, 1);
}

TEST_F(Routines, DeactivatingOrDestroyingTheObjectEndsItsRoutines) {
    int n = 0;
    host->startRoutine(countEvery(0.1f, &n));
    host->gameObject().setActive(false);
    // Switching the object on again does not revive a routine that ended when it was switched off.
    host->gameObject().setActive(true);
    runner.frames(30, 1.0f / 60);
    EXPECT_EQ(n, 1);
    int m = 0;
    host->startRoutine(countEvery(0.1f, &m));
    // The object lives until the end of the next frame, but that frame is far shorter than the 0.1
    // second wait, so no second step gets in.
    scene.destroy(&host->gameObject());
    runner.frames(30, 1.0f / 60);
    EXPECT_EQ(m, 1);
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsRoutines) {
    int n = 0;
    host->startRoutine(countEvery(0.1f, &n));
    host->setEnabled(false);
    runner.frames(30, 1.0f / 60);
    EXPECT_GT(n, 1);
}

// A routine that stops every copy of itself and at once starts a fresh one.
class Restarter : public rt::Component {
public:
    // The start is counted inside startRoutine, the finish only if no stop cuts the wait short.
    // The difference shows how many copies were stopped.
    rt::Routine delayRoutine(float seconds) {
        ++startedCopies;
        co_await rt::WaitForSeconds(seconds);
        ++finishedCopies;
    }
    void restart(float seconds) {
        stopRoutine("DelayRoutine");
        startRoutine("DelayRoutine", delayRoutine(seconds));
    }
    rt::Routine selfRestart() {
        co_await rt::WaitForSeconds(0.1f);
        // The routine stops itself while it is running. The lines after this must still execute
        // and use members, so its frame has to stay alive until this step is over.
        stopRoutine("SelfRestart");
        // The old value is tested: 0 and 1 start another copy, 2 does not. Three passes leave
        // restarts at 3 and nothing running.
        if (restarts++ < 2) startRoutine("SelfRestart", selfRestart());
    }
    int startedCopies = 0, finishedCopies = 0, restarts = 0;
};

TEST_F(Routines, RoutineCanStopItselfAndStartANewCopy) {
    auto* r = scene.createObject("R")->addComponent<Restarter>();
    r->startRoutine("SelfRestart", r->selfRestart());
    runner.frames(60, 1.0f / 60);
    EXPECT_EQ(r->restarts, 3);
    EXPECT_FALSE(r->isRoutineRunning("SelfRestart"));
    r->restart(0.5f);
    // The second call stops the first copy in its wait, so two copies start and one finishes.
    r->restart(0.5f);
    runner.frames(60, 1.0f / 60);
    EXPECT_EQ(r->startedCopies, 2);
    EXPECT_EQ(r->finishedCopies, 1);
}

rt::Routine inner(std::vector<std::string>* log) {
    log->push_back("inner-start");
    co_await rt::WaitForSeconds(0.1f);
    log->push_back("inner-end");
}

rt::Routine outer(std::vector<std::string>* log) {
    log->push_back("outer-start");
    // The inner routine runs up to its own wait at once, and the outer one goes on only after the
    // inner has ended.
    co_await inner(log);
    log->push_back("outer-end");
    co_await rt::WaitForFixedUpdate();
    log->push_back("after-fixed");
    co_await rt::WaitForEndOfFrame();
    log->push_back("end-of-frame");
    bool flag = false;
    // The comma expression flips the flag and returns the new value, so the first check already
    // gives true. The flag lives in the coroutine's frame, which keeps the captured reference
    // valid across the wait.
    co_await rt::WaitUntil([&] { return flag = !flag, flag; });
    log->push_back("until");
}

TEST_F(Routines, NestedRoutinesAndOtherWaits) {
    std::vector<std::string> log;
    host->startRoutine(outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start"}));
    runner.frames(12, 1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end",
                                             "after-fixed", "end-of-frame", "until"}));
}

// Counts destructions. The routine below loops forever, so its guard dies only when the coroutine
// frame is destroyed.
struct Guard {
    int* n;
    ~Guard() { ++*n; }
};

rt::Routine guarded(int* cleaned) {
    Guard g{cleaned};
    while (true) co_await rt::NextFrame{};
}

TEST_F(Routines, StoppingRunsCleanUpOfTheFrame) {
    int cleaned = 0;
    auto h = host->startRoutine(guarded(&cleaned));
    runner.frames(3);
    EXPECT_EQ(cleaned, 0);
    host->stopRoutine(h);
    // No frame passes between the stop and this check, so the clean-up must happen inside
    // stopRoutine.
    EXPECT_EQ(cleaned, 1);
}

TEST_F(Routines, PhysicsStepsFollowScaledTime) {
    runner.frames(50, 0.02f);
    EXPECT_EQ(rt::Time::fixedStepCount(), 50);
    rt::Time::setTimeScale(0.0f);
    runner.frames(50, 0.02f);
    EXPECT_EQ(rt::Time::fixedStepCount(), 50);
    rt::Time::setTimeScale(0.5f);
    runner.frames(50, 0.02f);
    // Fifty frames of 0.02 at half scale are 0.5 game seconds, or 25 more steps of 0.02. Game time
    // adds up to 1 + 0 + 0.5, real time to 3.
    EXPECT_EQ(rt::Time::fixedStepCount(), 75);
    EXPECT_NEAR(rt::Time::time(), 1.5f, 1e-4);
    EXPECT_NEAR(rt::Time::realtimeSinceStartup(), 3.0f, 1e-4);
}

}  // namespace
