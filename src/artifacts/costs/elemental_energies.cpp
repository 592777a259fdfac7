// Upgrade costs of the elemental energies: the four energies share one thirty-level schedule and
// differ only in their material, the energy item of the artifact's own name. Lists 0 to 19 are
// fixed pairs; lists 20 to 29 follow a rule.
#include <array>
#include <cstddef>

#include "artifacts/costs/artifact_costs.h"
#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Name = ArtifactManager::ArtifactName;
using Item = ItemInfo::Item;


struct Energy {
    Name artifact;
    Item material;
};

constexpr std::array<Energy, 4> kEnergies{{
    {Name::FireEnergy, Item::FireEnergy},
    {Name::IceEnergy, Item::IceEnergy},
    {Name::LightningEnergy, Item::LightningEnergy},
    {Name::SoulEnergy, Item::SoulEnergy},
}};


constexpr std::array<Step, 20> kFixedSteps{{
    {1, 10000},    {3, 20000},    {5, 40000},    {7, 60000},    {10, 80000},
    {15, 100000},  {20, 120000},  {25, 150000},  {30, 180000},  {40, 220000},
    {50, 260000},  {60, 300000},  {80, 350000},  {100, 400000}, {120, 450000},
    {150, 500000}, {200, 550000}, {250, 600000}, {300, 650000}, {300, 700000},
}};

constexpr int kEnergyLists = 30;

// Lists 20 to 29: 350 energies up to list 24, 400 from list 25; Zirl 800000 at list 20, then
// 200000 more each list.
constexpr Step RuleStep(int list) {
    return {list < 25 ? 350 : 400, 800000 + 200000 * (list - 20)};
}

constexpr Step StepOf(int list) {
    return list < static_cast<int>(kFixedSteps.size()) ? kFixedSteps[static_cast<std::size_t>(list)]
                                                       : RuleStep(list);
}

}  // namespace

void AppendElementalEnergies(int artNum, Row& row) {
    for (const Energy& energy : kEnergies) {
        if (static_cast<int>(energy.artifact) != artNum) continue;
        for (int list = 0; list < kEnergyLists && list < static_cast<int>(row.needsItems.size()); ++list) {
            const Step step = StepOf(list);
            auto& entries = row.needsItems[static_cast<std::size_t>(list)];
            entries.push_back({static_cast<int>(energy.material), step.count});
            entries.push_back({kZirl, step.zirl});
        }
        return;
    }
}

}  // namespace game::artifact_costs
