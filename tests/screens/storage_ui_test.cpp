// The storage panel on a small scene with the real bag, storage boxes and shared detail popup:
// the room a selection needs, select-all by kind, the moves (single, part of a stack, many,
// equipment, refusals), the page purchase, the pause, the counts and the page bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using Entry = std::shared_ptr<ItemInfo>;
using Ui = SoundEffectManager::UiSound;

constexpr int kStorageUiStone = 12000;   // a material
constexpr int kOther = 12100;   // another material (golden twigs)
constexpr int kStorageUiSword = 100000;  // a weapon
constexpr int kStorageUiArmor = 200000;  // other equipment
constexpr int kStorageUiHpPotion = 20000;  // a usable item

Entry Make(int id, int count) {
    auto e = std::make_shared<ItemInfo>();
    e->SettingItem(1, id, count);
    return e;
}

// One scene for each test, with the bag, the storage and the panel on the same game manager. Tests
// fill the bag and the page through Put and Box, act on ui, then read the managers, the labels,
// the toasts and the sound counts. Put and Box write the managers' lists directly, so no merging
// of stacks or check for room gets in the way of the setup.
class StorageWorld {
public:
    StorageWorld() {
        rt::Localization::start();
        // The label and toast checks compare English text, so the locale is set before the scene
        // is built.
        rt::Localization::selectLocale("en");
        w.Build([this](test::BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<NotifyManager>();
            b.gameManager->addComponent<QuestManager>();
            storage = b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<InventoryManager>();
            rt::ui::createObject(b.scene, "Canvas");
            BuildItemDetailPopup(*rt::ui::createObject(b.scene, "Canvas2"));
            ui = b.gameManager->addComponent<StorageUI>();
        });
        inventory = w.gameManager->getComponent<InventoryUI>();
        // Starting from an empty bag makes the first entry from Put index 0, the number that tests
        // hand to TouchIcon.
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
    }
    Entry Put(const Entry& e) {
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        return e;
    }
    // Goes to whichever page is selected at the time of the call, and updates that page's own
    // count only.
    Entry Box(const Entry& e) {
        auto& page = storage->storageItemInfos[static_cast<std::size_t>(storage->GetNowSelectedStorageNum())];
        page.push_back(e);
        storage->curInvenNum[static_cast<std::size_t>(storage->GetNowSelectedStorageNum())] = static_cast<int>(page.size());
        return e;
    }
    // The number is the total wanted, not the number to add: a page that holds one stack gets 59
    // more entries for 60. A page already that full is left alone.
    void FillPageTo(int used) {
        while (storage->GetNowSelectedCurInvenNum() < used) Box(Make(kStorageUiArmor, 0));
    }
    void FillBagTo(int used) {
        while (bag->GetCurInvenNum() < used) Put(Make(kStorageUiArmor, 0));
    }
    void Open() {
        ui->SetStoragePanel(true);
        w.Frames(3);
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& m : w.gameManager->getComponent<MessagePopupUI>()->shownMessages) out.push_back(m.text);
        return out;
    }
    int Played(Ui s) const { return w.sounds->Played(s); }
    // A wrong path, or an object with no Text, gives a string no test expects, so the check fails
    // with a readable value. Inactive objects are found too, so a label can be read while its
    // popup is hidden.
    std::string Label(const std::string& path) const {
        rt::GameObject* go = w.scene.findIncludingInactive(std::string(StorageUI::kPanelPath) + "/" + path);
        const rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    rt::GameObject* Part(const std::string& path) const {
        return w.scene.findIncludingInactive(std::string(StorageUI::kPanelPath) + "/" + path);
    }

    test::BodyWorld w;
    StorageManager* storage = nullptr;
    InventoryManager* bag = nullptr;
    InventoryUI* inventory = nullptr;
    StorageUI* ui = nullptr;
};

// ---------------------------------------------------------------- slots needed

struct SlotsCase {
    const char* name;
    std::vector<std::pair<int, int>> selection;  // id, count (0: equipment)
    // The targets are built with the first selected id, so that entry has to be the stackable one
    // whenever this list is not empty.
    std::vector<int> targetStacks;               // counts of the selection's first id in the target
    int stackLimit;
    int slots;
};
void PrintTo(const SlotsCase& c, std::ostream* os) { *os << c.name; }

class StorageSlotsNeeded : public ::testing::TestWithParam<SlotsCase> {};

TEST_P(StorageSlotsNeeded, CountsNewSlotsWithTheTargetsStackLimit) {
    const SlotsCase& c = GetParam();
    std::vector<Entry> selection;
    for (const auto& [id, count] : c.selection) selection.push_back(Make(id, count));
    std::vector<Entry> target;
    for (int count : c.targetStacks) target.push_back(Make(c.selection.front().first, count));
    EXPECT_EQ(StorageUI::RequiredSlots(selection, target, c.stackLimit), c.slots);
}

// The third and fourth rows place the storage limit at 20000: ten units fit onto 19990, but one
// finds no room on 20000. The first row then has 60000 units, of which 20 top up the two page
// stacks; the other 59980 need three slots. In the second row 11000 units would just fill the
// stack of 9000 under the storage limit and need no slot, so the expected 2 shows that the bag's
// smaller limit was used.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageSlotsNeeded,
    ::testing::Values(
        SlotsCase{"ThreeFullStacksTowardTwoNearlyFullPageStacks", {{kStorageUiStone, 20000}, {kStorageUiStone, 20000}, {kStorageUiStone, 20000}},
                  {19990, 19990}, StorageUI::kStorageStackLimit, 3},
        SlotsCase{"TwoStacksTowardABagStackOf9000", {{kStorageUiStone, 5000}, {kStorageUiStone, 6000}}, {9000},
                  StorageUI::kInventoryStackLimit, 2},
        SlotsCase{"FitsWhollyIntoAPartStack", {{kStorageUiStone, 10}}, {19990}, StorageUI::kStorageStackLimit, 0},
        SlotsCase{"FullTargetStacksGiveNoRoom", {{kStorageUiStone, 1}}, {20000}, StorageUI::kStorageStackLimit, 1},
        SlotsCase{"EachEquipmentTakesASlot", {{kStorageUiSword, 0}, {kStorageUiArmor, 0}, {kStorageUiStone, 1}}, {}, StorageUI::kStorageStackLimit, 3}),
    test_support::CaseName{});

// A page holds 60 slots, so two are free. Each touch has to count the entries already selected as
// well as the page: taken alone, the third sword would still fit. It is refused with one error
// sound, and the number label stays at 2.
TEST(StorageSelection, APageWith58SlotsTakesTwoWeaponsAndRefusesAThird) {
    StorageWorld s;
    s.FillPageTo(58);
    std::vector<Entry> swords = {s.Put(Make(kStorageUiSword, 0)), s.Put(Make(kStorageUiSword, 0)), s.Put(Make(kStorageUiSword, 0))};
    s.Open();
    s.ui->SetSelectedModeWithInventory();
    const int errors = s.Played(Ui::Error);
    for (int i = 0; i < 3; ++i) s.ui->TouchIcon(i);
    EXPECT_EQ(s.ui->storeSelectItems.size(), 2u);
    EXPECT_EQ(s.Played(Ui::Error), errors + 1);
    EXPECT_EQ(s.Label("PopupInventory/Panel/SelectNum/Text"), "2");
}

struct SelectAllCase {
    const char* name;
    int pageUsed;        // filled with swords
    int pageStoneStack;  // 0: none
    std::size_t selected;
};
void PrintTo(const SelectAllCase& c, std::ostream* os) { *os << c.name; }

class StorageSelectAll : public ::testing::TestWithParam<SelectAllCase> {};

TEST_P(StorageSelectAll, TakesTheChosenKindsThatFit) {
    const SelectAllCase& c = GetParam();
    StorageWorld s;
    if (c.pageStoneStack > 0) s.Box(Make(kStorageUiStone, c.pageStoneStack));
    // The stone stack is already in the page and counts towards the total. With 500 stones and 60
    // used slots, 59 armour entries fill the rest.
    s.FillPageTo(c.pageUsed);
    s.Put(Make(kStorageUiSword, 0));
    s.Put(Make(kOther, 5));          // needs a new slot
    s.Put(Make(kStorageUiStone, 100));        // fits into the page's stone stack when there is one
    s.Put(Make(kStorageUiHpPotion, 3));       // usable: not a chosen kind by default
    s.Open();
    s.ui->SetSelectedModeWithInventory();
    s.ui->ClickSelectAll();
    EXPECT_EQ(s.ui->storeSelectItems.size(), c.selected);
    for (const Entry& e : s.ui->storeSelectItems) EXPECT_EQ(e->itemType, ItemInfo::ItemType::Material);
    // Holds for the third row too, where the first press selected nothing and the second must
    // still leave the list empty.
    s.ui->ClickSelectAll();
    EXPECT_TRUE(s.ui->storeSelectItems.empty()) << "the second press empties the selection";
}

// On the full page with 500 stones, the 100 stones join that stack and need no slot, while the 5
// units of the other material would need a new one, so 1 entry is taken. Without the stack both
// need a slot and none is taken.
INSTANTIATE_TEST_SUITE_P(Cases, StorageSelectAll,
                         ::testing::Values(SelectAllCase{"EmptyPageTakesBothMaterials", 0, 0, 2},
                                           SelectAllCase{"FullPageStillTakesWhatFitsExistingStacks", 60, 500, 1},
                                           SelectAllCase{"FullPageWithoutStacksTakesNothing", 60, 0, 0}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- moves

TEST(StorageMoves, StoringOneTwoAndFiveEntriesClicksOneTwoAndThreeTimes) {
    // The number of clicks follows the number of entries but stops at three. With the one from the
    // mode's switch, the differences are 2, 3 and 4. Each round builds a new world, so entries and
    // sound counts do not carry over.
    for (const auto& [entries, clicks] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {5, 3}}) {
        StorageWorld s;
        for (int i = 0; i < entries; ++i) s.Put(Make(kStorageUiSword, 0));
        s.Open();
        s.ui->SetSelectedModeWithInventory();
        for (int i = 0; i < entries; ++i) s.ui->TouchIcon(i);
        const int before = s.Played(Ui::Button);
        s.ui->ClickStoreItems();
        // The clicks before the move, then the mode's switch.
        EXPECT_EQ(s.Played(Ui::Button) - before, clicks + 1) << entries << " entries";
        EXPECT_EQ(s.storage->GetNowSelectedCurInvenNum(), entries);
        EXPECT_EQ(s.bag->GetCurInvenNum(), 0);
        EXPECT_FALSE(s.ui->selectedModeOnWithInventory);
    }
}

struct PopupMoveCase {
    const char* name;
    bool fromBag;
    int sourceCount;   // 0: a sword
    int chosen;
    int targetStack;   // an existing stack of the id in the target (0: none)
    bool targetFull;
    // Equipment has a count of 0 but is measured as one unit, so a sword that stays reads 1 here.
    int sourceAfter;   // units left in the source (-1: the entry is gone)
    int targetUnits;   // units of the id in the target after
    const char* toast; // empty: none
};
void PrintTo(const PopupMoveCase& c, std::ostream* os) { *os << c.name; }

class StoragePopupMoves : public ::testing::TestWithParam<PopupMoveCase> {};

TEST_P(StoragePopupMoves, MoveWhatTheCountSays) {
    const PopupMoveCase& c = GetParam();
    StorageWorld s;
    const int id = c.sourceCount == 0 ? kStorageUiSword : kStorageUiStone;
    // Held for the whole test: the address stays valid after the entry has left its list, which
    // the lookups below depend on.
    Entry source;
    if (c.fromBag) {
        if (c.targetStack > 0) s.Box(Make(id, c.targetStack));
        if (c.targetFull) s.FillPageTo(60);
        source = s.Put(Make(id, c.sourceCount));
    } else {
        if (c.targetStack > 0) s.Put(Make(id, c.targetStack));
        if (c.targetFull) s.FillBagTo(s.bag->GetMaxInvenNum());
        source = s.Box(Make(id, c.sourceCount));
    }
    s.Open();
    s.ui->nowSelectType = c.fromBag ? 1 : 0;
    s.ui->nowSelectItem = c.fromBag ? s.bag->GetItemInfoIndex(source.get()) : s.storage->GetItemInfoIndex(source.get());
    s.ui->SetDetailItemInfo(0, s.ui->GetSelectItemInfo(), true);
    // Written after the popup is filled, so whatever SetDetailItemInfo leaves there, the move uses
    // the case's number.
    s.ui->selectOneItemNum = c.chosen;
    s.ui->StorageFunctionThisItem();

    const int inSource = c.fromBag ? s.bag->GetItemInfoIndex(source.get()) : s.storage->GetItemInfoIndex(source.get());
    if (c.sourceAfter < 0) {
        EXPECT_LT(inSource, 0);
    } else {
        ASSERT_GE(inSource, 0);
        EXPECT_EQ(InventoryManager::GetEntryUnits(*source), c.sourceAfter);
    }
    const int target = c.fromBag ? s.storage->GetItemAmountNum(id, 0) : s.bag->GetItemAmountNum(id);
    EXPECT_EQ(target, c.targetUnits);
    // Only equipment is followed by address. A stack's units may end up in a stack that was
    // already there, as when 10 join 5, so for those rows the total is what counts.
    if (c.sourceCount == 0 && c.sourceAfter < 0) {
        const int at = c.fromBag ? s.storage->GetItemInfoIndex(source.get()) : s.bag->GetItemInfoIndex(source.get());
        EXPECT_GE(at, 0) << "equipment moves as the same record";
    }
    const std::vector<std::string> toasts = s.Toasts();
    if (*c.toast) {
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0], c.toast);
    } else {
        EXPECT_TRUE(toasts.empty());
    }
}

// A partial move splits the stack: 10 units with 7 chosen leave 3 in the bag and put 7 on the
// page. When all 10 go to a page that has 5, the page ends with 15 and the source entry is gone.
// In the refused rows the source keeps its 10 units, or its one sword.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoragePopupMoves,
    ::testing::Values(
        PopupMoveCase{"SevenOfTenLeaveThree", true, 10, 7, 0, false, 3, 7, ""},
        PopupMoveCase{"AllTenGoIntoTheExistingStackFirst", true, 10, 10, 5, false, -1, 15, ""},
        PopupMoveCase{"ASwordMovesAsItself", true, 0, 1, 0, false, -1, 1, ""},
        PopupMoveCase{"RetrievePartOfAStack", false, 10, 4, 0, false, 6, 4, ""},
        PopupMoveCase{"AFullPageRefusesASword", true, 0, 1, 0, true, 0 + 1, 0, "The storage is full."},
        PopupMoveCase{"AFullPageRefusesANewStack", true, 10, 10, 0, true, 10, 0, "The storage is full."},
        PopupMoveCase{"AFullBagRefusesARetrieve", false, 10, 10, 0, true, 10, 0, "The inventory is full."}),
    test_support::CaseName{});

TEST(StorageMoves, AStoredPotionEmptiesItsQuickSlot) {
    StorageWorld s;
    const Entry potion = s.Put(Make(kStorageUiHpPotion, 3));
    // The slot is filled by hand to match the 3 potions in the bag. The move itself has to empty
    // it, as no frame runs between the move and the check.
    s.inventory->quickItem[0] = kStorageUiHpPotion;
    s.inventory->quickItemNum[0] = 3;
    s.Open();
    s.ui->SetSelectedModeWithInventory();
    s.ui->TouchIcon(0);
    s.ui->ClickStoreItems();
    EXPECT_EQ(s.storage->GetItemAmountNum(kStorageUiHpPotion, 0), 3);
    EXPECT_EQ(s.inventory->quickItem[0], 0) << "none left in the bag: the slot is emptied";
}

TEST(StorageMoves, ARefusedSelectionToastsAndMovesNothing) {
    StorageWorld s;
    s.FillPageTo(59);
    s.Put(Make(kStorageUiSword, 0));
    s.Put(Make(kStorageUiSword, 0));
    s.Open();
    s.ui->SetSelectedModeWithInventory();
    // The selection is written directly, since touching the icons would refuse the second sword:
    // 59 used slots leave room for one. ClickStoreItems must therefore check the room again and
    // treat the selection as a whole: the first sword would fit but stays in the bag too.
    s.ui->storeSelectItems = {s.bag->GetItemInfo(0), s.bag->GetItemInfo(1)};
    const int errors = s.Played(Ui::Error);
    s.ui->ClickStoreItems();
    EXPECT_EQ(s.Toasts(), std::vector<std::string>{"The storage is full."});
    EXPECT_EQ(s.Played(Ui::Error), errors + 2) << "the error sound, and the error toast's own";
    EXPECT_EQ(s.bag->GetCurInvenNum(), 2);
    EXPECT_EQ(s.storage->GetNowSelectedCurInvenNum(), 59);
    EXPECT_TRUE(s.ui->selectedModeOnWithInventory) << "the mode and the selection stay";
}

// ---------------------------------------------------------------- pages

struct PurchaseCase {
    const char* name;
    int page;
    int zirl;
    int zirlAfter;
    bool bought;
};
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class StoragePagePurchase : public ::testing::TestWithParam<PurchaseCase> {};

// A locked page opens the offer instead of being shown. After the purchase is confirmed, the
// purse, the unlock in memory, both saved values and the shown page must all have changed, or none
// of them.
TEST_P(StoragePagePurchase, PaysAndUnlocksTogether) {
    const PurchaseCase& c = GetParam();
    StorageWorld s;
    s.w.player->haveZirls = c.zirl;
    s.Open();
    s.ui->ClickChangeStorageNumber(c.page);
    ASSERT_TRUE(s.ui->buyStoragePopupOn);
    EXPECT_EQ(s.Label("PopupStorage/Panel/BuyStoragePopup/BuyItem/CostBar/Text"), c.page == 1 ? "5,000" : "25,000");
    EXPECT_NE(s.Label("PopupStorage/Panel/BuyStoragePopup/ContentsTx").find("Storage " + std::to_string(c.page + 1)),
              std::string::npos);
    EXPECT_EQ(s.ui->BuyStorageZirlOk(), c.bought);
    EXPECT_EQ(s.w.player->GetHaveZirls(), c.zirlAfter);
    EXPECT_EQ(s.storage->GetStoragePossible(c.page), c.bought);
    // Two saved values stand for an unlocked page: this flag, and a number that must equal the
    // page's marker.
    EXPECT_EQ(rt::SecurePrefs::getBool(StorageManager::StorageSaveOnKey + std::to_string(c.page), false), c.bought);
    EXPECT_EQ(rt::SecurePrefs::getInt(StorageManager::StorageNumKey + std::to_string(c.page), 0) ==
                  StorageManager::GetStorageUnlockMarker(c.page),
              c.bought);
    EXPECT_EQ(s.ui->GetCurrentStorageNumber(), c.bought ? c.page : 0);
    EXPECT_EQ(s.ui->buyStoragePopupOn, !c.bought) << "a refused purchase leaves the offer open";
    const rt::Image* button = s.Part("PopupStorage/Panel/Num10/S" + std::to_string(c.page))->getComponent<rt::Image>();
    EXPECT_EQ(button->color(), c.bought ? StorageUI::onStorageColor : StorageUI::disStorageColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoragePagePurchase,
                         ::testing::Values(PurchaseCase{"PageTwoWithExactly25000", 2, 25000, 0, true},
                                           PurchaseCase{"PageOneWith5000", 1, 5000, 0, true},
                                           PurchaseCase{"PageOneWith4999ChangesNothing", 1, 4999, 4999, false}),
                         test_support::CaseName{});

// The scale before opening is not remembered: 0.5 becomes 0 while the panel is open and 1 after it
// closes.
TEST(StoragePanel, OpeningPausesAndClosingResumesWhateverTheScaleWas) {
    StorageWorld s;
    rt::Time::setTimeScale(0.5f);
    s.ui->SetStoragePanel(true);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.inventory->nowStorageStatus);
    s.ui->SetStoragePanel(false);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.inventory->nowStorageStatus);
}

// Both selections can be filled at once, as turning on the storage mode keeps the bag's one. The
// retrieve list refers to entries of the page being shown, so a change of page empties it while
// the mode stays on. The store list refers to the bag, which is the same on any page.
TEST(StoragePanel, SwitchingPagesEmptiesOnlyTheRetrieveSelection) {
    StorageWorld s;
    s.Box(Make(kStorageUiSword, 0));
    s.Put(Make(kStorageUiSword, 0));
    s.Open();
    s.ui->SetSelectedModeWithInventory();
    s.ui->TouchIcon(0);
    s.ui->SetSelectedModeWithStorage();
    s.ui->TouchIconWithStoragePanel(0);
    ASSERT_EQ(s.ui->retrieveSelectItems.size(), 1u);
    s.ui->ClickChangeStorageNumber(3);
    EXPECT_EQ(s.ui->GetCurrentStorageNumber(), 3);
    EXPECT_TRUE(s.ui->retrieveSelectItems.empty());
    EXPECT_TRUE(s.ui->selectedModeOnWithStorage);
    EXPECT_EQ(s.ui->storeSelectItems.size(), 1u);
}

TEST(StoragePanel, AFullPageCountsInRed) {
    StorageWorld s;
    s.FillPageTo(60);
    s.Open();
    EXPECT_EQ(s.Label("PopupStorage/Panel/Count/Text"), "<color=#FD4949>60 / 60</color>");
    EXPECT_EQ(StorageUI::CountText(3, 60), "3 / 60");
}

}  // namespace
}  // namespace game
