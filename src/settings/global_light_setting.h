// The world's global light: its colour follows the style of where the player stands, its
// intensity the brightness setting, and the demon realm has a fixed lilac light.
//
// Still partial: only the choice of what the light follows exists: ChangeLightIntensity takes
// the style of where the player stands and whether the demon realm's light is due. The light
// itself, its colour per style, the lilac light and the brightness setting are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class StageManager;
class DungeonGenerationSystem;

class GlobalLightSetting : public rt::Component {
public:
    // Reads the position from StageManager and the demon-realm state from
    // DungeonGenerationSystem (both on "GameManager"): the tower's style in a tower, the other
    // world's style inside one.
    void ChangeLightIntensity();

    // The style the light was last set for, and whether it is the demon realm's.
    int lightStyle = 0;
    bool demonRealmLight = false;

private:
    rt::Ref<StageManager> stageManager;
    rt::Ref<DungeonGenerationSystem> dungeonGenerationSystem;
};

}  // namespace game
