#include "demonrealm/demon_realm_recovery_rule.h"

#include <algorithm>

#include "demonrealm/demon_gate_manager.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/runtime_ui_text.h"

namespace game {

bool DemonRealmRecoveryRule::IsDemonRealm(const StageManager* stage) {
    if (!stage || !stage->nowStatusInOtherWorld) return false;
    const bool encounter = stage->GetTowerType(true) == static_cast<int>(StageManager::OtherWorldType::OtherWorld9) &&
                           DemonGateManager::EncounterBoss >= 0;
    return encounter && stage->GetDifficultLevel() > DifficultyAbove;
}

int DemonRealmRecoveryRule::StageKey(const StageManager& stage) {
    return stage.GetDifficultLevel() * 10000 + stage.GetTowerType(stage.nowStatusInOtherWorld) * 100 +
           stage.GetTowerFloor();
}

int DemonRealmRecoveryRule::GetHpPotionLimit(const StageManager* stage) {
    return IsDemonRealm(stage) ? HpPotionLimit : -1;
}

int DemonRealmRecoveryRule::GetHpPotionRemain(const StageManager* stage) {
    if (!IsDemonRealm(stage)) return -1;
    if (rememberedStageKey != NoStage && rememberedStageKey != StageKey(*stage)) return HpPotionLimit;
    return std::max(0, HpPotionLimit - hpPotionUsed);
}

bool DemonRealmRecoveryRule::EnterStage(const StageManager* stage) {
    if (!IsDemonRealm(stage)) return false;
    const int key = StageKey(*stage);
    if (key != rememberedStageKey) {
        rememberedStageKey = key;
        hpPotionUsed = 0;
    }
    return true;
}

bool DemonRealmRecoveryRule::IsHpRecoveryItem(int item) {
    const int kind = ItemInfo::IsPotionType(item);
    return kind == 0 || kind == 2;
}

bool DemonRealmRecoveryRule::CanUseItem(int item, const StageManager* stage, int useCount) {
    const bool realm = EnterStage(stage);
    if (item == ResurrectionPotion) return !realm;
    if (!realm || !IsHpRecoveryItem(item)) return true;
    return HpPotionLimit - hpPotionUsed >= std::max(1, useCount);
}

bool DemonRealmRecoveryRule::CanUseManualResurrection(const StageManager* stage) { return !IsDemonRealm(stage); }

int DemonRealmRecoveryRule::ClampHpRecoveryUseCount(int item, const StageManager* stage, int requestedUseCount) {
    if (!EnterStage(stage) || !IsHpRecoveryItem(item)) return requestedUseCount;
    return std::min(requestedUseCount, std::max(0, HpPotionLimit - hpPotionUsed));
}

void DemonRealmRecoveryRule::ConsumeItem(int item, const StageManager* stage, int useCount) {
    if (!EnterStage(stage) || !IsHpRecoveryItem(item)) return;
    hpPotionUsed = std::min(HpPotionLimit, hpPotionUsed + std::max(1, useCount));
}

std::string DemonRealmRecoveryRule::GetBlockedMessage(int item) {
    if (item == ResurrectionPotion) return LocalizationManager::GetLocalizedString("GoddessUI", "ManualRevivalBlocked");
    return RuntimeUiText::Get("demon_potion_blocked");
}

}  // namespace game
