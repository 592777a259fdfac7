#include "dungeon/plus_second_item.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace game {

void PlusSecondItem::DisableItem(bool /*hit*/) {
    stopRoutine(kMagnetRoutine);
    magnet = false;
    magnetTarget.reset();
    gameObject().setActive(false);
}

void PlusSecondItem::MagnetItem(rt::GameObject* target) {
    if (handedOut || !target) return;
    magnetTarget = rt::Ref<rt::GameObject>(target);
    stopRoutine(kMagnetRoutine);
    magnet = false;
    if (gameObject().activeInHierarchy()) startRoutine(kMagnetRoutine, MagnetRoutine());
}

rt::Routine PlusSecondItem::MagnetRoutine() {
    co_await rt::WaitForSeconds(kMagnetDelay);
    if (handedOut || !magnetTarget) co_return;
    magnet = true;
    float step = kMagnetStartStep;
    while (!handedOut) {
        // A target that vanished during the pull hands it to the player.
        const rt::GameObject* aim = magnetTarget ? magnetTarget.get() : scene().find("Player");
        if (!aim) break;
        const rt::Vec2 at = transform().position();
        const rt::Vec2 to = aim->transform().position() - at;
        const float distance = to.length();
        if (distance <= kMagnetStopDistance) break;
        // A step never carries the pick-up past its target.
        transform().setPosition(at + to * (std::min(step, distance) / distance));
        if (step < kMagnetMaxStep) step *= kMagnetStepGrowth;
        co_await rt::WaitForFixedUpdate{};
    }
    magnet = false;
}

}  // namespace game
