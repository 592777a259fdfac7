// The id scheme: kinds, equipment types, rarity digits, names and icon paths.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "items/item_info.h"
#include "support/case_name.h"

namespace game {
namespace {

using Type = ItemInfo::ItemType;
using Equip = ItemInfo::EquipmentType;

TEST(ItemIds, TheSchemeDefines856Ids) {
    const auto& ids = ItemInfo::AllDefinedItems();
    EXPECT_EQ(ids.size(), 856u);
    std::set<std::string> names;
    // The set drops repeated names, so its size equals the number of ids only if no two ids share
    // a name.
    for (int id : ids) names.insert(ItemInfo::GetItemEnumName(id));
    EXPECT_EQ(names.size(), ids.size()) << "every defined id has a name of its own";
    // End has a name but is not a defined item: it marks the id just after the last earring,
    // 323942. Code that goes by the name alone would wrongly accept it.
    EXPECT_FALSE(ItemInfo::IsDefinedItem(static_cast<int>(ItemInfo::Item::End)));
    EXPECT_EQ(ItemInfo::GetItemEnumName(323943), "End");
}

TEST(ItemIds, CountsPerKind) {
    int material = 0, usable = 0, equipment = 0;
    for (int id : ItemInfo::AllDefinedItems()) {
        switch (ItemInfo::GetItemType(id)) {
            case Type::Material: ++material; break;
            case Type::UsingItem: ++usable; break;
            case Type::Equipment: ++equipment; break;
            // The three counts add up to 280 + 95 + 480 = 855, so one of the 856 defined ids
            // belongs to none of these kinds and lands here.
            default: break;
        }
    }
    EXPECT_EQ(material, 280);
    EXPECT_EQ(usable, 95);
    EXPECT_EQ(equipment, 480);
}

struct IdCase {
    int id;
    const char* name;
    Type type;
    Equip equip;
    // The rarity that ItemRarity gives for the id, which is not always the last digits of the
    // name: Sword0004 has rarity 0.
    int rarity;
};

class ItemIdCases : public ::testing::TestWithParam<IdCase> {};

// Asks four independent functions about the same id, so a row fails if just one of them disagrees
// with the scheme.
TEST_P(ItemIdCases, NameKindEquipmentTypeAndRarity) {
    const IdCase& c = GetParam();
    EXPECT_EQ(ItemInfo::GetItemEnumName(c.id), c.name);
    EXPECT_EQ(ItemInfo::GetItemType(c.id), c.type);
    EXPECT_EQ(ItemInfo::GetItemEquipmentType(c.id), c.equip);
    EXPECT_EQ(ItemInfo::ItemRarity(c.id), c.rarity);
}

// Equipment ids carry the rarity in the thousands digit and the tier in the last two, while the
// name puts the tier first: 102007 is 100000 + 2 * 1000 + 7, hence Sword0702 with rarity 2. Rows
// with 4 or 6 in that digit, such as 104000, have rarity 0. Materials and usable items follow the
// same digit: 11950 gives 1 and 13900 gives 3. The number in a name need not follow from the id:
// 12813 is SlimeJelly31.
INSTANTIATE_TEST_SUITE_P(
    Scheme, ItemIdCases,
    ::testing::Values(
        IdCase{0, "None", Type::Unknown, Equip::None, 0},
        IdCase{10000, "GoldSet0", Type::Material, Equip::None, 0},
        IdCase{10007, "Zirl", Type::Material, Equip::None, 0},
        IdCase{10200, "EvilStone00", Type::Material, Equip::None, 0},
        IdCase{10209, "EvilStone09", Type::Material, Equip::None, 0},
        IdCase{10212, "EvilStone12", Type::Material, Equip::None, 0},
        IdCase{10342, "EvilStone142", Type::Material, Equip::None, 0},
        IdCase{11950, "Snowflake", Type::Material, Equip::None, 1},
        IdCase{12000, "ReinforceStone", Type::Material, Equip::None, 2},
        IdCase{12117, "DemonsBrightHorn", Type::Material, Equip::None, 2},
        IdCase{12800, "SlimeJelly00", Type::Material, Equip::None, 2},
        IdCase{12813, "SlimeJelly31", Type::Material, Equip::None, 2},
        IdCase{13804, "SlimeJelly43", Type::Material, Equip::None, 3},
        IdCase{13814, "SlimeJelly44", Type::Material, Equip::None, 3},
        IdCase{12900, "OtherWorldItem", Type::Material, Equip::None, 2},
        IdCase{12909, "OtherWorldItem9", Type::Material, Equip::None, 2},
        IdCase{12998, "ReloadAds", Type::Material, Equip::None, 2},
        IdCase{13036, "SlimeArtifact00", Type::Material, Equip::None, 3},
        IdCase{13055, "SlimeArtifact19", Type::Material, Equip::None, 3},
        IdCase{13056, "AncientWings", Type::Material, Equip::None, 3},
        IdCase{13404, "DemonRealmRemnant", Type::Material, Equip::None, 3},
        IdCase{13505, "JewelOfChance", Type::Material, Equip::None, 3},
        IdCase{13900, "BrokenStone", Type::Material, Equip::None, 3},
        IdCase{20008, "HpPotion8", Type::UsingItem, Equip::None, 0},
        IdCase{21204, "HpPerPotion4", Type::UsingItem, Equip::None, 1},
        IdCase{22549, "OtherWorldItem49", Type::UsingItem, Equip::None, 2},
        IdCase{23501, "BowEmblem", Type::UsingItem, Equip::None, 3},
        IdCase{30000, "UniqueSwordRecipe", Type::UsingItem, Equip::None, 0},
        IdCase{100000, "Sword0000", Type::Equipment, Equip::Weapon, 0},
        IdCase{102007, "Sword0702", Type::Equipment, Equip::Weapon, 2},
        IdCase{103012, "Sword1203", Type::Equipment, Equip::Weapon, 3},
        IdCase{103400, "SwordEvent0003", Type::Equipment, Equip::Weapon, 3},
        IdCase{103504, "SwordOther0403", Type::Equipment, Equip::Weapon, 3},
        IdCase{103600, "SwordOther0003Nightmare", Type::Equipment, Equip::Weapon, 3},
        IdCase{103804, "SwordOther0403Challenge", Type::Equipment, Equip::Weapon, 3},
        IdCase{103902, "SwordReal0203", Type::Equipment, Equip::Weapon, 3},
        IdCase{104000, "Sword0004", Type::Equipment, Equip::Weapon, 0},
        IdCase{106000, "Sword0006", Type::Equipment, Equip::Weapon, 0},
        IdCase{110000, "Bow0000", Type::Equipment, Equip::Weapon, 0},
        IdCase{113904, "BowOther0403Transcendence", Type::Equipment, Equip::Weapon, 3},
        IdCase{201005, "Armor0501", Type::Equipment, Equip::Armor, 1},
        IdCase{203941, "ArmorDemon0103", Type::Equipment, Equip::Armor, 3},
        IdCase{212012, "Head1202", Type::Equipment, Equip::Head, 2},
        IdCase{223942, "ShoesDemon0203", Type::Equipment, Equip::Shoes, 3},
        IdCase{300012, "Ring1200", Type::Equipment, Equip::Ring, 0},
        IdCase{310000, "Necklace0000", Type::Equipment, Equip::Necklace, 0},
        IdCase{311000, "Necklace0001", Type::Equipment, Equip::Necklace, 1},
        IdCase{312012, "Necklace1202", Type::Equipment, Equip::Necklace, 2},
        IdCase{313509, "NecklaceOther0903", Type::Equipment, Equip::Necklace, 3},
        IdCase{323506, "EarringOther0603", Type::Equipment, Equip::Earring, 3},
        IdCase{323942, "EarringDemon0203", Type::Equipment, Equip::Earring, 3}),
    test_support::CaseName{});

struct UndefinedCase {
    const char* name;
    int id;
    Type type;
};

class UndefinedIds : public ::testing::TestWithParam<UndefinedCase> {};

// An undefined id must still give usable answers: its own number as the name, so -5 gives "-5",
// and the path "Unknown/None". Callers can show or log such an id without asking first whether it
// is defined.
TEST_P(UndefinedIds, AreUnknownWithTheirDecimalAsName) {
    const UndefinedCase& c = GetParam();
    EXPECT_EQ(ItemInfo::GetItemType(c.id), c.type);
    EXPECT_FALSE(ItemInfo::IsDefinedItem(c.id));
    EXPECT_EQ(ItemInfo::GetItemEnumName(c.id), std::to_string(c.id));
    EXPECT_EQ(ItemInfo::GetItemPath(c.id), "Unknown/None");
}

// Many of these ids lie close to defined ones, where a test by range alone would let them through.
// 310000 is a necklace but 310001 is not, 106000 is a sword but 107000 is not, and 103902 is
// defined while 103904 is not.
INSTANTIATE_TEST_SUITE_P(
    Scheme, UndefinedIds,
    ::testing::Values(UndefinedCase{"Id15000", 15000, Type::Unknown}, UndefinedCase{"IdMinus5", -5, Type::Unknown},
                      UndefinedCase{"Id310001", 310001, Type::Unknown},  // no rarity-0 necklace tiers
                      UndefinedCase{"Id313505", 313505, Type::Unknown},
                      UndefinedCase{"Id113013", 113013, Type::Unknown},
                      UndefinedCase{"Id103904", 103904, Type::Unknown},
                      UndefinedCase{"Id107000", 107000, Type::Unknown},
                      UndefinedCase{"Id400000", 400000, Type::Unknown}),
    test_support::CaseName{});

// The type comes from the block the id lies in, so a type other than None is no proof that the
// item exists; IsDefinedItem answers that. The edges are checked as well: 99999 lies just below
// the first weapon, and 323942 is the last earring, with None right after it.
TEST(ItemIds, EquipmentTypeFollowsTheRangesWhateverTheId) {
    EXPECT_EQ(ItemInfo::GetItemEquipmentType(199999), Equip::Weapon);
    EXPECT_EQ(ItemInfo::GetItemEquipmentType(250000), Equip::Shoes);
    EXPECT_EQ(ItemInfo::GetItemEquipmentType(323942), Equip::Earring);
    EXPECT_EQ(ItemInfo::GetItemEquipmentType(323943), Equip::None);
    EXPECT_EQ(ItemInfo::GetItemEquipmentType(99999), Equip::None);
}

struct PathCase {
    const char* name;
    int id;
    const char* path;
};

class ItemPaths : public ::testing::TestWithParam<PathCase> {};

// The path is worked out from the id alone, without a record. It starts at the kind's folder and
// has no "Images/" in front.
TEST_P(ItemPaths, StaticFormFoldsSharedIcons) { EXPECT_EQ(ItemInfo::GetItemPath(GetParam().id), GetParam().path); }

// Several items share one picture. EvilStone25 and EvilStone142 both use the one of EvilStone12,
// while EvilStone13 uses that of EvilStone00. OtherWorldItem37 goes down to its ten, 30, and
// OtherWorldItem40 is already a ten and stays. The folded name can also differ in spelling, as
// with AncientWings and AncientWing. Equipment rows keep their full names.
INSTANTIATE_TEST_SUITE_P(
    Icons, ItemPaths,
    ::testing::Values(PathCase{"EvilStone25", 10225, "Material/EvilStone12"},
                      PathCase{"EvilStone00", 10200, "Material/EvilStone00"},
                      PathCase{"EvilStone142", 10342, "Material/EvilStone12"},
                      PathCase{"EvilStone13", 10213, "Material/EvilStone00"},
                      PathCase{"AncientWings", 13056, "Material/AncientWing"},
                      PathCase{"OtherWorldItem37", 22537, "UsingItem/OtherWorldItem30"},
                      PathCase{"OtherWorldItem40", 22540, "UsingItem/OtherWorldItem40"},
                      PathCase{"OtherWorldItem5", 12905, "Material/OtherWorldItem"},
                      PathCase{"HpPotion3", 20003, "UsingItem/HpPotion3"},
                      PathCase{"Sword0702", 102007, "Equipment/Weapon/Sword0702"},
                      PathCase{"BowOther0003", 113500, "Equipment/Weapon/BowOther0003"},
                      PathCase{"NecklaceDemon0003", 313940, "Equipment/Necklace/NecklaceDemon0003"},
                      PathCase{"Shoes0502", 222005, "Equipment/Shoes/Shoes0502"}, PathCase{"None", 0, "Unknown/None"},
                      PathCase{"End", 323943, "Unknown/None"}),
    test_support::CaseName{});

TEST(ItemIds, InstanceIconPathReadsTheRecordsKinds) {
    ItemInfo item;
    // The fields are set by hand and not through SettingItem, so each kind can be changed without
    // the id.
    item.item = ItemInfo::Item::Sword0000;
    item.itemType = ItemInfo::ItemType::Equipment;
    item.equipType = ItemInfo::EquipmentType::Weapon;
    EXPECT_EQ(item.GetItemPath(), "Equipment/Weapon/Sword0000");
    // The id is still that of a sword, but the record's own equipment type decides here. A record
    // whose kinds were never filled in therefore gets no icon, although the static form would find
    // one from the id.
    item.equipType = ItemInfo::EquipmentType::None;
    EXPECT_EQ(item.GetItemPath(), "Unknown/None");
    // A kind outside the usual values must end in the fallback path too. The equipment type is
    // still None from the step before.
    item.itemType = static_cast<ItemInfo::ItemType>(9);
    EXPECT_EQ(item.GetItemPath(), "Unknown/None");
    // A record that was never set up gives the fallback path as well.
    ItemInfo empty;
    EXPECT_EQ(empty.GetItemPath(), "Unknown/None");
}

TEST(ItemIds, PotionKindsAndTiers) {
    // Results 0 and 1 are the HP and MP potions, and each covers two blocks of ids: 20004 and
    // 21202 both give 0. Other usable items such as 30000 give 3, and ids that are not usable
    // items give 4.
    EXPECT_EQ(ItemInfo::IsPotionType(20004), 0);
    EXPECT_EQ(ItemInfo::IsPotionType(21202), 0);
    EXPECT_EQ(ItemInfo::IsPotionType(20108), 1);
    EXPECT_EQ(ItemInfo::IsPotionType(21304), 1);
    EXPECT_EQ(ItemInfo::IsPotionType(21005), 2);
    EXPECT_EQ(ItemInfo::IsPotionType(22001), 3);
    EXPECT_EQ(ItemInfo::IsPotionType(30000), 3);
    EXPECT_EQ(ItemInfo::IsPotionType(12000), 4);
    // Comes right after HpPotion8, the last id of its block, so the check can't simply take every
    // id from 20000 upwards as a potion.
    EXPECT_EQ(ItemInfo::IsPotionType(20009), 4);  // not a defined id
    // Tiers run on across the two blocks: 0 to 8 lie in the first one, so tier 8 is 20008, and
    // tier 9 starts the second at 21200. For MP, tier 13 is the fifth of the second block: 21300 +
    // (13 - 9) = 21304.
    EXPECT_EQ(ItemInfo::GetHpPotionByTier(8), 20008);
    EXPECT_EQ(ItemInfo::GetHpPotionByTier(9), 21200);
    EXPECT_EQ(ItemInfo::GetMpPotionByTier(0), 20100);
    EXPECT_EQ(ItemInfo::GetMpPotionByTier(13), 21304);
}

}  // namespace
}  // namespace game
