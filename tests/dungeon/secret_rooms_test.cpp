// The secret rooms: where they are placed, the kinds they are given, the door that opens after
// both of its statues fall, the reveal that paints the room line by line outwards from the door,
// and how each kind fills the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/secret_door_controller.h"
#include "bosses/secret_statue_info.h"
#include "floor_test_world.h"
#include "platform/render/tilemap.h"
#include "support/case_name.h"

namespace game {
namespace {

using DungeonGenerator::Direc;
using DungeonGenerator::Room;
using DungeonGenerator::SecretRoomType;

// Checks secret rooms from placement to contents, using random sources that are scoped to a block
// so that every draw is repeatable. Most layout tests start from a fixed row of three rooms, where
// the middle one is the sole place for a hidden door; a seeded run covers generated towers as
// well. A hidden door is a flag in secretDirec, a passage a flag in direc, both indexed by side
// through this helper, and opening a door turns the first into the second in both rooms. The
// reveal then paints tiles over several frames, so those tests step the world's clock. The
// remaining tests call static rules for kinds, statue offsets, ball splitting and amounts.
std::size_t Side(Direc d) { return static_cast<std::size_t>(d); }

// Null when the map has no hidden room. An opened room no longer counts, because opening clears
// isSecretRoom.
const Room* FindSecret(const DungeonGenerationSystem& d) {
    for (const Room& r : d.map)
        if (r.isSecretRoom) return &r;
    return nullptr;
}

// The ordinary room and side that hide the door of `secret`.
struct DoorOf {
    rt::Vec2i room;
    Direc dir;
};
// Walks from the hidden room back to its host: a secret room at {1, 1} with its bottom side
// flagged gives room {1, 0} and side top.
DoorOf Door(const DungeonGenerationSystem& d, const Room& secret) {
    for (Direc s : {Direc::left, Direc::right, Direc::top, Direc::bottom})
        if (secret.secretDirec[Side(s)]) return {DungeonGenerator::Neighbour(secret.cell(), s), DungeonGenerator::Opposite(s)};
    // ADD_FAILURE records the failure without returning, which a function with a return value
    // needs; the ASSERT macros compile only in void functions.
    ADD_FAILURE() << "no hidden door";
    (void)d;
    return {};
}

TEST(SecretRoomPlacement, OverSeedsOnTowerZero) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        test::FloorWorld w;
        // With 100 stored here, every seed is expected to place a room, so a null result below
        // counts as a failure and not as bad luck.
        rt::SecurePrefs::setInt(DungeonGenerationSystem::SecretRoomPerKey, 100);
        rt::GeneratorSource gen(seed);
        // The scope covers both the tower and the secret room, so the seed printed on failure
        // reproduces the whole layout.
        rt::Random::ScopedSource scope(gen);
        w.BuildTower(0, 1, 0);
        w.dungeon->CreateSecretRooms(1);
        const Room* secret = FindSecret(*w.dungeon);
        ASSERT_NE(secret, nullptr) << seed;
        const DoorOf door = Door(*w.dungeon, *secret);
        const Room* from = w.dungeon->map.Find(door.room);
        ASSERT_NE(from, nullptr) << seed;
        EXPECT_NE(door.room, w.dungeon->firstPos) << seed;
        EXPECT_NE(door.room, w.dungeon->bossPos) << seed;
        // Both rooms must carry the door flag: Door found it on the hidden room, this checks the
        // matching side of the host.
        EXPECT_TRUE(from->secretDirec[Side(door.dir)]) << seed;
        EXPECT_FALSE(from->direc[Side(door.dir)]) << seed << ": a door never stands over a passage";
        EXPECT_NE(secret->secretType, SecretRoomType::None);
    }
}

// A row of three rooms joined left to right: entry, middle, boss.
void BuildRow(DungeonGenerationSystem& d) {
    d.map.clear();
    for (int x = 0; x < 3; ++x) d.map.Add({x, 0})->setting = true;
    // A passage is two flags, one in each room, so each join is written from both sides. A missing
    // half would leave a wall that looks free for a secret door.
    d.map.Find({0, 0})->SetDirection(Direc::right);
    d.map.Find({1, 0})->SetDirection(Direc::left);
    d.map.Find({1, 0})->SetDirection(Direc::right);
    d.map.Find({2, 0})->SetDirection(Direc::left);
    d.firstPos = {0, 0};
    d.bossPos = {2, 0};
    // Set by hand to match the three rooms, because placing a secret room raises this count and a
    // test below expects 4.
    d.mapSize = 3;
}

TEST(SecretRoomPlacement, OnlyTheFreeWallsOfOrdinaryRooms) {
    test::FloorWorld w;
    for (int pick : {0, 1}) {
        // Rebuilt for each pick, since the previous pass added a room and flagged a wall of the
        // middle room.
        BuildRow(*w.dungeon);
        rt::ScriptedRandom r;
        // The integer picks the candidate wall and the unit roll picks the kind; 0.0 falls in the
        // gold range.
        r.pushInt(pick).pushUnit(0.0);
        rt::Random::ScopedSource scope(r);
        w.dungeon->CreateSecretRooms(1);
        // The middle room's candidates are its top then its bottom wall.
        const rt::Vec2i want = pick == 0 ? rt::Vec2i{1, 1} : rt::Vec2i{1, -1};
        const Room* secret = w.dungeon->map.Find(want);
        ASSERT_NE(secret, nullptr) << pick;
        EXPECT_TRUE(secret->isSecretRoom);
        EXPECT_EQ(w.dungeon->mapSize, 4);
        EXPECT_TRUE(w.dungeon->map.Find({1, 0})->secretDirec[Side(pick == 0 ? Direc::top : Direc::bottom)]);
    }
}

TEST(SecretRoomPlacement, NothingWithoutACandidateOrACount) {
    test::FloorWorld w;
    w.dungeon->map.clear();
    w.dungeon->map.Add({0, 0});
    w.dungeon->map.Add({1, 0});
    w.dungeon->firstPos = {0, 0};
    w.dungeon->bossPos = {1, 0};
    w.dungeon->CreateSecretRooms(1);
    EXPECT_EQ(w.dungeon->map.size(), 2u) << "only the entry and the boss room: no candidate";
    BuildRow(*w.dungeon);
    // The row does have candidates, so here it is the count of 0 alone that prevents a room.
    w.dungeon->CreateSecretRooms(0);
    EXPECT_EQ(w.dungeon->map.size(), 3u);
}

struct KindCase {
    const char* name;
    double unit;
    SecretRoomType kind;
};

class SecretRoomKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(SecretRoomKinds, ByTheRoll) {
    rt::ScriptedRandom r;
    r.pushUnit(GetParam().unit);
    rt::Random::ScopedSource scope(r);
    EXPECT_EQ(DungeonGenerationSystem::GetRandomSecretRoomType(), GetParam().kind);
}

// Rolls sit on both sides of each boundary, so a limit moved by one percent fails. The shares are
// 30, 25, 13, 19 and the remaining 13 percent, in the order of the rows.
INSTANTIATE_TEST_SUITE_P(Table, SecretRoomKinds,
                         ::testing::Values(KindCase{"gold from 0", 0.0, SecretRoomType::GoldTreasure},
                                           KindCase{"gold to 29", 0.29, SecretRoomType::GoldTreasure},
                                           KindCase{"Zirl from 30", 0.30, SecretRoomType::GemTreasure},
                                           KindCase{"Zirl to 54", 0.54, SecretRoomType::GemTreasure},
                                           KindCase{"trap from 55", 0.55, SecretRoomType::MonsterTrap},
                                           KindCase{"trap to 67", 0.67, SecretRoomType::MonsterTrap},
                                           KindCase{"dark shop from 68", 0.68, SecretRoomType::DarkShop},
                                           KindCase{"dark shop to 86", 0.86, SecretRoomType::DarkShop},
                                           KindCase{"chest from 87", 0.87, SecretRoomType::TreasureChest}),
                         test_support::CaseName{});

// Doors in the left and right walls have their statues above and below, doors in the top and
// bottom walls to the left and right. The distances are not symmetric, so one offset cannot be
// derived by mirroring the other.
TEST(SecretDoorGuards, StatuesStandBesideTheDoorPoint) {
    EXPECT_EQ(DungeonGenerationSystem::SecretStatueOffsets(Direc::left)[0], (rt::Vec2{0.0f, 2.5f}));
    EXPECT_EQ(DungeonGenerationSystem::SecretStatueOffsets(Direc::left)[1], (rt::Vec2{0.0f, -3.0f}));
    EXPECT_EQ(DungeonGenerationSystem::SecretStatueOffsets(Direc::right)[1], (rt::Vec2{0.0f, -3.0f}));
    EXPECT_EQ(DungeonGenerationSystem::SecretStatueOffsets(Direc::top)[0], (rt::Vec2{-3.2f, 0.0f}));
    EXPECT_EQ(DungeonGenerationSystem::SecretStatueOffsets(Direc::bottom)[1], (rt::Vec2{3.1f, -0.6f}));
    test::FloorWorld w;
    const rt::Vec2 c = w.dungeon->GetRoomCenter({1, 0});
    const float half = w.dungeon->realRoomSize.x * 0.5f;
    // The door point lies one unit inside the wall: with a room 20 wide, the left door would be at
    // 9 left of the centre.
    EXPECT_EQ(w.dungeon->SecretDoorPoint({1, 0}, Direc::left), (c + rt::Vec2{1.0f - half, 0.0f}));
}

// A row with a secret room above the middle room, its tiles painted except the hidden room's.
struct OpenWorld {
    OpenWorld() {
        BuildRow(*w.dungeon);
        rt::ScriptedRandom r;
        // Candidate 0 is the top wall of the middle room, which puts the hidden room at {1, 1},
        // the position Secret() relies on.
        r.pushInt(0).pushUnit(0.0);
        rt::Random::ScopedSource scope(r);
        w.dungeon->CreateSecretRooms(1);
        rt::GameObject* grid = w.scene.createObject("Grid");
        tiles = w.scene.createObject("TileMap_Base", grid)->addComponent<rt::Tilemap>();
        // The tilemap has to be assigned before the painting call that fills it.
        w.dungeon->tilemap = tiles;
        w.dungeon->QuickMapPaintingBlock(true);
    }
    // Looks the room up by position, as the isSecretRoom flag is gone once the door has opened.
    // The reference is valid because the constructor placed a room there.
    Room& Secret() { return *w.dungeon->map.Find({1, 1}); }
    test::FloorWorld w;
    rt::Tilemap* tiles = nullptr;
};

TEST(SecretDoorOpening, OpensBothWallsOnceAndRevealsOutwards) {
    OpenWorld o;
    o.w.dungeon->OpenSecretDoor({1, 0}, Direc::top);
    Room& secret = o.Secret();
    EXPECT_TRUE(secret.isOpened);
    // From here on the room counts as an ordinary one, joined by a normal passage on both sides of
    // the wall.
    EXPECT_FALSE(secret.isSecretRoom);
    EXPECT_TRUE(secret.direc[Side(Direc::bottom)]);
    EXPECT_TRUE(o.w.dungeon->map.Find({1, 0})->direc[Side(Direc::top)]);
    EXPECT_FALSE(o.w.dungeon->map.Find({1, 0})->secretDirec[Side(Direc::top)]);
    EXPECT_EQ(o.w.dungeon->secretRoomParentPos, (rt::Vec2i{1, 0}));

    // The first line was set at once; what is left comes row by row upwards (a top door).
    const std::vector<DungeonGenerationSystem::MapTileData::Entry> left =
        o.w.dungeon->SecretRevealTiles({1, 1}, Direc::top);
    // At least two entries are needed, or the order loop below would pass without comparing
    // anything.
    ASSERT_GT(left.size(), 1u);
    for (std::size_t i = 1; i < left.size(); ++i)
        ASSERT_LE(left[i - 1].pos.y, left[i].pos.y) << "outwards from a top door: rows upwards";
    const DungeonGenerationSystem::MapTileData wanted = o.w.dungeon->GetMapTileData();
    // A row counts as done when all its tiles from the snapshot show the wanted tile. A row absent
    // from the snapshot would pass at once, so the rows asked for are taken from the list itself.
    auto rowDone = [&](int row) {
        for (const auto& e : left)
            if (e.pos.y == row && o.tiles->getTile(e.pos) != wanted.PathOf(e)) return false;
        return true;
    };
    const int next = left.front().pos.y;
    EXPECT_FALSE(rowDone(next));
    o.w.Frames(1);
    EXPECT_FALSE(rowDone(next)) << "one frame is less than 0.03 s";
    // Three frames make 0.05 s, past the first 0.03 s step but short of the second at 0.06 s, so
    // the next row is painted while the last one is not.
    o.w.Frames(2);
    EXPECT_TRUE(rowDone(next));
    EXPECT_FALSE(rowDone(left.back().pos.y));
    // 180 frames are 3 s, time for at most 100 steps of 0.03 s, far more than this room's rows
    // need.
    o.w.Frames(60 * 3);
    EXPECT_TRUE(o.w.dungeon->SecretRevealTiles({1, 1}, Direc::top).empty()) << "every tile painted";

    // A second open finds no hidden door any more.
    o.w.dungeon->OpenSecretDoor({1, 0}, Direc::top);
    EXPECT_TRUE(secret.isOpened);
}

TEST(SecretDoorController, OneStatueKeepsTheDoorTheSecondOpensIt) {
    OpenWorld o;
    rt::GameObject* obj = o.w.scene.createObject(SecretDoorController::kObjectName, o.w.objects);
    auto* ctrl = obj->addComponent<SecretDoorController>();
    ctrl->Setup(o.w.dungeon, {1, 0}, Direc::top);
    // Comes after Setup, which tells the controller which door it guards and so which room to
    // mark. One call sets both the upgraded and the berserk flag.
    ctrl->SetUpgradedRoom(true);
    EXPECT_TRUE(o.Secret().isUpgradedSecret);
    EXPECT_TRUE(o.Secret().isBerserkSecret);
    ctrl->OnStatueCleared();
    EXPECT_FALSE(o.Secret().isOpened);
    // Taken before the second statue falls, while the object still exists. The reference turns
    // null when the object is destroyed, whereas the raw pointer would dangle and could not be
    // tested.
    const rt::Ref<rt::GameObject> held(obj);
    ctrl->OnStatueCleared();
    EXPECT_TRUE(o.Secret().isOpened);
    // The removal is given two frames to take effect, so the check does not demand that the object
    // vanish inside the call.
    o.w.Frames(2);
    EXPECT_EQ(held.get(), nullptr) << "the controller removes itself";
}

struct BallCase {
    const char* name;
    int total;
    int balls;
    int firstAmount;
    int lastAmount;
};

class SecretZirlBalls : public ::testing::TestWithParam<BallCase> {};

TEST_P(SecretZirlBalls, SpreadOverAtMostSixty) {
    const std::vector<int> balls = DungeonGenerationSystem::SplitIntoBalls(GetParam().total);
    ASSERT_EQ(static_cast<int>(balls.size()), GetParam().balls);
    // The case with total 0 ends here, because front() and back() on an empty vector are
    // undefined.
    if (balls.empty()) return;
    EXPECT_EQ(balls.front(), GetParam().firstAmount);
    EXPECT_EQ(balls.back(), GetParam().lastAmount);
    int sum = 0;
    for (int b : balls) sum += b;
    // First and last ball alone would miss an error in the middle; the sum proves that no Zirl is
    // lost or added by the split.
    EXPECT_EQ(sum, GetParam().total);
}

// The ball count is the total, capped at 60, and the remainder goes one each to the first balls.
// For 125, 125 / 60 is 2 with 5 left over: five balls of 3 and 55 of 2, 15 + 110 = 125.
INSTANTIATE_TEST_SUITE_P(Table, SecretZirlBalls,
                         ::testing::Values(BallCase{"61 gives 60 balls one of 2", 61, 60, 2, 1},
                                           BallCase{"12 gives 12 balls of 1", 12, 12, 1, 1},
                                           BallCase{"125 gives 60 of 2 and 3", 125, 60, 3, 2},
                                           BallCase{"0 gives none", 0, 0, 0, 0}),
                         test_support::CaseName{});

TEST(SecretRoomFilling, TowerZeroFloorOneAmounts) {
    EXPECT_EQ(DungeonGenerationSystem::SecretRoomZirlMean(0, 0, 1, false), 25) << "at least 25";
    // Three times the minimum of 25, so the floor applies before the third argument multiplies it.
    EXPECT_EQ(DungeonGenerationSystem::SecretRoomZirlMean(0, 0, 3, true), 75);
    EXPECT_EQ(DungeonGenerationSystem::SecretRoomGold(1, 0, 1, false), rt::BigInt(1080)) << "720 x 1.5";
    // Gold grows in step with the third argument: 1, 3 and 6 give 1080, 3240 and 6480.
    EXPECT_EQ(DungeonGenerationSystem::SecretRoomGold(1, 0, 3, true), rt::BigInt(3240));
    EXPECT_EQ(DungeonGenerationSystem::SecretRoomGold(1, 0, 6, true), rt::BigInt(6480));
}

}  // namespace
}  // namespace game
