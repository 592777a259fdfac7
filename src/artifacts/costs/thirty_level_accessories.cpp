// Upgrade costs of the thirty-level accessories: the golden crystal, recovery lyre, sturdy shield,
// mana bracelet, life necklace and odd dice (artifacts 16 to 20 and 50). Each of the 30 lists
// asks pieces of the artifact's own material item and then Zirl. The material counts come in
// three columns that differ only at lists 5 to 11; the Zirl amounts are shared up to list 25 and
// come in four variants over lists 26 to 29.
#include "artifacts/costs/artifact_costs.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Item = ItemInfo::Item;

constexpr std::size_t kAccessoryLists = 30;

using Column = std::array<int, kAccessoryLists>;

// Golden crystal, recovery lyre, sturdy shield and odd dice.
constexpr Column kCountsFlat{1,   3,   5,   7,   10,  10,  10,  10,  10,  10,  28,  28,  36,  40,  45,
                             50,  55,  60,  70,  80,  100, 120, 150, 200, 250, 300, 350, 400, 450, 500};
constexpr Column kCountsManaBracelet{1,   3,   5,   7,   10,  12,  14,  16,  20,  24,  28,  32,  36,  40,  45,
                                     50,  55,  60,  70,  80,  100, 120, 150, 200, 250, 300, 350, 400, 450, 500};
constexpr Column kCountsLifeNecklace{1,   3,   5,   7,   10,  12,  14,  16,  20,  24,  28,  28,  36,  40,  45,
                                     50,  55,  60,  70,  80,  100, 120, 150, 200, 250, 300, 350, 400, 450, 500};

// Zirl of lists 0 to 25, the same for all six.
constexpr std::array<int, 26> kZirlShared{400,    2500,   5000,   9000,   15000,  25000,  40000,
                                          55000,  70000,  90000,  120000, 150000, 180000, 210000,
                                          240000, 270000, 300000, 330000, 360000, 400000, 450000,
                                          500000, 550000, 600000, 650000, 750000};

// The shared lists followed by one variant of lists 26 to 29.
constexpr Column ZirlWithTail(std::array<int, 4> tail) {
    Column z{};
    std::size_t n = 0;
    for (int v : kZirlShared) z[n++] = v;
    for (int v : tail) z[n++] = v;
    return z;
}

// Golden crystal, mana bracelet and life necklace.
constexpr Column kZirlCommon = ZirlWithTail({850000, 1000000, 1200000, 1400000});
constexpr Column kZirlRecoveryLyre = ZirlWithTail({900000, 1100000, 1300000, 1500000});
constexpr Column kZirlSturdyShield = ZirlWithTail({850000, 1000000, 1150000, 1250000});
constexpr Column kZirlOddDice = ZirlWithTail({900000, 1100000, 1300000, 1550000});

void AppendColumns(Row& row, int material, const Column& counts, const Column& zirl) {
    const std::size_t lists = std::min(row.needsItems.size(), kAccessoryLists);
    for (std::size_t l = 0; l < lists; ++l) {
        row.needsItems[l].push_back({material, counts[l]});
        row.needsItems[l].push_back({kZirl, zirl[l]});
    }
}

}  // namespace

void AppendThirtyLevelAccessories(int artNum, Row& row) {
    using Name = ArtifactManager::ArtifactName;
    switch (static_cast<Name>(artNum)) {
        case Name::GoldenCrystal: AppendColumns(row, Id(Item::GoldenCrystal), kCountsFlat, kZirlCommon); break;
        case Name::RecoveryLyre: AppendColumns(row, Id(Item::RecoveryLyre), kCountsFlat, kZirlRecoveryLyre); break;
        case Name::SturdyShield: AppendColumns(row, Id(Item::SturdyShield), kCountsFlat, kZirlSturdyShield); break;
        case Name::ManaBracelet: AppendColumns(row, Id(Item::ManaBracelet), kCountsManaBracelet, kZirlCommon); break;
        case Name::LifeNecklace: AppendColumns(row, Id(Item::LifeNecklace), kCountsLifeNecklace, kZirlCommon); break;
        case Name::OddDice: AppendColumns(row, Id(Item::OddDice), kCountsFlat, kZirlOddDice); break;
        default: break;
    }
}

}  // namespace game::artifact_costs
