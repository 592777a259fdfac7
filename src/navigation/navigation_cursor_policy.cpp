/*
 * Reads live input state on every call and stops at the first source that qualifies: the desktop
 * flag, connected gamepads, then the keyboard.
 */
#include "navigation/navigation_cursor_policy.h"

#include "input/keyboard_checker.h"
#include "input/new_input.h"
#include "platform/input/input_system.h"

namespace game {

bool NavigationCursorPolicy::IsAllowed() {
    if (KeyboardChecker::isPC) return true;
    const rt::InputSystem* input = rt::InputSystem::current();
    if (input && !input->gamepads().empty()) return true;
    return NewInput::KB() != nullptr && KeyboardChecker::keyboardOn;
}

}  // namespace game
