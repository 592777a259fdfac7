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

class RealTowerWeaponDrop {
public:
    // The global drop multiplier: 1, or 1.2 while the drop potion's buff runs; plus 0.7; plus
    // the artifacts' drop bonus; plus 0.01 per point of the equipment's lucky-drop option; plus
    // the title drop bonus (TitleBonusType::DropPer). A missing argument adds nothing (and
    // without the timed-buff system the base is 1). With no buff, artifact, option or title the
    // multiplier is 1.7.
    static float GetMultiplier(const DurationSystem* durations, const ArtifactManager* artifacts,
                               const EquipmentManager* equipment);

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
