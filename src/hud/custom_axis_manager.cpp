/*
 * Turns held keys into two axis values, once a frame, with a faster rise than fall by default.
 */
#include "hud/custom_axis_manager.h"

#include "platform/core/math.h"
#include "platform/core/time.h"

namespace game {

// With a delta of 0.02, 0 towards 1 may move 1.4 and so arrives at once; 1 towards 0 drops to
// 0.86.
float CustomAxisManager::Step(float value, float target, float delta) const {
    return rt::moveTowards(value, target, (target == 0.0f ? gravity : sensitivity) * delta);
}

void CustomAxisManager::update() {
    const float horizontal = NewInput::KHeld(leftKey) ? -1.0f : NewInput::KHeld(rightKey) ? 1.0f : 0.0f;
    const float vertical = NewInput::KHeld(upKey) ? 1.0f : NewInput::KHeld(downKey) ? -1.0f : 0.0f;
    const float delta = rt::Time::deltaTime();
    horizontalValue = Step(horizontalValue, horizontal, delta);
    verticalValue = Step(verticalValue, vertical, delta);
}

}  // namespace game
