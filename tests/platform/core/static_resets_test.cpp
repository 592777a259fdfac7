/*
 * Checks the registry that puts static variables back to their start values, either for the scene
 * span alone or for the program span as well. Probe statics register themselves during static
 * initialisation, and tests change them, call a reset and look at which ones went back. The last
 * group ties this to scene reloads: old objects must be destroyed before the reset, and the
 * builder must run after it. A log of the value seen at each moment proves that order.
 */
#include "platform/core/static_resets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/case_name.h"

namespace {

// Statics registered as the game registers its own: members kept, and a function.
struct SceneState {
    static inline int hits = 0;
    static inline std::string label = "start";
    static inline std::vector<int> list{1, 2};
    // Must stay below the other members. Statics here are initialised in order of declaration, so
    // keep sees hits, label and list already holding their start values.
    static inline const bool registered =
        rt::StaticResets::keep("probe scene state", rt::StaticSpan::Scene, hits, label, list);
};

struct ProgramState {
    static inline int setting = 3;
    static inline const bool registered =
        rt::StaticResets::keep("probe program state", rt::StaticSpan::Program, setting);
};

int g_functionState = 0;
// The constant exists only for the side effect of its initialiser. This form registers a function
// to run at the reset instead of variables to restore.
[[maybe_unused]] const bool kFunctionRegistered =
    rt::StaticResets::add("probe function", rt::StaticSpan::Scene, [] { g_functionState = 0; });

// Gives each static a value that differs from its start value, so one that a reset misses is
// noticed.
void changeEverything() {
    SceneState::hits = 7;
    SceneState::label = "changed";
    SceneState::list = {9};
    ProgramState::setting = 8;
    g_functionState = 5;
}

bool sceneStateAtStart() {
    return SceneState::hits == 0 && SceneState::label == "start" && SceneState::list == std::vector<int>{1, 2} &&
           g_functionState == 0;
}

TEST(StaticResets, EachTestStartsWithTheStartValues) {
    // The check comes before the change, so a value left over from another test fails here.
    EXPECT_TRUE(sceneStateAtStart());
    EXPECT_EQ(ProgramState::setting, 3);
    changeEverything();  // the next test sees none of this, whichever runs next
}

struct SpanCase {
    const char* name;
    std::function<void()> reset;
    bool sceneStateReset;
    bool programStateReset;
};

class StaticResetSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(StaticResetSpans, ResetOnlyTheirSpan) {
    // Without this the statics could still hold their start values, and a reset that did nothing
    // would pass.
    changeEverything();
    GetParam().reset();
    EXPECT_EQ(sceneStateAtStart(), GetParam().sceneStateReset);
    EXPECT_EQ(ProgramState::setting == 3, GetParam().programStateReset);
}

INSTANTIATE_TEST_SUITE_P(
    ByCall, StaticResetSpans,
    ::testing::Values(SpanCase{"a scene reset keeps the program's state", &rt::StaticResets::resetScene, true, false},
                      SpanCase{"a full reset resets both spans", &rt::StaticResets::resetAll, true, true}),
    test_support::CaseName{});

TEST(StaticResets, NamesAreListedBySpanInRegistrationOrder) {
    const std::vector<std::string> scene = rt::StaticResets::names(rt::StaticSpan::Scene);
    const std::vector<std::string> program = rt::StaticResets::names(rt::StaticSpan::Program);
    // Returns the index of the name, or the list's size if it is absent. Less than the size
    // therefore means present, and equal to the size means not listed.
    const auto at = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) - list.begin();
    };
    ASSERT_LT(at(scene, "probe scene state"), static_cast<long>(scene.size()));
    ASSERT_LT(at(scene, "probe function"), static_cast<long>(scene.size()));
    // Only the relative order is compared, because other statics may be registered in the same
    // span.
    EXPECT_LT(at(scene, "probe scene state"), at(scene, "probe function"));
    EXPECT_EQ(at(scene, "probe program state"), static_cast<long>(scene.size()));
    EXPECT_LT(at(program, "probe program state"), static_cast<long>(program.size()));
}

// A scene whose objects note what they see of a scene static when they are built and destroyed.
std::vector<std::string>* g_resetLog = nullptr;

class Witness : public rt::Component {
public:
    void update() override {
        if (requestReload) scene().reload();
    }
    void onDestroy() override {
        // Notes the value at the moment of destruction, which shows whether the reset has already
        // happened.
        if (g_resetLog) g_resetLog->push_back("destroy hits=" + std::to_string(SceneState::hits));
    }
    bool requestReload = false;
};

struct ReloadCase {
    const char* name;
    // Starts the reload; the log is checked when it returns.
    std::function<void(rt::Scene&, rt::Runner&)> reload;
    std::vector<std::string> log;
};

class StaticResetsOnReload : public ::testing::TestWithParam<ReloadCase> {
protected:
    void SetUp() override {
        rt::Time::reset();
        g_resetLog = &log;
        // Only stored here; each case decides when the scene is loaded. The value is noted before
        // any object is created.
        scene.setBuilder([this](rt::Scene& s) {
            log.push_back("build hits=" + std::to_string(SceneState::hits));
            s.createObject("Witness")->addComponent<Witness>();
        });
    }
    void TearDown() override {
        // Comes while the log is still reachable but after the test body has compared it, so
        // entries added now do not matter.
        scene.shutdown();
        g_resetLog = nullptr;
    }
    std::vector<std::string> log;
    rt::Scene scene;
    rt::Runner runner{scene};
};

TEST_P(StaticResetsOnReload, OldObjectsSeeTheOldValuesAndTheBuilderTheStartValues) {
    // Marks the old state. A 5 in the log means before the reset and a 0 after it, so "destroy
    // hits=5" followed by "build hits=0" places the reset between the two.
    SceneState::hits = 5;
    GetParam().reload(scene, runner);
    EXPECT_EQ(log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    ByMoment, StaticResetsOnReload,
    ::testing::Values(
        ReloadCase{"the first load leaves the statics as they are",
                   [](rt::Scene& s, rt::Runner&) { s.load(); },
                   {"build hits=5"}},
        ReloadCase{"a reload outside a frame",
                   [](rt::Scene& s, rt::Runner&) {
                       s.load();
                       s.reload();
                   },
                   {"build hits=5", "destroy hits=5", "build hits=0"}},
        ReloadCase{"a reload asked for during a frame",
                   [](rt::Scene& s, rt::Runner& r) {
                       s.load();
                       // The flag is set on the first Witness only. The one built by the reload
                       // starts with false, so the scene is not reloaded again.
                       s.find("Witness")->getComponent<Witness>()->requestReload = true;
                       r.frame(1.0f / 60);
                   },
                   {"build hits=5", "destroy hits=5", "build hits=0"}}),
    test_support::CaseName{});

}  // namespace
