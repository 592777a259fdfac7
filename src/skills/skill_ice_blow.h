// The ice blow (IceBlow): a freezing thrust 2.2 ahead of the player along its aim. Its one hit
// window, 0.45-0.7 s after the cast, strikes each monster hit box once, always with a hit effect,
// pushing it away from the player by 2000 and freezing it; the copy is free at 2.3 s.
#pragma once

#include "skills/skill_great_blow.h"

namespace game {

class SkillIceBlow : public GreatBlowSkill {
public:
    static constexpr int kSn = 32;
    static constexpr float kOffset = -2.2f;
    static constexpr float kPush = 2000.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

protected:
    rt::Routine AttackRoutine() override;
};

}  // namespace game
