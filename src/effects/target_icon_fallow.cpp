/*
 * Moves the marker from one endless per-frame routine begun at start; SetTarget merely swaps the
 * reference and the gap that the routine reads.
 */
#include "effects/target_icon_fallow.h"

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"

namespace game {

void TargetIconFallow::start() { startRoutine("FollowRoutine", FollowRoutine()); }

void TargetIconFallow::SetTarget(rt::GameObject* t) {
    targetTf = rt::Ref<rt::GameObject>(t);
    if (!t) return;
    const MonsterInfo* info = t->getComponentInParent<MonsterInfo>();
    // A target with no MonsterInfo gets a zero gap; a monTall of 1.5 gives a gap of 2 upward.
    gap = info ? rt::Vec2{0.0f, info->monTall + 0.5f} : rt::Vec2{};
}

rt::Routine TargetIconFallow::FollowRoutine() {
    while (true) {
        if (const rt::GameObject* t = targetTf.get()) {
            transform().setPosition(t->transform().position() + gap);
        } else {
            transform().setPosition(nullPos);
            transform().setZ(nullZ);
        }
        co_await rt::NextFrame{};
    }
}

}  // namespace game
