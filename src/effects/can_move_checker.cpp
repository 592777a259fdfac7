/*
 * Tests eight spots around a centre by switching trigger probes on there, letting physics run and
 * reading which ones met a wall. The check routine writes checkPoss and checkMovePossibles and the
 * query methods only read them, so their answers count once IsChecking() is false again.
 * onCheckRoutine holds those results until ResetCheckOptions, while the centre survives a reset.
 */
#include "effects/can_move_checker.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

// A wall contact only ever clears the flag, so the order of contacts does not matter and one wall
// among several colliders is enough.
void CanMoveCheckBox::onTriggerEnter2D(rt::Collider2D& other) {
    if (other.gameObject().tag() == kWallTag) possibleMove = false;
}

// A probe placed inside a wall that it already overlaps reports no new contact on some steps.
void CanMoveCheckBox::onTriggerStay2D(rt::Collider2D& other) { onTriggerEnter2D(other); }

std::vector<rt::GameObject*> CanMoveChecker::BuildProbes(rt::GameObject& host, int count, float side) {
    std::vector<rt::GameObject*> probes;
    for (int i = 0; i < count; ++i) {
        rt::GameObject* probe = host.scene().createObject("CheckBox" + std::to_string(i), &host);
        auto* body = probe->addComponent<rt::Rigidbody2D>();
        // Kinematic, so gravity and forces leave the probe where the check puts it.
        body->setBodyType(rt::BodyType::Kinematic);
        auto* box = probe->addComponent<rt::BoxCollider2D>();
        box->setSize({side, side});
        box->setTrigger(true);
        probe->addComponent<CanMoveCheckBox>();
        probe->setActive(false);
        probes.push_back(probe);
    }
    return probes;
}

void CanMoveChecker::awake() { CacheProbes(); }

void CanMoveChecker::CacheProbes() {
    checkNum = static_cast<int>(checkObjs.size());
    if (checkNum == 0) return;
    // checkScripts runs parallel to checkObjs; a missing object or component leaves an empty
    // reference, which the check reads as blocked.
    checkScripts.assign(checkObjs.size(), {});
    for (std::size_t i = 0; i < checkObjs.size(); ++i)
        if (rt::GameObject* g = checkObjs[i].get()) checkScripts[i] = g->getComponent<CanMoveCheckBox>();
}

void CanMoveChecker::StartCheck() { startRoutine(kCheckRoutine, SetTargetEightDirecWithPlayer()); }

rt::Routine CanMoveChecker::SetTargetEightDirecWithPlayer() {
    if (onCheckRoutine) co_return;
    onCheckRoutine = true;
    if (checkNum < kProbeCount || !setStandPos) co_return;
    checking_ = true;
    for (int i = 0; i < kProbeCount; ++i) {
        // With a centre of (2, 3), index 4 tests (2.8, 3.8).
        checkPoss[static_cast<std::size_t>(i)] = standPos + kOffsets[static_cast<std::size_t>(i)];
        checkMovePossibles[static_cast<std::size_t>(i)] = false;
        rt::GameObject* g = checkObjs[static_cast<std::size_t>(i)].get();
        if (!g) continue;
        // Moved before it is switched on, so that it does not report contacts from its last spot.
        g->transform().setPosition(checkPoss[static_cast<std::size_t>(i)]);
        g->setActive(true);
        if (CanMoveCheckBox* box = checkScripts[static_cast<std::size_t>(i)].get()) box->ResetCheck();
    }
    co_await rt::NextFrame{};
    co_await rt::WaitForFixedUpdate{};
    for (int i = 0; i < kProbeCount; ++i) {
        const CanMoveCheckBox* box = checkScripts[static_cast<std::size_t>(i)].get();
        checkMovePossibles[static_cast<std::size_t>(i)] = box && box->IsPossible();
        if (rt::GameObject* g = checkObjs[static_cast<std::size_t>(i)].get()) g->setActive(false);
    }
    checking_ = false;
}

bool CanMoveChecker::PossibleRandomTargetEightDirecWithPlayer() const {
    for (bool free : checkMovePossibles)
        if (free) return true;
    return false;
}

std::optional<rt::Vec2> CanMoveChecker::GetRandomTargetEightDirecWithPlayer() const {
    int freeCount = 0, last = -1;
    for (int i = 0; i < kProbeCount; ++i)
        if (checkMovePossibles[static_cast<std::size_t>(i)]) {
            ++freeCount;
            last = i;
        }
    if (freeCount == 0) return std::nullopt;
    if (freeCount == 1) return checkPoss[static_cast<std::size_t>(last)];
    // At least two spots are free here, so the loop can end; redrawing on a blocked index gives
    // each free one the same chance. With 2 of 8 free it takes four draws on average.
    while (true) {
        const int i = rt::Random::range(0, kProbeCount);
        if (checkMovePossibles[static_cast<std::size_t>(i)]) return checkPoss[static_cast<std::size_t>(i)];
    }
}

bool CanMoveChecker::TryGetRandomTarget(rt::Vec2& out) const {
    const std::optional<rt::Vec2> spot = GetRandomTargetEightDirecWithPlayer();
    if (spot) out = *spot;
    return spot.has_value();
}

void CanMoveChecker::ResetCheckOptions() {
    // A stopped routine never reaches its own last steps, so probes still switched on are put away
    // here and checking_ is cleared.
    stopRoutine(kCheckRoutine);
    if (checking_)
        for (const rt::Ref<rt::GameObject>& o : checkObjs)
            if (rt::GameObject* g = o.get()) g->setActive(false);
    checking_ = false;
    onCheckRoutine = false;
}

}  // namespace game
