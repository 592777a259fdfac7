// Upgrade costs of the black-dragon traces. Each trace takes one block of consecutive evil stones
// (one difficulty's towers 0-5, towers 6-12 or all thirteen): every list asks the same count of
// each stone of the block, in ascending id order, and then an amount of Zirl.
#include <array>
#include <cstddef>

#include "artifacts/costs/artifact_costs.h"
#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Name = ArtifactManager::ArtifactName;

constexpr int kFirstStone = static_cast<int>(ItemInfo::Item::EvilStone00);

struct Trace {
    Name artifact;
    int firstStone;  // EvilStone index of the block's first stone
    int stones;      // stones in the block
    std::array<int, 3> stoneCount;  // per list, of every stone
    std::array<int, 3> zirl;        // per list
};

constexpr std::array<Trace, 13> kTraces{{
    {Name::BlackDragonTrace1, 0, 6, {100, 200, 300}, {300, 700, 1500}},
    {Name::BlackDragonTrace2, 6, 7, {100, 200, 300}, {400, 900, 1800}},
    {Name::BlackDragonTrace3, 13, 6, {100, 200, 300}, {1000, 2000, 3000}},
    {Name::BlackDragonTrace4, 19, 7, {100, 200, 300}, {1500, 3000, 4500}},
    {Name::BlackDragonTrace5, 26, 6, {150, 300, 450}, {4000, 8000, 12000}},
    {Name::BlackDragonTrace6, 32, 7, {150, 300, 450}, {5000, 10000, 15000}},
    {Name::BlackDragonTrace7, 39, 6, {300, 450, 600}, {12000, 18000, 24000}},
    {Name::BlackDragonTrace8, 45, 7, {300, 450, 600}, {15000, 24000, 30000}},
    {Name::BlackDragonTrace9, 52, 13, {300, 500, 800}, {120000, 150000, 180000}},
    {Name::BlackDragonTrace10, 65, 13, {400, 600, 1000}, {200000, 250000, 300000}},
    {Name::BlackDragonTrace11, 78, 13, {600, 900, 1200}, {350000, 400000, 500000}},
    {Name::BlackDragonTrace12, 91, 13, {600, 900, 1200}, {600000, 700000, 800000}},
    {Name::BlackDragonTrace13, 104, 13, {600, 900, 1200}, {900000, 1100000, 1300000}},
}};

}  // namespace

void AppendBlackDragonTraces(int artNum, Row& row) {
    for (const Trace& trace : kTraces) {
        if (static_cast<int>(trace.artifact) != artNum) continue;
        for (std::size_t list = 0; list < trace.zirl.size() && list < row.needsItems.size(); ++list) {
            auto& entries = row.needsItems[list];
            for (int s = 0; s < trace.stones; ++s)
                entries.push_back({kFirstStone + trace.firstStone + s, trace.stoneCount[list]});
            entries.push_back({kZirl, trace.zirl[list]});
        }
        return;
    }
}

}  // namespace game::artifact_costs
