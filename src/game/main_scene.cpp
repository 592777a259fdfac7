#include "game/main_scene.h"

#include "platform/core/scene.h"

namespace game {

void buildMainScene(rt::Scene& scene) {
    for (const char* name : {"GameManager", "Player", "FxManager", "BgmManager", "Canvas", "Canvas2",
                             "CanvasWorld", "Monsters", "Effects", "Numbers", "Objects", "Grid"}) {
        scene.createObject(name);
    }
}

}  // namespace game
