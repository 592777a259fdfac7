/*
 * Sets the depth from the object's height one frame after each switch-on, with no per-frame work.
 */
#include "effects/pos_z_order_one_time.h"

#include "effects/pos_z_order.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void PosZOrderOneTime::onEnable() { startRoutine("OneFrameLaterSet", OneFrameLaterSet()); }

rt::Routine PosZOrderOneTime::OneFrameLaterSet() {
    co_await rt::NextFrame{};
    ApplySorting();
}

void PosZOrderOneTime::ApplySorting() {
    float gap = 0.0f;
    // Worked out anew on every call, so a changed scale or pivot needs no separate reset.
    if (const rt::GameObject* pivot = gameObject().find("Pivot"))
        gap = transform().localScale().y * pivot->transform().localPosition().y * PosZOrder::kZPerY;
    transform().setZ(gap + transform().position().y * PosZOrder::kZPerY);
}

}  // namespace game
