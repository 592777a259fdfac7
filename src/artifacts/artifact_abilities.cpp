// The artifacts' abilities, their summed totals and the ability text.
#include "artifacts/artifact_manager.h"

namespace game {

std::vector<ArtifactManager::ArtifactAbilInfo> ArtifactManager::GetAbilityValue(int, int) { return {}; }
void ArtifactManager::SetAbilitys() {}
int ArtifactManager::GetAmountPlusAllSkillLevel() const { return 0; }
std::string ArtifactManager::GetArtifactAbilitys(int, int, bool) const { return {}; }
int ArtifactManager::GetUpgradeAfterAbilNum(int) const { return 0; }

}  // namespace game
