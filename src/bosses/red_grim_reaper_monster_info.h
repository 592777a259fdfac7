// The boss state of a reaper that multiplies: the first hit it survives below 75 %, then 50 %,
// then 25 % of its health (one threshold a hit, strictly below) brings forth a reaper of the
// kind girmReaperType at its side (MonsterManager::CreateGrimReaperBossMonster: full health, no
// items, one more kill to clear the floor), before the hit's damage lands. A killing hit never
// splits.
//
// splitCnt starts at 0 each time the reaper is armed (a pooled reaper brought back keeps no
// count from its last life), and a reaper brought forth by a split never splits itself: without
// both, a reused reaper would never split and split reapers would multiply without end.
//
// Its death is short: one second with the death animation, then the big death effect, the
// boss death glow, the clear count taken down and the registry told; one second later the room
// is told and its behaviour's skills put away. No kill count, record, title or chatter.
#pragma once

#include "bosses/boss_monster_info.h"

namespace game {

class RedGrimReaperMonsterInfo : public BossMonsterInfo {
public:
    static constexpr int kMaxSplits = 3;
    static constexpr double kThresholds[kMaxSplits] = {0.75, 0.5, 0.25};

    // Whether a hit of `dam` on a reaper of `cur` of `max` health with `splitCnt` splits made
    // brings forth a reaper.
    static bool SplitsOn(const rt::BigInt& cur, const rt::BigInt& max, const rt::BigInt& dam, int splitCnt);

    void SetMonster(bool elite, bool haveItem) override;
    void onDisable() override;
    // Only finds the boss bar; the name comes with the arming.
    void SetHealthBarInfo() override;
    rt::Routine DeathRoutine() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    // "Stage" "OtherWorldBoss" + bossNameNum.
    void SetBossName() override;
    void SetSplitCntZero() { splitCnt = 0; }

    int splitCnt = 0;
    int bossNameNum = 8;
    int girmReaperType = 0;
    // Brought forth by a split: never splits.
    bool fromSplit = false;
    // Reapers this one brought forth (tests and logs).
    int splitsSpawned = 0;

private:
    void FinishDeathAtOnce();
    // Set while a split's spawn arms the new reaper.
    static inline bool splitSpawning_ = false;
};

}  // namespace game
