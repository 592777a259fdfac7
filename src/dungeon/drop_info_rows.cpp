/*
 * Turns the loot rules of MonsterLoot into display rows. Gatekeeper and Lord clamp their tower and
 * difficulty, then append rows in the order they are shown. Equipment rows take their chance from
 * the item's counter, while the others take it from a chance call, a factor or a roll table. All
 * of them pass through Add, which filters the id and stores the chance as a whole number.
 * ChanceText formats a finished row from that number and its `fine` flag.
 */
#include "dungeon/drop_info_rows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dungeon/drop_info_box.h"
#include "items/item_info.h"
#include "monsters/monster_loot.h"

namespace game::DropInfoRows {

namespace {

constexpr int kTowers = MonsterLoot::kTowerCount;
constexpr int kLastTower = 12;

int Id(ItemInfo::Item item) { return static_cast<int>(item); }

// Rounds rather than truncates: 0.29 times 100 is 28.999... in floating point and must give 29,
// not 28. Negative chances count as 0.
int Hundredths(double percent) { return static_cast<int>(std::lround(std::max(percent, 0.0) * 100.0)); }

// Callers pass computed ids unchecked and rely on the filter here. The braces follow the field
// order of DropInfoRow, where skillOn comes before the chance although it is the last parameter
// here.
void Add(std::vector<DropInfoRow>& rows, int item, int frame, double percent, bool fine, bool skillOn = false) {
    if (ItemInfo::IsDefinedItem(item)) rows.push_back({item, frame, skillOn, Hundredths(percent), fine});
}

// The equipment row of `id`, whose counter is id + 13 d, rolled with `step`.
void Equipment(std::vector<DropInfoRow>& rows, int id, int d, int frame, int step, float m, bool weapon) {
    // Counters of one difficulty lie 13 apart from those of the next: id 40 at difficulty 2 reads
    // counter 40 + 26 = 66.
    const float chance = MonsterLoot::CounterChance(MonsterLoot::GetCounter(id + kTowers * d), static_cast<float>(step), m);
    Add(rows, id, frame, chance, false, weapon);
}

}  // namespace

std::vector<DropInfoRow> Gatekeeper(int t, int d, float m) {
    // A tower of 15 is read as 12 and a negative difficulty as 0. Difficulty gets no upper limit
    // here.
    t = std::clamp(t, 0, kLastTower);
    d = std::max(d, 0);
    std::vector<DropInfoRow> rows;
    const int k = MonsterLoot::MiddleBossCounterStep(d);
    Equipment(rows, MonsterLoot::EquipmentId(MonsterLoot::kSword, 2, t), d, 2, k, m, true);
    for (int kind : {MonsterLoot::kArmor, MonsterLoot::kHead, MonsterLoot::kShoes, MonsterLoot::kRing, MonsterLoot::kEarring})
        Equipment(rows, MonsterLoot::EquipmentId(kind, 2, t), d, 2, k, m, false);
    // The condition tests the difficulty, not `addition`, so an addition of 0 still gives a row
    // from difficulty 3 on.
    if (const int addition = MonsterLoot::GatekeeperStoneAddition(d, t); d >= 3)
        Add(rows, MonsterLoot::kReinforceStone, 2, MonsterLoot::StoneChance(addition, m), false);
    // The four demon parts come from two separate rolls: fang and horn from the one made with
    // false, bone and core from the other. The display order mixes them, so each lookup names its
    // own roll.
    const MonsterLoot::RollSteps pairA = MonsterLoot::MiddleBossDemonRoll(d, m, false);
    const MonsterLoot::RollSteps pairB = MonsterLoot::MiddleBossDemonRoll(d, m, true);
    Add(rows, MonsterLoot::kDemonsBone, 2, MonsterLoot::ChanceIn(pairB, MonsterLoot::kDemonsBone), true);
    Add(rows, MonsterLoot::kDemonsFang, 2, MonsterLoot::ChanceIn(pairA, MonsterLoot::kDemonsFang), true);
    Add(rows, MonsterLoot::kDemonsHorn, 2, MonsterLoot::ChanceIn(pairA, MonsterLoot::kDemonsHorn), true);
    Add(rows, MonsterLoot::kDemonsCore, 2, MonsterLoot::ChanceIn(pairB, MonsterLoot::kDemonsCore), true);
    const MonsterLoot::RollSteps jewels = MonsterLoot::MiddleBossJewelRoll(m);
    for (int jewel : {MonsterLoot::kJewelOfFate, MonsterLoot::kJewelOfPotential, MonsterLoot::kJewelOfChaos})
        Add(rows, jewel, 3, MonsterLoot::ChanceIn(jewels, jewel), true);
    return rows;
}

std::vector<DropInfoRow> Lord(int t, int d, float m) {
    t = std::clamp(t, 0, kLastTower);
    d = std::max(d, 0);
    std::vector<DropInfoRow> rows;
    const int k = MonsterLoot::BossCounterStep(d);
    Equipment(rows, MonsterLoot::EquipmentId(MonsterLoot::kSword, 3, t), d, 3, k, m, true);
    for (int kind : {MonsterLoot::kArmor, MonsterLoot::kHead, MonsterLoot::kShoes, MonsterLoot::kRing, MonsterLoot::kEarring})
        Equipment(rows, MonsterLoot::EquipmentId(kind, 3, t), d, 3, k, m, false);
    // No necklace at difficulty 0, one of rarity 2 at 1 to 3 and one of rarity 3 from 4 on. The
    // frame follows the rarity.
    if (d >= 1) {
        const int rarity = d > 3 ? 3 : 2;
        Equipment(rows, MonsterLoot::EquipmentId(MonsterLoot::kNecklace, rarity, t), d, rarity, k, m, false);
    }
    if (const int addition = MonsterLoot::LordStoneAddition(d, t); d >= 3)
        Add(rows, MonsterLoot::kReinforceStone, 2, MonsterLoot::StoneChance(addition, m), false);
    // A negative index means no ticket, while 0 is a valid one: it is the offset from
    // OtherWorldItem.
    if (const int j = MonsterLoot::TicketIndex(t, d); j >= 0)
        Add(rows, Id(ItemInfo::Item::OtherWorldItem) + j, 2, MonsterLoot::TicketChance(t, d, m), false);
    // Each demon part has the chance m * q and the emblem half of it: m = 2 and q = 0.5 give 1%
    // (stored as 100) and 0.5% (stored as 50).
    const float q = MonsterLoot::BossDemonFactor(d);
    for (int part : {MonsterLoot::kDemonsBone, MonsterLoot::kDemonsFang, MonsterLoot::kDemonsHorn, MonsterLoot::kDemonsCore})
        Add(rows, part, 2, m * q, true);
    Add(rows, Id(ItemInfo::Item::DemonsEmblem), 2, 0.5f * m * q, true);
    if (d > 1) {
        const MonsterLoot::RollSteps scrolls = MonsterLoot::BossScrollRoll(d, m);
        Add(rows, Id(ItemInfo::Item::DemonsBrightHorn), 2, m * MonsterLoot::BossBrightHornFactor(d), true);
        for (ItemInfo::Item item : {ItemInfo::Item::GoldenScroll, ItemInfo::Item::ExperienceBook})
            Add(rows, Id(item), 2, MonsterLoot::ChanceIn(scrolls, Id(item)), true);
    }
    // The items of this roll depend on tower and difficulty, so the rows are read from its steps
    // instead of a fixed list. An empty roll adds none.
    const MonsterLoot::RollSteps energy = MonsterLoot::BossEnergyRoll(t, d, m);
    for (int i = 0; i < energy.count; ++i) {
        const int item = energy.steps[static_cast<std::size_t>(i)].item;
        Add(rows, item, 3, MonsterLoot::ChanceIn(energy, item), true);
    }
    const MonsterLoot::RollSteps jewelsA = MonsterLoot::BossJewelRollA(d, m);
    const MonsterLoot::RollSteps jewelsB = MonsterLoot::BossJewelRollB(d, m);
    Add(rows, MonsterLoot::kJewelOfFate, 3, MonsterLoot::ChanceIn(jewelsB, MonsterLoot::kJewelOfFate), true);
    Add(rows, MonsterLoot::kJewelOfPotential, 3, MonsterLoot::ChanceIn(jewelsA, MonsterLoot::kJewelOfPotential), true);
    Add(rows, MonsterLoot::kJewelOfChaos, 3, MonsterLoot::ChanceIn(jewelsA, MonsterLoot::kJewelOfChaos), true);
    Add(rows, MonsterLoot::kJewelOfChance, 3, MonsterLoot::ChanceIn(jewelsB, MonsterLoot::kJewelOfChance), true);
    Add(rows, MonsterLoot::kJewelOfAbyss, 3, MonsterLoot::ChanceIn(jewelsB, MonsterLoot::kJewelOfAbyss), true);
    return rows;
}

std::string ChanceText(const DropInfoRow& row) {
    return row.fine ? DropInfoBox::FineChance(row.per) : DropInfoBox::FineNumber(row.per);
}

}  // namespace game::DropInfoRows
