// Whether the game runs with a keyboard (desktop) or touch controls.
//
// Still partial: only the two flags exist (touch controls until the input code sets them);
// device detection and ApplyUI are not built yet.
#pragma once

#include "platform/core/static_resets.h"

namespace game {

class KeyboardChecker {
public:
    static inline bool isPC = false;
    static inline bool keyboardOn = false;

private:
    // The device does not change with the scene: a reload keeps the flags.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("KeyboardChecker", rt::StaticSpan::Program, isPC, keyboardOn);
};

}  // namespace game
