// The dark dragon's state, the boss of other world 9: two health phases (0 from full health, 1
// from the first hit that leaves it below half, never back), the hit entry and the death.
//
// Hit entry, in order: a dead dragon ignores hits; the first hit of an other-world fight raises
// the phase-1 chatter signal; while a phase entry runs (the behaviour's changePhasing: the first
// second of each life and the 3.1 s of the phase-one entry) the hit shows 0 and changes nothing;
// in phase 0 the hit that would leave health below half switches to phase 1 (phase-2 signal),
// so the crossing hit is already capped as phase 1's; the boss soft cap (0.07 of the maximum health in
// phase 0, 0.05 in phase 1); then the boss layer (pets' bonus, the model's hit entry with magic
// resistance for skill hits, the artifacts' share and the skeleton-knight costume lowering it).
// The dragon is never pushed.
//
// Death, game time: at once the death pose, "KilledDarkDragon" + 1, the defeat signal, out of
// the registries; 1 s the death effect, the aura signal and the floor's clear condition; 2 s out
// of its room, "BossDialogue_Other09_Defeat", the title hook, vibration and the clean-up. A death
// cut short by a deactivation (a stage change) finishes the clear condition once, never into the
// next stage, and the clean-up; the kill stays counted once, the defeat counter and title are
// not reached.
#pragma once

#include <string>

#include "bosses/boss_monster_info.h"
#include "platform/core/routine.h"

namespace game {

class DarkDragonMonsterAction;

class DarkDragonMonsterInfo : public BossMonsterInfo {
public:
    static constexpr const char* KilledDarkDragonKey = "KilledDarkDragon";
    static constexpr const char* kChatterPath = "NpcChatter/DemonDragon";
    static constexpr double kPhaseOneAt = 0.5;
    static constexpr double kSoftCaps[2] = {0.07, 0.05};

    void onDisable() override;
    void SetMonster(bool elite, bool haveItem) override;
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    void SetHealthBar() override;
    int OtherBossNameNum() const override { return bossNameNum; }
    void StartOtherBossCombat() override {}
    std::string GetChatterResourcePath() const override { return kChatterPath; }
    // "Stage" "OtherWorldBoss" + bossNameNum.
    void SetBossName() override;
    int GetNowPhase() const { return nowPhase; }

    int nowPhase = 0;
    int bossNameNum = 9;
    DarkDragonMonsterAction* darkDragonMonsterAction = nullptr;
    double nowHpPer = 1.0;
    double targetHpPer = 1.0;
    bool phase1Fired = false;
    bool phase2Fired = false;

private:
    void VoidHit();
};

}  // namespace game
