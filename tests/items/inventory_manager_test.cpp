// The bag: stacking and capacity, refusals back to the ground, expansion, counting and consuming
// across the bag and the storage boxes, token exchange and quick sale.
#include "items/inventory_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bag_test_world.h"
#include "hud/localization_manager.h"
#include "platform/text/localization.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BagTest;
using Ints = std::vector<int>;

// --- Stacking and capacity ---

struct StackCase {
    const char* name;
    Ints before;      // stacks of the id already in the bag
    int otherEntries;   // further entries of other items
    int add;            // units offered
    Ints after;       // stacks of the id afterwards
    bool accepted;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of a dump of the struct's bytes.
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }


// Joins the bag fixture with the case parameter, so the test body can use both W() and GetParam().
class BagStackingTest : public BagTest, public ::testing::WithParamInterface<StackCase> {};

// Seeds the bag by hand, offers the units once through GetItem, then checks either the new stacks
// or the complete refusal.
TEST_P(BagStackingTest, AddsIntoStacksOrRefusesWhole) {
    const StackCase& c = GetParam();
    Start();
    for (int count : c.before) {
        // Pushed straight into the list because GetItem would merge the stacks and write the file:
        // 9000 and then 100 would become one stack of 9100, and the refusal check below needs
        // InventoryData not to exist yet.
        W().bag->invenItemInfos.push_back(std::make_shared<ItemInfo>(Stack(kStone, count)));
        // The entry count is kept apart from the list, so a push by hand has to raise it too; the
        // size comparison further down relies on the two agreeing.
        ++W().bag->curInvenNum;
    }
    FillBag(c.otherEntries);
    const int entriesBefore = W().bag->GetCurInvenNum();

    EXPECT_EQ(W().bag->GetItem(Stack(kStone, c.add), false), c.accepted);

    // The comparison is by list order, so it also shows which stack was filled first, not just the
    // total.
    EXPECT_EQ(Counts(W().bag->invenItemInfos, kStone), c.after);
    EXPECT_EQ(W().bag->GetCurInvenNum(), static_cast<int>(W().bag->invenItemInfos.size()));
    EXPECT_LE(W().bag->GetCurInvenNum(), W().bag->GetMaxInvenNum());
    if (c.accepted) {
        EXPECT_EQ(W().effects->GetActiveDropItemCount(), 0);
        EXPECT_TRUE(Exists("InventoryData"));
    } else {
        // Refused whole: the same units lie at the player's feet, the bag and its file are untouched.
        const DropItemInfo* drop = OnlyDrop();
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->GetItemInfo().id(), kStone);
        // The drop carries the full offer even when a part would have fitted: with a stack of 9000
        // and 1000 offered, 999 could go in, yet all 1000 lie on the ground.
        EXPECT_EQ(InventoryManager::GetEntryCount(drop->GetItemInfo()), c.add);
        EXPECT_FLOAT_EQ(drop->dropDelayCnt, 2.0f);
        EXPECT_FALSE(drop->IsDungeonReward());
        EXPECT_EQ(W().bag->GetCurInvenNum(), entriesBefore);
        EXPECT_FALSE(Exists("InventoryData"));
    }
}

// The bag starts with 30 entries and a stack holds 9999. So 25000 splits into 9999 + 9999 + 5002,
// and 1500 offered to {9000, 100, 9999} puts 999 in the first stack and 501 in the second. One
// stack plus 29 other entries makes a full bag.
INSTANTIATE_TEST_SUITE_P(
    Cases, BagStackingTest,
    ::testing::Values(
        StackCase{"FullStackOpensANewOne", {9999}, 0, 1, {9999, 1}, true},
        StackCase{"NearlyFullStackOverflowsIntoANewOne", {9998}, 0, 5, {9999, 4}, true},
        StackCase{"LargeAmountIntoAnEmptyBag", {}, 0, 25000, {9999, 9999, 5002}, true},
        StackCase{"PartialStacksAreFilledInListOrder", {9000, 100, 9999}, 0, 1500, {9999, 601, 9999}, true},
        StackCase{"FullBagTakesWhatItsStacksHold", {9000}, 29, 999, {9999}, true},
        StackCase{"FullBagShortByOneUnitRefusesAll", {9000}, 29, 1000, {9000}, false},
        StackCase{"OneFreeEntryTakesOneStack", {}, 29, 9999, {9999}, true},
        // One free entry never lets the bag grow past its capacity.
        StackCase{"OneFreeEntryRefusesTwoStacksWorth", {}, 29, 10000, {}, false},
        StackCase{"TwoFreeEntriesTakeTwoStacks", {}, 28, 19998, {9999, 9999}, true}),
    test_support::CaseName{});

TEST_F(BagTest, EquipmentJoinsAsItselfAndAFullBagDropsItBack) {
    Start();
    auto sword = Equipment();
    EXPECT_TRUE(W().bag->GetItem(sword, true));
    // Compares pointers: the bag holds the very object it was given, not a copy, which lets later
    // calls find an entry by its address.
    EXPECT_EQ(W().bag->GetItemInfo(0).get(), sword.get());
    EXPECT_TRUE(W().notify->IsNewItem(0));  // equipment badges are on by default

    Restart();
    // The sword survives the restart through the file, so the filler count is worked out from what
    // is loaded rather than from the capacity alone.
    FillBag(W().bag->GetMaxInvenNum() - W().bag->GetCurInvenNum());
    // Read after the filling and just before the refusal, so any write made by the refused GetItem
    // would show as a difference.
    const auto bytesBefore = rt::Files::readBytes(Path("InventoryData"));
    auto another = Equipment(110000);
    EXPECT_FALSE(W().bag->GetItem(another, true));
    ASSERT_NE(OnlyDrop(), nullptr);
    EXPECT_EQ(OnlyDrop()->GetItemInfo().id(), 110000);
    EXPECT_EQ(W().bag->GetItemInfoIndex(another.get()), -1);
    EXPECT_EQ(rt::Files::readBytes(Path("InventoryData")), bytesBefore);
}

TEST_F(BagTest, WorkedExampleWritesTheFileWithItsLastKnownGoodCopy) {
    Start();
    ASSERT_TRUE(W().bag->GetItem(Stack(kStone, 25000), false));
    EXPECT_EQ(Counts(W().bag->invenItemInfos, kStone), (Ints{9999, 9999, 5002}));
    EXPECT_TRUE(Exists("InventoryData"));
    EXPECT_TRUE(Exists("InventoryData.lkg"));

    Restart();
    EXPECT_EQ(Counts(W().bag->invenItemInfos, kStone), (Ints{9999, 9999, 5002}));
    EXPECT_EQ(W().bag->GetCurInvenNum(), 3);
    ASSERT_NE(Record("Inventory"), nullptr);
    EXPECT_EQ(Record("Inventory")->Message, "local file loaded");
    // Counts entries, not units: three stacks, although they hold 25000 stones.
    EXPECT_EQ(Record("Inventory")->ItemCount, 3);
}

TEST_F(BagTest, AmountCountsStacksByCountAndEquipmentAsOne) {
    Start();
    W().bag->GetItem(Stack(kStone, 12), false);
    W().bag->GetItem(Equipment(), false);
    W().bag->GetItem(Equipment(), false);
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 12);
    EXPECT_EQ(W().bag->GetItemAmountNum(kSword), 2);
    EXPECT_EQ(W().bag->GetItemAmountNum(13000), 0);
    // The room is measured against a single stack of 9999, so it is 9987 here even though most of
    // the bag's entries are still free.
    EXPECT_EQ(W().bag->GetRemainPossibleItemNum(kStone), 9999 - 12);
}

// Badges are stored as entry indexes, so removing an entry must drop its own badge and shift the
// later ones down by one.
TEST_F(BagTest, RemovingUnitsAndEntriesKeepsTheBadgesInStep) {
    Start();
    auto a = Equipment();
    auto b = Equipment();
    W().bag->GetItem(a, true);
    W().bag->GetItem(Stack(kStone, 10), true);
    W().bag->GetItem(b, true);
    ASSERT_EQ(W().notify->newItemList, (std::vector<int>{0, 1, 2}));

    const auto stack = W().bag->GetItemInfo(1);
    EXPECT_TRUE(W().bag->DeleteItem(stack.get(), 4));
    EXPECT_EQ(InventoryManager::GetEntryCount(*stack), 6);
    EXPECT_FALSE(W().bag->DeleteItem(stack.get(), 7));   // more than it holds
    EXPECT_FALSE(W().bag->DeleteItem(stack.get(), -3));  // never adds units
    EXPECT_FALSE(W().bag->DeleteItem(stack.get(), 0));
    EXPECT_EQ(InventoryManager::GetEntryCount(*stack), 6);

    EXPECT_TRUE(W().bag->DeleteItem(a.get(), 1));  // a piece of equipment is one unit
    EXPECT_EQ(W().bag->GetItemInfoIndex(b.get()), 1);
    // Entry 0 is gone, so the badges of old entries 1 and 2 now read 0 and 1.
    EXPECT_EQ(W().notify->newItemList, (std::vector<int>{0, 1}));
    // The local shared_ptr keeps the removed sword alive, so its address can't be reused by
    // another entry and the refusal really means it was not found.
    EXPECT_FALSE(W().bag->DeleteItem(a.get()));  // no longer in the bag

    Restart();
    EXPECT_EQ(Counts(W().bag->invenItemInfos, kStone), (Ints{6}));
    EXPECT_EQ(W().bag->GetCurInvenNum(), 2);
}

// --- Expansion ---

TEST_F(BagTest, ExpansionPricesFollowTheirBands) {
    // The pairs sit at the edges of the bands, where an off-by-one would show: from level 9 to 10
    // the price goes from 1900 to 2000, from 19 to 20 from 5600 to 6000.
    const std::vector<std::pair<int, int>> prices = {{0, 100}, {9, 1900}, {10, 2000}, {19, 5600}, {20, 6000},
                                                     {30, 15000}, {40, 35000}, {50, 85000}, {53, 115000}};
    for (const auto& [lv, price] : prices) EXPECT_EQ(InventoryManager::GetPlusSlotPrice(lv), price) << "level " << lv;
}

TEST_F(BagTest, ExpansionChargesZirlUpToTheLastLevel) {
    // Stored before Start, because the bag takes its level from the store while starting.
    rt::SecurePrefs::setInt(InventoryManager::InvenPlusSlotKey, 53);
    rt::Localization::start();
    rt::Localization::selectLocale("en");
    Start();
    // Each level adds 5 entries to the first 30: 30 + 53 * 5 = 295, and level 54 gives 300.
    EXPECT_EQ(W().bag->GetMaxInvenNum(), 295);
    // Exactly the price at level 53, so the purchase must bring the balance to 0.
    W().player->GetZirls(115000);

    EXPECT_TRUE(W().bag->UpgradePlusSlotLv());
    EXPECT_EQ(W().bag->GetPlusSlotLv(), 54);
    EXPECT_EQ(W().bag->GetMaxInvenNum(), 300);
    EXPECT_EQ(W().player->GetHaveZirls(), 0);
    EXPECT_EQ(rt::SecurePrefs::getInt(InventoryManager::InvenPlusSlotKey), 54);
    ASSERT_FALSE(W().popup->shownMessages.empty());
    EXPECT_EQ(W().popup->shownMessages.back().text, LocalizationManager::GetLocalizedString("Inventory", "ExpansionInventoryOk"));
    EXPECT_EQ(W().popup->shownMessages.back().type, 1);

    // Far more than the last price, so the refusal can only come from the level limit and not from
    // the balance.
    W().player->GetZirls(500000);
    EXPECT_FALSE(W().bag->UpgradePlusSlotLv());
    EXPECT_EQ(W().player->GetHaveZirls(), 500000);
    EXPECT_EQ(W().popup->shownMessages.back().text, LocalizationManager::GetLocalizedString("Inventory", "ExpansionInventoryFail"));
    EXPECT_EQ(W().popup->shownMessages.back().type, 2);
}

TEST_F(BagTest, ExpansionWithoutEnoughZirlChargesNothing) {
    rt::Localization::start();
    rt::Localization::selectLocale("en");
    Start();
    // One below the first price of 100.
    W().player->GetZirls(99);
    EXPECT_FALSE(W().bag->UpgradePlusSlotLv());
    EXPECT_EQ(W().player->GetHaveZirls(), 99);
    EXPECT_EQ(W().bag->GetMaxInvenNum(), 30);
    EXPECT_EQ(W().popup->shownMessages.back().text, LocalizationManager::GetLocalizedString("Inventory", "NotEnoughGem"));
    EXPECT_FALSE(rt::SecurePrefs::hasKey(InventoryManager::InvenPlusSlotKey));
}

TEST_F(BagTest, StoredExpansionLevelIsBounded) {
    rt::SecurePrefs::setInt(InventoryManager::InvenPlusSlotKey, 60);
    Start();
    EXPECT_EQ(W().bag->GetPlusSlotLv(), 54);
    EXPECT_EQ(W().bag->GetMaxInvenNum(), 300);
    // The limit applies to the level in use only; loading does not write the bounded value back
    // over the stored 60.
    EXPECT_EQ(rt::SecurePrefs::getInt(InventoryManager::InvenPlusSlotKey), 60);

    rt::SecurePrefs::setInt(InventoryManager::InvenPlusSlotKey, -4);
    // Reads the store again in the running bag: -4 is raised to 0, which leaves the first 30
    // entries.
    W().bag->SetPlusSlotLvWithPP();
    EXPECT_EQ(W().bag->GetMaxInvenNum(), 30);
}

// --- Counting and consuming across the bag and the boxes ---

class CrossContainerTest : public BagTest {
protected:
    // Bag 5, box 0 7, box 1 (locked) 100, box 3 10 units of the stone.
    void SetUp() override {
        BagTest::SetUp();
        Start();
        W().bag->GetItem(Stack(kStone, 5), false);
        PutInBox(0, 7);
        PutInBox(1, 100);
        PutInBox(3, 10);
        // The totals below count on box 1 being locked; if it were available, the sum would be 122
        // instead of 22.
        ASSERT_FALSE(W().storage->GetStoragePossible(1));
    }
    void PutInBox(int box, int count) {
        W().storage->storageItemInfos[static_cast<std::size_t>(box)].push_back(
            std::make_shared<ItemInfo>(Stack(kStone, count)));
        // As with the bag, each box has its own entry count that a push by hand must raise.
        ++W().storage->curInvenNum[static_cast<std::size_t>(box)];
    }
    // Asks one box directly, so it also reports the units of a locked box.
    int InBox(int box) const { return world().storage->GetItemAmountNum(kStone, box); }
    // The cast lets the const InBox reach W(); nothing is changed through the result.
    const test::BagWorld& world() const { return const_cast<CrossContainerTest*>(this)->W(); }
};

TEST_F(CrossContainerTest, CountsTheBagAndTheAvailableBoxesOnly) {
    // 5 in the bag + 7 in box 0 + 10 in box 3; the 100 in the locked box don't count.
    EXPECT_EQ(W().bag->GetItemNumFromInventoryAndStorage(kStone), 22);
}

TEST_F(CrossContainerTest, TakesTheBagFirstThenTheBoxesInOrder) {
    // 15 is met by 5 from the bag, 7 from box 0 and 3 from box 3, passing over box 1. Stacks that
    // reach zero leave their container, so both entry counts drop to 0.
    EXPECT_TRUE(W().bag->UseItemFromInventoryAndStorage(kStone, 15));
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 0);
    EXPECT_EQ(InBox(0), 0);
    EXPECT_EQ(InBox(1), 100);
    EXPECT_EQ(InBox(3), 7);
    EXPECT_EQ(W().bag->GetCurInvenNum(), 0);
    EXPECT_EQ(W().storage->GetCurInvenNum(0), 0);
}

TEST_F(CrossContainerTest, TakesNothingUnlessEveryUnitExists) {
    // 23 is one more than the available 22, and 120 could be met only with the locked box's units.
    for (int ask : {23, 120}) {
        EXPECT_FALSE(W().bag->UseItemFromInventoryAndStorage(kStone, ask)) << ask;
        EXPECT_EQ(W().bag->GetItemNumFromInventoryAndStorage(kStone), 22) << ask;
    }
    EXPECT_FALSE(W().bag->UseItemFromInventoryAndStorage(kStone, -5));
    // Asking for zero succeeds and takes nothing, unlike DeleteItem, which returns false for zero.
    EXPECT_TRUE(W().bag->UseItemFromInventoryAndStorage(kStone, 0));
    EXPECT_EQ(W().bag->GetItemNumFromInventoryAndStorage(kStone), 22);

    // Each container on its own takes all or nothing as well.
    EXPECT_FALSE(W().bag->UseMaterialItem(kStone, 6));
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 5);
    EXPECT_FALSE(W().storage->DeleteMaterialItem(kStone, 8, 0));
    EXPECT_FALSE(W().storage->DeleteItemByType(kStone, 11, 3));
    EXPECT_EQ(InBox(0), 7);
    EXPECT_EQ(InBox(3), 10);
}

TEST_F(CrossContainerTest, ConsumptionIsWrittenToEveryContainerItTouched) {
    // 20 takes 5, 7 and 8, so after the restart box 3 must load with 2; a container left unwritten
    // would come back with its old units.
    ASSERT_TRUE(W().bag->UseItemFromInventoryAndStorage(kStone, 20));
    Restart();
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 0);
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 0), 0);
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 3), 2);
}

TEST_F(BagTest, TokenExchangeNeedsTenTokensPerNewOne) {
    Start();
    W().bag->GetItem(Stack(12900, 15), false);
    // The storage's GetItem puts units into the selected box, so box 3 is chosen first.
    W().storage->ChangeNowSelectedStorageNum(3);
    W().storage->GetItem(Stack(12900, 4));

    // The first argument picks the new token as 12900 plus it, paid for with the token one id
    // below; the second is how many to make. Two need 20, and the bag's 15 with the box's 4 make
    // 19.
    W().bag->UpgradeToken(1, 2);  // 19 tokens: not enough
    EXPECT_EQ(W().bag->GetItemNumFromInventoryAndStorage(12900), 19);
    EXPECT_EQ(W().bag->GetItemAmountNum(12901), 0);

    W().storage->GetItem(Stack(12900, 1));
    W().bag->UpgradeToken(1, 2);
    EXPECT_EQ(W().bag->GetItemNumFromInventoryAndStorage(12900), 0);
    EXPECT_EQ(W().bag->GetItemAmountNum(12901), 2);

    // Steps 0 and 9 and the amounts 0 and -1 must all be refused.
    for (auto [dif, num] : {std::pair{0, 1}, {9, 1}, {1, 0}, {1, -1}}) {
        // The 50 tokens rule out a shortage as the cause of the refusal; max keeps step 0 on id
        // 12900 instead of 12899.
        W().bag->GetItem(Stack(12900 + std::max(dif - 1, 0), 50), false);
        const int before = W().bag->GetItemAmountNum(12900 + std::max(dif - 1, 0));
        W().bag->UpgradeToken(dif, num);
        EXPECT_EQ(W().bag->GetItemAmountNum(12900 + std::max(dif - 1, 0)), before) << dif << " " << num;
    }
}

// --- Quick sale ---

TEST_F(BagTest, QuickSalePaysAShareOfThePrice) {
    Start();
    ItemInfo sword;
    sword.SettingItem(1, kSword, 0);
    sword.costGold = 123456;
    sword.costZirl = 70;
    // The sale is checked as a difference, so the gold the player starts with doesn't matter.
    const rt::BigInt goldBefore = W().player->GetHaveGolds();
    W().bag->QuickSellEquipmentItem(sword);
    // A tenth, rounded down: 123456 gives 12345, and 70 zirl gives 7.
    EXPECT_EQ(W().player->GetHaveGolds() - goldBefore, rt::BigInt(12345));
    EXPECT_EQ(W().player->GetHaveZirls(), 7);
    EXPECT_EQ(W().bag->GetCurInvenNum(), 0);

    // A tenth of 5 rounds down to 0, so both balances stay where the first sale left them.
    sword.costGold = 5;
    sword.costZirl = 5;
    W().bag->QuickSellEquipmentItem(sword);
    EXPECT_EQ(W().player->GetHaveGolds() - goldBefore, rt::BigInt(12345));
    EXPECT_EQ(W().player->GetHaveZirls(), 7);
}

}  // namespace
}  // namespace game
