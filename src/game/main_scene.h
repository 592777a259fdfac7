// Builds "MainScene": the named host objects every subsystem attaches its components to.
#pragma once

namespace rt {
class Scene;
}

namespace game {

// Creates the host objects ("GameManager", "Player", "FxManager", "BgmManager", the three
// canvases and the spawn parents) and attaches the subsystems' components in the order of the
// frame table in main_scene.cpp (the order of their calls within a frame, with its reasons).
void buildMainScene(rt::Scene& scene);

}  // namespace game
