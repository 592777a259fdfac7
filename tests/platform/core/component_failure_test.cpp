// An exception out of a component's call or routine: logged with the object's path and the
// component's class, that component switched off, the frame going on. A probe records every call
// of the failing component; each test asserts one exact order.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Set only between SetUp and TearDown. Probes destroyed along with the fixture's scene find it
// null, so their last calls are dropped.
std::vector<std::string>* g_calls = nullptr;

void record(const std::string& call) {
    if (g_calls) g_calls->push_back(call);
}

// Records each call as "tag:call"; a call named in `throwIn` is recorded as "tag:call!" and
// throws.
class Probe : public rt::Component {
public:
    // The names in throwIn are the short ones passed to call(), such as "enable" for onEnable; any
    // other name never matches and the probe stays sound.
    Probe(std::string tag, std::set<std::string> throwIn = {}) : tag_(std::move(tag)), throwIn_(std::move(throwIn)) {}
    void awake() override { call("awake"); }
    void onEnable() override { call("enable"); }
    void start() override { call("start"); }
    void fixedUpdate() override { call("fixed"); }
    void update() override {
        // Counted before the call is recorded, so an update that throws counts as well.
        ++updates;
        call("update");
    }
    void lateUpdate() override { call("late"); }
    void onDisable() override { call("disable"); }
    void onDestroy() override { call("destroy"); }
    void onApplicationPause(bool) override { call("pause"); }
    int updates = 0;

private:
    // Records before it throws, so the failing call keeps its place in the order. Tag "a" failing
    // in "update" gives "a:update!" and the exception text "a broke in update".
    void call(const std::string& what) {
        if (throwIn_.count(what)) {
            record(tag_ + ":" + what + "!");
            throw std::runtime_error(tag_ + " broke in " + what);
        }
        record(tag_ + ":" + what);
    }
    std::string tag_;
    std::set<std::string> throwIn_;
};

class ComponentFailure : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        g_calls = &calls;
    }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    rt::LogCapture log;
    rt::Scene scene;
    // Declared after the scene it refers to, so it is destroyed first.
    rt::Runner runner{scene};
};

TEST_F(ComponentFailure, EachCallThatThrowsSwitchesItsComponentOffAndTheFrameGoesOn) {
    // The script: "Host/Child" gets the probe "a" and a sound neighbour "b"; a frame; a pause
    // signal; a frame; the child is destroyed at the end of a third frame.
    const struct {
        const char* name;
        std::set<std::string> throwIn;
        // A failed awake is followed by destroy alone, since the component was never enabled. A
        // failure from onEnable up to the pause signal adds one disable, and a failing onDisable
        // does not keep onDestroy from being called.
        std::vector<std::string> calls;  // of "a", in order
        const char* call;                // as the error names it
    } cases[] = {
        {"awake", {"awake"}, {"a:awake!", "a:destroy"}, "awake"},
        {"onEnable", {"enable"}, {"a:awake", "a:enable!", "a:disable", "a:destroy"}, "onEnable"},
        {"start", {"start"}, {"a:awake", "a:enable", "a:start!", "a:disable", "a:destroy"}, "start"},
        {"fixedUpdate", {"fixed"}, {"a:awake", "a:enable", "a:start", "a:fixed!", "a:disable", "a:destroy"}, "fixedUpdate"},
        {"update", {"update"},
         {"a:awake", "a:enable", "a:start", "a:fixed", "a:update!", "a:disable", "a:destroy"}, "update"},
        {"lateUpdate", {"late"},
         {"a:awake", "a:enable", "a:start", "a:fixed", "a:update", "a:late!", "a:disable", "a:destroy"}, "lateUpdate"},
        {"application signal", {"pause"},
         {"a:awake", "a:enable", "a:start", "a:fixed", "a:update", "a:late", "a:pause!", "a:disable", "a:destroy"},
         "onApplicationPause"},
        {"onDisable",
         {"disable"},
         {"a:awake", "a:enable", "a:start", "a:fixed", "a:update", "a:late", "a:pause", "a:fixed", "a:update",
          "a:late", "a:fixed", "a:update", "a:late", "a:disable!", "a:destroy"},
         "onDisable"},
        {"onDestroy",
         {"destroy"},
         {"a:awake", "a:enable", "a:start", "a:fixed", "a:update", "a:late", "a:pause", "a:fixed", "a:update",
          "a:late", "a:fixed", "a:update", "a:late", "a:disable", "a:destroy!"},
         "onDestroy"},
    };
    // One scene serves all the cases, so calls and log are cleared for each, and the child of the
    // case before is already destroyed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        log.clear();
        rt::GameObject* child = scene.createObject("Child", scene.createObject("Host"));
        child->addComponent<Probe>("a", c.throwIn);
        Probe* b = child->addComponent<Probe>("b");
        runner.frame(kStep);
        scene.broadcastPause(true);
        runner.frame(kStep);
        // The object goes at the end of the next frame, not here, so its components still run
        // through that frame. In the onDisable case "a" records a third fixed, update and late
        // before "a:disable!".
        scene.destroy(child);
        // Read before the third frame, because "b" is destroyed in it and the pointer then
        // dangles. Two updates show that the failure of "a" cost its neighbour nothing.
        EXPECT_EQ(b->updates, 2);
        runner.frame(kStep);

        std::vector<std::string> ofA;
        for (const std::string& s : calls)
            if (s.rfind("a:", 0) == 0) ofA.push_back(s);
        EXPECT_EQ(ofA, c.calls);
        // Stops the test here on a wrong count, since back() below needs at least one record.
        ASSERT_EQ(log.count(rt::LogLevel::Error), 1u) << log.all();
        const std::string& line = log.records().back().message;
        EXPECT_NE(line.find("Host/Child"), std::string::npos) << line;
        // The class is logged with its namespace in front, so only the end of the name and the
        // closing bracket are matched.
        EXPECT_NE(line.find("Probe)"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(" ") + c.call + " threw: a broke in"), std::string::npos) << line;
    }
}

// The failed update switches the component off, which calls onDisable, which throws in turn. That
// second failure is logged but starts no further switching off, and the second frame adds no call.
TEST_F(ComponentFailure, AnOnDisableThatThrowsWhileSwitchingOffEndsThere) {
    auto* a = scene.createObject("Host")->addComponent<Probe>("a", std::set<std::string>{"update", "disable"});
    runner.frame(kStep);
    runner.frame(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:fixed", "a:update!", "a:disable!"}));
    EXPECT_EQ(log.count(rt::LogLevel::Error), 2u) << log.all();
    EXPECT_FALSE(a->enabled());
}

TEST_F(ComponentFailure, ASwitchedOffComponentRunsAgainOnceSwitchedOn) {
    auto* a = scene.createObject("Host")->addComponent<Probe>("a", std::set<std::string>{"start"});
    runner.frame(kStep);
    // The start that threw is not repeated: switching on gives enable, and the next frame goes
    // straight to fixed.
    a->setEnabled(true);
    runner.frame(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:awake", "a:enable", "a:start!", "a:disable", "a:enable", "a:fixed",
                                               "a:update", "a:late"}));
}

// A component whose routines record their steps.
class RoutineHost : public Probe {
public:
    // Has no failing calls of its own, so every failure in the tests below comes from a routine.
    RoutineHost() : Probe("a") {}
};

// The first step runs inside startRoutine, up to the co_await; the second runs when a frame
// resumes the routine.
rt::Routine failsOnSecondStep() {
    record("steps:1");
    co_await rt::NextFrame{};
    record("steps:2!");
    throw std::runtime_error("the second step broke");
}

// The coroutine keeps the pointer and not the text, so the tag must outlive the routine; a string
// literal does.
rt::Routine everyFrame(const char* tag) {
    while (true) {
        record(tag);
        co_await rt::NextFrame{};
    }
}

rt::Routine innerThatThrows() {
    record("inner!");
    throw std::runtime_error("the inner routine broke");
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the plain call instead of passing through the co_await of the outer routine.
    co_return;
}

rt::Routine outerAwaitingInner() {
    record("outer:before");
    co_await innerThatThrows();
    record("outer:after");
}

rt::Routine waitsOnAConditionThatThrows() {
    record("waits");
    // The condition is first asked in the frame after the updates, not at the co_await, so
    // "condition!" comes after "a:update".
    co_await rt::WaitUntil([]() -> bool {
        record("condition!");
        throw std::runtime_error("the condition broke");
    });
    record("woke");
}

TEST_F(ComponentFailure, ARoutineThatThrowsEndsAndSwitchesItsComponentOff) {
    auto* host = scene.createObject("Host")->addComponent<RoutineHost>();
    host->startRoutine("Other", everyFrame("other"));
    host->startRoutine("Steps", failsOnSecondStep());
    // Drops awake, enable and the first step of both routines, which have already run by now.
    calls.clear();
    // "Other" was started first and so resumes first, which is why "other" appears once before
    // "steps:2!". The second frame records nothing, as both routines and the component are off.
    runner.frame(kStep);
    runner.frame(kStep);
    // Updates run before routines resume; the failure also ends the component's other routine.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "other", "steps:2!", "a:disable"}));
    EXPECT_FALSE(host->enabled());
    EXPECT_FALSE(host->isRoutineRunning("Steps"));
    EXPECT_FALSE(host->isRoutineRunning("Other"));
    ASSERT_EQ(log.count(rt::LogLevel::Error), 1u) << log.all();
    EXPECT_NE(log.all().find("Host ((anonymous namespace)::RoutineHost) routine \"Steps\" threw: the second step broke"), std::string::npos)
        << log.all();
}

TEST_F(ComponentFailure, AnInnerRoutineThatThrowsEndsTheOuterOneToo) {
    auto* host = scene.createObject("Host")->addComponent<RoutineHost>();
    calls.clear();
    // The inner routine throws while startRoutine is still running, so the component is off before
    // the first frame and never gets its start.
    host->startRoutine("Outer", outerAwaitingInner());
    runner.frame(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer:before", "inner!", "a:disable"}));
    EXPECT_FALSE(host->isRoutineRunning("Outer"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "routine \"Outer\" threw: the inner routine broke"));
}

TEST_F(ComponentFailure, AWaitConditionThatThrowsEndsItsRoutine) {
    auto* host = scene.createObject("Host")->addComponent<RoutineHost>();
    calls.clear();
    host->startRoutine(waitsOnAConditionThatThrows());
    runner.frame(kStep);
    runner.frame(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"waits", "a:start", "a:fixed", "a:update", "condition!", "a:disable"}));
    // The routine was started without a name, so the message says "a routine" in place of a quoted
    // one.
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "a routine threw: the condition broke"));
}

}  // namespace
