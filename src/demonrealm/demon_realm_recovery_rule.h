// The demon realm's limit on health recovery: a demon-realm stage allows
// RealTowerHpPotionLimit uses of the HP recovery items (HP potions, elixirs, HP percentage
// potions); every other item, and every item outside the realm, is not limited. The
// resurrection potion is not allowed in the realm.
//
// The player is in the demon realm when a stage manager exists, the current stage has been
// marked as a demon-boss stage (MarkRealTowerStage: the monster placement when it spawns a demon
// boss, the demon boss on its set-up) and the current difficulty (StageManager::
// GetDifficultLevel, the other world's while inside one) is above 5. The marker is cleared at the
// start of every stage build (ClearStageMarker) and the stage manager calls ResetForStage after
// every build, which gives a realm stage a fresh allowance of 10.
//
// The allowance belongs to one stage key (tower difficulty x 10000 + tower type x 100 + tower
// floor: the tower position, which stays put while the player is in an other world). Every item
// question (GetHpPotionRemain, CanUseItem, ClampHpRecoveryUseCount, ConsumeItem) first brings the
// allowance up to date (EnsureStage): a realm stage whose key differs from the one held starts
// a fresh allowance. All state is static and main-thread only.
#pragma once

#include <climits>
#include <string>

#include "items/item_info.h"
#include "platform/core/static_resets.h"

namespace game {

class StageManager;

class DemonRealmRecoveryRule {
public:
    static constexpr int MythicStartDifficulty = 6;
    static constexpr int RealTowerHpPotionLimit = 10;
    static constexpr int StageKeyNone = INT_MIN;
    static constexpr int ResurrectionPotion = static_cast<int>(ItemInfo::Item::ResurrectionPotion);

    // True when `stage` exists, the stage is marked and its difficulty is above 5.
    static bool IsDemonRealm(const StageManager* stage);
    // Marker off, no stage key, limit and remain -1 (the start of every stage build).
    static void ClearStageMarker();
    // Marker on (a demon boss stands on this stage).
    static void MarkRealTowerStage();
    static bool IsStageMarked() { return realTowerStageActive; }
    // Not IsDemonRealm.
    static bool CanUseManualResurrection(const StageManager* stage);
    // RealTowerHpPotionLimit in the demon realm, else -1.
    static int GetHpPotionLimit(const StageManager* stage);
    // The HP recovery uses left on this stage after EnsureStage; -1 outside the realm.
    static int GetHpPotionRemain(const StageManager* stage);
    // In the realm, when the stage key differs from the one held: ResetForStage.
    static void EnsureStage(const StageManager* stage);
    // In the realm: the stage's key, limit and remain 10; else no key, limit and remain -1.
    static void ResetForStage(const StageManager* stage);
    // tower difficulty x 10000 + tower type x 100 + tower floor.
    static int MakeStageKey(const StageManager& stage);

    // HP potions 20000..20008, elixirs 21000..21008, HP percentage potions 21200..21204.
    static bool IsHpRecoveryItem(int item);
    // Whether `useCount` units of `item` may be used: the resurrection potion only outside the
    // realm; inside it an HP recovery item while the allowance covers max(1, useCount);
    // everything else always.
    static bool CanUseItem(int item, const StageManager* stage, int useCount);
    // In the realm, for an HP recovery item: min(requested, max(0, remain)); otherwise the request.
    static int ClampHpRecoveryUseCount(int item, const StageManager* stage, int requestedUseCount);
    // In the realm, for an HP recovery item: remain = max(0, remain - max(1, useCount)).
    static void ConsumeItem(int item, const StageManager* stage, int useCount);
    // The toast of a refused use: "ManualRevivalBlocked" (GoddessUI) for the resurrection potion,
    // else the built-in "demon_potion_blocked".
    static std::string GetBlockedMessage(int item);

    static inline int stageKey = StageKeyNone;
    static inline int hpPotionLimit = -1;
    static inline int hpPotionRemain = -1;
    static inline bool realTowerStageActive = false;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep("DemonRealmRecoveryRule", rt::StaticSpan::Scene,
                                                                    stageKey, hpPotionLimit, hpPotionRemain,
                                                                    realTowerStageActive);
};

}  // namespace game
