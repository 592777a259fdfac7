/*
 * Copies the light style of the current stage, and whether the dungeon is the demon realm, into
 * this setting. Both sources are looked up on "GameManager" while their kept references are empty;
 * without a stage manager the earlier lightStyle stays.
 */
#include "settings/global_light_setting.h"

#include <algorithm>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "platform/core/find_component.h"

namespace game {

void GlobalLightSetting::ChangeLightIntensity() {
    if (!stageManager) stageManager = rt::findComponent<StageManager>(scene(), "GameManager", true);
    if (!dungeonGenerationSystem)
        dungeonGenerationSystem = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager", true);
    if (const StageManager* stage = stageManager.get()) {
        if (stage->nowStatusInOtherWorld) {
            // The clamp keeps the table index in range: type -1 reads entry 0.
            const int t = std::clamp(stage->other.type, 0, static_cast<int>(StageManager::otherStyle.size()) - 1);
            lightStyle = StageManager::otherStyle[static_cast<std::size_t>(t)];
        } else {
            const int t = std::clamp(stage->tower.type, 0, StageManager::towerNum - 1);
            lightStyle = StageManager::towerStyle[static_cast<std::size_t>(t)];
        }
    }
    const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    demonRealmLight = dungeon && dungeon->IsDemonRealm();
}

}  // namespace game
