// Critically damped smoothing of a value toward a target (camera follow, camera limits sliding).
// The value eases in without overshooting; smoothTime is roughly the time to get there.
#pragma once

#include <cmath>
#include <limits>

#include "platform/core/math.h"

namespace rt {

// One step of dt seconds. velocity carries the state between steps (start it at 0).
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    if (dt <= 0.0f) return current;
    smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Padé-style approximation of exp(-x), accurate for the step sizes of a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    if (change > maxChange) change = maxChange;
    if (change < -maxChange) change = -maxChange;
    const float shifted = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = shifted + (change + temp) * decay;
    // Never pass the goal: stop on it instead.
    if ((goal - current > 0.0f) == (result > goal)) {
        result = goal;
        velocity = 0.0f;
    }
    return result;
}

inline Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt,
                       float maxSpeed = std::numeric_limits<float>::infinity()) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed)};
}

}  // namespace rt
