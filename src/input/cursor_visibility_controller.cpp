/*
 * Turns the input system's device state and KeyboardChecker's flags into the pointer's visibility.
 * Bootstrap makes the component once, awake claims the instance, and both enabling and the timed
 * update end in Apply, which takes the decision and remembers it.
 */
#include "input/cursor_visibility_controller.h"

#include "input/keyboard_checker.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"

namespace game {

void CursorVisibilityController::Bootstrap(rt::Scene& scene) {
    if (instance()) return;
    scene.createObject("CursorVisibilityController")->addComponent<CursorVisibilityController>();
}

void CursorVisibilityController::awake() { claimInstance(this, true); }

void CursorVisibilityController::update() {
    const float now = rt::Time::realtimeSinceStartup();
    if (now < nextCheck) return;
    nextCheck = now + 1.0f;
    Apply(false);
}

void CursorVisibilityController::Apply(bool force) {
    rt::InputSystem* input = scene().system<rt::InputSystem>();
    if (!input) return;
    if (input->isDesktop() && KeyboardChecker::isPC) return;
    input->setCursorLock(rt::CursorLockMode::None);
    const bool desired = input->keyboard() && KeyboardChecker::keyboardOn
                             ? !KeyboardChecker::PreferTouchControls
                             : input->gamepadPresent() && !KeyboardChecker::PreferTouchControls;
    // Without hasDesired, a first wish to hide would equal the initial false of lastDesired and be
    // skipped. The lock is released above even when this returns.
    if (!force && hasDesired && desired == lastDesired) return;
    lastDesired = desired;
    hasDesired = true;
    input->setCursorVisible(desired);
}

}  // namespace game
