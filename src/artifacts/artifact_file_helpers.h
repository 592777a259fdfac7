// Small helpers the artifact book's own source files share: the checks and keys of one artifact
// number and the string tables its texts come from. Included by the .cpp files of this folder
// only.
#pragma once

#include <cstddef>
#include <string>

#include "artifacts/artifact_manager.h"
#include "hud/localization_manager.h"

namespace game::artifact_files {

inline constexpr const char* kInventoryTable = "Inventory";
inline constexpr const char* kUpgradeTable = "UpgradeUI";
inline constexpr const char* kArtifactsTable = "Artifacts";

inline bool InRange(int artNum) { return artNum >= 0 && artNum < ArtifactManager::kArtifactNum; }
inline std::size_t Index(int artNum) { return static_cast<std::size_t>(artNum); }
// The protected store's key of an artifact's level.
inline std::string LevelKey(int artNum) { return "Artifact" + std::to_string(artNum) + "Lv"; }

inline std::string Tr(const char* table, const char* key) {
    return LocalizationManager::GetLocalizedString(table, key);
}

}  // namespace game::artifact_files
