// fixedUpdate, update and lateUpdate reach only the classes that define them, in the order the
// components were created.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

constexpr float kFrameHooksStep = 0.02f;  // one physics step per frame

std::vector<std::string>* g_hookCalls = nullptr;

void record(const std::string& tag, const char* call) {
    if (g_hookCalls) g_hookCalls->push_back(tag + ":" + call);
}

class Tagged : public rt::Component {
public:
    explicit Tagged(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};

class NoHooks : public Tagged {
public:
    using Tagged::Tagged;
};
class UpdateOnly : public Tagged {
public:
    using Tagged::Tagged;
    void update() override { record(tag, "update"); }
};
class FixedOnly : public Tagged {
public:
    using Tagged::Tagged;
    void fixedUpdate() override { record(tag, "fixed"); }
};
class LateOnly : public Tagged {
public:
    using Tagged::Tagged;
    void lateUpdate() override { record(tag, "late"); }
};
class AllHooks : public Tagged {
public:
    using Tagged::Tagged;
    void fixedUpdate() override { record(tag, "fixed"); }
    void update() override { record(tag, "update"); }
    void lateUpdate() override { record(tag, "late"); }
};
// Defines update through its parent class.
class InheritsUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};
// Breaks the contract: its override ends in the base version, so it is taken off the list.
class CallsTheBase : public Tagged {
public:
    using Tagged::Tagged;
    void update() override {
        record(tag, "update");
        rt::Component::update();
    }
};

class FrameHooks : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        g_hookCalls = &calls;
    }
    void TearDown() override { g_hookCalls = nullptr; }
    struct Counts {
        std::size_t fixed, update, late;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() const {
        return {scene.hookedComponentCount(rt::FrameHook::FixedUpdate), scene.hookedComponentCount(rt::FrameHook::Update),
                scene.hookedComponentCount(rt::FrameHook::LateUpdate)};
    }
    std::vector<std::string> calls;
    rt::Scene scene;
    rt::Runner runner{scene};
};

TEST_F(FrameHooks, OnlyDefinedHooksStayOnTheirLists) {
    const struct {
        const char* name;
        std::function<void(rt::GameObject&)> add;
        std::vector<std::string> twoFrames;  // the calls of two frames
        Counts afterwards;
    } cases[] = {
        {"no hooks", [](rt::GameObject& g) { g.addComponent<NoHooks>("n"); }, {}, {0, 0, 0}},
        {"update only", [](rt::GameObject& g) { g.addComponent<UpdateOnly>("u"); }, {"u:update", "u:update"}, {0, 1, 0}},
        {"fixedUpdate only", [](rt::GameObject& g) { g.addComponent<FixedOnly>("f"); }, {"f:fixed", "f:fixed"}, {1, 0, 0}},
        {"lateUpdate only", [](rt::GameObject& g) { g.addComponent<LateOnly>("l"); }, {"l:late", "l:late"}, {0, 0, 1}},
        {"all three",
         [](rt::GameObject& g) { g.addComponent<AllHooks>("a"); },
         {"a:fixed", "a:update", "a:late", "a:fixed", "a:update", "a:late"},
         {1, 1, 1}},
        {"inherited from its parent class",
         [](rt::GameObject& g) { g.addComponent<InheritsUpdate>("i"); },
         {"i:update", "i:update"},
         {0, 1, 0}},
        {"an override that calls the base", [](rt::GameObject& g) { g.addComponent<CallsTheBase>("b"); }, {"b:update"},
         {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        rt::GameObject* g = scene.createObject(c.name);
        c.add(*g);
        EXPECT_EQ(counts(), (Counts{1, 1, 1})) << "every component is listed until its first call";
        runner.frame(kFrameHooksStep);
        runner.frame(kFrameHooksStep);
        EXPECT_EQ(calls, c.twoFrames);
        EXPECT_EQ(counts(), c.afterwards);
        scene.destroyImmediate(g);
        runner.frame(kFrameHooksStep);
        EXPECT_EQ(counts(), (Counts{0, 0, 0}));
    }
}

TEST_F(FrameHooks, CallsKeepTheOrderOfCreation) {
    auto* host = scene.createObject("Host");
    auto* first = host->addComponent<UpdateOnly>("1");
    host->addComponent<NoHooks>("quiet");
    scene.createObject("Other")->addComponent<AllHooks>("2");
    auto* third = host->addComponent<UpdateOnly>("3");
    host->addComponent<LateOnly>("4");
    runner.frame(kFrameHooksStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"2:fixed", "1:update", "2:update", "3:update", "2:late", "4:late"}));

    // Switched off and on, a component keeps its place; one created later comes last; one asked
    // to be destroyed is called no more.
    calls.clear();
    first->setEnabled(false);
    first->setEnabled(true);
    host->addComponent<UpdateOnly>("5");
    scene.destroy(third);
    runner.frame(kFrameHooksStep);  // "3" is destroyed at its end
    runner.frame(kFrameHooksStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"2:fixed", "1:update", "2:update", "5:update", "2:late",
                                               "4:late", "2:fixed", "1:update", "2:update", "5:update", "2:late",
                                               "4:late"}));
}

// An update that changes later components of the same pass.
class ChangesOthers : public Tagged {
public:
    using Tagged::Tagged;
    void update() override {
        record(tag, "update");
        if (!act) return;
        act();
        act = nullptr;
    }
    std::function<void()> act;
};

// What a call changes is seen by the rest of the same pass: a later component switched off, or
// asked to be destroyed, or destroyed at once, is not called; one switched back on is; a
// component made during the pass waits for its start in the next frame.
TEST_F(FrameHooks, ChangesDuringAPassReachItsLaterSlots) {
    auto* host = scene.createObject("Host");
    auto* changer = host->addComponent<ChangesOthers>("changer");
    auto* off = host->addComponent<UpdateOnly>("off");
    auto* on = host->addComponent<UpdateOnly>("on");
    auto* queued = host->addComponent<UpdateOnly>("queued");
    rt::GameObject* gone = scene.createObject("Gone");
    gone->addComponent<UpdateOnly>("gone");
    host->addComponent<UpdateOnly>("last");
    runner.frame(kFrameHooksStep);  // every one started
    on->setEnabled(false);
    changer->act = [&] {
        off->setEnabled(false);
        on->setEnabled(true);
        scene.destroy(queued);
        scene.destroyImmediate(gone);
        host->addComponent<UpdateOnly>("new");
    };
    calls.clear();
    runner.frame(kFrameHooksStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"changer:update", "on:update", "last:update"}));
    calls.clear();
    runner.frame(kFrameHooksStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"changer:update", "on:update", "last:update", "new:update"}));
    EXPECT_EQ(scene.hookedComponentCount(rt::FrameHook::Update), 5u) << "the queued one is gone at the frame's end";
}

}  // namespace
