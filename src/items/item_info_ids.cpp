// The id scheme: kinds, equipment types, rarity digits, the names of every defined id and the
// icon paths built from them.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/two_digits.h"
#include "items/item_info.h"

namespace game {

namespace {

// Holds the lookup from id to name and a list of the same ids. The list stays empty until
// buildNames has made its last add, because it is filled from the finished map.
struct NameTable {
    std::unordered_map<int, std::string> names;
    std::vector<int> ids;  // ascending

    // The first name given to an id wins: emplace leaves an existing entry alone, so a later
    // series that overlaps an earlier one is ignored without any error. The order of the adds in
    // buildNames therefore matters.
    void add(int id, std::string name) { names.emplace(id, std::move(name)); }
};

// Builds the names from the series of the id scheme.
NameTable buildNames() {
    NameTable t;
// The list macro calls this once per single id, and #name turns the identifier itself into the
// stored text. These ids go in first, so they take precedence over the series below.
#define GAME_ITEM_NAME(name, value) t.add(value, #name);
    GAME_ITEM_SINGLE_IDS(GAME_ITEM_NAME)
#undef GAME_ITEM_NAME

    // Evil stones: eleven bands of thirteen, named by their position in the series.
    for (int i = 0; i <= 142; ++i) t.add(10200 + i, "EvilStone" + TwoDigits(i));
    // Slime jellies: kind 0-4 and tier 0-4.
    for (int tier = 0; tier <= 4; ++tier) {
        for (int kind = 0; kind <= 4; ++kind) {
            // Tiers 0-2 sit in the 12800 block and tiers 3-4 continue at 13800, ten ids per tier.
            // Kind 3 of tier 2 is 12823, while kind 3 of tier 4 is 13813. The name puts kind
            // before tier, so 12823 becomes SlimeJelly32.
            const int id = tier <= 2 ? 12800 + 10 * tier + kind : 13800 + 10 * (tier - 3) + kind;
            t.add(id, "SlimeJelly" + std::to_string(kind) + std::to_string(tier));
        }
    }
    for (int i = 1; i <= 9; ++i) t.add(12900 + i, "OtherWorldItem" + std::to_string(i));
    for (int i = 0; i <= 19; ++i) t.add(13036 + i, "SlimeArtifact" + TwoDigits(i));
    for (int i = 0; i <= 8; ++i) {
        t.add(20000 + i, "HpPotion" + std::to_string(i));
        t.add(20100 + i, "MpPotion" + std::to_string(i));
        t.add(21000 + i, "Elixir" + std::to_string(i));
    }
    for (int i = 0; i <= 4; ++i) {
        t.add(21200 + i, "HpPerPotion" + std::to_string(i));
        t.add(21300 + i, "MpPerPotion" + std::to_string(i));
    }
    for (int i = 0; i <= 49; ++i) t.add(22500 + i, "OtherWorldItem" + TwoDigits(i));

    // Equipment: base + 1000 x rarity + tier, named <Kind><tier><rarity>.
    const std::pair<const char*, int> kinds[] = {{"Sword", 100000}, {"Bow", 110000},  {"Armor", 200000},
                                                 {"Head", 210000},  {"Shoes", 220000}, {"Ring", 300000},
                                                 {"Necklace", 310000}, {"Earring", 320000}};
    for (const auto& [kind, base] : kinds) {
        const bool necklace = base == 310000;
        for (int rarity = 0; rarity <= 3; ++rarity) {
            // Necklaces of rarity 0 and 1 have the single tier 0; every other pairing here has the
            // thirteen tiers 0-12. A bow of tier 7 and rarity 2 gets 110000 + 2000 + 7 = 112007.
            const int lastTier = (necklace && rarity <= 1) ? 0 : 12;
            for (int tier = 0; tier <= lastTier; ++tier)
                t.add(base + 1000 * rarity + tier, kind + TwoDigits(tier) + TwoDigits(rarity));
        }
    }
    for (int r = 4; r <= 6; ++r) t.add(100000 + 1000 * r, "Sword00" + TwoDigits(r));
    // Other-world weapons: five of each, then the same five per difficulty.
    const std::pair<const char*, int> otherSuffixes[] = {
        {"", 0}, {"Nightmare", 100}, {"Hell", 200}, {"Challenge", 300}, {"Transcendence", 400}};
    for (const auto& [suffix, offset] : otherSuffixes) {
        for (int n = 0; n <= 4; ++n) {
            // Swords skip offset 400 because 103900-103902 belong to the SwordReal series added
            // below. As the first add wins, dropping this test would give those ids the
            // Transcendence names. Bows have no such clash and use 113900-113904.
            if (offset != 400) t.add(103500 + offset + n, "SwordOther" + TwoDigits(n) + "03" + suffix);
            t.add(113500 + offset + n, "BowOther" + TwoDigits(n) + "03" + suffix);
        }
    }
    for (int n = 0; n <= 2; ++n) t.add(103900 + n, "SwordReal" + TwoDigits(n) + "03");
    for (int n = 0; n <= 9; ++n) {
        // Leaves a gap at 313505 and 323505, so these two loops define nine necklaces and nine
        // earrings.
        if (n == 5) continue;
        t.add(313500 + n, "NecklaceOther" + TwoDigits(n) + "03");
        t.add(323500 + n, "EarringOther" + TwoDigits(n) + "03");
    }
    const std::pair<const char*, int> demons[] = {{"ArmorDemon", 200000}, {"HeadDemon", 210000},
                                                  {"ShoesDemon", 220000}, {"RingDemon", 300000},
                                                  {"NecklaceDemon", 310000}, {"EarringDemon", 320000}};
    for (const auto& [kind, base] : demons) {
        // The last id made here, 323942 for the third earring, is the upper limit used by
        // GetItemType and GetItemEquipmentType. A series that goes higher needs both limits
        // raised.
        for (int n = 0; n <= 2; ++n) t.add(base + 3940 + n, kind + TwoDigits(n) + "03");
    }

    t.ids.reserve(t.names.size());
    for (const auto& [id, name] : t.names) t.ids.push_back(id);
    // The map iterates in no particular order, so the ascending order promised for ids comes from
    // this sort alone.
    std::sort(t.ids.begin(), t.ids.end());
    return t;
}

// The table is built on the first call and never changed afterwards. Initialisation of a local
// static is thread-safe, and references into the table stay valid until static destruction at
// program exit.
const NameTable& names() {
    static const NameTable table = buildNames();
    return table;
}

// Items that share one icon fold onto the first of their group.
int foldIconId(int id) {
    // Each band of thirteen repeats the icons of the first: 10227 is 27 past the start, 27 % 13 is
    // 1, so it uses the icon of 10201. Ids 10200-10212 already are the first band and fall through
    // unchanged.
    if (id >= 10213 && id <= 10342) return 10200 + (id - 10200) % 13;
    if (id >= 12901 && id <= 12909) return 12900;
    // Each run of ten shares the icon of its first id, so 22537 folds to 22530.
    if (id >= 22500 && id <= 22549 && id % 10 != 0) return id - id % 10;
    return id;
}

constexpr const char* kUnknownIcon = "Unknown/None";

// Builds folder plus icon name, for example UsingItem/HpPotion3 for 20003. The caller supplies
// type and equip, and they are not compared with the id. Whatever cannot be placed gets
// kUnknownIcon instead of an error.
std::string iconPath(ItemInfo::ItemType type, ItemInfo::EquipmentType equip, int id) {
    std::string prefix;
    switch (type) {
        case ItemInfo::ItemType::Material: prefix = "Material"; break;
        case ItemInfo::ItemType::UsingItem: prefix = "UsingItem"; break;
        case ItemInfo::ItemType::Equipment: {
            const std::string_view e = ItemInfo::GetEquipmentTypeName(equip);
            // The empty check catches values outside the enumeration, for which
            // GetEquipmentTypeName returns an empty view.
            if (equip == ItemInfo::EquipmentType::None || equip == ItemInfo::EquipmentType::End || e.empty())
                return kUnknownIcon;
            prefix = "Equipment/" + std::string(e);
            break;
        }
        default: return kUnknownIcon;
    }
    // Tests the original id before folding, so an undefined id cannot borrow the icon of its
    // group.
    if (id == 0 || !ItemInfo::IsDefinedItem(id)) return kUnknownIcon;
    const int folded = foldIconId(id);
    // This icon's name differs from the enumerator's, which ends in an s, so the general rule
    // below would give another path.
    if (folded == static_cast<int>(ItemInfo::Item::AncientWings)) return prefix + "/AncientWing";
    return prefix + "/" + ItemInfo::GetItemEnumName(folded);
}

}  // namespace

bool ItemInfo::IsDefinedItem(int id) { return names().names.count(id) != 0; }

// Never returns an empty string: an id without a name comes back as its decimal digits. Use
// IsDefinedItem to tell whether an id exists.
std::string ItemInfo::GetItemEnumName(int id) {
    const auto& n = names().names;
    if (auto it = n.find(id); it != n.end()) return it->second;
    if (id == static_cast<int>(Item::End)) return "End";
    return std::to_string(id);
}

const std::vector<int>& ItemInfo::AllDefinedItems() { return names().ids; }

// Undefined ids are rejected first, so the range tests below only sort ids that have a name. Zero
// and negative ids are Unknown whether or not they are in the table.
ItemInfo::ItemType ItemInfo::GetItemType(int id) {
    if (id <= 0 || !IsDefinedItem(id)) return ItemType::Unknown;
    if (id < 20000) return ItemType::Material;
    if (id < 100000) return ItemType::UsingItem;
    if (id < 323943) return ItemType::Equipment;
    return ItemType::Unknown;
}

// Goes by range alone and does not ask whether the id is defined: 150000 yields Weapon. Swords and
// bows both fall in the Weapon range.
ItemInfo::EquipmentType ItemInfo::GetItemEquipmentType(int id) {
    if (id >= 100000 && id <= 199999) return EquipmentType::Weapon;
    if (id >= 200000 && id <= 209999) return EquipmentType::Armor;
    if (id >= 210000 && id <= 219999) return EquipmentType::Head;
    if (id >= 220000 && id <= 299999) return EquipmentType::Shoes;
    if (id >= 300000 && id <= 309999) return EquipmentType::Ring;
    if (id >= 310000 && id <= 319999) return EquipmentType::Necklace;
    if (id >= 320000 && id <= 323942) return EquipmentType::Earring;
    return EquipmentType::None;
}

// Reads the thousands digit within a block of 10000: 112007 leaves 2007, hence 2. Remainders below
// 1000 or from 4000 up give 0. The item type is not checked, so a material such as 12803 yields 2
// as well.
int ItemInfo::ItemRarity(int id) {
    const int m = id % 10000;
    if (m >= 1000 && m <= 1999) return 1;
    if (m >= 2000 && m <= 2999) return 2;
    if (m >= 3000 && m <= 3999) return 3;
    return 0;
}

std::string_view ItemInfo::GetEquipmentTypeName(EquipmentType type) {
    switch (type) {
        case EquipmentType::None: return "None";
        case EquipmentType::Weapon: return "Weapon";
        case EquipmentType::Armor: return "Armor";
        case EquipmentType::Head: return "Head";
        case EquipmentType::Shoes: return "Shoes";
        case EquipmentType::Ring: return "Ring";
        case EquipmentType::Necklace: return "Necklace";
        case EquipmentType::Earring: return "Earring";
        case EquipmentType::End: return "End";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return {};
}

std::string ItemInfo::GetItemOptionEnumName(ItemOption op) {
    switch (op) {
// The returned text is the enumerator's exact spelling, so renaming an enumerator also changes the
// string callers receive.
#define GAME_OPTION_NAME(n) case ItemOption::n: return #n;
        GAME_OPTION_NAME(Number) GAME_OPTION_NAME(Skill) GAME_OPTION_NAME(Attack) GAME_OPTION_NAME(Defence)
        GAME_OPTION_NAME(HP) GAME_OPTION_NAME(MP) GAME_OPTION_NAME(Evasion) GAME_OPTION_NAME(Critical)
        GAME_OPTION_NAME(SkillDelay) GAME_OPTION_NAME(HpStealChance) GAME_OPTION_NAME(MpStealChance)
        GAME_OPTION_NAME(HpRecovery) GAME_OPTION_NAME(MpRecovery) GAME_OPTION_NAME(AttackSpeed)
        GAME_OPTION_NAME(MoveSpeed) GAME_OPTION_NAME(ExpUp) GAME_OPTION_NAME(GoldUp)
        GAME_OPTION_NAME(NormalAttack) GAME_OPTION_NAME(SkillAtacck) GAME_OPTION_NAME(DecreaseMP)
        GAME_OPTION_NAME(FireSp) GAME_OPTION_NAME(LightningSp) GAME_OPTION_NAME(IceSp) GAME_OPTION_NAME(NormalSp)
        GAME_OPTION_NAME(FireSkUp) GAME_OPTION_NAME(LightningSkUp) GAME_OPTION_NAME(IceSkUp)
        GAME_OPTION_NAME(NormalSkUp) GAME_OPTION_NAME(AllSkUp) GAME_OPTION_NAME(DontFrozen)
        GAME_OPTION_NAME(DecreaseDamage) GAME_OPTION_NAME(RedCounterAttack) GAME_OPTION_NAME(FireArmor)
        GAME_OPTION_NAME(Resurrection) GAME_OPTION_NAME(OverCritical) GAME_OPTION_NAME(GoldExplosion)
        GAME_OPTION_NAME(PerChainSpark) GAME_OPTION_NAME(DashCooldownDown) GAME_OPTION_NAME(DashCountUp)
        GAME_OPTION_NAME(LuckyDrop) GAME_OPTION_NAME(CounterBuff) GAME_OPTION_NAME(ChainLightning)
        GAME_OPTION_NAME(Explosion) GAME_OPTION_NAME(Vampire) GAME_OPTION_NAME(HunterTalent)
        GAME_OPTION_NAME(SoulSwordUp) GAME_OPTION_NAME(Executioner) GAME_OPTION_NAME(BleedingChance)
        GAME_OPTION_NAME(HpStealPercent) GAME_OPTION_NAME(MpStealPercent) GAME_OPTION_NAME(End)
#undef GAME_OPTION_NAME
    }
    // A value not listed above is returned as its number.
    return std::to_string(static_cast<std::int32_t>(op));
}

// Relies on the type and equipment type stored in the object, whereas the overload taking an id
// derives both from the id.
std::string ItemInfo::GetItemPath() const { return iconPath(itemType, equipType, id()); }

std::string ItemInfo::GetItemPath(int id) {
    const ItemType type = GetItemType(id);
    // The equipment type is looked up only once GetItemType has confirmed defined equipment, since
    // the range lookup does not check that itself.
    const EquipmentType equip = type == ItemType::Equipment ? GetItemEquipmentType(id) : EquipmentType::None;
    return iconPath(type, equip, id);
}

}  // namespace game
