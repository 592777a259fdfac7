#include "dungeon/drop_info_rows.h"

#include <algorithm>
#include <array>
#include <string>

#include "dungeon/drop_info_box.h"
#include "items/item_info.h"
#include "monsters/monster_loot.h"
#include "platform/data/secure_prefs.h"

namespace game::DropInfoRows {

namespace {

constexpr int kTowers = 13;
constexpr int kLastTower = 12;
constexpr const char* kTokenCounterPrefix = "GetLastBossKillAndGet";

constexpr std::array<int, 9> kG = {3, 2, 2, 1, 1, 1, 1, 1, 1};
constexpr std::array<int, 9> kC = {3, 2, 2, 2, 2, 1, 1, 1, 1};
constexpr std::array<int, 9> kQ = {100, 200, 300, 350, 400, 400, 400, 400, 400};
constexpr std::array<int, 9> kP = {200, 400, 600, 900, 1200, 1200, 1200, 1200, 1200};

int At(const std::array<int, 9>& table, int d) { return table[static_cast<std::size_t>(std::clamp(d, 0, 8))]; }

int Id(ItemInfo::Item item) { return static_cast<int>(item); }

// The equipment row of `base` + t: its chance `step` plus the counter of base + 13 d + t.
DropInfoRow Equipment(int base, int t, int d, int frame, int step, bool weapon) {
    const int id = base + t;
    return {id, frame, weapon, step + MonsterLoot::GetCounter(id + kTowers * d), false};
}

void Add(std::vector<DropInfoRow>& rows, const DropInfoRow& row) {
    if (ItemInfo::IsDefinedItem(row.item)) rows.push_back(row);
}

void DemonParts(std::vector<DropInfoRow>& rows, int per) {
    for (ItemInfo::Item part : {ItemInfo::Item::DemonsBone, ItemInfo::Item::DemonsFang, ItemInfo::Item::DemonsHorn,
                                ItemInfo::Item::DemonsCore})
        Add(rows, {Id(part), 2, false, per, true});
}

}  // namespace

std::vector<DropInfoRow> Gatekeeper(int t, int d) {
    t = std::clamp(t, 0, kLastTower);
    std::vector<DropInfoRow> rows;
    const int g = At(kG, d);
    Add(rows, Equipment(102000, t, d, 2, g, true));
    for (int base : {202000, 212000, 222000, 302000, 322000}) Add(rows, Equipment(base, t, d, 2, g, false));
    if (d >= 3)
        Add(rows, {Id(ItemInfo::Item::ReinforceStone), 2, false,
                   MonsterLoot::GetCounter(MonsterLoot::kReinforceStone) + MonsterLoot::GatekeeperStoneAddition(d, t), false});
    DemonParts(rows, At(kQ, d));
    for (ItemInfo::Item jewel : {ItemInfo::Item::JewelOfFate, ItemInfo::Item::JewelOfPotential, ItemInfo::Item::JewelOfChaos})
        Add(rows, {Id(jewel), 3, false, 10 * (d + 1), true});
    return rows;
}

std::vector<DropInfoRow> Lord(int t, int d, bool legendColumn) {
    t = std::clamp(t, 0, kLastTower);
    std::vector<DropInfoRow> rows;
    const int c = At(kC, d);
    Add(rows, Equipment(103000, t, d, 3, c, true));
    for (int base : {203000, 213000, 223000, 303000, 323000}) Add(rows, Equipment(base, t, d, 3, c, false));
    if (d >= 4) Add(rows, Equipment(313000, t, d, 3, c, false));
    else if (d >= 1) Add(rows, Equipment(312000, t, d, 2, c, false));
    if (d >= 3)
        Add(rows, {Id(ItemInfo::Item::ReinforceStone), 2, false,
                   MonsterLoot::GetCounter(MonsterLoot::kReinforceStone) + MonsterLoot::LordStoneAddition(d, t), false});
    if (t == kLastTower || d >= 1) {
        const int j = t == kLastTower ? d : d - 1;
        const int base = t == kLastTower ? 12 : 7;
        Add(rows, {Id(ItemInfo::Item::OtherWorldItem) + j, 2, false,
                   base + rt::SecurePrefs::getInt(kTokenCounterPrefix + std::to_string(j), 0), false});
    }
    const int p = At(kP, d);
    DemonParts(rows, p);
    Add(rows, {Id(ItemInfo::Item::DemonsEmblem), 2, false, p / 2, true});
    if (d >= 2) {
        const int per = legendColumn ? std::min(p, 200 * (d - 1)) : 200 * (d - 1);
        for (ItemInfo::Item item : {ItemInfo::Item::DemonsBrightHorn, ItemInfo::Item::GoldenScroll,
                                    ItemInfo::Item::ExperienceBook})
            Add(rows, {Id(item), 2, false, per, true});
    }
    if (t == kLastTower) {
        Add(rows, {Id(ItemInfo::Item::LightningEnergy), 3, false, 15 * (d + 1), true});
        Add(rows, {Id(ItemInfo::Item::SoulEnergy), 3, false, 15 * (d + 1), true});
    } else {
        ItemInfo::Item energy = ItemInfo::Item::SoulEnergy;
        if (t == 2 || t == 6 || t == 7 || t == 10) energy = ItemInfo::Item::FireEnergy;
        else if (t == 3 || t == 8 || t == 11) energy = ItemInfo::Item::IceEnergy;
        else if (t == 4 || t == 5) energy = ItemInfo::Item::LightningEnergy;
        Add(rows, {Id(energy), 3, false, 25 * (d + 1), true});
    }
    const std::array<int, 5> jewelPer = legendColumn ? std::array<int, 5>{50, 40, 50, 5, 5 * (d + 1)}
                                                     : std::array<int, 5>{40, 40, 40, 2, 2 * (d + 1)};
    const ItemInfo::Item jewels[] = {ItemInfo::Item::JewelOfFate, ItemInfo::Item::JewelOfPotential,
                                     ItemInfo::Item::JewelOfChaos, ItemInfo::Item::JewelOfChance,
                                     ItemInfo::Item::JewelOfAbyss};
    for (std::size_t i = 0; i < 5; ++i) Add(rows, {Id(jewels[i]), 3, false, jewelPer[i], true});
    return rows;
}

std::string ChanceText(const DropInfoRow& row) {
    return row.fine ? DropInfoBox::FineChance(row.per) : DropInfoBox::WholeChance(row.per);
}

}  // namespace game::DropInfoRows
