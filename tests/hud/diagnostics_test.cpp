// The development helpers: the object-growth tracker and its Korean log lines, the logging
// front's levels, the debug line and the shared materials.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hud/debug_log.h"
#include "hud/nimbus_cloud_debug_ment.h"
#include "hud/object_creation_tracker.h"
#include "hud/reference_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/case_name.h"

namespace game {
namespace {

// Checks four development helpers by what they write to a captured log, into a text or into their
// own fields. The tracker tests share one small world: a scene whose single top-level object
// carries the tracker, a runner that steps frames, and the log capture. A test makes or destroys
// objects, lets the tracker compare its count with the last one, directly or by running frames,
// and then reads the log. The first frame has to run before objects are added, because it takes
// the count that later checks are measured against. The other helpers are tested without that
// world.
class Probe : public rt::Component {};
class Marker : public rt::Component {};

// Public, so the table's cases can build objects in it.
class TrackerTest : public ::testing::Test {
public:
    // The tracker's own object is the one thing in the scene when the first frame counts, so the
    // baseline is 1 and the totals expected in the tests include it.
    void SetUp() override {
        rt::Time::reset();
        tracker = scene.createObject("Tracker")->addComponent<ObjectCreationTracker>();
        runner.frames(1);  // start: the first count
    }
    // The time scale is static state that outlives the test, so a test that pauses the game must
    // not hand the pause on to the next one.
    void TearDown() override { rt::Time::setTimeScale(1.0f); }

    // The Probe keeps a plainly named object from being reported: Make("Enemy") is merely counted,
    // while Make("Holder", 0) has nothing but its transform and is reported. The children hang
    // below the object, so they do not add to the top-level count.
    rt::GameObject* Make(const std::string& name, int components = 1, int children = 0) {
        rt::GameObject* obj = scene.createObject(name);
        for (int i = 0; i < components; ++i) obj->addComponent<Probe>();
        for (int i = 0; i < children; ++i) scene.createObject("Part", obj)->addComponent<Probe>();
        return obj;
    }
    // Frames of 1/60 s covering a little more than `seconds` of real time.
    void RunSeconds(float seconds) { runner.frames(static_cast<int>(seconds * 60.0f) + 2); }
    // The text is matched as a part of the log, so a name also matches a longer one that begins
    // with it; names within one test should not be prefixes of each other.
    bool Reported(const std::string& name) const { return log.contains(rt::LogLevel::Error, "발견: " + name); }
    bool GrowthWarned() const { return log.contains(rt::LogLevel::Warning, "[Tracker] 오브젝트 증가 감지"); }

    // Declared first, so it is already capturing when SetUp runs the frame that logs the initial
    // count. The scene likewise stands before the runner that is built on it.
    rt::LogCapture log;
    rt::Scene scene;
    rt::Runner runner{scene};
    ObjectCreationTracker* tracker = nullptr;
};

struct TrackCase {
    const char* name;
    std::function<void(TrackerTest&)> make;  // what appears between two checks
    bool growth;
    std::vector<std::string> reported;
    std::vector<std::string> notReported;
};

class TrackerCases : public TrackerTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackerCases, WarnsOnGrowthAndReportsTheSuspiciousObjects) {
    const TrackCase& c = GetParam();
    c.make(*this);
    // Called directly, so the table does not depend on the half-second timer.
    tracker->CheckNewObjects();
    EXPECT_EQ(GrowthWarned(), c.growth);
    for (const std::string& name : c.reported) EXPECT_TRUE(Reported(name)) << name;
    for (const std::string& name : c.notReported) EXPECT_FALSE(Reported(name)) << name;
    // The tracker remembers the objects it reported and not those it merely counted, so the size
    // must equal the number of reported names.
    EXPECT_EQ(tracker->trackedObjects.size(), c.reported.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrackerCases,
    ::testing::Values(
        TrackCase{"An object made without a name", [](TrackerTest& t) { t.scene.createObject()->addComponent<Probe>(); },
                  true, {"New Game Object"}, {}},
        TrackCase{"A name holding the default name", [](TrackerTest& t) { t.Make("New Game Object (3)", 2, 1); },
                  true, {"New Game Object (3)"}, {}},
        TrackCase{"A Clone without children", [](TrackerTest& t) { t.Make("Slime(Clone)", 2); },
                  true, {"Slime(Clone)"}, {}},
        TrackCase{"A Clone with children and components is only counted",
                  [](TrackerTest& t) { t.Make("Slime(Clone)", 1, 1); }, true, {}, {"Slime(Clone)"}},
        TrackCase{"An object with nothing but its transform", [](TrackerTest& t) { t.Make("Holder", 0); },
                  true, {"Holder"}, {}},
        TrackCase{"A named object with a component is only counted", [](TrackerTest& t) { t.Make("Enemy"); },
                  true, {}, {"Enemy"}},
        TrackCase{"Several at once, each judged",
                  [](TrackerTest& t) {
                      // Three new roots take the count from 1 to 4. Enemy has a component and a
                      // plain name and passes; Holder has no component, and Bat(Clone) has one but
                      // no children, so both are reported.
                      t.Make("Enemy");
                      t.Make("Holder", 0);
                      t.Make("Bat(Clone)");
                  },
                  true, {"Holder", "Bat(Clone)"}, {"Enemy"}},
        TrackCase{"A child is no top-level object",
                  [](TrackerTest& t) { t.scene.createObject("Loose", t.scene.find("Tracker")); }, false, {}, {"Loose"}},
        TrackCase{"No growth, no report", [](TrackerTest&) {}, false, {}, {}}),
    test_support::CaseName{});

TEST_F(TrackerTest, LogsItsKoreanLines) {
    EXPECT_TRUE(log.contains(rt::LogLevel::Info, "[Tracker] 초기 씬 오브젝트 수: 1"));
    rt::GameObject* empty = scene.createObject();
    // Values with fewer than two decimals show that the position is padded: 3 becomes 3.00 and
    // -1.5 becomes -1.50.
    empty->transform().setPosition({3.0f, -1.5f});
    Make("Enemy", 2);
    tracker->CheckNewObjects();

    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "[Tracker] 오브젝트 증가 감지: 1 -> 3 (+2)"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "[Tracker] 의심스러운 오브젝트 발견: New Game Object"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "  InstanceID: " + std::to_string(empty->instanceId())));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "  위치: (3.00, -1.50)"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "  컴포넌트: 없음 (Transform만 있는 빈 오브젝트)"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "  생성 스택 트레이스:\n"));
    // Searched at all levels: Enemy adds to the +2 of the warning, but its name must not appear in
    // any line.
    EXPECT_FALSE(log.contains("Enemy"));
}

TEST_F(TrackerTest, ListsTheComponentTypesOfAnObject) {
    rt::GameObject* obj = Make("Bat(Clone)", 1);
    // A second component type shows the order of the list: the transform first, then the
    // components as they were added.
    obj->addComponent<Marker>();
    ObjectCreationTracker::LogComponentsOnObject(*obj);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "  컴포넌트: Transform, Probe, Marker")) << log.all();
}

TEST_F(TrackerTest, ReportsAnObjectOnceEvenWhenTheCountGrowsAgain) {
    rt::GameObject* holder = Make("Holder", 0);
    tracker->CheckNewObjects();
    ASSERT_TRUE(Reported("Holder"));
    // Without this the first report of Holder would still be in the log and the check below would
    // find it.
    log.clear();
    // The scan for suspicious objects runs on growth alone, so a further object is needed to make
    // the tracker look at Holder again.
    Make("Enemy");
    tracker->CheckNewObjects();
    EXPECT_TRUE(GrowthWarned());
    EXPECT_FALSE(Reported("Holder"));

    scene.destroyImmediate(holder);  // a reported object may go; only its id stays behind
    log.clear();
    Make("Holder", 0);
    // The last count was 3 (Tracker, Holder, Enemy). Destroying Holder leaves 2 and the new Holder
    // brings back 3, which is no growth; this object makes it 4, so the scan runs.
    Make("Enemy");
    tracker->CheckNewObjects();
    EXPECT_TRUE(Reported("Holder")) << "a new object of the same name is another object";
}

TEST_F(TrackerTest, ChecksEveryHalfSecondOfGameTimeAndNotWhilePaused) {
    Make("Holder", 0);
    // Ten frames are about 0.17 s of game time.
    runner.frames(10);
    EXPECT_FALSE(GrowthWarned()) << "not yet half a second";
    rt::Time::setTimeScale(0.0f);
    RunSeconds(2.0f);
    EXPECT_FALSE(GrowthWarned()) << "paused: the timer stands";
    rt::Time::setTimeScale(1.0f);
    // 32 frames, about 0.53 s, are enough for a check by themselves, whatever the timer held
    // before the pause.
    RunSeconds(0.5f);
    EXPECT_TRUE(GrowthWarned());
    EXPECT_TRUE(Reported("Holder"));
}

TEST_F(TrackerTest, TenDestroyedAndTenMadeBetweenChecksGiveNoWarning) {
    std::vector<rt::GameObject*> old;
    for (int i = 0; i < 10; ++i) old.push_back(Make("Old" + std::to_string(i), 0));
    tracker->CheckNewObjects();
    log.clear();
    for (rt::GameObject* obj : old) scene.destroyImmediate(obj);
    // The tracker compares totals, not identities: the count was 11 with the tracker, falls to 1
    // and is 11 again. These objects have no components and would be reported if the scan ran.
    for (int i = 0; i < 10; ++i) Make("New" + std::to_string(i), 0);
    tracker->CheckNewObjects();
    EXPECT_FALSE(GrowthWarned());
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, "발견")) << "only growth is looked into";
    EXPECT_EQ(tracker->lastChildCount, 11);
}

TEST_F(TrackerTest, ADropIsTakenSilently) {
    rt::GameObject* a = Make("A");
    tracker->CheckNewObjects();
    log.clear();
    scene.destroyImmediate(a);
    tracker->CheckNewObjects();
    EXPECT_TRUE(log.records().empty());
    // The lower count becomes the new baseline, so the next object made is measured against 1 and
    // not against the earlier 2.
    EXPECT_EQ(tracker->lastChildCount, 1);
}

TEST_F(TrackerTest, AFloorChangeCountsEveryObjectAndListsTheUnnamed) {
    // Unlike the regular check, the transition counts children too: Tracker, Room, its two parts
    // and the unnamed child below make the 5 expected in the log.
    rt::GameObject* root = Make("Room", 1, 2);
    scene.createObject(rt::GameObject::kDefaultName, root)->transform().setPosition({1.0f, 2.0f});
    tracker->OnDungeonTransition("Tower0 1F", "Tower0 2F");
    EXPECT_TRUE(log.contains(rt::LogLevel::Info, "[Tracker] ===== 던전 전환: Tower0 1F -> Tower0 2F ====="));
    EXPECT_TRUE(log.contains(rt::LogLevel::Info, "[Tracker] 전환 시점 총 오브젝트 수: 5"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "[Tracker] 'New Game Object' 개수: 1"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "  - New Game Object at (1.00, 2.00)"));

    log.clear();
    // Destroying the room takes its unnamed child with it, and with none left the warning line is
    // omitted rather than logged with a zero.
    scene.destroyImmediate(root);
    tracker->OnDungeonTransition("a", "b");
    EXPECT_FALSE(log.contains(rt::LogLevel::Warning, "개수")) << "no unnamed object left";
}

TEST(DebugLogTest, ForwardsEachCallAtItsLevel) {
    rt::LogCapture log;
    DebugLog::Log("plain");
    DebugLog::Log(42);
    // The second argument is a context object; a null one leaves the message as it is.
    DebugLog::LogWarning(std::string("careful"), nullptr);
    DebugLog::LogError(2.5f);
    DebugLog::LogFormat("{0} of {1}", 3, 7);
    // 1.25 lies exactly between two one-decimal values and goes to the even digit, hence "1.2" and
    // not "1.3" in the list below.
    DebugLog::LogWarningFormat("{0:F1}", 1.25);
    DebugLog::LogErrorFormat("lost {0}", "it");
    DebugLog::LogException(std::runtime_error("boom"));
    const std::vector<std::pair<rt::LogLevel, std::string>> expected{
        {rt::LogLevel::Info, "plain"},           {rt::LogLevel::Info, "42"},
        {rt::LogLevel::Warning, "careful"},      {rt::LogLevel::Error, "2.5"},
        {rt::LogLevel::Info, "3 of 7"},          {rt::LogLevel::Warning, "1.2"},
        {rt::LogLevel::Error, "lost it"},        {rt::LogLevel::Error, "std::runtime_error: boom"},
    };
    // An assertion that stops the test, since the loop indexes the records by the positions of the
    // expected list.
    ASSERT_EQ(log.records().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.records()[i].level, expected[i].first) << i;
        EXPECT_EQ(log.records()[i].message, expected[i].second) << i;
    }
}

TEST(NimbusCloudDebugMentTest, WritesIntoTheDebugTextWhenTheSceneHasOne) {
    rt::Scene scene;
    rt::Canvas* canvas = rt::ui::createCanvas(scene, "Canvas2", 1);
    rt::GameObject* panel = rt::ui::createObject(canvas->gameObject(), "DebugPanel");
    rt::Text* text = rt::ui::createObject(*panel, "DebugTx")->addComponent<rt::Text>();
    // Hidden before the component is added, so a lookup that skipped inactive objects would miss
    // the text.
    panel->setActive(false);
    auto* ment = scene.createObject("Debug")->addComponent<NimbusCloudDebugMent>();
    ment->SetDebugMent("cloud: idle");
    EXPECT_EQ(text->text(), "cloud: idle") << "found while its panel is hidden";

    rt::Scene bare;
    auto* none = bare.createObject("Debug")->addComponent<NimbusCloudDebugMent>();
    EXPECT_FALSE(none->debugTx);
    none->SetDebugMent("nowhere");  // nothing to write, nothing breaks
}

TEST(ReferenceManagerTest, LoadsTheTwoSharedMaterials) {
    rt::Scene scene;
    auto* refs = scene.createObject("Refs")->addComponent<ReferenceManager>();
    // Both must be present first: two null materials would compare equal below and let a failed
    // load pass.
    ASSERT_TRUE(refs->UrpMat && refs->HitMat);
    EXPECT_EQ(refs->UrpMat, rt::Material::load("Materials/UrpMaterial")) << "the shared one of its path";
    EXPECT_EQ(refs->HitMat, rt::Material::load("Materials/HitMat"));
}

}  // namespace
}  // namespace game
