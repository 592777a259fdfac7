// The chest panel: its two rows drawn from the bound chest's lists, the pause it makes, and the
// Get button's single opening across orders of binding, opening, cancelling and pressing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../dungeon/chest_drop_recorder.h"
#include "../monsters/monster_test_world.h"
#include "monsters/treasure_chest_info.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"
#include "screens/treasure_chest_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using Set = TreasureChestInfo::ItemSet;

// The panel is added before the chest is set up, because SetUp is where the chest binds itself to
// it. The lists are written after SetUp, so the tests know the contents: two entries in the basic
// row, with counts 1 and 12500, and one of 3 units in the bonus row. What the chest hands out is
// recorded in drops.
struct ChestPanelWorld {
    ChestPanelWorld() {
        rt::ui::createObject(mw.w.scene, "Canvas");
        ui = mw.w.gameManager->addComponent<TreasureChestUI>();
        chest = mw.AddMonster<TreasureChestInfo>();
        chest->dropSink = &drops;
        mw.SetUp(*chest, 1, 0, false, true);
        chest->haveBasicItems = {Set{100000, rt::BigInt(1)}, Set{12000, rt::BigInt(12500)}};
        chest->havePlusItems = {Set{13501, rt::BigInt(3)}};
    }
    // Row 0 is the basic list and row 1 the bonus list. The result is null when the panel is
    // missing, and Shown treats null as hidden.
    rt::GameObject* Box(int row, int i) const {
        rt::GameObject* panel = mw.w.scene.findIncludingInactive(TreasureChestUI::kPanelPath);
        return panel ? panel->find("Popup/Popup/Contents/Content" + std::to_string(row) + "/ItemBox" + std::to_string(i))
                     : nullptr;
    }
    // activeSelf reads the object's own flag, so a hidden parent does not count: a box can read as
    // shown while its panel is closed.
    bool Shown(rt::GameObject* go) const { return go && go->activeSelf(); }
    bool PanelShown() const { return Shown(mw.w.scene.findIncludingInactive(TreasureChestUI::kPanelPath)); }

    test::MonsterWorld mw;
    TreasureChestUI* ui = nullptr;
    TreasureChestInfo* chest = nullptr;
    test::ChestDropRecorder drops;
};

TEST(TreasureChestPanel, ShowsBothRowsOfTheBoundChest) {
    ChestPanelWorld s;
    ASSERT_EQ(s.ui->GetTreasureChestInfo(), s.chest) << "the chest binds itself when it is set up";
    // Set to 1 first, so the 0 read after opening can only come from the panel.
    rt::Time::setTimeScale(1.0f);
    s.ui->SetTreasureContentsAndOpnePanel();
    EXPECT_TRUE(s.PanelShown());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.Shown(s.Box(0, 0)));
    EXPECT_TRUE(s.Shown(s.Box(0, 1)));
    // Two basic items fill the first two boxes; the unused boxes of the row are hidden.
    EXPECT_FALSE(s.Shown(s.Box(0, 2)));
    EXPECT_FALSE(s.Shown(s.Box(0, 3)));
    EXPECT_TRUE(s.Shown(s.Box(1, 0)));
    EXPECT_FALSE(s.Shown(s.Box(1, 1)));
    EXPECT_FALSE(s.Shown(s.Box(0, 0)->find("NumberArea"))) << "a count of 1 shows no number";
    ASSERT_TRUE(s.Shown(s.Box(0, 1)->find("NumberArea")));
    EXPECT_EQ(s.Box(0, 1)->find("NumberArea/Text")->getComponent<rt::Text>()->text(),
              ChangeLongToShortString::GetString(rt::BigInt(12500)));
    const rt::Text* bonusCount = s.Box(1, 0)->find("NumberArea/Text")->getComponent<rt::Text>();
    EXPECT_EQ(bonusCount->color(), TreasureChestUI::itemEnableTxColor);
    EXPECT_EQ(s.Box(1, 0)->find("GradeFrame/Item")->getComponent<rt::Image>()->color(), TreasureChestUI::itemEnableImgColor);
    // There are two ways to an icon: 13501 is found by its enum name in the material folder, 12000
    // through GetItemPath.
    EXPECT_EQ(TreasureChestUI::IconPathOf(13501), "Images/Material/" + ItemInfo::GetItemEnumName(13501));
    EXPECT_EQ(TreasureChestUI::IconPathOf(12000), "Images/" + ItemInfo::GetItemPath(12000));
}

enum class Step { Open, Get, Cancel, Unbind };

struct OrderCase {
    const char* name;
    std::vector<Step> steps;
    int openings;      // times the chest handed out its basic list
    bool panelOnAfter;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ChestEventOrders : public ::testing::TestWithParam<OrderCase> {};

// Plays the steps with no frame between them, so two presses of Get fall into the same frame.
TEST_P(ChestEventOrders, OpenTheChestAtMostOnce) {
    const OrderCase& c = GetParam();
    ChestPanelWorld s;
    rt::Time::setTimeScale(1.0f);
    for (Step step : c.steps) {
        switch (step) {
            case Step::Open: s.ui->SetTreasureContentsAndOpnePanel(); break;
            case Step::Get: s.ui->ClickGetButton(); break;
            case Step::Cancel: s.ui->ClosePanel(); break;
            case Step::Unbind: s.ui->SetTreasureChestInfo(nullptr); break;
        }
    }
    int openings = 0;
    // Searching with position 0 matches only at the start of the line. Item 100000 is in the basic
    // list once, so each such line is one opening; the space after the id keeps longer ids out.
    for (const std::string& line : s.drops.lines) openings += line.rfind("item 100000 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(openings, c.openings);
    EXPECT_EQ(s.ui->treasureChestPanelOn, c.panelOnAfter);
    EXPECT_EQ(rt::Time::timeScale(), c.panelOnAfter ? 0.0f : 1.0f) << "no pause without an open panel";
    if (c.openings > 0) {
        bool bonus = false;
        for (const std::string& line : s.drops.lines) bonus = bonus || line.rfind("item 13501 x3", 0) == 0;
        EXPECT_TRUE(bonus) << "every chest grants its bonus list";
    }
}

// Cancelling closes the panel but keeps the binding, so a Get after it still opens the chest, and
// a new Open shows the contents. Once the chest has been opened, a further Get or Open does
// nothing: the openings stay at 1 and the panel stays closed.
INSTANTIATE_TEST_SUITE_P(
    Orders, ChestEventOrders,
    ::testing::Values(OrderCase{"OpenThenGet", {Step::Open, Step::Get}, 1, false},
                      OrderCase{"GetTwiceInOneFrame", {Step::Open, Step::Get, Step::Get}, 1, false},
                      OrderCase{"GetAfterCancelOpensTheKeptChest", {Step::Open, Step::Cancel, Step::Get}, 1, false},
                      OrderCase{"CancelThenOpenAgainThenGet", {Step::Open, Step::Cancel, Step::Open, Step::Get}, 1, false},
                      OrderCase{"CancelKeepsTheContents", {Step::Open, Step::Cancel, Step::Open}, 0, true},
                      OrderCase{"GetThenOpenAgainShowsNothing", {Step::Open, Step::Get, Step::Open}, 1, false},
                      OrderCase{"NoBoundChestOpensNothing", {Step::Unbind, Step::Open, Step::Get}, 0, false}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
