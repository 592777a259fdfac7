/*
 * Builds each boss's reward table, rolls it and keeps the miss counters that raise the chances.
 * Drop and Preview both start from Rewards and share CurrentChance, but only Drop changes
 * counters. Weapon rows are passed to RealTowerWeaponDrop, so their counters are not among those
 * that ExportProgress and ImportProgress carry.
 */
#include "demonrealm/demon_boss_rewards.h"

#include <algorithm>
#include <cmath>

#include "demonrealm/real_tower_weapon_drop.h"
#include "items/item_info.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"

namespace game {

namespace {

// The nine rows every boss number below DemonBossCount gets, in table order.
constexpr DemonBossRewards::Reward kCommonRows[] = {
    {DemonBossRewards::kEssence, DemonBossRewards::EssenceChancePercent},
    {DemonBossRewards::kRemnant, DemonBossRewards::RemnantChancePercent},
    {static_cast<int>(ItemInfo::Item::DemonsFang), 10.0f},
    {static_cast<int>(ItemInfo::Item::DemonsHorn), 10.0f},
    {static_cast<int>(ItemInfo::Item::DemonsCore), 10.0f},
    {static_cast<int>(ItemInfo::Item::JewelOfPotential), 2.0f},
    {static_cast<int>(ItemInfo::Item::JewelOfChaos), 3.0f},
    {static_cast<int>(ItemInfo::Item::JewelOfFate), 1.0f},
    {static_cast<int>(ItemInfo::Item::JewelOfAbyss), 0.3f},
};

// The boss of a gear piece or relic, -1 for anything else.
int SheetIndex(int item) {
    // Every gear base ends in 940, so 213941 gives 941 - 940 = boss 1. A base with another ending
    // would break this.
    if (DemonBossRewards::IsGear(item)) return item % 1000 - 940;
    if (DemonBossRewards::IsRelic(item)) return item - DemonBossRewards::kFirstRelic;
    return -1;
}

}  // namespace

bool DemonBossRewards::IsGear(int item) {
    for (int base : bases)
        if (item >= base && item < base + 3) return true;
    return false;
}

int DemonBossRewards::WeaponBoss(int item) {
    const int boss = item - RealTowerWeaponDrop::kFirstWeapon;
    return RealTowerWeaponDrop::ValidBoss(boss) ? boss : -1;
}

bool DemonBossRewards::Accumulates(int item) {
    // The range 13400..13404 covers the three relics, the essence and the remnant because their
    // ids are adjacent.
    return (item >= kFirstRelic && item <= kRemnant) || IsGear(item) || WeaponBoss(item) >= 0;
}

std::int32_t DemonBossRewards::GetMisses(int item) {
    // Weapons must branch off first: Accumulates accepts them too, and they would otherwise be
    // read under this class's own key.
    if (const int boss = WeaponBoss(item); boss >= 0) return RealTowerWeaponDrop::GetMisses(boss);
    if (!Accumulates(item)) return 0;
    // Clamped on reading as well, so a stored value out of range cannot distort a chance.
    return std::clamp(rt::SecurePrefs::getInt(ProgressKey(item), 0), 0, kMaxMisses);
}

float DemonBossRewards::SanitiseMultiplier(float multiplier) {
    // Tested before the max, which would turn NaN into 0 and so end all drops, and would let
    // infinity through.
    if (!std::isfinite(multiplier)) return 1.0f;
    return std::max(0.0f, multiplier);
}

float DemonBossRewards::Chance(float basePercent, float multiplier) {
    return std::clamp(SanitiseMultiplier(multiplier) * basePercent, 0.0f, 100.0f);
}

float DemonBossRewards::CurrentChance(const Reward& reward, float multiplier) {
    // The coming try counts too, so no misses means the plain base chance. An armour piece at 1 %
    // with 4 misses and multiplier 2 stands at 1 x 5 x 2 = 10 %. Rows without a counter stay at
    // one try.
    const float tries = static_cast<float>(GetMisses(reward.item) + 1);
    return std::clamp(SanitiseMultiplier(multiplier) * (reward.chance * tries), 0.0f, 100.0f);
}

std::vector<DemonBossRewards::Reward> DemonBossRewards::Rewards(int boss) {
    std::vector<Reward> rows;
    // Any other number gives an empty table, so Drop and Preview then do nothing.
    if (boss < 0 || boss >= DemonBossCount) return rows;
    int weapon = 0;
    // Only a boss with a weapon gets the set rows; Gear and Relic check nothing and would return
    // ids outside the sets for higher numbers.
    if (RealTowerWeaponDrop::TryGetWeapon(boss, weapon)) {
        // 1 weapon + 6 gear pieces + 1 relic + 9 common rows.
        rows.reserve(17);
        rows.push_back({weapon, static_cast<float>(RealTowerWeaponDrop::BasePercent)});
        for (int part = 0; part < 3; ++part) rows.push_back({Gear(boss, part), ArmorChancePercent});
        for (int part = 3; part < 6; ++part) rows.push_back({Gear(boss, part), AccessoryChancePercent});
        rows.push_back({Relic(boss), RelicChancePercent});
    }
    rows.insert(rows.end(), std::begin(kCommonRows), std::end(kCommonRows));
    return rows;
}

void DemonBossRewards::Drop(int boss, float multiplier, const std::function<double()>& roll,
                            const std::function<void(int item)>& spawn) {
    rt::SaveScope scope;
    for (const Reward& row : Rewards(boss)) {
        if (const int weaponBoss = WeaponBoss(row.item); weaponBoss >= 0) {
            RealTowerWeaponDrop::Resolve(weaponBoss, multiplier, roll, spawn);
            // Resolve has dealt with the weapon row; going on would roll it a second time.
            continue;
        }
        const std::int32_t misses = GetMisses(row.item);
        // Without a roll function each of these rows misses, because the chance is at most 100 and
        // the comparison is strict. The accumulating ones still count that miss.
        const double r = roll ? roll() : 100.0;
        const float chance = CurrentChance(row, multiplier);
        const bool hit = r < static_cast<double>(chance);
        // A hit resets the counter below even when there is no spawn function.
        if (hit && spawn) spawn(row.item);
        if (Accumulates(row.item))
            rt::SecurePrefs::setInt(ProgressKey(row.item), hit ? 0 : std::min(kMaxMisses, misses + 1));
    }
}

std::vector<MonsterDropItemInfo::MonsterDropItem> DemonBossRewards::Preview(int boss, int level, float multiplier) {
    std::vector<MonsterDropItemInfo::MonsterDropItem> rows;
    for (const Reward& reward : Rewards(boss)) {
        MonsterDropItemInfo::MonsterDropItem row;
        // Weapon rows need no special case here, since CurrentChance reaches their counter through
        // GetMisses.
        row.item.SettingItem(level, reward.item, 1);
        // nearbyint keeps the default rounding: a half goes to the even neighbour.
        row.perMul100 = static_cast<int>(std::nearbyint(static_cast<double>(CurrentChance(reward, multiplier)) * 100.0));
        row.accumPerOn = Accumulates(reward.item);
        rows.push_back(std::move(row));
    }
    return rows;
}

rt::Sprite DemonBossRewards::LoadIcon(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Every set item's name holds "Demon"; other icons leave at once.
    if (name.find("Demon") == std::string_view::npos) return {};
    // Only the gear pieces and relics have a sheet; find the one of that name.
    int item = 0;
    // Item 0 means not found yet and ends both loops once it changes.
    for (int boss = 0; boss < 3 && item == 0; ++boss) {
        for (int part = 0; part < 6 && item == 0; ++part)
            if (ItemInfo::GetItemEnumName(Gear(boss, part)) == name) item = Gear(boss, part);
        if (item == 0 && ItemInfo::GetItemEnumName(Relic(boss)) == name) item = Relic(boss);
    }
    const int sheet = SheetIndex(item);
    // Also catches item 0, so atlases is never indexed with -1.
    if (sheet < 0) return {};
    return rt::Art::sheetSprite(std::string(kSheetRoot) + atlases[static_cast<std::size_t>(sheet)], name);
}

const std::array<int, DemonBossRewards::kProgressItemCount>& DemonBossRewards::ProgressItems() {
    // Built once, on first use. The writes must fit kProgressItemCount: 3 x (6 + 1) + 2 = 23.
    // Exported counters carry no ids, only positions, so a changed order would give saved counts
    // to the wrong items.
    static const std::array<int, kProgressItemCount> items = [] {
        std::array<int, kProgressItemCount> ids{};
        std::size_t i = 0;
        for (int boss = 0; boss < 3; ++boss) {
            for (int part = 0; part < 6; ++part) ids[i++] = Gear(boss, part);
            ids[i++] = Relic(boss);
        }
        ids[i++] = kEssence;
        ids[i] = kRemnant;
        return ids;
    }();
    return items;
}

std::vector<std::int32_t> DemonBossRewards::ExportProgress() {
    std::vector<std::int32_t> misses;
    misses.reserve(kProgressItemCount);
    for (int item : ProgressItems()) misses.push_back(GetMisses(item));
    return misses;
}

void DemonBossRewards::ImportProgress(const std::vector<std::int32_t>& counts) {
    rt::SaveScope scope;
    const auto& items = ProgressItems();
    // Every counter is overwritten, so none survives from before the import: five counts set the
    // first five items and zero the other 18. Surplus counts are ignored.
    for (std::size_t i = 0; i < items.size(); ++i)
        rt::SecurePrefs::setInt(ProgressKey(items[i]), i < counts.size() ? std::clamp(counts[i], 0, kMaxMisses) : 0);
}

}  // namespace game
