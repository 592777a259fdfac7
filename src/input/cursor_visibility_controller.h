// Shows or hides the mouse pointer on devices whose main input is touch.
//
// One instance on its own object "CursorVisibilityController", made by Bootstrap() and kept
// through scene reloads. On a desktop in the keyboard layout (KeyboardChecker::isPC) the pointer
// is left to the platform. Elsewhere the cursor lock is released and the pointer is shown while
// an attached keyboard is in use, or else while a gamepad is connected, and never while touch
// controls are preferred. Applied when enabled and then checked once per second of real time
// (also while the game is paused); only a change is applied.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace game {

class CursorVisibilityController : public rt::Component, public rt::SingleInstance<CursorVisibilityController> {
public:
    // Makes the object and its component in `scene` unless an instance exists.
    static void Bootstrap(rt::Scene& scene);
    // Applies the wanted visibility; without `force` only when it changed.
    void Apply(bool force);

    void awake() override;
    void onEnable() override { Apply(true); }
    void update() override;

    float nextCheck = 0.0f;    // seconds of real time
    bool lastDesired = false;  // the visibility last applied
    bool hasDesired = false;   // a visibility was applied
};

}  // namespace game
