// The Zirl shop's cursor on the screen in the player's body scene, keys through the input system
// and the router's once-a-frame call by a stand-in: the slot choice by world position as a
// table, the tab bar over hidden tabs, the costume grid selecting as it goes, the detail panel,
// the pet equip slots, the top bar, the screen's touch notifications and a stale slot index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/keyboard_checker.h"
#include "nav_world_keys.h"
#include "navigation/cash_shop_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_builder.h"
#include "player/pet_manager.h"
#include "shops/costume_catalog.h"
#include "shops/pet_catalog.h"
#include "shops/zirl_shop_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using CashShopZone = CashShopNavigation::FocusZone;
using Tab = CashShopUI::ShopTab;
using NavItem = CashShopNavigation::NavItem;
using rt::Key;

// ---------------------------------------------------------------- the slot choice

struct SlotChoiceCase {
    const char* name;
    std::vector<rt::Vec2> others;  // slots after the current one at (0, 0), each 100 x 100
    // The y axis points up here: the table uses {0, -1} for down and {0, 1} for up.
    rt::Vec2i dir;
    int chosen;  // index among the others, -1 none
};

class ZirlSlotChoice : public ::testing::TestWithParam<SlotChoiceCase> {};

// Every slot has the same anchors and size, so only the position passed to add can sway the
// choice.
TEST_P(ZirlSlotChoice, FromTheSlotAtTheOrigin) {
    const SlotChoiceCase& c = GetParam();
    rt::Scene scene;
    std::vector<NavItem> items;
    const auto add = [&](rt::Vec2 at) {
        rt::GameObject* slot = rt::ui::createObject(scene, "Slot");
        rt::ui::place(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {100.0f, 100.0f});
        items.push_back({slot, slot});
    };
    add({0.0f, 0.0f});
    for (const rt::Vec2& at : c.others) add(at);
    const int found = CashShopNavigation::FindNearestInDirection(items, 0, c.dir);
    // The origin slot takes index 0 in items, which shifts the others by one: chosen 0 expects 1,
    // and -1 stays -1.
    EXPECT_EQ(found, c.chosen < 0 ? -1 : c.chosen + 1);
}

// The rows pin the rule at its edges. From a 100-high slot, one 20 higher is not "up" but one 25
// higher is, so the limit lies between. Going down, (0, -110) beats (110, -110), which is about
// 156 away. A direction with both axes set goes sideways, and of two equally distant slots the
// earlier in the list is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, ZirlSlotChoice,
    ::testing::Values(SlotChoiceCase{"RightOnTheRow", {{110, 0}, {220, 0}}, {1, 0}, 0},
                      SlotChoiceCase{"LeftOnTheRow", {{110, 0}, {-110, 0}}, {-1, 0}, 1},
                      SlotChoiceCase{"DownTheColumnBeatsTheDiagonal", {{110, -110}, {0, -110}}, {0, -1}, 1},
                      SlotChoiceCase{"AlittleHigherIsNotUp", {{110, 20}}, {0, 1}, -1},
                      SlotChoiceCase{"AlittleHigherStillCountsForRight", {{110, 20}}, {1, 0}, 0},
                      SlotChoiceCase{"AQuarterHigherIsUp", {{110, 25}}, {0, 1}, 0},
                      SlotChoiceCase{"BehindIsNoCandidate", {{-110, 0}}, {1, 0}, -1},
                      SlotChoiceCase{"HorizontalWinsOverVertical", {{0, 110}, {110, 0}}, {1, 1}, 1},
                      SlotChoiceCase{"TieKeepsTheEarlier", {{110, 50}, {110, -50}}, {1, 0}, 0},
                      SlotChoiceCase{"NoDirection", {{110, 0}}, {0, 0}, -1}),
    test_support::CaseName{});

// A plain TEST may share the suite name because the parameterised cases are registered under the
// "Table/" prefix.
TEST(ZirlSlotChoice, OutsideTheListOrWithoutItsSlotIsNone) {
    rt::Scene scene;
    rt::GameObject* slot = rt::ui::createObject(scene, "Slot");
    std::vector<NavItem> items{{slot, slot}, {nullptr, nullptr}};
    EXPECT_EQ(CashShopNavigation::FindNearestInDirection(items, 5, {1, 0}), -1);
    // Index 1 is inside the list, but its slot is null, so there is no position to measure from.
    EXPECT_EQ(CashShopNavigation::FindNearestInDirection(items, 1, {1, 0}), -1);
    EXPECT_EQ(CashShopNavigation::FindNearestInDirection(items, 0, {1, 0}), -1) << "a missing slot is skipped";
    EXPECT_EQ(CashShopNavigation::FindNearestInDirection({}, 0, {1, 0}), -1);
}

// ---------------------------------------------------------------- the screen

class ShopNavigationRouterStandIn : public rt::Component {
public:
    // Runs once per scene frame, so a key tapped through the input system reaches the navigation
    // only while frames are being run. The null check covers the time between adding the component
    // and setting nav.
    void update() override {
        if (nav) nav->HandleNavigation();
    }
    CashShopNavigation* nav = nullptr;
};

class ZirlCursorWorld {
public:
    // Builds the world, opens the shop and runs two frames, so a test starts with the cursor
    // already placed. The clock is set before the shop opens; with synced false it is never set
    // and the Today tab has no slots to stand on.
    explicit ZirlCursorWorld(bool synced = true) {
        KeyboardChecker::isPC = true;
        rt::Scene::setCurrent(&z.w.scene);
        input = z.w.scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
        nav = z.w.gameManager->addComponent<CashShopNavigation>();
        z.w.gameManager->addComponent<ShopNavigationRouterStandIn>()->nav = nav;
        if (synced) z.AtKst(2026, 3, 10);
        z.OpenShop();
        Frames(2);
    }
    // The keyboard flag and the current scene are static state that would leak into later tests.
    // This body runs before z is destroyed, so the current scene is cleared while the scene still
    // exists.
    ~ZirlCursorWorld() {
        rt::Scene::setCurrent(nullptr);
        KeyboardChecker::isPC = false;
    }
    // The input and nav pointers lead into this object's own z, so a copy would point at another
    // world, and its destructor would reset the shared state early.
    ZirlCursorWorld(const ZirlCursorWorld&) = delete;
    ZirlCursorWorld& operator=(const ZirlCursorWorld&) = delete;

    void Frames(int n) { z.w.runner.frames(n, 1.0f / 50.0f); }
    void Tap(Key k) {
        test::TapKey(input, k, [this](int n) { Frames(n); });
    }
    // Really taps Escape as well as reporting whether the navigation consumed it, so each call can
    // move the cursor one step back.
    bool CancelConsumed() {
        return test::TapKeysConsumed(input, {Key::Escape}, nav, [this](int n) { Frames(n); });
    }
    std::string Target() const { return test::TargetName(nav->CursorTarget()); }
    CashShopUI* Screen() const { return z.screen; }
    // Sends a single cancel, which is enough from the slots but not from the detail panel, where
    // cancel leads to the slots first. A failed ASSERT here returns only from this helper; the
    // calling test carries on.
    void ToTabBar() {
        if (nav->currentZone != CashShopZone::TabBar) {
            ASSERT_TRUE(CancelConsumed());
        }
        ASSERT_EQ(nav->currentZone, CashShopZone::TabBar);
    }

    test::ZirlShopWorld z;
    rt::InputSystem* input = nullptr;
    CashShopNavigation* nav = nullptr;
};

TEST(ZirlShopCursor, WalksTheShownTabsAndStopsAtEitherEnd) {
    ZirlCursorWorld s;
    ASSERT_TRUE(s.nav->isActive);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items);
    s.ToTabBar();
    EXPECT_EQ(s.Target(), "TodayTap");
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.Screen()->CurrentTab(), Tab::Today) << "nothing before the first tab";
    // Hidden with the shop already open, so the walk must follow the tabs as they are shown now.
    // The full order is Today, Costume, Pet, Function.
    s.Screen()->GetTabButtonTransform(static_cast<int>(Tab::Pet))->setActive(false);
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Screen()->CurrentTab(), Tab::Costume);
    // Unlike a tab switched by touch, which sends the cursor into the slots.
    EXPECT_EQ(s.nav->currentZone, CashShopZone::TabBar) << "a tab chosen by the cursor keeps it on the tab";
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Screen()->CurrentTab(), Tab::Function) << "the hidden pet tab is stepped over";
    EXPECT_EQ(s.Target(), "FunctionTap");
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Screen()->CurrentTab(), Tab::Function) << "nothing after the last tab";
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.Screen()->CurrentTab(), Tab::Costume);
    EXPECT_FALSE(s.CancelConsumed()) << "cancel in the tab bar is the router's";
}

TEST(ZirlShopCursor, TheCostumeGridSelectsWhatTheCursorLandsOn) {
    ZirlCursorWorld s;
    s.ToTabBar();
    s.Tap(Key::RightArrow);
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, CashShopZone::Items);
    const auto& all = CostumeCatalog::All();
    EXPECT_EQ(s.Target(), all[0].slotName);
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Target(), all[1].slotName);
    EXPECT_EQ(s.Screen()->currentSelectedCostumeModelNum, all[1].modelNum) << "selected and shown";
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items) << "the cursor stays in the grid";
    s.Tap(Key::DownArrow);
    // From index 1, one row down is 1 + 4 = 5.
    EXPECT_EQ(s.Target(), all[5].slotName) << "four to a row";
    EXPECT_EQ(s.Screen()->currentSelectedCostumeModelNum, all[5].modelNum);
    // Starting in the second row, four steps are more than enough to reach the bottom of a grid of
    // up to four rows. The bottom slot's name is then read instead of fixed, as it depends on the
    // catalog's length.
    for (int i = 0; i < 4; ++i) s.Tap(Key::DownArrow);
    const std::string bottom = s.Target();
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.Target(), bottom) << "down from the bottom row stays";
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items);
    // Stops as soon as the tab bar is reached, since another up would go on to the top bar. Four
    // ups leave a grid of at most four rows; a fifth row in the catalog would need a higher limit.
    for (int i = 0; i < 4 && s.nav->currentZone == CashShopZone::Items; ++i) s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::TabBar) << "up from the top row";
    EXPECT_EQ(s.Target(), "CostumeTap");
}

TEST(ZirlShopCursor, TheCostumeDetailAndItsWayBack) {
    ZirlCursorWorld s;
    s.ToTabBar();
    s.Tap(Key::RightArrow);
    s.Tap(Key::DownArrow);
    s.Tap(Key::RightArrow);
    s.Tap(Key::Space);
    ASSERT_EQ(s.nav->currentZone, CashShopZone::Detail);
    EXPECT_EQ(s.nav->CursorTarget(), s.Screen()->GetCostumeDetailBuyButton());
    s.Tap(Key::UpArrow);
    // Which button lies above the buy button depends on the costume shown: the soul sword switch
    // when it is visible, otherwise the info button.
    EXPECT_EQ(s.Target(), s.Screen()->GetSoulSwordOnOffButton()->activeInHierarchy() ? "SoulSwordOnOffBt" : "Button_Info");
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_EQ(s.nav->CursorTarget(), s.Screen()->GetCostumeDetailBuyButton()) << "cancel on an info button: the buy button";
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items);
    EXPECT_EQ(s.Target(), CostumeCatalog::All()[1].slotName) << "back on the slot it came from";
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_EQ(s.nav->currentZone, CashShopZone::TabBar) << "cancel among the slots";
}

TEST(ZirlShopCursor, PetEquipSlotsAndEquippingAPet) {
    ZirlCursorWorld s;
    s.ToTabBar();
    s.Tap(Key::RightArrow);
    s.Tap(Key::RightArrow);
    ASSERT_EQ(s.Screen()->CurrentTab(), Tab::Pet);
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, CashShopZone::Items);
    s.Tap(Key::RightArrow);
    const PetDef& pet = PetCatalog::All()[1];
    EXPECT_EQ(s.Target(), pet.slotName);
    EXPECT_EQ(s.Screen()->currentSelectedPetIndex, pet.petIndex);
    // The first Space only moves the cursor to the detail button; the second one presses it.
    s.Tap(Key::Space);
    ASSERT_EQ(s.nav->currentZone, CashShopZone::Detail);
    ASSERT_EQ(s.nav->CursorTarget(), s.Screen()->GetPetDetailBuyButton());
    s.Tap(Key::Space);
    EXPECT_TRUE(s.z.w.pets->IsNowSettingPet(pet.petIndex)) << "the detail button equips the owned pet";
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, CashShopZone::PetEquip);
    EXPECT_EQ(s.nav->CursorTarget(), s.Screen()->GetPetEquipSlots()[0]);
    s.Tap(Key::RightArrow);
    // The second equip slot may be hidden, and then the cursor has to stay on index 0.
    EXPECT_EQ(s.nav->petEquipIndex, s.Screen()->GetPetEquipSlots()[1]->activeInHierarchy() ? 1 : 0);
    s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items) << "up returns to the slots";
    // The way back skips the detail panel the cursor came down from and lands on the pet's own
    // slot, so Space is needed again before the next down.
    EXPECT_EQ(s.Target(), pet.slotName);
    s.Tap(Key::Space);
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, CashShopZone::PetEquip);
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items) << "so does down";
}

TEST(ZirlShopCursor, TheTopBarBackAndHome) {
    ZirlCursorWorld s;
    s.ToTabBar();
    s.Tap(Key::UpArrow);
    ASSERT_EQ(s.nav->currentZone, CashShopZone::TopBar);
    EXPECT_EQ(s.Target(), "Button_Back");
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Target(), "Button_Home");
    s.Tap(Key::UpArrow);
    EXPECT_EQ(s.Target(), "Button_Home") << "up does nothing";
    EXPECT_FALSE(s.CancelConsumed()) << "cancel in the top bar is the router's";
    // Back onto the back arrow before leaving the bar, so the later Space presses it whether or
    // not the top bar remembers its last button.
    s.Tap(Key::LeftArrow);
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::TabBar);
    s.Tap(Key::UpArrow);
    s.Tap(Key::Space);
    EXPECT_FALSE(s.Screen()->IsOpen()) << "confirm on the back arrow leaves the shop";
    EXPECT_FALSE(s.nav->isActive);
    EXPECT_FALSE(s.nav->cursor.highlight.Showing());
}

// No frame is run between the screen calls and the checks, so the cursor must be moved within the
// call itself and not on the next update.
TEST(ZirlShopCursor, TouchesBringTheCursorAlong) {
    ZirlCursorWorld s;
    s.Screen()->SwitchTab(Tab::Pet);  // a tab touched on screen
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items);
    EXPECT_EQ(s.nav->tabIndex, Tab::Pet);
    EXPECT_EQ(s.Target(), PetCatalog::All()[0].slotName) << "the touched tab's first slot";
    s.Screen()->SelectPetByIndex(3);  // a pet touched on screen
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Detail);
    EXPECT_EQ(s.nav->currentItemIndex, 3);
    EXPECT_EQ(s.nav->CursorTarget(), s.Screen()->GetPetDetailBuyButton());
}

TEST(ZirlShopCursor, WaitsWhileAPopupCoversTheScreen) {
    ZirlCursorWorld s;
    s.ToTabBar();
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, CashShopZone::Items);
    s.Screen()->SetPetInfoPopupPanel(true);
    EXPECT_FALSE(s.CancelConsumed()) << "Escape is left to the router, which closes the popup";
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items);
    // Without the popup this key would leave the top row for the tab bar, so an unchanged zone
    // shows that the key was ignored.
    s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items) << "the cursor waits behind the popup";
    s.Screen()->SetPetInfoPopupPanel(false);
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_EQ(s.nav->currentZone, CashShopZone::TabBar);
}

TEST(ZirlShopCursor, ATopRowSlotScrollsTheListToItsTop) {
    ZirlCursorWorld s;
    // The costume list made twice as tall as its panel and scrolled to its bottom.
    rt::GameObject* list = s.z.At("Costume/List");
    ASSERT_NE(list, nullptr);
    rt::RectTransform* rect = rt::rectOf(*list);
    // Lowering only the bottom edge by the list's height doubles it and keeps the top in place:
    // with a height of 400, a bottom offset of 0 becomes -400 and the height 800.
    rect->setOffsetMin({rect->offsetMin().x, rect->offsetMin().y - rect->rect().height});
    auto* scroll = list->parent()->addComponent<rt::ScrollRect>();
    scroll->setContent(rect);
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    s.ToTabBar();
    s.Tap(Key::RightArrow);
    // Position 0 is the bottom and 1 the top. It is set after the tab switch, so that only the
    // step down into the grid can bring the list back up.
    scroll->setVerticalNormalizedPosition(0.0f);
    // Guards the setup: had the list not really scrolled down, the final check would pass without
    // proving anything.
    ASSERT_LT(scroll->verticalNormalizedPosition(), 0.5f);
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.Target(), CostumeCatalog::All()[0].slotName);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f) << "a top-row slot shows the list's very top";
}

// The counterpart of the normal opening, where the cursor starts among the slots.
TEST(ZirlShopCursor, WithoutTheClockTheEmptyTodayTabLeavesTheCursorOnTheTabBar) {
    ZirlCursorWorld s(false);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::TabBar);
    EXPECT_EQ(s.Target(), "TodayTap");
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::TabBar) << "no slot to go down to";
    s.Tap(Key::RightArrow);
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Items) << "the costumes are reached";
}

TEST(ZirlShopCursor, AStaleSlotIndexIsResetBeforeUse) {
    ZirlCursorWorld s;
    s.ToTabBar();
    s.Tap(Key::RightArrow);
    s.Tap(Key::DownArrow);
    s.nav->currentItemIndex = 99;
    s.Tap(Key::RightArrow);
    // 99 falls back to 0 and the right arrow then moves to 1; clamping to the last slot would give
    // another result.
    EXPECT_EQ(s.nav->currentItemIndex, 1) << "from the first slot";
    s.Tap(Key::Space);
    EXPECT_EQ(s.nav->currentZone, CashShopZone::Detail);
}

}  // namespace
}  // namespace game
