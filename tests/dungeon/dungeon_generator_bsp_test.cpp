// The partition generator: seeded builds (leaves, roads, lines) against a recorded list, the
// shape of a full tree, the cut rules (ties to even, squares lengthwise), and the refusals of a
// depth, cut fractions and rooms that would break it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dungeon/dungeon_generator_bsp.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/render/line_renderer.h"
#include "platform/render/tilemap.h"
#include "support/case_name.h"

namespace game {
namespace {

using Bsp = DungeonGeneratorByBinarySpacePartitioning;

// The constructor registers both paths as templates holding just a LineRenderer, so the generator
// can instantiate them by name as it would its real prefabs.
constexpr const char* kLine = "Prefabs/Test/BspLine";
constexpr const char* kFrame = "Prefabs/Test/BspFrame";
constexpr const char* kRoad = "Tiles/RuleTileGround0";

// Owns the scene and everything in it. The raw pointers below point at objects of that scene, so
// they are good only until the destructor shuts it down.
class BspScene {
public:
    // Builds a generator set by `set`, drawing from `seed`.
    BspScene(std::uint64_t seed, const std::function<void(Bsp&)>& set) {
        // The template registry is static, not part of one scene. The check keeps a second
        // BspScene in the same process from registering a path twice.
        for (const char* path : {kLine, kFrame})
            if (!rt::Scene::hasTemplate(path))
                rt::Scene::registerTemplate(path, [](rt::GameObject& root) { root.addComponent<rt::LineRenderer>(); });
        rt::GeneratorSource draws(seed);
        // The source stays in force until the constructor returns. It must cover endBatch below,
        // since the build runs there and takes its draws from it.
        rt::Random::ScopedSource scope(draws);
        // The batch holds back the waking of new components. Without it the generator would build
        // on being added, before its templates, tilemap and sizes are set.
        scene.beginBatch();
        holder = scene.createObject("Lines");
        map = scene.createObject("Tilemap")->addComponent<rt::Tilemap>();
        gen = scene.createObject("Generator")->addComponent<Bsp>();
        gen->line = kLine;
        gen->rectangle = kFrame;
        gen->tile = kRoad;
        gen->lineHolder = rt::Ref<rt::GameObject>(holder);
        gen->tilemap = rt::Ref<rt::Tilemap>(map);
        set(*gen);
        scene.endBatch();  // it builds as it wakes
    }
    ~BspScene() { scene.shutdown(); }
    BspScene(const BspScene&) = delete;
    BspScene& operator=(const BspScene&) = delete;

    // The leaves' areas and rooms, the cut lines and the road's distinct cells, one line each.
    std::string Describe() const {
        // The order in which Leaves() and Lines() list their items is part of the text, so a build
        // with the same parts in another order compares as different.
        std::ostringstream out;
        for (const TreeNode* leaf : gen->Leaves()) {
            const IntRect& a = leaf->treeSize;
            const IntRect& r = leaf->dungeonSize;
            out << "leaf " << a.x << ' ' << a.y << ' ' << a.width << ' ' << a.height << " room " << r.x << ' ' << r.y
                << ' ' << r.width << ' ' << r.height << '\n';
        }
        for (const Bsp::Line& l : gen->Lines()) out << "line " << l.from.x << ' ' << l.from.y << ' ' << l.to.x << ' ' << l.to.y << '\n';
        out << "road cells " << RoadCells() << '\n';
        return out.str();
    }
    std::size_t RoadCells() const {
        // A cell that two roads share counts once here, so the number can be lower than the size
        // of the generator's own list.
        std::set<std::pair<int, int>> cells;
        for (const rt::Vec2i& c : gen->RoadCells()) cells.insert({c.x, c.y});
        return cells.size();
    }

    rt::Scene scene;
    rt::GameObject* holder = nullptr;
    rt::Tilemap* map = nullptr;
    Bsp* gen = nullptr;
};

void Depth(Bsp& g, int n) {
    // The cut fractions and the room margin stay at the generator's defaults, which the recorded
    // numbers below rely on.
    g.mapSize = {60, 40};
    g.maxNode = n;
}

TEST(PartitionGenerator, DepthZeroCutsNothingAndDrawsOnlyTheFrame) {
    // With no cut the root is the single leaf, and a road needs two rooms to join, so the tilemap
    // must stay empty too.
    BspScene s(7, [](Bsp& g) { Depth(g, 0); });
    EXPECT_EQ(s.gen->Leaves().size(), 1u);
    EXPECT_TRUE(s.gen->Lines().empty());
    EXPECT_TRUE(s.gen->RoadCells().empty());
    EXPECT_EQ(s.map->tileCount(), 0u);
    ASSERT_EQ(s.holder->childCount(), 1u) << "the frame alone";
    const rt::LineRenderer* frame = s.holder->child(0)->getComponent<rt::LineRenderer>();
    ASSERT_EQ(frame->positionCount(), 4);
    // The drawn frame is shifted by half the map, 60 / 2 and 40 / 2, while leaf areas count from
    // (0, 0). Point 2 is the corner opposite point 0.
    EXPECT_EQ(frame->position(0), (rt::Vec2{-30.0f, -20.0f})) << "centred on the origin";
    EXPECT_EQ(frame->position(2), (rt::Vec2{30.0f, 20.0f}));
}

// Three levels of halving give 2 x 2 x 2 = 8 leaves and 1 + 2 + 4 = 7 inner nodes, each with one
// cut.
TEST(PartitionGenerator, DepthThreeMakesEightLeavesAndSevenRoads) {
    BspScene s(7, [](Bsp& g) { Depth(g, 3); });
    EXPECT_EQ(s.gen->leafNum, 8);
    const auto leaves = s.gen->Leaves();
    EXPECT_EQ(leaves.size(), 8u);
    EXPECT_EQ(s.gen->Lines().size(), 7u) << "one cut per inner node";
    EXPECT_EQ(s.holder->childCount(), 8u) << "the frame and seven cut lines";
    int area = 0;
    for (const TreeNode* leaf : leaves) {
        area += leaf->treeSize.width * leaf->treeSize.height;
        // The default margin is 2 on each side: the room starts 2 further in and loses 4 of the
        // width.
        EXPECT_EQ(leaf->dungeonSize.width, leaf->treeSize.width - 4);
        EXPECT_EQ(leaf->dungeonSize.x, leaf->treeSize.x + 2);
    }
    EXPECT_EQ(area, 60 * 40) << "the leaves tile the area";
    EXPECT_GT(s.map->tileCount(), 0u);
    EXPECT_EQ(s.map->getTile(s.gen->RoadCells().front()), kRoad);
}

// Recorded from seed 7 and checked by hand: the leaves tile 60 x 40, every cut lies within 0.4
// to 0.6 of its node's longer side, and each road joins two rooms' centres.
TEST(PartitionGenerator, ASeededBuildMatchesItsRecordedLayout) {
    // The root is wider than high, so it is cut at x = 32 (32 / 60 = 0.53). Both halves are then
    // higher than wide and are cut across: the left at y = 18 (18 / 40 = 0.45), the right at y =
    // 23 (0.575).
    BspScene s(7, [](Bsp& g) { Depth(g, 2); });
    EXPECT_EQ(s.Describe(), std::string("leaf 0 0 32 18 room 2 2 28 14\n"
                                        "leaf 0 18 32 22 room 2 20 28 18\n"
                                        "leaf 32 0 28 23 room 34 2 24 19\n"
                                        "leaf 32 23 28 17 room 34 25 24 13\n"
                                        "line 32 0 32 40\n"
                                        "line 0 18 32 18\n"
                                        "line 32 23 60 23\n"
                                        "road cells 73\n"));
}

TEST(PartitionGenerator, ASquareIsCutLengthwise) {
    // With 20 x 20 neither side is longer. The tie goes to cutting the width, which gives a line
    // of constant x over the full height.
    BspScene s(3, [](Bsp& g) {
        g.mapSize = {20, 20};
        g.maxNode = 1;
    });
    ASSERT_EQ(s.gen->Lines().size(), 1u);
    const Bsp::Line& l = s.gen->Lines().front();
    EXPECT_EQ(l.from.x, l.to.x) << "a vertical line";
    EXPECT_EQ(l.from.y, 0.0f);
    EXPECT_EQ(l.to.y, 20.0f);
}

// The fractions used, 0.25 and 0.5, are exact in binary, so 10 x 0.25 is truly 2.5 and the
// rounding meets a real tie.
struct TieCase {
    const char* name;
    int side;
    float fraction;  // min and max alike: the cut lands exactly on side x fraction
    int cut;
};

class PartitionTies : public ::testing::TestWithParam<TieCase> {};

TEST_P(PartitionTies, GoToTheEvenNeighbour) {
    const TieCase& c = GetParam();
    BspScene s(1, [&](Bsp& g) {
        // The height of 4 is below each case's side, so the width is cut and the result shows in
        // the line's x. Equal fractions leave the draw nothing to vary.
        g.mapSize = {c.side, 4};
        g.maxNode = 1;
        g.minDivideSize = g.maxDivideSize = c.fraction;
    });
    ASSERT_EQ(s.gen->Lines().size(), 1u);
    EXPECT_EQ(s.gen->Lines().front().from.x, static_cast<float>(c.cut));
}

INSTANTIATE_TEST_SUITE_P(Cuts, PartitionTies,
                         ::testing::Values(TieCase{"TwoAndAHalfGoesDown", 10, 0.25f, 2}, TieCase{"ThreeAndAHalfGoesUp", 14, 0.25f, 4},
                                           TieCase{"WholeStays", 10, 0.5f, 5}),
                         test_support::CaseName{});

TEST(PartitionGenerator, ADepthOfThirtyOneIsKeptToTwelve) {
    BspScene s(7, [](Bsp& g) {
        // The area is large enough for every branch to reach the depth limit: twelve cuts along
        // the longer side are about six per axis, which leaves parts around 4096 / 64 = 64 cells
        // wide.
        g.mapSize = {4096, 4096};
        g.maxNode = 31;
        g.roomSpace = 0;
    });
    // The limit is written back to the field itself, and leafNum is worked out from the limited
    // value, not from 31.
    EXPECT_EQ(s.gen->maxNode, Bsp::kMaxDepth);
    EXPECT_EQ(s.gen->leafNum, 1 << Bsp::kMaxDepth);
    EXPECT_EQ(s.gen->Leaves().size(), static_cast<std::size_t>(1 << Bsp::kMaxDepth));
}

TEST(PartitionGenerator, ANegativeDepthCutsNothing) {
    BspScene s(7, [](Bsp& g) { Depth(g, -3); });
    // A negative depth is raised to 0 in the field and then behaves as the depth of zero does.
    EXPECT_EQ(s.gen->maxNode, 0);
    EXPECT_EQ(s.gen->Leaves().size(), 1u);
}

// Each case breaks one rule: a minimum below 0, a maximum above 1, or a minimum above the maximum.
struct FractionCase {
    const char* name;
    float min, max;
};

class PartitionBadFractions : public ::testing::TestWithParam<FractionCase> {};

TEST_P(PartitionBadFractions, AreRefusedWithNoCut) {
    BspScene s(7, [&](Bsp& g) {
        // Depth 3 on 60 x 40 gives seven cuts with valid fractions, so having no line here comes
        // from the fractions alone.
        Depth(g, 3);
        g.minDivideSize = GetParam().min;
        g.maxDivideSize = GetParam().max;
    });
    EXPECT_TRUE(s.gen->Lines().empty());
    ASSERT_EQ(s.gen->Leaves().size(), 1u);
    EXPECT_GE(s.gen->Leaves().front()->dungeonSize.width, 0);
}

INSTANTIATE_TEST_SUITE_P(Fractions, PartitionBadFractions,
                         ::testing::Values(FractionCase{"BelowZero", -0.5f, 0.5f}, FractionCase{"AboveOne", 0.5f, 1.5f},
                                           FractionCase{"WrongOrder", 0.7f, 0.3f}),
                         test_support::CaseName{});

TEST(PartitionGenerator, ACutLeavingAnEmptyPartKeepsTheNodeWhole) {
    BspScene s(7, [](Bsp& g) {
        g.mapSize = {10, 4};
        g.maxNode = 2;
        // 10 x 0.0 puts the cut at 0, which would leave one part 0 wide and the other equal to the
        // whole node. No line is kept, though the depth allows two levels.
        g.minDivideSize = g.maxDivideSize = 0.0f;
    });
    EXPECT_TRUE(s.gen->Lines().empty());
    EXPECT_EQ(s.gen->Leaves().size(), 1u);
}

TEST(PartitionGenerator, ALeafSmallerThanItsMarginsGetsAnEmptyRoomAtItsCentre) {
    BspScene s(7, [](Bsp& g) {
        g.mapSize = {6, 3};
        g.maxNode = 0;
        g.roomSpace = 2;
    });
    const TreeNode* leaf = s.gen->Leaves().front();
    // The width would leave 6 - 4 = 2, but the height 3 - 4 = -1. One side falling short empties
    // both, and the room sits at the whole-number centre, 6 / 2 = 3 and 3 / 2 = 1.
    EXPECT_EQ(leaf->dungeonSize, (IntRect{3, 1, 0, 0}));
}

}  // namespace
}  // namespace game
