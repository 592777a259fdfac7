// Upgrade costs of the slime artifacts and the shining stone. A slime artifact's list asks its own
// slime material (1, 5, 10 in lists 0 to 2) and then its amount of Zirl; the shining stone's
// lists ask broken stones alone, never Zirl.
#include <array>
#include <cstddef>

#include "artifacts/costs/artifact_costs.h"
#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Name = ArtifactManager::ArtifactName;

constexpr int kFirstSlimeMaterial = static_cast<int>(ItemInfo::Item::SlimeArtifact00);
constexpr int kBrokenStone = static_cast<int>(ItemInfo::Item::BrokenStone);

constexpr std::array<int, 3> kSlimeCount{1, 5, 10};

struct Slime {
    Name artifact;
    int number;  // k of SlimeArtifact k: its material is the k-th slime material
    std::array<int, 3> zirl;
};

// The three last slime artifacts cost the same.
constexpr std::array<int, 3> kTopSlimeZirl{300000, 500000, 750000};

constexpr std::array<Slime, 18> kSlimes{{
    {Name::SlimeArtifact00, 0, {2000, 5000, 15000}},
    {Name::SlimeArtifact01, 1, {4000, 10000, 25000}},
    {Name::SlimeArtifact02, 2, {10000, 30000, 60000}},
    {Name::SlimeArtifact03, 3, {20000, 60000, 100000}},
    {Name::SlimeArtifact04, 4, {30000, 80000, 120000}},
    {Name::SlimeArtifact05, 5, {40000, 100000, 180000}},
    {Name::SlimeArtifact06, 6, {60000, 120000, 220000}},
    {Name::SlimeArtifact07, 7, {80000, 160000, 280000}},
    {Name::SlimeArtifact08, 8, {100000, 180000, 320000}},
    {Name::SlimeArtifact09, 9, {120000, 220000, 380000}},
    {Name::SlimeArtifact10, 10, {150000, 280000, 420000}},
    {Name::SlimeArtifact11, 11, {180000, 320000, 460000}},
    {Name::SlimeArtifact12, 12, {210000, 360000, 520000}},
    {Name::SlimeArtifact13, 13, {240000, 400000, 580000}},
    {Name::SlimeArtifact14, 14, {270000, 450000, 650000}},
    {Name::SlimeArtifact15, 15, kTopSlimeZirl},
    {Name::SlimeArtifact16, 16, kTopSlimeZirl},
    {Name::SlimeArtifact17, 17, kTopSlimeZirl},
}};

constexpr std::array<int, 5> kBrokenStoneCount{3, 10, 30, 50, 100};

}  // namespace

void AppendSlimeArtifactsAndShiningStone(int artNum, Row& row) {
    if (artNum == static_cast<int>(Name::ShiningStone)) {
        for (std::size_t list = 0; list < kBrokenStoneCount.size() && list < row.needsItems.size(); ++list)
            row.needsItems[list].push_back({kBrokenStone, kBrokenStoneCount[list]});
        return;
    }
    for (const Slime& slime : kSlimes) {
        if (static_cast<int>(slime.artifact) != artNum) continue;
        for (std::size_t list = 0; list < kSlimeCount.size() && list < row.needsItems.size(); ++list) {
            row.needsItems[list].push_back({kFirstSlimeMaterial + slime.number, kSlimeCount[list]});
            row.needsItems[list].push_back({kZirl, slime.zirl[list]});
        }
        return;
    }
}

}  // namespace game::artifact_costs
