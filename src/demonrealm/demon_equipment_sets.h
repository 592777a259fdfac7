// The equipment sets of the three demon bosses (0 black moon, 1 blood shadow, 2 crimson lotus).
//
// A set's pieces are the boss's six gear items (DemonBossRewards::bases + boss), its demon realm
// weapon and, while it is the preset's crafted main artifact, its relic. Count says how many
// pieces a worn list holds, Bonus what a count adds to one equipment option total, and
// AffectedOptions lists the options whose totals or derived values a count can change, so the
// equipment recomputes exactly those when a count moves. All members are static and allocate
// nothing.
//
// Still partial: the set descriptions of the item popup are not built yet (their texts are not in
// the string tables), so ShowInContents hides the tooltip for every item and Describe is empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "items/item_info.h"

namespace game {

struct EquipmentClass;

}  // namespace game

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class DemonEquipmentSets {
public:
    static constexpr int bossNum = 3;
    // The artifact number of boss 0's relic; boss b's is this + b.
    static constexpr int firstRelicArtifact = 98;

    // The piece counts of the set tiers 0 to 3.
    static constexpr std::array<int, 4> Thresholds = {2, 5, 7, 9};

    // In the order in which the equipment recomputes them.
    static constexpr std::array<ItemInfo::ItemOption, 11> AffectedOptions = {
        ItemInfo::ItemOption::NormalSp,      ItemInfo::ItemOption::FireSp,         ItemInfo::ItemOption::BleedingChance,
        ItemInfo::ItemOption::AttackSpeed,   ItemInfo::ItemOption::DecreaseDamage, ItemInfo::ItemOption::DecreaseMP,
        ItemInfo::ItemOption::SkillDelay,    ItemInfo::ItemOption::MpStealChance,  ItemInfo::ItemOption::HpStealChance,
        ItemInfo::ItemOption::HpStealPercent, ItemInfo::ItemOption::HP,
    };

    // Pieces of `boss`'s set in a worn list, 0 to 9; 0 for a boss outside 0 to 2 or no list.
    // Only slots 1 to 10 count, each at most once: a non-weapon slot counts when it holds one of
    // the boss's gear pieces, the three weapon slots together count at most once, for the boss's
    // demon realm weapon; one more when `artifactCrafted` and `mainArtifact` is the boss's relic.
    static int Count(const std::vector<EquipmentClass>* items, int boss, int mainArtifact, bool artifactCrafted);

    // What `boss`'s set with `count` pieces adds to the total of `option`; the tiers add up. 0
    // for a boss outside 0 to 2. The 9-piece tier adds no option amount.
    static std::int64_t Bonus(int boss, int count, ItemInfo::ItemOption option);

    // True when `item` is the demon realm weapon of `boss` (0 to 2).
    static bool IsSetWeapon(int item, int boss);
    // True when `item` is one of `boss`'s six gear pieces.
    static bool IsSetGear(int item, int boss);

    // The set tooltip of an item popup's option list: the child "Contents" of `parent` shows the
    // item's set description in its "Text", and hides when there is none (every item for now).
    static void ShowInContents(rt::GameObject& parent, const ItemInfo& item);

    // The rich-text description of set `setIndex` that the relic artifacts' ability text ends
    // with; empty outside 0 to 2 (and, until the descriptions are built, for every set).
    static std::string Describe(int setIndex);

    // Maximum-health fraction of the black-moon set.
    static double MaxHpBonus(int blackMoonCount) { return blackMoonCount >= 7 ? 0.1 : 0.0; }
};

}  // namespace game
