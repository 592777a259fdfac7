// The upgrade-material table of the 103 artifacts: each row's highest level and the lists of what
// every next level costs. The rows are data (artifact_table.cpp); ArtifactManager builds the
// table once when it is created and only reads it afterwards.
#pragma once

#include <array>

#include "artifacts/artifact_manager.h"

namespace game::artifact_table {

using Rows = std::array<ArtifactManager::ArtifactMatInfo, ArtifactManager::kArtifactNum>;

// The cost families: each family's rows get their lists from one source.
enum class CostFamily : int {
    FeathersCrystalsTwigKeyCoinClawMask,
    DemonParts,
    ThirtyLevelAccessories,
    ScrollBookEmblemBrightHorn,
    BlackDragonTraces,
    BossRelics,
    SlimeArtifactsAndShiningStone,
    LateArtifactsAndDemonRelics,
    ElementalEnergies,
};

// The highest level of artifact `artNum` (0..102); 0 outside that range.
int MaxLevel(int artNum);

// Row by row from 0 to 102: the row's max level, then that many new empty lists, then the row's
// family entries appended list by list from list 0 on, each list's entries in the family's order.
void Build(Rows& rows);

}  // namespace game::artifact_table
