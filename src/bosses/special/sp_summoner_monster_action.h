// The summoner special monster: calls special monsters of the floor's kinds into its room, near
// the player: four per cast (the stronger variant from type 103 six), the last elite, while the
// room lists at most 99 monsters (139 for the stronger one). The room is counted once per cast,
// so a cast that starts at the limit raises the room to 103 (145), and two summoners casting
// together may pass it by one more cast each. Its gate opens early: delayCnt >= 5 and a roll
// 0..9 <= 3, or delayCnt >= 12 and a second roll <= 6. Decision values: far 7.5.
//
// Skill (x fix): aura, "SkillAni", super armour; 0.1; aim and shake; the summon sound; 0.1; the
// summons, each with its summon effect where it stands; 0.2; the closing. The summoned monsters
// are ordinary monsters of the room and stay when the summoner falls.
#pragma once

#include "bosses/special/middle_boss_monster_action.h"

namespace game {

class SpSummonerMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "SummonSpecialMonsterPattern";
    static constexpr int kPlainLimit = 99;
    static constexpr int kStrongLimit = 139;

    // How many a cast calls into a room of n listed monsters (the last of them elite).
    static int SummonCount(int variant, int n);

    void awake() override;
    SpecialSkill Skill() const override;

protected:
    rt::Routine SummonSpecialMonsterPattern();
};

}  // namespace game
