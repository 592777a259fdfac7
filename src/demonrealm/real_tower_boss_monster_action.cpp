/*
 * Looks up the demon boss state once at creation and zeroes the phase fields whenever that state's
 * SetMonster calls back.
 */
#include "demonrealm/real_tower_boss_monster_action.h"

#include "platform/core/game_object.h"

namespace game {

void RealTowerBossMonsterAction::awake() {
    HeavyArmorMonsterAction::awake();
    realTowerBossMonsterInfo = gameObject().getComponent<RealTowerBossMonsterInfo>();
}

void RealTowerBossMonsterAction::ResetForSpawn() {
    changePhasing = false;
    realTowerPhase = 0;
    saveNowPhase = 0;
}

}  // namespace game
