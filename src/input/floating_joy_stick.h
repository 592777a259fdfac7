// The on-screen floating joystick of touch play.
//
// Still partial: only the two axis readings exist, and they stay 0; the stick itself (its
// widgets, touch handling, fixed mode and stored position) is not built yet. Until it is, touch
// steering reaches the player through MoveInputReader.
#pragma once

#include "platform/core/component.h"

namespace game {

class FloatingJoyStick : public rt::Component {
public:
    float Horizontal() const { return horizontal; }
    float Vertical() const { return vertical; }

    float horizontal = 0.0f;
    float vertical = 0.0f;
};

}  // namespace game
