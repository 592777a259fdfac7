// The slime dungeon's result panel: the level bar's segments, the counters' texts, and the
// presentation on the real-time clock with the game paused (reveal order and cap, stop on close).
#include "dungeon/slime_dungeon_result_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "support/case_name.h"

namespace game {
namespace {

using Result = SlimeDungeonResultUI;

// A bar that runs from startLevel at startPer percent to endLevel at endPer percent, with t from 0
// to 1 along the way, and the level and text expected at that point.
struct LevelCase {
    const char* name;
    int startLevel;
    float startPer;
    int endLevel;
    float endPer;
    float t;
    int level;
    const char* text;
};

class SlimeResultLevelBar : public ::testing::TestWithParam<LevelCase> {};

// The percentage is compared as its two-decimal text, so small float errors don't fail a row.
TEST_P(SlimeResultLevelBar, LevelAndPercentAtT) {
    const LevelCase& c = GetParam();
    const Result::LevelFrame f = Result::LevelAt(c.startLevel, c.startPer, c.endLevel, c.endPer, c.t);
    EXPECT_EQ(f.level, c.level);
    EXPECT_EQ(Result::PercentText(f.percent), c.text);
}

// t runs evenly over the whole distance, not per level. From level 10 at 80% to level 12 at 30% is
// 0.2 + 1 + 0.3 = 1.5 levels: t = 0.1 covers 0.15 and shows 95%, t = 0.5 covers 0.75, which is
// 0.55 into level 11. The full start and the zero end have a segment of no length, where a
// division by its length would give NaN.
INSTANTIATE_TEST_SUITE_P(
    Table, SlimeResultLevelBar,
    ::testing::Values(LevelCase{"TwoLevelUpsInTheFirstLevel", 10, 80.0f, 12, 30.0f, 0.1f, 10, "95.00%"},
                      LevelCase{"TwoLevelUpsInTheMiddleLevel", 10, 80.0f, 12, 30.0f, 0.5f, 11, "55.00%"},
                      LevelCase{"TwoLevelUpsInTheLastLevel", 10, 80.0f, 12, 30.0f, 0.9f, 12, "15.00%"},
                      LevelCase{"TwoLevelUpsAtTheEnd", 10, 80.0f, 12, 30.0f, 1.0f, 12, "30.00%"},
                      LevelCase{"NoLevelUpHalfWay", 5, 20.0f, 5, 35.0f, 0.5f, 5, "27.50%"},
                      LevelCase{"StartFullLevelNoNaN", 3, 100.0f, 4, 50.0f, 0.0f, 4, "0.00%"},
                      LevelCase{"EndAtZeroNoNaN", 3, 50.0f, 4, 0.0f, 1.0f, 4, "0.00%"},
                      LevelCase{"EndAtZeroMidway", 3, 50.0f, 5, 0.0f, 0.5f, 4, "25.00%"}),
    test_support::CaseName{});

TEST(SlimeResultTexts, CountersAndItemNames) {
    EXPECT_EQ(Result::ZirlText(63, 0.0f), "+0");
    // Half of 63 is 31.5; the counter cuts the fraction off and doesn't round.
    EXPECT_EQ(Result::ZirlText(63, 0.5f), "+31");
    EXPECT_EQ(Result::ZirlText(63, 1.0f), "+63");
    EXPECT_EQ(Result::ResourceText(rt::BigInt(0), 0.5f), "+0");
    const std::string one = Result::ItemSlotText(12800, 1);
    const std::string three = Result::ItemSlotText(12800, 3);
    // Compared with the single item's text, so the test doesn't depend on the item's localized
    // name. A count of 1 gets no suffix.
    EXPECT_EQ(three, one + " x3");
    EXPECT_EQ(one.find(" x"), std::string::npos);
}

// Runs the panel in a bare scene of a Canvas and the run host's object. The data reuses the
// table's climb from level 10 to 12 and carries 14 items, two more than the panel reveals.
class SlimeResultPresentation : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::ui::createObject(scene, "Canvas");
        host = scene.createObject(SlimeMonsterRegenSystem::kObjectName);
        result = host->addComponent<SlimeDungeonResultUI>();
        data.startLevel = 10;
        data.startExpPer = 80.0f;
        data.endLevel = 12;
        data.endExpPer = 30.0f;
        data.earnedZirl = 63;
        data.maxTime = 111.0f;
        for (int i = 0; i < 14; ++i) data.earnedItems.push_back({12800 + i, 1});
    }
    // ShowResult sets the global time scale to 0 and not every test closes the panel, so without
    // this the pause would leak into the next test.
    void TearDown() override { rt::Time::setTimeScale(1.0f); }
    std::string TextOf(const char* path) {
        rt::GameObject* go = scene.find("Canvas")->find(std::string(Result::kPanelName) + "/" + path);
        return go ? std::string(go->getComponent<rt::Text>()->text()) : "<none>";
    }
    // Counts only slots that exist and are active, so a slot not yet revealed counts as hidden
    // whether or not its object has been made.
    int ShownSlots() {
        int n = 0;
        for (int i = 0; i < Result::kItemSlots; ++i) {
            rt::GameObject* slot =
                scene.find("Canvas")->find(std::string(Result::kPanelName) + "/Popup/ScrollRect/Contents/Item" + std::to_string(i));
            n += slot && slot->activeSelf();
        }
        return n;
    }
    // The added 0.5 rounds to the nearest frame, so a product just under a whole number doesn't
    // lose one: 0.8 s gives 48 frames.
    void RunSeconds(float s) { runner.frames(static_cast<int>(s * 60.0f + 0.5f), 1.0f / 60.0f); }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* host = nullptr;
    SlimeDungeonResultUI* result = nullptr;
    SlimeDungeonResultData data;
};

// The time scale is 0 throughout, so a presentation driven by game time would stay at "+0" and
// "Lv.10". After one second no item is shown yet; after five, the bars stand at their end values
// and twelve items are out.
TEST_F(SlimeResultPresentation, RunsOnRealTimeAndRevealsTheFirstTwelveInOrder) {
    result->ShowResult(data);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    // A search allowed only at position 0, that is, a test for the prefix.
    EXPECT_EQ(TextOf("Popup/Text_Time").rfind("111", 0), 0u);
    EXPECT_EQ(TextOf("Popup/Zirl/Text"), "+0");
    EXPECT_EQ(TextOf("Popup/Level/Text"), "Lv.10");
    RunSeconds(1.0f);  // fade done, bars part way
    EXPECT_EQ(ShownSlots(), 0);
    RunSeconds(4.0f);
    EXPECT_EQ(TextOf("Popup/Level/Text"), "Lv.12");
    EXPECT_EQ(TextOf("Popup/Slider_Exp/Tx"), "30.00%");
    EXPECT_EQ(TextOf("Popup/Zirl/Text"), "+63");
    EXPECT_EQ(ShownSlots(), 12);
    ASSERT_EQ(result->displayedItemTypes.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(result->displayedItemTypes[static_cast<std::size_t>(i)], 12800 + i);
}

// At 0.8 s the presentation is under way. The text at that moment is kept and must be the same 4 s
// later, although frames go on running and the time scale is back at 1.
TEST_F(SlimeResultPresentation, ClosingMidwayStopsThePresentation) {
    result->ShowResult(data);
    RunSeconds(0.8f);
    const std::string zirl = TextOf("Popup/Zirl/Text");
    result->OnCloseClick();
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    RunSeconds(4.0f);
    EXPECT_EQ(TextOf("Popup/Zirl/Text"), zirl);
    EXPECT_TRUE(result->displayedItemTypes.empty());
    EXPECT_FALSE(result->IsShown());
}

TEST_F(SlimeResultPresentation, NoItemShowsTheNoneText) {
    // Must come before ShowResult, which is handed the data. The none text and the item slots
    // exclude each other.
    data.earnedItems.clear();
    result->ShowResult(data);
    RunSeconds(3.0f);
    rt::GameObject* none = scene.find("Canvas")->find(std::string(Result::kPanelName) + "/Popup/ScrollRect/Contents/NoneItemTx");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->activeSelf());
    EXPECT_EQ(ShownSlots(), 0);
}

}  // namespace
}  // namespace game
