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

using Zone = EquipmentsFilterNavigation::Zone;
using rt::Key;

class RouterStandIn : public rt::Component {
public:
    void update() override {
        if (nav) nav->HandleNavigation();
    }
    EquipmentsFilterNavigation* nav = nullptr;
};

class FilterNavWorld {
public:
    explicit FilterNavWorld(bool keyboard = true) {
        KeyboardChecker::isPC = true;
        w.Build();
        rt::Scene::setCurrent(&w.scene);
        rt::InputSystem::Config config{};
        config.keyboard = keyboard;
        input = w.scene.addSystem<rt::InputSystem>(config);
        filter = w.gameManager->addComponent<EquipmentsFilterUI>();
        nav = w.gameManager->addComponent<EquipmentsFilterNavigation>();
        w.gameManager->addComponent<RouterStandIn>()->nav = nav;
        w.runner.frames(1);
        // The popup opens over the menu, shown.
        w.Find("Canvas/OptionPanel")->setActive(true);
        filter->SetFilterPanelOn(true);
        Frames(1);
    }
    ~FilterNavWorld() {
        rt::Scene::setCurrent(nullptr);
        KeyboardChecker::isPC = false;
    }
    FilterNavWorld(const FilterNavWorld&) = delete;
    FilterNavWorld& operator=(const FilterNavWorld&) = delete;

    // Seven options shown in rows of three.
    void SevenOptionsInThreeColumns() {
        rt::GameObject* contents = w.Find((std::string(EquipmentsFilterUI::kPanelPath) + "/Popup/OptionsRect/Contents").c_str());
        int shown = 0;
        for (rt::GameObject* box : contents->children()) box->setActive(shown++ < 7);
        nav->optionColumns = 3;
    }
    void Frames(int n, float dt = 1.0f / 50.0f) { w.runner.frames(n, dt); }
    void Tap(Key k) {
        input->queueEvent(rt::InputEvent::keyDown(k));
        Frames(1);
        input->queueEvent(rt::InputEvent::keyUp(k));
        Frames(1);
    }
    std::string Target() const {
        const rt::GameObject* t = nav->CursorTarget();
        return t ? std::string(t->name()) : std::string("(none)");
    }

    test::InventoryGridWorld w;
    rt::InputSystem* input = nullptr;
    EquipmentsFilterUI* filter = nullptr;
    EquipmentsFilterNavigation* nav = nullptr;
};

// ---------------------------------------------------------------- the zone table

struct MoveCase {
    const char* name;
    Zone zone;
    int at;  // the zone's position: tab, option, box or bottom button
    rt::Vec2i dir;
    Zone toZone;
    int to;
};

int PositionIn(const EquipmentsFilterNavigation& nav) {
    switch (nav.currentZone) {
        case Zone::EquipTabs: return nav.equipTabIdx;
        case Zone::Options: return nav.optionIdx;
        case Zone::NumBox: return nav.numBoxIdx;
        case Zone::BottomButtons: return nav.bottomIdx;
        case Zone::CloseButton: return 0;
    }
    return -1;
}

class FilterCursorMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FilterCursorMove, OverSevenOptionsInThreeColumns) {
    const MoveCase& c = GetParam();
    FilterNavWorld f;
    f.SevenOptionsInThreeColumns();
    f.nav->currentZone = c.zone;
    f.nav->equipTabIdx = c.zone == Zone::EquipTabs ? c.at : 0;
    f.nav->optionIdx = c.zone == Zone::Options ? c.at : 0;
    f.nav->numBoxIdx = c.zone == Zone::NumBox ? c.at : 0;
    f.nav->bottomIdx = c.zone == Zone::BottomButtons ? c.at : 0;
    f.nav->MoveDirection(c.dir.x, c.dir.y);
    EXPECT_EQ(f.nav->currentZone, c.toZone);
    EXPECT_EQ(PositionIn(*f.nav), c.to);
    EXPECT_TRUE(f.nav->CursorShown()) << "the cursor follows";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilterCursorMove,
    ::testing::Values(MoveCase{"RightFromTheFourthTabToTheLastRow", Zone::EquipTabs, 3, {1, 0}, Zone::Options, 6},
                      MoveCase{"RightFromTheSecondTabToItsRow", Zone::EquipTabs, 1, {1, 0}, Zone::Options, 3},
                      MoveCase{"UpFromTheFirstTabToClose", Zone::EquipTabs, 0, {0, 1}, Zone::CloseButton, 0},
                      MoveCase{"DownTheTabs", Zone::EquipTabs, 2, {0, -1}, Zone::EquipTabs, 3},
                      MoveCase{"DownFromTheLastTabToMinus", Zone::EquipTabs, 6, {0, -1}, Zone::NumBox, 0},
                      MoveCase{"DownWithinTheGrid", Zone::Options, 1, {0, -1}, Zone::Options, 4},
                      MoveCase{"DownFromTheLastRowToPlus", Zone::Options, 6, {0, -1}, Zone::NumBox, 1},
                      MoveCase{"DownOverAShorterRowToTheLastOption", Zone::Options, 4, {0, -1}, Zone::Options, 6},
                      MoveCase{"UpFromTheFirstRowToClose", Zone::Options, 1, {0, 1}, Zone::CloseButton, 0},
                      MoveCase{"UpARow", Zone::Options, 5, {0, 1}, Zone::Options, 2},
                      MoveCase{"LeftFromTheFirstColumnToTheRowsTab", Zone::Options, 3, {-1, 0}, Zone::EquipTabs, 1},
                      MoveCase{"RightStopsAtTheLastColumn", Zone::Options, 2, {1, 0}, Zone::Options, 2},
                      MoveCase{"RightStopsAtTheLastOption", Zone::Options, 6, {1, 0}, Zone::Options, 6},
                      MoveCase{"UpFromTheBoxToTheLastOption", Zone::NumBox, 1, {0, 1}, Zone::Options, 6},
                      MoveCase{"LeftFromMinusToTheLastTab", Zone::NumBox, 0, {-1, 0}, Zone::EquipTabs, 6},
                      MoveCase{"LeftFromPlusToMinus", Zone::NumBox, 1, {-1, 0}, Zone::NumBox, 0},
                      MoveCase{"DownFromTheBoxToOk", Zone::NumBox, 1, {0, -1}, Zone::BottomButtons, 0},
                      MoveCase{"UpFromCancelToPlus", Zone::BottomButtons, 1, {0, 1}, Zone::NumBox, 1},
                      MoveCase{"RightFromOkToCancel", Zone::BottomButtons, 0, {1, 0}, Zone::BottomButtons, 1},
                      MoveCase{"DownFromCloseToTheFirstTab", Zone::CloseButton, 0, {0, -1}, Zone::EquipTabs, 0}),
    test_support::CaseName{});

// ---------------------------------------------------------------- keys and presses

TEST(FilterCursor, StartsOnTheFirstTabAndHidesWhenThePopupCloses) {
    FilterNavWorld f;
    EXPECT_TRUE(f.nav->isActive);
    EXPECT_EQ(f.nav->currentZone, Zone::EquipTabs);
    EXPECT_EQ(f.Target(), "Weapon");
    EXPECT_TRUE(f.nav->CursorShown());
    f.filter->SetFilterPanelOn(false);
    EXPECT_FALSE(f.nav->isActive);
    EXPECT_FALSE(f.nav->CursorShown());
}

TEST(FilterCursor, WithoutAKeyboardThePopupIsNotNavigated) {
    FilterNavWorld f(false);
    ASSERT_EQ(f.input->keyboard(), nullptr);
    f.Frames(3);
    EXPECT_GT(f.nav->handleCount, 0) << "the router still calls it";
    EXPECT_EQ(f.nav->currentZone, Zone::EquipTabs);
    EXPECT_EQ(f.nav->equipTabIdx, 0);
    EXPECT_TRUE(f.filter->panelOn);
    EXPECT_FALSE(f.nav->cancelConsumed);
}

TEST(FilterCursor, CancelPressesCancelAndIsAlwaysUsed) {
    FilterNavWorld f;
    f.input->queueEvent(rt::InputEvent::keyDown(Key::Escape));
    f.Frames(1);
    EXPECT_TRUE(f.nav->ConsumedThisFrame());
    EXPECT_FALSE(f.filter->panelOn) << "\"CancelBt\" closed the popup";
}

TEST(FilterCursor, ConfirmOnTheCloseButtonPressesCancel) {
    FilterNavWorld f;
    f.Tap(Key::UpArrow);
    ASSERT_EQ(f.nav->currentZone, Zone::CloseButton);
    EXPECT_EQ(f.Target(), "Button_Close");
    f.input->queueEvent(rt::InputEvent::keyDown(Key::Space));
    f.Frames(1);
    EXPECT_TRUE(f.nav->ConsumedThisFrame());
    EXPECT_FALSE(f.filter->panelOn);
}

TEST(FilterCursor, ConfirmOnATabShowsItsOptions) {
    FilterNavWorld f;
    f.Tap(Key::DownArrow);
    f.Tap(Key::DownArrow);
    ASSERT_EQ(f.nav->equipTabIdx, 2);
    f.Tap(Key::Space);
    EXPECT_EQ(f.filter->currentEquipTab, 2);
    EXPECT_EQ(f.nav->optionIdx, 0);
}

TEST(FilterCursor, AHeldDirectionRepeatsAfterAQuarterAndATenthThenEveryTenth) {
    FilterNavWorld f;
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
    f.Frames(4, dt);
    EXPECT_EQ(f.nav->equipTabIdx, 4) << "released: no more steps";
}

}  // namespace
}  // namespace game
