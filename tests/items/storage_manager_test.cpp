// The storage boxes: stacking and capacity of the selected box, availability and selection,
// and the removal of units from one box.
#include "items/storage_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bag_test_world.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BagTest;
using Ints = std::vector<int>;

// One row of the table: box 0 starts with the stacks in before plus otherEntries, add units are
// offered, and after lists the stacks expected. In the refusal rows after equals before, because a
// refused offer must leave the box as it was.
struct BoxCase {
    const char* name;
    Ints before;     // stacks of the id already in box 0
    int otherEntries;  // further entries of other items
    int add;
    Ints after;
    bool accepted;
};
// GoogleTest finds this by argument lookup when it reports a row; without it the raw bytes of the
// struct would be printed.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }


// BagTest already brings the test base class, so the parameter comes through WithParamInterface;
// TestWithParam would add that base a second time.
class BoxStackingTest : public BagTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxStackingTest, StoresIntoStacksOrRefusesWhole) {
    const BoxCase& c = GetParam();
    Start();
    auto& box = W().storage->storageItemInfos[0];
    // The stacks go straight into the vector, past GetItem, so curInvenNum has to be raised by
    // hand to stay equal to the box's size, which is checked below.
    for (int count : c.before) {
        box.push_back(std::make_shared<ItemInfo>(Stack(kStone, count)));
        ++W().storage->curInvenNum[0];
    }
    FillBox(0, c.otherEntries);

    // GetItem takes the whole amount or none of it. In a box of 60 entries with two stacks of
    // 19950 there is room for 50 + 50 units: 100 are accepted, while 101 are refused without
    // topping up either stack.
    EXPECT_EQ(W().storage->GetItem(Stack(kStone, c.add)), c.accepted);

    EXPECT_EQ(Counts(box, kStone), c.after);
    EXPECT_EQ(W().storage->GetCurInvenNum(0), static_cast<int>(box.size()));
    EXPECT_LE(W().storage->GetCurInvenNum(0), 60);
    EXPECT_EQ(Exists("VRK-StorageData"), c.accepted);
    EXPECT_EQ(rt::SecurePrefs::getBool("StorageSaveOn0", false), c.accepted);
    // A refused offer ends as one drop with the full amount, for example 101 units and not just
    // the one that had no room.
    if (!c.accepted) {
        ASSERT_NE(OnlyDrop(), nullptr);
        EXPECT_EQ(InventoryManager::GetEntryCount(OnlyDrop()->GetItemInfo()), c.add);
    }
}

// Existing stacks are topped up before a new entry opens: 19999 + 2 gives 20000 and 1. Beside 59
// other entries one stack fits, so 20000 units pass and 20001 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxStackingTest,
    ::testing::Values(BoxCase{"LargeAmountIntoAnEmptyBox", {}, 0, 45000, {20000, 20000, 5000}, true},
                      BoxCase{"FullStackGetsNoMore", {20000}, 0, 3, {20000, 3}, true},
                      BoxCase{"NearlyFullStackTakesOneAndOpensANewOne", {19999}, 0, 2, {20000, 1}, true},
                      BoxCase{"OneFreeEntryTakesOneStack", {}, 59, 20000, {20000}, true},
                      BoxCase{"OneFreeEntryRefusesMoreThanOneStack", {}, 59, 20001, {}, false},
                      BoxCase{"FullBoxTakesWhatItsStacksHold", {19950, 19950}, 58, 100, {20000, 20000}, true},
                      BoxCase{"FullBoxShortByOneUnitRefusesAll", {19950, 19950}, 58, 101, {19950, 19950}, false}),
    test_support::CaseName{});

TEST_F(BagTest, WorkedExampleOfTheFirstBoxIsSavedAndReloaded) {
    Start();
    ASSERT_TRUE(W().storage->GetItem(Stack(kStone, 45000)));
    EXPECT_TRUE(rt::SecurePrefs::getBool("StorageSaveOn0", false));
    EXPECT_TRUE(Exists("VRK-StorageData"));
    EXPECT_TRUE(Exists("VRK-StorageData.lkg"));
    // Box 0's file has no number in its name; a save of box 0 must not create the file of box 1.
    EXPECT_FALSE(Exists("VRK-StorageData1"));

    Restart();
    EXPECT_EQ(Counts(W().storage->storageItemInfos[0], kStone), (Ints{20000, 20000, 5000}));
    EXPECT_EQ(W().storage->GetCurInvenNum(0), 3);
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 0), 45000);
}

TEST_F(BagTest, BoxesOneAndTwoWaitForTheirUnlockMarkers) {
    Start();
    EXPECT_EQ(rt::SecurePrefs::getInt("StorageNum0"), StorageManager::GetStorageUnlockMarker(0));
    // Ten boxes, numbered 0 to 9, less the locked 1 and 2.
    EXPECT_EQ(W().storage->GetNowBuyStorageNum(), 8);
    EXPECT_FALSE(W().storage->GetStoragePossible(-1));
    EXPECT_FALSE(W().storage->GetStoragePossible(10));
    EXPECT_FALSE(W().storage->GetStoragePossible(2));
    EXPECT_TRUE(W().storage->GetStoragePossible(9));

    EXPECT_FALSE(W().storage->ChangeNowSelectedStorageNum(1));   // locked
    EXPECT_FALSE(W().storage->ChangeNowSelectedStorageNum(0));   // already selected
    EXPECT_FALSE(W().storage->ChangeNowSelectedStorageNum(10));  // no such box
    EXPECT_EQ(W().storage->GetNowSelectedStorageNum(), 0);

    // Another box's marker does not unlock box 1; its own does.
    rt::SecurePrefs::setInt("StorageNum1", StorageManager::GetStorageUnlockMarker(2));
    // The call follows the write so that availability is worked out from the value just stored.
    W().storage->SetStoragePossible(1);
    EXPECT_FALSE(W().storage->GetStoragePossible(1));
    rt::SecurePrefs::setInt("StorageNum1", StorageManager::GetStorageUnlockMarker(1));
    W().storage->SetStoragePossible(1);
    EXPECT_TRUE(W().storage->ChangeNowSelectedStorageNum(1));
    EXPECT_EQ(W().storage->GetNowBuyStorageNum(), 9);
    EXPECT_FALSE(rt::SecurePrefs::hasKey(StorageManager::NowSelectStorageNumKey));  // the choice is not stored
}

TEST_F(BagTest, StoredSelectionStartsAtAnAvailableBox) {
    // The key is written before Start because the selection is read while starting. Box 5 needs no
    // unlock marker, so it is accepted.
    rt::SecurePrefs::setInt(StorageManager::NowSelectStorageNumKey, 5);
    Start();
    EXPECT_EQ(W().storage->GetNowSelectedStorageNum(), 5);
    // Box 2 is locked, and 10 and -1 are outside 0 to 9; these stored values fall back to box 0.
    for (int stored : {2, 10, -1}) {
        rt::SecurePrefs::setInt(StorageManager::NowSelectStorageNumKey, stored);
        Restart();
        EXPECT_EQ(W().storage->GetNowSelectedStorageNum(), 0) << stored;
    }
}

TEST_F(BagTest, RemovingByIdTakesOnlyWhatIsAskedFor) {
    Start();
    auto a = Equipment();
    auto b = Equipment();
    W().storage->GetItem(a);
    W().storage->GetItem(b);
    W().storage->GetItem(Stack(kStone, 30));

    // A piece of equipment is one unit: one copy goes, the other stays.
    EXPECT_TRUE(W().storage->DeleteItemByType(kSword, 1, 0));
    EXPECT_EQ(W().storage->GetItemAmountNum(kSword, 0), 1);
    // The lookup goes by object, not by id: the copy stored first was taken, and b moved up to
    // index 0.
    EXPECT_EQ(W().storage->GetItemInfoIndex(b.get()), 0);
    // Two are asked for and one is left, so the call fails as a whole and the last copy stays.
    EXPECT_FALSE(W().storage->DeleteItemByType(kSword, 2, 0));
    EXPECT_EQ(W().storage->GetItemAmountNum(kSword, 0), 1);

    EXPECT_TRUE(W().storage->DeleteMaterialItem(kStone, 30, 0));
    // Taking the full 30 removes the stone's entry too, which leaves the sword as the single
    // entry.
    EXPECT_EQ(W().storage->GetCurInvenNum(0), 1);
    EXPECT_FALSE(W().storage->DeleteMaterialItem(kStone, 1, 11));
    EXPECT_FALSE(W().storage->DeleteItemByType(kStone, 1, -1));
}

TEST_F(BagTest, AskingABoxForNothingWritesNothing) {
    Start();
    W().storage->ChangeNowSelectedStorageNum(4);
    // The stack is pushed directly because storing it through GetItem would write the box's file,
    // and the check for its absence would then prove nothing.
    W().storage->storageItemInfos[4].push_back(std::make_shared<ItemInfo>(Stack(kStone, 3)));
    W().storage->curInvenNum[4] = 1;
    EXPECT_TRUE(W().storage->DeleteMaterialItem(kStone, 0, 4));
    EXPECT_TRUE(W().storage->DeleteItemByType(kStone, 0, 4));
    EXPECT_FALSE(Exists("VRK-StorageData4"));
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 4), 3);
}

TEST_F(BagTest, EntriesMoveBetweenTheSelectedBoxAndTheBag) {
    Start();
    auto sword = Equipment();
    W().bag->GetItem(sword, false);
    ASSERT_TRUE(W().bag->DeleteItem(sword.get()));
    ASSERT_TRUE(W().storage->GetItem(sword));
    EXPECT_EQ(W().storage->GetItemInfo(0).get(), sword.get());
    EXPECT_EQ(W().bag->GetCurInvenNum(), 0);

    // The entry is fetched before it is deleted; afterwards index 0 is past the end and
    // GetItemInfo gives null, as checked below.
    const auto back = W().storage->GetItemInfo(0);
    ASSERT_TRUE(W().storage->DeleteItem(back.get()));
    ASSERT_TRUE(W().bag->GetItem(back, false));
    EXPECT_EQ(W().storage->GetNowSelectedCurInvenNum(), 0);
    EXPECT_EQ(W().storage->GetItemInfo(0), nullptr);

    // The reload must find the sword once in the bag and not in the box, so the move is stored on
    // both sides.
    Restart();
    EXPECT_EQ(W().bag->GetItemAmountNum(kSword), 1);
    EXPECT_EQ(W().storage->GetItemAmountNum(kSword, 0), 0);
}

}  // namespace
}  // namespace game
