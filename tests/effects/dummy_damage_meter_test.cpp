// The training dummy's damage meter: runs of hits on a timeline (the figures, a pause that
// continues or restarts a run, a second dummy, ignored amounts), freezing and fading, the game
// clock stopped, a dummy that goes away, the stage change, the number formats and the labels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effects/dummy_damage_meter.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/files.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using rt::Vec2;

// Frames of exactly representable length would hide nothing here: a tenth of a second (a float
// slightly above 0.1) puts the 50th frame past 5 s and the 49th before it.
constexpr float kFrame = 0.1f;

// A scene with the world canvas and two dummies (plain objects: the meter only follows them).
// Frames run at 0.1 s; the game clock starts at 0.
class MeterWorld {
public:
    // Time and the current scene are process-wide, so both are set up before the first object
    // exists. With withCanvas false the scene has no canvas for the meter to stand on.
    explicit MeterWorld(bool withCanvas = true) {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        if (withCanvas) rt::ui::createWorldCanvas(scene, DummyDamageMeter::kCanvasName);
        dummies[0] = scene.createObject("DummyA");
        dummies[0]->transform().setPosition({10.0f, 20.0f});
        dummies[1] = scene.createObject("DummyB");
        dummies[1]->transform().setPosition({-4.0f, 2.0f});
        scene.endBatch();
    }
    // The scene shuts down while it is still the current one, then the pointer is cleared. The
    // time scale goes back to 1 because the pause test sets it to 0, and the value would outlive
    // this world.
    ~MeterWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
    }
    // Not copyable: the runner refers to this object's own scene, and the current scene pointer
    // holds its address.
    MeterWorld(const MeterWorld&) = delete;
    MeterWorld& operator=(const MeterWorld&) = delete;

    // These frames are not added to frames_, so a later RunTo would not know of them. A test that
    // needs exact times steps with RunTo alone up to its last timed reading.
    void Frames(int n) { runner.frames(n, kFrame); }
    // Frames until the clock has passed `tenths` tenths of a second since the start.
    void RunTo(int tenths) {
        // The target is counted from the start, not from the last call: RunTo(49) and then
        // RunTo(50) runs one frame. A target already reached runs none, so a hit at 0 lands before
        // the first frame.
        while (frames_ < tenths) {
            Frames(1);
            ++frames_;
        }
    }
    // Reports straight to the static entry point, as no meter exists before the first counted hit.
    // The index must be 0 or 1.
    void Hit(int dummy, std::int64_t amount) { DummyDamageMeter::Report(dummies[dummy], rt::BigInt(amount)); }

    // Needs a live meter, so a hit above 0 must have been reported while the world canvas exists.
    static DummyDamageMeter& Meter() {
        DummyDamageMeter* m = DummyDamageMeter::Instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    static float Alpha() { return Meter().cg->alpha(); }
    static const std::string& Text() { return Meter().tx->text(); }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* dummies[2] = {};

private:
    // Counts the frames run by RunTo, in tenths of a second.
    int frames_ = 0;
};

// ---------------------------------------------------------------- runs on a timeline

struct TimedHit {
    // Hits are listed in rising time, since RunTo cannot go back.
    int at;  // tenths of a second
    int dummy;
    std::int64_t amount;
};

struct RunCase {
    const char* name;
    std::vector<TimedHit> hits;
    // Equal to the last hit's time, it reads the figures with no frame in between, which shows
    // that the report itself brings them up to date.
    int readAt;  // tenths of a second; the figures are read after that frame
    // The two rates are in tenths of damage per second: 20000 stands for 2000.0.
    std::int64_t total, lastHit, maxHit, dps10, peakDps10;
    int target;  // the dummy of the run
};

// The table's tests are registered as Table/MeterRun, so the plain TEST(MeterRun, ...) cases below
// can share the name without sharing this fixture.
class MeterRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(MeterRun, GivesTheRunsFigures) {
    const RunCase& c = GetParam();
    MeterWorld w;
    // The clock moves first and the hit follows, so a hit at 49 comes after 49 frames and before
    // the 50th.
    for (const TimedHit& h : c.hits) {
        w.RunTo(h.at);
        w.Hit(h.dummy, h.amount);
    }
    w.RunTo(c.readAt);
    const DummyDamageMeter& m = MeterWorld::Meter();
    // A new run drops the old total: 1000 at 0 and 500 at 5 s give 500, while the same pause cut
    // to 4.9 s adds up to 2000.
    EXPECT_EQ(m.total, rt::BigInt(c.total));
    EXPECT_EQ(m.lastHit, rt::BigInt(c.lastHit));
    // The largest hit belongs to the run: with 100, 900 and 50 it stays 900 while the last hit is
    // 50.
    EXPECT_EQ(m.maxHit, rt::BigInt(c.maxHit));
    // The division cuts off the rest. 2000 damage after 4.9 s is 2000 x 10000 / 4900 = 4081, and a
    // single hit of 1000 read at once is divided by 500 ms and gives 20000.
    EXPECT_EQ(m.dps10, rt::BigInt(c.dps10));
    // In the first second the peak may also sink. After one hit of 1000 it goes from 20000 down to
    // 1000 x 10000 / 900 = 11111 at the ninth frame, then holds. Later it can rise: 10 at 0 and
    // 5000 at 1.1 s give 5010 x 10000 / 1100 = 45545.
    EXPECT_EQ(m.peakDps10, rt::BigInt(c.peakDps10));
    EXPECT_EQ(m.target.get(), w.dummies[c.target]);
}

// dps10 = total x 10000 / elapsed ms, the elapsed time at least 500 ms; within the first second
// the peak follows it (sampled every 0.1 s here).
INSTANTIATE_TEST_SUITE_P(
    Table, MeterRun,
    ::testing::Values(
        RunCase{"one hit of 1000 counts half a second", {{0, 0, 1000}}, 0, 1000, 1000, 1000, 20000, 20000, 0},
        RunCase{"the figure sinks between hits", {{0, 0, 1000}}, 20, 1000, 1000, 1000, 5000, 11111, 0},
        RunCase{"a pause of 4.9 s continues the run", {{0, 0, 1000}, {49, 0, 1000}}, 49, 2000, 1000, 1000, 4081, 11111, 0},
        RunCase{"a pause of 5 s starts a new run", {{0, 0, 1000}, {50, 0, 500}}, 50, 500, 500, 500, 10000, 10000, 0},
        RunCase{"a second dummy starts a new run", {{0, 0, 1000}, {3, 1, 300}}, 3, 300, 300, 300, 6000, 6000, 1},
        RunCase{"back to the first dummy starts again", {{0, 0, 1000}, {3, 1, 300}, {4, 0, 70}}, 4, 70, 70, 70, 1400, 1400, 0},
        RunCase{"the largest hit stays", {{0, 0, 100}, {1, 0, 900}, {2, 0, 50}}, 2, 1050, 50, 900, 21000, 21000, 0},
        RunCase{"hits of 0 and less are ignored", {{0, 0, 1000}, {2, 0, 0}, {3, 0, -5}}, 3, 1000, 1000, 1000, 20000, 20000, 0},
        RunCase{"the peak holds after the first second", {{0, 0, 10}, {11, 0, 5000}, {40, 0, 1}}, 40, 5011, 1, 5000, 12527, 45545, 0}),
    test_support::CaseName{});

TEST(MeterRun, AHitOf1000ShowsTwoThousandAsCurrentAndPeak) {
    MeterWorld w;
    // One frame later 0.1 s has passed, which still counts as 500 ms: 1000 x 10000 / 500 = 20000,
    // shown as 2000.0. The frame is needed because the text is read after an update.
    w.Hit(0, 1000);
    w.Frames(1);
    EXPECT_EQ(MeterWorld::Text(),
              "피해량 : <color=#FFFFFF>1.000 K</color>/<color=#FFC83C>1.000 K</color>\n"
              "초당 피해량 : <color=#FFFFFF>2000.0</color>/<color=#FFC83C>2000.0</color>\n"
              "누적 피해량 : <color=#FFFFFF>1.000 K</color>");
    // The total is now 1999 and the elapsed time is still under 500 ms, so the rate is 39980,
    // shown as 3998.0. The last hit falls to 999, which is short enough to be shown plain, while
    // the largest stays at 1.000 K.
    w.Hit(0, 999);
    w.Frames(1);
    EXPECT_EQ(MeterWorld::Text(),
              "피해량 : <color=#FFFFFF>999</color>/<color=#FFC83C>1.000 K</color>\n"
              "초당 피해량 : <color=#FFFFFF>3998.0</color>/<color=#FFC83C>3998.0</color>\n"
              "누적 피해량 : <color=#FFFFFF>1.999 K</color>");
}

TEST(MeterRun, NoHitOfZeroOrLessAndNoDummyMakesAMeter) {
    MeterWorld w;
    w.Hit(0, 0);
    w.Hit(0, -3);
    // The amount is a valid one here, so the missing dummy alone is the reason that nothing is
    // made.
    DummyDamageMeter::Report(nullptr, rt::BigInt(50));
    EXPECT_EQ(DummyDamageMeter::Instance(), nullptr);
}

TEST(MeterRun, WithoutTheWorldCanvasThereIsNoMeter) {
    MeterWorld w(false);
    w.Hit(0, 1000);
    EXPECT_EQ(DummyDamageMeter::Instance(), nullptr);
    // No half-built meter object may be left in the scene either.
    EXPECT_EQ(w.scene.find(DummyDamageMeter::kObjectName), nullptr);
}

// ---------------------------------------------------------------- showing, freezing, fading

TEST(MeterShow, IsMadeOnceOnTheWorldCanvasAndFollowsItsDummy) {
    MeterWorld w;
    w.Hit(0, 10);
    DummyDamageMeter& m = MeterWorld::Meter();
    const rt::GameObject* canvas = w.scene.find(DummyDamageMeter::kCanvasName);
    ASSERT_NE(canvas, nullptr);
    // The parent must be the world canvas itself, because the positions checked below are compared
    // directly with world positions.
    EXPECT_EQ(m.gameObject().parent(), canvas);
    EXPECT_EQ(MeterWorld::Alpha(), 0.0f) << "it fades in";
    w.Hit(1, 10);
    EXPECT_EQ(DummyDamageMeter::Instance(), &m) << "one meter for every dummy";
    // Two frames, 0.2 s, are enough for the whole fade-in.
    w.Frames(2);
    EXPECT_EQ(MeterWorld::Alpha(), 1.0f);
    // The meter has moved to the second dummy at (-4, 2), raised by the head offset on y alone.
    EXPECT_EQ(m.rootRT->anchoredPosition(), (Vec2{-4.0f, 2.0f + DummyDamageMeter::HeadYOffset}));
    // No new hit is reported after the move, so the position has to be followed by the frame
    // update.
    w.dummies[1]->transform().setPosition({3.0f, 3.0f});
    w.Frames(1);
    EXPECT_EQ(m.rootRT->anchoredPosition(), (Vec2{3.0f, 3.0f + DummyDamageMeter::HeadYOffset}));
}

// The times follow from one hit at 0: live up to frame 49, frozen at frame 50, fully shown up to
// frame 109, fading from frame 110.
TEST(MeterShow, FreezesFiveSecondsAfterTheLastHitThenShowsSixSecondsAndFades) {
    MeterWorld w;
    w.Hit(0, 1000);
    w.RunTo(49);
    EXPECT_FALSE(MeterWorld::Meter().frozen);
    w.RunTo(50);
    EXPECT_TRUE(MeterWorld::Meter().frozen);
    // A copy, to be compared with the live field 59 frames later. The value is 1000 x 10000 / 4900
    // = 2040 from frame 49: the freezing frame does not work it out again.
    const rt::BigInt frozenAt = MeterWorld::Meter().dps10;
    EXPECT_EQ(frozenAt, rt::BigInt(2040)) << "the figure of the last live frame";
    w.RunTo(109);
    EXPECT_EQ(MeterWorld::Meter().dps10, frozenAt) << "frozen figures do not sink";
    EXPECT_EQ(MeterWorld::Alpha(), 1.0f);
    EXPECT_FALSE(MeterWorld::Text().empty());
    w.RunTo(110);
    // Frame 110 is already the first step of the fade, so exactly one frame's share is gone.
    EXPECT_NEAR(MeterWorld::Alpha(), 1.0f - DummyDamageMeter::FadeOutSpeed * kFrame, 1e-5f) << "the fade begins";
    w.RunTo(117);
    EXPECT_EQ(MeterWorld::Alpha(), 0.0f);
    EXPECT_TRUE(MeterWorld::Text().empty()) << "a hidden meter holds no text";

    w.Hit(0, 30);
    // The total is 30 and not 1030: the frozen run is not taken up again, even though the dummy is
    // the same.
    EXPECT_EQ(MeterWorld::Meter().total, rt::BigInt(30)) << "a hit after the freeze starts a new run";
    EXPECT_FALSE(MeterWorld::Meter().frozen);
}

TEST(MeterShow, StandsStillWhileTheGameIsPaused) {
    MeterWorld w;
    w.Hit(0, 1000);
    // Stopping at 0.8 s stays inside the first second, where the peak equals the current figure
    // (12500). That is why both can be compared with the same value below.
    w.RunTo(8);
    const rt::BigInt dps = MeterWorld::Meter().dps10;
    const std::string text = MeterWorld::Text();
    rt::Time::setTimeScale(0.0f);
    // 200 frames are 20 s of real time, more than the 5 s to the freeze and the 6 s of showing
    // together, so a meter on real time would have faded out.
    w.Frames(200);
    EXPECT_EQ(MeterWorld::Meter().dps10, dps);
    EXPECT_EQ(MeterWorld::Meter().peakDps10, dps);
    EXPECT_FALSE(MeterWorld::Meter().frozen) << "20 s of pause are no pause in hitting";
    EXPECT_EQ(MeterWorld::Text(), text);
    rt::Time::setTimeScale(1.0f);
    w.Hit(0, 1000);
    EXPECT_EQ(MeterWorld::Meter().total, rt::BigInt(2000)) << "the run goes on after the pause";
}

struct GoneCase {
    const char* name;
    bool destroy;  // else deactivated
};

class MeterDummyGone : public ::testing::TestWithParam<GoneCase> {};

// The dummy goes at 1 s and the meter is hidden by 5.1 s. The hit's own timetable would keep it
// visible until 11 s, so the early fade comes from the missing dummy.
TEST_P(MeterDummyGone, StaysWhereItWasAndFadesThreeSecondsLater) {
    MeterWorld w;
    w.Hit(0, 1000);
    w.RunTo(10);
    if (GetParam().destroy) w.scene.destroy(w.dummies[0]);
    else w.dummies[0]->setActive(false);
    w.RunTo(12);
    DummyDamageMeter& m = MeterWorld::Meter();
    // A deactivated dummy still exists, so the empty handle is expected for the destroyed one
    // alone.
    if (GetParam().destroy) {
        EXPECT_EQ(m.target.get(), nullptr) << "the handle reads empty";
    }
    const Vec2 shownAt = m.rootRT->anchoredPosition();
    EXPECT_EQ(shownAt, (Vec2{10.0f, 20.0f + DummyDamageMeter::HeadYOffset}));
    w.RunTo(40);
    EXPECT_EQ(MeterWorld::Alpha(), 1.0f);
    w.RunTo(51);
    EXPECT_EQ(MeterWorld::Alpha(), 0.0f);
    EXPECT_EQ(m.rootRT->anchoredPosition(), shownAt);
    // The meter is reused after it has faded: m stays valid, and two frames bring it back to full
    // alpha.
    w.Hit(1, 5);
    EXPECT_EQ(m.target.get(), w.dummies[1]) << "another dummy takes the meter over";
    w.RunTo(53);
    EXPECT_EQ(MeterWorld::Alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, MeterDummyGone,
                         ::testing::Values(GoneCase{"destroyed", true}, GoneCase{"deactivated", false}),
                         test_support::CaseName{});

TEST(MeterShow, TheStageChangeRemovesItAndTheNextHitMakesANewOne) {
    MeterWorld w;
    w.Hit(0, 1000);
    rt::GameObject* first = &MeterWorld::Meter().gameObject();
    // The raw pointer dangles once the object is destroyed. The handle can still be asked after
    // that frame.
    const rt::Ref<rt::GameObject> firstRef(first);
    DummyDamageMeter::ClearForStageChange();
    EXPECT_EQ(DummyDamageMeter::Instance(), nullptr);
    // Must be read before the next frame, while the object still exists: it is switched off at
    // once and destroyed later.
    EXPECT_FALSE(first->activeSelf());
    w.Frames(1);
    EXPECT_EQ(firstRef.get(), nullptr) << "destroyed at the end of the frame";
    DummyDamageMeter::ClearForStageChange();  // nothing to clear

    w.Hit(0, 40);
    EXPECT_EQ(MeterWorld::Meter().total, rt::BigInt(40));
}

TEST(MeterShow, AMeterDestroyedOtherwiseIsForgotten) {
    MeterWorld w;
    w.Hit(0, 1000);
    // This goes past ClearForStageChange, so the meter has to drop its own instance pointer.
    // Otherwise the next hit would reach a destroyed object.
    w.scene.destroy(&MeterWorld::Meter().gameObject());
    w.Frames(1);
    EXPECT_EQ(DummyDamageMeter::Instance(), nullptr);
    w.Hit(0, 7);
    EXPECT_EQ(MeterWorld::Meter().total, rt::BigInt(7));
}

// ---------------------------------------------------------------- number formats

struct DpsCase {
    const char* name;
    // Tenths of damage per second, as in dps10.
    std::int64_t x10;
    const char* shown;
};

class MeterDps : public ::testing::TestWithParam<DpsCase> {};

TEST_P(MeterDps, ShowsTenthsBelowTenThousand) {
    // The change of format is at 10000.0: 99999 tenths give 9999.9 and 100000 give 10.000 K.
    // Digits are cut, not rounded: 123456789 tenths are 12345678.9, shown as 12.345 M.
    EXPECT_EQ(DummyDamageMeter::Dps(rt::BigInt(GetParam().x10)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, MeterDps,
                         ::testing::Values(DpsCase{"zero", 0, "0.0"}, DpsCase{"a tenth", 7, "0.7"},
                                           DpsCase{"two thousand", 20000, "2000.0"},
                                           DpsCase{"the last plain figure", 99999, "9999.9"},
                                           DpsCase{"ten thousand is short", 100000, "10.000 K"},
                                           DpsCase{"millions", 123456789, "12.345 M"}),
                         test_support::CaseName{});

TEST(MeterText, LargeAmountsUseTheShortFormat) {
    MeterWorld w;
    // The rate is 1234567 x 10000 / 500 = 24691340 tenths, or 2469134.0 per second, shown as 2.469
    // M.
    w.Hit(0, 1'234'567);
    w.Frames(1);
    EXPECT_EQ(MeterWorld::Text(),
              "피해량 : <color=#FFFFFF>1.234 M</color>/<color=#FFC83C>1.234 M</color>\n"
              "초당 피해량 : <color=#FFFFFF>2.469 M</color>/<color=#FFC83C>2.469 M</color>\n"
              "누적 피해량 : <color=#FFFFFF>1.234 M</color>");
}

// ---------------------------------------------------------------- labels

class MeterLabels : public ::testing::Test {
protected:
    // The loaded tables and the chosen language are process-wide. They are reset on both sides
    // because other tests here expect the Korean fallback labels.
    void SetUp() override { rt::Localization::reset(); }
    void TearDown() override { rt::Localization::reset(); }

    // The file's name gives the table its name, so the json becomes the table "Informations".
    void LoadInformations(const std::string& json) {
        rt::Files::writeText(folder.path() / "Informations.json", json);
        ASSERT_TRUE(rt::Localization::loadTables(folder.path()).failed.empty());
    }

    rt::test::TempFolder folder;
};

struct LabelCase {
    const char* name;
    const char* key;
    const char* fallback;
    const char* json;  // the table "Informations"; none: no table at all
    const char* locale;
    const char* expected;
};

// MeterLabels is already a gtest fixture, so the parameter comes in through WithParamInterface.
// The plain TEST_F below uses the same base.
class MeterLabel : public MeterLabels, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MeterLabel, FallsBackToKoreanWhenTheTextIsMissing) {
    const LabelCase& c = GetParam();
    if (c.json) LoadInformations(c.json);
    else ASSERT_TRUE(rt::Localization::loadTables(folder.path()).loaded.empty());
    ASSERT_TRUE(rt::Localization::selectLocale(c.locale));
    // The fallback is the constant passed in, not the table's Korean text: with "ko": "합계" alone
    // and the language "en", the result is still 누적 피해량. An empty text and the no-translation
    // remark count as missing too.
    EXPECT_EQ(DummyDamageMeter::Loc(c.key, c.fallback), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeterLabel,
    ::testing::Values(
        LabelCase{"no table", DummyDamageMeter::kDamageKey, DummyDamageMeter::kDamageFallback, nullptr, "en", "피해량"},
        LabelCase{"no key", DummyDamageMeter::kDpsKey, DummyDamageMeter::kDpsFallback, R"({"Other": {"en": "x"}})", "en",
                  "초당 피해량"},
        LabelCase{"no text in the language", DummyDamageMeter::kTotalKey, DummyDamageMeter::kTotalFallback,
                  R"({"DealMeter_Total": {"ko": "합계"}})", "en", "누적 피해량"},
        LabelCase{"an empty text", DummyDamageMeter::kDamageKey, DummyDamageMeter::kDamageFallback,
                  R"({"DealMeter_Damage": {"en": ""}})", "en", "피해량"},
        LabelCase{"a text saying no translation", DummyDamageMeter::kDpsKey, DummyDamageMeter::kDpsFallback,
                  R"js({"DealMeter_Dps": {"en": "(No translation yet)"}})js", "en", "초당 피해량"},
        LabelCase{"the text of the language", DummyDamageMeter::kDamageKey, DummyDamageMeter::kDamageFallback,
                  R"({"DealMeter_Damage": {"ko": "딜", "en": "Hit"}})", "en", "Hit"}),
    test_support::CaseName{});

TEST_F(MeterLabels, AreFetchedAgainWhenTheLanguageChanges) {
    LoadInformations(R"({"DealMeter_Damage": {"ko": "딜", "en": "Hit"}, "DealMeter_Dps": {"ko": "초딜", "en": "Rate"},)"
                     R"( "DealMeter_Total": {"ko": "총딜", "en": "Sum"}})");
    // The language is chosen before the hit, so the meter starts with English labels.
    ASSERT_TRUE(rt::Localization::selectLocale("en"));
    MeterWorld w;
    w.Hit(0, 1000);
    w.Frames(1);
    EXPECT_EQ(MeterWorld::Text(),
              "Hit : <color=#FFFFFF>1.000 K</color>/<color=#FFC83C>1.000 K</color>\n"
              "Rate : <color=#FFFFFF>2000.0</color>/<color=#FFC83C>2000.0</color>\n"
              "Sum : <color=#FFFFFF>1.000 K</color>");
    ASSERT_TRUE(rt::Localization::selectLocale("ko"));
    // No hit is reported after the change, so the frames alone have to bring in the new labels.
    w.Frames(2);
    // The length is taken from the string because the Korean letters are several bytes each in
    // UTF-8.
    EXPECT_EQ(MeterWorld::Text().substr(0, std::string("딜 : ").size()), "딜 : ");
    // The leading line break ties the label to the start of its line.
    EXPECT_NE(MeterWorld::Text().find("\n초딜 : "), std::string::npos);
}

}  // namespace
}  // namespace game
