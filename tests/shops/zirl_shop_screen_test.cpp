// The Zirl shop screen: the countdown formats, the deal names, the responsive grid, the Today tab
// in its states (clock, bought flags, pools), buying the day's deal from its button, the tabs'
// labels, the language, and back and home.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/localization.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "shops/responsive_grid_layout.h"
#include "support/case_name.h"
#include "zirl_shop_world.h"

namespace game::test {
namespace {

// ---------------------------------------------------------------- formats

struct FormatCase {
    const char* name;
    // A plain function pointer, so one table serves all the formats; a lambda without captures
    // converts to it as well.
    std::string (*format)(long long);
    long long seconds;
    const char* expected;
};

class CountdownFormat : public ::testing::TestWithParam<FormatCase> {
protected:
    // The expected strings are English, so the language is selected for each case and not left to
    // what an earlier test chose.
    void SetUp() override {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
    }
};

TEST_P(CountdownFormat, Reads) { EXPECT_EQ(GetParam().format(GetParam().seconds), GetParam().expected); }

// Hms lets the hours run on: 90000 / 3600 = 25. Dhms changes its form at 86400 seconds: one second
// less still reads 23:59:59, while from a whole day on it gives days, hours and minutes, so the 6
// seconds of the fifth row are left out.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownFormat,
    ::testing::Values(FormatCase{"Hms hours past a day are not wrapped", CashShopUI::FormatHms, 90000, "25:00:00"},
                      FormatCase{"Hms pads each field", CashShopUI::FormatHms, 3661, "01:01:01"},
                      FormatCase{"Dhms just under a day keeps the seconds", CashShopUI::FormatDhms, 86399, "23:59:59"},
                      FormatCase{"Dhms a whole day shows days", CashShopUI::FormatDhms, 86400, "1d 00:00"},
                      FormatCase{"Dhms drops the seconds", CashShopUI::FormatDhms, 3 * 86400 + 4 * 3600 + 5 * 60 + 6,
                                 "3d 04:05"},
                      FormatCase{"N0 groups thousands", [](long long v) { return CashShopUI::N0(v); }, 12000,
                                 "12,000"}),
    test_support::CaseName{});

// ---------------------------------------------------------------- names

struct NameCase {
    const char* name;
    int id;
    // A function and not a string, because the table is built before SetUp has started the
    // localization. The lookup then happens inside the test.
    std::string (*expected)();
};

class DealItemName : public CountdownFormat {};
class DealItemNameTable : public ::testing::TestWithParam<NameCase> {
protected:
    void SetUp() override {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
    }
};

std::string Text(const char* table, const std::string& key) { return LocalizationManager::GetLocalizedString(table, key); }

TEST_P(DealItemNameTable, Resolves) { EXPECT_EQ(CashShopUI::GetItemDisplayName(GetParam().id), GetParam().expected()); }

INSTANTIATE_TEST_SUITE_P(
    Table, DealItemNameTable,
    ::testing::Values(
        NameCase{"a jelly takes its grade", 12812,
                 [] {
                     // The table's text holds the word TARGET where the grade goes, and its 6
                     // characters are replaced. Without that word find returns npos and replace
                     // throws, so a text edited without it fails the test.
                     std::string s = Text("ItemUsingItem", "SlimeJelly2");
                     const std::string grade = Text("Inventory", "Mid");
                     s.replace(s.find("TARGET"), 6, grade);
                     return s;
                 }},
        NameCase{"a legend jelly", 13814,
                 [] {
                     std::string s = Text("ItemUsingItem", "SlimeJelly4");
                     s.replace(s.find("TARGET"), 6, Text("Inventory", "Legend"));
                     return s;
                 }},
        NameCase{"a special material from the using-item table", 13012,
                 [] { return Text("ItemUsingItem", ItemInfo::GetItemEnumName(13012)); }},
        NameCase{"an id the enumeration lacks reads as its number", 19999, [] { return std::string("19999"); }}),
    test_support::CaseName{});

TEST(DealTexts, WithoutATitleKeyTwoRewardsShowTheHeaderTitleAndOneLineEach) {
    rt::Localization::start();
    rt::Localization::selectLocale("en");
    // Several rewards share no single name, so the title falls back to the header's. The contents
    // give one reward per line in the given order, with a line break between them and none at the
    // end, and amounts are grouped: 1500 reads 1,500.
    const auto deal = ZirlDeal("pair", 900, {{22000, 1500}, {13012, 2}});
    EXPECT_EQ(CashShopUI::ResolveItemTitle(deal.get()), Text("CashShop", "TodayShopHeaderTitle"));
    EXPECT_EQ(CashShopUI::ResolveItemContents(deal.get()), CashShopUI::GetItemDisplayName(22000) + " x 1,500\n" +
                                                               CashShopUI::GetItemDisplayName(13012) + " x 2");
    // A single reward lends the deal its own name. A null deal is accepted too and gives an empty
    // title.
    const auto single = ZirlDeal("one", 900, {{13012, 2}});
    EXPECT_EQ(CashShopUI::ResolveItemTitle(single.get()), CashShopUI::GetItemDisplayName(13012));
    EXPECT_EQ(CashShopUI::ResolveItemTitle(nullptr), "");
    // SafeLoc tells two cases apart: an unknown key comes back in brackets, where it can be
    // noticed on screen, and an empty key gives an empty text without brackets.
    EXPECT_EQ(CashShopUI::SafeLoc("NoSuchShopKey"), "[NoSuchShopKey]") << "a missing text shows its key in brackets";
    EXPECT_EQ(CashShopUI::SafeLoc(""), "");
}

// ---------------------------------------------------------------- the responsive grid

struct GridCase {
    const char* name;
    float width;
    int columns;
    float cell;
};

class ResponsiveGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(ResponsiveGrid, PicksColumnsAndCells) {
    // Compute works from a width and a spacing alone, so no scene is needed. The height follows
    // from the width: a cell 320 wide is 320 * 0.678 = 216.96 high.
    ResponsiveGridLayout layout;
    const auto r = layout.Compute(GetParam().width, 20.0f);
    EXPECT_EQ(r.columns, GetParam().columns);
    EXPECT_NEAR(r.cellWidth, GetParam().cell, 1e-3f);
    EXPECT_NEAR(r.cellHeight, GetParam().cell * 0.678f, 1e-3f);
}

// A cell takes its share of the width less the gaps: (1000 - 2 * 20) / 3 = 320. Four columns there
// would give 235, below the least width of 240. At 3000 four columns would give 735, which is
// capped at 640. At 300 two columns would give 140, which is raised to 240, so the grid may become
// wider than its rectangle.
INSTANTIATE_TEST_SUITE_P(Table, ResponsiveGrid,
                         ::testing::Values(GridCase{"1000 wide three columns", 1000.0f, 3, 320.0f},
                                           GridCase{"600 wide two columns", 600.0f, 2, 290.0f},
                                           GridCase{"3000 wide four capped columns", 3000.0f, 4, 640.0f},
                                           GridCase{"too narrow keeps two at the least width", 300.0f, 2, 240.0f},
                                           GridCase{"2000 wide grows to four", 2000.0f, 4, 485.0f}),
                         test_support::CaseName{});

TEST(ResponsiveGridComponent, SetsTheGridFromItsRectangleAndFollowsItsWidth) {
    rt::Scene scene;
    rt::GameObject* go = rt::ui::createObject(scene, "Grid");
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000.0f, 400.0f});
    auto* grid = go->addComponent<rt::GridLayoutGroup>();
    // The spacing has to be set before Refresh, because it goes into the cell width.
    grid->setSpacing({20.0f, 20.0f});
    auto* responsive = go->addComponent<ResponsiveGridLayout>();
    responsive->Refresh();
    EXPECT_EQ(grid->constraint(), rt::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount(), 3);
    EXPECT_NEAR(grid->cellSize().x, 320.0f, 1e-3f);
    EXPECT_NEAR(grid->cellSize().y, 216.96f, 1e-3f);
    // No Refresh follows here: validating the changed rectangle has to be enough for the component
    // to notice the width and lay out two columns of (600 - 20) / 2 = 290.
    rt::rectOf(*go)->setSizeDelta({600.0f, 400.0f});
    rt::rectOf(*go)->ensureValid();
    EXPECT_EQ(grid->constraintCount(), 2) << "a new width lays the grid out again";
    EXPECT_NEAR(grid->cellSize().x, 290.0f, 1e-3f);
    EXPECT_FLOAT_EQ(responsive->lastWidth, 600.0f);
}

// ---------------------------------------------------------------- the Today tab

struct TodayCase {
    const char* name;
    // The fields up to weeklyPool are applied before the shop opens, and the rest is what the
    // opened tab has to show.
    bool synced;
    bool boughtDaily;
    bool boughtWeekly;
    bool weeklyPool;
    // What shows.
    bool overlay;
    bool dailySlot;
    bool weeklySlot;
    // A text key and not the text itself. The test also reads from it whether to expect a sold-out
    // button, so a row for a deal that can be bought must leave it empty.
    const char* dailyCondition;   // "" = the condition text hidden
    const char* weeklyCondition;
};

class TodayTab : public ::testing::TestWithParam<TodayCase> {};

TEST_P(TodayTab, ShowsItsParts) {
    const TodayCase& c = GetParam();
    ZirlShopWorld z;
    // A null deal stands for an empty weekly pool. Deals, clock and bought flags are all set
    // before OpenShop, so the test sees what a single opening makes of them.
    z.UseDeals(ZirlDeal("daily", 12000, {{22000, 3}}), c.weeklyPool ? ZirlDeal("weekly", 9000, {{22000, 5}}) : nullptr);
    if (c.synced) z.AtKst(2025, 12, 25, 10);
    if (c.boughtDaily) z.screen->GetRotation()->MarkHotDealPurchased(DailyShopRotation::HotSlot, "daily");
    if (c.boughtWeekly) z.screen->GetRotation()->MarkWeeklyPurchased(DailyShopRotation::WeeklySlot);
    z.OpenShop();
    ASSERT_TRUE(z.screen->IsOpen());
    EXPECT_EQ(z.screen->CurrentTab(), CashShopUI::ShopTab::Today);

    rt::GameObject* today = z.At("Today");
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(ZirlShopWorld::Active(today));
    EXPECT_EQ(ZirlShopWorld::Active(z.Deep(today, "LockedOverlay")), c.overlay);
    rt::GameObject* hot = z.Deep(today, "HotItem2");
    rt::GameObject* big = z.Deep(today, "BigItem2");
    EXPECT_EQ(ZirlShopWorld::Active(hot), c.dailySlot);
    EXPECT_EQ(ZirlShopWorld::Active(big), c.weeklySlot);
    // The limit text in the weekly heading hides together with its slot, so an empty pool leaves
    // no countdown without a deal.
    EXPECT_EQ(ZirlShopWorld::Active(z.Deep(z.Deep(today, "WeekRaw"), "LimitTx")), c.weeklySlot);
    const std::string limit = ZirlShopWorld::TextOf(z.Deep(z.Deep(today, "TodayRaw"), "LimitTx"));
    // Without the clock both slots are hidden and there is no time to count down from, so the
    // checks end with the lock's text.
    if (!c.synced) {
        EXPECT_EQ(limit, ZirlShopWorld::Cash("HotDealLockedNoServer"));
        return;
    }
    // 10:00 KST: 14 hours to the day's reset.
    EXPECT_NE(limit.find("14:00:00"), std::string::npos) << limit;
    EXPECT_EQ(ZirlShopWorld::TextOf(z.Deep(hot, "TitleTx")), CashShopUI::GetItemDisplayName(22000));

    for (auto [slot, condition, price] : {std::tuple{hot, c.dailyCondition, "12,000"}, std::tuple{big, c.weeklyCondition, "9,000"}}) {
        // With an empty weekly pool the weekly slot is hidden, and its button has nothing to show.
        if (!ZirlShopWorld::Active(slot)) continue;
        rt::GameObject* bt = slot->find("BuyButton");
        const bool soldOut = condition[0] != '\0';
        EXPECT_EQ(ZirlShopWorld::Active(bt->find("ConditionTx")), soldOut) << slot->name();
        // The button carries either its price or the reason it is sold out. The two texts must not
        // show together, and the button can be pressed only while it shows the price.
        EXPECT_EQ(ZirlShopWorld::Active(bt->find("ZirlTx")), !soldOut) << slot->name();
        EXPECT_EQ(ZirlShopWorld::Pressable(bt), !soldOut) << slot->name();
        const rt::Color tint = bt->getComponent<rt::Image>()->color();
        if (soldOut) {
            EXPECT_EQ(ZirlShopWorld::TextOf(bt->find("ConditionTx")), ZirlShopWorld::Cash(condition));
            EXPECT_EQ(tint, CashShopUI::SoldOutButtonTint);
        } else {
            EXPECT_EQ(ZirlShopWorld::TextOf(bt->find("ZirlTx")), price);
            EXPECT_EQ(tint, rt::Color::white());
        }
    }
}

// The second row has both deals for sale, and each other row changes one input from it, so a
// failing row points to the input behind it.
INSTANTIATE_TEST_SUITE_P(
    Table, TodayTab,
    ::testing::Values(
        TodayCase{"unsynced shows the lock and no deal", false, false, false, true, true, false, false, "", ""},
        TodayCase{"synced shows both deals", true, false, false, true, false, true, true, "", ""},
        TodayCase{"a bought daily deal is sold out", true, true, false, true, false, true, true, "HotDealSoldOut", ""},
        TodayCase{"a bought weekly deal is sold out", true, false, true, true, false, true, true, "",
                  "WeeklyShopSoldOut"},
        TodayCase{"an empty weekly pool hides the weekly section", true, false, false, false, false, true, false, "",
                  ""}),
    test_support::CaseName{});

TEST(TodayTabFlow, ASyncBeforeTheNextOpeningShowsTheDealsAndTheButtonBuysTheDealOnce) {
    ZirlShopWorld z;
    z.UseDeals(ZirlDeal("daily", 12000, {{22000, 3}}), ZirlDeal("weekly", 9000, {{22000, 5}}));
    z.OpenShop();
    // The first opening runs without a clock, so the shop has already been through its locked
    // state when the sync comes. The second opening has to bring the slot back.
    EXPECT_FALSE(ZirlShopWorld::Active(z.At("Today/DailySection/DailyGrid/HotItem2")));
    z.menu->SetOptionPanelOn(false);

    z.AtKst(2025, 12, 25, 10);
    // The 12500 cover the price of 12000 and leave 500, which the balance checks below look for.
    z.w.player->haveZirls = 12500;
    z.OpenShop();
    rt::GameObject* hot = z.At("Today/DailySection/DailyGrid/HotItem2");
    ASSERT_TRUE(ZirlShopWorld::Active(hot));
    rt::GameObject* bt = hot->find("BuyButton");
    ZirlShopWorld::Press(bt);
    EXPECT_EQ(z.w.player->GetHaveZirls(), 500);
    EXPECT_EQ(z.bag->GetItemAmountNum(22000), 3);
    EXPECT_FALSE(ZirlShopWorld::Pressable(bt)) << "sold out after the purchase";
    EXPECT_EQ(ZirlShopWorld::TextOf(bt->find("ConditionTx")), ZirlShopWorld::Cash("HotDealSoldOut"));
    // The purchase has to refresh the open screen by itself: the button and the balance in the top
    // bar are read without another opening.
    EXPECT_EQ(ZirlShopWorld::TextOf(z.At("TopBar/Status_All/StatusZirl/Text")), "500");
}

TEST(TodayTabFlow, TheCountdownTicksWithTheClockWhileOpen) {
    ZirlShopWorld z;
    z.UseDeals(ZirlDeal("daily", 100, {{22000, 1}}), nullptr);
    z.AtKst(2025, 12, 25, 23, 59, 50);
    z.OpenShop();
    rt::Text* limit = z.At("Today/DailySection/TodayRaw/LimitTx")->getComponent<rt::Text>();
    EXPECT_NE(limit->text().find("00:00:10"), std::string::npos) << limit->text();
    // The clock moves on 5 seconds while the shop stays open, and one frame has to be enough for
    // the text to follow. At 23:59:55 the day has 5 seconds left.
    z.AtKst(2025, 12, 25, 23, 59, 55);
    z.w.runner.frames(1);
    EXPECT_NE(limit->text().find("00:00:05"), std::string::npos) << limit->text();
}

// ---------------------------------------------------------------- frame

TEST(ZirlShopFrame, TabsSwitchPanelsAndLabelsAndFollowTheLanguage) {
    ZirlShopWorld z;
    z.OpenShop();
    rt::GameObject* tabBar = z.At("TabMenu");
    ASSERT_NE(tabBar, nullptr);
    // Two rows share the name TabMenu: z.At finds the shop's own, while the full path leads to the
    // menu's.
    EXPECT_FALSE(ZirlShopWorld::Active(z.w.scene.findIncludingInactive("Canvas/OptionPanel/TabMenu")))
        << "the hub's own tab row hides under the shop";
    rt::GameObject* costumeTab = tabBar->find("CostumeTap");
    ZirlShopWorld::Press(costumeTab);
    EXPECT_EQ(z.screen->CurrentTab(), CashShopUI::ShopTab::Costume);
    EXPECT_TRUE(ZirlShopWorld::Active(z.At("Costume")));
    EXPECT_FALSE(ZirlShopWorld::Active(z.At("Today")));
    EXPECT_TRUE(ZirlShopWorld::Active(costumeTab->find("LineFocus")));
    // The focus line has to leave the old tab as well as reach the new one.
    EXPECT_FALSE(ZirlShopWorld::Active(tabBar->find("TodayTap/LineFocus")));
    EXPECT_EQ(costumeTab->find("Text")->getComponent<rt::Text>()->color(), CashShopUI::TabSelectedColor);
    EXPECT_EQ(ZirlShopWorld::TextOf(costumeTab->find("Text")), ZirlShopWorld::Cash("TabCostume"));

    // The language changes with the shop open, and the label has to follow within a frame. Both
    // sides of the first check use the current language, so the second one makes sure that the
    // text has really left English.
    rt::Localization::selectLocale("ko");
    z.w.runner.frames(1);
    EXPECT_EQ(ZirlShopWorld::TextOf(costumeTab->find("Text")), ZirlShopWorld::Cash("TabCostume"));
    EXPECT_NE(ZirlShopWorld::Cash("TabCostume"), "Costumes") << "the Korean label";
    // The selected language is global, so it is set back for the tests that follow.
    rt::Localization::selectLocale("en");
}

TEST(ZirlShopFrame, BackReturnsToTheTabBeforeTheShopAndHomeClosesTheMenu) {
    ZirlShopWorld z;
    z.OpenShop();
    // Back closes the shop but not the menu, which goes to the info tab and shows its own tab row
    // again.
    ZirlShopWorld::Press(z.At("TopBar/Button_Back"));
    EXPECT_FALSE(z.screen->IsOpen());
    EXPECT_EQ(z.menu->nowSelectOption, MainCenterUI::kInfoTab);
    EXPECT_TRUE(z.menu->panelOn);
    EXPECT_TRUE(ZirlShopWorld::Active(z.w.scene.findIncludingInactive("Canvas/OptionPanel/TabMenu")));

    // The menu is still open, so choosing the tab is enough to bring the shop back. Home then
    // closes both.
    z.menu->SetTab(MainCenterUI::kShopTab);
    ASSERT_TRUE(z.screen->IsOpen());
    ZirlShopWorld::Press(z.At("TopBar/Button_Home"));
    EXPECT_FALSE(z.screen->IsOpen());
    EXPECT_FALSE(z.menu->panelOn);
}

TEST(ZirlShopFrame, EveryOpeningStartsOnTodayAndTheFunctionEntryOpensThePotionSettings) {
    ZirlShopWorld z;
    z.OpenShop();
    // The shop is left on another tab before the menu closes, so finding Today at the next opening
    // shows a real reset and not the tab it already had.
    z.screen->SwitchTab(CashShopUI::ShopTab::Function);
    rt::GameObject* entry = z.At("Function/AutoUsePotion");
    ASSERT_TRUE(ZirlShopWorld::Active(entry));
    EXPECT_EQ(ZirlShopWorld::TextOf(entry->find("TitleTx")), ZirlShopWorld::Cash("AutoUsePotionTitle"));
    EXPECT_TRUE(ZirlShopWorld::Pressable(entry->find("BuyButton")));
    z.menu->SetOptionPanelOn(false);
    z.OpenShop();
    EXPECT_EQ(z.screen->CurrentTab(), CashShopUI::ShopTab::Today);
    EXPECT_TRUE(ZirlShopWorld::Active(z.At("TabMenu/AutoPotionIcon")));
}

}  // namespace
}  // namespace game::test
