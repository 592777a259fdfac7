// Upgrade costs of the demon-part artifacts: the fang, horn, core and bone (artifacts 13, 14, 15
// and 41). All four share one schedule of 45 lists in pieces of their own material item; from
// list 10 on each list also asks Zirl, after the material. The fang's list 10 asks 5000 Zirl,
// half of the other three's 10000; every other list is the same for all four.
#include "artifacts/costs/artifact_costs.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Item = ItemInfo::Item;



constexpr std::size_t kDemonPartLists = 45;

// Lists 0 to 34 as written; lists 35 to 39 ask 400 pieces and lists 40 to 44 450 pieces, with
// Zirl rising 200000 a list from 2200000 at list 35 to 4000000 at list 44.
constexpr std::array<Step, kDemonPartLists> kSchedule = [] {
    constexpr std::array<Step, 35> written{{
        {1, 0},          {3, 0},          {5, 0},          {7, 0},          {9, 0},
        {12, 0},         {15, 0},         {20, 0},         {25, 0},         {30, 0},
        {40, 10000},     {50, 20000},     {60, 30000},     {80, 50000},     {100, 70000},
        {120, 90000},    {150, 120000},   {200, 150000},   {250, 200000},   {300, 250000},
        {300, 300000},   {300, 350000},   {300, 400000},   {300, 450000},   {300, 500000},
        {300, 600000},   {300, 700000},   {300, 800000},   {300, 900000},   {300, 1000000},
        {350, 1200000},  {350, 1400000},  {350, 1600000},  {350, 1800000},  {350, 2000000},
    }};
    std::array<Step, kDemonPartLists> s{};
    std::size_t n = 0;
    for (const Step& step : written) s[n++] = step;
    for (int i = 0; i < 5; ++i) s[n++] = {400, 2200000 + 200000 * i};
    for (int i = 0; i < 5; ++i) s[n++] = {450, 3200000 + 200000 * i};
    return s;
}();

constexpr std::size_t kFangCheaperList = 10;
constexpr int kFangCheaperZirl = 5000;

void AppendSchedule(Row& row, int material, bool fang) {
    const std::size_t lists = std::min(row.needsItems.size(), kSchedule.size());
    for (std::size_t l = 0; l < lists; ++l) {
        row.needsItems[l].push_back({material, kSchedule[l].count});
        const int zirl = fang && l == kFangCheaperList ? kFangCheaperZirl : kSchedule[l].zirl;
        if (zirl > 0) row.needsItems[l].push_back({kZirl, zirl});
    }
}

}  // namespace

void AppendDemonParts(int artNum, Row& row) {
    using Name = ArtifactManager::ArtifactName;
    switch (static_cast<Name>(artNum)) {
        case Name::DemonsFang: AppendSchedule(row, Id(Item::DemonsFang), true); break;
        case Name::DemonsHorn: AppendSchedule(row, Id(Item::DemonsHorn), false); break;
        case Name::DemonsCore: AppendSchedule(row, Id(Item::DemonsCore), false); break;
        case Name::DemonsBone: AppendSchedule(row, Id(Item::DemonsBone), false); break;
        default: break;
    }
}

}  // namespace game::artifact_costs
