// The dark lord's state: three health phases (0 from full health, 1 below 75 %, 2 below 50 %,
// one step per hit), the hit entry that voids hits during a phase change or a dodge and caps the
// rest (0.07, 0.06 and 0.05 of the maximum health by phase), the boss bar, and the death with the
// kill counter "KilledDarkLord", whose fifth kill unlocks the Geomsung knight costume.
//
// Death, game time: at once the death pose, the kill counted, the defeat signal, out of the
// registries; 1 s the death effect, the aura signal and the floor's clear condition; 2 s out of
// its room, the defeat counter "BossDialogue_Other07_Defeat", the title hook, the clean-up and,
// from the fifth kill on while the costume is not owned, its unlock. A death cut short by a
// deactivation finishes the room, the clear condition, the clean-up and the unlock check; the
// kill stays counted once. While the stage is ending its clear condition and room are left
// alone (they would reach the next stage).
//
// A boss taken again from its pool starts with no phase change, dodge or whirl guard held over.
#pragma once

#include <string>

#include "bosses/boss_monster_info.h"
#include "platform/core/routine.h"

namespace game {

class DarkLordMonsterAction;

class DarkLordMonsterInfo : public BossMonsterInfo {
public:
    static constexpr const char* KilledDarkLordKey = "KilledDarkLord";
    static constexpr const char* kChatterPath = "NpcChatter/DemonKing";
    static constexpr double kPhaseOneAt = 0.75;
    static constexpr double kPhaseTwoAt = 0.5;
    static constexpr double kDodgeDrop = 0.025;
    static constexpr double kSoftCaps[3] = {0.07, 0.06, 0.05};

    void onDisable() override;
    void SetMonster(bool elite, bool haveItem) override;
    // The model's death without the boss layer's defeat counter (counted in the death's end).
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
    double targetHpPer = 1.0;
    double nowHpPer = 1.0;
    int bossNameNum = 7;
    DarkLordMonsterAction* darkLordMonsterAction = nullptr;
    bool phase1Fired = false;
    bool phase2Fired = false;
    bool phase3Fired = false;

private:
    void VoidHit();
    void RaisePhase(int n);
    // Calls the costume unlock from the fifth kill on while it is not owned; true when it did.
    bool CheckCostumeUnlock(int kills);
};

}  // namespace game
