// Price type and unit prices in gold and Zirl, computed from the id and the record's level.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "dungeon/stage_manager.h"
#include "items/item_info.h"

namespace game {

namespace {

bool in(int id, int a, int b) { return id >= a && id <= b; }

// Drops the fraction towards zero. Converting a double outside the 64-bit range is undefined in
// C++, so NaN becomes 0 and large values stop at the limits. The bound 9.2e18 lies slightly below
// 2^63, about 9.223e18, which keeps the cast within range.
std::int64_t trunc64(double v) {
    if (!(v == v)) return 0;
    if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// The id splits into blocks of 13 as in the name code: 10292 is band 7, tower 1. The caller admits
// ids 10200 to 10342 only, which keeps the band within 0 to 10 and the tower within 0 to 12.
std::int64_t evilStoneGold(int id) {
    const int band = (id - 10200) / 13;
    const int tower = (id - 10200) % 13;
    const std::int64_t A = StageManager::towerAccumFloor[static_cast<std::size_t>(tower)];
    const std::int64_t M = StageManager::towerDifficultMax;
    switch (band) {
        case 0: return 40 * A + 40;
        case 1: return 120 * M + 80;
        case 2: return 160 * A + 120 * M + 160;
        case 3: return 320 * A + 280 * M + 320;
        default: {
            // The factor doubles with each mythic band: 640 for band 4, 1280 for band 5, up to
            // 40960 for band 10. The 64-bit literal keeps the shift and the products in 64 bits.
            const std::int64_t B = std::int64_t{640} << (band - 4);
            return B * A + (B - 40) * M + 640;
        }
    }
}

// Three outcomes matter to the caller: a gold price, 0 for items priced in Zirl, and -1 for an id
// in none of the lists. The list that gives 0 matches the one in GetSettingCostType that gives 1,
// so a new Zirl item belongs in both.
std::int64_t usingItemGold(int id) {
    static constexpr std::array<std::int64_t, 9> kPotion = {200, 1200, 7000, 40000, 250000, 1500000,
                                                            15000000, 150000000, 2000000000};
    static constexpr std::array<std::int64_t, 5> kPerPotion = {100000000000, 500000000000, 2500000000000,
                                                               10000000000000, 25000000000000};
    if (in(id, 20000, 20008)) return kPotion[static_cast<std::size_t>(id - 20000)];
    if (in(id, 20100, 20108)) return kPotion[static_cast<std::size_t>(id - 20100)];
    if (in(id, 21200, 21204)) return kPerPotion[static_cast<std::size_t>(id - 21200)];
    if (in(id, 21300, 21304)) return kPerPotion[static_cast<std::size_t>(id - 21300)];
    if (in(id, 21000, 21008) || in(id, 22000, 22002) || in(id, 22500, 22549) || id == 23000 || id == 23001 ||
        id == 23500 || id == 23501)
        return 0;
    return -1;
}

// The ranges do not overlap, so the order of the tests does not affect the result. Each material
// that GetSettingCostType marks as 1 has a price here; other ids get 0.
std::int32_t materialZirl(int id) {
    if (id == 11950 || id == 12100 || id == 12101 || in(id, 12800, 12804)) return 200;
    if (in(id, 12810, 12814)) return 225;
    if (in(id, 12820, 12824)) return 250;
    if (in(id, 13800, 13804)) return 275;
    if (in(id, 12102, 12106) || in(id, 12108, 12112) || id == 12116 || in(id, 13810, 13814)) return 300;
    if (id == 12107 || in(id, 12113, 12115)) return 400;
    if (id == 12000) return 450;
    if (id == 12117 || id == 12900) return 500;
    // From 13036 to 13048 the price alternates with the id: even ids cost 600 here and odd ones
    // 800 further down, so 13040 is 600 and 13041 is 800.
    if (in(id, 13000, 13006) || id == 13012 || (in(id, 13036, 13048) && id % 2 == 0)) return 600;
    if (id == 12901 || id == 13019) return 700;
    if (id == 12902 || in(id, 13007, 13011) || in(id, 13013, 13015) || id == 13017 || id == 13020 || id == 13022 ||
        (in(id, 13037, 13047) && id % 2 == 1) || in(id, 13049, 13051) || id == 13900)
        return 800;
    if (id == 12903) return 900;
    if (id == 12904 || id == 13016 || id == 13018 || id == 13021 || id == 13023 || in(id, 13500, 13502)) return 1000;
    if (id == 12905 || id == 13024 || id == 13025) return 1100;
    if (id == 12906 || id == 13026 || id == 13027) return 1200;
    if (id == 12907 || id == 13028 || id == 13029) return 1300;
    if (id == 12908 || id == 13030 || id == 13031) return 1400;
    if (id == 12909 || in(id, 13032, 13035)) return 1500;
    if (in(id, 13056, 13059) || in(id, 13400, 13404)) return 1800;
    if (in(id, 13503, 13505)) return 6000;
    return 0;
}

std::int32_t usingItemZirl(int id) {
    static constexpr std::array<std::int32_t, 9> kElixir = {6, 10, 15, 20, 26, 32, 50, 60, 80};
    if (in(id, 21000, 21008)) return kElixir[static_cast<std::size_t>(id - 21000)];
    if (in(id, 22500, 22549)) {
        static constexpr std::array<std::int32_t, 10> kTicket = {500, 700, 800, 900, 1000, 1100, 1200, 1300, 0, 0};
        // The last digit alone sets the price, whichever ten the id lies in: 22513 and 22543 both
        // take slot 3 and cost 900.
        return kTicket[static_cast<std::size_t>(id % 10)];
    }
    switch (id) {
        case 22000: return 500;
        case 22001: return 600;
        case 22002: return 700;
        case 23000: return 1000;
        case 23001: return 2000;
        case 23500:
        case 23501: return 12000;
        default: return 0;
    }
}

// Price = base + perTier x (id - first) + perLevel x L. For 103005 at level 10 that is 440 + 6 x 5
// + 25 x 10 = 720.
std::int64_t equipmentZirl(int id, std::int64_t L) {
    struct Row {
        int first, last;
        std::int64_t base, perTier, perLevel;
    };
    // The rows do not overlap, so their order is free. Rows with a perTier of 0 charge the same
    // for each id they cover.
    static constexpr Row kRows[] = {
        {102000, 102012, 300, 4, 17}, {103000, 103012, 440, 6, 25}, {103400, 103400, 2000, 0, 20},
        {105000, 105000, 2000, 0, 20}, {103500, 103504, 900, 0, 30}, {103900, 103902, 900, 0, 30},
        {202000, 202012, 200, 3, 12}, {203000, 203012, 320, 5, 18}, {212000, 212012, 160, 2, 10},
        {213000, 213012, 270, 4, 15}, {222000, 222012, 150, 2, 8},  {223000, 223012, 260, 4, 12},
        {302000, 302012, 240, 3, 14}, {312000, 312012, 240, 3, 14}, {303000, 303012, 400, 5, 21},
        {313000, 313012, 300, 5, 20}, {313500, 313504, 500, 0, 20}, {313506, 313509, 500, 0, 20},
        {322000, 322012, 200, 3, 10}, {323000, 323012, 260, 4, 15}, {323500, 323504, 420, 0, 18},
        {323506, 323509, 420, 0, 18},
    };
    for (const Row& r : kRows) {
        if (in(id, r.first, r.last)) return r.base + r.perTier * (id - r.first) + r.perLevel * L;
    }
    // An id that falls in no row costs 0, for example 313505, which lies between two rows.
    return 0;
}

}  // namespace

// Gives 1 for the listed items with a Zirl price and 0 otherwise, equipment included, even though
// GetSettingCostZirl also works out a Zirl figure for equipment. Id 12998 gets -1, and its gold
// price is -1 as well.
int ItemInfo::GetSettingCostType(int id) {
    switch (GetItemType(id)) {
        case ItemType::Material:
            if (id == 12998) return -1;
            if (id == 11950 || id == 12000 || in(id, 12100, 12117) || in(id, 12800, 12804) || in(id, 12810, 12814) ||
                in(id, 12820, 12824) || in(id, 12900, 12909) || in(id, 13000, 13051) || in(id, 13056, 13059) ||
                in(id, 13400, 13404) || in(id, 13500, 13505) || in(id, 13800, 13804) || in(id, 13810, 13814) ||
                id == 13900)
                return 1;
            return 0;
        case ItemType::UsingItem:
            if (in(id, 21000, 21008) || in(id, 22000, 22002) || in(id, 22500, 22549) || id == 23000 || id == 23001 ||
                id == 23500 || id == 23501)
                return 1;
            return 0;
        default: return 0;
    }
}

// The id decides the type, base and rarity, but the level and rarityUp come from this record.
// Passing an id other than the record's own therefore mixes the two.
std::int64_t ItemInfo::GetSettingCostGold(int id) const {
    switch (GetItemType(id)) {
        case ItemType::Material:
            if (in(id, 10200, 10342)) return evilStoneGold(id);
            return id == 12998 ? -1 : 0;
        case ItemType::UsingItem: return usingItemGold(id);
        case ItemType::Equipment: break;
        default: return 0;
    }
    const int L = GetItemLevel();
    const double T = TowerFactor(L);
    // base x (1 + c L) x (1 + 0.2 L) x T, evaluated in that order.
    auto F = [&](double base, double c) { return base * (1 + c * L) * (1 + 0.2 * L) * T; };
    int p = ItemRarity(id);
    // A raised item of rarity 2 is priced as rarity 3, with the legend base and surcharge.
    if (p == 2 && rarityUp == 1) p = 3;

    struct Bases {
        std::int64_t normal, rare, unique, legend;
    };
    // Weapons, armour, head, shoes and rings.
    auto plain = [&](Bases b, bool legendF3) -> std::int64_t {
        switch (p) {
            case 0: return trunc64(F(static_cast<double>(b.normal), 0.012));
            case 1: return trunc64(F(static_cast<double>(b.rare), 0.012));
            // The surcharge is added after truncation, as an exact integer that neither the level
            // nor the tower factor scales.
            case 2: return trunc64(F(static_cast<double>(b.unique), 0.014)) + 200;
            // Takes rarity 3 and whatever lies outside 0 to 2. The flag switches to the steeper
            // 0.015 curve with 1200 on top; of the types priced here, weapons above 103012 alone
            // set it.
            default:
                return legendF3 ? trunc64(F(static_cast<double>(b.legend), 0.015)) + 1200
                                : trunc64(F(static_cast<double>(b.legend), 0.014)) + 600;
        }
    };
    switch (GetItemEquipmentType(id)) {
        case EquipmentType::Weapon:
            return plain({baseNormalSword, baseRareSword, baseUniqueSword, baseLegendSword}, id > 103012);
        case EquipmentType::Armor: return plain({baseNormalArmor, baseRareArmor, baseUniqueArmor, baseLegendArmor}, false);
        case EquipmentType::Head: return plain({baseNormalHead, baseRareHead, baseUniqueHead, baseLegendHead}, false);
        case EquipmentType::Shoes: return plain({baseNormalShoes, baseRareShoes, baseUniqueShoes, baseLegendShoes}, false);
        case EquipmentType::Ring: return plain({baseNormalRing, baseRareRing, baseUniqueRing, baseLegendRing}, false);
        case EquipmentType::Necklace:
            // The sword bases x 0.95.
            switch (p) {
                // The 0.95 is applied before truncation, so the fraction is dropped once, from the
                // final product.
                case 0: return trunc64(F(baseNormalSword, 0.012) * 0.95);
                case 1: return trunc64(F(baseRareSword, 0.012) * 0.95);
                case 2: return trunc64(F(baseUniqueSword, 0.014) * 0.95) + 400;
                default:
                    // The id, not the rarity, picks the curve here: a raised item whose id is
                    // 312012 or lower keeps the 0.014 curve and the smaller surcharge.
                    return id <= 312012 ? trunc64(F(baseLegendSword, 0.014) * 0.95) + 600
                                        : trunc64(F(baseLegendSword, 0.015) * 0.95) + 1200;
            }
        case EquipmentType::Earring:
            // The sword bases x 0.95 x 0.8.
            switch (p) {
                case 0: return trunc64(F(baseNormalSword, 0.012) * 0.95 * 0.8);
                case 1: return trunc64(F(baseRareSword, 0.012) * 0.95 * 0.8);
                // The earring surcharges are the necklace's times 0.8: 400 becomes 320, 600
                // becomes 480 and 1200 becomes 960. They are written out, so a change to one set
                // has to be carried over by hand.
                case 2: return trunc64(F(baseUniqueSword, 0.014) * 0.95 * 0.8) + 320;
                default:
                    return id < 322013 ? trunc64(F(baseLegendSword, 0.014) * 0.95 * 0.8) + 480
                                       : trunc64(F(baseLegendSword, 0.015) * 0.95 * 0.8) + 960;
            }
        default: return 0;
    }
}

std::int32_t ItemInfo::GetSettingCostZirl(int id) const {
    std::int64_t z = 0;
    switch (GetItemType(id)) {
        case ItemType::Material: z = materialZirl(id); break;
        case ItemType::UsingItem: z = usingItemZirl(id); break;
        case ItemType::Equipment: z = equipmentZirl(id, GetItemLevel()); break;
        default: z = 0; break;
    }
    // The sum is built in 64 bits and clamped, so a very high level stops at the 32-bit limit
    // instead of wrapping to a wrong or negative price.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(z, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Overwrites the three stored cost fields from the current id, level and rarityUp. They are not
// recomputed when one of those changes, so this has to be called again afterwards.
void ItemInfo::ForceSetCost() {
    costType = GetSettingCostType(id());
    costGold = GetSettingCostGold(id());
    costZirl = GetSettingCostZirl(id());
}

}  // namespace game
