// ThreeTimesSlash: three slashes ahead of the player, each by its own part (the children
// "Attack0", "Attack1", "Attack2" with a hit box, particles and a sound). The parts' hit boxes
// are live 0.103-0.173 s, 0.243-0.313 s and 0.416-0.486 s of the cast, the struck list is
// emptied after each, so a monster inside all three takes three hits, pushed 700, 700 and 1800
// away from the player. The player is invulnerable until 0.486 s and held in the skill until
// 0.7 s; the copy is free again at 1.086 s. The two swings it plays toggle the combo half-step
// twice, so the next combo swing starts as it would have without the cast.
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

class SkillThreeTimesSlash : public SkillBase {
public:
    static constexpr int kParts = 3;
    static constexpr float kOffset = -1.8f;
    static constexpr float kPush = -700.0f;
    static constexpr float kLastPush = -1800.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    std::array<rt::Ref<rt::Collider2D>, kParts> myCols{};
    std::array<rt::Ref<rt::ParticleSystem2D>, kParts> pss{};
    std::array<rt::Ref<rt::AudioSource>, kParts> sound{};
    // The push strength of the part being struck with (negative: away from the player).
    float pushPower = kPush;

protected:
    rt::Routine AttackRoutine() override;

private:
    CastClock clock_;
};

}  // namespace game
