// Golden floors: a few stage positions laid out from a fixed generator seed, compared field by
// field with the fixtures in tests/dungeon/golden/ (rooms with their open sides, parents and
// last children in map order, entry, boss and treasure rooms, door sides, the player's start,
// the camera limits, the path graph and the secret-room roll). "SecretRoomPer" is 0 in each.
//
// After a change that is meant to change the layouts, regenerate the fixtures and review their
// difference before committing them:
//
//     TOWER_RPG_REGEN_FLOORS=1 build/game_tests --gtest_filter='GoldenFloors*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "floor_test_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using test::FloorWorld;

// Runs each case through one parameterised test: a fresh world is built, the case's floor is laid
// out from its seed, and the result is turned into a JSON value. That value is either written out
// as the fixture, or compared with the parsed fixture by a recursive walk that reports differences
// by path. Both routes share the one description, so a field added there appears in regenerated
// fixtures and is reported as not in the fixture until they are regenerated. Fields are read only
// after the build and the frames that follow it.
struct GoldenCase {
    const char* name;  // also the fixture's file name
    bool otherWorld;
    int type;
    int floor;
    int difficult;
    std::uint64_t seed;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter instead
// of its raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }


Json Cell(rt::Vec2i c) { return Json::array({c.x, c.y}); }
Json Point(rt::Vec2 p) { return Json::array({p.x, p.y}); }

const char* SideName(DungeonGenerationSystem::Direc d) {
    switch (d) {
        case DungeonGenerationSystem::Direc::left: return "left";
        case DungeonGenerationSystem::Direc::right: return "right";
        case DungeonGenerationSystem::Direc::top: return "top";
        case DungeonGenerationSystem::Direc::bottom: return "bottom";
        default: return "none";
    }
}

// The floor as the fixture records it.
Json Describe(const GoldenCase& c, FloorWorld& w) {
    const DungeonGenerationSystem& g = *w.dungeon;
    // The ordered JSON type keeps insertion order, so the order of assignments below is the order
    // of lines in the fixture. The comparison looks fields up by key and does not depend on it.
    Json j;
    j["position"] = {{"otherWorld", c.otherWorld}, {"type", c.type}, {"floor", c.floor}, {"difficult", c.difficult}};
    j["seed"] = c.seed;
    j["grid"] = {{"width", g.width},
                 {"height", g.height},
                 {"mapSize", g.mapSize},
                 {"roomSize", Cell(g.roomSize)},
                 {"realRoomSize", Cell(g.realRoomSize)}};
    Json rooms = Json::array();
    for (const DungeonGenerator::Room& r : g.map) {
        Json room;
        room["cell"] = Cell(r.cell());
        room["sides"] = r.GetDirectionString();
        // A room without a parent is stored as null rather than left out, so gaining or losing one
        // shows up as a changed value under the same key.
        room["parent"] = r.pastRoom ? Cell(r.pastRoom->cell()) : Json();
        room["lastChild"] = r.nextRoom ? Cell(r.nextRoom->cell()) : Json();
        rooms.push_back(room);
    }
    j["rooms"] = rooms;
    j["entry"] = Cell(g.firstPos);
    j["boss"] = Cell(g.bossPos);
    j["treasure"] = Cell(g.treasurePos);
    j["doorSides"] = {{"entry", SideName(g.firstDirec)}, {"boss", SideName(g.bossDirec)}};
    j["start"] = Point(w.PlayerPosition());
    j["limits"] = {{"left", w.camera->minX}, {"bottom", w.camera->minY}, {"right", w.camera->maxX}, {"top", w.camera->maxY}};
    if (g.lastGraphRequest) {
        const auto& r = *g.lastGraphRequest;
        j["graph"] = {{"center", Point(r.center)}, {"width", r.width}, {"depth", r.depth}, {"nodeSize", r.nodeSize}};
    } else {
        j["graph"] = Json();
    }
    if (g.lastSecretRoomRoll) {
        const auto& s = *g.lastSecretRoomRoll;
        j["secretRoll"] = {{"chance", s.chance}, {"roll", s.roll}, {"granted", s.granted}};
    } else {
        j["secretRoll"] = Json();
    }
    return j;
}

// One line per field, and one line per room.
std::string FixtureText(const Json& j) {
    std::string out = "{\n";
    std::size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        out += "  " + Json(it.key()).dump() + ": ";
        // Only the rooms array is spread over lines, so a change to one room shows as one changed
        // line. Other values stay compact, nested objects included.
        if (it.value().is_array() && it.key() == "rooms") {
            out += "[\n";
            for (std::size_t i = 0; i < it.value().size(); ++i)
                out += "    " + it.value()[i].dump() + (i + 1 < it.value().size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += it.value().dump();
        }
        // The iterator gives no index, so n counts along to leave the comma off the last field;
        // the JSON parser rejects a trailing comma.
        out += n + 1 < j.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

// Every leaf that differs, named by its path ("rooms[4].parent").
void ExpectSame(const Json& expected, const Json& actual, const std::string& path) {
    if (expected.is_object() && actual.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) {
                ADD_FAILURE() << path << "." << it.key() << " is missing";
                continue;
            }
            ExpectSame(it.value(), actual.at(it.key()), path + "." + it.key());
        }
        for (auto it = actual.begin(); it != actual.end(); ++it)
            if (!expected.contains(it.key())) ADD_FAILURE() << path << "." << it.key() << " is not in the fixture";
        return;
    }
    // A pair of numbers counts as one leaf, so cell [3,4] against [3,5] is reported once as
    // "rooms[4].cell" with both pairs, not as "rooms[4].cell[1]". The size test comes first, which
    // keeps expected[0] from being read on an empty array.
    if (expected.is_array() && actual.is_array() && !(expected.size() == 2 && expected[0].is_number())) {
        if (expected.size() != actual.size()) {
            ADD_FAILURE() << path << " holds " << actual.size() << " entries, the fixture " << expected.size();
            return;
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectSame(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
        return;
    }
    // Also reached when the kinds differ, such as null against a cell. Numbers must match exactly,
    // with no tolerance; this works because dump writes enough digits for a double to parse back
    // to the same value.
    EXPECT_EQ(expected, actual) << path;
}

class GoldenFloors : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenFloors, MatchTheFixture) {
    const GoldenCase& c = GetParam();
    FloorWorld w;
    // Set after the world's constructor has run its start-up floor and before the build below, so
    // the floor under test starts from this value.
    rt::SecurePrefs::setInt(DungeonGenerationSystem::SecretRoomPerKey, 0);
    rt::GeneratorSource source(c.seed);
    {
        // The seeded source is in force for this block only: it covers the build and is released
        // before the frames run. The source is declared outside because the scope must not outlive
        // it.
        rt::Random::ScopedSource scope(source);
        if (c.otherWorld) {
            // BuildOtherWorld sets only the other-world position, yet reads the tower's type for
            // the style of world 5, so the tower is put at a known place first. The case's floor
            // is not passed on here; the helper uses 1.
            w.stage->tower = StageManager::Tower{0, 1, c.difficult};
            w.BuildOtherWorld(c.type, c.difficult);
        } else {
            w.BuildTower(c.type, c.floor, c.difficult);
        }
    }
    w.Frames(2);  // the path graph is set one frame after the build
    const Json actual = Describe(c, w);

    const std::filesystem::path file = GoldenFloorPath(c.name);
    // Only the exact value "1" regenerates. The null check has to come first, since a std::string
    // cannot be built from a null pointer.
    if (const char* regen = std::getenv("TOWER_RPG_REGEN_FLOORS"); regen && std::string(regen) == "1") {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the skip below leaves the test.
        std::ofstream(file) << FixtureText(actual);
        GTEST_SKIP() << "wrote " << file;
    }
    const std::optional<std::string> text = ReadFixtureText(file);
    // The fatal form returns from the test here, so the empty optional is not dereferenced below.
    ASSERT_TRUE(text) << "no fixture " << file << " (see the command at the top of this file)";
    const Json expected = Json::parse(*text);
    ExpectSame(expected, actual, c.name);
}

// Fields run name, otherWorld, type, floor, difficult, seed: "world6-stone-dungeon" calls
// BuildOtherWorld(6, 2) under seed 5. Names must be unique, as two cases with one name would share
// a fixture file and overwrite each other when regenerating.
INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenFloors,
                         ::testing::Values(GoldenCase{"tower0-3x3", false, 0, 1, 0, 7},
                                           GoldenCase{"tower6-3x3-inner18", false, 6, 2, 1, 11},
                                           GoldenCase{"tower9-4x4", false, 9, 3, 0, 3},
                                           GoldenCase{"tower12-4x4-top", false, 12, 7, 8, 29},
                                           GoldenCase{"world6-stone-dungeon", true, 6, 1, 2, 5},
                                           GoldenCase{"world11-slime", true, 11, 1, 0, 1}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
