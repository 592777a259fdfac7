// The demon realm's limit on health recovery: a demon-realm stage allows HpPotionLimit uses of
// the HP recovery items (HP potions, elixirs, HP percentage potions); every other item, and every
// item outside the realm, is not limited. The resurrection potion is not allowed in the realm.
//
// A demon-realm stage is the demon gate's encounter (other world 9 while the gate's encounter
// runs) at a difficulty above 5. Each stage has its own allowance: the rule remembers the key of
// the stage it counted for (difficulty x 10000 + world type x 100 + floor of where the player
// stands), and the first question about an item on a stage with another key (CanUseItem,
// ClampHpRecoveryUseCount, ConsumeItem) starts a fresh allowance. The displays read the
// allowance through GetHpPotionRemain, which answers a full allowance for a stage not counted
// yet without changing anything.
#pragma once

#include <string>

#include "items/item_info.h"
#include "platform/core/static_resets.h"

namespace game {

class StageManager;

class DemonRealmRecoveryRule {
public:
    static constexpr int HpPotionLimit = 10;
    // The realm's stages are the encounters above this difficulty.
    static constexpr int DifficultyAbove = 5;
    static constexpr int ResurrectionPotion = static_cast<int>(ItemInfo::Item::ResurrectionPotion);
    // rememberedStageKey before any stage was counted.
    static constexpr int NoStage = -1;

    // A demon-realm stage is active at `stage`'s position; false without a stage manager.
    static bool IsDemonRealm(const StageManager* stage);
    // HpPotionLimit in the demon realm, -1 elsewhere.
    static int GetHpPotionLimit(const StageManager* stage);
    // The HP recovery uses the current demon-realm stage still allows (the limit less those
    // used, at least 0; the whole limit on a stage other than the one counted); -1 outside.
    static int GetHpPotionRemain(const StageManager* stage);
    // The key of the position `stage` stands on (difficulty x 10000 + type x 100 + floor).
    static int StageKey(const StageManager& stage);

    // HP potions 20000..20008, elixirs 21000..21008, HP percentage potions 21200..21204: the HP
    // and elixir kinds of ItemInfo::IsPotionType.
    static bool IsHpRecoveryItem(int item);
    // Whether `useCount` units of `item` may be used at `stage`'s position: the resurrection
    // potion only outside the realm; inside it an HP recovery item while the allowance covers
    // max(1, useCount); everything else always.
    static bool CanUseItem(int item, const StageManager* stage, int useCount);
    // False in the demon realm (no manual revival there), else true.
    static bool CanUseManualResurrection(const StageManager* stage);
    // In the realm, for an HP recovery item: min(requested, allowance left, at least 0);
    // otherwise the request.
    static int ClampHpRecoveryUseCount(int item, const StageManager* stage, int requestedUseCount);
    // In the realm, for an HP recovery item: counts max(1, useCount) uses, up to the limit;
    // otherwise nothing.
    static void ConsumeItem(int item, const StageManager* stage, int useCount);
    // The toast of a refused use: "ManualRevivalBlocked" (GoddessUI) for the resurrection potion,
    // else the built-in "demon_potion_blocked".
    static std::string GetBlockedMessage(int item);

    // HP recovery uses counted on the remembered stage.
    static inline int hpPotionUsed = 0;
    static inline int rememberedStageKey = NoStage;

private:
    // Starts a fresh allowance when `stage` is a realm stage other than the remembered one; true
    // when `stage` is in the realm.
    static bool EnterStage(const StageManager* stage);

    static inline const bool staticResets_ =
        rt::StaticResets::keep("DemonRealmRecoveryRule", rt::StaticSpan::Scene, hpPotionUsed, rememberedStageKey);
};

}  // namespace game
