// The fire dash: five accelerating pushes (115, 156, 197, 238, 279, 0.06 s apart) that leave a
// trail of burning spots, one where the dash starts and one every 2 units of travel after it.
// The spots strike through this copy's struck list, which the copy empties 0.5, 1.5, 2.5 and
// 3.5 s after its dash ends, so a monster takes at most one tick per second from all the spots of
// a cast together (three in all, each 40 % of the skill damage). Its own window opens at the cast
// and closes 0.45 s later, apart from the timeline; the copy is busy 4.5 s after the dash.
#pragma once

#include <vector>

#include "skills/skill_dash_attack.h"

namespace game {

class SkillDashFire : public SkillDashAttack {
public:
    static constexpr float kSpotSpacing = 2.0f;
    static constexpr double kTickShare = 0.4;
    static constexpr float kPush = 1500.0f;

    SkillDashFire() : SkillDashAttack({8, ElementBonus::Fire, PlayerDamageElement::Fire, "DashPointSword", 0.6f, kPush}) {}

    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onDisable() override;

    std::vector<rt::Ref<const rt::Collider2D>>& GetAttackedColList() { return attackedColList; }

    // True exactly while the spot-dropping routine runs.
    bool setFireDotSpot = false;
    // Where the spots of the current dash were dropped, in order (for the look and the tests).
    std::vector<rt::Vec2> droppedSpots;

protected:
    rt::Routine AttackRoutine() override;

private:
    rt::Routine DivineTime();
    rt::Routine SetFireDotSpotRoutine();
    void DropSpot(rt::Vec2 at);
};

}  // namespace game
