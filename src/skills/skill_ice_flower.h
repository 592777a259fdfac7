// The ice flower (IceFlower, IceFlowerUp): a freezing burst 2 ahead of the player along its aim.
// Its one hit window, 0.5-0.75 s after the cast, strikes each monster hit box once, pushing it
// straight away from the player by 1250 and freezing it; the copy is free at 2.25 s.
#pragma once

#include "skills/skill_great_blow.h"

namespace game {

class SkillIceFlower : public GreatBlowSkill {
public:
    static constexpr int kSn = 13;
    static constexpr float kOffset = -2.0f;
    static constexpr float kPush = 1250.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

protected:
    rt::Routine AttackRoutine() override;
};

}  // namespace game
