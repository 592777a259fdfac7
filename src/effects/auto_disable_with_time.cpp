/*
 * Sets a game-time deadline at each enable; the first update at or past it sets preferEnd, then
 * switches the object off.
 */
#include "effects/auto_disable_with_time.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void AutoDisableWithTime::awake() {
    if (playTime == 0.0f) playTime = 1.0f;
}

void AutoDisableWithTime::onEnable() {
    preferEnd = false;
    endTime = rt::Time::timeAsDouble() + playTime;
}

void AutoDisableWithTime::update() {
    if (rt::Time::timeAsDouble() < endTime) return;
    preferEnd = true;
    gameObject().setActive(false);
}

}  // namespace game
