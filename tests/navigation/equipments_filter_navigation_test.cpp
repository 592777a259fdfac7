// The option filter popup's keyboard cursor on the inventory tab's scene (keys through the input
// system, the router's once-a-frame call by a stand-in): the zone table over a grid of seven
// options in three columns, which keys and devices it answers, what confirm and cancel press,
// and the fixed repeat of a held direction on the runner's clock.
#include <gtest/gtest.h>

#include <string>

#include "input/keyboard_checker.h"
#include "navigation/equipments_filter_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_grid_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using EquipmentsFilterZone = EquipmentsFilterNavigation::Zone;
using rt::Key;

// Runs on the scene's own frame loop, so the navigator sees queued keys in the same order as a
// real frame: the input system's state first, then one HandleNavigation call.
class FilterNavigationRouterStandIn : public rt::Component {
public:
    void update() override {
        // The component exists before its nav field is assigned, so the null check lets it sit in
        // the scene until the constructor below links it.
        if (nav) nav->HandleNavigation();
    }
    EquipmentsFilterNavigation* nav = nullptr;
};

// Holds one scene with the filter popup open and the navigator called each frame. The constructor
// changes two globals, the current scene and KeyboardChecker::isPC, and the destructor sets both
// back so that the next test starts without them.
class FilterNavWorld {
public:
    // Passing false builds the input system without a keyboard device, so input->keyboard() is
    // null while the rest of the world stays the same.
    explicit FilterNavWorld(bool keyboard = true) {
        KeyboardChecker::isPC = true;
        w.Build();
        rt::Scene::setCurrent(&w.scene);
        rt::InputSystem::Config config{};
        config.keyboard = keyboard;
        input = w.scene.addSystem<rt::InputSystem>(config);
        filter = w.gameManager->addComponent<EquipmentsFilterUI>();
        nav = w.gameManager->addComponent<EquipmentsFilterNavigation>();
        w.gameManager->addComponent<FilterNavigationRouterStandIn>()->nav = nav;
        // One frame passes with the popup still closed, and a second after it opens, so tests
        // begin with a navigator that has already run on the open popup.
        w.runner.frames(1);
        // The popup opens over the menu, shown.
        w.Find("Canvas/OptionPanel")->setActive(true);
        filter->SetFilterPanelOn(true);
        Frames(1);
    }
    ~FilterNavWorld() {
        // The scene is a member and dies after this body, so the global pointer to it has to be
        // cleared here or it would dangle.
        rt::Scene::setCurrent(nullptr);
        KeyboardChecker::isPC = false;
    }
    // A copy would hold pointers into the first world's scene and would reset the globals a second
    // time, so copying is ruled out.
    FilterNavWorld(const FilterNavWorld&) = delete;
    FilterNavWorld& operator=(const FilterNavWorld&) = delete;

    // Seven options shown in rows of three.
    void SevenOptionsInThreeColumns() {
        rt::GameObject* contents = w.Find((std::string(EquipmentsFilterUI::kPanelPath) + "/Popup/OptionsRect/Contents").c_str());
        int shown = 0;
        // The counter rises for each child in order, so children 0 to 6 are switched on and the
        // rest off. With three columns the rows are 0 to 2, 3 to 5, and option 6 alone, which
        // gives the table its short last row.
        for (rt::GameObject* box : contents->children()) box->setActive(shown++ < 7);
        nav->optionColumns = 3;
    }
    void Frames(int n, float dt = 1.0f / 50.0f) { w.runner.frames(n, dt); }
    // Down and up get a frame each, so the press is seen before the release and a second Tap of
    // the same key counts as a new press. The two frames last 0.04 s, too short for a held key to
    // repeat.
    void Tap(Key k) {
        input->queueEvent(rt::InputEvent::keyDown(k));
        Frames(1);
        input->queueEvent(rt::InputEvent::keyUp(k));
        Frames(1);
    }
    // A missing target gives "(none)" instead of a null name, so a failed comparison prints
    // readable text.
    std::string Target() const {
        const rt::GameObject* t = nav->CursorTarget();
        return t ? std::string(t->name()) : std::string("(none)");
    }

    // The world owns the scene. The three pointers below are borrowed from it and are valid as
    // long as this member lives.
    test::InventoryGridWorld w;
    rt::InputSystem* input = nullptr;
    EquipmentsFilterUI* filter = nullptr;
    EquipmentsFilterNavigation* nav = nullptr;
};

// ---------------------------------------------------------------- the zone table

struct MoveCase {
    const char* name;
    EquipmentsFilterZone zone;
    int at;  // the zone's position: tab, option, box or bottom button
    // Up is positive y, so {0, 1} moves up the popup and {0, -1} moves down.
    rt::Vec2i dir;
    EquipmentsFilterZone toZone;
    int to;
};

// Reads the index that belongs to the current zone, because each zone keeps its own. The close
// button has a single place, reported as 0; the final -1 is for a value outside the enum and
// matches no row of the table.
int PositionIn(const EquipmentsFilterNavigation& nav) {
    switch (nav.currentZone) {
        case EquipmentsFilterZone::EquipTabs: return nav.equipTabIdx;
        case EquipmentsFilterZone::Options: return nav.optionIdx;
        case EquipmentsFilterZone::NumBox: return nav.numBoxIdx;
        case EquipmentsFilterZone::BottomButtons: return nav.bottomIdx;
        case EquipmentsFilterZone::CloseButton: return 0;
    }
    return -1;
}

class FilterCursorMove : public ::testing::TestWithParam<MoveCase> {};

// Places the cursor by writing the fields and then makes one direct MoveDirection call, so neither
// keys nor repeat timing play a part. The indices of the other zones start at 0, which means a
// nonzero result in a new zone was worked out by the move itself.
TEST_P(FilterCursorMove, OverSevenOptionsInThreeColumns) {
    const MoveCase& c = GetParam();
    FilterNavWorld f;
    f.SevenOptionsInThreeColumns();
    f.nav->currentZone = c.zone;
    f.nav->equipTabIdx = c.zone == EquipmentsFilterZone::EquipTabs ? c.at : 0;
    f.nav->optionIdx = c.zone == EquipmentsFilterZone::Options ? c.at : 0;
    f.nav->numBoxIdx = c.zone == EquipmentsFilterZone::NumBox ? c.at : 0;
    f.nav->bottomIdx = c.zone == EquipmentsFilterZone::BottomButtons ? c.at : 0;
    f.nav->MoveDirection(c.dir.x, c.dir.y);
    EXPECT_EQ(f.nav->currentZone, c.toZone);
    EXPECT_EQ(PositionIn(*f.nav), c.to);
    EXPECT_TRUE(f.nav->CursorShown()) << "the cursor follows";
}

// Options are numbered row by row, so a tab and a row match through the column count: tab 1 goes
// right to option 1 * 3 = 3, and option 3 goes left to tab 3 / 3 = 1. Targets past the end are
// pulled back: tab 3 would need option 9 and lands on 6, the start of the last row, and option 4
// going down would need 7 and also lands on 6.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterCursorMove,
    ::testing::Values(MoveCase{"RightFromTheFourthTabToTheLastRow", EquipmentsFilterZone::EquipTabs, 3, {1, 0}, EquipmentsFilterZone::Options, 6},
                      MoveCase{"RightFromTheSecondTabToItsRow", EquipmentsFilterZone::EquipTabs, 1, {1, 0}, EquipmentsFilterZone::Options, 3},
                      MoveCase{"UpFromTheFirstTabToClose", EquipmentsFilterZone::EquipTabs, 0, {0, 1}, EquipmentsFilterZone::CloseButton, 0},
                      MoveCase{"DownTheTabs", EquipmentsFilterZone::EquipTabs, 2, {0, -1}, EquipmentsFilterZone::EquipTabs, 3},
                      MoveCase{"DownFromTheLastTabToMinus", EquipmentsFilterZone::EquipTabs, 6, {0, -1}, EquipmentsFilterZone::NumBox, 0},
                      MoveCase{"DownWithinTheGrid", EquipmentsFilterZone::Options, 1, {0, -1}, EquipmentsFilterZone::Options, 4},
                      MoveCase{"DownFromTheLastRowToPlus", EquipmentsFilterZone::Options, 6, {0, -1}, EquipmentsFilterZone::NumBox, 1},
                      MoveCase{"DownOverAShorterRowToTheLastOption", EquipmentsFilterZone::Options, 4, {0, -1}, EquipmentsFilterZone::Options, 6},
                      MoveCase{"UpFromTheFirstRowToClose", EquipmentsFilterZone::Options, 1, {0, 1}, EquipmentsFilterZone::CloseButton, 0},
                      MoveCase{"UpARow", EquipmentsFilterZone::Options, 5, {0, 1}, EquipmentsFilterZone::Options, 2},
                      MoveCase{"LeftFromTheFirstColumnToTheRowsTab", EquipmentsFilterZone::Options, 3, {-1, 0}, EquipmentsFilterZone::EquipTabs, 1},
                      MoveCase{"RightStopsAtTheLastColumn", EquipmentsFilterZone::Options, 2, {1, 0}, EquipmentsFilterZone::Options, 2},
                      MoveCase{"RightStopsAtTheLastOption", EquipmentsFilterZone::Options, 6, {1, 0}, EquipmentsFilterZone::Options, 6},
                      MoveCase{"UpFromTheBoxToTheLastOption", EquipmentsFilterZone::NumBox, 1, {0, 1}, EquipmentsFilterZone::Options, 6},
                      MoveCase{"LeftFromMinusToTheLastTab", EquipmentsFilterZone::NumBox, 0, {-1, 0}, EquipmentsFilterZone::EquipTabs, 6},
                      MoveCase{"LeftFromPlusToMinus", EquipmentsFilterZone::NumBox, 1, {-1, 0}, EquipmentsFilterZone::NumBox, 0},
                      MoveCase{"DownFromTheBoxToOk", EquipmentsFilterZone::NumBox, 1, {0, -1}, EquipmentsFilterZone::BottomButtons, 0},
                      MoveCase{"UpFromCancelToPlus", EquipmentsFilterZone::BottomButtons, 1, {0, 1}, EquipmentsFilterZone::NumBox, 1},
                      MoveCase{"RightFromOkToCancel", EquipmentsFilterZone::BottomButtons, 0, {1, 0}, EquipmentsFilterZone::BottomButtons, 1},
                      MoveCase{"DownFromCloseToTheFirstTab", EquipmentsFilterZone::CloseButton, 0, {0, -1}, EquipmentsFilterZone::EquipTabs, 0}),
    test_support::CaseName{});

// ---------------------------------------------------------------- keys and presses

TEST(FilterCursor, StartsOnTheFirstTabAndHidesWhenThePopupCloses) {
    FilterNavWorld f;
    EXPECT_TRUE(f.nav->isActive);
    EXPECT_EQ(f.nav->currentZone, EquipmentsFilterZone::EquipTabs);
    EXPECT_EQ(f.Target(), "Weapon");
    EXPECT_TRUE(f.nav->CursorShown());
    // No frame runs between closing and the checks, so the navigator must be switched off and its
    // cursor hidden within this call.
    f.filter->SetFilterPanelOn(false);
    EXPECT_FALSE(f.nav->isActive);
    EXPECT_FALSE(f.nav->CursorShown());
}

TEST(FilterCursor, WithoutAKeyboardThePopupIsNotNavigated) {
    FilterNavWorld f(false);
    ASSERT_EQ(f.input->keyboard(), nullptr);
    f.Frames(3);
    // Shows that the navigator was called and chose to do nothing; without this the unchanged
    // state below would also fit a router that never ran.
    EXPECT_GT(f.nav->handleCount, 0) << "the router still calls it";
    EXPECT_EQ(f.nav->currentZone, EquipmentsFilterZone::EquipTabs);
    EXPECT_EQ(f.nav->equipTabIdx, 0);
    EXPECT_TRUE(f.filter->panelOn);
    EXPECT_FALSE(f.nav->cancelConsumed);
}

TEST(FilterCursor, CancelPressesCancelAndIsAlwaysUsed) {
    FilterNavWorld f;
    // The key goes down without a release and a single frame runs, so ConsumedThisFrame is read
    // for the frame that handled the press. Tap would run one more frame first.
    f.input->queueEvent(rt::InputEvent::keyDown(Key::Escape));
    f.Frames(1);
    EXPECT_TRUE(f.nav->ConsumedThisFrame());
    EXPECT_FALSE(f.filter->panelOn) << "\"CancelBt\" closed the popup";
}

TEST(FilterCursor, ConfirmOnTheCloseButtonPressesCancel) {
    FilterNavWorld f;
    // The cursor starts on tab 0, and up from there is the close button, as in the zone table.
    f.Tap(Key::UpArrow);
    ASSERT_EQ(f.nav->currentZone, EquipmentsFilterZone::CloseButton);
    EXPECT_EQ(f.Target(), "Button_Close");
    f.input->queueEvent(rt::InputEvent::keyDown(Key::Space));
    f.Frames(1);
    EXPECT_TRUE(f.nav->ConsumedThisFrame());
    EXPECT_FALSE(f.filter->panelOn);
}

TEST(FilterCursor, ConfirmOnATabShowsItsOptions) {
    FilterNavWorld f;
    // Two taps take the tab index from 0 to 2. Confirm then hands that index to the filter, and
    // the option position is at the first option of the tab now shown.
    f.Tap(Key::DownArrow);
    f.Tap(Key::DownArrow);
    ASSERT_EQ(f.nav->equipTabIdx, 2);
    f.Tap(Key::Space);
    EXPECT_EQ(f.filter->currentEquipTab, 2);
    EXPECT_EQ(f.nav->optionIdx, 0);
}

TEST(FilterCursor, AHeldDirectionRepeatsAfterAQuarterAndATenthThenEveryTenth) {
    FilterNavWorld f;
    // Steps of 0.05 s put the repeat times on frame boundaries: 0.35 s is seven frames after the
    // press and each later 0.1 s is two. The tab index goes 1 at the press, 2 at 0.35 s, 3 at 0.45
    // s and 4 at 0.55 s.
    constexpr float dt = 0.05f;
    f.input->queueEvent(rt::InputEvent::keyDown(Key::DownArrow));
    f.Frames(1, dt);
    EXPECT_EQ(f.nav->equipTabIdx, 1) << "the press moves at once";
    f.Frames(6, dt);  // 0.3 s held
    EXPECT_EQ(f.nav->equipTabIdx, 1);
    f.Frames(1, dt);  // 0.35 s
    EXPECT_EQ(f.nav->equipTabIdx, 2);
    f.Frames(2, dt);  // 0.1 s more
    EXPECT_EQ(f.nav->equipTabIdx, 3);
    f.Frames(2, dt);
    EXPECT_EQ(f.nav->equipTabIdx, 4);
    f.input->queueEvent(rt::InputEvent::keyUp(Key::DownArrow));
    // Four frames are 0.2 s, long enough for two more steps if the key still counted as held.
    f.Frames(4, dt);
    EXPECT_EQ(f.nav->equipTabIdx, 4) << "released: no more steps";
}

}  // namespace
}  // namespace game
