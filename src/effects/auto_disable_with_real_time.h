// AutoDisableWithTime counted in real time: the wait goes on while the game is paused, so an
// effect shown on a paused screen still goes away. One wait per activation, cancelled by an early
// switch-off; a `playTime` of 0 means 1 s.
#pragma once

#include "platform/core/component.h"

namespace game {

class AutoDisableWithRealTime : public rt::Component {
public:
    // Real seconds before the object switches itself off; 0 means 1.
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
