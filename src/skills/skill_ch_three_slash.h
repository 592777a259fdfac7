// The four-part slash (ChThreeSlash): the object lies ahead of the player (1.8 units along the
// aim, its local +x back toward the player) and opens its parts "Attack0", "Attack1", "Attack3",
// "Attack2" in turn for 0.05 s each (0.083, 0.183, 0.283 and 0.416 s after the cast), the struck
// list emptied after each, so a monster inside all four takes four hits, pushed 700, 700, 700 and
// 1800 away from the player. Invulnerable until 0.46 s, held until 0.7 s, free at 1.066 s. The
// player's combo half-step is left alone.
#pragma once

#include <array>

#include "platform/core/object.h"
#include "skills/skill_divine_combo.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SkillChThreeSlash : public DivineComboSkill {
public:
    static constexpr int HitCount = 4;
    // Part i is the child "Attack" + kPartOrder[i].
    static constexpr std::array<int, HitCount> kPartOrder{0, 1, 3, 2};

    SkillChThreeSlash() : DivineComboSkill(0.46f) {}

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    std::array<rt::Ref<rt::Collider2D>, HitCount> myCols{};
    std::array<rt::Ref<rt::ParticleSystem2D>, HitCount> pss{};
    std::array<rt::Ref<rt::AudioSource>, HitCount> sound{};
    float pushPower = 0.0f;

protected:
    rt::Routine AttackRoutine() override;

private:
    CastClock clock_;
};

}  // namespace game
