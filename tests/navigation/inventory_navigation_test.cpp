// The inventory tab's cursor over the tab's own widgets: the opening, the zone table (a zone and a
// position, one input, where the cursor lands and what it stands on), the edge exits, confirm on
// the equipment, and, with a keyboard, the held-key repeat against a border, holding through the
// grid's left column, the detail popup's press-then-move and press-and-hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/keyboard_checker.h"
#include "navigation/inventory_navigation.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui.h"
#include "screens/inventory_grid_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using InventoryZone = InventoryNavigation::FocusZone;

// Calls the navigator every frame, as the router does on tab 2.
class InventoryNavigationRouterStandIn : public rt::Component {
public:
    // Gives the navigator one call per frame. Worlds built without a keyboard have no such
    // component, and their tests call the navigator's methods themselves.
    void update() override {
        if (nav) nav->HandleInventoryNavigation();
    }
    InventoryNavigation* nav = nullptr;
};

class NavWorld {
public:
    explicit NavWorld(int items, bool keyboard = false) {
        KeyboardChecker::isPC = true;  // the frame shows
        if (keyboard) {
            // The scene is made current just for the keyboard variant, and the destructor uses the
            // input pointer to tell whether there is anything to undo.
            rt::Scene::setCurrent(&w.scene);
            input = w.scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
        }
        w.Build();
        // The items are in the bag before the tab opens, because the cursor's opening place
        // depends on whether the grid has cells.
        for (int i = 0; i < items; ++i) w.Add(100000);
        if (keyboard) w.gameManager->addComponent<InventoryNavigationRouterStandIn>()->nav = w.navigation;
        // The menu shows (its hub is not part of this scene).
        for (rt::GameObject* p = w.Find(InventoryUI::kInvenPanelPath); p; p = p->parent()) p->setActive(true);
        w.inventory->SetInventoryPanel(true);
        // The cells are built over frames after the tab opens, so the constructor waits for them.
        // Tests can then index the cells and the cursor at once.
        w.FramesUntilBuilt();
        nav = w.navigation;
    }
    ~NavWorld() {
        if (input) rt::Scene::setCurrent(nullptr);
    }
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    std::string Target() const {
        const rt::GameObject* t = nav->CursorTarget();
        return t ? std::string(t->name()) : std::string("(none)");
    }
    // Frames are fixed at 0.02 s, so hold times in the tests can be counted: 50 frames are one
    // second.
    void Frames(int n) { w.runner.frames(n, 1.0f / 50.0f); }
    // Leaves the key down after its frame, so a test can hold it by running more frames and end
    // the hold with Release.
    void Press(rt::Key k) {
        input->queueEvent(rt::InputEvent::keyDown(k));
        Frames(1);
    }
    void Release(rt::Key k) {
        input->queueEvent(rt::InputEvent::keyUp(k));
        Frames(1);
    }
    void Tap(rt::Key k) {
        Press(k);
        Release(k);
    }

    // Owns the scene that input and nav point into, so those pointers must not be used after this
    // object is gone.
    test::InventoryGridWorld w;
    rt::InputSystem* input = nullptr;
    InventoryNavigation* nav = nullptr;
};

TEST(InventoryCursorOpening, OnTheLastVisibleCellOrOnTheEarring) {
    {
        // Three items fill cells 0 to 2, and the cursor opens on the last of them. With no items
        // there is no cell to stand on, so the second block expects the earring slot instead.
        NavWorld n(3);
        EXPECT_EQ(n.nav->currentZone, InventoryZone::ItemGrid);
        EXPECT_EQ(n.nav->CursorCell(), 2);
        EXPECT_TRUE(n.nav->Highlight().Showing());
        EXPECT_EQ(n.nav->CursorTarget(), n.w.inventory->GetInvenIconObjs()[2].get());
        EXPECT_EQ(n.nav->cachedColumnsPerRow, 6) << "the grid's viewport holds six cells a row";
    }
    {
        NavWorld n(0);
        EXPECT_EQ(n.nav->currentZone, InventoryZone::EquipmentSlots);
        EXPECT_EQ(n.Target(), "Earring");
    }
}

TEST(InventoryCursorOpening, ClosingHidesTheFrameAndIgnoresTouches) {
    NavWorld n(3);
    n.w.inventory->SetInventoryPanel(false);
    EXPECT_FALSE(n.nav->Highlight().Showing());
    // A touch on cell 0 would normally move the cursor there; with the tab closed the index must
    // stay at 2, where it opened.
    n.nav->OnInventorySlotClicked(0);
    EXPECT_EQ(n.nav->gridCursorIndex, 2) << "no cursor moves while the tab is closed";
}

TEST(InventoryCursorOpening, TouchControlsHideTheFrameButTheCursorStillMoves) {
    NavWorld n(3);
    // Both flags are cleared, so neither the platform nor a keyboard in use asks for the frame.
    // The move from cell 2 to cell 1 still takes place and reports true.
    KeyboardChecker::isPC = false;
    KeyboardChecker::keyboardOn = false;
    EXPECT_TRUE(n.nav->MoveDirection(-1, 0));
    EXPECT_EQ(n.nav->CursorCell(), 1);
    EXPECT_FALSE(n.nav->Highlight().Showing());
}

// ------------------------------------------------------------------ the zone table

enum class InventoryIn { Up, Down, Left, Right, Confirm, Toggle, EdgeLeft, EdgeRight };

// One row of the zone table: where the cursor is put, the inputs made in order, and the zone,
// position and widget expected after the last of them.
struct InventoryNavigationZoneCase {
    std::string name;
    InventoryZone zone;
    // The equipment ids in use are 1 and 2 for the weapon slots, 3 for the armor, 5 for the shoes,
    // 6 and 7 for the rings, 8 for the necklace and 10 for the earring. Negative ids are widgets
    // without an item slot of their own: -2 and -3 select the second and third weapon, -10 is the
    // artifact, and -11 to -13 are presets 0 to 2.
    int position;  // grid position, equipment id, button index or tab position
    std::vector<InventoryIn> inputs;
    InventoryZone endZone;
    int endPosition;
    std::string widget;  // the widget the frame stands on ("cell": the grid cell of the position)
};

// Each zone keeps its own index, so the one for the current zone is chosen here. The home button
// has a single place, 0, and -1 is left for a value outside the enum.
int PositionIn(const InventoryNavigation& nav) {
    switch (nav.currentZone) {
    case InventoryZone::ItemGrid: return nav.gridCursorIndex;
    case InventoryZone::EquipmentSlots: return nav.currentEquipSlotId;
    case InventoryZone::BottomButtons: return nav.bottomButtonIndex;
    case InventoryZone::MainTabs: return nav.mainTabIndex;
    case InventoryZone::FilterTabs: return nav.filterTabIndex;
    case InventoryZone::HomeButton: return 0;
    }
    return -1;
}

class InventoryZones : public ::testing::TestWithParam<InventoryNavigationZoneCase> {};

// Eight cells: a full row of six and a row of two; two weapons, the first weapon tab selected.
TEST_P(InventoryZones, OneInputFromAPosition) {
    const InventoryNavigationZoneCase& c = GetParam();
    NavWorld n(8);
    InventoryNavigation& nav = *n.nav;
    // The fields are written directly, and just the starting zone's index is set. The others keep
    // what the opening gave them, so the grid index is 7, the last of eight cells, in rows that
    // start elsewhere.
    nav.currentZone = c.zone;
    switch (c.zone) {
    case InventoryZone::ItemGrid: nav.gridCursorIndex = c.position; break;
    case InventoryZone::EquipmentSlots: nav.currentEquipSlotId = c.position; break;
    case InventoryZone::BottomButtons: nav.bottomButtonIndex = c.position; break;
    case InventoryZone::MainTabs: nav.mainTabIndex = c.position; break;
    case InventoryZone::FilterTabs: nav.filterTabIndex = c.position; break;
    case InventoryZone::HomeButton: break;
    }
    // The fields were changed without the navigator's knowledge, so the highlight would still be
    // on the opening cell. Rebuilding moves it onto the starting position.
    nav.RebuildVisibleItems();  // the frame on the starting position
    // The inputs are direct calls, so a row tests where a move leads and not how long a key is
    // held. Edge exits are called by themselves here; with keys they come from holding a
    // direction.
    for (InventoryIn in : c.inputs) {
        switch (in) {
        case InventoryIn::Up: nav.MoveDirection(0, 1); break;
        case InventoryIn::Down: nav.MoveDirection(0, -1); break;
        case InventoryIn::Left: nav.MoveDirection(-1, 0); break;
        case InventoryIn::Right: nav.MoveDirection(1, 0); break;
        case InventoryIn::Confirm: nav.ConfirmSelection(); break;
        case InventoryIn::Toggle: nav.ToggleZone(); break;
        case InventoryIn::EdgeLeft: nav.EdgeExit(-1); break;
        case InventoryIn::EdgeRight: nav.EdgeExit(1); break;
        }
    }
    EXPECT_EQ(nav.currentZone, c.endZone);
    EXPECT_EQ(PositionIn(nav), c.endPosition);
    if (c.widget == "cell") {
        ASSERT_EQ(nav.currentZone, InventoryZone::ItemGrid);
        // A grid cell is checked as an object, through the list of icons, where the other widgets
        // are checked by name.
        EXPECT_EQ(nav.CursorTarget(), n.w.inventory->GetInvenIconObjs()[static_cast<std::size_t>(nav.CursorCell())].get());
    } else {
        EXPECT_EQ(n.Target(), c.widget);
    }
    EXPECT_TRUE(nav.Highlight().Showing());
}

// Cells 0 to 5 form the first row, 6 and 7 the second. Down adds six: 1 reaches 7, while 3 would
// need cell 9 and goes to the buttons instead. Two kinds of return to the grid differ: Tab and
// confirm on a filter tab go back to the cursor's own index, 7, while the necklace's right edge
// uses the cell saved by an earlier edge exit, which is 0 as none was made. Confirm on selector -2
// makes the second weapon the selected one, so the cursor ends on slot 2.
INSTANTIATE_TEST_SUITE_P(
    Table, InventoryZones,
    ::testing::Values(
        InventoryNavigationZoneCase{"DownFromTheLastRowToTheFirstButtonUnderTheGrid", InventoryZone::ItemGrid, 7, {InventoryIn::Down}, InventoryZone::BottomButtons, 0, "Sort"},
        InventoryNavigationZoneCase{"DownWithNoCellBelowLeavesTheGrid", InventoryZone::ItemGrid, 3, {InventoryIn::Down}, InventoryZone::BottomButtons, 0, "Sort"},
        InventoryNavigationZoneCase{"DownToTheCellBelow", InventoryZone::ItemGrid, 1, {InventoryIn::Down}, InventoryZone::ItemGrid, 7, "cell"},
        InventoryNavigationZoneCase{"UpFromTheButtonsToTheFirstCellOfTheLastRow", InventoryZone::BottomButtons, 1, {InventoryIn::Up}, InventoryZone::ItemGrid, 6, "cell"},
        InventoryNavigationZoneCase{"RightAlongTheButtons", InventoryZone::BottomButtons, 0, {InventoryIn::Right}, InventoryZone::BottomButtons, 1, "Button_Add"},
        InventoryNavigationZoneCase{"UpFromTheTopRowToTheFilterTabs", InventoryZone::ItemGrid, 2, {InventoryIn::Up}, InventoryZone::FilterTabs, 0, "Tap0"},
        InventoryNavigationZoneCase{"LeftOnTheFirstFilterTabDoesNothing", InventoryZone::FilterTabs, 0, {InventoryIn::Left}, InventoryZone::FilterTabs, 0, "Tap0"},
        InventoryNavigationZoneCase{"RightOnTheLastFilterTabStays", InventoryZone::FilterTabs, 4, {InventoryIn::Right}, InventoryZone::FilterTabs, 4, "Tap4"},
        InventoryNavigationZoneCase{"UpWithoutAHomeButtonStays", InventoryZone::FilterTabs, 0, {InventoryIn::Up}, InventoryZone::FilterTabs, 0, "Tap0"},
        InventoryNavigationZoneCase{"ConfirmOnAFilterTabGoesBackToTheGridsCell", InventoryZone::FilterTabs, 0, {InventoryIn::Confirm}, InventoryZone::ItemGrid, 7, "cell"},
        InventoryNavigationZoneCase{"LeftStopsAtColumnZero", InventoryZone::ItemGrid, 6, {InventoryIn::Left}, InventoryZone::ItemGrid, 6, "cell"},
        InventoryNavigationZoneCase{"RightStopsAtTheLastCell", InventoryZone::ItemGrid, 7, {InventoryIn::Right}, InventoryZone::ItemGrid, 7, "cell"},
        InventoryNavigationZoneCase{"RightStopsAtTheRowsEnd", InventoryZone::ItemGrid, 5, {InventoryIn::Right}, InventoryZone::ItemGrid, 5, "cell"},
        InventoryNavigationZoneCase{"EarringUpToTheArtifact", InventoryZone::EquipmentSlots, 10, {InventoryIn::Up}, InventoryZone::EquipmentSlots, -10, "Artifact"},
        InventoryNavigationZoneCase{"ArtifactRightToTheFirstPreset", InventoryZone::EquipmentSlots, -10, {InventoryIn::Right}, InventoryZone::EquipmentSlots, -11, "Preset0"},
        InventoryNavigationZoneCase{"FirstPresetLeftToTheArtifact", InventoryZone::EquipmentSlots, -11, {InventoryIn::Left}, InventoryZone::EquipmentSlots, -10, "Artifact"},
        InventoryNavigationZoneCase{"LastPresetRightToTheNecklace", InventoryZone::EquipmentSlots, -13, {InventoryIn::Right}, InventoryZone::EquipmentSlots, 8, "Necklace"},
        InventoryNavigationZoneCase{"NecklaceDownToTheTopWeaponRow", InventoryZone::EquipmentSlots, 8, {InventoryIn::Down}, InventoryZone::EquipmentSlots, -2, "SelectWeapon1"},
        InventoryNavigationZoneCase{"SelectorUpToTheNecklace", InventoryZone::EquipmentSlots, -2, {InventoryIn::Up}, InventoryZone::EquipmentSlots, 8, "Necklace"},
        InventoryNavigationZoneCase{"ArmorRightToTheSelectedWeapon", InventoryZone::EquipmentSlots, 3, {InventoryIn::Right}, InventoryZone::EquipmentSlots, 1, "Weapon0"},
        InventoryNavigationZoneCase{"WeaponLeftToTheArmor", InventoryZone::EquipmentSlots, 1, {InventoryIn::Left}, InventoryZone::EquipmentSlots, 3, "Armor"},
        InventoryNavigationZoneCase{"WeaponDownToTheSecondRing", InventoryZone::EquipmentSlots, 1, {InventoryIn::Down}, InventoryZone::EquipmentSlots, 7, "Ring1"},
        InventoryNavigationZoneCase{"SecondRingUpToTheBottomWeaponRow", InventoryZone::EquipmentSlots, 7, {InventoryIn::Up}, InventoryZone::EquipmentSlots, 1, "Weapon0"},
        InventoryNavigationZoneCase{"FirstRingLeftStays", InventoryZone::EquipmentSlots, 6, {InventoryIn::Left}, InventoryZone::EquipmentSlots, 6, "Ring0"},
        InventoryNavigationZoneCase{"ShoesRightToTheSecondRing", InventoryZone::EquipmentSlots, 5, {InventoryIn::Right}, InventoryZone::EquipmentSlots, 7, "Ring1"},
        InventoryNavigationZoneCase{"ConfirmOnASelectorSwitchesAndMovesOntoItsSlot", InventoryZone::EquipmentSlots, -2, {InventoryIn::Confirm},
                 InventoryZone::EquipmentSlots, 2, "Weapon1"},
        InventoryNavigationZoneCase{"TabFromTheGridToTheEarring", InventoryZone::ItemGrid, 4, {InventoryIn::Toggle}, InventoryZone::EquipmentSlots, 10, "Earring"},
        InventoryNavigationZoneCase{"TabFromTheButtonsToTheEarring", InventoryZone::BottomButtons, 1, {InventoryIn::Toggle}, InventoryZone::EquipmentSlots, 10, "Earring"},
        InventoryNavigationZoneCase{"TabFromTheEquipmentBackToTheGrid", InventoryZone::EquipmentSlots, 3, {InventoryIn::Toggle}, InventoryZone::ItemGrid, 7, "cell"},
        InventoryNavigationZoneCase{"FirstPresetLeftEdgeOpensTheTabColumnOnTheInventory", InventoryZone::EquipmentSlots, -11, {InventoryIn::Left, InventoryIn::EdgeLeft},
                 InventoryZone::MainTabs, 2, "InvenTab"},
        InventoryNavigationZoneCase{"TheTabColumnsRightEdgeReturnsToTheSlotLastLeft", InventoryZone::EquipmentSlots, -11,
                 {InventoryIn::EdgeLeft, InventoryIn::Down, InventoryIn::EdgeRight}, InventoryZone::EquipmentSlots, -11, "Preset0"},
        InventoryNavigationZoneCase{"ConfirmOnTheOwnTabReturnsToTheEquipment", InventoryZone::EquipmentSlots, 3, {InventoryIn::EdgeLeft, InventoryIn::Confirm},
                 InventoryZone::EquipmentSlots, 3, "Armor"},
        InventoryNavigationZoneCase{"TheTabColumnStopsAtItsTop", InventoryZone::MainTabs, 0, {InventoryIn::Up}, InventoryZone::MainTabs, 0, "InfoTab"},
        InventoryNavigationZoneCase{"FirstButtonsLeftEdgeToTheSecondRing", InventoryZone::BottomButtons, 0, {InventoryIn::EdgeLeft}, InventoryZone::EquipmentSlots, 7, "Ring1"},
        InventoryNavigationZoneCase{"NecklaceRightEdgeToTheGridsSavedCell", InventoryZone::EquipmentSlots, 8, {InventoryIn::EdgeRight}, InventoryZone::ItemGrid, 0, "cell"},
        InventoryNavigationZoneCase{"NoExitThroughTheGridsRight", InventoryZone::ItemGrid, 5, {InventoryIn::EdgeRight}, InventoryZone::ItemGrid, 5, "cell"}),
    test_support::CaseName{});

TEST(InventoryEdges, TheGridsLeftExitLandsByTheRowsHeightThenOnTheSlotLastLeft) {
    struct Row {
        // The cell the cursor leaves from. With six columns, 0, 6 and 12 are the first cells of
        // the top, middle and bottom rows, each at the left edge.
        int position;
        std::string first;
    };
    // Eighteen cells in three rows.
    for (const Row& r : {Row{0, "Necklace"}, Row{6, "Weapon0"}, Row{12, "Ring1"}}) {
        SCOPED_TRACE(r.position);
        // A new world for each row is needed, because the landing by height applies just to the
        // first exit, before a slot has been left.
        NavWorld n(18);
        n.nav->gridCursorIndex = r.position;
        ASSERT_TRUE(n.nav->AtLeftEdge());
        n.nav->EdgeExit(-1);
        EXPECT_EQ(n.Target(), r.first);
        // The cursor is put on the necklace because its right edge leads back to the grid. Leaving
        // from there also makes the necklace the slot last left.
        n.nav->currentEquipSlotId = 8;
        n.nav->EdgeExit(1);  // back to the grid from the necklace
        EXPECT_EQ(n.nav->gridCursorIndex, r.position) << "the grid cell last left";
        n.nav->EdgeExit(-1);
        // The result is now the same for all three rows, so the remembered slot takes the place of
        // the row's height.
        EXPECT_EQ(n.Target(), "Necklace") << "later the slot last left";
    }
}

TEST(InventoryEdges, ThreeWeaponsStackTheirSelectorsUnderTheSelectedWeapon) {
    NavWorld n(0);
    // The third weapon changes the shape of the weapon block: the selected weapon has a row to
    // itself, and the two selectors share the row below it.
    n.w.equipment->weaponNum = 3;
    // The first weapon tab selected: [Weapon0], then [SelectWeapon1, SelectWeapon2].
    struct Step {
        int dx, dy;
        int id;
    };
    // From the necklace the walk goes down to weapon 1, down to selector -2, right to -3, right
    // again with no effect, up to 1, down to -2, and left out of the block to the armor, 3.
    n.nav->currentEquipSlotId = 8;
    // Collects the ids passed so far; its size numbers the step in a failure message.
    std::vector<int> walked;
    for (const Step& st : {Step{0, -1, 1}, Step{0, -1, -2}, Step{1, 0, -3}, Step{1, 0, -3}, Step{0, 1, 1},
                           Step{0, -1, -2}, Step{-1, 0, 3}}) {
        n.nav->MoveDirection(st.dx, st.dy);
        walked.push_back(n.nav->currentEquipSlotId);
        EXPECT_EQ(n.nav->currentEquipSlotId, st.id) << "after step " << walked.size();
    }
    n.nav->currentEquipSlotId = -3;
    // The edge is a matter of place in the row, not of zone: -3 ends its row and is an edge, while
    // -2 has a neighbour on its right and is not.
    EXPECT_TRUE(n.nav->AtRightEdge()) << "the last id of a weapon row is a right edge";
    n.nav->currentEquipSlotId = -2;
    EXPECT_FALSE(n.nav->AtRightEdge());
}

TEST(InventoryEdges, OnlyMovesThatChangeSomethingSound) {
    NavWorld n(8);
    // Cell 6 is in the first column, so left is blocked, and a move of (0, 0) has no direction.
    // Both return false and leave the sound count at 0; the step to cell 7 returns true and raises
    // it to 1.
    n.nav->gridCursorIndex = 6;
    EXPECT_FALSE(n.nav->MoveDirection(-1, 0));
    EXPECT_FALSE(n.nav->MoveDirection(0, 0));
    EXPECT_EQ(n.nav->moveSoundCount, 0);
    EXPECT_TRUE(n.nav->MoveDirection(1, 0));
    EXPECT_EQ(n.nav->moveSoundCount, 1);
}

TEST(InventoryEdges, ConfirmOnAGridCellOpensItsDetailPopup) {
    NavWorld n(3);
    // The cursor opened on cell 2, so moving it to 1 shows that confirm uses the cursor's cell and
    // not the opening one.
    n.nav->gridCursorIndex = 1;
    n.nav->ConfirmSelection();
    EXPECT_TRUE(n.w.inventory->itemDetailPopupOn);
    EXPECT_EQ(n.w.inventory->nowSelectItemSortNum, 1);
}

TEST(InventoryEdges, ConfirmOnAPresetSwitchesThePreset) {
    NavWorld n(0);
    // Ids fall as presets rise from -11, so -13 stands for preset 2.
    n.nav->currentEquipSlotId = -13;
    n.nav->ConfirmSelection();
    EXPECT_EQ(n.w.equipment->GetNowPresetNum(), 2);
    EXPECT_EQ(n.Target(), "Preset2");
}

// ------------------------------------------------------------------ with a keyboard

TEST(InventoryKeys, AnArrowHeldAgainstTheBorderStopsRepeatingAndANewPressTriesOnce) {
    NavWorld n(8, true);
    n.nav->gridCursorIndex = 6;
    // The press moves from 6 to 7, the last cell. The repeats that follow are blocked there, so
    // the sound count stays at 1 for the whole second.
    n.Press(rt::Key::RightArrow);
    EXPECT_EQ(n.nav->gridCursorIndex, 7);
    n.Frames(50);  // one second held against the last cell
    EXPECT_EQ(n.nav->gridCursorIndex, 7);
    EXPECT_EQ(n.nav->moveSoundCount, 1) << "a blocked move neither repeats nor sounds";
    // A blocked repeat sets the timer to infinity, which no number of frames can use up. The
    // direction is tried again after a new press.
    EXPECT_TRUE(std::isinf(n.nav->keyRepeat.timer));
    n.Release(rt::Key::RightArrow);
    n.Tap(rt::Key::LeftArrow);
    EXPECT_EQ(n.nav->gridCursorIndex, 6);
    // Below cell 6 there is no cell 12, so the press leaves the grid for the first button.
    n.Press(rt::Key::DownArrow);
    EXPECT_EQ(n.Target(), "Sort");
    n.Frames(20);  // past the first repeat: down is blocked under the grid
    EXPECT_EQ(n.Target(), "Sort");
    // Three moves made a sound: right to 7, left to 6 and down to the buttons. The blocked repeats
    // added none.
    EXPECT_EQ(n.nav->moveSoundCount, 3);
}

TEST(InventoryKeys, AHeldArrowRepeatsAcrossTheRow) {
    NavWorld n(8, true);
    n.nav->gridCursorIndex = 0;
    // The press itself moves from 0 to 1, and the two repeats bring the cursor to 2 and 3. A third
    // repeat would be due at 0.55 s, after the check.
    n.Press(rt::Key::RightArrow);
    n.Frames(23);  // 0.48 s after the press: repeats at 0.35 and 0.45 s
    EXPECT_EQ(n.nav->gridCursorIndex, 3);
}

TEST(InventoryKeys, HoldingLeftHalfASecondInColumnZeroGoesToTheEquipment) {
    NavWorld n(18, true);
    // Cell 12 is the first cell of the third row, so left has no cell to go to and the key can
    // only count towards the hold.
    n.nav->gridCursorIndex = 12;
    n.Press(rt::Key::A);
    n.Frames(20);
    EXPECT_EQ(n.nav->currentZone, InventoryZone::ItemGrid) << "0.42 s is not yet a hold";
    // Five more frames bring the hold to 0.52 s, past the half second. The first exit lands by the
    // row's height, and the bottom row leads to the second ring.
    n.Frames(5);
    EXPECT_EQ(n.Target(), "Ring1");
    // Another 1.2 s would be time enough for several repeats or a second hold, so the unchanged
    // target shows that the key has to be released before it acts again.
    n.Frames(60);
    EXPECT_EQ(n.Target(), "Ring1") << "one hold, one exit; a held key does not step on in the new zone";
    n.Release(rt::Key::A);
}

TEST(InventoryKeys, TabJumpsBetweenTheEarringAndTheGrid) {
    NavWorld n(4, true);
    // With four items the cursor opens on cell 3. The first Tab leaves the grid for the earring,
    // and the second has to bring back that same cell.
    n.Tap(rt::Key::Tab);
    EXPECT_EQ(n.Target(), "Earring");
    n.Tap(rt::Key::Tab);
    EXPECT_EQ(n.nav->CursorCell(), 3);
}

TEST(InventoryKeys, InTheDetailPopupADirectionAndConfirmTogetherPressTheOldButtonThenMove) {
    NavWorld n(3, true);
    n.nav->ConfirmSelection();
    // The popup opens on confirm, and the frame gives the navigator a chance to collect the
    // buttons shown in it, which the next checks rely on.
    n.Frames(1);
    ASSERT_TRUE(n.w.inventory->itemDetailPopupOn);
    ASSERT_FALSE(n.nav->popupActiveButtons.empty());
    rt::GameObject* first = n.nav->CursorTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(n.Target(), "UseItem");
    // The button under the cursor only counts its presses here.
    int pressed = 0;
    rt::Button* button = first->getComponent<rt::Button>();
    // The button's own action is removed, because using the item could change the popup and so the
    // cursor's target. What is left shows just the order of press and move.
    button->onClick().removeAllListeners();
    button->onClick().addListener([&] {
        ++pressed;
        // Checked while the press is being handled, since after the frame the cursor has moved and
        // the order could no longer be seen.
        EXPECT_EQ(n.nav->CursorTarget(), first) << "pressed before the move";
    });
    // Both keys are queued before a single frame runs, so the navigator meets them together and
    // has to choose which to handle first.
    n.input->queueEvent(rt::InputEvent::keyDown(rt::Key::Space));
    n.input->queueEvent(rt::InputEvent::keyDown(rt::Key::RightArrow));
    n.Frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_NE(n.nav->CursorTarget(), first) << "then the cursor moved";
    EXPECT_TRUE(n.nav->Highlight().Showing());
}

TEST(InventoryKeys, APressAndHoldWidgetStaysPressedWhileConfirmIsHeld) {
    // The press can end in two ways, by letting go of the key or by closing the tab under it, and
    // in both the widget must receive exactly one pointer up.
    for (const bool closeInstead : {false, true}) {
        SCOPED_TRACE(closeInstead ? "closing the tab" : "releasing Enter");
        NavWorld n(8, true);
        rt::GameObject* sort = n.w.Find("Canvas/OptionPanel/InvenPanel/Panel/Right_Bottom/Sort");
        int downs = 0, ups = 0;
        // Listens to pointer down and up separately, because a click alone would not show whether
        // the widget is kept pressed in between.
        auto* trigger = sort->addComponent<rt::EventTrigger>();
        trigger->addListener(rt::EventTriggerType::PointerDown, [&](rt::PointerData&) { ++downs; });
        trigger->addListener(rt::EventTriggerType::PointerUp, [&](rt::PointerData&) { ++ups; });
        // Cell 7 is in the last row, so one step down puts the cursor on the sort button.
        n.nav->gridCursorIndex = 7;
        n.nav->MoveDirection(0, -1);
        ASSERT_EQ(n.Target(), "Sort");
        n.Press(rt::Key::Enter);
        EXPECT_EQ(downs, 1);
        // Thirty frames are 0.6 s, longer than the first repeat delay of a direction, and confirm
        // must neither let go nor press again in that time.
        n.Frames(30);
        EXPECT_EQ(ups, 0) << "held";
        // Closing the tab runs no frame, so the pointer up has to be sent within this call.
        // Otherwise the widget would stay pressed on a hidden panel.
        if (closeInstead) n.w.inventory->SetInventoryPanel(false);
        else n.Release(rt::Key::Enter);
        EXPECT_EQ(ups, 1) << "released the first frame confirm is up";
        // In the closing case Enter is still down during these frames, and the finished press must
        // not be released a second time.
        n.Frames(3);
        EXPECT_EQ(ups, 1);
    }
}

}  // namespace
}  // namespace game
