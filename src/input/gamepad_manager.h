// The gamepad layer: which input mode is in use, the pad button mapping and its labels.
//
// Still partial: only the single instance and the mode query exist, and the mode is always
// touch (0); pad detection, the button mapping, its stored keys and the labels are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace game {

class GamepadManager : public rt::Component, public rt::SingleInstance<GamepadManager> {
public:
    static constexpr int kTouchMode = 0;
    static constexpr int kGamepadMode = 1;

    void awake() override { claimInstance(this, false); }

    static GamepadManager* Instance() { return instance(); }
    // 0 touch, 1 gamepad; 0 whenever touch controls are preferred.
    int GetCurrentMode() const { return currentMode; }

    int currentMode = kTouchMode;
};

}  // namespace game
