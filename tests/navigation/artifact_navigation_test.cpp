// The artifact tab's cursor on the tab the game builds: the grid's steps over grid shapes (the
// wrap down and the short last row), the opening box over badges and switches, the order after a
// filter, the zone table (a zone, a few inputs, where the cursor lands, what it stands on, what
// the tab shows and whether the cancel was used), creating an artifact through the popups, and
// with a keyboard on a stepped real clock the edge exits of the grid and of the detail buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "artifacts/artifact_ui.h"
#include "hud/menu_test_world.h"
#include "keyed_menu_test.h"
#include "input/keyboard_checker.h"
#include "navigation/menu_tab_navigation.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using Zone = ArtifactNavigation::FocusZone;
constexpr int kZirl = ArtifactUI::kZirlItem;
constexpr int kNoSuchMaterial = 12199;  // held by nobody
// The result of a step that leaves the grid upwards instead of reaching a box.
constexpr int kLeaveUp = ArtifactNavigation::kLeaveUp;

// ------------------------------------------------------------------ the grid's rules

struct StepCase {
    // One step in a grid whose boxes are numbered row by row from the top. Up is +1 in y and down
    // is -1, so moving down raises the position by the number of columns: from 3 to 11 with 8
    // columns.
    std::string name;
    int count;
    int columns;
    int pos;
    rt::Vec2i dir;
    int expected;
};

class ArtifactGridStep : public ::testing::TestWithParam<StepCase> {};

// Only down wraps. From 101, in column 5 of the last row, it goes to 5. From 95 the box below
// would be 103, one past the end, so it lands on 102, the last box. Left and right stop at the
// ends of a row, and up from the first row returns kLeaveUp.
TEST_P(ArtifactGridStep, OneStep) {
    const StepCase& c = GetParam();
    EXPECT_EQ(ArtifactNavigation::GridStep(c.pos, c.dir, c.count, c.columns), c.expected);
}

// Mostly the tab's own shape: 103 boxes in rows of 8 (twelve full rows and a last row of 7).
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactGridStep,
    ::testing::Values(
        StepCase{"DownToTheBoxBelow", 103, 8, 3, {0, -1}, 11},
        StepCase{"DownFromTheLastRowWrapsToTheFirstRowsColumn", 103, 8, 101, {0, -1}, 5},
        StepCase{"DownAboveAShortLastRowLandsOnTheLastBox", 103, 8, 95, {0, -1}, 102},
        StepCase{"DownFromALastRowWiderThanTheFirstWrapsToZero", 5, 8, 4, {0, -1}, 4},
        StepCase{"DownInOneRowDoesNothing", 6, 8, 2, {0, -1}, 2},
        StepCase{"DownInOneFullRowDoesNothing", 8, 8, 7, {0, -1}, 7},
        StepCase{"DownOnTheLastRowOfTwoWraps", 12, 6, 9, {0, -1}, 3},
        StepCase{"UpFromTheFirstRowLeavesTheGrid", 103, 8, 6, {0, 1}, kLeaveUp},
        StepCase{"UpToTheBoxAbove", 103, 8, 98, {0, 1}, 90},
        StepCase{"LeftOnColumnZeroStays", 103, 8, 16, {-1, 0}, 16},
        StepCase{"LeftAlongTheRow", 103, 8, 17, {-1, 0}, 16},
        StepCase{"RightOnTheLastColumnStays", 103, 8, 15, {1, 0}, 15},
        StepCase{"RightOnTheLastBoxStays", 103, 8, 102, {1, 0}, 102},
        StepCase{"RightAlongTheRow", 103, 8, 14, {1, 0}, 15},
        StepCase{"ASingleColumnWrapsDownToTheTop", 3, 1, 2, {0, -1}, 0}),
    test_support::CaseName{});

// The result is a position in the order, not an artifact number: with 12 and 9 upgradable and no
// matching switch on, it is 2, where 12 stands. The order decides, not the sequence in which the
// upgradable artifacts are listed.
TEST(ArtifactOpeningBox, TheFirstUpgradableWithItsSwitchOnThenTheFirstUpgradableThenTheFirst) {
    const std::vector<int> order = {40, 7, 12, 3, 9};
    struct Case {
        const char* name;
        std::vector<int> upgradable;
        std::vector<int> switchedOn;
        int expected;
    };
    const Case cases[] = {
        {"an upgradable box with its switch on wins over an earlier one without", {7, 3}, {3, 40}, 3},
        {"without a switch on, the first upgradable", {12, 9}, {40, 7}, 2},
        {"nothing upgradable: the first box", {}, {40, 7, 12}, 0},
        {"the first of two upgradable boxes with their switches on", {9, 3}, {9, 3}, 3},
    };
    for (const Case& c : cases) {
        // Turns a list into a membership test. The inner function keeps a reference to the list,
        // which belongs to the case and outlives the call.
        const auto in = [](const std::vector<int>& v) { return [&v](int n) { return std::ranges::count(v, n) > 0; }; };
        EXPECT_EQ(ArtifactNavigation::FirstBoxToOpen(order, in(c.upgradable), in(c.switchedOn)), c.expected) << c.name;
    }
    // An empty order gives 0 even though both tests accept everything, so a caller cannot take the
    // result as proof that a box exists.
    EXPECT_EQ(ArtifactNavigation::FirstBoxToOpen({}, [](int) { return true; }, [](int) { return true; }), 0);
}

// ------------------------------------------------------------------ the tab

// Calls the navigator every frame, as the router does on tab 5.
class RouterStandIn : public rt::Component {
public:
    // Looks the navigator up anew each frame, so frames that run before it exists do nothing.
    void update() override {
        if (ArtifactNavigation* nav = gameObject().getComponent<ArtifactNavigation>()) nav->HandleArtifactNavigation();
    }
};

// Sets the tab up in a fixed order: Prepare, then the costs and switches a test needs, then Open,
// which chooses the first box from them. After that a test moves the cursor by direct calls or by
// keys and reads the zone, the position and the framed widget.
class ArtifactCursor : public test::KeyedMenuTest {
protected:
    // The menu world with the create/upgrade popup; no artifact can be created but those given
    // to Craftable before the tab opens.
    test::MenuWorld& Prepare(bool keyboard = false) {
        test::MenuWorld& w = StartWithKeys<RouterStandIn>(keyboard);
        BuildArtifactPanelShell(*w.scene.createObject("Canvas2"));
        // Gives every artifact a price nobody can pay, so a badge appears only where a test asks
        // for one and the opening box is predictable.
        for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) Cost(n, {{kNoSuchMaterial, 1}});
        w.player->GetZirls(1000);
        return w;
    }
    // Replaces the materials of the first level, the ones used to create the artifact. Further
    // levels keep what they have.
    void Cost(int n, std::vector<ArtifactManager::UpgradeMaterial> list) {
        auto& levels = W().artifacts->artifactUpMats[static_cast<std::size_t>(n)].needsItems;
        // An artifact without any level gets one first, since the next line writes to entry 0.
        if (levels.empty()) levels.resize(1);
        levels[0] = std::move(list);
    }
    // Artifact n can be created for 10 Zirl and 10 more.
    void Craftable(int n) { Cost(n, {{kZirl, 10}, {kZirl, 10}}); }
    // Two entries of the same material make two slots in the upgrade popup, which the tests on
    // moving through the materials need. Creating the artifact costs 20 in total.
    ArtifactNavigation& Open() {
        W().menu->nowSelectOption = MainCenterUI::kArtifactTab;
        // The artifact tab is selected before the panel opens, so that the panel comes up on it.
        // The navigator is fetched only afterwards.
        W().menu->SetOptionPanelOn(true);
        nav = W().gameManager->getComponent<ArtifactNavigation>();
        EXPECT_NE(nav, nullptr);
        // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(nav && nav->Prepared());
        return *nav;
    }
    // Names the widget the frame stands on, or "(none)" when there is no target or the frame is
    // hidden. It reads nav, so Open has to run first.
    std::string Target() const {
        const rt::GameObject* t = nav->CursorTarget();
        if (!t || !nav->Highlight().Showing()) return "(none)";
        // A material slot's frame stands on its icon.
        if (t->name() == "Img" && t->parent() && t->parent()->parent()) return std::string(t->parent()->parent()->name());
        return std::string(t->name());
    }
    bool Shown(const std::string& path) const { return W().Shown(path.c_str()); }
    bool DetailShown() const { return Shown(std::string(ArtifactUI::kPanelPath) + "/ContentsPopup"); }
    bool InfoShown() const { return Shown(std::string(ArtifactUI::kPanelPath) + "/InfoPopup"); }
    bool UpgradeShown() const { return Shown(std::string(ArtifactUI::kUpgradePopupPath)); }
    ArtifactNavigation* nav = nullptr;
};

// Which artifacts can be created, which have their notification switch off, and the artifact the
// cursor must open on.
struct OpeningCase {
    std::string name;
    std::vector<int> craftable;
    std::vector<int> switchedOff;
    int expectedArtifact;
};

class ArtifactOpening : public ArtifactCursor, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(ArtifactOpening, PicksTheBoxByBadgesAndSwitches) {
    const OpeningCase& c = GetParam();
    Prepare();
    for (int n : c.craftable) Craftable(n);
    // Costs and switches are set before Open, because the first box is chosen while the tab opens.
    for (int n : c.switchedOff) W().artifacts->SetArtifactNotificationOn(n, false);
    ArtifactNavigation& n = Open();
    EXPECT_EQ(n.currentZone, Zone::ItemGrid);
    EXPECT_EQ(n.CurrentArtifact(), c.expectedArtifact);
    EXPECT_EQ(Target(), "ItemBox" + std::to_string(c.expectedArtifact));
    // The grid steps depend on these two values: 103 boxes in 8 columns, the shape used by the
    // step table above.
    EXPECT_EQ(n.cachedColumns, 8);
    EXPECT_EQ(n.visualOrder.size(), 103u);
}

// With 30 and 12 creatable, switching 12 off moves the choice to 30. With both off the switches no
// longer decide, and 12 wins because it comes earlier in the grid.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactOpening,
    ::testing::Values(OpeningCase{"NothingToCreateTheFirstBox", {}, {}, 0},
                      OpeningCase{"TheFirstCreatableBoxWithItsSwitchOn", {30, 12}, {12}, 30},
                      OpeningCase{"EverySwitchOffTheFirstCreatable", {30, 12}, {12, 30}, 12}),
    test_support::CaseName{});

TEST_F(ArtifactCursor, AFilterOrdersTheShownBoxesAndPutsTheCursorOnItsFirstCreatable) {
    Prepare();
    // The first slime artifact in the list's order, and a later one that can be created.
    std::vector<int> slimes;
    for (int n : ArtifactUI::DisplayOrder())
        if (W().artifacts->GetArtifactCategory(n) == ArtifactManager::ArtifactCategory::Slime) slimes.push_back(n);
    ASSERT_GE(slimes.size(), 3u);
    // The third slime artifact rather than the first, so landing on it shows that the badge was
    // followed and not just the start of the list.
    Craftable(slimes[2]);
    ArtifactNavigation& n = Open();
    n.SwitchToMainTabs();  // anywhere but the grid
    W().artifactUI->OnFilterButtonClick(static_cast<int>(ArtifactManager::ArtifactCategory::Slime));
    EXPECT_EQ(n.visualOrder, slimes);
    EXPECT_EQ(n.currentZone, Zone::ItemGrid);
    EXPECT_EQ(n.CurrentArtifact(), slimes[2]);

    // A filter that shows no box hides the cursor.
    for (int s : slimes) W().Find((std::string(ArtifactUI::kPanelPath) + "/ListPopup/ScrollRect/Contents/ItemBox" + std::to_string(s)).c_str())->setActive(false);
    n.OnFilterChanged();
    EXPECT_TRUE(n.visualOrder.empty());
    EXPECT_FALSE(n.Highlight().Showing());
}

// ------------------------------------------------------------------ the zone table

enum class In { Up, Down, Left, Right, Confirm, Cancel, ToTabs, ToNotify };

// A start position, a series of inputs and the complete state expected after the last one. What
// endPosition counts depends on the end zone; PositionIn makes the choice.
struct ZoneCase {
    std::string name;
    int startPosition;  // the grid position the inputs start from
    std::vector<In> inputs;
    Zone endZone;
    int endPosition;
    std::string widget;       // what the frame stands on
    std::string shows;        // "detail", "info", "upgrade": the popup that shows at the end
    bool cancelConsumed;
};

// Each zone keeps its own index, so this reads the one that belongs to the current zone. The home
// button is a single widget and counts as 0. There is no default, so a compiler can warn when a
// zone is added without a case here.
int PositionIn(const ArtifactNavigation& n) {
    switch (n.currentZone) {
    case Zone::ItemGrid: return n.gridVisualIndex;
    case Zone::DetailButtons: return n.detailButtonIndex;
    case Zone::UpgradePopup: return n.upgradeElementIndex;
    case Zone::MainTabs: return n.mainTabIndex;
    case Zone::FilterTabs: return n.filterTabIndex;
    case Zone::HomeButton: return 0;
    }
    return -1;
}

class ArtifactZones : public ArtifactCursor, public ::testing::WithParamInterface<ZoneCase> {};

// All 103 boxes in rows of 8; artifact 9 (position 9) can be created from two Zirl slots.
TEST_P(ArtifactZones, InputsFromAGridPosition) {
    const ZoneCase& c = GetParam();
    Prepare();
    Craftable(9);
    ArtifactNavigation& n = Open();
    // Artifact 9 is the only one that can be created, so the tab must open on it. The rows that
    // confirm on box 9 rely on its position and number being equal.
    ASSERT_EQ(n.gridVisualIndex, 9);
    n.gridVisualIndex = c.startPosition;
    // A step of zero moves the frame to the position just written. It opens no detail popup, which
    // is why rows starting at 3 still show the information popup.
    n.MoveDirection(0, 0);
    for (In in : c.inputs) {
        // Cleared before each input, so the value checked at the end belongs to the last input and
        // not to an earlier cancel.
        n.cancelConsumed = false;
        switch (in) {
        case In::Up: n.MoveDirection(0, 1); break;
        case In::Down: n.MoveDirection(0, -1); break;
        case In::Left: n.MoveDirection(-1, 0); break;
        case In::Right: n.MoveDirection(1, 0); break;
        case In::Confirm: n.ConfirmSelection(); break;
        case In::Cancel: n.CancelSelection(); break;
        case In::ToTabs: n.SwitchToMainTabs(); break;
        case In::ToNotify: n.SwitchToNotifyFromGrid(); break;
        }
    }
    EXPECT_EQ(n.currentZone, c.endZone);
    EXPECT_EQ(PositionIn(n), c.endPosition);
    EXPECT_EQ(Target(), c.widget);
    // The upgrade popup lies over the detail popup, so both show at once. The information popup
    // shows only when the detail does not.
    EXPECT_EQ(DetailShown(), c.shows == "detail" || c.shows == "upgrade");
    EXPECT_EQ(InfoShown(), c.shows == "info");
    EXPECT_EQ(UpgradeShown(), c.shows == "upgrade");
    EXPECT_EQ(n.cancelConsumed, c.cancelConsumed);
    EXPECT_EQ(W().menu->nowSelectOption, MainCenterUI::kArtifactTab) << "moving along the tabs changes no tab";
}

// In the upgrade popup 0 is the close button, 1 and 2 the materials and 3 the upgrade button, so
// three steps up from 3 end on 0. The notification switch is detail button 1 while the create
// button shows, but 0 in the information popup, where it stands alone. The main tabs stop at their
// end: three steps down from tab 3 give 4, 5 and 5. The filters stop at 3 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactZones,
    ::testing::Values(
        ZoneCase{"AStepOpensTheDetailOfTheNewBox", 9, {In::Right}, Zone::ItemGrid, 10, "ItemBox10", "detail", false},
        ZoneCase{"UpFromTheFirstRowToTheFilterInUse", 3, {In::Up}, Zone::FilterTabs, 0, "Filter0", "info", false},
        ZoneCase{"AlongTheFiltersToTheLastAndNoFurther", 3, {In::Up, In::Right, In::Right, In::Right, In::Right}, Zone::FilterTabs, 3, "Filter3", "info", false},
        ZoneCase{"DownFromTheFiltersToTheBoxLastUnderTheCursor", 3, {In::Up, In::Right, In::Down}, Zone::ItemGrid, 3, "ItemBox3", "info", false},
        ZoneCase{"UpFromTheFiltersToTheHomeButton", 3, {In::Up, In::Up}, Zone::HomeButton, 0, "CloseBt", "info", false},
        ZoneCase{"DownFromHomeToTheShownSwitch", 3, {In::Up, In::Up, In::Down}, Zone::DetailButtons, 0, "NotifyOn", "info", false},
        ZoneCase{"CancelOnTheFiltersIsConsumedAndStays", 3, {In::Up, In::Right, In::Cancel}, Zone::FilterTabs, 1, "Filter1", "info", true},
        ZoneCase{"CancelInTheGridIsLeftToTheRouter", 3, {In::Cancel}, Zone::ItemGrid, 3, "ItemBox3", "info", false},
        ZoneCase{"ConfirmOnABoxOpensItsPopupOnTheFirstButton", 9, {In::Confirm}, Zone::DetailButtons, 0, "BuyBt", "detail", false},
        ZoneCase{"UpFromABottomButtonToTheSwitch", 9, {In::Confirm, In::Up}, Zone::DetailButtons, 1, "NotifyOn", "detail", false},
        ZoneCase{"DownFromTheSwitchToTheCreateButton", 9, {In::Confirm, In::Up, In::Down}, Zone::DetailButtons, 0, "BuyBt", "detail", false},
        ZoneCase{"LeftFromTheSwitchBackToTheBox", 9, {In::Confirm, In::Up, In::Left}, Zone::ItemGrid, 9, "ItemBox9", "detail", false},
        ZoneCase{"CancelOnTheDetailButtonsBackToTheBox", 9, {In::Confirm, In::Cancel}, Zone::ItemGrid, 9, "ItemBox9", "detail", true},
        ZoneCase{"ConfirmOnCreateOpensTheUpgradePopupOnItsButton", 9, {In::Confirm, In::Confirm}, Zone::UpgradePopup, 3, "UpgradeBt", "upgrade", false},
        ZoneCase{"UpFromUpgradeToTheLastMaterial", 9, {In::Confirm, In::Confirm, In::Up}, Zone::UpgradePopup, 2, "NeedItem1", "upgrade", false},
        ZoneCase{"UpThroughTheMaterialsToTheCloseButton", 9, {In::Confirm, In::Confirm, In::Up, In::Up, In::Up}, Zone::UpgradePopup, 0, "CloseBt", "upgrade", false},
        ZoneCase{"UpOnTheCloseButtonStays", 9, {In::Confirm, In::Confirm, In::Up, In::Up, In::Up, In::Up}, Zone::UpgradePopup, 0, "CloseBt", "upgrade", false},
        ZoneCase{"DownFromTheCloseButtonToTheFirstMaterial", 9, {In::Confirm, In::Confirm, In::Up, In::Up, In::Up, In::Down}, Zone::UpgradePopup, 1, "NeedItem0", "upgrade", false},
        ZoneCase{"DownFromTheLastMaterialToUpgrade", 9, {In::Confirm, In::Confirm, In::Up, In::Down}, Zone::UpgradePopup, 3, "UpgradeBt", "upgrade", false},
        ZoneCase{"CancelInTheUpgradePopupClosesItOntoTheFirstButton", 9, {In::Confirm, In::Confirm, In::Up, In::Cancel}, Zone::DetailButtons, 0, "BuyBt", "detail", true},
        ZoneCase{"ConfirmOnTheCloseButtonClosesItOntoTheFirstButton", 9, {In::Confirm, In::Confirm, In::Up, In::Up, In::Up, In::Confirm}, Zone::DetailButtons, 0, "BuyBt", "detail", false},
        ZoneCase{"ConfirmOnAMaterialDoesNothing", 9, {In::Confirm, In::Confirm, In::Up, In::Confirm}, Zone::UpgradePopup, 2, "NeedItem1", "upgrade", false},
        ZoneCase{"TheRightEdgeShowsTheInformationSwitch", 7, {In::ToNotify}, Zone::DetailButtons, 0, "NotifyOn", "info", false},
        ZoneCase{"LeftFromTheInformationSwitchBackToTheBox", 7, {In::ToNotify, In::Left}, Zone::ItemGrid, 7, "ItemBox7", "info", false},
        ZoneCase{"TheTabsStartOnTheArtifactTab", 8, {In::ToTabs}, Zone::MainTabs, 3, "ArtifactTab", "info", false},
        ZoneCase{"AlongTheTabsWithoutWrapping", 8, {In::ToTabs, In::Down, In::Down, In::Down}, Zone::MainTabs, 5, "SettingTab", "info", false},
        ZoneCase{"UpTheTabsInTheirOrderOnScreen", 8, {In::ToTabs, In::Up}, Zone::MainTabs, 2, "InvenTab", "info", false},
        ZoneCase{"ConfirmOnTheArtifactTabReturnsToTheBox", 8, {In::ToTabs, In::Confirm}, Zone::ItemGrid, 8, "ItemBox8", "info", false},
        ZoneCase{"CancelOnTheTabsReturnsToTheBox", 8, {In::ToTabs, In::Up, In::Cancel}, Zone::ItemGrid, 8, "ItemBox8", "info", true}),
    test_support::CaseName{});

// With nothing to create the cursor opens on box 0, already in the first row. One step up then has
// to skip the hidden filters instead of landing on a widget that does not show.
TEST_F(ArtifactCursor, UpFromTheFirstRowReachesHomeWhenTheFiltersAreHidden) {
    Prepare();
    ArtifactNavigation& n = Open();
    W().Find((std::string(ArtifactUI::kPanelPath) + "/ListPopup/FilterButtons").c_str())->setActive(false);
    n.MoveDirection(0, 1);
    EXPECT_EQ(n.currentZone, Zone::HomeButton);
    EXPECT_EQ(Target(), "CloseBt");
}

// The cursor starts on the upgrade button, where no name shows and the value is -1. Going up
// passes slot 1 and then slot 0, since the last material lies next to the button.
TEST_F(ArtifactCursor, EachMaterialUnderTheCursorShowsItsName) {
    Prepare();
    Craftable(9);
    ArtifactNavigation& n = Open();
    n.ConfirmSelection();
    n.ConfirmSelection();
    ASSERT_EQ(n.currentZone, Zone::UpgradePopup);
    EXPECT_EQ(W().artifactUI->nowItemInfoBox, -1);
    n.MoveDirection(0, 1);
    EXPECT_EQ(W().artifactUI->nowItemInfoBox, 1);
    n.MoveDirection(0, 1);
    EXPECT_EQ(W().artifactUI->nowItemInfoBox, 0);
    n.MoveDirection(0, 1);
    EXPECT_EQ(W().artifactUI->nowItemInfoBox, -1) << "the close button hides the name";
}

// Follows the whole path with confirm alone. The two slots of 10 Zirl are both charged, which
// leaves 980 of the 1000 given in Prepare.
TEST_F(ArtifactCursor, ConfirmOnUpgradeCreatesTheArtifactAndReturnsToTheDetailButtons) {
    Prepare();
    Craftable(9);
    ArtifactNavigation& n = Open();
    n.ConfirmSelection();  // the detail popup, on "BuyBt"
    n.ConfirmSelection();  // the upgrade popup, on "UpgradeBt"
    n.ConfirmSelection();  // create
    EXPECT_EQ(W().artifacts->GetArtifactLevel(9), 1);
    EXPECT_FALSE(UpgradeShown());
    EXPECT_EQ(n.currentZone, Zone::DetailButtons);
    EXPECT_EQ(n.detailButtonIndex, 0);
    EXPECT_EQ(W().player->GetHaveZirls(), 980);
    // The owned artifact's popup: "Upgrade" at the left, "Equip" right of it, as drawn.
    EXPECT_EQ(Target(), "BuyBt");
    n.MoveDirection(1, 0);
    EXPECT_EQ(Target(), "SetMainBt");
    // A second step right must stay on the last button of the row. The switch can only be reached
    // by going up.
    n.MoveDirection(1, 0);
    EXPECT_EQ(Target(), "SetMainBt") << "the switch is not in the row";
}

// ------------------------------------------------------------------ keys on a stepped clock

TEST_F(ArtifactCursor, HoldingLeftOnColumnZeroReachesTheTabsAndHoldingRightReturns) {
    Prepare(true);
    ArtifactNavigation& n = Open();
    n.gridVisualIndex = 16;
    n.MoveDirection(0, 0);
    Down(rt::Key::LeftArrow);
    Frames(22);
    EXPECT_EQ(n.currentZone, Zone::ItemGrid);
    Frames(3);
    EXPECT_EQ(n.currentZone, Zone::MainTabs);
    EXPECT_EQ(Target(), "ArtifactTab");
    Frames(30);
    Up(rt::Key::LeftArrow);
    Down(rt::Key::RightArrow);
    Frames(30);
    Up(rt::Key::RightArrow);
    EXPECT_EQ(n.currentZone, Zone::ItemGrid);
    EXPECT_EQ(n.gridVisualIndex, 16);
}

TEST_F(ArtifactCursor, HoldingRightOnTheLastColumnShowsTheInformationSwitch) {
    Prepare(true);
    ArtifactNavigation& n = Open();
    // Opens the box as a touch does, without the navigator. The cursor has to follow to 15, the
    // last column of the second row, for the edge exit to apply.
    W().artifactUI->SetArtifactContentsPopup(15);  // a touch on the box at the row's end
    ASSERT_EQ(n.gridVisualIndex, 15);
    ASSERT_TRUE(DetailShown());
    Down(rt::Key::D);
    Frames(30);
    // D works like the right arrow in the grid. The exit also closes the detail popup, so the
    // switch reached is the one in the information popup.
    Up(rt::Key::D);
    EXPECT_EQ(n.currentZone, Zone::DetailButtons);
    EXPECT_EQ(Target(), "NotifyOn");
    EXPECT_FALSE(DetailShown());
    EXPECT_TRUE(InfoShown());
}

// A tap counts towards the exit only if the cursor was already on column 0 when the key went down.
// The tap that arrives there is an ordinary step, so it takes three taps from position 1.
TEST_F(ArtifactCursor, TwoLeftPressesWithinTheLongerWindowReachTheTabs) {
    Prepare(true);
    ArtifactNavigation& n = Open();
    n.gridVisualIndex = 1;
    n.MoveDirection(0, 0);
    Tap(rt::Key::LeftArrow);  // onto column 0: does not count
    Tap(rt::Key::LeftArrow);  // the first tap there
    ASSERT_EQ(n.currentZone, Zone::ItemGrid);
    Frames(15);  // the second press 0.34 s after the first: within 0.4 s
    Tap(rt::Key::LeftArrow);
    EXPECT_EQ(n.currentZone, Zone::MainTabs);

    n.SwitchToMainTabs();
    Tap(rt::Key::RightArrow);  // the first right tap on the tabs
    // A tap itself takes two frames, so 20 more make 22 x 0.02 = 0.44 s between the presses. That
    // is beyond the 0.4 s window, and the cursor stays on the tabs.
    Frames(20);                // 0.44 s: too slow
    Tap(rt::Key::RightArrow);
    EXPECT_EQ(n.currentZone, Zone::MainTabs);
}

// One way of pressing a key on the leftmost detail button. The grid position is compared only if
// the cursor returns.
struct DetailEdgeCase {
    std::string name;
    rt::Key key;
    bool tapTwice;  // else hold 0.6 s
    bool returns;
    int gridPosition;  // where it returns: the second press is also a step in the grid
};

class ArtifactDetailEdge : public ArtifactCursor, public ::testing::WithParamInterface<DetailEdgeCase> {};

TEST_P(ArtifactDetailEdge, OnTheLeftmostDetailButtonTheLeftArrowReturnsToTheGrid) {
    const DetailEdgeCase& c = GetParam();
    Prepare(true);
    Craftable(9);
    ArtifactNavigation& n = Open();
    n.ConfirmSelection();
    // Edge exits apply only on the leftmost button, so the test stops here if the popup opened on
    // another one.
    ASSERT_EQ(Target(), "BuyBt");
    if (c.tapTwice) {
        Tap(c.key);
        // Puts the presses 7 frames, 0.14 s, apart, well within the double tap window.
        Frames(5);
        Tap(c.key);
    } else {
        Down(c.key);
        Frames(30);
        Up(c.key);
    }
    EXPECT_EQ(n.currentZone == Zone::ItemGrid, c.returns);
    if (c.returns) {
        EXPECT_EQ(n.gridVisualIndex, c.gridPosition);
    }
}

// Holding returns to box 9 itself. With two taps the second press both returns to the grid and
// steps left in it, so the cursor ends on 8. A moves left elsewhere but does not trigger this
// exit, even when held for 0.6 s.
INSTANTIATE_TEST_SUITE_P(Table, ArtifactDetailEdge,
                         ::testing::Values(DetailEdgeCase{"TheLeftArrowHeld", rt::Key::LeftArrow, false, true, 9},
                                           DetailEdgeCase{"TheLeftArrowTwice", rt::Key::LeftArrow, true, true, 8},
                                           DetailEdgeCase{"AHeldDoesNotCount", rt::Key::A, false, false, 0}),
                         test_support::CaseName{});

// The press itself steps at once, from 0 to 1. The first repeat comes between 0.34 s and 0.36 s,
// and the next one within another 5 frames, so repeats run faster than the initial wait.
TEST_F(ArtifactCursor, AHeldKeyKeepsStepping) {
    Prepare(true);
    ArtifactNavigation& n = Open();
    Down(rt::Key::RightArrow);
    EXPECT_EQ(n.gridVisualIndex, 1);
    Frames(17);  // 0.34 s after the press
    EXPECT_EQ(n.gridVisualIndex, 1);
    Frames(1);  // 0.36 s
    EXPECT_EQ(n.gridVisualIndex, 2);
    Frames(5);
    EXPECT_EQ(n.gridVisualIndex, 3);
    Up(rt::Key::RightArrow);
    EXPECT_EQ(W().artifactUI->nowSelectNum, 3) << "each step opened the box's detail";
}

TEST_F(ArtifactCursor, EscapeStepsBackAndIsConsumedOutsideTheGrid) {
    Prepare(true);
    Craftable(9);
    ArtifactNavigation& n = Open();
    Tap(rt::Key::Enter);
    Tap(rt::Key::Enter);
    ASSERT_EQ(n.currentZone, Zone::UpgradePopup);
    // Press and release are separate here, so the flag can be read right after the press, before
    // further frames run. The router relies on it to know that the cancel was already used.
    Down(rt::Key::Escape);
    EXPECT_TRUE(n.cancelConsumed);
    Up(rt::Key::Escape);
    EXPECT_FALSE(UpgradeShown());
    EXPECT_EQ(Target(), "BuyBt");
}

}  // namespace
}  // namespace game
