// Upgrade costs of the golden scroll, experience book, demon's emblem and demon's bright horn
// (artifacts 46, 47, 49 and 58). Every list asks pieces of the artifact's own material item and
// then Zirl, list 0 included. The scroll and the book share their Zirl and differ in the counts
// of lists 15 to 17 only.
#include "artifacts/costs/artifact_costs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Item = ItemInfo::Item;



// Scroll and book, lists 0 to 19: the scroll's count, the book's count, the shared Zirl.
struct ScrollBookStep {
    int scroll;
    int book;
    int zirl;
};
constexpr std::array<ScrollBookStep, 20> kScrollBookStart{{
    {1, 1, 5000},        {3, 3, 10000},       {5, 5, 15000},       {7, 7, 20000},
    {10, 10, 30000},     {15, 15, 40000},     {20, 20, 50000},     {30, 30, 70000},
    {40, 40, 90000},     {50, 50, 120000},    {60, 60, 150000},    {80, 80, 200000},
    {100, 100, 250000},  {120, 120, 300000},  {150, 150, 350000},  {200, 150, 400000},
    {250, 200, 450000},  {300, 250, 500000},  {300, 300, 550000},  {300, 300, 600000},
}};

// Lists 0 to 29 of the scroll (or the book): the written lists, then for both 350 pieces at lists
// 20 to 24 and 400 at lists 25 to 29, with Zirl 700000 + 200000 x (L - 20).
constexpr std::array<Step, 30> ScrollOrBook(bool book) {
    std::array<Step, 30> s{};
    std::size_t n = 0;
    for (const ScrollBookStep& step : kScrollBookStart) s[n++] = {book ? step.book : step.scroll, step.zirl};
    for (int l = 20; l < 30; ++l) s[n++] = {l < 25 ? 350 : 400, 700000 + 200000 * (l - 20)};
    return s;
}
constexpr std::array<Step, 30> kGoldenScroll = ScrollOrBook(false);
constexpr std::array<Step, 30> kExperienceBook = ScrollOrBook(true);

constexpr std::array<Step, 25> kDemonsEmblem{{
    {1, 700},        {3, 1500},       {5, 3000},       {7, 10000},      {9, 15000},
    {12, 25000},     {15, 30000},     {20, 40000},     {25, 50000},     {30, 60000},
    {40, 80000},     {50, 100000},    {60, 130000},    {80, 160000},    {100, 200000},
    {120, 250000},   {150, 300000},   {200, 350000},   {250, 400000},   {300, 500000},
    {300, 600000},   {350, 800000},   {350, 1000000},  {400, 1200000},  {400, 1500000},
}};

constexpr std::array<Step, 25> kDemonsBrightHorn{{
    {1, 20000},      {3, 40000},      {5, 60000},      {7, 80000},      {10, 100000},
    {15, 140000},    {20, 180000},    {30, 220000},    {40, 260000},    {50, 300000},
    {60, 350000},    {80, 400000},    {100, 450000},   {120, 500000},   {150, 550000},
    {200, 600000},   {250, 650000},   {300, 700000},   {300, 800000},   {300, 900000},
    {350, 1050000},  {350, 1200000},  {350, 1350000},  {350, 1500000},  {400, 1700000},
}};


}  // namespace

void AppendScrollBookEmblemBrightHorn(int artNum, Row& row) {
    using Name = ArtifactManager::ArtifactName;
    switch (static_cast<Name>(artNum)) {
        case Name::GoldenScroll: AppendSteps(row, Id(Item::GoldenScroll), kGoldenScroll); break;
        case Name::ExperienceBook: AppendSteps(row, Id(Item::ExperienceBook), kExperienceBook); break;
        case Name::DemonsEmblem: AppendSteps(row, Id(Item::DemonsEmblem), kDemonsEmblem); break;
        case Name::DemonsBrightHorn: AppendSteps(row, Id(Item::DemonsBrightHorn), kDemonsBrightHorn); break;
        default: break;
    }
}

}  // namespace game::artifact_costs
