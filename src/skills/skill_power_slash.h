// PowerSlash: a pulsing slash just ahead of the player. Its hit box opens at 0.133 s and is
// switched off and on again every 0.03 s until it closes at 0.283 s (five pulses). The first
// contact of a monster hit box strikes it (pushed 2200 away from the player); every later
// contact of that hit box in the cast (a monster still inside at the next pulse) only pushes it
// 1600 further, without damage or hit effect. The copy is free again at 1.183 s.
#pragma once

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SkillPowerSlash : public SkillBase {
public:
    static constexpr float kOffset = 1.2f;
    static constexpr float kPush = 2200.0f;
    static constexpr float kPulsePush = 1600.0f;
    static constexpr int kPulses = 5;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::AudioSource> sound;
    rt::Ref<rt::Collider2D> myCol;

protected:
    rt::Routine AttackRoutine() override;

private:
    CastClock clock_;
};

}  // namespace game
