// The drop rules of the demon realm's weapons and the global drop multiplier that every loot
// table multiplies its chances by.
//
// Each of the three demon bosses (0..2) drops its own weapon (SwordReal0003 + boss). The chance
// starts at BasePercent and grows by that much after every miss (a protected-store counter,
// 0..999); a win resets the counter.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class ArtifactManager;
class DurationSystem;
class EquipmentManager;
class InAppPurchaseManager;

class RealTowerWeaponDrop {
public:
    static constexpr int BossCount = 3;
    static constexpr double BasePercent = 0.2;
    static constexpr std::int32_t kMaxMisses = 999;
    static constexpr int kFirstWeapon = 103900;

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
    // GetMultiplier of the services on "GameManager" of the current scene; 1 without that object.
    static float CurrentMultiplier();

    // For a boss 0..2 its weapon id and true; otherwise 0 and false. Also the test of a valid
    // demon boss number.
    static bool TryGetWeapon(int boss, int& weapon);
    static bool ValidBoss(int boss) { return boss >= 0 && boss < BossCount; }

    // The protected key of demon boss `boss`'s weapon-drop miss counter; a boss outside 0..2 throws
    // std::out_of_range naming "boss" (callers check ValidBoss first).
    static std::string Key(int boss);
    // The stored counter of a boss, limited to 0..999; 0 for a boss outside 0..2.
    static std::int32_t GetMisses(int boss);

    // min(100, (misses limited to 0..999, + 1) x BasePercent x max(0, multiplier)); a multiplier
    // that is not finite counts as 1.
    static double ChancePercent(int misses, double multiplier);
    // The chance is 100 or more, or the roll is below it.
    static bool Wins(int misses, double multiplier, double rollPercent);
    // One weapon roll of `boss`: reads the counter, draws `rollPercent` once and decides with
    // Wins; a win spawns the weapon and stores 0, a miss stores the counter + 1 (at most 999).
    // False for a boss outside 0..2 (nothing drawn or stored).
    static bool Resolve(int boss, double multiplier, const std::function<double()>& rollPercent,
                        const std::function<void(int item)>& spawn);

    // The three bosses' miss counters (default 0), each limited to 0..999; no side effects.
    static std::array<std::int32_t, BossCount> ExportProgress();
    // Stores the counters of a loaded save, in boss order, each limited to 0..999; a boss without
    // an entry gets 0 and entries past the three bosses are ignored.
    static void ImportProgress(const std::vector<std::int32_t>& misses);
};

}  // namespace game
