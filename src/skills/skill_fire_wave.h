// The fire wave (FireWave): a wave of flame rolling out ahead of the player, made of every circle
// collider on the object (the first the main one, the others beside it). From 0.36 s after the
// cast its circles grow by 0.1 every physics step for fifteen steps, the first from 1.8 to 3.2,
// the others from 1.2 to 2.6; each step switches them off and on again so that what the grown
// circles now cover is reported, while the struck list is kept for the whole cast: each monster
// hit box is struck once, pushed along the wave by 2400. The copy is free at 1.68 s.
#pragma once

#include <vector>

#include "skills/skill_great_blow.h"

namespace rt {
class CircleCollider2D;
}

namespace game {

class SkillFireWave : public GreatBlowSkill {
public:
    static constexpr int kSn = 15;
    static constexpr float kOffset = 1.5f;
    static constexpr float kPush = 2400.0f;
    static constexpr float kFirstRadius = 1.8f;
    static constexpr float kOtherRadius = 1.2f;
    static constexpr float kGrowth = 0.1f;
    static constexpr int kGrowthSteps = 15;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    std::vector<rt::Ref<rt::CircleCollider2D>> myCols;

protected:
    rt::Routine AttackRoutine() override;
    void SetHitBoxes(bool on) override;

private:
    // The first circle's radius is `first`, every other circle's `other`.
    void SetRadii(float first, float other);
};

}  // namespace game
