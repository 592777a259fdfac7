// Equipping, taking off, presets, the start sequence, the weapon count, the queries and the
// model's weapon picture of the EquipmentManager on a scene with the real bag and skill slots.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "effects/icon_cache_manager.h"
#include "equipment_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Slot = EquipmentManager::EquipmentSlot;
using SN = SkillManager::SkillName;
using Skills = std::array<int, 3>;

// The enum values are taken as plain int because the skill slots are compared as a Skills array,
// where 0 stands for an empty slot.
constexpr int kBigSwing = static_cast<int>(SN::BigSwing);
constexpr int kSmash = static_cast<int>(SN::Smash);
constexpr int kFireSlash = static_cast<int>(SN::FireSlash);

// The items the tables name: swords A (BigSwing), B (Smash), C (FireSlash); armours M and N; rings
// R and S; head H.
std::shared_ptr<ItemInfo> Make(char letter) {
    // M and N share id 200000, as R and S share 300000, so what tells two such pieces apart is the
    // letter handed on. The queries test relies on this: it expects level 13 for M and 14 for N.
    switch (letter) {
        case 'A': return EquipWorld::Sword('A', SN::BigSwing);
        case 'B': return EquipWorld::Sword('B', SN::Smash);
        case 'C': return EquipWorld::Sword('C', SN::FireSlash);
        case 'M':
        case 'N': return EquipWorld::Piece(letter, 200000);
        case 'R':
        case 'S': return EquipWorld::Piece(letter, 300000);
        case 'H': return EquipWorld::Piece(letter, 210000);
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with a
        // null item.
        default: ADD_FAILURE() << "no item " << letter; return nullptr;
    }
}

// "1:A 9:C" -> the entries (slot, item) in that order.
EquipmentManager::Preset Worn(std::string_view text) {
    // The list keeps the order of the text, including duplicate slots, and an empty text gives an
    // empty list. The tests need that order because the expected strings also show where an entry
    // sits in the preset.
    EquipmentManager::Preset list;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t colon = text.find(':', pos);
        const int slot = std::stoi(std::string(text.substr(pos, colon - pos)));
        list.emplace_back(Make(text[colon + 1]), slot);
        // This steps over the colon, the one-letter item and the single space. In "1:A 9:C" the
        // first colon is at 1, so the next entry starts at 4; its colon at 5 moves pos to 8, past
        // the length of 7, and the loop ends. Slot numbers may have two digits, but a longer item
        // name or a second space would break the parse.
        pos = colon + 3;
    }
    return list;
}

// Wears the lists in presets 0 and 1 (preset 0 current) and fills the weapon-skill slots from
// them, as a start with them on file would.
void Wear(EquipWorld& w, std::string_view preset0, std::string_view preset1) {
    // Clearing the whole array drops the basic sword that the start puts into an empty preset 0,
    // and leaves preset 2 empty. The case that changes to preset 2 depends on that.
    w.equipment->equipItemInfos = {};
    w.equipment->equipItemInfos[0] = Worn(preset0);
    w.equipment->equipItemInfos[1] = Worn(preset1);
    w.equipment->nowPresetNum = 0;
    // This comes after the lists and the preset number are in place, since the skills are to come
    // from preset 0. All three slots are filled whatever the emblem says, so a weapon worn in slot
    // 9 gives its skill even when two weapon slots count.
    for (int k = 0; k < 3; ++k) w.skills->SetSkill(k);
}

// The bag holds exactly these entries, each with its new-item badge.
void FillBagWith(EquipWorld& w, std::string_view letters) {
    // The entries, their counter and the badge list are separate fields and are reset together; a
    // leftover in one of them would upset the later comparisons of count and badges.
    w.bag->invenItemInfos.clear();
    w.bag->curInvenNum = 0;
    w.notify->newItemList.clear();
    for (char c : letters)
        if (c != ' ') {
            // A failing ASSERT leaves this helper but not the test that called it, which then goes
            // on with a partly filled bag.
            ASSERT_TRUE(w.bag->GetItem(Make(c), true));
        }
}

// ---------------------------------------------------------------------------------------------
// EquipItem and ChangePreset

enum class Act { Equip, EquipOutsideBag, TakeOff, Preset };

// One row of the table: the stored emblem, both presets and the bag to start from, one action, and
// the state expected afterwards. Lists use the "slot:letter" form that Worn() parses.
struct ChangeCase {
    const char* name;
    // A stored 1 gives three weapon slots; 0 and 2 give two.
    int emblem;  // stored "UsedSwordEmblem"
    const char* preset0;
    const char* preset1;
    // Letters with optional spaces between them. Spaces take no index, so in "M B" the B is bag
    // index 1.
    const char* bag;
    // Fills up the bag after the named items went in. The fillers do not show in the expected bag
    // text: a full bag that loses its M is expected as "".
    bool fullBag;
    Act act;
    int slot;  // the slot (equip, take off) or the preset number
    int arg;   // equip: the bag index; outside the bag: the item's letter
    // Expected:
    bool result;
    // Also selects the preset whose list is compared with worn.
    int nowPreset;
    // Order matters here. An equipped item goes to the end of the list, so putting B into slot 1
    // of "1:A 9:C" gives "9:C 1:B".
    const char* worn;  // the current list
    const char* bagAfter;
    // Indexes 0, 1 and 2 belong to Weapon0, Weapon1 and Weapon2, whose slot numbers are 1, 2 and
    // 9.
    Skills skills;
    bool saved;         // the equipment asked for its file to be rewritten
    int badgeCleared;   // the bag index whose new-item badge went (-1: every badge stays)
};
// GoogleTest finds this overload through the namespace of the type and uses it when it prints a
// parameter. Without it a failure would show the raw bytes of the struct. The overloads for the
// other case types do the same.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class EquipmentChange : public ::testing::TestWithParam<ChangeCase> {};

// Builds the world, replaces what the start left with the row's presets and bag, takes baselines,
// performs one action and compares the lists, bag, skills, badges, save requests and tutorial
// event. Refusals go through the same checks, so a refused action must leave all of these as they
// were.
TEST_P(EquipmentChange, LeavesListsBagSkillsAndFileAsExpected) {
    const ChangeCase& c = GetParam();
    EquipWorld w;
    // Stored before Build() so that the start sequence already runs with this emblem.
    rt::SecurePrefs::setInt(EquipmentManager::UsedSwordEmblemKey, c.emblem);
    w.Build();
    Wear(w, c.preset0, c.preset1);
    FillBagWith(w, c.bag);
    if (c.fullBag) w.FillBag();
    const std::vector<int> badgesBefore = w.notify->newItemList;
    const std::size_t entriesBefore = w.bag->invenItemInfos.size();
    // Baselines are needed because the start has been at work already: it gives the basic sword to
    // an empty preset 0 and asks for one save in doing so.
    const int savesBefore = w.equipment->equipmentSaveRequests;
    const int equippedBefore = w.Raised(TutorialEvent::EquipmentEquipped);

    // ChangePreset() hands back no result here, so preset rows keep this value and list true as
    // their expected result, even for a preset number that is ignored.
    bool result = true;
    switch (c.act) {
        case Act::Equip:
            // Passes the very object the bag holds, which is what makes the equip acceptable.
            result = w.equipment->EquipItem(static_cast<Slot>(c.slot), w.bag->GetItemInfo(c.arg));
            break;
        case Act::EquipOutsideBag:
            // Make() builds a fresh object that is in no bag, so the equip must be refused even
            // though the armour would fit the slot. The letter travels through the int field and
            // is cast back here.
            result = w.equipment->EquipItem(static_cast<Slot>(c.slot), Make(static_cast<char>(c.arg)));
            break;
        case Act::TakeOff: result = w.equipment->EquipItem(static_cast<Slot>(c.slot), nullptr); break;
        // With two weapon slots the third skill is left alone. Going from "1:A 2:B 9:C" to "1:C"
        // turns BigSwing, Smash, FireSlash into FireSlash, 0, FireSlash: the last value is still
        // the one from preset 0. With emblem 1 the third slot is cleared as well.
        case Act::Preset: w.equipment->ChangePreset(c.slot); break;
    }

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(w.equipment->GetNowPresetNum(), c.nowPreset);
    EXPECT_EQ(w.Worn(c.nowPreset), c.worn);
    EXPECT_EQ(w.Bag(), c.bagAfter);
    // The bag's counter has to match its entry list after every action, whether an item went in,
    // came out, was swapped or was refused.
    EXPECT_EQ(w.bag->GetCurInvenNum(), static_cast<int>(w.bag->invenItemInfos.size()));
    EXPECT_EQ(w.SkillSlots(), c.skills);
    // Tests whether a save was asked for, not how often, so an equip that touches several entries
    // may ask more than once.
    EXPECT_EQ(w.equipment->equipmentSaveRequests > savesBefore, c.saved);
    // The tutorial event must come once per successful equip, also when the old main weapon moves
    // to Weapon1 in the same call. Taking off, changing the preset and refused equips raise none.
    const bool equipped = c.result && (c.act == Act::Equip || c.act == Act::EquipOutsideBag);
    EXPECT_EQ(w.Raised(TutorialEvent::EquipmentEquipped) - equippedBefore, equipped ? 1 : 0);
    // A swap puts the old item at the index the new one came from, so the other badges keep their
    // numbers. With bag "B N C" and index 1 cleared, the badges of B and C must remain, in their
    // old order.
    if (c.badgeCleared >= 0) {
        EXPECT_EQ(w.bag->invenItemInfos.size(), entriesBefore) << "a swap keeps the bag's entry count";
        std::vector<int> expected;
        for (int b : badgesBefore)
            if (b != c.badgeCleared) expected.push_back(b);
        EXPECT_EQ(w.notify->newItemList, expected);
    }
    // A refusal must not touch the badges either, even when the item it was asked about carries
    // one.
    if (!c.result) {
        EXPECT_EQ(w.notify->newItemList, badgesBefore);
    }
    if (c.act == Act::Preset) {
        // The default of -1 shows that the key is absent. Each preset row starts in preset 0, so
        // ending there means that no change took place and nothing may have been written.
        const int stored = rt::SecurePrefs::getInt(EquipmentManager::NowPresetNumKey, -1);
        EXPECT_EQ(stored, c.nowPreset == 0 ? -1 : c.nowPreset) << "the preset key is written on a change only";
    }
}

// The first two rows mark the boundary for a new main weapon. With "1:A" worn, B takes slot 1 and
// A moves to the free Weapon1, so B simply leaves the bag. With "1:A 9:C" worn, Weapon1 is free
// too, but A goes into the bag in B's place. Bag space matters when taking off, because the item
// needs a new entry; an equip into a free slot frees one and works with a full bag.
INSTANTIATE_TEST_SUITE_P(
    Table, EquipmentChange,
    ::testing::Values(
        // Equipping.
        ChangeCase{"new main weapon shifts the old one to Weapon1", 0, "1:A", "", "M B", false, Act::Equip, 1, 1,
                   true, 0, "1:B 2:A", "M", {kSmash, kBigSwing, 0}, true, -1},
        ChangeCase{"with a third weapon worn the main weapon swaps", 1, "1:A 9:C", "", "B", false, Act::Equip, 1,
                   0, true, 0, "9:C 1:B", "A", {kSmash, 0, kFireSlash}, true, 0},
        ChangeCase{"occupied armour swaps in place and clears that badge", 0, "1:A 3:M", "", "B N C", false,
                   Act::Equip, 3, 1, true, 0, "1:A 3:N", "B M C", {kBigSwing, 0, 0}, true, 1},
        ChangeCase{"occupied Weapon1 swaps", 0, "1:A 2:B", "", "C", false, Act::Equip, 2, 0, true, 0, "1:A 2:C",
                   "B", {kBigSwing, kFireSlash, 0}, true, 0},
        ChangeCase{"free slot takes the item out of the bag", 0, "1:A", "", "M", false, Act::Equip, 3, 0, true, 0,
                   "1:A 3:M", "", {kBigSwing, 0, 0}, true, -1},
        ChangeCase{"a ring goes into Ring1 while Ring0 is free", 0, "", "", "R", false, Act::Equip, 7, 0, true, 0,
                   "7:R", "", {0, 0, 0}, true, -1},
        ChangeCase{"Weapon2 is accepted with two weapon slots", 0, "1:A", "", "C", false, Act::Equip, 9, 0, true, 0,
                   "1:A 9:C", "", {kBigSwing, 0, kFireSlash}, true, -1},
        ChangeCase{"a full bag does not stop an equip into a free slot", 0, "", "", "M", true, Act::Equip, 3, 0,
                   true, 0, "3:M", "", {0, 0, 0}, true, -1},
        ChangeCase{"armour into Weapon1 is refused", 0, "1:A", "", "M", false, Act::Equip, 2, 0, false, 0, "1:A",
                   "M", {kBigSwing, 0, 0}, false, -1},
        ChangeCase{"a weapon into the armour slot is refused", 0, "", "", "B", false, Act::Equip, 3, 0, false, 0,
                   "", "B", {0, 0, 0}, false, -1},
        ChangeCase{"an item not taken from the bag is refused", 0, "1:A", "", "M", false, Act::EquipOutsideBag, 3,
                   'N', false, 0, "1:A", "M", {kBigSwing, 0, 0}, false, -1},
        ChangeCase{"slot None is refused", 0, "", "", "B", false, Act::Equip, 0, 0, false, 0, "", "B", {0, 0, 0},
                   false, -1},
        ChangeCase{"slot End is refused", 0, "", "", "B", false, Act::Equip, 11, 0, false, 0, "", "B", {0, 0, 0},
                   false, -1},
        // Taking off.
        ChangeCase{"taking off Weapon1 clears its skill slot", 0, "1:A 2:B", "", "M", false, Act::TakeOff, 2, 0,
                   true, 0, "1:A", "M B", {kBigSwing, 0, 0}, true, -1},
        ChangeCase{"taking off Weapon0 leaves no weapon", 0, "1:A", "", "", false, Act::TakeOff, 1, 0, true, 0, "",
                   "A", {0, 0, 0}, true, -1},
        ChangeCase{"take-off with a full bag is refused", 0, "1:A 2:B", "", "", true, Act::TakeOff, 2, 0, false, 0,
                   "1:A 2:B", "", {kBigSwing, kSmash, 0}, false, -1},
        ChangeCase{"take-off of an empty slot is refused", 0, "1:A", "", "", false, Act::TakeOff, 3, 0, false, 0,
                   "1:A", "", {kBigSwing, 0, 0}, false, -1},
        // Presets.
        ChangeCase{"preset without Weapon1 clears slot 1 and two weapon slots keep slot 2", 0, "1:A 2:B 9:C", "1:C",
                   "M", false, Act::Preset, 1, 0, true, 1, "1:C", "M", {kFireSlash, 0, kFireSlash}, false, -1},
        ChangeCase{"UsedSwordEmblem 2 counts as two weapon slots on a preset change", 2, "1:A 2:B 9:C", "1:C", "",
                   false, Act::Preset, 1, 0, true, 1, "1:C", "", {kFireSlash, 0, kFireSlash}, false, -1},
        ChangeCase{"three weapon slots clear slot 2 on a preset change", 1, "1:A 2:B 9:C", "1:C", "", false,
                   Act::Preset, 1, 0, true, 1, "1:C", "", {kFireSlash, 0, 0}, false, -1},
        ChangeCase{"an empty preset clears every weapon skill", 1, "1:A 2:B 9:C", "", "", false, Act::Preset, 2, 0,
                   true, 2, "", "", {0, 0, 0}, false, -1},
        ChangeCase{"the current preset changes nothing", 0, "1:A", "1:C", "", false, Act::Preset, 0, 0, true, 0,
                   "1:A", "", {kBigSwing, 0, 0}, false, -1},
        ChangeCase{"preset 3 is ignored", 0, "1:A", "1:C", "", false, Act::Preset, 3, 0, true, 0, "1:A", "",
                   {kBigSwing, 0, 0}, false, -1},
        ChangeCase{"preset -1 is ignored", 0, "1:A", "1:C", "", false, Act::Preset, -1, 0, true, 0, "1:A", "",
                   {kBigSwing, 0, 0}, false, -1}),
    test_support::CaseName{});

// Covers a take-off that fails late: the slot is occupied and the bag has room, but the bag turns
// the item down. The armour sits in the middle of the list on purpose, since removing it and
// adding it back would give "1:A 2:B 3:M" and fail the order check.
TEST(EquipmentTakeOff, ABagThatRefusesTheCopyKeepsTheItemWornInItsPlace) {
    EquipWorld w;
    w.Build();
    Wear(w, "1:A 3:M 2:B", "");
    // An item the bag does not know (an id outside the scheme) is refused without going anywhere.
    w.equipment->equipItemInfos[0][1].itemInfo->item = ItemInfo::Item::None;
    const int saves = w.equipment->equipmentSaveRequests;
    EXPECT_FALSE(w.equipment->EquipItem(Slot::Armor, nullptr));
    EXPECT_EQ(w.Worn(0), "1:A 3:M 2:B");
    EXPECT_TRUE(w.bag->invenItemInfos.empty());
    EXPECT_EQ(w.effects->GetActiveDropItemCount(), 0) << "nothing is put on the ground either";
    EXPECT_EQ(w.equipment->equipmentSaveRequests, saves);
}

// Fixes who owns which object after a shift. The new main weapon is the same object the bag held,
// while the weapon moved to Weapon1 equals the old one in content but is a different object.
TEST(EquipmentShift, TheSecondWeaponIsACopyAndTheBagEntryIsTheWornObject) {
    EquipWorld w;
    w.Build();
    Wear(w, "1:A", "");
    // Holding this pointer keeps the old object alive. If it were freed, the copy could land at
    // the same address and the comparison of pointers below would mean nothing.
    const auto oldMain = w.equipment->equipItemInfos[0][0].itemInfo;
    FillBagWith(w, "B");
    const auto newMain = w.bag->GetItemInfo(0);
    ASSERT_TRUE(w.equipment->EquipItem(Slot::Weapon0, newMain));
    EXPECT_EQ(w.equipment->GetItemWithEquipSlot(Slot::Weapon0), newMain) << "the bag's object itself is worn";
    const ItemInfo* second = w.equipment->GetItemInfoWithEquipSlot(Slot::Weapon1);
    // Stops here on null, because the content comparison below dereferences the pointer.
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, oldMain.get());
    EXPECT_EQ(*second, *oldMain);
}

// ---------------------------------------------------------------------------------------------
// The next preset and the weapon count

struct NextPresetCase {
    const char* name;
    int now;
    // The current preset's own entries are listed too, but they must not count as a way out.
    std::array<int, 3> entries;  // entries per preset
    int expected;
};
void PrintTo(const NextPresetCase& c, std::ostream* os) { *os << c.name; }

class NextPreset : public ::testing::TestWithParam<NextPresetCase> {};

// Runs on a bare EquipmentManager without a scene, since the lists and the current number are all
// the search needs.
TEST_P(NextPreset, IsTheNextOneHoldingAnEntry) {
    const NextPresetCase& c = GetParam();
    EquipmentManager e;
    // What is worn does not matter, only whether a preset holds an entry, so the same armour is
    // added as often as the row says.
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < c.entries[static_cast<std::size_t>(p)]; ++i)
            e.equipItemInfos[static_cast<std::size_t>(p)].emplace_back(Make('M'), 3);
    e.nowPresetNum = c.now;
    EXPECT_EQ(e.ChangePossibleOtherPreset(), c.expected);
}

// The search starts behind the current preset, wraps after 2 and passes over empty lists. From 2
// with counts 0, 1, 3 it skips preset 0 and gives 1. With 0, 0, 4 only the current preset holds
// entries, so the answer is -1.
INSTANTIATE_TEST_SUITE_P(Table, NextPreset,
                         ::testing::Values(NextPresetCase{"from 2 skipping an empty 0 to 1", 2, {0, 1, 3}, 1},
                                           NextPresetCase{"from 2 with both others empty", 2, {0, 0, 4}, -1},
                                           NextPresetCase{"from 0 to 1", 0, {1, 1, 1}, 1},
                                           NextPresetCase{"from 0 skipping an empty 1 to 2", 0, {0, 0, 1}, 2},
                                           NextPresetCase{"from 1 wrapping to 0", 1, {2, 0, 0}, 0}),
                         test_support::CaseName{});

struct WeaponCountCase {
    const char* name;
    int emblem;  // stored "UsedSwordEmblem"; -1: not stored
    int weaponNum;
    // The answer for a further weapon while Weapon0 and Weapon1 are taken: Weapon2 if a third slot
    // counts, otherwise None.
    Slot freeWeaponSlotWithTwoWorn;
};
void PrintTo(const WeaponCountCase& c, std::ostream* os) { *os << c.name; }

class WeaponCount : public ::testing::TestWithParam<WeaponCountCase> {};

TEST_P(WeaponCount, FollowsTheEmblemAndGatesTheThirdSlot) {
    const WeaponCountCase& c = GetParam();
    EquipWorld w;
    // Skipping the write for -1 covers the default used when the key is absent.
    if (c.emblem >= 0) rt::SecurePrefs::setInt(EquipmentManager::UsedSwordEmblemKey, c.emblem);
    w.Build();
    EXPECT_EQ(w.equipment->GetWeaponNumber(), c.weaponNum);
    // Both ordinary weapon slots are occupied so that the emblem alone decides whether a free slot
    // is left.
    Wear(w, "1:A 2:B", "");
    EXPECT_EQ(w.equipment->GetEquipPossibleSlot(ItemInfo::EquipmentType::Weapon), c.freeWeaponSlotWithTwoWorn);
}

// Only a stored 1 opens the third slot. A missing key, 0 and 2 all give two weapons, so the value
// is compared with 1 and not merely tested for being non-zero.
INSTANTIATE_TEST_SUITE_P(Table, WeaponCount,
                         ::testing::Values(WeaponCountCase{"never used", -1, 2, Slot::None},
                                           WeaponCountCase{"used once", 1, 3, Slot::Weapon2},
                                           WeaponCountCase{"stored 2 counts as unused", 2, 2, Slot::None},
                                           WeaponCountCase{"stored 0", 0, 2, Slot::None}),
                         test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Queries

struct FitCase {
    const char* name;
    int slot;
    int itemId;
    bool fits;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class SlotFit : public ::testing::TestWithParam<FitCase> {};

// The check is static and works from the slot and the item alone, with no preset, bag or emblem.
// This is why a sword fits Weapon2 here even though that slot may not count for the player.
TEST_P(SlotFit, AcceptsOnlyTheSlotsType) {
    const FitCase& c = GetParam();
    ItemInfo item;
    item.SettingItem(0, c.itemId, 1);
    EXPECT_EQ(EquipmentManager::FitsEquipmentSlot(static_cast<Slot>(c.slot), &item), c.fits);
}

// The weapon slots are 1, 2 and 9 and the ring slots 6 and 7, so weapons cannot be tested as one
// number range. None (0) and End (11) enclose the real slots and accept nothing, not even an item
// that can be equipped elsewhere.
INSTANTIATE_TEST_SUITE_P(Table, SlotFit,
                         ::testing::Values(FitCase{"sword in Weapon0", 1, 100000, true},
                                           FitCase{"bow in Weapon1", 2, 110000, true},
                                           FitCase{"sword in Weapon2", 9, 100000, true},
                                           FitCase{"armour in Armor", 3, 200000, true},
                                           FitCase{"head in Head", 4, 210000, true},
                                           FitCase{"shoes in Shoes", 5, 220000, true},
                                           FitCase{"ring in Ring0", 6, 300000, true},
                                           FitCase{"ring in Ring1", 7, 300000, true},
                                           FitCase{"necklace in Necklace", 8, 310000, true},
                                           FitCase{"earring in Earring", 10, 320000, true},
                                           FitCase{"armour in Weapon1", 2, 200000, false},
                                           FitCase{"ring in Necklace", 8, 300000, false},
                                           FitCase{"sword in slot None", 0, 100000, false},
                                           FitCase{"sword in slot End", 11, 100000, false},
                                           FitCase{"a material never fits", 3, 12000, false},
                                           FitCase{"a potion never fits", 1, 20000, false}),
                         test_support::CaseName{});

// Queries read the list of the current preset directly, so the test fills the fields by hand. Slot
// 3 appears twice to show that the earlier entry wins: the level is 13 from M, not 14 from N.
TEST(EquipmentQueries, AnswerFromTheCurrentPresetsFirstEntryPerSlot) {
    EquipmentManager e;
    e.equipItemInfos[0] = Worn("3:M 6:R 3:N");  // armour levels 13 (M) and 14 (N)
    e.equipItemInfos[1] = Worn("1:A");
    EXPECT_FALSE(e.IsEquipped(Slot::None));
    EXPECT_FALSE(e.IsEquipped(Slot::End));
    // The rarity query takes a plain int, so numbers beyond the last slot and below zero must give
    // 0 rather than reach for an entry.
    EXPECT_EQ(e.GetItemRarity(12), 0);
    EXPECT_EQ(e.GetItemRarity(-1), 0);
    EXPECT_EQ(e.GetItemRarity(static_cast<int>(Slot::Ring0)), e.equipItemInfos[0][1].itemInfo->ThisItemRarity());
    EXPECT_EQ(e.GetEquipedArmorLevel(), 13) << "the first armour entry counts";
    EXPECT_EQ(e.GetItemInfoWithEquipType(ItemInfo::EquipmentType::Armor), e.equipItemInfos[0][0].itemInfo.get());
    EXPECT_TRUE(e.IsAnySlotOfTypeEquipped(ItemInfo::EquipmentType::Ring));
    EXPECT_FALSE(e.IsAnySlotOfTypeEquipped(ItemInfo::EquipmentType::Weapon)) << "preset 1's sword is not worn";
    EXPECT_FALSE(e.IsAnySlotOfTypeEquipped(ItemInfo::EquipmentType::None));
    // Ring0 is taken by R, so the next free ring slot is named. The weapon query on the next line
    // starts at Weapon0 because preset 0 holds no weapon.
    EXPECT_EQ(e.GetEquipPossibleSlot(ItemInfo::EquipmentType::Ring), Slot::Ring1);
    EXPECT_EQ(e.GetEquipPossibleSlot(ItemInfo::EquipmentType::Weapon), Slot::Weapon0);
    EXPECT_EQ(e.GetEquipPossibleSlot(ItemInfo::EquipmentType::Armor), Slot::None) << "one-slot types name none";
    // Setting the field is enough to switch the answers, so nothing may be cached per preset.
    // Preset 1 wears just A in Weapon0: the armour level drops to 0 and the free weapon slot
    // becomes Weapon1.
    e.nowPresetNum = 1;
    EXPECT_EQ(e.GetEquipedArmorLevel(), 0);
    EXPECT_EQ(e.GetEquipPossibleSlot(ItemInfo::EquipmentType::Weapon), Slot::Weapon1);
}

// The item to replace is matched by address within the given slot. An equal copy or the right
// object under another slot is refused, and the list stays untouched.
TEST(EquipmentJewel, ReplacesOnlyTheVeryWornObject) {
    EquipmentManager e;
    e.equipItemInfos[0] = Worn("3:M 1:A");
    const auto worn = e.equipItemInfos[0][0].itemInfo;
    // Equal in every value but a separate object, so a comparison by content would wrongly accept
    // it.
    const auto sameContent = std::make_shared<ItemInfo>(*worn);
    const auto replacement = Make('N');
    EXPECT_FALSE(e.DeleteAndCreateNewItemInfoWithJewel(Slot::Armor, sameContent.get(), replacement));
    EXPECT_FALSE(e.DeleteAndCreateNewItemInfoWithJewel(Slot::Head, worn.get(), replacement)) << "an empty slot";
    EXPECT_EQ(e.equipItemInfos[0][0].itemInfo, worn);
    EXPECT_TRUE(e.DeleteAndCreateNewItemInfoWithJewel(Slot::Armor, worn.get(), replacement));
    // The old entry is removed before the new one goes to the end: "3:M 1:A" becomes A followed by
    // N in slot 3. The size stays at 2, and the replacement is found at index 1 instead of 0.
    ASSERT_EQ(e.equipItemInfos[0].size(), 2u);
    EXPECT_EQ(e.equipItemInfos[0][1].itemInfo, replacement) << "the new entry is appended";
    EXPECT_EQ(e.equipItemInfos[0][1].equipSlot, static_cast<int>(Slot::Armor));
}

// Describes what is worn and which letters the blacksmith accepts, with the answers expected from
// the three upgrade queries.
struct UpgradeCase {
    const char* name;
    bool upgradeScreen;
    const char* worn;
    const char* upgradable;  // letters the blacksmith accepts
    int emblem;
    bool anyEquipment;
    bool anyWeapon;
    char firstWeapon;  // 0: none
};
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }

class UpgradeQueries : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(UpgradeQueries, AskTheBlacksmithAboutTheWornItems) {
    const UpgradeCase& c = GetParam();
    EquipWorld w;
    rt::SecurePrefs::setInt(EquipmentManager::UsedSwordEmblemKey, c.emblem);
    w.Build({}, c.upgradeScreen);
    // Each row also wears B in preset 1, which is not current. The row that lets the blacksmith
    // accept B shows that this sword is not considered.
    Wear(w, c.worn, "1:B");
    // The host may have no upgrade screen, in which case the pointer is null. The queries must
    // then answer false and null even though the row lists accepted letters.
    if (w.upgrade) w.upgrade->upgradable = c.upgradable;
    EXPECT_EQ(w.equipment->GetUpgradePossibleEquipment(), c.anyEquipment);
    EXPECT_EQ(w.equipment->GetUpgradePossibleWeapon(), c.anyWeapon);
    const ItemInfo* first = w.equipment->GetFirstUpgradableWeaponInfo();
    EXPECT_EQ(first ? EquipWorld::Letter(*first) : 0, c.firstWeapon);
}

// Rings are passed over even when R and S are accepted. Weapon2 is asked about although emblem 0
// counts two weapon slots. The first weapon follows the slots and not the list: in "9:C 2:A" both
// pass, and A is named because Weapon1 comes before Weapon2.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeQueries,
    ::testing::Values(UpgradeCase{"nothing passes", true, "1:A 3:M", "", 0, false, false, 0},
                      UpgradeCase{"rings are left out", true, "1:A 6:R 7:S", "RS", 0, false, false, 0},
                      UpgradeCase{"an armour is equipment but no weapon", true, "1:A 3:M", "M", 0, true, false, 0},
                      UpgradeCase{"Weapon2 counts with two weapon slots", true, "3:M 9:C", "C", 0, true, true, 'C'},
                      UpgradeCase{"the first weapon in slot order", true, "9:C 2:A", "AC", 1, true, true, 'A'},
                      UpgradeCase{"another preset's weapon does not count", true, "3:M", "B", 0, false, false, 0},
                      UpgradeCase{"no upgrade screen on the host", false, "1:A 3:M", "AM", 0, false, false, 0}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// The start sequence

struct StartCase {
    const char* name;
    int storedPreset;  // "NowPresetNum"; -1: not stored
    bool swordGiven;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class EquipmentStart : public ::testing::TestWithParam<StartCase> {};

// The basic sword is given when preset 0 is current and empty. With another preset current nothing
// is given and no save is asked for, so the model and its copy must start with an empty hand.
TEST_P(EquipmentStart, GivesTheBasicSwordOnlyToAnEmptyPresetZero) {
    const StartCase& c = GetParam();
    EquipWorld w;
    if (c.storedPreset >= 0) rt::SecurePrefs::setInt(EquipmentManager::NowPresetNumKey, c.storedPreset);
    // The preset is read with the file; the field is set too so that the start sees it whichever
    // way the file's load comes out.
    w.Build([&](EquipWorld& world) { world.equipment->nowPresetNum = std::max(0, c.storedPreset); });

    const ItemInfo* main = w.equipment->GetItemInfoWithEquipSlot(Slot::Weapon0);
    EXPECT_EQ(main != nullptr, c.swordGiven);
    // Exactly one save goes with the gift, and none without it.
    EXPECT_EQ(w.equipment->equipmentSaveRequests, c.swordGiven ? 1 : 0);
    EXPECT_EQ(w.SkillSlots(), (Skills{c.swordGiven ? kBigSwing : 0, 0, 0}));
    EXPECT_EQ(w.ButtonShown(0), c.swordGiven);
    EXPECT_TRUE(w.equipment->demonSetsReady);
    ASSERT_NE(w.ModelWeapon(), nullptr);
    ASSERT_NE(w.CopyWeapon(), nullptr) << "the model copy is made at start";
    if (c.swordGiven) {
        ASSERT_EQ(w.equipment->CurrentPreset().size(), 1u);
        EXPECT_EQ(main->id(), 100000);
        EXPECT_EQ(main->GetItemOptionValue(ItemInfo::ItemOption::Skill), kBigSwing);
        const std::string picture = "Images/" + main->GetItemPath();
        EXPECT_EQ(w.ModelWeapon()->sprite().path, picture);
        EXPECT_EQ(w.CopyWeapon()->sprite().path, picture);
    } else {
        EXPECT_TRUE(w.equipment->CurrentPreset().empty());
        EXPECT_FALSE(w.ModelWeapon()->sprite().valid()) << "no main weapon: the model holds none";
        EXPECT_FALSE(w.CopyWeapon()->sprite().valid());
        EXPECT_EQ(w.CopyWeapon()->color().a, 0.0f) << "the copy's empty hand draws no plain rectangle";
    }
    // CurrentPreset() returns a reference into this array, so comparing addresses tells the
    // current list from the other two. Those must stay empty whether or not a sword was given.
    for (const auto& preset : w.equipment->equipItemInfos)
        if (&preset != &w.equipment->CurrentPreset()) {
            EXPECT_TRUE(preset.empty());
        }
}

// A stored 0 has to behave like a missing key, while 1 and 2 suppress the sword.
INSTANTIATE_TEST_SUITE_P(Table, EquipmentStart,
                         ::testing::Values(StartCase{"a first start", -1, true},
                                           StartCase{"preset 0 stored", 0, true},
                                           StartCase{"preset 2 current", 2, false},
                                           StartCase{"preset 1 current", 1, false}),
                         test_support::CaseName{});

// Starts with three weapons listed out of slot order. The expected skills are worked out from what
// is worn after the start instead of being fixed, so the test holds for either outcome of the
// load.
TEST(EquipmentStart, EveryWornWeaponFillsItsSkillSlotWithThreeWeaponSlots) {
    EquipWorld w;
    rt::SecurePrefs::setInt(EquipmentManager::UsedSwordEmblemKey, 1);
    w.Build([](EquipWorld& world) { world.equipment->equipItemInfos[0] = Worn("2:B 9:C 1:A"); });
    // Whatever the file's load leaves worn, preset 0 holds one main weapon, and each weapon-skill
    // slot casts the skill of the weapon now worn for it.
    int mains = 0;
    for (const EquipmentClass& e : w.equipment->CurrentPreset()) mains += e.equipSlot == 1 ? 1 : 0;
    // Rules out both a missing main weapon and a basic sword added beside one that is already
    // worn.
    EXPECT_EQ(mains, 1);
    const Slot weapons[] = {Slot::Weapon0, Slot::Weapon1, Slot::Weapon2};
    for (int k = 0; k < 3; ++k) {
        const ItemInfo* worn = w.equipment->GetItemInfoWithEquipSlot(weapons[k]);
        // An empty weapon slot must give skill 0, and its button must then be hidden.
        const int skill = worn ? static_cast<int>(worn->GetItemOptionValue(ItemInfo::ItemOption::Skill)) : 0;
        EXPECT_EQ(w.SkillSlots()[static_cast<std::size_t>(k)], skill) << "slot " << k;
        EXPECT_EQ(w.ButtonShown(k), skill > 0) << "slot " << k;
    }
}

// ---------------------------------------------------------------------------------------------
// The model's weapon

struct ModelWeaponCase {
    const char* name;
    const char* worn;
    // 0, 1 and 2 mean Weapon0, Weapon1 and Weapon2; another number falls back to the main weapon.
    int weapon;
    bool skillChange;
    char shown;  // the letter whose picture shows; 0: none
    bool tinted;
};
void PrintTo(const ModelWeaponCase& c, std::ostream* os) { *os << c.name; }

class ModelWeapon : public ::testing::TestWithParam<ModelWeaponCase> {};

// Changes the weapon picture once and compares the model in the scene with its copy in the
// inventory. Both must show the same picture, but the tint belongs to the model alone.
TEST_P(ModelWeapon, ShowsTheSlotsWeaponOnTheModelAndItsCopy) {
    const ModelWeaponCase& c = GetParam();
    EquipWorld w;
    w.Build();
    Wear(w, c.worn, "");
    // Distinct pictures: A stays a plain sword, B a rare one, C a unique one.
    const ItemInfo* shown = nullptr;
    // The new item kinds must be set before the weapon is changed below; with equal pictures the
    // test could not tell which slot was read. The expected path is built after this loop, so it
    // includes the change.
    for (EquipmentClass& e : w.equipment->equipItemInfos[0]) {
        const char letter = EquipWorld::Letter(*e.itemInfo);
        if (letter == c.shown) shown = e.itemInfo.get();
        if (letter == 'B') e.itemInfo->item = ItemInfo::Item::Sword0001;
        if (letter == 'C') e.itemInfo->item = ItemInfo::Item::Sword0002;
    }
    w.equipment->ChangePlayerModelWeapon(c.weapon, c.skillChange);

    const rt::SpriteRenderer* model = w.ModelWeapon();
    const rt::Image* copy = w.CopyWeapon();
    ASSERT_TRUE(model && copy);
    // A row without a shown weapon leaves the pointer null, so it checks the cleared pictures and
    // returns before the path is built.
    if (!c.shown) {
        EXPECT_FALSE(model->sprite().valid());
        EXPECT_FALSE(copy->sprite().valid());
        return;
    }
    ASSERT_NE(shown, nullptr);
    const std::string picture = "Images/" + shown->GetItemPath();
    EXPECT_EQ(model->sprite().path, picture);
    EXPECT_EQ(copy->sprite().path, picture);
    const rt::Color tint = c.tinted ? rt::Color{0.9760418f, 1.0f, 0.8459119f, 1.0f} : rt::Color::white();
    EXPECT_EQ(model->color, tint);
    EXPECT_EQ(copy->color(), rt::Color::white()) << "the copy is never tinted";
}

// Weapon number 2 reads slot 9, not slot 3. The last row asks for Weapon1 with just "1:A" worn: it
// must clear the pictures and not fall back to A as the unknown number 7 does.
INSTANTIATE_TEST_SUITE_P(
    Table, ModelWeapon,
    ::testing::Values(ModelWeaponCase{"the main weapon untinted", "1:A 2:B", 0, false, 'A', false},
                      ModelWeaponCase{"the second weapon tinted for its skill", "1:A 2:B", 1, true, 'B', true},
                      ModelWeaponCase{"the third weapon", "1:A 9:C", 2, true, 'C', true},
                      ModelWeaponCase{"another number reads the main weapon", "1:A 9:C", 7, false, 'A', false},
                      ModelWeaponCase{"an empty slot clears both pictures", "1:A", 1, true, 0, false}),
    test_support::CaseName{});

// Follows an equip through to the pictures: first A is drawn, then the rare sword is equipped from
// the bag and the weapon is drawn again.
TEST(ModelWeapon, AnEquipShowsTheNewMainWeaponOnceTheScreenAsksForIt) {
    EquipWorld w;
    w.Build();
    Wear(w, "1:A", "");
    auto rare = EquipWorld::Sword('B', SN::Smash);
    rare->item = ItemInfo::Item::Sword0001;
    w.bag->invenItemInfos.clear();
    w.bag->curInvenNum = 0;
    // The bag must hold this very object, since an item from elsewhere is refused. FillBagWith()
    // would create its own sword, without the changed item kind.
    w.PutInBag(rare);
    // Wear() fills the lists and skills only, so the picture of A has to be drawn before its path
    // is noted.
    w.equipment->ChangePlayerModelWeapon(0, false);
    const std::string before = w.ModelWeapon()->sprite().path;
    ASSERT_TRUE(w.equipment->EquipItem(Slot::Weapon0, rare));
    w.equipment->ChangePlayerModelWeapon(0, false);  // what the equip buttons call after Weapon0 changed
    EXPECT_NE(w.ModelWeapon()->sprite().path, before);
    EXPECT_EQ(w.ModelWeapon()->sprite().path, "Images/" + rare->GetItemPath());
    EXPECT_EQ(w.CopyWeapon()->sprite().path, "Images/" + rare->GetItemPath());
}

// Checks the inventory's model copy twice: as built at the start for model 3, then after a change
// to model 0. The rebuilt copy must take the new model's name and keep the weapon picture.
TEST(ModelCopy, IsRebuiltForTheWornModelKeepingItsWeaponPicture) {
    EquipWorld w;
    rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, 3);
    w.Build();
    rt::GameObject* copy = w.equipment->playerModelTfInUI.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), std::string(CharController::ModelName(3)));
    EXPECT_EQ(copy->parent(), w.scene.findIncludingInactive(EquipmentManager::kInventoryModelParent));
    EXPECT_EQ(copy->transform().localScale(), (rt::Vec2{145.0f, 145.0f}));
    ASSERT_NE(rt::rectOf(*copy), nullptr);
    EXPECT_EQ(rt::rectOf(*copy)->anchoredPosition(), (rt::Vec2{4.0f, -94.0f}));
    const std::string picture = w.CopyWeapon()->sprite().path;
    // An empty path would make the comparison after the rebuild pass without a weapon being shown.
    ASSERT_FALSE(picture.empty());

    // A costume change: the controller's model number moves, and the copy follows.
    rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, 0);
    // The controller has to take over the stored number first, because ResetModel() builds the
    // copy for the model the controller then reports.
    w.controller->SetModelNum();
    w.equipment->ResetModel();
    w.Frames(1);  // the old copy is gone at once
    rt::GameObject* left = w.scene.findIncludingInactive(EquipmentManager::kInventoryModelParent);
    // The panel also holds the equipment slots; the model copies are the children with a body.
    std::vector<rt::GameObject*> copies;
    for (rt::GameObject* child : left->children())
        if (child->find("Center")) copies.push_back(child);
    // More than one would mean that the replaced copy is still in the panel. The earlier pointer
    // refers to that replaced object, so from here on the new copy is reached through the panel
    // and the manager's handle.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->name(), "NormalModel");
    EXPECT_EQ(w.CopyWeapon()->sprite().path, picture);
    EXPECT_EQ(w.equipment->playerModelTfInUI.get(), copies[0]);
}

}  // namespace
}  // namespace game::test
