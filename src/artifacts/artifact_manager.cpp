// The artifact model: levels, the start-up load, the main artifact per preset and the switches.
#include "artifacts/artifact_manager.h"

#include "items/equipment_manager.h"
#include "platform/core/game_object.h"

namespace game {

void ArtifactManager::awake() {}
void ArtifactManager::start() {}
int ArtifactManager::GetArtifactLevel(int) const { return 0; }
int ArtifactManager::GetArtifactMaxLevel(int) const { return 0; }
const std::vector<ArtifactManager::UpgradeMaterial>* ArtifactManager::GetUpgradeMatInfo(int, int) const { return nullptr; }
int ArtifactManager::GetCollectedArtifactTypeCount() const { return 0; }
bool ArtifactManager::CheckHaveArtifact() const { return false; }
int ArtifactManager::GetMagicGlassesLevel() const { return 0; }
ArtifactManager::ArtifactCategory ArtifactManager::GetArtifactCategory(int) const { return ArtifactCategory::Normal; }
bool ArtifactManager::IsSpecialArtifact(const std::string&) { return false; }
std::string ArtifactManager::ArtifactEnumName(int) { return {}; }
std::string ArtifactManager::GetArtifactName(int, int, bool) const { return {}; }
int ArtifactManager::GetMainArtifactNum() const { return -1; }
void ArtifactManager::SetMainArtifact(int artNum, int lv) {
    ++setMainArtifactCalls;
    lastMainArtifact = artNum;
    lastMainArtifactLevel = lv;
}
void ArtifactManager::RefreshEquipmentPresetBonuses() {
    if (EquipmentManager* equipment = gameObject().getComponent<EquipmentManager>()) equipment->RefreshDemonSetBonuses();
}
bool ArtifactManager::GetArtifactNotificationOn(int) const { return false; }
void ArtifactManager::SetArtifactNotificationOn(int, bool) {}
void ArtifactManager::SetAllArtifactNotificationOn(bool) {}
void ArtifactManager::SetInfoWithCloud() {}

}  // namespace game
