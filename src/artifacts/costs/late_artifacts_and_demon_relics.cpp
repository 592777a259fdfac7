// Upgrade costs of the late artifacts and demon relics: every list asks the material item of the
// artifact's own name, then an amount of Zirl, both from per-level schedules that several
// artifacts share. The demon-realm remnant's Zirl grows by a fixed step instead.
#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "artifacts/costs/artifact_costs.h"
#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Name = ArtifactManager::ArtifactName;
using Item = ItemInfo::Item;


constexpr std::array<int, 5> kFiveLevelCount{1, 3, 5, 7, 10};
constexpr std::array<int, 5> kFiveLevelZirl{800000, 1000000, 1200000, 1500000, 1800000};

// Lists 0 to 4 repeat the five-level counts; the twenty-level counts below in turn begin with
// these ten.
constexpr std::array<int, 10> kTenLevelCount{1, 3, 5, 7, 10, 15, 20, 25, 30, 40};
constexpr std::array<int, 10> kTenLevelZirlA{600000, 700000, 800000, 900000, 1000000,
                                             1150000, 1300000, 1450000, 1600000, 1800000};
// Rises evenly by 150000 a list, whereas the A and C schedules take larger steps in their later
// lists.
constexpr std::array<int, 10> kTenLevelZirlB{750000, 900000, 1050000, 1200000, 1350000,
                                             1500000, 1650000, 1800000, 1950000, 2100000};
constexpr std::array<int, 10> kTenLevelZirlC{900000, 1100000, 1300000, 1500000, 1800000,
                                             2100000, 2400000, 2700000, 3000000, 3300000};

constexpr std::array<int, 20> kTwentyLevelCount{1, 3, 5, 7, 10, 15, 20, 25, 30, 40,
                                                45, 50, 55, 60, 65, 70, 80, 90, 100, 120};
// The remnant's Zirl: list L asks kRemnantZirlStart + kRemnantZirlStep x L.
constexpr int kRemnantZirlStart = 300000;
// With twenty lists the amounts run from 300000 at list 0 to 300000 + 75000 x 19 = 1725000 at list
// 19.
constexpr int kRemnantZirlStep = 75000;

// An empty Zirl span is a marker, not a free upgrade: it selects the stepped amount when the costs
// are appended.
struct LateRow {
    Name artifact;
    Item material;
    std::span<const int> count;
    std::span<const int> zirl;  // empty: the remnant's stepped amount
};

constexpr std::array<LateRow, 9> kRows{{
    {Name::AncientWings, Item::AncientWings, kFiveLevelCount, kFiveLevelZirl},
    {Name::CrownOfDarkOverLord, Item::CrownOfDarkOverLord, kFiveLevelCount, kFiveLevelZirl},
    {Name::MarkOfDeath, Item::MarkOfDeath, kFiveLevelCount, kFiveLevelZirl},
    {Name::BreathOfDemonDragon, Item::BreathOfDemonDragon, kFiveLevelCount, kFiveLevelZirl},
    {Name::DemonRelicBlackMoon, Item::DemonRelicBlackMoon, kTenLevelCount, kTenLevelZirlA},
    {Name::DemonRelicBloodshadow, Item::DemonRelicBloodshadow, kTenLevelCount, kTenLevelZirlB},
    {Name::DemonRelicCrimsonLotus, Item::DemonRelicCrimsonLotus, kTenLevelCount, kTenLevelZirlC},
    {Name::DemonRealmEssence, Item::DemonRealmEssence, kTenLevelCount, kTenLevelZirlA},
    {Name::DemonRealmRemnant, Item::DemonRealmRemnant, kTwentyLevelCount, {}},
}};

// Rows with an empty Zirl span are exempt, since they never index it. Any other row needs equal
// lengths, because the append loop is bounded by the count schedule alone.
constexpr bool LateSchedulesMatch() {
    for (const LateRow& row : kRows)
        if (!row.zirl.empty() && row.count.size() != row.zirl.size()) return false;
    return true;
}
static_assert(LateSchedulesMatch(), "every schedule has one Zirl amount per material count");

}  // namespace

// Like the other table searches, it stops at the first match and does nothing for an unknown
// number.
void AppendLateArtifactsAndDemonRelics(int artNum, Row& row) {
    for (const LateRow& late : kRows) {
        if (static_cast<int>(late.artifact) != artNum) continue;
        // Starts afresh on each call and advances for every artifact, but its value is used only
        // where the Zirl span is empty.
        int steppedZirl = kRemnantZirlStart;
        for (std::size_t list = 0; list < late.count.size() && list < row.needsItems.size(); ++list) {
            row.needsItems[list].push_back({static_cast<int>(late.material), late.count[list]});
            // The emptiness test must come before the indexing, as an empty span has no element to
            // read. For DemonRealmRemnant, list 2 asks 5 of the material and 450000 Zirl.
            row.needsItems[list].push_back({kZirl, late.zirl.empty() ? steppedZirl : late.zirl[list]});
            // Stepping after the append makes list 0 ask the plain start amount.
            steppedZirl += kRemnantZirlStep;
        }
        return;
    }
}

}  // namespace game::artifact_costs
