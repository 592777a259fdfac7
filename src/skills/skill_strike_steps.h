// The steps the weapon skills' timelines are made of (the strikes' and the great blows'), and the
// clock that times them.
//
// CastClock: each wait of a timeline ends at the cast's start plus the sum of the waits so far,
// so the rounding of each wait to a frame does not add up along the timeline: a step planned at
// 0.416 s runs in the first frame at or after 0.416 s of game time from the cast, whatever the
// frame rate. The clock runs on game time, so a paused game holds the timeline.
//
// The step functions act on the player through SkillBase's shared handles and on the object's
// parts; a missing player or part (null) is skipped.
#pragma once

#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class CastClock {
public:
    // The cast starts now.
    void Start();
    // Waits until `seconds` more of the timeline have passed since the previous wait's end.
    rt::WaitForSeconds Wait(double seconds);

private:
    double start_ = 0.0;
    double planned_ = 0.0;
};

namespace strike {

// CharController::SkillDelay(seconds).
void SkillDelay(float seconds);
// PlayerInfo::SetDivine(on).
void Invulnerable(bool on);
// CharController::AddForceMoveCharacter(power).
void Lunge(float power);
// CharController::SetCharacterWeaponRotation() (a zero move input keeps the last aim).
void AimWeapon();
// Stores (the controller's combo half-step saveAttackStep + 1) modulo 2 and returns the
// half-step read before (0, storing nothing, without a controller).
int ToggleHalfStep();

void SetBox(rt::Collider2D* box, bool on);
void Play(rt::ParticleSystem2D* particles);
// Stops emitting and clears what is still shown (a new cast starts clean).
void Stop(rt::ParticleSystem2D* particles);
void Play(rt::AudioSource* sound);

}  // namespace strike

}  // namespace game
