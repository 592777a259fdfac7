// Whether the game runs with a keyboard (desktop) or touch controls.
//
// Still partial: only the two flags exist (touch controls until the input code sets them);
// device detection and ApplyUI are not built yet.
#pragma once

namespace game {

class KeyboardChecker {
public:
    static inline bool isPC = false;
    static inline bool keyboardOn = false;
};

}  // namespace game
