/*
 * Works in the parent's local space, where the projected pointer and the target's anchor reference
 * point can be subtracted directly.
 */
#include "hud/viewport_coordinates.h"

#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

namespace game {

bool ViewportCoordinates::TryGetAnchoredPosition(const rt::RectTransform* target, const rt::PointerData* pointer,
                                                 rt::Vec2& position) {
    position = target ? target->anchoredPosition() : rt::Vec2{};
    if (!target || !pointer) return false;
    const rt::RectTransform* parent = target->parentRect();
    if (!parent) return false;
    rt::Vec2 p;
    if (!parent->screenPointToLocal(pointer->position, p)) return false;

    const rt::Rect r = parent->rect();
    const rt::Vec2 min = target->anchorMin();
    const rt::Vec2 max = target->anchorMax();
    const rt::Vec2 pivot = target->pivot();
    const rt::Vec2 reference{min.x * (1.0f - pivot.x) + max.x * pivot.x, min.y * (1.0f - pivot.y) + max.y * pivot.y};
    // With a parent 200 wide centred on its origin (r.x = -100) and anchors at 0.5, the reference
    // lies at -100 + 0.5 * 200 = 0, so p.x is the answer.
    position = {p.x - (r.x + reference.x * r.width), p.y - (r.y + reference.y * r.height)};
    return true;
}

}  // namespace game
