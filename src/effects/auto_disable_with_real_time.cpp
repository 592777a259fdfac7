/*
 * Sets a deadline on the real-time clock at each enable; the first update to reach it sets
 * preferEnd, then switches the object off.
 */
#include "effects/auto_disable_with_real_time.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void AutoDisableWithRealTime::awake() {
    if (playTime == 0.0f) playTime = 1.0f;
}

void AutoDisableWithRealTime::onEnable() {
    preferEnd = false;
    endTime = rt::Time::realtimeAsDouble() + playTime;
}

void AutoDisableWithRealTime::update() {
    if (rt::Time::realtimeAsDouble() < endTime) return;
    preferEnd = true;
    gameObject().setActive(false);
}

}  // namespace game
