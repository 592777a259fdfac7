// The equipment's per-frame work and its option totals, with a full preset of ten worn items
// (seven demon set pieces among them) on an equipment manager of no host:
//   BM_DemonSetRefreshUnchanged  the end-of-frame refresh when no set count changed: three set
//                                counts over the current list and nothing recomputed;
//                                budget_percent is its share of the 16.7 ms frame;
//   BM_EquipmentOptionTotal      one GetEquipmentOption: the walk over the list and the three
//                                set counts it adds the bonuses of.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "demonrealm/demon_boss_rewards.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"

namespace {

using Op = game::ItemInfo::ItemOption;
using Slot = game::EquipmentManager::EquipmentSlot;

constexpr double kFrameBudgetUs = 1'000'000.0 / 60.0;

std::shared_ptr<game::ItemInfo> Piece(int id, Op op, std::int64_t value) {
    auto it = std::make_shared<game::ItemInfo>();
    it->item = static_cast<game::ItemInfo::Item>(id);
    it->itemType = game::ItemInfo::ItemType::Equipment;
    it->equipType = game::ItemInfo::GetItemEquipmentType(id);
    it->itemOptionNum = 1;
    it->itemOptions = std::vector<Op>{op};
    it->equipmentOptionValues = std::vector<std::int64_t>{value};
    return it;
}

// Weapons in all three slots, the crimson lotus pieces in the seven gear slots.
void WearFullPreset(game::EquipmentManager& eq) {
    eq.equipItemInfos = {};
    auto& list = eq.equipItemInfos[0];
    const auto& bases = game::DemonBossRewards::bases;
    list.emplace_back(Piece(static_cast<int>(game::ItemInfo::Item::SwordReal0003) + 2, Op::Attack, 100),
                      static_cast<int>(Slot::Weapon0));
    list.emplace_back(Piece(static_cast<int>(game::ItemInfo::Item::Bow0000), Op::Attack, 80),
                      static_cast<int>(Slot::Weapon1));
    list.emplace_back(Piece(static_cast<int>(game::ItemInfo::Item::Sword0000), Op::Attack, 60),
                      static_cast<int>(Slot::Weapon2));
    const Slot gear[] = {Slot::Armor, Slot::Head, Slot::Shoes, Slot::Ring0, Slot::Necklace, Slot::Ring1, Slot::Earring};
    const int kinds[] = {0, 1, 2, 3, 4, 3, 5};
    for (int i = 0; i < 7; ++i)
        list.emplace_back(Piece(bases[static_cast<std::size_t>(kinds[i])] + 2, Op::FireSp, 5),
                          static_cast<int>(gear[i]));
    eq.demonSetsReady = true;
}

void BM_DemonSetRefreshUnchanged(benchmark::State& state) {
    game::EquipmentManager eq;
    WearFullPreset(eq);
    eq.RefreshDemonSetBonuses();  // the first refresh recomputes; the measured ones find no change
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        eq.RefreshDemonSetBonuses();
        benchmark::DoNotOptimize(eq.lastDemonSetCounts);
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
    const double n = static_cast<double>(state.iterations());
    if (n > 0) state.counters["budget_percent"] = 100.0 * spent.count() / n / kFrameBudgetUs;
}
BENCHMARK(BM_DemonSetRefreshUnchanged);

void BM_EquipmentOptionTotal(benchmark::State& state) {
    game::EquipmentManager eq;
    WearFullPreset(eq);
    for (auto _ : state) benchmark::DoNotOptimize(eq.GetEquipmentOption(Op::FireSp));
}
BENCHMARK(BM_EquipmentOptionTotal);

}  // namespace
