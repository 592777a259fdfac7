// Whether a navigator's highlight frame may show at all: always on a desktop in the keyboard
// layout (KeyboardChecker::isPC); elsewhere while a gamepad is connected, or a keyboard is
// attached and in use (KeyboardChecker::keyboardOn). On a phone used by touch alone no frame
// shows, while the navigators still track where it would stand (a key press there switches the
// input mode first).
#pragma once

namespace game {

class NavigationCursorPolicy {
public:
    static bool IsAllowed();
};

}  // namespace game
