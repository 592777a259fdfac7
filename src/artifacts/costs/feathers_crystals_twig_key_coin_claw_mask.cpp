// Upgrade costs of the feathers, crystals, twig, key, coin, claw and mask (artifacts 0 to 12).
//
// The feathers and crystals cost Zirl alone, one entry a list. The twig, key, coin, claw and mask
// cost pieces of their own material item and then Zirl; the twig, key, coin and claw are created
// (list 0) for the material alone.
#include "artifacts/costs/artifact_costs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Item = ItemInfo::Item;



// ---------------------------------------------------------------- Zirl only, list 0 to 9

constexpr std::array<int, 10> kLightFeather{300, 600, 900, 1500, 3000, 4500, 7000, 12000, 20000, 36000};
// Red feather, wonderful feather and yellow crystal; the black feather has its first five lists.
constexpr std::array<int, 10> kFeatherSchedule{1000, 2000, 3500, 6000, 11000, 18000, 30000, 42000, 55000, 70000};
constexpr std::array<int, 10> kGreenCrystal{800, 1500, 2700, 5000, 9000, 15000, 25000, 35000, 45000, 60000};
// Red crystal and blue crystal.
constexpr std::array<int, 10> kCrystalSchedule{1200, 2200, 3800, 7000, 12000, 20000, 32000, 45000, 60000, 75000};

// ---------------------------------------------------------------- material and Zirl

// Golden twig and red key.
constexpr std::array<Step, 5> kTwigKey{{{1, 0}, {1, 500}, {1, 1000}, {1, 2000}, {2, 5000}}};

constexpr std::array<Step, 5> kHaetaeMask{{{3, 4000}, {4, 15000}, {6, 30000}, {8, 50000}, {10, 70000}}};

// Lists 0 to 19, the same for the coin and the claw.
constexpr std::array<Step, 20> kFragmentsStart{{
    {3, 0},        {4, 1000},     {5, 3000},     {6, 7000},     {7, 12000},
    {8, 20000},    {9, 30000},    {10, 45000},   {10, 60000},   {10, 75000},
    {15, 100000},  {15, 125000},  {20, 150000},  {20, 175000},  {25, 200000},
    {30, 225000},  {35, 250000},  {40, 275000},  {45, 300000},  {50, 350000},
}};

// Lists from 20 on that are written out.
constexpr std::array<Step, 10> kGoldenCoinMiddle{{
    {55, 400000}, {60, 450000}, {70, 500000}, {80, 600000}, {90, 750000},
    {100, 900000}, {110, 1050000}, {120, 1200000}, {140, 1400000}, {160, 1500000},
}};
constexpr std::array<Step, 5> kRedClawMiddle{{
    {60, 450000}, {70, 600000}, {80, 750000}, {90, 900000}, {100, 1100000},
}};

// A run of five lists: a fixed count, and Zirl from `firstZirl` rising 200000 a list.
constexpr void AppendRun(std::span<Step> out, std::size_t from, int count, int firstZirl) {
    for (std::size_t i = 0; i < 5; ++i) out[from + i] = {count, firstZirl + 200000 * static_cast<int>(i)};
}

// Golden coin, lists 0 to 39: the written lists, then 180 fragments from 1700000 Zirl (lists 30
// to 34) and 210 fragments from 2700000 Zirl (lists 35 to 39).
constexpr std::array<Step, 40> kGoldenCoin = [] {
    std::array<Step, 40> s{};
    std::size_t n = 0;
    for (const Step& step : kFragmentsStart) s[n++] = step;
    for (const Step& step : kGoldenCoinMiddle) s[n++] = step;
    AppendRun(s, 30, 180, 1700000);
    AppendRun(s, 35, 210, 2700000);
    return s;
}();

// Red claw, lists 0 to 34: the written lists, then 120 fragments from 1300000 Zirl (lists 25 to
// 29) and 150 fragments from 2300000 Zirl (lists 30 to 34).
constexpr std::array<Step, 35> kRedClaw = [] {
    std::array<Step, 35> s{};
    std::size_t n = 0;
    for (const Step& step : kFragmentsStart) s[n++] = step;
    for (const Step& step : kRedClawMiddle) s[n++] = step;
    AppendRun(s, 25, 120, 1300000);
    AppendRun(s, 30, 150, 2300000);
    return s;
}();

// Appends one Zirl entry to each list, as many lists as both the row and the schedule have.
void AppendZirlOnly(Row& row, std::span<const int> zirl) {
    const std::size_t lists = std::min(row.needsItems.size(), zirl.size());
    for (std::size_t l = 0; l < lists; ++l) row.needsItems[l].push_back({kZirl, zirl[l]});
}


}  // namespace

void AppendFeathersCrystalsTwigKeyCoinClawMask(int artNum, Row& row) {
    using Name = ArtifactManager::ArtifactName;
    switch (static_cast<Name>(artNum)) {
        case Name::LightFeather: AppendZirlOnly(row, kLightFeather); break;
        case Name::RedFeather:
        case Name::WonderfulFeather:
        case Name::YellowCrystal: AppendZirlOnly(row, kFeatherSchedule); break;
        case Name::BlackFeather: AppendZirlOnly(row, std::span<const int>(kFeatherSchedule).first(5)); break;
        case Name::GreenCrystal: AppendZirlOnly(row, kGreenCrystal); break;
        case Name::RedCrystal:
        case Name::BlueCrystal: AppendZirlOnly(row, kCrystalSchedule); break;
        case Name::GoldenTwig: AppendSteps(row, Id(Item::GoldenTwig), kTwigKey); break;
        case Name::RedKey: AppendSteps(row, Id(Item::RedKey), kTwigKey); break;
        case Name::GoldenCoin: AppendSteps(row, Id(Item::GoldenCoinFragment), kGoldenCoin); break;
        case Name::RedClaw: AppendSteps(row, Id(Item::RedClawFragment), kRedClaw); break;
        case Name::HaetaeMask: AppendSteps(row, Id(Item::HaetaeMaskFragment), kHaetaeMask); break;
        default: break;
    }
}

}  // namespace game::artifact_costs
