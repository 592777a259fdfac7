// The rewards of the demon realm's bosses: their reward tables, the pity counters of the rare
// rows, the roll, the drop preview of the goddess panel, the icons of the set items (which live
// in the reward sheets below "Images/DemonSets/" rather than under a path of their own) and the
// export and import of the counters for saves.
//
// Boss b (0..2) owns a weapon (RealTowerWeaponDrop), six gear pieces (bases[part] + b) and a
// relic (13400 + b). The gear, relics, essence and remnant keep a miss counter in the protected
// store under "DemonRewardMisses_v1_" + id (0..999): the chance of a row is its base x (misses +
// 1) x the drop multiplier, and a hit resets the counter.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "items/monster_drop_item_info.h"
#include "platform/render/sprite.h"

namespace game {

class DemonBossRewards {
public:
    // The first gear item of each kind (armour, head, shoes, ring, necklace, earring); boss b's
    // piece of a kind is its base + b.
    static constexpr std::array<int, 6> bases = {203940, 213940, 223940, 303940, 313940, 323940};
    // The reward sheet (and set) name of each boss.
    static constexpr std::array<const char*, 3> atlases = {"BlackMoon", "Bloodshadow", "CrimsonLotus"};
    static constexpr const char* kSheetRoot = "Images/DemonSets/";

    static constexpr float ArmorChancePercent = 1.0f;
    static constexpr float AccessoryChancePercent = 0.6f;
    static constexpr float RelicChancePercent = 5.0f;
    static constexpr float EssenceChancePercent = 10.0f;
    static constexpr float RemnantChancePercent = 5.0f;
    // Boss numbers below this get the common rows of the table.
    static constexpr int DemonBossCount = 13;
    static constexpr int kFirstRelic = 13400;
    static constexpr int kEssence = 13403;
    static constexpr int kRemnant = 13404;
    static constexpr std::int32_t kMaxMisses = 999;

    struct Reward {
        int item = 0;
        float chance = 0.0f;  // percent
        bool operator==(const Reward&) const = default;
    };

    // A gear piece of a demon boss (any of the six kinds, bosses 0..2).
    static bool IsGear(int item);
    static bool IsRelic(int item) { return item >= kFirstRelic && item < kFirstRelic + 3; }
    // bases[part] + boss (no check: callers pass 0..5 and 0..2).
    static int Gear(int boss, int part) { return bases[static_cast<std::size_t>(part)] + boss; }
    static int Relic(int boss) { return kFirstRelic + boss; }
    // The boss whose demon weapon `item` is, or -1.
    static int WeaponBoss(int item);
    // Rows that keep pity: relics, essence, remnant, gear pieces and the demon weapons.
    static bool Accumulates(int item);
    static std::string ProgressKey(int item) { return "DemonRewardMisses_v1_" + std::to_string(item); }
    // The miss counter of an item (a weapon: its boss's weapon counter), limited to 0..999; 0 for
    // an item that keeps none.
    static std::int32_t GetMisses(int item);

    // The multiplier as the chances use it: not finite counts as 1, negative as 0.
    static float SanitiseMultiplier(float multiplier);
    // sanitised multiplier x basePercent, limited to 0..100.
    static float Chance(float basePercent, float multiplier);
    // sanitised multiplier x reward.chance x (GetMisses(reward.item) + 1), limited to 0..100.
    static float CurrentChance(const Reward& reward, float multiplier);

    // The reward table of `boss`: for 0..2 the weapon, the six gear pieces, the relic, then the
    // nine common rows; 3..12 the common rows only; any other number none.
    static std::vector<Reward> Rewards(int boss);
    // Rolls every row of Rewards(boss) independently: `roll` gives a percent per drawn row and
    // `spawn` creates a dropped item. A weapon row goes through RealTowerWeaponDrop::Resolve; an
    // accumulating row stores 0 after a hit and its counter + 1 (at most 999) after a miss. All
    // counter changes are one save commit.
    static void Drop(int boss, float multiplier, const std::function<double()>& roll,
                     const std::function<void(int item)>& spawn);
    // The drop preview of the goddess panel: a record of each row's item at `level` with count 1,
    // its current chance in hundredths of a percent (nearest, halves to even) and whether it keeps
    // pity. Stores nothing.
    static std::vector<MonsterDropItemInfo::MonsterDropItem> Preview(int boss, int level, float multiplier);

    // The icon of the demon reward item or relic named by the text after the last "/" of `path`,
    // taken from its boss's reward sheet; an invalid sprite for anything else.
    static rt::Sprite LoadIcon(std::string_view path);

    // The number of demon reward items that keep a miss counter.
    static constexpr int kProgressItemCount = 23;
    // The accumulating items in save order: for each boss its six gear pieces then its relic;
    // then the essence and the remnant.
    static const std::array<int, kProgressItemCount>& ProgressItems();
    // GetMisses of ProgressItems in order; no side effects.
    static std::vector<std::int32_t> ExportProgress();
    // Stores counts[i] (limited to 0..999) for each progress item i, 0 where counts is shorter;
    // one save commit.
    static void ImportProgress(const std::vector<std::int32_t>& counts);
};

}  // namespace game
