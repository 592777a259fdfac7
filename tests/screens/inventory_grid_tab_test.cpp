// The inventory tab's opening, closing, count line and cell selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/ui/text.h"
#include "screens/inventory_grid_world.h"
#include "support/case_name.h"

namespace game {
namespace {

// Drives the inventory tab through its own calls and checks what a player would see: the panel,
// count line, badges, cursor, cells and detail popup. Each test owns an InventoryGridWorld and
// must call Build first, because the world's component pointers are null until then. Add changes
// the bag alone and draws nothing, so entries go in before the panel is opened or the icons are
// built. Checks then read the components' fields or look objects up by path, inactive ones
// included.
rt::Text* TextOf(test::InventoryGridWorld& w, const char* path) {
    rt::GameObject* go = w.Find(path);
    return go ? go->getComponent<rt::Text>() : nullptr;
}
constexpr const char* kCount = "Canvas/OptionPanel/InvenPanel/Panel/Right_Bottom/Count/Text";
constexpr const char* kPlusIcon = "Canvas/OptionPanel/InvenPanel/Panel/Right_Bottom/Count/Button_Add/PlusIcon";

struct CountCase {
    const char* name;
    int entries;
    int plusSlotLv;
    bool flagBefore;  // the plus icon's flag before the build
    const char* text;
    bool flagAfter;
};

class CountLine : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountLine, ReadsEntriesOverCapacity) {
    const CountCase& c = GetParam();
    test::InventoryGridWorld w;
    w.Build();
    w.bag->plusSlotLv = c.plusSlotLv;
    // Each level adds 5 places to the base of 30: level 0 gives 30, and level 54 gives 30 + 5 * 54
    // = 300.
    w.bag->maxInvenNum = InventoryManager::baseInvenNum + 5 * c.plusSlotLv;
    // Add never merges, so thirty calls with the same id and one unit make thirty entries. The
    // count line counts entries, not units.
    for (int i = 0; i < c.entries; ++i) w.Add(20000, 1);
    rt::Animator* plus = w.Find(kPlusIcon)->getComponent<rt::Animator>();
    ASSERT_NE(plus, nullptr);
    // Set before the build, so that a flag the build writes can be told from one it leaves alone.
    plus->setBool("On", c.flagBefore);
    w.inventory->SettingInventoryIconObjects();
    EXPECT_EQ(TextOf(w, kCount)->text(), c.text);
    EXPECT_EQ(plus->getBool("On"), c.flagAfter);
}

// Below 300 places the build writes the flag: a bag that isn't full clears a true one, and 30 of
// 30 sets a false one. At 300 of 300 the two rows differ only in the flag before, and each expects
// it back unchanged; one row alone could not show that the build leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Table, CountLine,
    ::testing::Values(CountCase{"AnEmptyBagReadsZeroOfThirty", 0, 0, true, "0 / 30", false},
                      CountCase{"TwelveEntriesReadTwelveOfThirty", 12, 0, true, "12 / 30", false},
                      CountCase{"AFullBagReadsRedAndPulses", 30, 0, false, "<color=#FD4949>30 / 30</color>", true},
                      CountCase{"AFullBagAbove299SlotsLeavesThePulseOff", 300, 54, false,
                                "<color=#FD4949>300 / 300</color>", false},
                      CountCase{"AFullBagAbove299SlotsLeavesThePulseOn", 300, 54, true,
                                "<color=#FD4949>300 / 300</color>", true}),
    test_support::CaseName{});

TEST(InventoryTab, OpeningReturnsToTheFirstFilterTabAndTellsTheNavigator) {
    test::InventoryGridWorld w;
    w.Build();
    w.Add(100000);
    w.Add(20000, 2);
    w.inventory->SetInventoryPanel(true);
    // Filter 3 and weapon slot 2 are moved off their start values so that the zeros after the
    // second opening prove a reset.
    w.inventory->SetInvenItemTypeView(3);
    w.inventory->selectWeaponSlot = 2;
    w.inventory->SetInventoryPanel(false);
    EXPECT_FALSE(w.navigation->active);
    EXPECT_FALSE(w.Find(InventoryUI::kInvenPanelPath)->activeSelf());

    w.inventory->SetInventoryPanel(true);
    EXPECT_TRUE(w.Find(InventoryUI::kInvenPanelPath)->activeSelf());
    EXPECT_EQ(w.inventory->invenItemType, 0);
    EXPECT_EQ(w.inventory->selectWeaponSlot, 0);
    // Filter 0 lets both the sword and the potion through, so two cells show and the last visible
    // one has index 1.
    EXPECT_EQ(w.ShownCells(), 2);
    EXPECT_TRUE(w.navigation->active);
    EXPECT_EQ(w.navigation->CursorCell(), 1) << "the cursor starts on the last visible cell";
    // One event for each of the two openings; the closing between them raises none.
    EXPECT_EQ(w.Raised(TutorialEvent::InventoryOpened), 2);
}

TEST(InventoryTab, OpeningAnEmptyBagPutsTheCursorOnTheEquipmentSlots) {
    test::InventoryGridWorld w;
    w.Build();
    w.inventory->SetInventoryPanel(true);
    // CellsUnderGrid returns -1 when the grid has no parent, so 0 also proves that the parent was
    // found.
    EXPECT_EQ(w.CellsUnderGrid(), 0);
    EXPECT_EQ(w.navigation->CursorCell(), InventoryNavigation::kOnEquipmentSlots);
}

TEST(InventoryTab, TheFilterButtonShowsFromAHundredSlots) {
    test::InventoryGridWorld w;
    w.Build();
    const char* filter = "Canvas/OptionPanel/InvenPanel/Panel/Right_Bottom/EquipmentsFilter";
    w.inventory->SetInventoryPanel(true);
    EXPECT_FALSE(w.Find(filter)->activeSelf());
    w.inventory->SetInventoryPanel(false);
    // The capacity changes while the panel is closed, so the button's new state comes from the
    // second opening.
    w.bag->maxInvenNum = 100;
    w.inventory->SetInventoryPanel(true);
    EXPECT_TRUE(w.Find(filter)->activeSelf());
}

TEST(InventoryTab, ClosingForgetsTheLowBadgesAndTheChangeFlag) {
    test::InventoryGridWorld w;
    w.Build();
    w.Add(100000);  // normal sword: its badge goes
    w.Add(102000);  // unique sword: its badge stays
    // SetItemList takes a position in the bag, not an item id: 0 is the normal sword and 1 the
    // unique one. After closing, only position 1 is still listed.
    w.notify->SetItemList(0);
    w.notify->SetItemList(1);
    w.inventory->SetInventoryPanel(true);
    // Raised after the opening, so the false read at the end can only come from the closing.
    w.inventory->changeInvenItemOn = true;
    w.inventory->SetInventoryPanel(false);
    EXPECT_EQ(w.notify->newItemList, (std::vector<int>{1}));
    EXPECT_FALSE(w.inventory->changeInvenItemOn);
}

struct TouchCase {
    const char* name;
    int wornSlot;  // EquipmentManager::EquipmentSlot worn in the preset, 0 none
    int touched;   // bag entry 0 sword, 1 ring, 2 potion
    int selectedTutorialEvents;
};

class TouchedCell : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchedCell, RaisesTheSelectionLessonOnlyWithAMatchingSlotWorn) {
    test::InventoryGridWorld w;
    w.Build();
    w.Add(100000);
    w.Add(300000);
    w.Add(20000, 4);
    // The worn set is consulted at each lookup, so a slot can be marked after Build, but it must
    // be marked before the touch that raises the event.
    if (GetParam().wornSlot != 0) w.equipment->worn.insert(GetParam().wornSlot);
    w.inventory->SetInventoryPanel(true);
    w.inventory->TouchIcon(GetParam().touched);
    EXPECT_EQ(w.Raised(TutorialEvent::EquipmentSelectedInInventory), GetParam().selectedTutorialEvents);
    // The popup and the selection are expected in every row, including those that raise no event.
    EXPECT_TRUE(w.inventory->itemDetailPopupOn);
    EXPECT_EQ(w.inventory->nowSelectItem, GetParam().touched);
    EXPECT_TRUE(w.Find("Canvas2/Popup_ItemDetail")->activeSelf());
}

using Slot = EquipmentManager::EquipmentSlot;
// Weapon2 and Ring1 are not the first slots of their kinds, so a lookup that tried only the first
// weapon or ring slot would fail these rows. The potion row shows that a worn weapon does not
// count for an item that is not equipment.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchedCell,
    ::testing::Values(TouchCase{"ASwordWithNothingWorn", 0, 0, 0},
                      TouchCase{"ASwordWithTheThirdWeaponWorn", static_cast<int>(Slot::Weapon2), 0, 1},
                      TouchCase{"ASwordWithOnlyArmourWorn", static_cast<int>(Slot::Armor), 0, 0},
                      TouchCase{"ARingWithTheSecondRingWorn", static_cast<int>(Slot::Ring1), 1, 1},
                      TouchCase{"APotionWithAWeaponWorn", static_cast<int>(Slot::Weapon0), 2, 0}),
    test_support::CaseName{});

TEST(InventoryTab, TouchingRemovesTheNewItemBadgeOnce) {
    test::InventoryGridWorld w;
    w.Build();
    w.Add(100000);
    w.Add(200000);
    w.notify->SetItemList(1);
    w.inventory->SetInventoryPanel(true);
    rt::GameObject* badge = w.inventory->GetInvenIconObjs()[1]->find("Notify");
    ASSERT_TRUE(badge->activeSelf());
    w.inventory->TouchIcon(1);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_TRUE(w.notify->newItemList.empty());
    badge->setActive(true);  // a second touch finds nothing listed and leaves the cell alone
    w.inventory->TouchIcon(1);
    EXPECT_TRUE(badge->activeSelf());
}

TEST(InventoryTab, TouchesOutsideTheGridAreIgnored) {
    test::InventoryGridWorld w;
    w.Build();
    w.Add(100000);
    w.inventory->SetInventoryPanel(true);
    // With one entry in the bag, -1 lies before the grid, 1 is the first position past its end and
    // 50 is far beyond it.
    for (int n : {-1, 1, 50}) w.inventory->TouchIcon(n);
    w.Clear();  // the bag emptied since the build: position 0 names no entry now
    w.inventory->TouchIcon(0);
    EXPECT_FALSE(w.inventory->itemDetailPopupOn);
}

TEST(InventoryTab, ACellClickReachesTheTabWithItsPosition) {
    test::InventoryGridWorld w;
    w.Build();
    w.Add(100000);
    w.Add(20000, 3);
    w.inventory->SetInventoryPanel(true);
    ItemIconUI* cell = w.inventory->GetInvenIconObjs()[1]->getComponent<ItemIconUI>();
    ASSERT_NE(cell, nullptr);
    // Goes through the cell's own component instead of the tab's TouchIcon, so it also checks that
    // the cell knows its position and passes it on.
    cell->TouchIcon();
    EXPECT_EQ(w.inventory->nowSelectItemSortNum, 1);
    EXPECT_EQ(w.navigation->CursorCell(), 1);
    EXPECT_EQ(TextOf(w, "Canvas2/Popup_ItemDetail/Popup/ItemBox/NumberArea/Text")->text(), "3");
}

TEST(InventoryTab, ACellShowsItsCountLockSkillAndShine) {
    test::InventoryGridWorld w;
    w.Build();
    auto sword = w.Add(100000);
    // The entry is shared with the bag, so locking it here is enough, as long as it happens before
    // the opening that fills the cells.
    sword->isLock = true;
    w.Add(20000, 7);
    w.Add(20000, 1);
    w.inventory->SetInventoryPanel(true);
    const auto& cells = w.inventory->GetInvenIconObjs();
    EXPECT_TRUE(cells[0]->find("Lock")->activeSelf());
    EXPECT_TRUE(cells[0]->find("SkillImg")->activeSelf());
    EXPECT_EQ(rt::findComponent<rt::Text>(*cells[0], "Text")->text(), "");
    EXPECT_EQ(rt::findComponent<rt::Text>(*cells[1], "Text")->text(), "7");
    EXPECT_EQ(rt::findComponent<rt::Text>(*cells[2], "Text")->text(), "") << "a single unit shows no count";
    EXPECT_FALSE(cells[1]->find("SkillImg")->activeSelf());
    EXPECT_FALSE(cells[1]->find("Lock")->activeSelf());
}

}  // namespace
}  // namespace game
