#include "artifacts/artifact_manager.h"

#include "items/equipment_manager.h"
#include "platform/core/game_object.h"

namespace game {

void ArtifactManager::RefreshEquipmentPresetBonuses() {
    if (EquipmentManager* equipment = gameObject().getComponent<EquipmentManager>()) equipment->RefreshDemonSetBonuses();
}

}  // namespace game
