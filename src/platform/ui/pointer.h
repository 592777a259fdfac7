// Pointer input as the input layer hands it to the UI: one plain event per pointer change.
//
// Positions are screen pixels with the origin at the bottom-left corner and y pointing up (the
// same space as the safe area, the camera's screen points and the world positions of widgets on
// overlay canvases). Touches use their own ids (0, 1, ...); the mouse's left button is pointer
// kMousePointerId (-1). For the mouse, Moved/Stationary events that arrive while the
// button is not held only move the hover (enter/exit); Began/Ended are the button going
// down/up.
#pragma once

#include "platform/core/math.h"
#include "platform/core/pointer_phase.h"

namespace rt {

struct PointerEvent {
    using Phase = PointerPhase;  // shared with the input devices
    static constexpr int kMouseId = kMousePointerId;

    int id = 0;
    Phase phase = Phase::Began;
    Vec2 position;
};

// From an input-layer pointer change (fields id, phase, position; position counted from the top
// left, as the window and the painter count pixels).
template <class Change>
PointerEvent pointerEventFromTopLeft(const Change& c, float screenHeight) {
    return PointerEvent{c.id, static_cast<PointerEvent::Phase>(static_cast<int>(c.phase)),
                        Vec2{c.position.x, screenHeight - c.position.y}};
}

}  // namespace rt
