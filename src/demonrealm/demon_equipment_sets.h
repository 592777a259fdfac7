// The equipment sets of the three demon bosses (0 black moon, 1 blood shadow, 2 crimson lotus).
//
// A set's pieces are the boss's six gear items (DemonBossRewards::bases + boss), its demon realm
// weapon and, while it is the preset's crafted main artifact, its relic. Count says how many
// pieces a worn list holds, Bonus what a count adds to one equipment option total, and
// AffectedOptions lists the options whose totals or derived values a count can change, so the
// equipment recomputes exactly those when a count moves. Describe builds the rich-text set
// description of the item popups and the relic abilities from the "ItemEquipment" texts
// "DemonSet<n>", "DemonSetFinal<n>", "DemonSetMaxHp" and "DemonSetRule". All members are static.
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

    // The set an item belongs to: a gear piece's or relic's boss, a demon weapon's boss; -1 for
    // any other item.
    static int BossFor(int item);

    // Pieces of `boss`'s set in a worn list, 0 to 9; 0 for a boss outside 0 to 2 or no list.
    // Only slots 1 to 10 count, each at most once: a non-weapon slot counts when it holds one of
    // the boss's gear pieces, the three weapon slots together count at most once, for the boss's
    // demon realm weapon; one more when `artifactCrafted` and `mainArtifact` is the boss's relic.
    static int Count(const std::vector<EquipmentClass>* items, int boss, int mainArtifact, bool artifactCrafted);

    // What `boss`'s set with `count` pieces adds to the total of `option`; the tiers add up. 0
    // for a boss outside 0 to 2. The 9-piece tier adds no option amount.
    static std::int64_t Bonus(int boss, int count, ItemInfo::ItemOption option);

    // The option and value of one line of the bonus table: part 0 is a tier's first line, part 1
    // the second line of tier 2 (AttackSpeed + 5 for every set; set 0 shows it as its
    // maximum-health bonus and adds no option for it). Number and 0 for any other line.
    static ItemInfo::ItemOption Option(int boss, int tier, int part);
    static std::int64_t Value(int boss, int tier, int part);
    // The display text of a line: the final effect's text for tier 3, the maximum-health text for
    // set 0's second line of tier 2, otherwise "<option name> +<value>%".
    static std::string Effect(int boss, int tier, int part);

    // True when `item` is the demon realm weapon of `boss` (0 to 2).
    static bool IsSetWeapon(int item, int boss);
    // True when `item` is one of `boss`'s six gear pieces.
    static bool IsSetGear(int item, int boss);

    // The set tooltip of an item popup's option list: the child "Contents" of `parent` shows the
    // item's set description (without its leading line breaks) in its child "Text", and hides
    // when the item belongs to no set.
    static void ShowInContents(rt::GameObject& parent, const ItemInfo& item);

    // The rich-text description of set `setIndex`, counted with the pieces the equipment manager
    // on "GameManager" holds (0 without one): a heading with the count "(n/9)", one line per tier
    // ("#9DDDAD" when reached, "#A9A3B5" when not) and the set rule. It starts with a line break,
    // as the relic artifacts' ability text ends with it. Empty outside 0 to 2.
    static std::string Describe(int setIndex);
    // Describe(BossFor(item)).
    static std::string Describe(const ItemInfo& item) { return Describe(BossFor(item.id())); }
    // The description for a given piece count (0 to 9).
    static std::string DescribeWithCount(int setIndex, int count);

    // Maximum-health fraction of the black-moon set.
    static double MaxHpBonus(int blackMoonCount) { return blackMoonCount >= 7 ? 0.1 : 0.0; }
};

}  // namespace game
