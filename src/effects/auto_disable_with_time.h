// Switches its object off `playTime` seconds of game time after the object is switched on, so a
// pooled effect goes back to its pool (its pool reuses inactive objects) once it has played.
//
// One wait per activation: switching the object off early cancels the wait, switching it on
// again starts a full new one. A `playTime` of 0 (the template's unset value) means 1 s. The wait
// stands still while the game is paused (time scale 0). The end time is checked once a frame
// rather than by a timed routine, so activating a pooled effect allocates nothing.
#pragma once

#include "platform/core/component.h"

namespace game {

class AutoDisableWithTime : public rt::Component {
public:
    // Seconds before the object switches itself off; 0 means 1.
    float playTime = 0.0f;
    // True once this component has switched its object off itself.
    bool preferEnd = false;

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    double endTime = 0.0;
};

}  // namespace game
