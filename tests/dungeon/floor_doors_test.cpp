// The floor's doors, floor portals and skull braziers on the golden floors
// (tests/dungeon/golden/): door names per side and difficulty, where the doors, portals and
// braziers stand with their kinds and curtains, the portals opening and closing with their
// effects and triggers, the player's contact with a portal (label and HUD button per kind), the
// boss room's lights with the boss music once per floor, and rebuilt floors leaving one set of
// everything.
//
// The golden layouts used (cells are grid cells; a tower cell is roomSize = inner + (8, 6)):
//   tower0-3x3 (seed 7), rooms 24 x 22: entry (0, 2) door left, boss (0, 1) door left
//   tower6-3x3-inner18 (seed 11), rooms 26 x 24: entry (2, 0) door bottom, boss (2, 2) door right
//   tower12-4x4-top (seed 29), rooms 24 x 22: entry (1, 3) door left, boss (0, 0) door left
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hud/localization_manager.h"
#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/portal_object_script.h"
#include "floor_test_world.h"
#include "game/art_paths.h"
#include "hud/char_control_ui.h"
#include "hud/message_popup_ui.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/art/art.h"
#include "platform/render/particle_system.h"
#include "settings/audio/background_music_manager.h"
#include "support/case_name.h"
#include "support/scoped_art_rules.h"
#include "tutorial/tutorial_manager.h"

namespace game {
namespace {

using test::FloorWorld;
using Direc = DungeonGenerator::Direc;
using rt::Vec2;
using rt::Vec2i;

// ------------------------------------------------------------------------- door names

struct DoorNameCase {
    const char* name;
    Direc side;
    int difficulty;
    const char* expected;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const DoorNameCase& c, std::ostream* os) { *os << c.name; }

class DoorNames : public ::testing::TestWithParam<DoorNameCase> {};

TEST_P(DoorNames, FollowTheSideAndTheDifficulty) {
    const DoorNameCase& c = GetParam();
    // DoorName is static and works from its two arguments alone, so the table needs no world or
    // stage.
    EXPECT_EQ(DungeonGenerationSystem::DoorName(c.side, c.difficulty), c.expected);
}

// Difficulties 6 to 9 share one suffix, and numbers outside 0 to 9 fall back to the plain name.
// The side is decisive: without a valid one the name is empty even for a valid difficulty such as
// 3.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorNames,
    ::testing::Values(DoorNameCase{"left normal", Direc::left, 0, "LeftDoor"},
                      DoorNameCase{"right normal", Direc::right, 0, "RightDoor"},
                      DoorNameCase{"top normal", Direc::top, 0, "TopDoor"},
                      DoorNameCase{"bottom normal is down", Direc::bottom, 0, "DownDoor"},
                      DoorNameCase{"bottom nightmare", Direc::bottom, 1, "DownDoorNightmare"},
                      DoorNameCase{"left hell", Direc::left, 2, "LeftDoorHell"},
                      DoorNameCase{"right challenge", Direc::right, 3, "RightDoorChallenge"},
                      DoorNameCase{"top transcendence", Direc::top, 4, "TopDoorTranscendence"},
                      DoorNameCase{"left hero", Direc::left, 5, "LeftDoorHero"},
                      DoorNameCase{"right mythic", Direc::right, 6, "RightDoorMythic"},
                      DoorNameCase{"top mythic two", Direc::top, 7, "TopDoorMythic"},
                      DoorNameCase{"bottom mythic four", Direc::bottom, 9, "DownDoorMythic"},
                      DoorNameCase{"below the difficulties is normal", Direc::left, -1, "LeftDoor"},
                      DoorNameCase{"above the difficulties is normal", Direc::top, 10, "TopDoor"},
                      DoorNameCase{"no side has no door", Direc::none, 3, ""},
                      DoorNameCase{"a number past the sides has no door", static_cast<Direc>(7), 0, ""}),
    test_support::CaseName{});

// The last number of each position is the difficulty. Inside an other world its 4 is taken
// (Transcendence), and outside it the tower's 1 (Nightmare); the flag alone switches between them,
// as both positions stay set.
TEST(DoorNames, TakeTheOtherWorldsDifficultyInsideOne) {
    FloorWorld w;
    w.stage->tower = StageManager::Tower{3, 2, 1};
    w.stage->nowStatusInOtherWorld = true;
    w.stage->other = StageManager::OtherWorld{5, 1, 4};
    EXPECT_EQ(w.dungeon->GetDoorDirecStr(Direc::right), "RightDoorTranscendence");
    w.stage->nowStatusInOtherWorld = false;
    EXPECT_EQ(w.dungeon->GetDoorDirecStr(Direc::right), "RightDoorNightmare");
    EXPECT_EQ(w.dungeon->GetDoorDirecVec(Direc::none), (Vec2{0.0f, 0.0f}));
}

// ------------------------------------------------------------------------- placement

// What a door of the floor is: its template's name, where it stands, its portal's kind and
// whether its curtains show.
struct DoorSeen {
    std::string name;
    Vec2 at;
    // Stays -1 when the door has no portal, a value that no portal kind in the tables uses.
    int kind = -1;
    bool curtains = false;
    Vec2 portalAt;
    // Compares member by member, so one EXPECT_EQ covers name, places, kind and curtains, and a
    // failure prints the two doors in full.
    bool operator==(const DoorSeen&) const = default;
};
void PrintTo(const DoorSeen& d, std::ostream* os) {
    *os << d.name << " at (" << d.at.x << ", " << d.at.y << ") kind " << d.kind << (d.curtains ? " curtains" : "")
        << " portal (" << d.portalAt.x << ", " << d.portalAt.y << ")";
}

// Reads a built door back into a plain value. A missing door becomes nullopt, which lets a case
// state "no door here" with the same comparison as a door.
std::optional<DoorSeen> See(const rt::Ref<rt::GameObject>& ref) {
    rt::GameObject* door = ref.get();
    if (!door) return std::nullopt;
    DoorSeen d;
    d.name = door->name();
    d.at = door->transform().position();
    const PortalObjectScript* portal = DungeonGenerationSystem::FloorPortalOf(door);
    d.kind = portal ? portal->GetPortalType() : -1;
    d.portalAt = portal ? portal->transform().position() : Vec2{};
    const rt::GameObject* c0 = door->find("Curtain0");
    const rt::GameObject* c1 = door->find("Curtain1");
    // These are EXPECT checks because an ASSERT cannot be used in a function that returns a value.
    // The lines after them therefore test the pointers again before using them.
    EXPECT_TRUE(c0 && c1) << d.name << " has both curtains";
    EXPECT_EQ(c0 && c0->activeSelf(), c1 && c1->activeSelf()) << d.name << ": the curtains show together";
    d.curtains = c0 && c0->activeSelf();
    return d;
}

// The door of `name` at `at` with the portal 2.2 units into the room from it.
DoorSeen Door(const char* name, Vec2 at, Direc side, int kind, bool curtains) {
    // The portal lies on the room's side of the door, so a left door moves it right: a door at
    // (1.5, 54) has its portal at (3.7, 54), and a top door's portal lies 2.2 lower.
    Vec2 inward{};
    switch (side) {
        case Direc::left: inward = {2.2f, 0.0f}; break;
        case Direc::right: inward = {-2.2f, 0.0f}; break;
        case Direc::top: inward = {0.0f, -2.2f}; break;
        default: inward = {0.0f, 2.2f}; break;
    }
    // Instantiated objects carry the template's name with "(Clone)" added, so the tables can give
    // the bare template name.
    return DoorSeen{std::string(name) + "(Clone)", at, kind, curtains, at + inward};
}

// Where to build a floor. For a tower, type, floor and difficult are used and the tower member is
// ignored; for an other world, type and difficult name the world, floor is ignored and tower tells
// where the player came from.
struct Position {
    bool otherWorld = false;
    int type = 0;
    int floor = 1;
    int difficult = 0;
    StageManager::Tower tower{0, 1, 0};  // the tower position (also held inside an other world)
};

// Builds a floor with draws taken from a fresh source, so equal seeds and positions give equal
// layouts however many floors were built before. The source is dropped on return, and frames run
// later do not draw from it.
void Build(FloorWorld& w, const Position& p, std::uint64_t seed) {
    rt::GeneratorSource source(seed);
    rt::Random::ScopedSource scope(source);
    if (p.otherWorld) {
        // Must come before the build: the other world's doors depend on the tower position, as in
        // the cases below where tower 3 gives style 1 and tower 12's top floor gives the boss door
        // kind 4.
        w.stage->tower = p.tower;
        w.BuildOtherWorld(p.type, p.difficult);
    } else {
        w.BuildTower(p.type, p.floor, p.difficult);
    }
}

// The entry and boss cells of a golden floor's fixture.
std::pair<Vec2i, Vec2i> FixtureRooms(const char* fixture) {
    // The recorded file is the reference for the room cells, so the placement test can tell a
    // changed layout from a misplaced door.
    const std::optional<std::string> text = ReadFixtureText(GoldenFloorPath(fixture));
    EXPECT_TRUE(text) << fixture;
    const nlohmann::json j = nlohmann::json::parse(text.value_or(""));
    return {{j["entry"][0], j["entry"][1]}, {j["boss"][0], j["boss"][1]}};
}

// The braziers that stand on the floor, by position.
std::vector<Vec2> Braziers(const DungeonGenerationSystem& g) {
    // The order is kept as the generator placed them, and the vectors are compared in that order.
    // References that no longer lead to an object are skipped here; the placement test checks
    // separately that there are none.
    std::vector<Vec2> out;
    for (const rt::Ref<rt::GameObject>& light : g.skullLightObj)
        if (const rt::GameObject* obj = light.get()) out.push_back(obj->transform().position());
    return out;
}

// One floor and what must stand on it. An absent entry or boss means that the floor has no such
// door, and brazierName is not read when the list of braziers is empty.
struct DoorPlacementCase {
    const char* name;
    const char* fixture;  // nullptr for a fixed room (other worlds)
    std::uint64_t seed;
    Position position;
    std::optional<DoorSeen> entry;
    std::optional<DoorSeen> boss;
    std::vector<Vec2> braziers;
    const char* brazierName;
};
void PrintTo(const DoorPlacementCase& c, std::ostream* os) { *os << c.name; }

class DoorPlacement : public ::testing::TestWithParam<DoorPlacementCase> {};

TEST_P(DoorPlacement, PutsTheDoorsPortalsAndBraziersInTheirRooms) {
    const DoorPlacementCase& c = GetParam();
    FloorWorld w;
    Build(w, c.position, c.seed);
    const DungeonGenerationSystem& g = *w.dungeon;
    // The expected positions hold for one layout only. These checks stop the test first when the
    // rooms themselves moved, rather than reporting each door and brazier as misplaced.
    if (c.fixture) {
        const auto [entry, boss] = FixtureRooms(c.fixture);
        ASSERT_EQ(g.firstPos, entry) << "the golden layout";
        ASSERT_EQ(g.bossPos, boss) << "the golden layout";
    }
    EXPECT_EQ(See(g.firstDoor), c.entry);
    EXPECT_EQ(See(g.bossDoor), c.boss);
    EXPECT_EQ(Braziers(g), c.braziers);
    // The counter is compared with the list of standing braziers, so a brazier that was counted
    // but not placed shows up here.
    EXPECT_EQ(g.skullLightNum, static_cast<int>(c.braziers.size()));
    EXPECT_FALSE(g.bossRoomTurnOn);
    for (const rt::Ref<rt::GameObject>& light : g.skullLightObj) {
        ASSERT_NE(light.get(), nullptr);
        EXPECT_EQ(light->name(), c.brazierName);
        const rt::GameObject* fire = light->find(kFireEffectChild);
        ASSERT_NE(fire, nullptr);
        EXPECT_FALSE(fire->activeSelf()) << "unlit until the player enters the boss room";
    }
}

// Positions follow from the cell and the room size. In tower 0 a room is 24 x 22 and the boss cell
// is (0, 1), so its left door is at x = 1.5 and y = 22 + 10 = 32, and its lowest braziers are at y
// = 22 + 5.5 = 27.5. In tower 6, with rooms of 26 x 24, the entry cell (2, 0) puts a bottom door
// at x = 2 x 26 + 12 = 64.
INSTANTIATE_TEST_SUITE_P(
    GoldenFloors, DoorPlacement,
    ::testing::Values(
        DoorPlacementCase{"tower 0 floor 1 entry leads back to the tower position",
                      "tower0-3x3", 7, {false, 0, 1, 0},
                      Door("LeftDoor0", {1.5f, 54.0f}, Direc::left, 4, true),
                      Door("LeftDoor0", {1.5f, 32.0f}, Direc::left, 1, false),
                      {{7.5f, 27.5f}, {7.5f, 34.5f}, {14.5f, 27.5f}, {14.5f, 34.5f}},
                      "SkullLightObject0(Clone)"},
        DoorPlacementCase{"tower 0 floor 2 entry leads down",
                      "tower0-3x3", 7, {false, 0, 2, 0},
                      Door("LeftDoor0", {1.5f, 54.0f}, Direc::left, 0, true),
                      Door("LeftDoor0", {1.5f, 32.0f}, Direc::left, 1, false),
                      {{7.5f, 27.5f}, {7.5f, 34.5f}, {14.5f, 27.5f}, {14.5f, 34.5f}},
                      "SkullLightObject0(Clone)"},
        DoorPlacementCase{"tower 6 nightmare with inner rooms of 18",
                      "tower6-3x3-inner18", 11, {false, 6, 2, 1},
                      Door("DownDoorNightmare3", {64.0f, 0.5f}, Direc::bottom, 0, true),
                      Door("RightDoorNightmare3", {74.5f, 59.0f}, Direc::right, 1, false),
                      {{59.5f, 53.5f}, {59.5f, 62.5f}, {68.5f, 53.5f}, {68.5f, 62.5f}},
                      "SkullLightObject3(Clone)"},
        DoorPlacementCase{"tower 12 top floor boss door leads back to the tower position",
                      "tower12-4x4-top", 29, {false, 12, 7, 8},
                      Door("LeftDoorMythic4", {25.5f, 76.0f}, Direc::left, 0, true),
                      Door("LeftDoorMythic4", {1.5f, 10.0f}, Direc::left, 6, false),
                      {{7.5f, 5.5f}, {7.5f, 12.5f}, {14.5f, 5.5f}, {14.5f, 12.5f}},
                      "SkullLightObject4(Clone)"},
        DoorPlacementCase{"tower 12 below the top floor boss door leads up",
                      "tower12-4x4-top", 29, {false, 12, 6, 8},
                      Door("LeftDoorMythic4", {25.5f, 76.0f}, Direc::left, 0, true),
                      Door("LeftDoorMythic4", {1.5f, 10.0f}, Direc::left, 1, false),
                      {{7.5f, 5.5f}, {7.5f, 12.5f}, {14.5f, 5.5f}, {14.5f, 12.5f}},
                      "SkullLightObject4(Clone)"},
        DoorPlacementCase{"the other way from tower 3 in the tower's style",
                      nullptr, 1, {true, 5, 1, 0, {3, 2, 0}},
                      Door("LeftDoor1", {1.5f, 9.0f}, Direc::left, 0, false),
                      Door("RightDoor1", {112.5f, 9.0f}, Direc::right, 1, false),
                      {}, ""},
        DoorPlacementCase{"the other way from tower 12's top floor at its own difficulty",
                      nullptr, 1, {true, 5, 1, 2, {12, 7, 0}},
                      Door("LeftDoorHell4", {1.5f, 9.0f}, Direc::left, 0, false),
                      Door("RightDoorHell4", {112.5f, 9.0f}, Direc::right, 4, false),
                      {}, ""},
        DoorPlacementCase{"other world 6 has neither doors nor braziers",
                      nullptr, 5, {true, 6, 1, 2, {0, 1, 2}}, std::nullopt, std::nullopt, {}, ""}),
    test_support::CaseName{});

// ------------------------------------------------------------------------- rebuilding

int CountNamed(const rt::Scene& scene, std::string_view part) {
    // Counts objects in the whole scene tree whose name contains the part. An exact count
    // therefore also requires that no other object, and no child of a door, has that word in its
    // name.
    int n = 0;
    // A std::function rather than auto, because the lambda calls itself through the captured name.
    std::function<void(const rt::GameObject&)> walk = [&](const rt::GameObject& o) {
        if (o.name().find(part) != std::string::npos) ++n;
        for (const rt::GameObject* c : o.children()) walk(*c);
    };
    for (const rt::GameObject* r : scene.roots()) walk(*r);
    return n;
}

TEST(DoorRebuild, EachFloorLeavesExactlyOneSetOfDoorsAndBraziers) {
    FloorWorld w;
    // The expected totals after one build. They cover the whole scene, not just the new floor, so
    // anything an earlier step left behind raises them.
    struct Step {
        Position position;
        std::uint64_t seed;
        int doors;
        int braziers;
        int portals;  // the doors' portals, or the world's exit portal
    };
    // The steps change between small and large towers, an other world with doors and one without.
    // As the rounds repeat, the first step also follows the last, so a tower floor is cleared away
    // by each kind of successor.
    const Step kSteps[] = {
        {{false, 0, 1, 0}, 7, 2, 4, 2},          {{false, 0, 2, 0}, 8, 2, 4, 2},
        {{true, 5, 1, 0, {0, 2, 0}}, 1, 2, 0, 2}, {{true, 6, 1, 0, {0, 2, 0}}, 2, 0, 0, 1},
        {{false, 6, 2, 1}, 11, 2, 4, 2},         {{false, 12, 7, 8}, 29, 2, 4, 2},
    };
    std::size_t objectsOnFirstTowerFloor = 0;
    for (int round = 0; round < 3; ++round) {
        for (const Step& s : kSteps) {
            Build(w, s.position, s.seed);
            w.Frames(1);  // the old floor's objects go at the end of the frame
            SCOPED_TRACE("round " + std::to_string(round) + " type " + std::to_string(s.position.type));
            EXPECT_EQ(static_cast<int>(w.scene.findObjectsOfType<PortalObjectScript>(true).size()), s.portals);
            EXPECT_EQ(CountNamed(w.scene, "Door"), s.doors);
            EXPECT_EQ(CountNamed(w.scene, "SkullLightObject"), s.braziers);
            // The loop variable is a reference into the array, so its address tells which step
            // this is. The first step of the first round sets the object count, and later rounds
            // must come back to exactly that number after all the other floors.
            if (&s == &kSteps[0]) {
                if (round == 0) objectsOnFirstTowerFloor = w.scene.objectCount();
                EXPECT_EQ(w.scene.objectCount(), objectsOnFirstTowerFloor) << "nothing is left behind";
            }
        }
    }
}

TEST(DoorRebuild, OldPortalsAreHiddenAtOnceSoTheyMeetNoOneBeforeTheyGo) {
    FloorWorld w;
    Build(w, {false, 0, 1, 0}, 7);
    rt::GameObject* oldEntry = w.dungeon->firstDoor.get();
    ASSERT_NE(oldEntry, nullptr);
    // A Ref reads as null once its object is destroyed, which a raw pointer could not show. It
    // lets the test watch the old door through both stages, hidden first and gone later.
    rt::Ref<rt::GameObject> kept(oldEntry);
    Build(w, {false, 0, 2, 0}, 7);
    ASSERT_NE(kept.get(), nullptr) << "destroyed at the end of the frame";
    EXPECT_FALSE(kept->activeSelf());
    // Compared before the frame runs, while the old door still exists. Its address cannot have
    // been given to the new door yet, so different pointers do mean different objects.
    EXPECT_NE(w.dungeon->firstDoor.get(), oldEntry);
    w.Frames(1);
    EXPECT_EQ(kept.get(), nullptr);
}

// ------------------------------------------------------------------------- opening and closing

struct PortalState {
    // True only for a collider that is both enabled and a trigger, the state in which the portal
    // can report a contact without blocking anyone.
    bool trigger = false;
    bool on = false;
    bool off = false;
    bool clear = false;
    bool operator==(const PortalState&) const = default;
};
void PrintTo(const PortalState& s, std::ostream* os) {
    *os << "trigger " << s.trigger << " on " << s.on << " off " << s.off << " clear " << s.clear;
}

// Reads each effect's own active flag, not whether its parents show it.
PortalState StateOf(const rt::Ref<rt::GameObject>& door) {
    const PortalObjectScript* portal = DungeonGenerationSystem::FloorPortalOf(door.get());
    if (!portal) {
        // ADD_FAILURE may be used in a function that returns a value. The empty state returned
        // after it equals a closed portal, so it is this recorded failure that fails the test, not
        // the caller's comparison.
        ADD_FAILURE() << "no portal";
        return {};
    }
    const auto* trigger = portal->gameObject().getComponent<rt::BoxCollider2D>();
    return {trigger && trigger->enabled() && trigger->isTrigger(), portal->onEffect->activeSelf(),
            portal->offEffect->activeSelf(), portal->clearEffect->activeSelf()};
}

// The golden floor of tower 0 with a tutorial on "GameManager".
class PortalWorld {
public:
    PortalWorld() {
        tutorial = w.gameManager->addComponent<TutorialManager>();
        Build(w, {false, 0, 2, 0}, 7);
    }
    // Counts the event in everything received since the world was made, so a test compares running
    // totals and not the effect of the last call.
    int PortalOpenedCount() const {
        int n = 0;
        for (TutorialEvent e : tutorial->receivedEvents) n += e == TutorialEvent::PortalOpened;
        return n;
    }
    FloorWorld w;
    TutorialManager* tutorial = nullptr;
};

TEST(FloorPortals, OpenAndCloseWithTheirEffectsAndTriggers) {
    PortalWorld p;
    DungeonGenerationSystem& g = *p.w.dungeon;
    // A floor is built with no effect shown at all. That differs from a portal closed later by
    // OnPortal, which shows its off effect.
    const PortalState closed{false, false, false, false};
    EXPECT_EQ(StateOf(g.firstDoor), closed) << "built closed";
    EXPECT_EQ(StateOf(g.bossDoor), closed) << "built closed";

    // The argument picks the door: 0 is the entry and 1 the boss door. Each call must leave the
    // other door as it was.
    g.SettingPortal(0);
    EXPECT_EQ(StateOf(g.firstDoor), (PortalState{true, true, false, false})) << "the entry opens without the clear";
    EXPECT_EQ(StateOf(g.bossDoor), closed);

    g.SettingPortal(1);
    EXPECT_EQ(StateOf(g.bossDoor), (PortalState{true, true, false, true})) << "the boss door opens with the clear";
    // At 60 frames a second 27 frames are 0.45 s, and the 4 after them make 31 frames or about
    // 0.52 s. The event must therefore come between the two checks and not with the call itself.
    p.w.Frames(27);  // 0.45 s
    EXPECT_EQ(p.PortalOpenedCount(), 0);
    p.w.Frames(4);  // past 0.5 s
    EXPECT_EQ(p.PortalOpenedCount(), 1);

    // The call works as a switch for the clear effect: shown by the first call, hidden by the
    // second, while the portal stays open both times.
    g.SettingPortal(1);
    EXPECT_EQ(StateOf(g.bossDoor), (PortalState{true, true, false, false})) << "the second time hides the clear";
    // A full second is twice the delay of the event, long enough for a second one to arrive if the
    // call had started it.
    p.w.Frames(60);
    EXPECT_EQ(p.PortalOpenedCount(), 1) << "only a shown clear raises the tutorial";

    // OnPortal takes the wanted state first and the door second, the reverse of what a reader
    // coming from SettingPortal may expect.
    g.OnPortal(false, 1);
    EXPECT_EQ(StateOf(g.bossDoor), (PortalState{false, false, true, false})) << "closed: the dim ring";
    // The clear was hidden before this, so opening shows it again, just as a first
    // SettingPortal(1) does.
    g.OnPortal(true, 1);
    EXPECT_EQ(StateOf(g.bossDoor), (PortalState{true, true, false, true})) << "a hidden clear shows again";
    g.OnPortal(false, 0);
    EXPECT_EQ(StateOf(g.firstDoor), (PortalState{false, false, true, false}));

    // Both doors are recorded while they differ, one closed and one open, so a stray number that
    // opened or closed either would change one of them.
    const PortalState entry = StateOf(g.firstDoor), boss = StateOf(g.bossDoor);
    g.SettingPortal(2);
    g.SettingPortal(-1);
    g.OnPortal(true, 3);
    EXPECT_EQ(StateOf(g.firstDoor), entry) << "other values do nothing";
    EXPECT_EQ(StateOf(g.bossDoor), boss) << "other values do nothing";
}

TEST(FloorPortals, AFloorClearIsToldOnScreenOnceWhenTheBossDoorOpensWithItsClear) {
    PortalWorld p;
    // The popup joins after the floor was built and must still receive the notice when the portal
    // opens.
    auto* toasts = p.w.gameManager->addComponent<MessagePopupUI>();
    DungeonGenerationSystem& g = *p.w.dungeon;
    const std::string notice = StageManager::StageText("FloorClear");
    // The two checks guard the comparison further down. An empty text or a key returned in place
    // of its text could match on both sides and prove nothing.
    ASSERT_FALSE(notice.empty());
    EXPECT_NE(notice, "FloorClear") << "the text, not its key";

    g.SettingPortal(0);
    EXPECT_TRUE(toasts->shownMessages.empty()) << "the entry opens without a clear";
    g.SettingPortal(1);
    ASSERT_EQ(toasts->shownMessages.size(), 1u);
    EXPECT_EQ(toasts->shownMessages[0].text, notice);
    EXPECT_EQ(toasts->shownMessages[0].type, 1) << "a special toast";
    // The second call hides the clear effect, so the notice is tied to the effect appearing and
    // not to each call for the boss door.
    g.SettingPortal(1);
    EXPECT_EQ(toasts->shownMessages.size(), 1u) << "the call that hides the clear tells nothing";
}

TEST(FloorPortals, TheEntryPortalOpensOneSecondAfterTheStageBuildsTheFloor) {
    PortalWorld p;
    p.w.stage->tower = StageManager::Tower{0, 2, 0};
    {
        // The seed covers only SettingStage, which rebuilds the floor from the tower position set
        // above. The block ends before any frame runs, so the delayed opening happens outside it.
        rt::GeneratorSource source(7);
        rt::Random::ScopedSource scope(source);
        p.w.stage->SettingStage();
    }
    // 50 frames are about 0.83 s, short of the one second, and 15 more make about 1.08 s, just
    // past it.
    p.w.Frames(50);
    EXPECT_FALSE(StateOf(p.w.dungeon->firstDoor).on);
    p.w.Frames(15);
    EXPECT_EQ(StateOf(p.w.dungeon->firstDoor), (PortalState{true, true, false, false}));
    EXPECT_FALSE(StateOf(p.w.dungeon->bossDoor).on) << "the boss door waits for the clear";
    // An entry portal opens without the clear effect, and the tutorial event goes with that
    // effect, so none is sent here.
    EXPECT_EQ(p.PortalOpenedCount(), 0);
}

TEST(FloorPortals, WithoutDoorsNothingHappens) {
    FloorWorld w;
    // Other world 6 is built without an entry or boss door, so both references are empty and the
    // calls below must cope with that.
    Build(w, {true, 6, 1, 0, {0, 1, 0}}, 5);
    w.dungeon->SettingPortal(0);
    w.dungeon->SettingPortal(1);
    w.dungeon->OnPortal(false, 1);
    EXPECT_EQ(w.dungeon->firstDoor.get(), nullptr);
    EXPECT_EQ(w.dungeon->bossDoor.get(), nullptr);
}

// ------------------------------------------------------------------------- labels

using LabelOf = std::string (*)(const StageManager&);

// The expected label is a function and not a string because it needs the test's own StageManager,
// which does not exist yet when the table is built. Lambdas without captures convert to this
// pointer type.
struct LabelCase {
    const char* name;
    int kind;
    StageManager::Tower tower;
    StageManager::OtherWorld otherWorldInfo;
    bool demonEncounter;
    LabelOf expected;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

// Doubles as a marker: the test compares the pointer with this function to know which cases may
// expect an empty label.
std::string NoLabel(const StageManager&) { return ""; }

class PortalLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PortalLabels, NameWhereTheKindLeads) {
    const LabelCase& c = GetParam();
    FloorWorld w;
    if (c.demonEncounter) DemonGateManager::EncounterBoss = 1;
    w.stage->tower = c.tower;
    // A lone portal on a bare object, with no floor built. The label must come from the kind, the
    // stage's tower position and the other world's data alone.
    rt::GameObject* obj = w.scene.createObject("Portal");
    auto* portal = obj->addComponent<PortalObjectScript>();
    portal->SetType(c.kind);
    portal->SetOtherWorldInfo(c.otherWorldInfo);
    const std::string expected = c.expected(*w.stage);
    EXPECT_EQ(portal->GetPortalLabel(), expected);
    // Without this check a missing text could make both sides empty and let the case pass.
    if (c.expected != NoLabel) {
        EXPECT_FALSE(expected.empty());
    }
}

// Kinds 0 and 1 name a neighbour: from tower 3 floor 2 they give floors 1 and 3, and from its top
// floor 5 the way up gives tower 4 floor 1. Kinds 4, 6 and 7 name the tower position itself and
// pass 1 as the last argument, where the others pass 0. Kinds 5 and 8 read the portal's own other
// world data instead of the tower.
INSTANTIATE_TEST_SUITE_P(
    Table, PortalLabels,
    ::testing::Values(
        LabelCase{"down on floor 2 names floor 1 of the same tower", 0, {3, 2, 0}, {}, false,
                  [](const StageManager& s) { return s.TowerFullName(3, 1, 0, 0); }},
        LabelCase{"down from tower 0 floor 1 names the world map", 0, {0, 1, 0}, {}, false,
                  [](const StageManager& s) { return s.TowerFullName(13, 0, 0, 0); }},
        LabelCase{"up below the top names the next floor", 1, {3, 2, 1}, {}, false,
                  [](const StageManager& s) { return s.TowerFullName(3, 3, 1, 0); }},
        LabelCase{"up on a top floor below tower 12 names floor 1 of the next tower", 1, {3, 5, 0}, {}, false,
                  [](const StageManager& s) { return s.TowerFullName(4, 1, 0, 0); }},
        LabelCase{"back to the tower position", 4, {2, 3, 2}, {}, false,
                  [](const StageManager& s) { return s.TowerFullName(2, 3, 2, 1); }},
        LabelCase{"tower 12 top floor boss door", 6, {12, 7, 3}, {}, false,
                  [](const StageManager& s) { return s.TowerFullName(12, 7, 3, 1); }},
        LabelCase{"into the prepared other world", 5, {0, 2, 0}, {3, 1, 2}, false,
                  [](const StageManager&) {
                      // The type and difficulty come from the portal's data {3, 1, 2}: world 3 at
                      // difficulty 2. The colour tag is part of the label and is compared with it.
                      return "<color=#AD84FF>" +
                             StageManager::GetTowerName(StageManager::OtherWorldType::OtherWorld3, 2, true) + "</color>";
                  }},
        LabelCase{"into a slime world", 8, {0, 2, 0}, {14, 1, 0}, false,
                  [](const StageManager&) {
                      // Type 14 stands for the third slime world, and kind 8 builds its label in
                      // the same form as kind 5.
                      return "<color=#AD84FF>" +
                             StageManager::GetTowerName(StageManager::OtherWorldType::SlimeWorld03, 0, true) +
                             "</color>";
                  }},
        LabelCase{"out of an other world", 7, {5, 4, 0}, {}, false,
                  [](const StageManager& s) { return s.TowerFullName(5, 4, 0, 1); }},
        LabelCase{"out of the demon realm during an encounter", 7, {5, 4, 0}, {}, true,
                  [](const StageManager&) { return LocalizationManager::GetLocalizedString("GoddessUI", "GateReturn"); }},
        LabelCase{"a quest's tower has no label", 2, {0, 2, 0}, {}, false, NoLabel},
        LabelCase{"the death panel's kind has no label", 3, {0, 2, 0}, {}, false, NoLabel},
        LabelCase{"a kind past the table has no label", 9, {0, 2, 0}, {}, false, NoLabel}),
    test_support::CaseName{});

// ------------------------------------------------------------------------- the player's contact

// The golden floor of tower 0 floor 2 with the HUD's controls on "GameManager" and a player body.
class ContactWorld {
public:
    ContactWorld() {
        // The batch lets the HUD, body and collider wake together, after the body type and the
        // collider's size are set.
        w.scene.beginBatch();
        hud = w.gameManager->addComponent<CharControlUI>();
        auto* body = w.player->addComponent<rt::Rigidbody2D>();
        // A kinematic body is moved by neither gravity nor forces, so the player stays where the
        // test puts it.
        body->setBodyType(rt::BodyType::Kinematic);
        w.player->addComponent<rt::BoxCollider2D>()->setSize({0.8f, 0.8f});
        w.scene.endBatch();
        Build(w, {false, 0, 2, 0}, 7);  // the portals made now find the HUD
        w.Frames(1);
    }
    // Moves the player in one jump, not along a path, so it touches nothing on the way. The frames
    // after it give physics time to notice both the contact that ended and the one that began.
    void StandAt(Vec2 at) {
        w.player->transform().setPosition(at);
        w.Frames(3);
    }
    // Needs a door that exists and has a portal, since the result is used without a check. The
    // floor built in the constructor has two of them.
    Vec2 PortalAt(const rt::Ref<rt::GameObject>& door) const {
        return DungeonGenerationSystem::FloorPortalOf(door.get())->transform().position();
    }
    FloorWorld w;
    CharControlUI* hud = nullptr;
};

TEST(FloorPortalContact, StandingInAnOpenPortalOffersItsKindAndLeavingTakesItBack) {
    ContactWorld c;
    const Vec2 room = c.w.dungeon->GetRoomCenter(c.w.dungeon->firstPos);
    // The player waits in the middle of the entry room while both portals open, so the -1 that
    // follows shows that opening alone offers nothing without contact.
    c.StandAt(room);
    c.w.dungeon->SettingPortal(0);
    c.w.dungeon->SettingPortal(1);
    EXPECT_EQ(c.hud->portalType, -1);

    c.StandAt(c.PortalAt(c.w.dungeon->firstDoor));
    EXPECT_EQ(c.hud->portalType, 0) << "the entry door of floor 2 leads down";
    // The player goes back to the room between the two portals. Each portal must clear the kind on
    // leaving, or the boss door's check could be reading a value left by the entry.
    c.StandAt(room);
    EXPECT_EQ(c.hud->portalType, -1) << "leaving hides the button";

    c.StandAt(c.PortalAt(c.w.dungeon->bossDoor));
    EXPECT_EQ(c.hud->portalType, 1) << "the boss door leads up";
    c.StandAt(c.w.dungeon->GetRoomCenter(c.w.dungeon->bossPos));
    EXPECT_EQ(c.hud->portalType, -1);
}

TEST(FloorPortalContact, AClosedPortalOffersNothing) {
    ContactWorld c;
    // Starts in the boss room away from the portal, so stepping onto it is a new contact with a
    // portal that is still closed.
    c.StandAt(c.w.dungeon->GetRoomCenter(c.w.dungeon->bossPos));
    c.StandAt(c.PortalAt(c.w.dungeon->bossDoor));
    EXPECT_EQ(c.hud->portalType, -1) << "the boss door stays shut until the floor is cleared";
    c.w.dungeon->SettingPortal(1);
    // The player does not move between the two checks. The trigger switched on around a body
    // already standing there must still report it.
    c.w.Frames(3);
    EXPECT_EQ(c.hud->portalType, 1) << "opening it under the player offers it";
}

TEST(FloorPortalContact, OnlyThePlayerCounts) {
    ContactWorld c;
    c.w.dungeon->SettingPortal(0);
    c.w.scene.beginBatch();
    rt::GameObject* monster = c.w.scene.createObject("Monster");
    // The monster gets the same kind of body and the same collider size as the player in
    // ContactWorld, so physics sees an equal contact and the portal has to tell them apart by who
    // they are.
    monster->setTag("Monster");
    monster->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Kinematic);
    monster->addComponent<rt::BoxCollider2D>()->setSize({0.8f, 0.8f});
    c.w.scene.endBatch();
    monster->transform().setPosition(c.PortalAt(c.w.dungeon->firstDoor));
    c.w.Frames(3);
    EXPECT_EQ(c.hud->portalType, -1);
}

// ------------------------------------------------------------------------- boss room lights

class RecordingMusic : public BackgroundMusicManager {
public:
    // Passes the call on to the real manager before noting it, so the music changes as usual and
    // the test sees the order and number of requests.
    void SetChangeBossBgm(bool on) override {
        BackgroundMusicManager::SetChangeBossBgm(on);
        calls.push_back(on);
    }
    std::vector<bool> calls;
};

// Counts the braziers whose fire is switched on and checks that each such fire is complete, with a
// playing flame and a visible light. A lost reference or an unlit brazier is skipped without a
// failure, so callers compare the number with the one they expect.
int LitBraziers(const DungeonGenerationSystem& g) {
    int lit = 0;
    for (const rt::Ref<rt::GameObject>& light : g.skullLightObj) {
        const rt::GameObject* fire = light ? light->find(kFireEffectChild) : nullptr;
        if (!fire || !fire->activeSelf()) continue;
        const auto* flame = fire->getComponent<rt::ParticleSystem2D>();
        const rt::GameObject* glow = fire->find(kFireLightChild);
        EXPECT_TRUE(flame && flame->isPlaying()) << "the fire plays";
        EXPECT_TRUE(glow && glow->activeInHierarchy()) << "its light shows";
        ++lit;
    }
    return lit;
}

TEST(BossRoomLight, LightsTheBraziersAndStartsTheBossMusicOncePerFloor) {
    FloorWorld w;
    // Created before the floor, so the music manager is in the scene by the time the boss room
    // asks for its music.
    rt::GameObject* bgm = w.scene.createObject("BgmManager");
    auto* music = bgm->addComponent<RecordingMusic>();
    Build(w, {false, 0, 1, 0}, 7);
    DungeonGenerationSystem& g = *w.dungeon;
    ASSERT_EQ(LitBraziers(g), 0);

    g.ActiveBossRoomLight();
    EXPECT_EQ(LitBraziers(g), 4);
    EXPECT_TRUE(g.bossRoomTurnOn);
    EXPECT_EQ(music->calls, std::vector<bool>{true});
    // Repeats the call on the same floor with bossRoomTurnOn already set. The list must still hold
    // its single entry.
    g.ActiveBossRoomLight();
    EXPECT_EQ(music->calls, std::vector<bool>{true}) << "a second entry restarts nothing";

    // A new floor clears the flag, which is what allows the music to be asked for again. The
    // reference g stays good because the same generation system builds each floor.
    Build(w, {false, 0, 2, 0}, 7);
    w.Frames(1);
    EXPECT_FALSE(g.bossRoomTurnOn);
    EXPECT_EQ(LitBraziers(g), 0) << "the next floor's braziers start unlit";
    g.ActiveBossRoomLight();
    EXPECT_EQ(LitBraziers(g), 4);
    // The list is never emptied, so it holds one request for each of the two tower floors.
    EXPECT_EQ(music->calls, (std::vector<bool>{true, true}));

    // The flag is not what is tested here, since a new floor has just been built. The list must
    // stay at two because this floor is an other world.
    Build(w, {true, 5, 1, 0, {0, 2, 0}}, 1);
    g.ActiveBossRoomLight();
    EXPECT_EQ(music->calls, (std::vector<bool>{true, true})) << "nothing inside an other world";
}

// ------------------------------------------------------------------------- templates

TEST(FurnishingTemplates, AreDrawnAsPicturesBelowTheCharactersAndNothingOfThemIsSolid) {
    // The art rules apply to this test's scope only, and art paths are sorted into families by
    // them, so they must be in force before the family checks below.
    rt::test::ScopedArtRules art{ArtPathRules()};
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    RegisterFurnishingTemplates();
    std::vector<std::string> paths;
    // Four sides by three difficulties give 12 doors, from names such as "LeftDoor2",
    // "LeftDoorChallenge2" and "LeftDoorMythic2". With the brazier after them, 13 templates are
    // checked.
    for (Direc side : {Direc::left, Direc::right, Direc::top, Direc::bottom})
        for (int difficulty : {0, 3, 7}) paths.push_back(kSystemPrefabRoot + DungeonGenerationSystem::DoorName(side, difficulty) + "2");
    paths.push_back(SkullLightTemplatePath(4));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        rt::GameObject* obj = scene.instantiate(path);
        ASSERT_NE(obj, nullptr);
        // A collider that is not a trigger would block movement, so one solid collider anywhere in
        // a template fails the test.
        for (const rt::Collider2D* col : obj->getComponentsInChildren<rt::Collider2D>(true))
            EXPECT_TRUE(col->isTrigger()) << col->gameObject().name();
        int pictures = 0;
        for (const rt::SpriteRenderer* r : obj->getComponentsInChildren<rt::SpriteRenderer>(true)) {
            ++pictures;
            EXPECT_TRUE(rt::Art::exists(r->sprite().path)) << r->sprite().path;
            // The generic family is where a path lands that no rule claims, so the picture must
            // both exist and be recognised as something of its own.
            EXPECT_NE(rt::Art::family(r->sprite().path), rt::ArtFamily::Generic) << r->sprite().path;
            EXPECT_EQ(r->sortingLayerName(), "Character");
            EXPECT_LT(r->sortingOrder(), -1) << "below the player's lowest picture";
        }
        // The loop above passes when there is nothing to look at. This count makes sure that it
        // did check pictures.
        EXPECT_GE(pictures, 2);
    }
    // Checks the template paths themselves, not the sprites inside, with a difficulty and a style
    // number that the list above does not use.
    EXPECT_EQ(rt::Art::family(kSystemPrefabRoot + std::string("TopDoorHell1")), rt::ArtFamily::Door);
    EXPECT_EQ(rt::Art::family(SkullLightTemplatePath(0)), rt::ArtFamily::Brazier);
    // The scene is shut down while it is still the current one, and the pointer is cleared after
    // that. Left set, it would point to a local object that ends with this test.
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}

}  // namespace
}  // namespace game
