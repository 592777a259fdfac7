// A slime dungeon time pick-up ("Plus1sec", "Plus3sec", "Plus5sec", "Plus7sec", tagged
// "PlusTime"): the run offers it where a slime died, and a collector (the player's pick-up
// helper, the pick-up radar, the magnet pet's "ItemDrop") hands its seconds to the run.
//
// Offered by SettingPlusSeconds, it lies for 5 s of game time ("TimeCounter") and then fades
// away unless a magnet pulls it (MagnetItem: a pulled pick-up never expires). TryGetItem hands
// out its seconds once; the collector then either withdraws it with the hit particles
// (DisableItem(true)) or offers it again (RestoreItem) when the run refused the seconds.
// Withdrawn, it hides its light, particles and picture and goes inactive 0.8 s later, back to the
// run's pool.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class Collider2D;
class ParticleSystem2D;
class SpriteRenderer;
}  // namespace rt

namespace game {

class PlusSecondItem : public rt::Component {
public:
    static constexpr const char* kTag = "PlusTime";
    static constexpr const char* kMagnetRoutine = "MagnetRoutine";
    static constexpr const char* kTimeCounterRoutine = "TimeCounter";
    static constexpr const char* kOffRoutine = "OffRoutine";
    // The lifetime on the ground, and the fade after a withdrawal.
    static constexpr float kLifetime = 5.0f;
    static constexpr float kOffWait = 0.8f;
    // The pull: it starts 0.1 s after the call at kMagnetStartStep units a physics step, the
    // step grows by 5 % a step up to kMagnetMaxStep, and it ends within kMagnetStopDistance.
    static constexpr float kMagnetDelay = 0.1f;
    static constexpr float kMagnetStartStep = 0.025f;
    static constexpr float kMagnetStepGrowth = 1.05f;
    static constexpr float kMagnetMaxStep = 0.45f;
    static constexpr float kMagnetStopDistance = 0.7f;

    struct Grant {
        int seconds = 0;
    };

    // Finds the parts: the trigger collider, the sprite, "Base" and "Hit" particles, "Light".
    void awake() override;

    // Offers the pick-up of n seconds: a different n deactivates it; else it is on offer, its
    // lifetime starts, the light, both particle systems and the picture show.
    void SettingPlusSeconds(int n);
    // The seconds, once while on offer; none after that until restored.
    std::optional<Grant> TryGetItem();
    // On offer again, its lifetime counted anew.
    void RestoreItem();
    // Withdrawn: off offer, a pull ended, the hit particles when `hit`, then the fade.
    void DisableItem(bool hit);
    // Pulls the pick-up toward `target` while it is on offer; its lifetime stops. A new call
    // restarts the pull toward the new target. Nothing without a target or off offer.
    void MagnetItem(rt::GameObject* target);
    // The seconds while on offer, else 0.
    int GetSeconds() const { return setOk ? seconds : 0; }

    int seconds = 0;
    bool setOk = false;
    bool magnet = false;  // being pulled

private:
    rt::Routine MagnetRoutine();
    rt::Routine TimeCounter();
    rt::Routine OffRoutine();

    rt::Ref<rt::GameObject> magnetTarget;
    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::SpriteRenderer> spr;
    rt::Ref<rt::ParticleSystem2D> baseParticle;
    rt::Ref<rt::ParticleSystem2D> hitParticle;
    rt::Ref<rt::GameObject> lightObj;
};

}  // namespace game
