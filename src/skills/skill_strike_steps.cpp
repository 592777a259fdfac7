/*
 * Times the skills' timelines and wraps the small actions they share. CastClock plans against the
 * cast's start instead of the previous wake-up, so Start must run before the first Wait of a cast.
 * The strike functions hold no state of their own; the combo half-step lives in the character
 * controller and so carries over from one skill to the next.
 */
#include "skills/skill_strike_steps.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "skills/skill_base.h"

namespace game {

void CastClock::Start() {
    start_ = rt::Time::timeAsDouble();
    planned_ = 0.0;
}

// With a start at 10.0, Wait(0.15) may wake at 10.16; Wait(0.05) then plans 10.20 and waits only
// 0.04. A step that is already late waits 0, never a negative time. The plan advances on the call
// itself, so each result should be awaited at once.
rt::WaitForSeconds CastClock::Wait(double seconds) {
    planned_ += seconds;
    const double left = start_ + planned_ - rt::Time::timeAsDouble();
    return rt::WaitForSeconds(static_cast<float>(std::max(0.0, left)));
}

namespace strike {

void SkillDelay(float seconds) {
    if (CharController* c = SkillBase::charController.get()) c->SkillDelay(seconds);
}

void Invulnerable(bool on) {
    if (PlayerInfo* p = SkillBase::pInfo.get()) p->SetDivine(on);
}

void Lunge(float power) {
    if (CharController* c = SkillBase::charController.get()) c->AddForceMoveCharacter(power);
}

void AimWeapon() {
    if (CharController* c = SkillBase::charController.get()) c->SetCharacterWeaponRotation();
}

// Successive casts read 0, 1, 0, 1, which PowerSlash turns into "Attack" and "Attack2" by turns.
int ToggleHalfStep() {
    CharController* c = SkillBase::charController.get();
    if (!c) return 0;
    const int s = c->saveAttackStep;
    c->saveAttackStep = (s + 1) % 2;
    return s;
}

void SetBox(rt::Collider2D* box, bool on) {
    if (box) box->setEnabled(on);
}

void Play(rt::ParticleSystem2D* particles) {
    if (particles) particles->play();
}

void Stop(rt::ParticleSystem2D* particles) {
    if (particles) particles->stop(true, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
}

void Play(rt::AudioSource* sound) {
    if (sound) sound->play();
}

}  // namespace strike

}  // namespace game
