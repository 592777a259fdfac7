// The sword waves: the player swings and a wave flies off along the aim on its own body, slowing
// step by step, striking every hit box it passes once and breaking up at the first wall it touches
// (its own hit box and its child "WallChk" both report walls). SkillGeomgi is the plain wave,
// SkillPowerGeomgi starts faster, flies longer, lingers a second longer and pushes a little less.
//
// The invulnerable window belongs to the cast: it closes at 0.21 s of the cast's counted time
// (`nowDivineTime`, the sum of the routines' waits), whether the wave still flies or has broken
// up. A full flight ends at 1.48 s (Geomgi) or 2.8 s (PowerGeomgi); a wave stopped by a wall
// within 0.13 s closes the window at 0.21 s and lingers 0.9 s (1.9 s) more.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
class GameObject;
class ParticleSystem2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

// What tells the two waves apart.
struct SwordWaveNumbers {
    int sn = 0;                // hit-effect pool
    float startAhead = 0.0f;   // of the player, along the aim
    float launchPush = 0.0f;   // on the player
    int shakePreset = 0;
    std::array<float, 10> speeds{};  // units per second, 0.08 s each
    std::size_t speedCount = 0;
    float push = 0.0f;         // on a struck monster, along the flight
    float extraLinger = 0.0f;  // after the end wait
};

class SwordWaveSkill : public SkillBase {
public:
    static constexpr float kWindow = 0.21f;  // counted seconds of invulnerability

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    // While the wave flies: stops its flight and starts its end; otherwise nothing.
    void AttackEndFunc();

    const SwordWaveNumbers& Numbers() const { return numbers_; }

    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::Collider2D> wallChkCol;
    rt::Ref<rt::Rigidbody2D> rig;
    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::GameObject> StaticEffectObj;
    rt::Ref<rt::GameObject> endEffectObj;
    rt::Ref<rt::AudioSource> sound;
    bool attackIng = false;
    float nowDivineTime = 0.0f;

protected:
    explicit SwordWaveSkill(const SwordWaveNumbers& numbers) : numbers_(numbers) {}
    rt::Routine AttackRoutine() override;

private:
    rt::Routine AttackEndRoutine();
    void SetBoxes(bool on);
    void SetVelocity(float speed);

    SwordWaveNumbers numbers_;
    CastClock clock_;
};

class SkillGeomgi : public SwordWaveSkill {
public:
    SkillGeomgi();
};

class SkillPowerGeomgi : public SwordWaveSkill {
public:
    SkillPowerGeomgi();
};

}  // namespace game
