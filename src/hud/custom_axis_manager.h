// Two smoothed axes between -1 and 1 from four held keys (legacy key codes, read through
// NewInput). Each frame an axis moves towards its target (-1, 0 or 1) by sensitivity units a
// second of game time, or by gravity units a second when the target is 0, and takes the target
// once it is within that step. Left wins over right and up over down when both are held. The
// axes start at 0 and freeze while the game time stands still.
#pragma once

#include "input/new_input.h"
#include "platform/core/component.h"

namespace game {

class CustomAxisManager : public rt::Component {
public:
    KeyCode leftKey = static_cast<KeyCode>(97);   // A
    KeyCode rightKey = static_cast<KeyCode>(100);  // D
    KeyCode upKey = static_cast<KeyCode>(119);     // W
    KeyCode downKey = static_cast<KeyCode>(115);   // S
    float sensitivity = 70.0f;  // units a second towards a held direction
    float gravity = 7.0f;       // units a second back towards 0
    float horizontalValue = 0.0f;
    float verticalValue = 0.0f;

    float GetHorizontalAxis() const { return horizontalValue; }
    float GetVerticalAxis() const { return verticalValue; }

    void update() override;

    // One axis's step towards `target` over `delta` seconds of game time.
    float Step(float value, float target, float delta) const;
};

}  // namespace game
