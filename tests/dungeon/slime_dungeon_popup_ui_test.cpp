// The slime dungeon's entry panel: the picker's touches, releases, confirm and cancel against the
// slots and the reserved units, the listing of bag materials and storage jellies, and entering
// with its all-or-nothing removal of the slotted units.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dungeon/slime_dungeon_popup_ui.h"
#include "items/bag_test_world.h"
#include "platform/core/find_component.h"
#include "platform/text/localization.h"
#include "screens/item_grid.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using Option = SlimeDungeonPopupUI::PlusDungeonOption;
using Ui = SoundEffectManager::UiSound;

constexpr int kJelly00 = 12800;  // Exp 10
constexpr int kJelly44 = 13814;  // Time 60
constexpr int kJelly41 = 12814;  // Time 15
// Not a jelly: the picker lists it when it is in the bag but skips it on a storage page, and the
// listing test relies on both.
constexpr int kArtifactMaterial = 12102;

// Puts the panel on the shared bag world. Stacks go into the bag or onto a storage page before the
// picker opens, since opening builds the cell list that the tests index. The cell index n is the
// same for itemSources, TouchIcon and Cell.
class SlimeEntryPanel : public test::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        Start();
        rt::ui::createObject(W().scene, "Canvas");
        fx = W().scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        popup = W().gameManager->addComponent<SlimeDungeonPopupUI>();
        // The leading 11 is the value that the entering test later reads back from the preferences
        // under kLatestOtherWorldTypeKey.
        popup->FirstSetSlimeDungeonNum({11, 1, 0});
    }
    // Returns the bag's own entry, not a copy, so ReservedOf can be asked about its pointer. It
    // takes the last entry, which is right only while the added stack lands at the end; the tests
    // therefore add a different id with each call.
    std::shared_ptr<ItemInfo> InBag(int id, int count, bool locked = false) {
        EXPECT_TRUE(W().bag->GetItem(Stack(id, count), false));
        auto entry = W().bag->GetItemInfo(W().bag->GetCurInvenNum() - 1);
        entry->isLock = locked;
        return entry;
    }
    // Pushes the entry straight into the page's list without going through the storage's own
    // methods. Pages count from 0, so page 3 is the one a cell labels "4".
    std::shared_ptr<ItemInfo> OnPage(int page, int id, int count) {
        auto entry = std::make_shared<ItemInfo>(Stack(id, count));
        W().storage->storageItemInfos[static_cast<std::size_t>(page)].push_back(entry);
        return entry;
    }
    // The panel has to be on before its picker. The two frames run before a test looks at the
    // cells.
    void OpenPicker() {
        popup->SetSlimeDungeonPopup(true);
        popup->InventoryPopupOn(true);
        W().runner.frames(2);
    }
    int FilledSlots() const {
        int n = 0;
        for (const auto& s : popup->selectedSlotItemInfos) n += s != nullptr;
        return n;
    }
    // Valid only after OpenPicker, and n is not checked against the number of cells.
    rt::GameObject* Cell(int n) const { return popup->grid->iconObjs[static_cast<std::size_t>(n)].get(); }
    std::string CellText(int n, const char* path) const {
        rt::GameObject* go = Cell(n)->find(path);
        return go ? std::string(go->getComponent<rt::Text>()->text()) : "<none>";
    }
    SoundEffectManager* fx = nullptr;
    SlimeDungeonPopupUI* popup = nullptr;
};

// Each touch reserves one unit of the stack and puts it in a slot. With 2 units the third touch
// has none left to reserve, so it plays the error sound and changes neither the slots nor the
// count.
TEST_F(SlimeEntryPanel, StackOfTwoFillsTwoSlotsAndAThirdTouchErrs) {
    const auto jelly = InBag(kJelly00, 2);
    OpenPicker();
    ASSERT_EQ(popup->itemSources.size(), 1u);
    // Sounds are compared as differences from this point, so whatever played while the picker
    // opened doesn't matter.
    const int errors = fx->Played(Ui::Error);
    popup->TouchIcon(0);
    popup->TouchIcon(0);
    EXPECT_EQ(fx->Played(Ui::Error), errors);
    popup->TouchIcon(0);
    EXPECT_EQ(fx->Played(Ui::Error), errors + 1);
    EXPECT_EQ(FilledSlots(), 2);
    EXPECT_EQ(popup->ReservedOf(jelly.get()), 2);
    EXPECT_TRUE(Cell(0)->find("Focus")->activeSelf());
    EXPECT_TRUE(Cell(0)->find("Focus/Num")->activeSelf());
    EXPECT_EQ(CellText(0, "Focus/Num/Text"), "2");
    // No unit left to show.
    EXPECT_EQ(CellText(0, "Text"), "");
}

TEST_F(SlimeEntryPanel, FifthTouchErrsWhenAllFourSlotsAreFilled) {
    // Nine units leave five spare after four touches, so the error can only come from the slots
    // being full and not from the stack running out.
    InBag(kJelly00, 9);
    OpenPicker();
    for (int i = 0; i < 4; ++i) popup->TouchIcon(0);
    const int errors = fx->Played(Ui::Error);
    popup->TouchIcon(0);
    EXPECT_EQ(fx->Played(Ui::Error), errors + 1);
    EXPECT_EQ(popup->ReservedOf(popup->selectedSlotItemInfos[0].get()), 4);
}

// Three units, two touched: slots 0 and 1 hold one each. Releasing slot 0 brings the reservation
// from 2 to 1 and leaves slot 1 where it is, without moving it down.
TEST_F(SlimeEntryPanel, BottomSlotGivesItsUnitBack) {
    const auto jelly = InBag(kJelly00, 3);
    OpenPicker();
    popup->TouchIcon(0);
    popup->TouchIcon(0);
    popup->ClickInvenBottomSlot(0);
    EXPECT_EQ(popup->selectedSlotItemInfos[0], nullptr);
    // A default ItemSource marks an empty slot, so the item pointer and the source must be cleared
    // together.
    EXPECT_EQ(popup->selectedSlotSources[0], SlimeDungeonPopupUI::ItemSource{});
    EXPECT_EQ(popup->ReservedOf(jelly.get()), 1);
    // The number box shows from two reserved units up; at one it is hidden again.
    EXPECT_FALSE(Cell(0)->find("Focus/Num")->activeSelf());
    // The freed slot is the first one filled again.
    popup->TouchIcon(0);
    EXPECT_EQ(popup->selectedSlotItemInfos[0], jelly);
    popup->ClickInvenBottomSlot(3);  // an empty slot: nothing
    EXPECT_EQ(popup->ReservedOf(jelly.get()), 2);
}

// The box belongs to the cell touched last and would be left hanging in the wrong place once the
// grid moves. A move of 0.0015 is tolerated as jitter, while 0.51 is far enough from 0.5 to hide
// it.
TEST_F(SlimeEntryPanel, ScrollingTheGridHidesTheTouchedCellsBox) {
    InBag(kJelly00, 3);
    OpenPicker();
    popup->TouchIcon(0);
    rt::GameObject* box = W().scene.find("Canvas")->find("SlimeDungeonPopup/ItemInfoBox");
    ASSERT_TRUE(box->activeSelf());
    popup->OnInventoryScroll(0.5f);     // the first call only records where the grid stands
    popup->OnInventoryScroll(0.5015f);  // within the threshold
    EXPECT_TRUE(box->activeSelf());
    popup->OnInventoryScroll(0.51f);
    EXPECT_FALSE(box->activeSelf());
    // Hiding also ends the tracking.
    EXPECT_FALSE(popup->isTrackingScroll);
}

// Opening the picker remembers the slots as they are, and a cancel goes back to that state, not to
// empty. Here the remembered state is one unit of a in slot 0.
TEST_F(SlimeEntryPanel, CancelRestoresTheSlotsAndReservationsItOpenedWith) {
    const auto a = InBag(kJelly00, 5);
    const auto b = InBag(kJelly44, 5);
    OpenPicker();
    popup->TouchIcon(0);
    popup->ClickConfirmSelection();
    EXPECT_FALSE(popup->inventoryPopupOn);
    popup->InventoryPopupOn(true);
    // After these two touches slot 1 holds b and slot 2 holds a second a; the release then empties
    // slot 0. The cancel has to undo all three steps: slot 0 gets a back, a's reservation returns
    // to 1 and b's to 0.
    popup->TouchIcon(1);
    popup->TouchIcon(0);
    popup->ClickInvenBottomSlot(0);
    popup->ClickCancelSelection();
    EXPECT_EQ(popup->selectedSlotItemInfos[0], a);
    EXPECT_EQ(FilledSlots(), 1);
    EXPECT_EQ(popup->ReservedOf(a.get()), 1);
    EXPECT_EQ(popup->ReservedOf(b.get()), 0);
    // Closing the picker without confirming is a cancel too.
    popup->InventoryPopupOn(true);
    popup->TouchIcon(1);
    popup->InventoryPopupOn(false);
    EXPECT_EQ(FilledSlots(), 1);
    EXPECT_EQ(popup->ReservedOf(b.get()), 0);
}

TEST_F(SlimeEntryPanel, ConfirmShowsTheOptionLinesOfTheFilledSlots) {
    // The expected line is English text, so the locale is fixed for the test and cleared again at
    // the end for the tests that follow.
    ASSERT_TRUE(rt::Localization::selectLocale("en"));
    InBag(kJelly44, 2);
    OpenPicker();
    popup->TouchIcon(0);
    popup->ClickConfirmSelection();
    rt::GameObject* panel = W().scene.find("Canvas")->find("SlimeDungeonPopup");
    EXPECT_TRUE(panel->find("SlotOptionPopup")->activeSelf());
    EXPECT_TRUE(panel->find("SlotOptionPopup/Contents/Contents/Option0")->activeSelf());
    // One filled slot gives one line, so the second line object exists but stays inactive.
    EXPECT_FALSE(panel->find("SlotOptionPopup/Contents/Contents/Option1")->activeSelf());
    const std::string line(panel->find("SlotOptionPopup/Contents/Contents/Option0/Text")->getComponent<rt::Text>()->text());
    EXPECT_NE(line.find("60"), std::string::npos) << line;
    EXPECT_EQ(line, "Time +60s");
    rt::Localization::clearSelectedLocale();
}

TEST_F(SlimeEntryPanel, ReopeningEmptiesTheSlotsAndKeepsTheBossForTheSameWorld) {
    InBag(kJelly00, 2);
    OpenPicker();
    popup->TouchIcon(0);
    popup->ClickConfirmSelection();
    popup->SetSlimeDungeonPopup(false);
    // Set by hand because the type normally comes from a random draw. Finding it unchanged after
    // reopening is what shows that the same world keeps its boss.
    popup->dungeonBossType = 1;  // as a draw above 2 would have made it
    popup->SetSlimeDungeonPopup(true);
    EXPECT_EQ(FilledSlots(), 0);
    EXPECT_TRUE(popup->virtualConsumedItems.empty());
    EXPECT_EQ(popup->dungeonBossType, 1);
    popup->SetSlimeDungeonPopup(false);
}

// Four stacks go in and two come out: the locked jelly and the page's artifact material are
// skipped. The bag comes first in the list, then the pages.
TEST_F(SlimeEntryPanel, ListingLeavesOutLockedItemsAndNonJelliesOnPages) {
    InBag(kJelly00, 1, /*locked=*/true);
    InBag(kArtifactMaterial, 2);
    OnPage(0, kArtifactMaterial, 3);
    OnPage(3, kJelly41, 2);
    const int selected = W().storage->GetNowSelectedStorageNum();
    OpenPicker();
    ASSERT_EQ(popup->itemSources.size(), 2u);
    EXPECT_TRUE(popup->itemSources[0].isInventory);
    EXPECT_EQ(popup->ItemOf(popup->itemSources[0])->id(), kArtifactMaterial);
    // Read as: not from the bag, page 3, first entry of that page.
    EXPECT_EQ(popup->itemSources[1], (SlimeDungeonPopupUI::ItemSource{false, 3, 0}));
    EXPECT_TRUE(Cell(1)->find("Storage")->activeSelf());
    EXPECT_EQ(CellText(1, "Storage/Text"), "4");
    EXPECT_FALSE(Cell(0)->find("Storage")->activeSelf());
    // Listing looks through the pages without changing the one the player has selected.
    EXPECT_EQ(W().storage->GetNowSelectedStorageNum(), selected);
}

// Four slots of 60 add up to 240 for Time, and the other options stay at 0. A successful entry
// also stores the world, closes the panel and clears setAndEnterOk.
TEST_F(SlimeEntryPanel, FourTimeJelliesAreSpentAndFixTheTime) {
    const auto jelly = InBag(kJelly44, 4);
    OpenPicker();
    for (int i = 0; i < 4; ++i) popup->TouchIcon(0);
    popup->ClickConfirmSelection();
    popup->EnterDungeon();
    EXPECT_EQ(W().bag->GetItemAmountNum(kJelly44), 0);
    EXPECT_EQ(popup->GetPlusDungeonOption(Option::Time), 240);
    EXPECT_EQ(popup->GetPlusDungeonOption(Option::Exp), 0);
    EXPECT_EQ(rt::SecurePrefs::getInt(SlimeDungeonPopupUI::kLatestOtherWorldTypeKey, 0), 11);
    EXPECT_FALSE(popup->panelOn);
    EXPECT_FALSE(popup->setAndEnterOk);
}

TEST_F(SlimeEntryPanel, EnteringWithNoSlotSpendsNothing) {
    InBag(kJelly44, 4);
    // A leftover from an earlier entry: it must not carry over into a run entered with empty
    // slots.
    popup->timeNum = 99;
    popup->SetSlimeDungeonPopup(true);
    popup->EnterDungeon();
    EXPECT_EQ(W().bag->GetItemAmountNum(kJelly44), 4);
    EXPECT_EQ(popup->GetPlusDungeonOption(Option::Time), 0);
}

// Cell 0 is the bag material and cell 1 the jelly on page 3. Each unit must be taken from where it
// was listed, whichever page is selected.
TEST_F(SlimeEntryPanel, JellyFromPageThreeIsTakenThereAndABagMaterialCountsTowardExp) {
    const auto material = InBag(kArtifactMaterial, 1);
    OnPage(3, kJelly41, 2);
    const int selected = W().storage->GetNowSelectedStorageNum();
    OpenPicker();
    popup->TouchIcon(0);
    popup->TouchIcon(1);
    popup->ClickConfirmSelection();
    popup->EnterDungeon();
    EXPECT_EQ(W().storage->GetItemAmountNum(kJelly41, 3), 1);
    EXPECT_EQ(W().storage->GetNowSelectedStorageNum(), selected);
    EXPECT_EQ(W().bag->GetItemAmountNum(kArtifactMaterial), 0);
    EXPECT_EQ(popup->GetPlusDungeonOption(Option::Time), 15);
    // The material has left the bag by now, but the test's shared pointer keeps the entry alive,
    // so its value can still be computed.
    EXPECT_EQ(popup->GetPlusDungeonOption(Option::Exp), SlimeDungeonPopupUI::GetPlusValue(*material));
}

// Slot 0's unit is still there and slot 1's is gone. Removing slot by slot would already have
// spent the first jelly when the second fails, so its count of 1 is the proof that nothing is
// taken unless all of it can be.
TEST_F(SlimeEntryPanel, AMissingUnitSpendsNothingAndKeepsThePanelOpen) {
    const auto a = InBag(kJelly00, 1);
    const auto b = InBag(kJelly44, 1);
    OpenPicker();
    popup->TouchIcon(0);
    popup->TouchIcon(1);
    popup->ClickConfirmSelection();
    // The second slot's unit goes away behind the panel's back.
    ASSERT_TRUE(W().bag->DeleteItem(b.get(), 1));
    const int errors = fx->Played(Ui::Error);
    popup->EnterDungeon();
    EXPECT_EQ(fx->Played(Ui::Error), errors + 1);
    EXPECT_EQ(W().bag->GetItemAmountNum(kJelly00), 1);
    EXPECT_TRUE(popup->panelOn);
    EXPECT_TRUE(popup->setAndEnterOk);
    // The world is not stored by a failed entry, so the read falls back to its default of 0.
    EXPECT_EQ(rt::SecurePrefs::getInt(SlimeDungeonPopupUI::kLatestOtherWorldTypeKey, 0), 0);
    popup->SetSlimeDungeonPopup(false);
}

struct PlusValueCase {
    const char* name;
    int id;
    Option option;
    int value;
};

class SlimePlusValue : public ::testing::TestWithParam<PlusValueCase> {};

TEST_P(SlimePlusValue, JellyTableAndRarityValues) {
    ItemInfo item;
    item.SettingItem(1, GetParam().id, 1);
    EXPECT_EQ(SlimeDungeonPopupUI::GetPlusValueType(item), GetParam().option);
    EXPECT_EQ(SlimeDungeonPopupUI::GetPlusValue(item), GetParam().value);
}

// The jelly rows take option and value from the table. The last row is no jelly and falls back to
// counting toward Exp.
INSTANTIATE_TEST_SUITE_P(Table, SlimePlusValue,
                         ::testing::Values(PlusValueCase{"Jelly00Exp10", 12800, Option::Exp, 10},
                                           PlusValueCase{"Jelly41Time15", 12814, Option::Time, 15},
                                           PlusValueCase{"Jelly34Zirl5", 13813, Option::Zirl, 5},
                                           PlusValueCase{"Jelly22Drop20", 12822, Option::Drop, 20},
                                           PlusValueCase{"Jelly31Gold80", 13801, Option::Gold, 80},
                                           PlusValueCase{"Jelly44Time60", 13814, Option::Time, 60},
                                           PlusValueCase{"RarityTwoMaterialCountsTenExp", 12000, Option::Exp, 10}),
                         test_support::CaseName{});

// True means the value is still allowed, and the limit itself is included. Time's 240 is exactly
// four slots of 60 and Zirl's 20 four slots of 5. None has no limit to stay under, so even 0 is
// refused.
TEST(SlimeOverValue, LimitsPerOption) {
    EXPECT_TRUE(SlimeDungeonPopupUI::CheckOverValue(Option::Exp, 640));
    EXPECT_FALSE(SlimeDungeonPopupUI::CheckOverValue(Option::Gold, 641));
    EXPECT_TRUE(SlimeDungeonPopupUI::CheckOverValue(Option::Time, 240));
    EXPECT_FALSE(SlimeDungeonPopupUI::CheckOverValue(Option::Drop, 241));
    EXPECT_TRUE(SlimeDungeonPopupUI::CheckOverValue(Option::Zirl, 20));
    EXPECT_FALSE(SlimeDungeonPopupUI::CheckOverValue(Option::Zirl, 21));
    EXPECT_FALSE(SlimeDungeonPopupUI::CheckOverValue(Option::None, 0));
}

}  // namespace
}  // namespace game
