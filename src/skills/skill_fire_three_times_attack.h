// FireThreeTimesAttack: three flaming thrusts 4.2 ahead of the player, each by its own part (the
// children "Attack0", "Attack1", "Attack2" with a hit box, particles and a sound). The parts'
// hit boxes are live 0.32-0.36 s, 0.46-0.5 s and 0.6-0.64 s of the cast and the struck list is
// emptied after each: three hits, pushed 1400, 1400 and 2800 away from the player. Its hits show
// the ThreeTimesSlash hit effect. The player is invulnerable until 0.5 s and held in the skill
// until 0.8 s; the copy is free again at 1.24 s.
#pragma once

#include <array>

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SkillFireThreeTimesAttack : public SkillBase {
public:
    static constexpr int kParts = 3;
    static constexpr float kOffset = -4.2f;
    static constexpr float kPush = -1400.0f;
    static constexpr float kLastPush = -2800.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    std::array<rt::Ref<rt::Collider2D>, kParts> myCols{};
    std::array<rt::Ref<rt::ParticleSystem2D>, kParts> pss{};
    std::array<rt::Ref<rt::AudioSource>, kParts> sound{};
    float pushPower = kPush;

protected:
    rt::Routine AttackRoutine() override;

private:
    CastClock clock_;
};

}  // namespace game
