/*
 * Keeps one static allowance of healing items and decides from the stage marker and difficulty
 * whether it applies. Questions about items first go through EnsureStage, which refills the
 * allowance when the stage key has changed. CanUseItem only checks and ConsumeItem does the
 * counting, so a caller needs both.
 */
#include "demonrealm/demon_realm_recovery_rule.h"

#include <algorithm>

#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/runtime_ui_text.h"

namespace game {

bool DemonRealmRecoveryRule::IsDemonRealm(const StageManager* stage) {
    return stage && realTowerStageActive && stage->GetDifficultLevel() >= MythicStartDifficulty;
}

void DemonRealmRecoveryRule::ClearStageMarker() {
    realTowerStageActive = false;
    stageKey = StageKeyNone;
    hpPotionLimit = -1;
    hpPotionRemain = -1;
}

// May come after ResetForStage: the key is then still StageKeyNone, so the next EnsureStage fills
// the allowance.
void DemonRealmRecoveryRule::MarkRealTowerStage() { realTowerStageActive = true; }

bool DemonRealmRecoveryRule::CanUseManualResurrection(const StageManager* stage) { return !IsDemonRealm(stage); }

int DemonRealmRecoveryRule::MakeStageKey(const StageManager& stage) {
    // Difficulty 7, type 2, floor 5 gives 70205. Keys stay distinct as long as type and floor each
    // stay within 0 to 99.
    return stage.tower.difficult * 10000 + stage.tower.type * 100 + stage.tower.floor;
}

void DemonRealmRecoveryRule::ResetForStage(const StageManager* stage) {
    if (IsDemonRealm(stage)) {
        stageKey = MakeStageKey(*stage);
        hpPotionLimit = RealTowerHpPotionLimit;
        hpPotionRemain = RealTowerHpPotionLimit;
    } else {
        stageKey = StageKeyNone;
        hpPotionLimit = -1;
        hpPotionRemain = -1;
    }
}

void DemonRealmRecoveryRule::EnsureStage(const StageManager* stage) {
    // With an unchanged key the remaining count is kept, so asking repeatedly does not refill it.
    if (IsDemonRealm(stage) && MakeStageKey(*stage) != stageKey) ResetForStage(stage);
}

int DemonRealmRecoveryRule::GetHpPotionLimit(const StageManager* stage) {
    return IsDemonRealm(stage) ? RealTowerHpPotionLimit : -1;
}

int DemonRealmRecoveryRule::GetHpPotionRemain(const StageManager* stage) {
    EnsureStage(stage);
    // Outside the realm the count is -1 whatever an earlier realm stage left behind.
    return IsDemonRealm(stage) ? hpPotionRemain : -1;
}

bool DemonRealmRecoveryRule::IsHpRecoveryItem(int item) {
    const int kind = ItemInfo::IsPotionType(item);
    return kind == 0 || kind == 2;
}

bool DemonRealmRecoveryRule::CanUseItem(int item, const StageManager* stage, int useCount) {
    EnsureStage(stage);
    if (item == ResurrectionPotion) return CanUseManualResurrection(stage);
    if (!IsDemonRealm(stage)) return true;
    // A count of zero or less is treated as one use, matching ConsumeItem. With 1 left, a request
    // for 2 is refused.
    if (IsHpRecoveryItem(item)) return hpPotionRemain >= std::max(1, useCount);
    return true;
}

int DemonRealmRecoveryRule::ClampHpRecoveryUseCount(int item, const StageManager* stage, int requestedUseCount) {
    EnsureStage(stage);
    if (!IsDemonRealm(stage) || !IsHpRecoveryItem(item)) return requestedUseCount;
    // With 3 left, a request for 5 becomes 3; with none left it becomes 0.
    return std::min(requestedUseCount, std::max(0, hpPotionRemain));
}

void DemonRealmRecoveryRule::ConsumeItem(int item, const StageManager* stage, int useCount) {
    EnsureStage(stage);
    if (!IsDemonRealm(stage) || !IsHpRecoveryItem(item)) return;
    // Stops at zero, so an oversized use cannot push the count to -1, the value that means no
    // limit.
    hpPotionRemain = std::max(0, hpPotionRemain - std::max(1, useCount));
}

std::string DemonRealmRecoveryRule::GetBlockedMessage(int item) {
    if (item == ResurrectionPotion) return LocalizationManager::GetLocalizedString("GoddessUI", "ManualRevivalBlocked");
    return RuntimeUiText::Get("demon_potion_blocked");
}

}  // namespace game
