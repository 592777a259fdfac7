// The training dummy's place: only in the entry room of tower 0 floor 1, clear of the player's
// start and the entry door, set up for the room with the drop flag; one dummy whatever floors
// were built before.
//
// The golden layout used: tower0-3x3 (seed 7), rooms 24 x 22, inner 16 x 16: entry (0, 2) with
// its door on the left, the start point (11, 53.5), the room's area (4, 46) to (18, 60).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "effects/npc_damage_info.h"
#include "floor_test_world.h"
#include "monsters/monster_templates.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::FloorWorld;
using Direc = DungeonGenerator::Direc;
using rt::Vec2;

void BuildTower(FloorWorld& w, int type, int floor, int difficult, std::uint64_t seed = 7) {
    rt::GeneratorSource source(seed);
    rt::Random::ScopedSource scope(source);
    w.BuildTower(type, floor, difficult);
}

// Every active dummy of the scene.
std::vector<const NpcDamageInfo*> Dummies(FloorWorld& w) {
    std::vector<const NpcDamageInfo*> out;
    for (const NpcDamageInfo* d : w.objects->getComponentsInChildren<NpcDamageInfo>()) out.push_back(d);
    return out;
}

struct PlaceCase {
    const char* name;
    int type, floor, difficult;
    std::optional<Vec2> at;  // none: no dummy
};

class TrainingDummyPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TrainingDummyPlace, StandsOnlyInTheFirstFloorsEntryRoom) {
    const PlaceCase& c = GetParam();
    FloorWorld w;
    BuildTower(w, c.type, c.floor, c.difficult);
    w.Frames(1);
    const std::vector<const NpcDamageInfo*> dummies = Dummies(w);
    if (!c.at) {
        EXPECT_TRUE(dummies.empty());
        EXPECT_EQ(w.dungeon->trainingDummy.get(), nullptr);
        return;
    }
    ASSERT_EQ(dummies.size(), 1u);
    const NpcDamageInfo& d = *dummies[0];
    EXPECT_EQ(&d.gameObject(), w.dungeon->trainingDummy.get());
    EXPECT_EQ(d.transform().position(), *c.at);
    EXPECT_EQ(d.GetRoom(), w.dungeon->firstPos);
    EXPECT_TRUE(d.IsAlive());
    EXPECT_TRUE(d.itemDrop);
    EXPECT_EQ(d.curHP, rt::BigInt(NpcDamageInfo::kLifePoints));
    EXPECT_GT(rt::Vec2::distance(d.transform().position(), w.PlayerPosition()), 5.0f) << "clear of the start point";
}

INSTANTIATE_TEST_SUITE_P(Table, TrainingDummyPlace,
                         ::testing::Values(PlaceCase{"tower 0 floor 1", 0, 1, 0, Vec2{17.0f, 56.0f}},
                                           PlaceCase{"tower 0 floor 1 at nightmare", 0, 1, 1, Vec2{17.0f, 56.0f}},
                                           PlaceCase{"tower 0 floor 2", 0, 2, 0, std::nullopt},
                                           PlaceCase{"tower 1 floor 1", 1, 1, 0, std::nullopt}),
                         test_support::CaseName{});

TEST(TrainingDummyPlace, RebuiltFloorsLeaveOneDummyOnlyOnTheFirstFloor) {
    FloorWorld w;
    BuildTower(w, 0, 1, 0);
    BuildTower(w, 0, 1, 0);
    w.Frames(1);
    EXPECT_EQ(Dummies(w).size(), 1u);
    BuildTower(w, 0, 2, 0);
    w.Frames(1);
    EXPECT_TRUE(Dummies(w).empty());
    BuildTower(w, 0, 1, 0);
    w.Frames(1);
    EXPECT_EQ(Dummies(w).size(), 1u);
    w.BuildOtherWorld(6, 0);
    w.Frames(1);
    EXPECT_TRUE(Dummies(w).empty()) << "none inside an other world";
}

TEST(TrainingDummyPlace, StandsOnTheFarSideFromARightEntryDoorInsideTheRoom) {
    FloorWorld w;
    BuildTower(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    ASSERT_EQ(g.firstDirec, Direc::left);
    EXPECT_EQ(g.TrainingDummySpot(), (Vec2{17.0f, 56.0f}));
    g.firstDirec = Direc::right;
    EXPECT_EQ(g.TrainingDummySpot(), (Vec2{5.0f, 56.0f}));
}

}  // namespace
}  // namespace game
