// Key presses for the navigator test worlds: a key goes down in one frame and up in the next
// through the world's input system, `frames(n)` being the world's own step; a tap of keys that
// also tells whether the navigator consumed their frame; and the name of the cursor's target.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/input_system.h"

namespace game::test {

template <class FramesFn>
void PressKey(rt::InputSystem* input, rt::Key k, FramesFn&& frames) {
    input->queueEvent(rt::InputEvent::keyDown(k));
    frames(1);
}

template <class FramesFn>
void ReleaseKey(rt::InputSystem* input, rt::Key k, FramesFn&& frames) {
    input->queueEvent(rt::InputEvent::keyUp(k));
    frames(1);
}

template <class FramesFn>
void TapKey(rt::InputSystem* input, rt::Key k, FramesFn&& frames) {
    PressKey(input, k, frames);
    ReleaseKey(input, k, frames);
}

// The keys pressed in one frame, then released in the next; whether `nav` consumed the first.
template <class Nav, class FramesFn>
bool TapKeysConsumed(rt::InputSystem* input, const std::vector<rt::Key>& keys, const Nav* nav, FramesFn&& frames) {
    for (rt::Key k : keys) input->queueEvent(rt::InputEvent::keyDown(k));
    frames(1);
    const bool consumed = nav->ConsumedThisFrame();
    for (rt::Key k : keys) input->queueEvent(rt::InputEvent::keyUp(k));
    frames(1);
    return consumed;
}

// The widget's name, or "(none)".
inline std::string TargetName(const rt::GameObject* target) {
    return target ? std::string(target->name()) : std::string("(none)");
}

}  // namespace game::test
