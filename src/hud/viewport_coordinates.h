// Converts a pointer's screen position into the anchored position of a UI rectangle at which the
// rectangle's pivot lies exactly under the pointer: dragged controls (the floating joystick, the
// layout editor's buttons) follow the finger with it. No state.
#pragma once

#include "platform/core/math.h"

namespace rt {
class PointerData;
class RectTransform;
}  // namespace rt

namespace game {

class ViewportCoordinates {
public:
    // `position` = the target's current anchored position ((0, 0) without a target), which stays
    // the answer when the conversion fails: false without a target, when its parent has no UI
    // rectangle, without a pointer event, or when the pointer's screen point cannot be projected
    // into the parent's rectangle (through its canvas's camera). Otherwise, with p the point in
    // the parent's own space, R the parent's rectangle and
    //   reference = anchorMin * (1 - pivot) + anchorMax * pivot   (per component),
    // `position` = p - (R.min + reference * R.size), and true.
    static bool TryGetAnchoredPosition(const rt::RectTransform* target, const rt::PointerData* pointer,
                                       rt::Vec2& position);
};

}  // namespace game
