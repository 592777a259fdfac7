// The cost sources of the upgrade-material table, one per artifact family. Each appends the
// entries of one of its rows to that row's lists (which exist already, one per level below the
// row's highest level), list by list from list 0, each list's entries in the family's order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "artifacts/artifact_manager.h"
#include "items/item_info.h"

namespace game::artifact_costs {

using Row = ArtifactManager::ArtifactMatInfo;

inline constexpr int kZirl = static_cast<int>(ItemInfo::Item::Zirl);

// An item's id as the lists hold it.
inline constexpr int Id(ItemInfo::Item item) { return static_cast<int>(item); }

// One list of a single-material row: the material count and the Zirl amount (0: no Zirl).
struct Step {
    int count;
    int zirl;
};

// Appends to each list the material and then, where the list asks it, Zirl; a row with fewer
// lists than steps takes the first ones.
inline void AppendSteps(Row& row, int material, std::span<const Step> steps) {
    const std::size_t lists = std::min(row.needsItems.size(), steps.size());
    for (std::size_t l = 0; l < lists; ++l) {
        row.needsItems[l].push_back({material, steps[l].count});
        if (steps[l].zirl > 0) row.needsItems[l].push_back({kZirl, steps[l].zirl});
    }
}

// Costs of the feathers, crystals, twig, key, coin, claw and mask.
void AppendFeathersCrystalsTwigKeyCoinClawMask(int artNum, Row& row);
// Costs of the demon-part artifacts.
void AppendDemonParts(int artNum, Row& row);
// Costs of the thirty-level accessories.
void AppendThirtyLevelAccessories(int artNum, Row& row);
// Costs of the scroll, book, emblem and bright horn.
void AppendScrollBookEmblemBrightHorn(int artNum, Row& row);
// Costs of the black-dragon traces.
void AppendBlackDragonTraces(int artNum, Row& row);
// Costs of the boss-relic artifacts.
void AppendBossRelics(int artNum, Row& row);
// Costs of the slime artifacts and the shining stone.
void AppendSlimeArtifactsAndShiningStone(int artNum, Row& row);
// Costs of the late artifacts and demon relics.
void AppendLateArtifactsAndDemonRelics(int artNum, Row& row);
// Costs of the elemental energies.
void AppendElementalEnergies(int artNum, Row& row);

}  // namespace game::artifact_costs
