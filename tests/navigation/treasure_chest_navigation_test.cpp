// The treasure chest panel's cursor: the choice by world position around the 0.1 units a target
// must lie along the direction, and the panel's row with keys through the input system and the
// router's once-a-frame call by a stand-in (Get, the ad button, cancel, a direction with confirm
// in one frame, an empty row).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../dungeon/chest_drop_recorder.h"
#include "../monsters/monster_test_world.h"
#include "monsters/treasure_chest_info.h"
#include "navigation/treasure_chest_navigation.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "popup_keys.h"
#include "screens/treasure_chest_ui.h"
#include "shops/rewarded_ads_button.h"
#include "support/case_name.h"

namespace game {
namespace {

using rt::Key;
using Set = TreasureChestInfo::ItemSet;

// ---------------------------------------------------------------- the choice by position

struct ChoiceCase {
    const char* name;
    std::vector<rt::Vec2> others;  // world positions; the cursor's button stands at (0, 0)
    rt::Vec2i dir;
    int chosen;  // index among the others, -1 none
};

// GoogleTest puts the instantiation's prefix before the suite name, giving
// Table/ChestButtonChoice, so the plain TEST further down can share the name without clashing over
// the fixture class.
class ChestButtonChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChestButtonChoice, FromTheButtonAtTheOrigin) {
    const ChoiceCase& c = GetParam();
    rt::Scene scene;
    const auto add = [&](rt::Vec2 at) {
        rt::GameObject* bt = rt::ui::createObject(scene, "Bt");
        bt->transform().setPosition(at);
        return bt;
    };
    rt::GameObject* from = add({0.0f, 0.0f});
    // The start button is itself in the list, as it would be when a panel hands over its whole
    // row. The choice therefore has to skip it, and the other buttons begin at index 1.
    std::vector<rt::GameObject*> candidates{from};
    for (const rt::Vec2& at : c.others) candidates.push_back(add(at));
    rt::GameObject* got = TreasureChestNavigation::FindNearestButton(from, c.dir, candidates);
    // The shift by one steps over the start button: chosen 0 is candidates[1], and -1 asks for a
    // null result.
    rt::GameObject* want = c.chosen < 0 ? nullptr : candidates[static_cast<std::size_t>(c.chosen) + 1];
    EXPECT_EQ(got, want);
}

// The rows fit a score of the distance along the direction plus twice the sideways distance,
// lowest first. For a move right, (100, 60) scores 100 + 120 = 220 and loses to (200, 0) with 200,
// while a single weight would give 160 and let it win. The pair at (200, 50) and (200, -50) both
// score 300, so list order decides.
INSTANTIATE_TEST_SUITE_P(
    Table, ChestButtonChoice,
    ::testing::Values(ChoiceCase{"ExactlyATenthAlongIsNoTarget", {{0.1f, 0.0f}}, {1, 0}, -1},
                      ChoiceCase{"PastATenthAlongIsATarget", {{0.2f, 0.0f}}, {1, 0}, 0},
                      ChoiceCase{"ATenthAlongWithADriftIsNoTarget", {{0.1f, 5.0f}}, {1, 0}, -1},
                      ChoiceCase{"BehindIsNoTarget", {{-300.0f, 0.0f}}, {1, 0}, -1},
                      ChoiceCase{"TheSidewaysPartWeighsDouble", {{100.0f, 60.0f}, {200.0f, 0.0f}}, {1, 0}, 1},
                      ChoiceCase{"TheNearerOnTheRowWins", {{400.0f, 0.0f}, {200.0f, 0.0f}}, {1, 0}, 1},
                      ChoiceCase{"TiesKeepTheFirst", {{200.0f, 50.0f}, {200.0f, -50.0f}}, {1, 0}, 0},
                      ChoiceCase{"UpReadsTheVerticalPart", {{0.0f, 150.0f}, {10.0f, -150.0f}}, {0, 1}, 0}),
    test_support::CaseName{});

// A null start, an empty list and a list holding just the start must each give null, so a caller
// can treat null as "stay where you are".
TEST(ChestButtonChoice, NothingWithoutAStartOrCandidates) {
    rt::Scene scene;
    rt::GameObject* bt = rt::ui::createObject(scene, "Bt");
    EXPECT_EQ(TreasureChestNavigation::FindNearestButton(nullptr, {1, 0}, {bt}), nullptr);
    EXPECT_EQ(TreasureChestNavigation::FindNearestButton(bt, {1, 0}, {}), nullptr);
    EXPECT_EQ(TreasureChestNavigation::FindNearestButton(bt, {1, 0}, {bt}), nullptr) << "the start is never its own target";
}

// ---------------------------------------------------------------- the panel with keys

// The chest panel of a bound chest on "GameManager", with an ad button placed right of "GetBt"
// (the scene's own row has Get alone) and the navigator called every frame.
struct ChestCursorWorld {
    // The ad button's listener captures this and the chest keeps a pointer to drops, so the world
    // must stay at the address where it was built.
    explicit ChestCursorWorld(bool withAds = true) {
        rt::ui::createObject(mw.w.scene, "Canvas");
        ui = mw.w.gameManager->addComponent<TreasureChestUI>();
        nav = mw.w.gameManager->addComponent<TreasureChestNavigation>();
        chest = mw.AddMonster<TreasureChestInfo>();
        chest->dropSink = &drops;
        mw.SetUp(*chest, 1, 0, false, true);
        // Assigned after SetUp, so these lists replace whatever it may have put there. Openings
        // counts the basic item's id, which makes one taken reward one matching line.
        chest->haveBasicItems = {Set{100000, rt::BigInt(1)}};
        chest->havePlusItems = {Set{13501, rt::BigInt(3)}};
        rt::GameObject* row = Row();
        // Without the ad button the row keeps the scene's own layout, which the empty-row test
        // relies on.
        if (withAds && row) {
            ads = rt::ui::createObject(*row, "AdsBt");
            // With Get moved to -220 and the ad button at 220, the two centres are 440 apart on
            // one line, so Left and Right have a clear target and no sideways part.
            rt::ui::place(ads, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {220.0f, 0.0f}, {200.0f, 100.0f});
            // Counts clicks that arrive through the button's own handlers, to tell them from an ad
            // asked for through the panel.
            ads->addComponent<rt::Button>()->onClick().addListener([this] { ++adsClicks; });
            adsButton = ads->addComponent<RewardedAdsButton>();
            if (rt::GameObject* get = row->find("GetBt")) rt::rectOf(*get)->setAnchoredPosition({-220.0f, 0.0f});
        }
        keys = std::make_unique<test::PopupKeys<TreasureChestNavigation>>(mw.w.scene, mw.w.runner, *mw.w.gameManager, nav);
    }
    // The path is resolved from the Canvas, which is looked up even when inactive. The result is
    // null if either step finds nothing, and the constructor checks for that.
    rt::GameObject* Row() const {
        rt::GameObject* canvas = mw.w.scene.findIncludingInactive("Canvas");
        return canvas ? canvas->find(TreasureChestNavigation::kRowPath) : nullptr;
    }
    // The frame after opening gives the navigator its per-frame call, in which it notices the
    // panel and places the cursor.
    void Open() {
        ui->SetTreasureContentsAndOpnePanel();
        keys->Frames(1);
    }
    std::string Target() const { return test::PopupKeys<TreasureChestNavigation>::NameOf(nav->Current()); }
    int Openings() const {
        int n = 0;
        // A prefix test: rfind from position 0 matches at the start of the line or not at all. The
        // space after the id keeps a longer id with the same first digits from counting.
        for (const std::string& line : drops.lines) n += line.rfind("item 100000 ", 0) == 0 ? 1 : 0;
        return n;
    }

    test::MonsterWorld mw;
    TreasureChestUI* ui = nullptr;
    TreasureChestNavigation* nav = nullptr;
    TreasureChestInfo* chest = nullptr;
    test::ChestDropRecorder drops;
    rt::GameObject* ads = nullptr;
    RewardedAdsButton* adsButton = nullptr;
    int adsClicks = 0;
    // Declared last and so destroyed first, while the scene and runner it was built with still
    // exist.
    std::unique_ptr<test::PopupKeys<TreasureChestNavigation>> keys;
};

// One Enter has to do the whole job: the press is consumed, the reward drops exactly once, and
// both panel and cursor are gone in the state read straight afterwards.
TEST(ChestCursor, OpensOnGetAndTakesTheRewardWithEnter) {
    ChestCursorWorld s;
    s.Open();
    ASSERT_TRUE(s.nav->active) << "the open panel switches the cursor on by itself";
    EXPECT_EQ(s.Target(), "GetBt");
    EXPECT_TRUE(s.nav->CursorShowing());
    EXPECT_TRUE(s.keys->Tap(Key::Enter)) << "the router leaves the press alone";
    EXPECT_EQ(s.Openings(), 1);
    EXPECT_FALSE(s.ui->treasureChestPanelOn);
    EXPECT_FALSE(s.nav->active);
    EXPECT_FALSE(s.nav->CursorShowing());
}

// The cursor can still stand on the ad button here, and Enter there is consumed without asking for
// an ad or closing the panel.
TEST(ChestCursor, TheAdButtonDoesNothingOnceTheDoubleRewardIsEarned) {
    ChestCursorWorld s;
    s.Open();
    s.keys->Tap(Key::RightArrow);
    ASSERT_EQ(s.Target(), "AdsBt");
    ASSERT_TRUE(s.ui->adsCheck) << "every bound chest carries the bonus";
    EXPECT_TRUE(s.keys->Tap(Key::Enter));
    EXPECT_EQ(s.ui->adsButtonClickCount, 0);
    EXPECT_EQ(s.adsButton->showAdCount, 0);
    EXPECT_TRUE(s.ui->treasureChestPanelOn);
    s.keys->Tap(Key::LeftArrow);
    EXPECT_EQ(s.Target(), "GetBt");
}

TEST(ChestCursor, TheAdButtonAsksForTheAdAndTheCursorFallsBackWhenItIsSwitchedOff) {
    ChestCursorWorld s;
    s.Open();
    // Cleared after Open, because a bound chest opens with the flag set and confirm on the ad
    // button would then do nothing.
    s.ui->adsCheck = false;
    s.keys->Tap(Key::RightArrow);
    ASSERT_EQ(s.Target(), "AdsBt");
    EXPECT_TRUE(s.keys->Tap(Key::Enter));
    EXPECT_EQ(s.ui->adsButtonClickCount, 1);
    EXPECT_EQ(s.adsButton->showAdCount, 1);
    EXPECT_EQ(s.adsClicks, 0) << "the ad is asked for once, not also through the button's own handlers";
    EXPECT_EQ(s.Target(), "GetBt") << "a button without an ad ready is no target";
    s.keys->Tap(Key::RightArrow);
    EXPECT_EQ(s.Target(), "GetBt");
}

// Closing by Escape must not unbind the chest, otherwise the second Open would have nothing to
// show and the reward would be lost.
TEST(ChestCursor, CancelClosesWithoutTheReward) {
    ChestCursorWorld s;
    s.Open();
    EXPECT_TRUE(s.keys->Tap(Key::Escape));
    EXPECT_FALSE(s.ui->treasureChestPanelOn);
    EXPECT_EQ(s.Openings(), 0);
    EXPECT_EQ(s.ui->GetTreasureChestInfo(), s.chest) << "the chest stays bound for the next pick-up";
    s.Open();
    EXPECT_EQ(s.Target(), "GetBt") << "opening again starts on the first button";
}

// A false result means that neither confirm nor cancel was consumed in that frame. Had Enter been
// taken, a reward or an ad would follow; had Escape been taken, the panel would be closed.
TEST(ChestCursor, ADirectionInTheFrameOfConfirmOrCancelMovesAndIgnoresThem) {
    ChestCursorWorld s;
    s.Open();
    EXPECT_FALSE(s.keys->TapTogether(Key::RightArrow, Key::Enter));
    EXPECT_EQ(s.Target(), "AdsBt");
    EXPECT_FALSE(s.keys->TapTogether(Key::LeftArrow, Key::Escape));
    EXPECT_EQ(s.Target(), "GetBt");
    EXPECT_TRUE(s.ui->treasureChestPanelOn);
    EXPECT_EQ(s.Openings(), 0);
}

TEST(ChestCursor, AnEmptyRowHidesTheCursorAndConfirmStillConsumes) {
    ChestCursorWorld s(false);
    // Switched off before Open, so the navigator finds no active button from its first frame on.
    s.Row()->find("GetBt")->setActive(false);
    s.Open();
    EXPECT_EQ(s.nav->Current(), nullptr);
    EXPECT_FALSE(s.nav->CursorShowing());
    EXPECT_TRUE(s.keys->Tap(Key::Enter));
    EXPECT_TRUE(s.ui->treasureChestPanelOn);
    EXPECT_EQ(s.Openings(), 0);
}

}  // namespace
}  // namespace game
