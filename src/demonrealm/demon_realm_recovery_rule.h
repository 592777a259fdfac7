// The demon realm's limit on health potions: a demon-realm stage allows HpPotionLimit of them.
//
// A demon-realm stage is the demon gate's encounter (other world 9 while the gate's encounter
// runs) at a difficulty above 5.
//
// Still partial: the inventory's potion use does not count against the limit yet (it is not
// built), so hpPotionUsed changes only where code sets it.
#pragma once

#include <string>

#include "platform/core/static_resets.h"

namespace game {

class StageManager;

class DemonRealmRecoveryRule {
public:
    static constexpr int HpPotionLimit = 10;
    // The realm's stages are the encounters above this difficulty.
    static constexpr int DifficultyAbove = 5;

    // A demon-realm stage is active at `stage`'s position; false without a stage manager.
    static bool IsDemonRealm(const StageManager* stage);
    // HpPotionLimit in the demon realm, -1 elsewhere.
    static int GetHpPotionLimit(const StageManager* stage);
    // The health potions the current demon-realm stage still allows (the limit less those used,
    // at least 0); -1 outside the realm.
    static int GetHpPotionRemain(const StageManager* stage);

    // HP potions 20000..20008, elixirs 21000..21008, HP percentage potions 21200..21204.
    static bool IsHpRecoveryItem(int item);
    // Whether `useCount` units of `item` may be used at `stage`'s position.
    static bool CanUseItem(int item, const StageManager* stage, int useCount);
    // False in the demon realm (no manual revival there), else true.
    static bool CanUseManualResurrection(const StageManager* stage);
    // The units of an HP recovery item the realm still allows, at most `requestedUseCount`.
    static int ClampHpRecoveryUseCount(int item, const StageManager* stage, int requestedUseCount);
    // Counts a use against the realm's allowance.
    static void ConsumeItem(int item, const StageManager* stage, int useCount);
    // The toast of a refused use: "ManualRevivalBlocked" (GoddessUI) for the resurrection potion,
    // else the built-in "demon_potion_blocked".
    static std::string GetBlockedMessage(int item);

    // Health potions used in the current demon-realm stage.
    static inline int hpPotionUsed = 0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("DemonRealmRecoveryRule", rt::StaticSpan::Scene, hpPotionUsed);
};

}  // namespace game
