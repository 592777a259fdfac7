// The sun ball: a fire ball with a body of its own, launched from 2 units ahead of the player,
// driven forward, then braked, re-arming its hit box every 0.4 s so a monster it carries is struck
// again. Launch at 0.45 s; invulnerable until 0.53 s; the struck list is emptied (and the box
// switched off and on) at 0.85, 1.25, 1.65 and 2.05 s; forward forces until 1.61 s, braking
// from 1.65 s; the particles stop at 2.05 s and the box 0.6 s later; the copy is free at 3.45 s.
#pragma once

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

class SkillSunBall : public SkillBase {
public:
    static constexpr float kLaunchForce = 80.0f;
    static constexpr float kDriveForce = 8.7f;
    static constexpr float kBrakeForce = 5.6f;
    static constexpr float kPush = 2400.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::Rigidbody2D> rig;
    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::AudioSource> sound;

protected:
    rt::Routine AttackRoutine() override;

private:
    void Drive(float force);

    CastClock clock_;
};

// The dash strike: a hit box that rides on the player through five quick lunges (220, 200, 180,
// 160, 140). Live for 0.18 s from 0.033 s after the frame of the cast; each hit box it passes is
// struck once and pushed on along the dash; invulnerable until 0.413 s; free at 0.913 s.
class SkillPurpleRandomAttack : public SkillBase {
public:
    static constexpr float kPush = 1950.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::AudioSource> sound;
    // "Effects", where the copy returns after riding on the player (found by the first copy).
    static inline rt::Ref<rt::GameObject> effectParent{};

protected:
    rt::Routine AttackRoutine() override;

private:
    CastClock clock_;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("SkillPurpleRandomAttack", rt::StaticSpan::Scene, effectParent);
};

}  // namespace game
