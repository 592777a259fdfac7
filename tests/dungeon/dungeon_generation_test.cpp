/*
 * Builds tower floors and other worlds through FloorWorld, or fills a bare DungeonGenerationSystem
 * by hand, and checks the rooms, doors, tiles, camera limits, portals and minimap view that come
 * out. FloorFault is the centre of the tower part: it tests the room graph first, then uses
 * ReachedRooms and GroundWalkReachesBossRoom to prove that both the rooms and the painted ground
 * lead where they should. Random floors get a seeded source, and floors with a known shape get a
 * scripted one. Such a source must be in scope while the floor is built, since the carving draws
 * from it. Tests on a bare system have to set the sizes and rooms a lookup reads before they call
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "demonrealm/demon_gate_manager.h"
#include "dungeon/portal_object_script.h"
#include "demonrealm/demon_realm_environment.h"
#include "floor_test_world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/material.h"
#include "settings/display/global_light_setting.h"
#include "support/case_name.h"

namespace game {
namespace {

using Direc = DungeonGenerationSystem::Direc;
using DungeonGenerator::Room;
using test::FloorWorld;

// The order affects which neighbour is queued first and which broken passage is reported first,
// not whether a floor passes.
constexpr Direc kSides[] = {Direc::left, Direc::right, Direc::top, Direc::bottom};

// A cell as a pair, whose ordering by x and then y lets std::set hold it.
std::pair<int, int> Key(rt::Vec2i c) { return {c.x, c.y}; }

// Counts ordinary passages. A hidden door is kept in secretDirec, not in direc, so a secret room
// adds nothing to the passage total in FloorFault.
int OpenSides(const Room& r) { return static_cast<int>(std::count(r.direc.begin(), r.direc.end(), true)); }

// ---------------------------------------------------------------- properties of tower floors

// Rooms reached from the entry through open passages.
std::set<std::pair<int, int>> ReachedRooms(const DungeonGenerationSystem& g) {
    // A breadth-first search. The entry counts as seen from the start, so on a sound 3x3 floor the
    // result holds 9 cells.
    std::set<std::pair<int, int>> seen{Key(g.firstPos)};
    std::deque<rt::Vec2i> todo{g.firstPos};
    while (!todo.empty()) {
        const rt::Vec2i c = todo.front();
        todo.pop_front();
        // The room is used without a null check: FloorFault calls this after it has found a room
        // behind every open side.
        const Room* r = g.map.Find(c);
        for (Direc d : kSides) {
            if (!r->IsOpen(d)) continue;
            const rt::Vec2i n = DungeonGenerator::Neighbour(c, d);
            // A cell is marked when it is queued, not when it is taken out, so two rooms leading
            // to the same cell cannot queue it twice and a loop of passages cannot keep the search
            // running.
            if (seen.insert(Key(n)).second) todo.push_back(n);
        }
    }
    return seen;
}

// Walks the painted ground tiles from the player's start. A step from one grid cell into
// another must cross an open passage between them; true once a tile of the boss room's
// walkable area is reached.
bool GroundWalkReachesBossRoom(const DungeonGenerationSystem& g, rt::Vec2 start, std::string& fault) {
    const DungeonGenerationSystem::MapTileData tiles = g.GetMapTileData();
    // The bounds start at 0, so the rectangle includes the origin, and they grow to negative tiles
    // because the wall band begins left of and below cell (0, 0).
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& e : tiles.entries) {
        minX = std::min(minX, e.pos.x);
        minY = std::min(minY, e.pos.y);
        maxX = std::max(maxX, e.pos.x);
        maxY = std::max(maxY, e.pos.y);
    }
    // Both ends count, hence the + 1: columns -4 to 23 make 23 + 4 + 1 = 28.
    const int spanX = maxX - minX + 1, spanY = maxY - minY + 1;
    // 0 no tile, 1 wall, 2 ground, 3 ground already walked.
    std::vector<unsigned char> grid(static_cast<std::size_t>(spanX * spanY), 0);
    // Row by row, shifted so that the lowest tile gets index 0. With both minima at -4 and a span
    // of 28, tile (0, 0) lands at 4 * 28 + 4 = 116. The index is valid just inside the bounds,
    // which at() checks first.
    auto slot = [&](int i, int j) { return static_cast<std::size_t>((j - minY) * spanX + (i - minX)); };
    // Outside the bounds counts as no tile, so the walk may look past the edge of the painted area
    // without a check of its own.
    auto at = [&](int i, int j) -> int {
        return i < minX || j < minY || i > maxX || j > maxY ? 0 : grid[slot(i, j)];
    };
    // Tile 0 is the ground entry of the tile paths; any other value is treated as wall.
    for (const auto& e : tiles.entries) grid[slot(e.pos.x, e.pos.y)] = e.tile == 0 ? 2 : 1;

    const rt::Vec2 lo = g.GetRoomAreaMinPos(g.bossPos);
    const rt::Vec2 hi = g.GetRoomAreaMaxPos(g.bossPos);
    auto cellOf = [&](int i, int j) {
        // Division that rounds down. Plain integer division rounds towards zero and would put tile
        // -1 into cell 0; here -1 with a size of 24 gives -((1 + 23) / 24) = -1, and -25 gives -2.
        auto div = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        return rt::Vec2i{div(i, g.roomSize.x), div(j, g.roomSize.y)};
    };
    // The player can stand at half positions, such as y = 4.5; the cast takes the tile below, here
    // row 4.
    const int si = static_cast<int>(start.x), sj = static_cast<int>(start.y);
    if (at(si, sj) != 2) {
        fault = "the start is not on a ground tile";
        return false;
    }
    // Marked 3 as soon as it is queued. The test for 2 further down then skips it, so a tile
    // enters the queue at most once and the walk ends.
    grid[slot(si, sj)] = 3;
    std::deque<std::pair<int, int>> todo{{si, sj}};
    while (!todo.empty()) {
        const auto [i, j] = todo.front();
        todo.pop_front();
        // Reaching one tile of the boss room's area is enough. The fault text is left untouched on
        // success, so the caller must go by the return value.
        if (i >= lo.x && i <= hi.x && j >= lo.y && j <= hi.y) return true;
        const rt::Vec2i from = cellOf(i, j);
        for (const auto& [di, dj] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int ni = i + di, nj = j + dj;
            if (at(ni, nj) != 2) continue;
            const rt::Vec2i to = cellOf(ni, nj);
            // Steps inside one cell need no passage. One step changes i or j but not both, so at
            // most one cell coordinate differs and the order of the comparisons below does not
            // matter.
            if (!(to == from)) {
                const Direc d = to.x < from.x   ? Direc::left
                                : to.x > from.x ? Direc::right
                                : to.y > from.y ? Direc::top
                                                : Direc::bottom;
                // Looks at the side of the room being left and not at the other room, which is
                // enough because FloorFault has already checked that passages are open on both
                // sides. Ground in a cell without a room is a fault as well.
                const Room* r = g.map.Find(from);
                if (!r || !r->IsOpen(d)) {
                    fault = "ground crosses the closed wall between (" + std::to_string(from.x) + ", " +
                            std::to_string(from.y) + ") and (" + std::to_string(to.x) + ", " + std::to_string(to.y) + ")";
                    return false;
                }
            }
            grid[slot(ni, nj)] = 3;
            todo.push_back({ni, nj});
        }
    }
    // The queue ran dry: all ground connected to the start was walked and none of it lay in the
    // boss room's area.
    fault = "the boss room is not reached";
    return false;
}

// Checks every rule of a carved tower floor; returns the first broken one, or "".
std::string FloorFault(const DungeonGenerationSystem& g, rt::Vec2 start) {
    // The checks build on each other, so their order matters: the room count and the two-sided
    // passages come before the searches that follow those passages. The first broken rule ends the
    // check, and its text becomes the test's failure message.
    const int w = g.width, h = g.height;
    // A secret room beyond the grid is the one room more a floor may have.
    int secretRooms = 0;
    for (const Room& r : g.map) secretRooms += r.isSecretRoom ? 1 : 0;
    if (secretRooms > 1) return "more than one secret room";
    // The number of rooms in the map and the stored mapSize must both agree with the grid: a 3x3
    // floor has 9 rooms, or 10 with its secret room.
    if (static_cast<int>(g.map.size()) - secretRooms != w * h || g.mapSize - secretRooms != w * h) return "rooms != w*h";
    int passages = 0;
    for (const Room& r : g.map) {
        passages += OpenSides(r);
        for (Direc d : kSides) {
            if (!r.IsOpen(d)) continue;
            const Room* n = g.map.Find(DungeonGenerator::Neighbour(r.cell(), d));
            if (!n || !n->IsOpen(DungeonGenerator::Opposite(d))) return "a passage is open on one side only";
            // Two rooms are joined exactly when one is the other's parent.
            if (n->pastRoom != &r && r.pastRoom != n) return "a passage joins rooms that are not parent and child";
        }
    }
    // Each passage was counted once from either side, so a 3x3 floor must give 16 for its 8
    // passages. Together with the reachability check below this makes the floor a tree: one
    // passage more would close a loop, one fewer would cut rooms off.
    if (passages != 2 * (w * h - 1)) return "passages != w*h-1";
    if (static_cast<int>(ReachedRooms(g).size()) != w * h) return "not every room is reachable";

    const rt::Vec2i e = g.firstPos;
    if (!(e.x == 0 || e.y == 0 || e.x == w - 1 || e.y == h - 1)) return "the entry is not on the edge";
    const Room* entry = g.map.Find(e);
    // The walk starts at the entry, so the entry has a following room and no parent.
    if (!entry->nextRoom || entry->pastRoom) return "the entry is a dead end or has a parent";
    if (e == g.bossPos || e == g.treasurePos) return "the entry is the boss or treasure room";
    if (g.bossPos == g.treasurePos) return "boss and treasure share a room";
    const Room* boss = g.map.Find(g.bossPos);
    const Room* treasure = g.map.Find(g.treasurePos);
    // A dead end is a room without a nextRoom. Secret rooms are skipped because they are not part
    // of the carved path and would turn a single path into one that seems to have two ends.
    const auto deadEnds = std::count_if(g.map.begin(), g.map.end(), [](const Room& r) { return !r.isSecretRoom && !r.nextRoom; });
    if (treasure->nextRoom) return "the treasure room is no dead end";
    // With two or more dead ends the boss gets one of them too. With just one, the treasure takes
    // it and the boss has to make do with its parent, which has a nextRoom; that is why this rule
    // has two forms.
    if (deadEnds >= 2 && boss->nextRoom) return "the boss room is no dead end";
    if (deadEnds == 1 && treasure->pastRoom != boss) return "on a single path the boss room is not before the treasure";

    for (const auto& [cell, side] : {std::pair{g.firstPos, g.firstDirec}, std::pair{g.bossPos, g.bossDirec}}) {
        const Room* r = g.map.Find(cell);
        if (r->IsOpen(side)) return "a door stands on an open side";
        // A lone passage on the left puts the door on the right, so that the player crosses the
        // room. With more passages this check asks for no more than a closed side.
        if (OpenSides(*r) == 1 && !r->IsOpen(DungeonGenerator::Opposite(side))) return "a door is not opposite the lone passage";
    }
    std::string fault;
    // Comes last because it relies on the room graph checked above and tests something else:
    // whether the painted tiles agree with that graph.
    if (!GroundWalkReachesBossRoom(g, start, fault)) return fault;
    return {};
}

struct TowerCase {
    const char* name;
    int type;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in its messages;
// without it the struct would be shown as raw bytes. The other case types below have one for the
// same reason.
void PrintTo(const TowerCase& c, std::ostream* os) { *os << c.name; }


class EveryTower : public ::testing::TestWithParam<TowerCase> {};

TEST_P(EveryTower, FloorsOverManySeedsKeepTheFloorRules) {
    // One world serves all 40 seeds, so each floor after the first is built over the one before
    // it, and leftovers of an earlier floor would show up as faults too.
    FloorWorld w;
    const int type = GetParam().type;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Gives each tower and seed its own sequence: tower 12 runs seed 1 from 7931, while tower
        // 0 runs seed 2 from 15838. The types are far below 7919, so no two cases meet.
        rt::GeneratorSource source(seed * 7919 + static_cast<std::uint64_t>(type));
        rt::Random::ScopedSource scope(source);
        w.BuildTower(type, 1, 0);
        const std::string fault = FloorFault(*w.dungeon, w.PlayerPosition());
        // Stops at the first bad floor and names its seed, which with the tower type is enough to
        // carve the same floor again.
        ASSERT_EQ(fault, "") << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Towers, EveryTower,
    ::testing::Values(TowerCase{"Tower0", 0}, TowerCase{"Tower1", 1}, TowerCase{"Tower2", 2}, TowerCase{"Tower3", 3},
                      TowerCase{"Tower4", 4}, TowerCase{"Tower5", 5}, TowerCase{"Tower6", 6}, TowerCase{"Tower7", 7},
                      TowerCase{"Tower8", 8}, TowerCase{"Tower9", 9}, TowerCase{"Tower10", 10},
                      TowerCase{"Tower11", 11}, TowerCase{"Tower12", 12}),
    test_support::CaseName{});

// A walk that never backs up leaves one dead end: it holds the treasure, the room before it the boss.
TEST(FloorCarving, ASinglePathPutsTheTreasureAtItsEndAndTheBossBeforeIt) {
    FloorWorld w;
    rt::ScriptedRandom script;
    // Entry side 2 (left column), row 0; then up, up, right, down, down, right, up, up.
    script.pushInt(2).pushInt(0);
    // Candidates in side order: at (0,0) right, top -> top (1); (0,1) right, top -> top (1);
    // (0,2) right -> 0; (1,2) right, bottom -> bottom (1); (1,1) right, bottom -> bottom (1);
    // (1,0) right -> 0; (2,0) top -> 0; (2,1) top -> 0.
    for (int pick : {1, 1, 0, 1, 1, 0, 0, 0}) script.pushInt(pick);
    // A roll is granted when it is below the chance, so 99 misses as long as the chance is under
    // 100, and no secret room joins the nine rooms.
    script.pushInt(99);  // the secret-room roll
    {
        rt::Random::ScopedSource scope(script);
        w.BuildTower(0, 1, 0);
    }
    const DungeonGenerationSystem& g = *w.dungeon;
    // Together these two pin the number of draws: a draw too few leaves a scripted value over, a
    // draw too many finds the script empty. Either would mean that the picks above no longer
    // belong to the steps they were written for.
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(script.exhaustedDraws(), 0u);
    EXPECT_EQ(g.firstPos, (rt::Vec2i{0, 0}));
    // The picks lead through (0,0), (0,1), (0,2), (1,2), (1,1), (1,0), (2,0), (2,1) and (2,2). The
    // last room has nowhere left to go, and all nine are used, so there is no second dead end.
    EXPECT_EQ(g.treasurePos, (rt::Vec2i{2, 2}));
    EXPECT_EQ(g.bossPos, (rt::Vec2i{2, 1}));
    // Following and preceding room are told apart in the middle of the path, where both exist.
    EXPECT_EQ(g.GetNextRoom({1, 2}), (rt::Vec2i{1, 1}));
    EXPECT_EQ(g.GetPastRoom({1, 2}), (rt::Vec2i{0, 2}));
    // The boss room has two passages and stands in the right column: its door is on the right.
    EXPECT_EQ(g.bossDirec, Direc::right);
    // The treasure room's lone passage is at the bottom.
    EXPECT_EQ(g.GetDoorRoomDirec(g.treasurePos), Direc::top);
    EXPECT_EQ(FloorFault(g, w.PlayerPosition()), "");
}

// Draws come in the fixed order entry side, entry cell, walk, boss, treasure, secret roll.
TEST(FloorCarving, DrawsComeInTheFixedOrder) {
    FloorWorld w;
    rt::ScriptedRandom script;
    // Only the entry is scripted. If the cell were drawn before the side, the two values would
    // change places and the entry would not be (2, 2).
    script.pushInt(1).pushInt(2);  // top row, column 2
    script.setFallback(0.0);       // every later draw takes its first choice
    {
        rt::Random::ScopedSource scope(script);
        w.BuildTower(0, 1, 0);
    }
    const DungeonGenerationSystem& g = *w.dungeon;
    EXPECT_EQ(g.firstPos, (rt::Vec2i{2, 2}));
    // First choices from (2,2): left to (1,2), left to (0,2), bottom to (0,1), right to (1,1),
    // right to (2,1), bottom to (2,0), left to (1,0), left to (0,0): a single path.
    EXPECT_EQ(g.treasurePos, (rt::Vec2i{0, 0}));
    EXPECT_EQ(g.bossPos, (rt::Vec2i{1, 0}));
    // The optional is empty when no roll was made, so it must be asserted before the lines below
    // read through it.
    ASSERT_TRUE(g.lastSecretRoomRoll);
    // The fallback of 0.0 turns into roll 0, which is below any chance above zero, so the secret
    // room is granted.
    EXPECT_EQ(g.lastSecretRoomRoll->roll, 0);
    EXPECT_TRUE(g.lastSecretRoomRoll->granted);
}

// ---------------------------------------------------------------- door sides and lookups

struct DoorCase {
    const char* name;
    // Decides which column is the right one: x = 2 is the right column at width 3 but a middle one
    // at width 4.
    int width;
    rt::Vec2i cell;
    std::vector<Direc> open;
    Direc expected;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }


// The table spells out the rule. A lone passage puts the door opposite it. With several, the left
// column uses the left side and the right column the right side; a middle column uses the bottom,
// or, if a passage is there, the first closed side in the order left, right, top, bottom.
class DoorSide : public ::testing::TestWithParam<DoorCase> {};

TEST_P(DoorSide, FollowsThePassagesAndTheColumn) {
    const DoorCase& c = GetParam();
    DungeonGenerationSystem g;
    // The column rule compares the cell with the width, so the size has to be set before the
    // lookup.
    g.width = c.width;
    g.height = 3;
    Room* r = g.map.Add(c.cell);
    // Opens this room's side alone. No neighbour is added, so the answer rests on the room's own
    // passages and its column.
    for (Direc d : c.open) r->SetDirection(d);
    EXPECT_EQ(g.GetDoorRoomDirec(c.cell), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, DoorSide,
    ::testing::Values(
        DoorCase{"lone passage left, door right", 3, {1, 1}, {Direc::left}, Direc::right},
        DoorCase{"lone passage top, door bottom", 3, {0, 2}, {Direc::top}, Direc::bottom},
        DoorCase{"left column, door left", 3, {0, 1}, {Direc::right, Direc::top}, Direc::left},
        DoorCase{"right column, door right", 3, {2, 0}, {Direc::left, Direc::top}, Direc::right},
        DoorCase{"middle column, door bottom", 3, {1, 2}, {Direc::left, Direc::right}, Direc::bottom},
        DoorCase{"bottom taken, first closed side", 3, {1, 0}, {Direc::left, Direc::bottom}, Direc::right},
        DoorCase{"wide grid middle, door bottom", 4, {2, 3}, {Direc::left, Direc::right, Direc::top}, Direc::bottom}),
    test_support::CaseName{});

TEST(FloorLookups, CellsWithoutARoomAndSecretRoomsGiveTheNeutralAnswers) {
    DungeonGenerationSystem g;
    g.width = 3;
    g.height = 3;
    Room* a = g.map.Add({0, 0});
    Room* b = g.map.Add({1, 0});
    // SetDirection changes one room, so a passage needs a call on both sides, and the parent links
    // have to be set by hand as well.
    a->SetDirection(Direc::right);
    b->SetDirection(Direc::left);
    b->pastRoom = a;
    a->nextRoom = b;
    Room* secret = g.map.Add({-1, 0});
    secret->isSecretRoom = true;
    secret->pastRoom = a;
    // The hidden door goes into secretDirec and direc stays closed, which is what the "None"
    // expected below depends on.
    secret->secretDirec[static_cast<std::size_t>(Direc::right)] = true;

    EXPECT_FALSE(a->SetDirection(Direc::right));  // already open
    EXPECT_EQ(g.GetDirec({0, 0}), Direc::right);
    EXPECT_EQ(g.GetDirecNum({0, 0}), 1);
    // The wanted side is returned if it is closed, as top is in the next line. Right is open here,
    // so the first closed side, left, comes back instead.
    EXPECT_EQ(g.GetNoneDirec({0, 0}, Direc::right), Direc::left);
    EXPECT_EQ(g.GetNoneDirec({0, 0}, Direc::top), Direc::top);
    EXPECT_EQ(g.GetNextRoom({0, 0}), (rt::Vec2i{1, 0}));
    EXPECT_EQ(g.GetPastRoom({1, 0}), (rt::Vec2i{0, 0}));
    // Outside the grid, or not a room.
    EXPECT_EQ(g.GetDirec({2, 2}), Direc::left);
    EXPECT_EQ(g.GetDirecNum({2, 2}), 0);
    EXPECT_EQ(g.GetNoneDirec({2, 2}, Direc::top), Direc::left);
    EXPECT_EQ(g.GetDoorRoomDirec({2, 2}), Direc::left);
    EXPECT_EQ(g.GetNextRoom({0, -1}), (rt::Vec2i{-1, -1}));
    EXPECT_EQ(g.GetPastRoom({-1, 0}), (rt::Vec2i{-1, -1}));  // the secret room lies outside the grid
    EXPECT_EQ(g.GetRoomDirection({3, 0}), Direc::left);
    EXPECT_EQ(g.GetRoomDirectionString({-1, 0}), "None");  // hidden doors do not count
    EXPECT_EQ(g.GetRoomDirectionString({4, 4}), "None");
}

TEST(FloorLookups, DirectionStringsJoinUpLeftRightDownInThatOrder) {
    Room r;
    EXPECT_EQ(r.GetDirectionString(), "None");
    // Opened as bottom, left, top but read as "UpLeftDown": the string follows its own fixed
    // order, not the order of opening.
    r.SetDirection(Direc::bottom);
    r.SetDirection(Direc::left);
    r.SetDirection(Direc::top);
    EXPECT_EQ(r.GetDirectionString(), "UpLeftDown");
    r.SetDirection(Direc::right);
    EXPECT_EQ(r.GetDirectionString(), "UpLeftRightDown");
}

TEST(FloorLookups, TheMapKeepsTheOrderRoomsWereAddedIn) {
    DungeonGenerator::RoomMap map;
    // The last two cells lie outside any small grid and have negative coordinates; (-1, 5) would
    // come first if the map sorted its cells.
    const std::vector<rt::Vec2i> cells = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {-1, 5}, {7, -3}};
    for (rt::Vec2i c : cells) ASSERT_NE(map.Add(c), nullptr);
    // The refused room must leave no trace either: the walk below would otherwise be one entry
    // longer than cells.
    EXPECT_EQ(map.Add({1, 1}), nullptr);  // a cell holds one room
    std::vector<rt::Vec2i> walked;
    for (const Room& r : map) walked.push_back(r.cell());
    EXPECT_EQ(walked, cells);
}

// ---------------------------------------------------------------- areas, secret roll, limits

TEST(FloorAreas, RoomAreasAndTheBossCentreFollowTheCell) {
    FloorWorld w;
    // No random source is set, so the floor's shape is not fixed. The expectations below use the
    // cell size alone and hold for any shape.
    w.BuildTower(0, 1, 0);  // cells of 24 x 22, rooms of 16 x 16
    DungeonGenerationSystem& g = *w.dungeon;
    // Cell (1, 2) starts at (24, 44), so the area begins 4 to the right of that and 2 above it,
    // and ends at 24 + 18 = 42 and 44 + 16 = 60.
    EXPECT_EQ(g.GetRoomAreaMinPos({1, 2}), (rt::Vec2{28.0f, 46.0f}));
    EXPECT_EQ(g.GetRoomAreaMaxPos({1, 2}), (rt::Vec2{42.0f, 60.0f}));
    // The walkable area shrunk by 15 % of the inner size on each side.
    EXPECT_EQ(g.GetRoomAreaMinMonSummonPos({1, 2}), (rt::Vec2{28.0f + 16.0f * 0.15f, 46.0f + 16.0f * 0.15f}));
    // The margin is 16 * 0.15 = 2.4: the corners are (30.4, 48.4) and (39.6, 57.6), each 2.4
    // inside the walkable area's own corners.
    EXPECT_EQ(g.GetRoomAreaMaxMonSummonPos({1, 2}), (rt::Vec2{26.0f + 16.0f * 0.85f, 44.0f + 16.0f * 0.85f}));
    // Set by hand because the carved boss cell is random. The centre then follows from the cell's
    // origin (48, 22) and comes to (59, 31).
    g.bossPos = {2, 1};
    EXPECT_EQ(g.GetBossPosCenter(), (rt::Vec2{48.0f + 3.0f + 8.0f, 22.0f + 1.0f + 8.0f}));
}

// The chance is a base for the grid, 7 on 3x3 and 10 on 4x4, plus the stored counter: 50 on a 3x3
// floor gives 57, and 93 reaches 100.
struct SecretRollCase {
    const char* name;
    int tower;
    int secretRoomPer;
    int chance;
};
void PrintTo(const SecretRollCase& c, std::ostream* os) { *os << c.name; }


class SecretRoll : public ::testing::TestWithParam<SecretRollCase> {};

TEST_P(SecretRoll, ChanceGrowsWithTheStoredCounterAndIsKept) {
    const SecretRollCase& c = GetParam();
    FloorWorld w;
    // Written once, before the loop. All 20 floors must then report the same chance, so building a
    // floor may not change the counter, whether the roll hits or misses.
    rt::SecurePrefs::setInt(DungeonGenerationSystem::SecretRoomPerKey, c.secretRoomPer);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        rt::GeneratorSource source(seed);
        rt::Random::ScopedSource scope(source);
        w.BuildTower(c.tower, 1, 0);
        ASSERT_TRUE(w.dungeon->lastSecretRoomRoll);
        const auto& roll = *w.dungeon->lastSecretRoomRoll;
        EXPECT_EQ(roll.chance, c.chance);
        EXPECT_GE(roll.roll, 0);
        EXPECT_LT(roll.roll, 100);
        // Strictly below: with a chance of 57 the rolls 0 to 56 are granted and 57 misses. As
        // rolls end at 99, a chance of 100 cannot miss.
        EXPECT_EQ(roll.granted, roll.roll < c.chance);
        if (c.chance >= 100) {
            EXPECT_TRUE(roll.granted);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, SecretRoll,
                         ::testing::Values(SecretRollCase{"3x3 without misses 7", 0, 0, 7},
                                           SecretRollCase{"4x4 without misses 10", 9, 0, 10},
                                           SecretRollCase{"3x3 at 93 always", 0, 93, 100},
                                           SecretRollCase{"4x4 at 90 always", 9, 90, 100},
                                           SecretRollCase{"3x3 at 50", 6, 50, 57}),
                         test_support::CaseName{});

TEST(FloorCamera, LimitsLeaveOutUnopenedSecretRoomsButThePathGraphCoversThem) {
    FloorWorld w;
    w.BuildTower(0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    // Column 3 lies just right of the 3x3 grid, where it would widen the limits if it counted.
    Room* secret = g.map.Add({3, 1});
    secret->isSecretRoom = true;
    g.UpdateCameraBoundaries(false);
    // Three columns of 24, without the secret room's fourth.
    EXPECT_EQ(w.camera->maxX, 72.0f);
    g.SetAstarPath();
    // The graph request is read after a frame has run, not straight after the call.
    w.Frames(1);
    ASSERT_TRUE(g.lastGraphRequest);
    // Four columns this time: 24 * 4 / 2 - 1 = 47, with a width of 96 - 8 = 88. The height still
    // covers the grid's three rows, 66 - 6 = 60.
    EXPECT_EQ(g.lastGraphRequest->center, (rt::Vec2{24.0f * 4 / 2 - 1, 31.0f}));
    EXPECT_EQ(g.lastGraphRequest->width, 24 * 4 - 8);
    EXPECT_EQ(g.lastGraphRequest->depth, 60);
}

TEST(FloorCamera, AnOpenedSecretRoomSlidesTheLimitsOntoTheirTargetsWithinTheLongestSlide) {
    FloorWorld w;
    w.BuildTower(0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    Room* secret = g.map.Add({-1, 3});  // an opened secret room left of the grid, above it
    secret->isOpened = true;
    // Column -1 moves the left limit from -2 to -26, and row 3 raises the top to 88. The right and
    // bottom limits have no reason to move, which the end of the test checks.
    const float targetLeft = -24.0f - 2.0f, targetTop = 22.0f * 4;
    g.UpdateCameraBoundaries(true);
    // The slide's first step runs in the call; then one step a frame. 1.8 s are 108 frames.
    int frames = 0;
    bool between = false;
    // Compares floats exactly on purpose: the slide has to land on its target, not merely come
    // near it. The 200 frames end the loop if it never does.
    while (w.camera->minX != targetLeft && frames < 200) {
        w.Frames(1);
        ++frames;
        // Half a second in, the limit must lie strictly between its start and its target. A jump,
        // or a slide that ends before frame 30, leaves the flag false.
        if (frames == 30) between = w.camera->minX < -2.0f && w.camera->minX > targetLeft;
    }
    EXPECT_TRUE(between) << "the limits slide rather than jump";
    EXPECT_LE(frames, 108);
    EXPECT_EQ(w.camera->minX, targetLeft);
    EXPECT_EQ(w.camera->maxY, targetTop);
    EXPECT_EQ(w.camera->maxX, 72.0f);
    EXPECT_EQ(w.camera->minY, -2.0f);
    EXPECT_FALSE(g.isRoutineRunning("SmoothBoundaryTransition"));
}

// ---------------------------------------------------------------- other worlds

struct WorldCase {
    const char* name;
    int type;
    rt::Vec2 start;
    float limits[4];  // left, bottom, right, top
    // -1 means that the world has no exit portal; portalAt is then not compared.
    int portalKind;
    rt::Vec2 portalAt;
    bool carpetShown;
};
void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.name; }


class OtherWorldLayout : public ::testing::TestWithParam<WorldCase> {};

TEST_P(OtherWorldLayout, PlacesThePlayerThePortalAndTheLimits) {
    const WorldCase& c = GetParam();
    FloorWorld w;
    rt::ScriptedRandom script;
    // The value 1 picks the right side, as the table's row for world 6 expects. It is pushed for
    // every world, and whether it was used is not checked.
    script.pushInt(1);  // world 6 draws its start side
    {
        rt::Random::ScopedSource scope(script);
        w.BuildOtherWorld(c.type, 0);
    }
    const DungeonGenerationSystem& g = *w.dungeon;
    // An other world is a single room without passages, which is entry and boss room at once.
    EXPECT_EQ(g.map.size(), 1u);
    EXPECT_TRUE(g.map.Find({0, 0})->setting);
    EXPECT_EQ(g.map.Find({0, 0})->GetDirectionString(), "None");
    EXPECT_EQ(g.firstPos, (rt::Vec2i{0, 0}));
    EXPECT_EQ(g.bossPos, (rt::Vec2i{0, 0}));
    // No roll is made here at all, which differs from a roll that missed.
    EXPECT_FALSE(g.lastSecretRoomRoll);
    EXPECT_EQ(w.PlayerPosition(), c.start);
    EXPECT_EQ(w.camera->minX, c.limits[0]);
    EXPECT_EQ(w.camera->minY, c.limits[1]);
    EXPECT_EQ(w.camera->maxX, c.limits[2]);
    EXPECT_EQ(w.camera->maxY, c.limits[3]);
    EXPECT_EQ(g.otherWorldPortalKind, c.portalKind);
    if (c.portalKind >= 0) {
        EXPECT_EQ(g.otherWorldPortalPos, c.portalAt);
        // The exit portal stands there open, of its kind, from the start.
        rt::GameObject* portal = g.otherWorldPortal.get();
        ASSERT_NE(portal, nullptr);
        EXPECT_TRUE(portal->activeInHierarchy());
        EXPECT_EQ(portal->transform().position(), c.portalAt);
        // Hides the random script of the same name, whose work was done when the floor was built.
        const auto* script = portal->getComponent<PortalObjectScript>();
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->GetPortalType(), c.portalKind);
        const auto* trigger = portal->getComponent<rt::BoxCollider2D>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->enabled());
    } else {
        EXPECT_EQ(g.otherWorldPortal.get(), nullptr);
    }
    EXPECT_EQ(w.carpet->activeSelf(), c.carpetShown);
}

// The limits run from -2 to the cell's size, with two exceptions: world 9 gets 3 more on the
// right, 34 + 3 = 37, and the slime worlds run from 0 to 2 short of their size, 392 - 2 = 390 and
// 390 - 2 = 388.
INSTANTIATE_TEST_SUITE_P(
    Worlds, OtherWorldLayout,
    ::testing::Values(
        // Cells: worlds 0-4 32 x 38, the other way 116 x 20, 6-8 and 10 28 x 26, 9 34 x 22, slime 392 x 390.
        WorldCase{"ticket world 0", 0, {15.0f, 4.5f}, {-2, -2, 32, 38}, 4, {15.0f, 1.0f}, true},
        WorldCase{"ticket world 4", 4, {15.0f, 4.5f}, {-2, -2, 32, 38}, 4, {15.0f, 1.0f}, true},
        WorldCase{"the other way", 5, {6.0f, 8.5f}, {-2, -2, 116, 20}, -1, {}, false},
        WorldCase{"stone dungeon, right side", 6, {21.5f, 18.5f}, {-2, -2, 28, 26}, 7, {21.5f, 19.5f}, false},
        WorldCase{"dark lord", 7, {13.0f, 2.5f}, {-2, -2, 28, 26}, 7, {13.0f, 21.0f}, true},
        WorldCase{"death room", 8, {13.0f, 4.5f}, {-2, -2, 28, 26}, 7, {13.0f, 1.0f}, true},
        WorldCase{"dark dragon", 9, {4.5f, 11.0f}, {-2, -2, 37, 22}, 7, {4.5f, 9.0f}, false},
        WorldCase{"world 10", 10, {13.0f, 4.5f}, {-2, -2, 28, 26}, 4, {13.0f, 1.0f}, true},
        WorldCase{"slime world 11", 11, {195.0f, 193.5f}, {0, 0, 390, 388}, -1, {}, false},
        WorldCase{"slime world 20", 20, {195.0f, 193.5f}, {0, 0, 390, 388}, -1, {}, false}),
    test_support::CaseName{});

// Returns a new object on each call, so a test can empty one field without touching another test's
// environment. The room size differs from world 9's ordinary 26 x 16, so a test can see which of
// the two was used.
std::shared_ptr<DemonRealmEnvironment> CompleteEnvironment() {
    auto env = std::make_shared<DemonRealmEnvironment>();
    env->interiorSize = {30, 20};
    env->groundTile = "Tiles/DemonGround";
    env->wallTopTile = "Tiles/DemonWallTop";
    env->tileMaterial = std::make_shared<rt::Material>("Materials/DemonTiles");
    env->throne = "Prefabs/DemonRealm/Throne";
    env->banner = "Prefabs/DemonRealm/Banner";
    env->remains = "Prefabs/DemonRealm/Remains";
    env->lightTower = "Prefabs/DemonRealm/LightTower";
    return env;
}

TEST(DemonRealm, AnEncounterInWorld9TakesTheEnvironmentsRoomStartAndTiles) {
    FloorWorld w;
    DemonRealmEnvironment::Install(CompleteEnvironment());
    // Both the environment and the encounter must be in place before the floor is built. A value
    // of 0 or more is an encounter, -1 is none; the member is static and keeps its value over
    // later builds.
    DemonGateManager::EncounterBoss = 1;
    w.BuildOtherWorld(9, 6);
    const DungeonGenerationSystem& g = *w.dungeon;
    ASSERT_TRUE(g.IsDemonRealm());
    EXPECT_EQ(g.realRoomSize, (rt::Vec2i{30, 20}));
    // The cell adds 8 and 6 to the inner size, just as a tower's 16 x 16 room gets a cell of 24 x
    // 22.
    EXPECT_EQ(g.roomSize, (rt::Vec2i{38, 26}));
    EXPECT_EQ(w.PlayerPosition(), (rt::Vec2{18.0f, 5.0f}));
    EXPECT_EQ(w.camera->maxX, 38.0f + 3.0f);
    EXPECT_EQ(g.currentTileMaterial->path(), "Materials/DemonTiles");
    EXPECT_TRUE(g.deferenceStyle);
    const auto tiles = g.GetMapTileData();
    EXPECT_EQ(tiles.paths[0], "Tiles/DemonGround");
    EXPECT_EQ(tiles.paths[1], "Tiles/DemonWallTop");
    const rt::GameObject* objects = g.objectsTf.get();
    ASSERT_NE(objects, nullptr);
    EXPECT_NE(objects->find("DemonRealmEnvironmentOwner"), nullptr) << "the realm is dressed with its decorations";

    // The global light follows the realm, and the world's style elsewhere.
    rt::GameObject* lightObj = w.scene.createObject("GlobalLight");
    auto* light = lightObj->addComponent<GlobalLightSetting>();
    // Takes its state from the floor present at the call, so it has to be called again after the
    // tower is built below.
    light->ChangeLightIntensity();
    EXPECT_TRUE(light->demonRealmLight);
    // The realm keeps world 9's own style number and is told apart by the flag alone.
    EXPECT_EQ(light->lightStyle, StageManager::otherStyle[9]);

    // The next floor of the same style outside the realm still counts as a change of look.
    DemonGateManager::EncounterBoss = -1;
    w.BuildOtherWorld(9, 6);
    EXPECT_FALSE(w.dungeon->IsDemonRealm());
    // The style number is the same as before, yet leaving the realm counts as a change. The build
    // after it repeats an ordinary world 9, and the flag drops to false.
    EXPECT_TRUE(w.dungeon->deferenceStyle);
    w.BuildOtherWorld(9, 6);
    EXPECT_FALSE(w.dungeon->deferenceStyle);
    w.BuildTower(4, 1, 0);
    light->ChangeLightIntensity();
    EXPECT_FALSE(light->demonRealmLight);
    EXPECT_EQ(light->lightStyle, StageManager::towerStyle[4]);
}

TEST(DemonRealm, AMissingOrIncompleteEnvironmentBuildsWorld9Ordinary) {
    FloorWorld w;
    DemonGateManager::EncounterBoss = 0;
    w.BuildOtherWorld(9, 6);  // no environment asset
    EXPECT_FALSE(w.dungeon->IsDemonRealm());
    EXPECT_EQ(w.dungeon->realRoomSize, (rt::Vec2i{26, 16}));
    EXPECT_EQ(w.PlayerPosition(), (rt::Vec2{4.5f, 11.0f}));

    auto incomplete = CompleteEnvironment();
    // One empty field is enough to turn down the whole environment, even with an encounter set and
    // all other paths filled.
    incomplete->lightTower.clear();
    DemonRealmEnvironment::Install(incomplete);
    w.BuildOtherWorld(9, 6);
    EXPECT_FALSE(w.dungeon->IsDemonRealm());
    EXPECT_EQ(w.dungeon->realRoomSize, (rt::Vec2i{26, 16}));
}

// ---------------------------------------------------------------- tiles

struct TileStyleCase {
    const char* name;
    // Tower styles are used as they are, while world styles are stored with 100 added: 106 picks
    // the tiles numbered 6. Styles 107 and 108 have slime walls and no ground tile, and 109 falls
    // back to the tiles of style 0.
    int style;
    const char* ground;
    const char* wall;
};
void PrintTo(const TileStyleCase& c, std::ostream* os) { *os << c.name; }


class TileStyle : public ::testing::TestWithParam<TileStyleCase> {};

TEST_P(TileStyle, PicksTheTilesOfTheStyle) {
    const TileStyleCase& c = GetParam();
    DungeonGenerationSystem g;
    g.saveTowerStyle = c.style;
    EXPECT_EQ(g.GroundTilePath(), c.ground);
    EXPECT_EQ(g.WallTilePath(), c.wall);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, TileStyle,
    ::testing::Values(TileStyleCase{"tower style 0", 0, "Tiles/RuleTileGround0", "Tiles/WallTopAni0"},
                      TileStyleCase{"tower style 4", 4, "Tiles/RuleTileGround4", "Tiles/WallTopAni4"},
                      TileStyleCase{"world style 6", 106, "Tiles/RuleTileGround6", "Tiles/WallTopAni6"},
                      TileStyleCase{"slime style 7", 107, "", "Tiles/SlimeTileTopAni7"},
                      TileStyleCase{"slime style 8", 108, "", "Tiles/SlimeTileTopAni8"},
                      TileStyleCase{"style 9 and above", 109, "Tiles/RuleTileGround0", "Tiles/WallTopAni0"}),
    test_support::CaseName{});

TEST(FloorTiles, ARoomGetsItsWallBandFloorAndTopAndRightPassages) {
    DungeonGenerationSystem g;
    g.saveTowerStyle = 0;
    g.width = 2;
    g.height = 2;
    g.realRoomSize = {16, 16};
    g.roomSize = {24, 22};
    // The rooms behind the two open sides are not added: the passages are painted from this room's
    // own open sides.
    Room* a = g.map.Add({0, 0});
    a->SetDirection(Direc::top);
    a->SetDirection(Direc::right);
    const auto data = g.GetMapTileData();
    std::map<std::pair<int, int>, int> tile;
    int ground = 0;
    for (const auto& e : data.entries) {
        // emplace refuses a position that is already there, so this catches a tile listed twice,
        // which plain assignment would hide.
        ASSERT_TRUE(tile.emplace(std::pair{e.pos.x, e.pos.y}, e.tile).second) << "a tile is listed twice";
        ground += e.tile == 0;
    }
    // The band from -4 to the cell's far corner; the floor 22 x 20; passages 10 x 2 and 2 x 8.
    EXPECT_EQ(tile.size(), static_cast<std::size_t>(28 * 26));
    // 440 + 20 + 16 = 476 ground tiles out of 728; the other 252 are wall.
    EXPECT_EQ(ground, 22 * 20 + 10 * 2 + 2 * 8);
    EXPECT_EQ(tile.at({-4, -4}), 1);
    // The floor's far corner: it covers columns 0 to 21 and rows 0 to 19, which leaves two columns
    // and two rows of the cell for walls and passages.
    EXPECT_EQ(tile.at({21, 19}), 0);
    EXPECT_EQ(tile.at({22, 0}), 1);   // the right wall, below the passage
    EXPECT_EQ(tile.at({23, 6}), 0);   // the right passage: rows 11-5 .. 11+2
    EXPECT_EQ(tile.at({23, 13}), 0);
    EXPECT_EQ(tile.at({23, 14}), 1);
    EXPECT_EQ(tile.at({6, 21}), 0);   // the top passage: columns 12-6 .. 12+3
    EXPECT_EQ(tile.at({15, 20}), 0);
    EXPECT_EQ(tile.at({16, 21}), 1);
    // The first tile listed is the band's lower left corner: tiles keep their first place.
    EXPECT_EQ(data.entries.front().pos, (rt::Vec2i{-4, -4}));
}

TEST(FloorTiles, WallsNeverReplaceFloorAndAnUnopenedSecretRoomStaysWall) {
    DungeonGenerationSystem g;
    g.saveTowerStyle = 0;
    g.width = 2;
    g.height = 1;
    g.realRoomSize = {16, 16};
    g.roomSize = {24, 22};
    g.map.Add({0, 0})->SetDirection(Direc::right);
    g.map.Add({1, 0})->SetDirection(Direc::left);
    // Lies in the row above the one-row grid and stays unopened, so its cell must add no floor.
    Room* secret = g.map.Add({0, 1});
    secret->isSecretRoom = true;
    const auto data = g.GetMapTileData();
    std::map<std::pair<int, int>, int> tile;
    for (const auto& e : data.entries) tile[{e.pos.x, e.pos.y}] = e.tile;
    // The second room's band reaches 4 columns into the first room's floor, which stays floor.
    EXPECT_EQ(tile.at({21, 5}), 0);
    EXPECT_EQ(tile.at({23, 8}), 0);  // the passage between them
    // The secret room's cell is wall through and through.
    for (int i = 0; i < 24; ++i)
        for (int j = 22; j < 44; ++j) ASSERT_EQ(tile.at({i, j}), 1) << i << ", " << j;
}

// ---------------------------------------------------------------- minimap

struct MinimapCase {
    const char* name;
    bool otherWorld;
    int worldType;
    // On a tower floor, 0 shows the entry room alone, 1 to 3 a part and 4 every room. In other
    // worlds 3 shows what is near and 4 the whole world.
    int glasses;
    DungeonGenerationSystem::MinimapView view;
};
void PrintTo(const MinimapCase& c, std::ostream* os) { *os << c.name; }


class MinimapChoice : public ::testing::TestWithParam<MinimapCase> {};

TEST_P(MinimapChoice, FollowsTheFloorAndTheMagicGlasses) {
    const MinimapCase& c = GetParam();
    // The choice depends on these three values alone, so no floor has to be built for it.
    EXPECT_EQ(DungeonGenerationSystem::ChooseMinimapView(c.otherWorld, c.worldType, c.glasses), c.view);
}

using View = DungeonGenerationSystem::MinimapView;
// World type 21 stands for no world and gives no minimap even with glasses at 4, so the type is
// weighed before the glasses.
INSTANTIATE_TEST_SUITE_P(
    Floors, MinimapChoice,
    ::testing::Values(MinimapCase{"tower without glasses, entry room only", false, 0, 0, View::RoomEntryOnly},
                      MinimapCase{"tower glasses 1, partial", false, 0, 1, View::RoomPartial},
                      MinimapCase{"tower glasses 3, partial", false, 0, 3, View::RoomPartial},
                      MinimapCase{"tower glasses 4, every room", false, 0, 4, View::RoomAll},
                      MinimapCase{"world 0 glasses 3, nearby", true, 0, 3, View::OpenWorldNearby},
                      MinimapCase{"slime world glasses 4, all", true, 20, 4, View::OpenWorldAll},
                      MinimapCase{"world None, no minimap", true, 21, 4, View::None}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
