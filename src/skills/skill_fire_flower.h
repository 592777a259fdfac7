// The fire flower (FireFlower, FireFlowerUp): a ring of flame around the player. The cast puts the
// weapon back to its rest rotation; one hit window, 0.45-0.75 s after the cast, strikes each
// monster hit box once, pushing it straight away from the player by 2400; the copy is free at
// 2.35 s.
#pragma once

#include "skills/skill_great_blow.h"

namespace game {

class SkillFireFlower : public GreatBlowSkill {
public:
    static constexpr int kSn = 14;
    static constexpr float kPush = 2400.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

protected:
    rt::Routine AttackRoutine() override;
};

}  // namespace game
