// The tower floor in the main scene: built before the first frame from the stored position,
// painted into the tile map whose walls stop the player, walked through an open passage, and
// scanned by the path finder.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "effects/bullet_script.h"
#include "effects/effect_manager.h"
#include "game/floor_objects.h"
#include "game/test_room.h"
#include "main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/data/random.h"
#include "platform/path/path_finder.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/follow_camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"
#include "platform/render/tilemap_renderer.h"
#include "support/case_name.h"

namespace {

using game::DungeonGenerationSystem;
using game::StageManager;
using Direc = DungeonGenerationSystem::Direc;
using game::DungeonGenerator::Neighbour;

// The main scene whose first frame (StageManager's start: the stored floor is built) runs with
// the generator seeded as given, so each test knows the layout it walks; the test then enters
// play from the start panel.
class TowerFloorScene : public test_support::MainSceneFixture {
protected:
    TowerFloorScene() : MainSceneFixture({.stayOnStartPanel = true}) {}

    void FirstFrame(std::uint64_t seed) {
        {
            rt::GeneratorSource draws(seed);
            rt::Random::ScopedSource scope(draws);
            runner.frames(1);
        }
        EnterPlay();
    }
    DungeonGenerationSystem& Dungeon() { return *rt::findComponent<DungeonGenerationSystem>(scene, "GameManager"); }
    StageManager& Stage() { return *rt::findComponent<StageManager>(scene, "GameManager"); }
    rt::Tilemap& Map() { return *rt::findComponent<rt::Tilemap>(scene, "Grid/TileMap_Base"); }
    rt::GameObject& Player() { return *scene.find("Player"); }
    rt::Vec2 PlayerAt() { return Player().transform().position(); }
    rt::Vec2i CellOf(rt::Vec2 p) {
        const DungeonGenerationSystem& g = Dungeon();
        return {static_cast<int>(std::floor(p.x / static_cast<float>(g.roomSize.x))),
                static_cast<int>(std::floor(p.y / static_cast<float>(g.roomSize.y)))};
    }
    // The floor's start point, as the floor builder computes it for the entry room.
    rt::Vec2 StartPoint() {
        const DungeonGenerationSystem& g = Dungeon();
        return {static_cast<float>(g.roomSize.x * g.firstPos.x + g.roomSize.x / 2 - 1),
                static_cast<float>(g.roomSize.y * g.firstPos.y + g.roomSize.y / 2) - 1.5f};
    }
    void PutPlayer(rt::Vec2 at) {
        Player().transform().setPosition(at);
        if (auto* body = Player().getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            body->setVelocity({});
        }
    }
    // Holds the movement key of `side` for `frames` frames, then lets the player come to rest.
    void Walk(Direc side, int frames) {
        static constexpr const char* kKeys[] = {"leftArrow", "rightArrow", "upArrow", "downArrow"};
        const std::string key = kKeys[static_cast<int>(side)];
        const long long now = scriptFrame();
        const std::string text = std::to_string(now + 1) + " key " + key + " down\n" + std::to_string(now + 1 + frames) +
                                 " key " + key + " up\n";
        play(text);
        runner.frames(frames + 20);
    }
};

// ---------------------------------------------------------------- the stored position

struct StoredCase {
    const char* name;
    std::optional<int> type, floor, difficult, high;
    StageManager::Tower tower;  // the position the floor is built for
    int highLevel;
    int rooms;                  // rooms per side of the grid
    int inner;                  // inner room size
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class TowerFloorFromStore : public TowerFloorScene, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(TowerFloorFromStore, IsBuiltBeforeTheFirstFrameOnTheCorrectedPosition) {
    const StoredCase& c = GetParam();
    if (c.type) rt::SecurePrefs::setInt(StageManager::TowerTypeKey, *c.type);
    if (c.floor) rt::SecurePrefs::setInt(StageManager::TowerFloorKey, *c.floor);
    if (c.difficult) rt::SecurePrefs::setInt(StageManager::TowerDifficultKey, *c.difficult);
    if (c.high) rt::SecurePrefs::setInt(StageManager::HighLevelKey, *c.high);
    FirstFrame(3);

    EXPECT_EQ(Stage().tower, c.tower);
    EXPECT_EQ(Stage().highLevel, c.highLevel);
    const DungeonGenerationSystem& g = Dungeon();
    EXPECT_EQ(g.width, c.rooms);
    EXPECT_EQ(g.height, c.rooms);
    EXPECT_EQ(g.realRoomSize, (rt::Vec2i{c.inner, c.inner}));
    EXPECT_EQ(g.saveTowerStyle, StageManager::towerStyle[static_cast<std::size_t>(c.tower.type)]);
    EXPECT_EQ(Map().tileCount(), g.GetMapTileData().entries.size());

    // The player and the camera are on the start point, the camera held by the floor's limits.
    EXPECT_EQ(PlayerAt(), StartPoint());
    auto* follow = rt::findComponent<rt::FollowCamera>(scene, "Main Camera");
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->maxX, static_cast<float>(c.rooms * g.roomSize.x));
    EXPECT_EQ(follow->maxY, static_cast<float>(c.rooms * g.roomSize.y));
    // The test drops stand in the entry room's walkable area.
    const rt::Vec2 lo = g.GetRoomAreaMinPos(g.firstPos), hi = g.GetRoomAreaMaxPos(g.firstPos);
    std::vector<rt::GameObject*> placed;
    for (rt::GameObject* child : scene.find("Effects")->children())
        if (child->name() == "DropItem(Clone)" && child->activeSelf()) placed.push_back(child);
    ASSERT_EQ(placed.size(), std::size(game::TestRoomTargets::kDropOffsets));
    for (rt::GameObject* obj : placed) {
        ASSERT_NE(obj, nullptr);
        const rt::Vec2 p = obj->transform().position();
        EXPECT_TRUE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) << obj->name() << " at " << p.x << ", " << p.y;
    }

    rt::GameObject* carpet = scene.find("Carpet");
    ASSERT_NE(carpet, nullptr);
    EXPECT_EQ(carpet->getComponent<rt::SpriteRenderer>()->sprite().path,
              "Images/Carpet" + std::to_string(g.saveTowerStyle));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TowerFloorFromStore,
    ::testing::Values(
        StoredCase{"nothing stored is tower 0 floor 1", {}, {}, {}, {}, {0, 1, 0}, 0, 3, 16},
        StoredCase{"tower 9 floor 2 has a 4 x 4 grid", 9, 2, 0, 100, {9, 2, 0}, 100, 4, 16},
        StoredCase{"tower 6 floor 3 has inner rooms of 18", 6, 3, 2, {}, {6, 3, 2}, 0, 3, 18},
        StoredCase{"a missing floor reads 1 at start-up", 12, {}, 8, 612, {12, 1, 8}, 612, 4, 16},
        StoredCase{"a floor above the top comes down to it", 3, 9, 1, {}, {3, 5, 1}, 0, 3, 16},
        StoredCase{"floor 0 goes up to 1", 8, 0, 0, {}, {8, 1, 0}, 0, 3, 18},
        StoredCase{"an unknown tower falls back to tower 0 floor 1", 13, 4, 3, {}, {0, 1, 0}, 0, 3, 16},
        StoredCase{"a negative tower falls back", -1, 2, 0, {}, {0, 1, 0}, 0, 3, 16},
        StoredCase{"an unknown difficulty falls back", 7, 2, 9, {}, {0, 1, 0}, 0, 3, 16},
        StoredCase{"HighLevel above the last level is held at it", 10, 3, 0, 5000, {10, 3, 0}, 612, 4, 16}),
    test_support::CaseName{});

// ---------------------------------------------------------------- tiles, walls and passages

TEST_F(TowerFloorScene, TheTileMapHoldsTheFloorBelowTheWorldAndANewFloorReplacesIt) {
    FirstFrame(7);
    DungeonGenerationSystem& g = Dungeon();
    const DungeonGenerationSystem::MapTileData data = g.GetMapTileData();
    ASSERT_EQ(Map().tileCount(), data.entries.size());
    for (const auto& e : data.entries) ASSERT_EQ(Map().getTile(e.pos), data.PathOf(e)) << e.pos.x << ", " << e.pos.y;
    EXPECT_TRUE(Map().isWall({-1, 50})) << "the floor's outer wall band";
    EXPECT_FALSE(Map().isWall({11, 53})) << "the start point's tile";

    auto* renderer = rt::findComponent<rt::TilemapRenderer>(scene, "Grid/TileMap_Base");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingLayerName(), "Background");
    EXPECT_EQ(renderer->sortingOrder(), game::kTileMapSortingOrder);
    ASSERT_NE(g.standardTileMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), g.standardTileMaterial);

    // A 4 x 4 floor, then a 3 x 3 one: nothing of the larger floor is left.
    Stage().tower = {9, 1, 0};
    Stage().SettingStage();
    Stage().tower = {0, 1, 0};
    Stage().SettingStage();
    EXPECT_EQ(Map().tileCount(), g.GetMapTileData().entries.size());
    rt::CellRect bounds;
    ASSERT_TRUE(Map().cellBounds(bounds));
    EXPECT_EQ(bounds, (rt::CellRect{-4, -4, 3 * g.roomSize.x + 4, 3 * g.roomSize.y + 4}));
}

// The floor's walls carry the wall tag, so an enemy bullet ends on them: one shot at each closed
// side of the entry room bursts at the wall before its flight time is over.
TEST_F(TowerFloorScene, BulletsBurstOnTheWallsOfTheFloor) {
    FirstFrame(7);
    auto* fx = rt::findComponent<game::EffectManager>(scene, "GameManager");
    ASSERT_NE(fx, nullptr);
    const DungeonGenerationSystem::Room* room = Dungeon().map.Find(Dungeon().firstPos);
    ASSERT_NE(room, nullptr);
    const rt::Vec2 start = StartPoint();
    int shots = 0;
    for (Direc side : {Direc::left, Direc::right, Direc::top, Direc::bottom}) {
        if (room->IsOpen(side)) continue;
        SCOPED_TRACE(static_cast<int>(side));
        const rt::Vec2 direction = side == Direc::left    ? rt::Vec2{-1.0f, 0.0f}
                                   : side == Direc::right ? rt::Vec2{1.0f, 0.0f}
                                   : side == Direc::top   ? rt::Vec2{0.0f, 1.0f}
                                                          : rt::Vec2{0.0f, -1.0f};
        game::BulletScript* bullet = nullptr;
        for (const rt::Ref<rt::GameObject>& r : fx->bullets.pool.objects())
            if (r && !r->activeSelf()) {
                bullet = r->getComponent<game::BulletScript>();
                break;
            }
        ASSERT_NE(bullet, nullptr);
        fx->CreateBullet(start.x, start.y, 0.0f, direction, rt::BigInt(1));
        ++shots;
        int frames = 0;
        while (bullet->attackIng && frames < 150) {
            runner.frames(1);
            ++frames;
        }
        ASSERT_FALSE(bullet->attackIng) << "burst within 2.5 s";
        std::vector<rt::Collider2D*> near;
        rt::PhysicsWorld::of(scene).overlapCircleAll(bullet->transform().position(), 0.3f, near);
        EXPECT_TRUE(std::any_of(near.begin(), near.end(),
                                [](const rt::Collider2D* c) { return c->compareTag(game::kWallTag); }))
            << "on a wall";
    }
    EXPECT_GE(shots, 1);
}

struct WalkCase {
    const char* name;
    std::uint64_t seed;
    rt::Vec2i entry;  // the entry room that seed gives
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class TowerFloorWalk : public TowerFloorScene, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(TowerFloorWalk, WallsHoldThePlayerInTheEntryRoomAndAPassageLeadsOn) {
    FirstFrame(GetParam().seed);
    const DungeonGenerationSystem& g = Dungeon();
    const rt::Vec2i entry = g.firstPos;
    ASSERT_EQ(entry, GetParam().entry);
    const DungeonGenerationSystem::Room* room = g.map.Find(entry);
    ASSERT_NE(room, nullptr);
    const rt::Vec2 start = StartPoint();
    // The entry room's floor: its cell's ground, without the two wall rows and columns.
    const float x0 = static_cast<float>(entry.x * g.roomSize.x), y0 = static_cast<float>(entry.y * g.roomSize.y);
    const float x1 = x0 + static_cast<float>(g.roomSize.x - 2), y1 = y0 + static_cast<float>(g.roomSize.y - 2);

    int closed = 0, open = 0;
    for (Direc side : {Direc::left, Direc::right, Direc::top, Direc::bottom}) {
        SCOPED_TRACE(static_cast<int>(side));
        PutPlayer(start);
        runner.frames(2);
        // Long enough to reach any wall of the room, or to pass a passage into the next room.
        Walk(side, 180);
        const rt::Vec2 at = PlayerAt();
        if (!room->IsOpen(side)) {
            ++closed;
            EXPECT_EQ(CellOf(at), entry);
            EXPECT_GE(at.x, x0);
            EXPECT_LE(at.x, x1);
            EXPECT_GE(at.y, y0);
            EXPECT_LE(at.y, y1);
            // It did walk up to the wall: within a step of the room's edge on that side.
            const float gap = side == Direc::left    ? at.x - x0
                              : side == Direc::right ? x1 - at.x
                              : side == Direc::top   ? y1 - at.y
                                                     : at.y - y0;
            EXPECT_LT(gap, 0.5f);
        } else {
            ++open;
            EXPECT_EQ(CellOf(at), Neighbour(entry, side)) << "through the open passage";
        }
    }
    // An entry room on the edge has a closed outer side and at least one passage.
    EXPECT_GE(closed, 1);
    EXPECT_GE(open, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TowerFloorWalk,
                         ::testing::Values(WalkCase{"seed 7 entry in the top left corner", 7, {0, 2}},
                                           WalkCase{"seed 11 entry in the bottom right corner", 11, {2, 0}},
                                           WalkCase{"seed 12 entry in the middle of the top row", 12, {1, 2}}),
                         test_support::CaseName{});

TEST_F(TowerFloorScene, ThePathFinderCoversTheFloorAndRoutesAroundItsWalls) {
    FirstFrame(7);
    // The graph is set one frame after the build; rescanned here.
    Dungeon().SetAstarPath();
    runner.frames(2);
    const DungeonGenerationSystem& g = Dungeon();
    ASSERT_TRUE(g.lastGraphRequest.has_value());
    rt::PathFinder* paths = scene.system<rt::PathFinder>();
    ASSERT_NE(paths, nullptr);
    rt::GridGraph& graph = paths->graph();
    EXPECT_EQ(graph.settings().center, g.lastGraphRequest->center);
    EXPECT_EQ(graph.width(), g.lastGraphRequest->width);
    EXPECT_EQ(graph.depth(), g.lastGraphRequest->depth);

    // Each node lies on one tile: a wall tile's node is blocked, a ground tile's is free unless
    // the floor's treasure chest, a secret door's statue or the town's training puppet stands on it.
    std::vector<rt::Vec2> chests;
    for (rt::GameObject* m : scene.find("Monsters")->children())
        if ((m->name().rfind("TreasureChest", 0) == 0 || m->name().rfind("StatueSwordMan", 0) == 0) && m->activeSelf())
            chests.push_back(m->transform().position());
    if (const rt::GameObject* puppet = g.puppetNPC.get(); puppet && puppet->activeSelf())
        chests.push_back(puppet->transform().position());
    auto underChest = [&](rt::Vec2 c) {
        return std::any_of(chests.begin(), chests.end(), [&](rt::Vec2 at) { return (c - at).length() < 1.5f; });
    };
    int walls = 0;
    for (int y = 0; y < graph.depth(); ++y)
        for (int x = 0; x < graph.width(); ++x) {
            const rt::Vec2 c = graph.nodeCenter({x, y});
            const rt::Vec2i tile{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y))};
            const bool wall = Map().isWall(tile);
            walls += wall;
            if (!wall && underChest(c)) continue;
            ASSERT_EQ(graph.walkable({x, y}), !wall) << "node " << x << ", " << y;
        }
    EXPECT_GT(walls, 0);

    // A path from the start to the boss room's centre keeps to ground tiles.
    const rt::Path path = graph.findPath(StartPoint(), g.GetBossPosCenter());
    ASSERT_FALSE(path.error) << path.errorLog;
    ASSERT_FALSE(path.waypoints.empty());
    EXPECT_EQ(CellOf(path.waypoints.back()), g.bossPos);
    for (const rt::Vec2 p : path.waypoints)
        ASSERT_FALSE(Map().isWall({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}));
}

}  // namespace
