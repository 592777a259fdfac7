// The small behaviour base of the demon bosses: the heavy-armour boss's behaviour that caches the
// demon boss state and answers the state's contract (IRealTowerBoss). The phase-change fields are
// kept for the bosses' own behaviours; this base never plays a phase change, so hits are never
// ignored while only it is on a boss. Boss 0's behaviour (bosses/real_tower_monster_action0.h)
// derives from it; bosses 1 and 2 have behaviours of their own (real_tower_monster_action1.h, 2.h)
// and carry the demon fields themselves, so this base is left for a boss number without one.
#pragma once

#include "bosses/heavy_armor_monster_action.h"
#include "demonrealm/real_tower_boss_monster_info.h"

namespace game {

class RealTowerBossMonsterAction : public HeavyArmorMonsterAction, public IRealTowerBoss {
public:
    // The inherited creation step, then the state on the same object is cached.
    void awake() override;

    bool ChangePhasing() const final { return changePhasing; }
    // Clears the phase change and both phase counters.
    void ResetForSpawn() override;

    RealTowerBossMonsterInfo* realTowerBossMonsterInfo = nullptr;
    int realTowerPhase = 0;
    int saveNowPhase = 0;
    bool changePhasing = false;
};

}  // namespace game
