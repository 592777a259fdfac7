/*
 * Runs one pick-up through its offer, its pull and its fade as three named routines around the
 * flag setOk. The seconds can be taken, the lifetime can run out and a pull can go on only while
 * setOk is set, so clearing it ends all three. A routine is stopped by name before it is started
 * again, so two timers of one kind never run together.
 */
#include "dungeon/plus_second_item.h"

#include <algorithm>

#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void PlusSecondItem::awake() {
    myCol = gameObject().getComponent<rt::Collider2D>();
    spr = gameObject().getComponent<rt::SpriteRenderer>();
    baseParticle = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "Base");
    hitParticle = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "Hit");
    lightObj = gameObject().find("Light");
}

void PlusSecondItem::SettingPlusSeconds(int n) {
    if (n != seconds) {
        gameObject().setActive(false);
        return;
    }
    // A fade still waiting from the last withdrawal would otherwise deactivate the pick-up shortly
    // after it was offered again.
    stopRoutine(kOffRoutine);
    setOk = true;
    stopRoutine(kTimeCounterRoutine);
    startRoutine(kTimeCounterRoutine, TimeCounter());
    if (rt::GameObject* light = lightObj.get()) light->setActive(true);
    if (rt::ParticleSystem2D* p = baseParticle.get()) p->play();
    if (rt::ParticleSystem2D* p = hitParticle.get()) p->play();
    if (rt::SpriteRenderer* s = spr.get()) s->setEnabled(true);
}

// RestoreItem can start this counter while a pull goes on. Whole waits are then added, so the
// pick-up goes at 5, 10 or 15 s, whichever first finds the pull over.
rt::Routine PlusSecondItem::TimeCounter() {
    co_await rt::WaitForSeconds(kLifetime);
    while (magnet) co_await rt::WaitForSeconds(kLifetime);
    if (setOk) DisableItem(false);
}

std::optional<PlusSecondItem::Grant> PlusSecondItem::TryGetItem() {
    if (!setOk) return std::nullopt;
    // Cleared before the seconds are handed out, so a second collector reaching the pick-up in the
    // same frame gets none.
    setOk = false;
    stopRoutine(kTimeCounterRoutine);
    return Grant{seconds};
}

void PlusSecondItem::RestoreItem() {
    setOk = true;
    stopRoutine(kTimeCounterRoutine);
    if (gameObject().activeInHierarchy()) startRoutine(kTimeCounterRoutine, TimeCounter());
}

void PlusSecondItem::DisableItem(bool hit) {
    setOk = false;
    stopRoutine(kMagnetRoutine);
    stopRoutine(kTimeCounterRoutine);
    magnet = false;
    magnetTarget.reset();
    if (hit)
        if (rt::ParticleSystem2D* p = hitParticle.get()) p->play();
    if (gameObject().activeInHierarchy()) {
        stopRoutine(kOffRoutine);
        startRoutine(kOffRoutine, OffRoutine());
    }
}

rt::Routine PlusSecondItem::OffRoutine() {
    if (rt::GameObject* light = lightObj.get()) light->setActive(false);
    if (rt::ParticleSystem2D* p = baseParticle.get()) p->stop();
    if (rt::SpriteRenderer* s = spr.get()) s->setEnabled(false);
    // The hit particles are not stopped above, so they can go on playing during this wait.
    co_await rt::WaitForSeconds(kOffWait);
    gameObject().setActive(false);
}

void PlusSecondItem::MagnetItem(rt::GameObject* target) {
    if (!setOk || !target) return;
    magnetTarget = rt::Ref<rt::GameObject>(target);
    stopRoutine(kTimeCounterRoutine);
    stopRoutine(kMagnetRoutine);
    // The stopped routine can no longer clear the flag, and the new one sets it only after its
    // delay.
    magnet = false;
    if (gameObject().activeInHierarchy()) startRoutine(kMagnetRoutine, MagnetRoutine());
}

rt::Routine PlusSecondItem::MagnetRoutine() {
    if (!setOk) co_return;
    co_await rt::WaitForSeconds(kMagnetDelay);
    if (!magnetTarget) co_return;
    magnet = true;
    float step = kMagnetStartStep;
    while (setOk) {
        // A target that vanished during the pull hands it to the player.
        const rt::GameObject* aim = magnetTarget ? magnetTarget.get() : scene().find("Player");
        if (!aim) break;
        const rt::Vec2 at = transform().position();
        const rt::Vec2 to = aim->transform().position() - at;
        const float distance = to.length();
        // Stopping here also keeps the distance above 0.7, so the division below never meets zero.
        if (distance <= kMagnetStopDistance) break;
        // A step never carries the pick-up past its target.
        transform().setPosition(at + to * (std::min(step, distance) / distance));
        // The test comes before the growth, so the last step lies a little above the limit: 60
        // growths take 0.025 to about 0.467.
        if (step < kMagnetMaxStep) step *= kMagnetStepGrowth;
        co_await rt::WaitForFixedUpdate{};
    }
    magnet = false;
}

}  // namespace game
