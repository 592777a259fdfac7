// Creating and upgrading artifacts, and whether one can be upgraded now.
#include "artifacts/artifact_manager.h"

namespace game {

bool ArtifactManager::TryBuyArtifact(int /*num*/) { return false; }
int ArtifactManager::GetTotalMaterialNum(int /*item*/) const { return 0; }
bool ArtifactManager::UseMaterialFromInventoryAndStorage(int /*item*/, int /*needNum*/) { return false; }
bool ArtifactManager::GetUpgradePossibleArtifact(int /*i*/) const { return false; }
bool ArtifactManager::GetUpgradePossibleArtifact() const { return false; }
bool ArtifactManager::HasUpgradePossibleInCategory(ArtifactCategory /*category*/) const { return false; }
ArtifactManager::ArtifactCategory ArtifactManager::GetFirstCategoryWithUpgradeNotification() const {
    return ArtifactCategory::All;
}

}  // namespace game
