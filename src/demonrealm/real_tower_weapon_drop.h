// The drop rules of the demon realm's weapons and the global drop multiplier that every loot
// table multiplies its chances by.
//
// Still partial: only GetMultiplier and the export of the stored miss counters exist. The
// weapon's drop chance (ChancePercent), the player's current multiplier read from "GameManager"
// (CurrentMultiplier), the per-weapon miss query (GetMisses) and the demon bosses' weapon ids
// (TryGetWeapon) are not built yet.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ArtifactManager;
class DurationSystem;
class EquipmentManager;
class InAppPurchaseManager;

class RealTowerWeaponDrop {
public:
    // The global drop multiplier: 1, or 1.2 while the drop potion's buff has at least 1 s left;
    // with the shop manager, plus each owned costume's share (the first holy knight 0.15, the first
    // gold knight 0.25, the second holy knight 0.2, the Santa knight 0.1); plus the artifacts' drop
    // bonus; plus 0.01 per point of the equipment's lucky-drop option; plus the title drop bonus
    // (TitleBonusType::DropPer). A missing argument adds nothing (and without the timed-buff
    // system the base is 1). A new player, who owns only the two first costumes, with no buff,
    // artifact, option or title has 1.4.
    static float GetMultiplier(const DurationSystem* durations, const InAppPurchaseManager* shop,
                               const ArtifactManager* artifacts, const EquipmentManager* equipment);
    static constexpr float kHolyKnight0Share = 0.15f;
    static constexpr float kGoldKnight0Share = 0.25f;
    static constexpr float kHolyKnight1Share = 0.2f;
    static constexpr float kSantaKnightShare = 0.1f;

    static constexpr int kBossCount = 3;
    static constexpr std::int32_t kMaxMisses = 999;
    // The protected key of demon boss `boss`'s weapon-drop miss counter.
    static std::string MissesKey(int boss) { return "RealTowerWeaponMisses_v1_" + std::to_string(boss); }
    // The three bosses' miss counters (default 0), each limited to 0..999; no side effects.
    static std::array<std::int32_t, kBossCount> ExportProgress();
    // Stores the counters of a loaded save, in boss order, each limited to 0..999; entries past
    // the three bosses are ignored and a boss without an entry keeps its stored counter.
    static void ImportProgress(const std::vector<std::int32_t>& misses);
};

}  // namespace game
