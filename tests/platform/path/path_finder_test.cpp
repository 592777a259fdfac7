// The path finder in the frame: when answers come, graph updates at once and after a delay of
// game time, the idle test, the per-frame budget, and the seeker's callback slot.
#include <stdexcept>
#include <string>
#include <vector>

#include "path_test_util.h"
#include "platform/path/seeker.h"
#include "support/case_name.h"

namespace {

using path_test::PathTest;
using rt::Vec2;

constexpr float kFrame = 1.0f / 60;

// ---------------------------------------------------------------- when answers come

enum class AskFrom { Update, LateUpdate, Callback };

// Logs its frame calls and the answers it gets; asks once, from where it is told.
class Asker : public rt::Component {
public:
    void update() override {
        log->push_back("update " + std::to_string(rt::Time::frameCount()));
        // The Callback case also asks from update; its flag makes the answer ask a second time.
        // The asked test keeps the component to one request of its own over both frames.
        if (from != AskFrom::LateUpdate && !asked) ask(from == AskFrom::Callback);
    }
    void lateUpdate() override {
        log->push_back("late " + std::to_string(rt::Time::frameCount()));
        if (from == AskFrom::LateUpdate && !asked) ask(false);
    }
    void ask(bool again) {
        asked = true;
        rt::PathFinder::of(scene()).startPath({0.5f, 0.5f}, {3.5f, 0.5f}, [this, again](const rt::Path& p) {
            log->push_back(std::string("answer ") + (p.error ? "error" : "path"));
            if (again) {
                rt::PathFinder::of(scene()).startPath({0.5f, 0.5f}, {1.5f, 0.5f}, [this](const rt::Path&) {
                    log->push_back("second answer");
                });
                // Logged after startPath has returned, so an answer given inside the call would
                // come before this entry and break the expected order. The "asked" entry below
                // does the same for the first request.
                log->push_back("asked again");
            }
        });
        log->push_back("asked");
    }
    // Must be set before the first frame, since update and lateUpdate use it without a null test.
    std::vector<std::string>* log = nullptr;
    AskFrom from = AskFrom::Update;
    bool asked = false;
};

struct WhenCase {
    const char* name;
    AskFrom from;
    std::vector<std::string> expected;  // two frames
};

class AnswerTiming : public PathTest, public ::testing::WithParamInterface<WhenCase> {};

TEST_P(AnswerTiming, ComeInTheUpdatePhaseNeverInsideTheCall) {
    // The row of four nodes just holds the two ends Asker uses, from (0.5, 0.5) to (3.5, 0.5).
    grid(4, 1);
    std::vector<std::string> log;
    auto* a = scene.createObject("Asker")->addComponent<Asker>();
    a->log = &log;
    a->from = GetParam().from;
    runner.frames(2, kFrame);
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_TRUE(paths->isIdle());
}

// Answers come after the components' update calls and before their lateUpdate calls. A request
// from update is thus answered in the same frame, while one from lateUpdate has missed that point
// and waits for frame 2. A request made by a callback waits too, so callbacks that keep asking
// cannot hold up a single frame without end.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerTiming,
    ::testing::Values(
        WhenCase{"asked in update", AskFrom::Update, {"update 1", "asked", "answer path", "late 1", "update 2", "late 2"}},
        WhenCase{"asked in late update",
                 AskFrom::LateUpdate,
                 {"update 1", "late 1", "asked", "update 2", "answer path", "late 2"}},
        WhenCase{"asked by a callback",
                 AskFrom::Callback,
                 {"update 1", "asked", "answer path", "asked again", "late 1", "update 2", "second answer", "late 2"}}),
    test_support::CaseName{});

TEST_F(PathTest, IsIdleWithNoRequestAndNoDelayedUpdateWaiting) {
    grid(4, 4);
    EXPECT_TRUE(paths->isIdle());
    const rt::PathRequestId id = paths->startPath({0.5f, 0.5f}, {3.5f, 3.5f}, [](const rt::Path&) {});
    EXPECT_FALSE(paths->isIdle());
    EXPECT_TRUE(paths->isPending(id));
    runner.frame(kFrame);
    EXPECT_TRUE(paths->isIdle());
    EXPECT_FALSE(paths->isPending(id));

    // A waiting graph update counts as work even with no request pending. Forty frames are about
    // 0.67 s, comfortably past the delay of 0.5 s.
    paths->updateGraph({{1, 1}, {1, 1}}, 0.5f);
    EXPECT_FALSE(paths->isIdle());
    runner.frames(40, kFrame);
    EXPECT_TRUE(paths->isIdle());

    // A cancelled request is never answered.
    bool called = false;
    const rt::PathRequestId gone = paths->startPath({0.5f, 0.5f}, {3.5f, 3.5f}, [&](const rt::Path&) { called = true; });
    EXPECT_TRUE(paths->cancel(gone));
    // The first call has already removed the request, so the second finds nothing to cancel and
    // returns false.
    EXPECT_FALSE(paths->cancel(gone));
    EXPECT_TRUE(paths->isIdle());
    runner.frame(kFrame);
    EXPECT_FALSE(called);
}

TEST_F(PathTest, AFramesSearchesStopAtTheNodeBudget) {
    // Each search for the walled-in end takes every reachable node of the big graph off its open
    // list, so two of them pass the budget and the third waits for the next frame.
    wall({300, 300, 5, 1});
    wall({300, 304, 5, 1});
    wall({300, 301, 1, 3});
    wall({304, 301, 1, 3});
    // The graph has 390 * 388 = 151320 nodes. The ring takes 16 of them and shuts in 9, which
    // leaves 151295 for each search to go through. A change to the graph's size or to the budget
    // can change how many searches fit in one frame.
    grid(390, 388);
    int answered = 0;
    for (int i = 0; i < 3; ++i)
        paths->startPath(cell(1, 1), cell(302, 302), [&](const rt::Path& p) {
            // The end lies on a free node inside the ring, so it is not moved to another node, and
            // the search fails only once it has run out of nodes.
            EXPECT_TRUE(p.error);
            ++answered;
        });
    runner.frame(kFrame);
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(paths->pendingRequestCount(), 1u);
    runner.frame(kFrame);
    EXPECT_EQ(answered, 3);
}

// ---------------------------------------------------------------- graph updates

// A wall across a 10 x 10 graph at column 4, with its rows 4-5 a piece of its own (the gap).
class GapTest : public PathTest {
protected:
    // The base SetUp comes first because it prepares what wall() and grid() use, and grid() comes
    // last so that its scan finds the walls and the gap piece.
    void SetUp() override {
        PathTest::SetUp();
        wall({4, 0, 1, 4});
        wall({4, 6, 1, 4});
        gap = wall({4, 4, 1, 2}, "Gap");
        grid(10, 10);
    }
    // The other rows of column 4 are walled, so a path from column 1 to column 8 exists just when
    // the graph has the gap's nodes marked as free.
    bool open() { return !ask(cell(1, 5), cell(8, 5)).error; }
    // Centre and half size of the gap piece: x from 4 to 5 and y from 4 to 6.
    const rt::PathBox gapBox{{4.5f, 5.0f}, {0.5f, 1.0f}};
    rt::GameObject* gap = nullptr;
};

TEST_F(GapTest, ABoxUpdateOpensAndClosesTheGap) {
    EXPECT_FALSE(open());
    gap->setActive(false);
    EXPECT_FALSE(open()) << "the graph keeps its marks until it is updated";
    // This box covers 0 to 2 on both axes, well away from column 4.
    paths->updateGraph({{1, 1}, {1, 1}});
    EXPECT_FALSE(open()) << "a box away from the gap leaves it marked";
    paths->updateGraph(gapBox);
    EXPECT_TRUE(open());
    gap->setActive(true);
    paths->updateGraph(gapBox);
    EXPECT_FALSE(open());
}

TEST_F(GapTest, ADelayedUpdateWaitsForGameTime) {
    gap->setActive(false);
    constexpr float dt = 0.0625f;  // exact in binary: the frames fall on known times
    paths->updateGraph(gapBox, 0.1f);
    EXPECT_FALSE(paths->isIdle());

    // Paused time holds it back.
    rt::Time::setTimeScale(0.0f);
    // Ten frames of 0.0625 s would be 0.625 s, far past the delay, but at time scale 0 game time
    // does not advance.
    runner.frames(10, dt);
    EXPECT_FALSE(paths->isIdle());
    rt::Time::setTimeScale(1.0f);

    // Requests made in each frame's update: the update is applied in the update phase of the
    // first frame at or after 0.1 s of game time, before that frame's requests are answered.
    std::vector<bool> openPerFrame;
    // A class inside a function cannot use that function's local variables, so the list is reached
    // through a pointer, which must be set before the first frame runs.
    class Asks : public rt::Component {
    public:
        void update() override {
            rt::PathFinder::of(scene()).startPath({1.5f, 5.5f}, {8.5f, 5.5f},
                                                  [this](const rt::Path& p) { results->push_back(!p.error); });
        }
        std::vector<bool>* results = nullptr;
    };
    // Added after the paused frames, so the list gets one entry for each of the three frames that
    // follow.
    scene.createObject("Asks")->addComponent<Asks>()->results = &openPerFrame;
    runner.frames(3, dt);  // game time 0.0625, 0.125, 0.1875
    // At 0.0625 s the delay of 0.1 s has not passed and the gap is still marked. At 0.125 s the
    // update is applied first, so the request made in that same frame already finds the way open.
    EXPECT_EQ(openPerFrame, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(rt::Time::frameCount() > 0);
}

// ---------------------------------------------------------------- the seeker

class SeekerTest : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        grid(8, 8);
        owner = scene.createObject("Monster");
        seeker = owner->addComponent<rt::Seeker>();
        // Answers are stored as copies, so the tests can look at them after the frame in which
        // they were handed out.
        seeker->setPathCallback([this](const rt::Path& p) { answers.push_back(p); });
    }
    rt::GameObject* owner = nullptr;
    rt::Seeker* seeker = nullptr;
    std::vector<rt::Path> answers;
};

TEST_F(SeekerTest, HandsTheAnswerToItsSlotOnce) {
    ASSERT_TRUE(seeker->startPath(cell(0, 0), cell(7, 7)));
    EXPECT_FALSE(seeker->isDone());
    EXPECT_TRUE(answers.empty());
    runner.frames(2, kFrame);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].error);
    EXPECT_EQ(answers[0].waypoints.back(), cell(7, 7));
    EXPECT_TRUE(seeker->isDone());
}

TEST_F(SeekerTest, ANewRequestDropsTheWaitingOne) {
    seeker->startPath(cell(0, 0), cell(7, 7));
    // The first request is dropped without an answer, not even one with the error flag, so the
    // single answer is the one for (3, 0).
    seeker->startPath(cell(0, 0), cell(3, 0));
    runner.frames(2, kFrame);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].endPoint, cell(3, 0));
}

struct CutCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; what
    // they act on is passed in.
    void (*cut)(rt::Scene&, rt::GameObject&, rt::Seeker&);
};

class SeekerCut : public SeekerTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SeekerCut, NoCallComesAfterwards) {
    ASSERT_TRUE(seeker->startPath(cell(0, 0), cell(7, 7)));
    // The cut comes after the request and before any frame, while the answer is still due. One
    // case destroys the object, so the checks below read the answer list and the path finder and
    // leave owner and seeker alone.
    GetParam().cut(scene, *owner, *seeker);
    runner.frames(3, kFrame);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(paths->isIdle());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeekerCut,
    ::testing::Values(
        CutCase{"seeker disabled", [](rt::Scene&, rt::GameObject&, rt::Seeker& s) { s.setEnabled(false); }},
        CutCase{"object deactivated", [](rt::Scene&, rt::GameObject& g, rt::Seeker&) { g.setActive(false); }},
        CutCase{"object destroyed", [](rt::Scene& sc, rt::GameObject& g, rt::Seeker&) { sc.destroy(&g); }},
        // The owner's onDisable takes its callback out of the slot; the request still runs.
        CutCase{"callback removed", [](rt::Scene&, rt::GameObject&, rt::Seeker& s) { s.clearPathCallback(); }}),
    test_support::CaseName{});

TEST_F(SeekerTest, AsksNothingWhenOffOrWithoutAPathFinder) {
    seeker->setEnabled(false);
    EXPECT_FALSE(seeker->startPath(cell(0, 0), cell(1, 1)));
    EXPECT_TRUE(paths->isIdle());

    // This scene has no path finder, so the request is refused with false, the same result as for
    // a disabled seeker.
    rt::Scene bare;
    auto* lone = bare.createObject("Lone")->addComponent<rt::Seeker>();
    EXPECT_FALSE(lone->startPath(cell(0, 0), cell(1, 1)));
}

TEST_F(SeekerTest, ListedCallbacksGetEachAnswerUntilRemoved) {
    std::vector<int> calls;
    // Declared ahead of both callbacks and captured by reference, because the first callback needs
    // the second one's id, which is not known until it has been added.
    int second = 0;
    const int first = seeker->addPathCallback([&](const rt::Path&) {
        calls.push_back(1);
        seeker->removePathCallback(second);  // removed while the answer is handed out: not called
    });
    second = seeker->addPathCallback([&](const rt::Path&) { calls.push_back(2); });
    seeker->startPath(cell(0, 0), cell(7, 7));
    runner.frames(2, kFrame);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // The callback in the slot and the listed ones are separate: removing a listed one leaves the
    // slot in place, and it gets the second answer too.
    EXPECT_EQ(answers.size(), 1u) << "the slot is called as well";

    EXPECT_TRUE(seeker->removePathCallback(first));
    EXPECT_FALSE(seeker->removePathCallback(first));
    EXPECT_EQ(seeker->listedPathCallbackCount(), 0u);
    seeker->startPath(cell(0, 0), cell(7, 7));
    runner.frames(2, kFrame);
    EXPECT_EQ(calls, (std::vector<int>{1})) << "a removed listener hears nothing more";
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(SeekerTest, AThrowingCallbackSwitchesItsSeekerOff) {
    seeker->setPathCallback([](const rt::Path&) { throw std::runtime_error("bad waypoint"); });
    seeker->startPath(cell(0, 0), cell(7, 7));
    // The exception does not leave the frame. It costs the seeker its enabled state, and the
    // request still counts as finished, so the path finder is idle.
    runner.frame(kFrame);
    EXPECT_FALSE(seeker->enabled());
    EXPECT_TRUE(paths->isIdle());
}

}  // namespace
