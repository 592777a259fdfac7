// What the controller settings panel's files (the key popup, the layout editor and the panel
// itself) share: whether the pad is the input in use, and whether a widget lies in a subtree.
#pragma once

#include "input/gamepad_manager.h"
#include "platform/core/game_object.h"

namespace game::controller_setting {

// True while a pad drives the game (false without a gamepad manager).
inline bool InGamepadMode() {
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad;
}

// `go` is `root` or lies below it.
inline bool IsInside(const rt::GameObject* go, const rt::GameObject* root) {
    for (const rt::GameObject* g = go; g; g = g->parent())
        if (g == root) return true;
    return false;
}

}  // namespace game::controller_setting
