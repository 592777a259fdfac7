// Room placement on the golden floors (tests/dungeon/golden/): the floor's layout (grid, room
// sizes, entry, boss and treasure rooms, boss door) is read from a fixture, the manager places it
// with the real templates, and every draw comes from a scripted source: a fallback of 0 gives the
// lowest draw everywhere (fewest monsters, kind 0, every special elite), 1 the highest (most
// monsters, kind 1, no elite).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "monsters/monster_action.h"
#include "monsters/treasure_chest_info.h"
#include "monster_manager_test_world.h"
#include "monsters/monster_templates.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "support/case_name.h"
#include "support/source_dir.h"

namespace game::test {
namespace {

using Direc = DungeonGenerator::Direc;

// Reads a side as the fixture spells it. Any string other than "left", "right" or "top", a
// misspelt one included, comes out as bottom.
Direc SideOf(const std::string& s) {
    if (s == "left") return Direc::left;
    if (s == "right") return Direc::right;
    if (s == "top") return Direc::top;
    return Direc::bottom;
}

// Takes a JSON array in x, y order. The fixture stores sizes in the same form as cells, so the
// constructor below uses this for both.
rt::Vec2i CellOf(const nlohmann::json& j) { return {j[0].get<int>(), j[1].get<int>()}; }

// The kind of a placed object from its template's name: "TowerMon0003(Clone)" is a monster of
// kind 3, "TowerBoss0002(Clone)" a boss of kind 2, "TreasureChest00(Clone)" a chest.
struct Placed {
    // What::Other with kind -1 is the answer for a name that fits no known prefix, so a stray
    // object cannot pass for a monster of kind 0.
    enum class What { Monster, Boss, Chest, Other } what = What::Other;
    int kind = -1;
};
Placed Identify(const rt::GameObject& obj) {
    const std::string& n = obj.name();
    // prefix is the length of the leading word. The two digits after it are skipped and the next
    // two are the kind: "TowerMon0003(Clone)" has prefix 8, so substr(10, 2) is "03", kind 3. The
    // skipped pair differs from tower to tower, as in "TowerMon0101(Clone)", kind 1 of tower 1.
    auto kindAt = [&](std::size_t prefix) { return std::stoi(n.substr(prefix + 2, 2)); };
    if (n.rfind("TowerMon", 0) == 0) return {Placed::What::Monster, kindAt(8)};
    if (n.rfind("TowerBoss", 0) == 0) return {Placed::What::Boss, kindAt(9)};
    if (n.rfind("TreasureChest", 0) == 0) return {Placed::What::Chest, 0};
    return {};
}

// The manager's world with the real templates and the layout of a golden floor.
struct PlacementWorld : ManagerWorld {
    // The base world is already set up when this body runs, so the body only replaces the layout
    // and registers the templates. No monster is placed here: a test first scripts its draws and
    // then calls PlaceTower.
    explicit PlacementWorld(const std::string& fixture, std::optional<Direc> door = std::nullopt) {
        RegisterMonsterTemplates();
        // The path hangs on the source directory, not on the working directory. A fixture that
        // cannot be opened gives the parser an empty input, which makes it throw and so fails the
        // test.
        std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "dungeon" / "golden" / (fixture + ".json"));
        const nlohmann::json j = nlohmann::json::parse(in);
        dungeon->map.clear();
        for (const auto& room : j["rooms"]) dungeon->map.Add(CellOf(room["cell"]));
        dungeon->width = j["grid"]["width"];
        dungeon->height = j["grid"]["height"];
        dungeon->roomSize = CellOf(j["grid"]["roomSize"]);
        dungeon->realRoomSize = CellOf(j["grid"]["realRoomSize"]);
        dungeon->firstPos = CellOf(j["entry"]);
        dungeon->bossPos = CellOf(j["boss"]);
        dungeon->treasurePos = CellOf(j["treasure"]);
        // The argument of value_or is evaluated even when a door is given, so each fixture needs
        // its doorSides entry. A door given by the test moves only the side; the boss room's cell
        // stays the fixture's.
        dungeon->bossDirec = door.value_or(SideOf(j["doorSides"]["boss"]));
        // The world's own set-up ran before the templates existed: its empty pools are not the
        // ones a first floor makes.
        manager->nowMonsterTowerType = -1;
        manager->pastOtherWorld = true;
    }

    // Places one floor the way the tests need it. The stage is filled in first because the call to
    // the manager passes only the type and the two counts, not the floor or the difficulty. The
    // type also indexes the stage's count tables, so it must be a valid tower number from 0 up.
    void PlaceTower(int type, int floor, int difficult) {
        w.stage->nowStatusInOtherWorld = false;
        w.stage->tower = {type, floor, difficult};
        const auto t = static_cast<std::size_t>(type);
        manager->SetRoomMonster(type, w.stage->towerNormalMonNum[t], w.stage->towerSpecialMonNum[t], false);
    }

    // World position of a room's lower corner: the cell times the room size. With rooms of 20 by
    // 10, cell (2, 1) would start at (40, 10). Expected positions are written relative to this
    // point, so they do not depend on where the boss room lies.
    rt::Vec2 Corner(rt::Vec2i room) const {
        return {static_cast<float>(room.x * dungeon->roomSize.x), static_cast<float>(room.y * dungeon->roomSize.y)};
    }
    // This is a reference to the manager's live list, not a copy, so a loop over it must not place
    // or remove objects on the way.
    const MonsterManager::ObjectList& Room(rt::Vec2i room) const { return manager->monstersInRoom->at(room); }
};

std::string Vec(rt::Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g,%g)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buf;
}

// The rows below fill this by position, so a new field in the middle shifts the values after it in
// every row.
struct FloorCase {
    const char* name;
    const char* fixture;
    std::optional<Direc> door;  // the fixture's boss door unless set
    int type, floor, difficult;
    double draws;               // the scripted fallback
    // The first two hold for each ordinary room, while ordinaryElites is the sum over the floor.
    // At the lowest draws each special is elite: a 3 x 3 floor has 9 - 2 = 7 rooms besides the
    // entry and the boss room, so 3 specials a room give 7 * 3 = 21.
    int normalsPerRoom, specialsPerRoom, ordinaryElites;
    rt::Vec2 anchor;            // from the boss room's corner
    float bossScaleSign;        // the x scale's sign of the bosses (0: left as the template has it)
    // The boss room in list order: "boss<k> <offset from the anchor>" or "mon<k> <offset>", with
    // " elite" for an elite.
    std::vector<std::string> bossRoom;
    // In each row this equals the number of "boss" entries in bossRoom: guards, even elite ones,
    // do not count for the clear, but bosses standing guard do.
    int clearTarget;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FloorCase. A failure then shows the case's name rather than the bytes of the struct.
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class PlacedFloor : public ::testing::TestWithParam<FloorCase> {};

TEST_P(PlacedFloor, HoldsTheRoomCountsTheBossWithItsGuardsAndTheClearTarget) {
    const FloorCase& c = GetParam();
    PlacementWorld w(c.fixture, c.door);
    // The draws must be scripted before the placement, since that is when they are used up.
    w.w.random.setFallback(c.draws);
    w.PlaceTower(c.type, c.floor, c.difficult);
    const DungeonGenerationSystem& g = *w.dungeon;

    int elites = 0;
    // A floor may hold one bonus boss in one of its rooms, a boss and a quest monster of its own.
    int bonus = 0;
    // This counts as well as tests, so it must be called exactly once per object. Both loops below
    // call it before Identify, which does not know the bonus boss: it would otherwise be a failure
    // in an ordinary room and a "mon-1" in the boss room.
    auto isBonus = [&](const rt::GameObject& obj) {
        if (obj.name() != "BonusBoss0000(Clone)") return false;
        ++bonus;
        EXPECT_TRUE(w.manager->IsBossMonster(&obj));
        EXPECT_TRUE(w.manager->GetQuestMonsterPositions().contains(obj.instanceId()));
        return true;
    };
    for (const DungeonGenerator::Room& r : g.map) {
        const rt::Vec2i room = r.cell();
        // A secret room (always beyond the grid) is filled only when its door opens.
        const bool beyondGrid = room.x < 0 || room.y < 0 || room.x >= g.width || room.y >= g.height;
        // The boss room has its own checks after the loop. The other rooms are left out before
        // their list is looked up.
        if (room == g.bossPos || r.isSecretRoom || beyondGrid) continue;
        int normals = 0, specials = 0, chests = 0;
        for (const auto& ref : w.Room(room)) {
            if (isBonus(*ref)) continue;
            // Kinds 0 and 1 are the normal monsters, 2 and 3 the special ones; the counts below
            // rest on this split.
            const Placed p = Identify(*ref);
            const MonsterInfo* info = ref->getComponent<MonsterInfo>();
            if (p.what == Placed::What::Chest) ++chests;
            else if (p.what == Placed::What::Monster && p.kind < 2) ++normals;
            else if (p.what == Placed::What::Monster) ++specials;
            else ADD_FAILURE() << ref->name() << " in an ordinary room";
            EXPECT_FALSE(ref->activeSelf()) << "every room sleeps after the placement";
            // This runs for a chest too, so the chest's component must be found as a MonsterInfo
            // and must know its room.
            EXPECT_EQ(info->GetRoom(), room);
            if (p.what == Placed::What::Monster) {
                EXPECT_TRUE(w.manager->allMonsters.contains(ref->instanceId())) << ref->name();
                EXPECT_FALSE(info->GetClearConditionMon());
                if (info->GetEliteMonster()) ++elites;
                EXPECT_FALSE(p.kind < 2 && info->GetEliteMonster()) << "normal monsters are never elite";
                if (p.kind >= 2) {
                    // A special monster sleeps until the player walks into its room.
                    EXPECT_TRUE(w.SpecialListed(*ref, room)) << ref->name() << " is listed for its room's wake-up";
                    EXPECT_FALSE(ref->getComponent<MonsterAction>()->specialMonsterFirstPatternOn) << ref->name();
                }
            }
        }
        if (room == g.firstPos) {
            EXPECT_EQ(normals + specials + chests, 0) << "the entry room holds nothing";
            continue;
        }
        EXPECT_EQ(normals, c.normalsPerRoom) << "room " << Vec({float(room.x), float(room.y)});
        EXPECT_EQ(specials, c.specialsPerRoom) << "room " << Vec({float(room.x), float(room.y)});
        // The chest comes on top of the usual monsters: the two counts above hold for the treasure
        // room as well.
        EXPECT_EQ(chests, room == g.treasurePos ? 1 : 0);
    }
    EXPECT_EQ(elites, c.ordinaryElites);

    const rt::Vec2 anchor = w.Corner(g.bossPos) + c.anchor;
    std::vector<std::string> bossRoom;
    // The lines are built in list order and compared as a whole, so the order of placement is part
    // of the expectation: bosses first, then the guards pair by pair.
    for (const auto& ref : w.Room(g.bossPos)) {
        if (isBonus(*ref)) continue;
        const Placed p = Identify(*ref);
        const MonsterInfo* info = ref->getComponent<MonsterInfo>();
        // Whatever is not a boss is written as "mon". An unknown object becomes "mon-1", which
        // matches no expected entry and so fails the comparison.
        std::string line = (p.what == Placed::What::Boss ? "boss" : "mon") + std::to_string(p.kind) + " " +
                           Vec(ref->transform().position() - anchor) + (info->GetEliteMonster() ? " elite" : "");
        bossRoom.push_back(line);
        if (p.what == Placed::What::Boss) {
            EXPECT_TRUE(w.manager->IsBossMonster(ref.get())) << line;
            EXPECT_TRUE(info->GetClearConditionMon()) << line;
            EXPECT_TRUE(w.SpecialListed(*ref, g.bossPos)) << line;
        } else {
            EXPECT_FALSE(info->GetClearConditionMon()) << line;
        }
    }
    EXPECT_EQ(bossRoom, c.bossRoom);
    EXPECT_LE(bonus, 1);
    // The front of the list is taken as the boss. Multiplying by the expected sign makes one test
    // serve both directions: a scale of -1 with sign -1 gives 1, while a wrong sign or a zero
    // scale fails. Rows whose guards step to the right expect -1, those whose guards step to the
    // left 1.
    if (c.bossScaleSign != 0.0f && !w.Room(g.bossPos).empty()) {
        EXPECT_GT(w.Room(g.bossPos).front()->transform().localScale().x * c.bossScaleSign, 0.0f)
            << "the boss faces into the room";
    }
    EXPECT_EQ(w.w.stage->clearConditionMonNum, c.clearTarget);
}

// With a door at the side, the first pair of guards stands 4 above and below the anchor; later
// pairs stand 2 above and below it, at 3, 5, 7 and so on into the room. Neighbouring pairs
// alternate between kinds 2 and 3. An odd number leaves the last pair half filled: 11 guards end
// with a single one at (13,2). Top and bottom doors swap the axes.
INSTANTIATE_TEST_SUITE_P(
    GoldenFloors, PlacedFloor,
    ::testing::Values(
        FloorCase{"tower 0 floor 1 Normal: 43 to 45 and 3 a room, a kind-0 gatekeeper with 2 guards",
                  "tower0-3x3", std::nullopt, 0, 1, 0, 0.0, 43, 3, 7 * 3, {5.0f, 8.5f}, -1.0f,
                  {"boss0 (0,0)", "mon2 (0,4)", "mon2 (0,-4)"}, 1},
        FloorCase{"tower 0 floor 1 Normal at the highest draws", "tower0-3x3", std::nullopt, 0, 1, 0, 1.0, 45, 3, 0,
                  {5.0f, 8.5f}, -1.0f, {"boss0 (0,0)", "mon3 (0,4)", "mon3 (0,-4)"}, 1},
        FloorCase{"tower 6 floor 2 difficulty 1: one moved to special, kind-1 gatekeeper at a right door",
                  "tower6-3x3-inner18", std::nullopt, 6, 2, 1, 1.0, 48, 6, 0, {19.0f, 9.5f}, 1.0f,
                  {"boss1 (0,0)", "mon3 (0,4)", "mon3 (0,-4)"}, 1},
        FloorCase{"tower 9 floor 3 Normal: a drawn gatekeeper kind", "tower9-4x4", std::nullopt, 9, 3, 0, 0.0, 43, 5,
                  14 * 5, {17.0f, 8.5f}, 1.0f, {"boss0 (0,0)", "mon2 (0,4)", "mon2 (0,-4)"}, 1},
        FloorCase{"tower 12 top floor difficulty 8: the lord, lord guards and 11 elite pairs", "tower12-4x4-top",
                  std::nullopt, 12, 7, 8, 1.0, 33, 18, 0, {5.0f, 8.5f}, -1.0f,
                  {"boss2 (0,0)", "boss2 (0,4)", "boss2 (0,-4)", "mon3 (3,2) elite", "mon3 (3,-2) elite",
                   "mon2 (5,2) elite", "mon2 (5,-2) elite", "mon3 (7,2) elite", "mon3 (7,-2) elite",
                   "mon2 (9,2) elite", "mon2 (9,-2) elite", "mon3 (11,2) elite", "mon3 (11,-2) elite",
                   "mon2 (13,2) elite"},
                  3},
        FloorCase{"top floor difficulty 4 below the last tower: boss guards 0 and 1, guards 2 to 5 elite",
                  "tower0-3x3", std::nullopt, 0, 3, 4, 1.0, 41, 7, 0, {5.0f, 8.5f}, -1.0f,
                  {"boss2 (0,0)", "boss0 (0,4)", "boss1 (0,-4)", "mon3 (3,2) elite", "mon3 (3,-2) elite",
                   "mon2 (5,2) elite", "mon2 (5,-2) elite", "mon3 (7,2)", "mon3 (7,-2)", "mon2 (9,2)",
                   "mon2 (9,-2)", "mon3 (11,2)", "mon3 (11,-2)", "mon2 (13,2)"},
                  3},
        FloorCase{"difficulty 5: two gatekeepers side by side and 10 elite guards", "tower9-4x4", std::nullopt, 9, 3,
                  5, 0.0, 31, 17, 14 * 17, {17.0f, 8.5f}, 1.0f,
                  {"boss0 (0,1)", "boss1 (0,-1)", "mon2 (0,4) elite", "mon2 (0,-4) elite", "mon3 (-3,2) elite",
                   "mon3 (-3,-2) elite", "mon2 (-5,2) elite", "mon2 (-5,-2) elite", "mon3 (-7,2) elite",
                   "mon3 (-7,-2) elite", "mon2 (-9,2) elite", "mon2 (-9,-2) elite"},
                  2},
        FloorCase{"a top door: the boss below it, guards stepping down", "tower0-3x3", Direc::top, 0, 2, 2, 0.0, 41, 5,
                  7 * 5, {11.0f, 15.0f}, 0.0f, {"boss1 (0,0)", "mon2 (4,0)", "mon2 (-4,0)", "mon3 (2,-3)", "mon3 (-2,-3)"},
                  1},
        FloorCase{"a bottom door on the last tower's top floor at Normal: the first half of the guards elite",
                  "tower0-3x3", Direc::bottom, 12, 7, 0, 1.0, 45, 6, 0, {11.0f, 2.0f}, 0.0f,
                  {"boss2 (0,0)", "mon2 (4,0) elite", "mon2 (-4,0) elite", "mon3 (2,3)", "mon3 (-2,3)", "mon2 (2,5)"},
                  1}),
    test_support::CaseName{});

// A plain TEST, so it runs in a suite of its own name, apart from the parameterised
// GoldenFloors/PlacedFloor. Kinds 0 and 2 are not measured because the floor draws on them
// heavily: 7 rooms of 43 make 301 normals of kind 0 alone, more than the 202 made ahead.
TEST(PlacedFloor, PoolsAreMadeAheadFromTheGridAndTheRoomCounts) {
    // Tower 0 floor 1 Normal on 3 x 3 rooms: 9 x 45 / 2 = 202 per normal and 9 x 3 / 2 = 13 per
    // special kind; the lowest draws use kinds 0 and 2 only, so kinds 1 and 3 keep what was made.
    PlacementWorld w("tower0-3x3");
    w.w.random.setFallback(0.0);
    w.PlaceTower(0, 1, 0);
    const auto& pools = *w.manager->towerMonsters;
    ASSERT_EQ(pools.size(), 4u);
    EXPECT_EQ(pools[1].size(), 202u);
    EXPECT_EQ(pools[3].size(), 13u);
    for (int k : {1, 3})
        for (const auto& ref : pools[static_cast<std::size_t>(k)]) EXPECT_FALSE(ref->activeSelf());
    // Bosses are made for all three kinds, although the lowest draws place only kind 0 on this
    // floor.
    ASSERT_EQ(w.manager->bossMonsters->size(), 3u);
    for (const auto& pool : *w.manager->bossMonsters) EXPECT_EQ(pool.size(), 1u) << "one boss of each kind";
    ASSERT_EQ(w.manager->treasureChests.size(), 1u);
    const rt::GameObject& chest = *w.manager->treasureChests.front();
    EXPECT_EQ(chest.name(), "TreasureChest00(Clone)");
    EXPECT_FALSE(w.manager->allMonsters.contains(chest.instanceId())) << "the chest is not registered";
#ifdef GAME_TEST_HOOKS
    EXPECT_FALSE(MonsterManager::testRealTowerBoss);
#endif
}

struct EliteCase {
    const char* name;
    int difficult;
    // Each special monster gets the same roll, so only the falling chance decides who is elite:
    // 0.095 gives 9.5, counted as 9.
    double draws;              // every draw at this fallback: the elite roll is draws x 100
    std::vector<int> elites;   // elites of the ordinary rooms in the order they are visited
};
void PrintTo(const EliteCase& c, std::ostream* os) { *os << c.name; }

class OrdinaryRoomElites : public ::testing::TestWithParam<EliteCase> {};

// The tower-0 layout's ordinary rooms, column by column.
TEST_P(OrdinaryRoomElites, FollowTheFloorsAndTheRoomsElites) {
    const EliteCase& c = GetParam();
    PlacementWorld w("tower0-3x3");
    w.w.random.setFallback(c.draws);
    w.PlaceTower(0, 1, c.difficult);
    std::vector<int> elites;
    // The order matters, because an elite in one room lowers the chance in the next. Cells (0, 1)
    // and (0, 2) are missing since they are the entry and the boss room.
    for (rt::Vec2i room : {rt::Vec2i{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}) {
        int n = 0;
        for (const auto& ref : w.Room(room))
            if (const MonsterInfo* info = ref->getComponent<MonsterInfo>(); info && info->GetEliteMonster()) ++n;
        elites.push_back(n);
    }
    EXPECT_EQ(elites, c.elites);
}

// A monster is elite when the roll is below the chance. Roll 5 at Normal: 5 < 10 makes the first
// elite, the 2 percent left in that room fails, 5 < 6 makes one in the second room, and the 4
// percent after that fails, hence 1, 1, 0. At difficulty 5 the chance within a room stays at 5, so
// roll 4 passes for each special, 15 a room.
INSTANTIATE_TEST_SUITE_P(
    Chances, OrdinaryRoomElites,
    ::testing::Values(
        EliteCase{"Normal roll 9: the first at 10 percent, then 2 in its room and 6 after", 0, 0.095, {1, 0, 0, 0, 0, 0, 0}},
        EliteCase{"Normal roll 5: the second floor elite at 6 percent, the third missing 4", 0, 0.05, {1, 1, 0, 0, 0, 0, 0}},
        EliteCase{"Normal roll 3: three rooms, then 2 percent from the fourth elite on", 0, 0.03, {1, 1, 1, 0, 0, 0, 0}},
        EliteCase{"difficulty 5 roll 23: 24 percent first, then 5 in its room and 18 after", 5, 0.23, {1, 0, 0, 0, 0, 0, 0}},
        EliteCase{"difficulty 5 roll 4: 5 percent after an elite in the room", 5, 0.04, {15, 15, 15, 15, 15, 15, 15}}),
    test_support::CaseName{});

TEST(PlacedFloor, PoolsAreKeptWithinATowerAndIntoTheOtherWayAndRebuiltOtherwise) {
    PlacementWorld w("tower0-3x3");
    w.w.random.setFallback(0.5);
    w.PlaceTower(0, 1, 0);
    // These references turn empty when their object is destroyed, which the end of the test relies
    // on. Comparing them with the front of the pool shows whether the same object is still there,
    // not just an equal one.
    const rt::Ref<rt::GameObject> first = w.manager->towerMonsters->at(1).front();
    const rt::Ref<rt::GameObject> boss = w.manager->bossMonsters->at(0).front();
    rt::GameObject* summon = w.manager->GetTowerMonsterObj(0, true);
    ASSERT_NE(summon, nullptr);
    w.manager->PlusSummonMonsterObject(summon);

    // The next floor of the same tower: nothing pooled is destroyed, the summon stays listed.
    w.manager->AllDisableMonstersWithStageEnd();
    w.PlaceTower(0, 2, 0);
    // A frame passes before the checks so that a destruction put off to the end of the frame would
    // show.
    w.Frames(1);
    EXPECT_EQ(w.manager->towerMonsters->at(1).front().get(), first.get());
    EXPECT_EQ(w.manager->bossMonsters->at(0).front().get(), boss.get());
    EXPECT_EQ(w.manager->plusSummonMonsters.size(), 1u);

    // Into the other way: the tower's pools and bosses stay.
    w.manager->AllDisableMonstersWithStageEnd();
    // Set by hand because PlaceTower always marks the stage as a tower. The last argument of
    // SetRoomMonster, true here, says the same to the manager.
    w.w.stage->nowStatusInOtherWorld = true;
    w.w.stage->other = {5, 1, 0};
    w.manager->SetRoomMonster(5, 45, 3, true);
    w.Frames(1);
    EXPECT_EQ(w.manager->towerMonsters->at(1).front().get(), first.get());
    EXPECT_EQ(w.manager->bossMonsters->at(0).front().get(), boss.get());

    // Back to a tower from an other world: rebuilt, the old objects and the summon destroyed.
    w.manager->AllDisableMonstersWithStageEnd();
    // The type changes along with the way, from tower 0 to tower 1, so the name checked at the end
    // also proves that the new pool is made from the new tower's templates.
    w.PlaceTower(1, 1, 0);
    w.Frames(1);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(boss.get(), nullptr);
    EXPECT_TRUE(w.manager->plusSummonMonsters.empty());
    EXPECT_EQ(w.manager->towerMonsters->at(1).front()->name(), "TowerMon0101(Clone)");
}

TEST(TreasureChest, WearsDownOneHitPointAHitAndTwoASkillHitAndBreaksOnce) {
    PlacementWorld w("tower0-3x3");
    w.w.random.setFallback(1.0);  // no critical hits
    w.PlaceTower(0, 1, 0);
    rt::GameObject& obj = *w.manager->treasureChests.front();
    // The placement leaves the chest asleep, so it is woken by hand before it is hit.
    obj.setActive(true);
    auto* chest = obj.getComponent<TreasureChestInfo>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetMaxHP(), rt::BigInt(TreasureChestInfo::kHitPoints));
    EXPECT_EQ(chest->GetAmountPower(), rt::BigInt(0));
    // A damage of -1 stands for a push without a hit, so the hit points stay at the full 250.
    chest->TakenDamage(rt::BigInt(-1), {1.0f, 0.0f}, false, false, nullptr, PlayerDamageElement{});
    EXPECT_EQ(chest->curHP, rt::BigInt(250)) << "a push costs nothing";
    chest->TakenDamage(rt::BigInt(1000), {}, false, false, nullptr, PlayerDamageElement{});
    EXPECT_EQ(chest->curHP, rt::BigInt(249)) << "the damage does not matter, the hit does";
    // The first flag marks a skill hit, which costs two: 249 - 2 = 247.
    chest->TakenDamage(rt::BigInt(1000), {}, true, false, nullptr, PlayerDamageElement{});
    EXPECT_EQ(chest->curHP, rt::BigInt(247));
    // Cut to the last point, so that the next plain hit breaks the chest without 247 of them.
    chest->curHP = 1;
    // Read before the chest breaks, to compare with the value once it is gone.
    const int target = w.w.stage->clearConditionMonNum;
    chest->TakenDamage(rt::BigInt(5), {}, false, false, nullptr, PlayerDamageElement{});
    EXPECT_FALSE(chest->IsAlive());
    chest->TakenDamage(rt::BigInt(5), {}, false, false, nullptr, PlayerDamageElement{});
    EXPECT_EQ(chest->curHP, rt::BigInt(0)) << "a broken chest takes no more hits";
    // Enough frames to pass the one second that the broken chest stays, with a few to spare.
    w.Frames(70);
    EXPECT_FALSE(obj.activeSelf()) << "gone a second after it broke";
    EXPECT_FALSE(w.Listed(obj, w.dungeon->treasurePos));
    EXPECT_EQ(w.w.stage->clearConditionMonNum, target) << "a chest does not count for the clear";
}

}  // namespace
}  // namespace game::test
