#include "demonrealm/demon_realm_recovery_rule.h"

#include <algorithm>

#include "demonrealm/demon_gate_manager.h"
#include "dungeon/stage_manager.h"

namespace game {

bool DemonRealmRecoveryRule::IsDemonRealm(const StageManager* stage) {
    if (!stage || !stage->nowStatusInOtherWorld) return false;
    const bool encounter = stage->GetTowerType(true) == static_cast<int>(StageManager::OtherWorldType::OtherWorld9) &&
                           DemonGateManager::EncounterBoss >= 0;
    return encounter && stage->GetDifficultLevel() > DifficultyAbove;
}

int DemonRealmRecoveryRule::GetHpPotionLimit(const StageManager* stage) {
    return IsDemonRealm(stage) ? HpPotionLimit : -1;
}

int DemonRealmRecoveryRule::GetHpPotionRemain(const StageManager* stage) {
    if (!IsDemonRealm(stage)) return -1;
    return std::max(0, HpPotionLimit - hpPotionUsed);
}

bool DemonRealmRecoveryRule::IsHpRecoveryItem(int item) {
    return (item >= 20000 && item <= 20008) || (item >= 21000 && item <= 21008) || (item >= 21200 && item <= 21204);
}

bool DemonRealmRecoveryRule::CanUseItem(int /*item*/, const StageManager* /*stage*/, int /*useCount*/) { return true; }

bool DemonRealmRecoveryRule::CanUseManualResurrection(const StageManager* stage) { return !IsDemonRealm(stage); }

int DemonRealmRecoveryRule::ClampHpRecoveryUseCount(int /*item*/, const StageManager* /*stage*/, int requestedUseCount) {
    return requestedUseCount;
}

void DemonRealmRecoveryRule::ConsumeItem(int /*item*/, const StageManager* /*stage*/, int /*useCount*/) {}

std::string DemonRealmRecoveryRule::GetBlockedMessage(int /*item*/) { return {}; }

}  // namespace game
