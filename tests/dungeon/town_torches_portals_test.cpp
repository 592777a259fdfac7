// The furnishing of a floor beyond its doors: the wall torches with their facing and their
// lighting room by room, the town's figures and circles by the entry door's side, and the quick
// portal pairs that join the dead ends and the boss room to the entry room.
//
// The golden layout used: tower0-3x3 (seed 7), rooms 24 x 22, inner 16 x 16: entry (0, 2) with
// its door on the left (its cell origin (0, 44), so A = (3, 45)), the boss room (0, 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss_monster_info.h"
#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/quick_portal_manager.h"
#include "floor_test_world.h"
#include "platform/core/transform.h"
#include "platform/render/light2d.h"
#include "platform/render/particle_system.h"
#include "settings/display/light2d_on_off.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::FloorWorld;
using Direc = DungeonGenerator::Direc;
using Facing = DungeonGenerationSystem::TorchFacing;
using TownNpc = DungeonGenerationSystem::TownNpc;
using rt::Vec2;
using rt::Vec2i;

// Draws come from a source fixed to the seed while the floor is laid out, so equal arguments give
// equal floors and a test can rebuild one it has already examined. The source is declared before
// the scope that refers to it, so it outlives that scope at the closing brace. Seed 7 is the
// default because the golden coordinates below belong to it.
void BuildTower(FloorWorld& w, int type, int floor, int difficult, std::uint64_t seed = 7) {
    rt::GeneratorSource source(seed);
    rt::Random::ScopedSource scope(source);
    w.BuildTower(type, floor, difficult);
}

// Filters the whole floor's layout down to one room and keeps the layout's order, because the
// table test compares the spots by index.
std::vector<DungeonGenerationSystem::TorchSpot> SpotsOf(const DungeonGenerationSystem& g, Vec2i room) {
    std::vector<DungeonGenerationSystem::TorchSpot> out;
    for (const auto& s : g.TorchLayout())
        if (s.room == room) out.push_back(s);
    return out;
}

// ---------------------------------------------------------------- torches

struct TorchCase {
    const char* name;
    Vec2i room;
    // Parallel to the facings: entry i of both lists describes one torch. The test checks only
    // this list's length against the layout, so a new row must give as many facings as offsets or
    // the loop reads past the end of the facings.
    std::vector<Vec2> offsets;  // in hand-out order
    std::vector<Facing> facings;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its name
// and not as a dump of bytes.
void PrintTo(const TorchCase& c, std::ostream* os) { *os << c.name; }

class TorchLayoutOnTheGoldenFloor : public ::testing::TestWithParam<TorchCase> {};

TEST_P(TorchLayoutOnTheGoldenFloor, HangsTwoTorchesOnEveryClosedWall) {
    const TorchCase& c = GetParam();
    FloorWorld w;
    BuildTower(w, 0, 1, 0);
    const auto spots = SpotsOf(*w.dungeon, c.room);
    // Fatal on purpose: the loop indexes both lists, so a wrong count has to end the test first.
    // For the boss room the expected count is 0 and this line is the whole check.
    ASSERT_EQ(spots.size(), c.offsets.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_FLOAT_EQ(spots[i].offset.x, c.offsets[i].x) << i;
        EXPECT_FLOAT_EQ(spots[i].offset.y, c.offsets[i].y) << i;
        EXPECT_EQ(spots[i].facing, c.facings[i]) << i;
    }
}

// A wall with an opening or the entry door gets no torch, and a closed wall gets two. Room (0, 0)
// is open at the top and right, so it has 2 + 2 = 4, left wall before bottom wall. On the top and
// bottom walls x is 7.5 and 14.5, which lie evenly around 11, the middle of a 16-wide inner floor
// that starts at x = 3.
INSTANTIATE_TEST_SUITE_P(
    Table, TorchLayoutOnTheGoldenFloor,
    ::testing::Values(
        // The entry room opens only to the right; its door is on the left: top and bottom walls.
        TorchCase{"entry room without its door side", {0, 2},
                  {{7.5f, 18.65f}, {14.5f, 18.65f}, {7.5f, 0.5f}, {14.5f, 0.5f}},
                  {Facing::top, Facing::top, Facing::bottom, Facing::bottom}},
        // The boss room holds only its skull braziers.
        TorchCase{"boss room has none", {0, 1}, {}, {}},
        // (0, 0) opens up into the boss room and right: its left and bottom walls.
        TorchCase{"corner room left and bottom", {0, 0},
                  {{1.35f, 5.5f}, {1.35f, 13.5f}, {7.5f, 0.5f}, {14.5f, 0.5f}},
                  {Facing::left, Facing::left, Facing::bottom, Facing::bottom}}),
    test_support::CaseName{});

// Works on a single torch instance with no floor built, so the templates have to be registered
// before the instantiate call. The top mount shows only for a top torch and the side mount for
// left and right; a bottom torch shows neither. The flame points along 90 degrees for top and
// bottom, 180 for left and 0 for right.
TEST(TorchFacing, TurnsTheFlameAndShowsTheMountOfItsWall) {
    struct Case {
        Facing facing;
        bool top, side;
        float sideScale, flame;
    };
    for (const Case& c : {Case{Facing::top, true, false, 1.0f, 90.0f}, Case{Facing::bottom, false, false, 1.0f, 90.0f},
                          Case{Facing::left, false, true, -1.0f, 180.0f}, Case{Facing::right, false, true, 1.0f, 0.0f}}) {
        FloorWorld w;
        RegisterTownNpcTemplates();
        rt::GameObject* torch = w.scene.instantiate("Prefabs/System/TorchObj0");
        ASSERT_NE(torch, nullptr);
        DungeonGenerationSystem::ApplyTorchFacing(*torch, c.facing);
        EXPECT_EQ(torch->find(kTorchTopMount)->activeSelf(), c.top);
        EXPECT_EQ(torch->find(kTorchSideMount)->activeSelf(), c.side);
        // The side mount's scale matters only where that mount is shown; the 1.0 in the top and
        // bottom rows is a filler that is not compared.
        if (c.side) {
            EXPECT_EQ(torch->find(kTorchSideMount)->transform().localScale().x, c.sideScale);
        }
        EXPECT_EQ(torch->find(kFireEffectChild)->getComponent<rt::ParticleSystem2D>()->arcDirection, c.flame);
    }
    // The unchanged facing has no flame direction, which comes back as an empty optional and not
    // as some default angle.
    EXPECT_FALSE(DungeonGenerationSystem::TorchFlameDirection(Facing::unchanged).has_value());
}

TEST(Torches, AreDarkUntilTheirRoomIsEnteredThenFadeInAndAreReusedWhenTheyMatch) {
    FloorWorld w;
    BuildTower(w, 0, 1, 0);
    w.Frames(1);
    DungeonGenerationSystem& g = *w.dungeon;
    ASSERT_EQ(g.torchObjNum, static_cast<int>(g.TorchLayout().size()));
    ASSERT_GT(g.torchObjNum, 0);
    EXPECT_FALSE(g.torchsRoomList.count({g.bossPos.x, g.bossPos.y})) << "no list for the boss room";
    // The light hangs two levels below the torch: the torch holds the fire effect, which holds the
    // light object. That object carries both the fading component read here and the Light2D read
    // by the next helper, so the tests can compare the factor with the resulting brightness.
    auto glowOf = [](rt::GameObject* torch) {
        return torch->find(kFireEffectChild)->find(kFireLightChild)->getComponent<Light2dOnOff>();
    };
    auto lightOf = [](rt::GameObject* torch) {
        return torch->find(kFireEffectChild)->find(kFireLightChild)->getComponent<rt::Light2D>()->intensity;
    };
    // The torches of room (0, 0) are dark before the player comes.
    const auto& corner = g.torchsRoomList.at({0, 0});
    ASSERT_EQ(corner.size(), 4u);
    for (const auto& t : corner) {
        EXPECT_EQ(glowOf(t.get())->intensityMul, 0.0f);
        EXPECT_EQ(lightOf(t.get()), 0.0f);
    }
    // Read while the torch is still dark: the base intensity is kept apart from the current one,
    // which is 0 now. It is the value the light must reach once its factor is 1.
    const float base = glowOf(corner[0].get())->baseIntensity.at(0);
    EXPECT_GT(base, 0.0f);
    // The first step of the fade is due within one frame of entering, before any 0.04 s wait has
    // passed, hence the factor of 0.025 after a single frame.
    g.SetRoomLightAndObjects({0, 0}, true);
    w.Frames(1);
    EXPECT_NEAR(glowOf(corner[0].get())->intensityMul, 0.025f, 1e-6f) << "one step of 0.025 every 0.04 s";
    EXPECT_TRUE(corner[0]->find(kFireEffectChild)->getComponent<rt::ParticleSystem2D>()->isPlaying());
    // Forty steps of three frames take 120 frames, so 150 leaves 30 to spare. A slower step or a
    // smaller increment needs a larger number here.
    w.Frames(150);  // 40 waits of 0.04 s, each ending on the third 1/60 s frame
    // Compared exactly, so the fade has to finish on 1 itself; a sum of forty rounded 0.025 steps
    // that merely comes close would fail.
    EXPECT_EQ(glowOf(corner[0].get())->intensityMul, 1.0f);
    EXPECT_EQ(lightOf(corner[0].get()), base);
    // A room not entered keeps its torches dark.
    for (const auto& t : g.torchsRoomList.at({2, 0})) EXPECT_EQ(lightOf(t.get()), 0.0f);
    // Leaving the room runs the fade the other way, and the particles must have stopped as well
    // once the light is at 0.
    g.SetRoomLightAndObjects({0, 0}, false);
    w.Frames(150);
    EXPECT_EQ(lightOf(corner[0].get()), 0.0f);
    EXPECT_FALSE(corner[0]->find(kFireEffectChild)->getComponent<rt::ParticleSystem2D>()->isPlaying());

    // The same floor again: same count and style, the very torches are moved, and dark.
    std::set<const rt::GameObject*> before;
    // Only the addresses are kept, to tell after the rebuild whether the objects are the same
    // ones; they are not dereferenced.
    for (const auto& t : g.torchObjs) before.insert(t.get());
    // The room is lit again before the rebuild. Otherwise its torches would already be dark and
    // the last check could not show that a reused torch is reset.
    g.SetRoomLightAndObjects({0, 0}, true);
    w.Frames(150);
    BuildTower(w, 0, 1, 0);
    w.Frames(1);
    for (const auto& t : g.torchObjs) EXPECT_TRUE(before.count(t.get()));
    for (const auto& t : g.torchObjs) EXPECT_EQ(lightOf(t.get()), 0.0f);
}

// These floors keep their torches in room (0, 0), so that room's list is as long as the whole
// layout. World 11 has a count of 0, and its template name and room list are left unchecked, since
// at() throws when the key is missing.
TEST(Torches, OtherWorldsFollowTheirOwnLayouts) {
    struct Case {
        int world;
        std::size_t count;
        const char* name;
    };
    for (const Case& c : {Case{5, 18, "TorchObj0"}, Case{0, 12, "FlameTorchObj"}, Case{6, 8, "PurpleFlameTorchObj"},
                          Case{7, 4, "PurpleCircleTorch"}, Case{11, 0, ""}}) {
        SCOPED_TRACE(c.world);
        FloorWorld w;
        w.BuildOtherWorld(c.world, 0);
        w.Frames(1);
        EXPECT_EQ(w.dungeon->TorchLayout().size(), c.count);
        EXPECT_EQ(w.dungeon->torchObjs.size(), c.count);
        if (c.count) {
            EXPECT_EQ(w.dungeon->torchTemplate, c.name);
            EXPECT_EQ(w.dungeon->torchsRoomList.at({0, 0}).size(), c.count);
        }
    }
    // World 10 has no layout: what stood there stays.
    FloorWorld w;
    // World 5 goes first to put its 18 torches in place. Building world 10 in the same FloorWorld
    // must then leave that number as it was.
    w.BuildOtherWorld(5, 0);
    const std::size_t before = w.dungeon->torchObjs.size();
    w.BuildOtherWorld(10, 0);
    EXPECT_EQ(w.dungeon->torchObjs.size(), before);
}

// ---------------------------------------------------------------- the town

struct TownCase {
    const char* name;
    int lastClear, type, difficult;
    bool town, goddess;
};
void PrintTo(const TownCase& c, std::ostream* os) { *os << c.name; }

class TownOnATower : public ::testing::TestWithParam<TownCase> {};

TEST_P(TownOnATower, StandsWithinOneTowerOfTheLastBeatenLord) {
    const TownCase& c = GetParam();
    FloorWorld w;
    // Written before the build, because the figures are judged straight after it. Cases that
    // expect 0 write it too, so they do not depend on what an earlier case stored.
    rt::SecurePrefs::setInt(BossMonsterInfo::LastClearTowerBossKey, c.lastClear);
    BuildTower(w, c.type, 1, c.difficult);
    const DungeonGenerationSystem& g = *w.dungeon;
    for (TownNpc npc : {TownNpc::merchant, TownNpc::quest, TownNpc::blacksmith, TownNpc::puppet, TownNpc::storageBox,
                        TownNpc::knight0, TownNpc::knight1}) {
        // The figures exist on a floor without a town as well; they are switched off, not absent.
        // Code that asks for one therefore has to look at its active state and not at a null
        // pointer.
        ASSERT_NE(g.TownNpcObject(npc), nullptr);
        EXPECT_EQ(g.TownNpcObject(npc)->activeSelf(), c.town) << static_cast<int>(npc);
    }
    EXPECT_EQ(g.goddessNPC->activeSelf(), c.goddess);
    // The flag has to agree with the object's state, because showing the entry room again later
    // goes by the flag.
    EXPECT_EQ(g.goddessNpcOn, c.goddess);
    EXPECT_EQ(g.redMagicCircleOn || g.blueMagicCircleOn, c.town);
}

// With 0 as the last clear, types 0 and 1 have the town and type 2 does not, so the reach is one
// tower past it. Difficulty counts too: type 0 at difficulty 1 is out of reach with 0 but in reach
// with 12. The goddess has a condition of her own and appears only in the rows with 12 and 20.
INSTANTIATE_TEST_SUITE_P(Table, TownOnATower,
                         ::testing::Values(TownCase{"tower 0 normal", 0, 0, 0, true, false},
                                           TownCase{"tower 1 normal", 0, 1, 0, true, false},
                                           TownCase{"tower 2 normal", 0, 2, 0, false, false},
                                           TownCase{"tower 0 nightmare", 0, 0, 1, false, false},
                                           TownCase{"goddess from tower 12 beaten", 12, 0, 1, true, true},
                                           TownCase{"goddess later on", 20, 3, 1, true, true}),
                         test_support::CaseName{});

TEST(Town, FiguresStandByTheEntryDoorsSide) {
    FloorWorld w;
    // The goddess is among the figures checked, so the test needs a floor where she is out: last
    // clear 12 with type 0 at difficulty 1, as in the table above.
    rt::SecurePrefs::setInt(BossMonsterInfo::LastClearTowerBossKey, 12);
    BuildTower(w, 0, 1, 0);
    const DungeonGenerationSystem& g = *w.dungeon;
    // The expected positions below hold for a door on the left only, so a floor with another side
    // ends the test here.
    ASSERT_EQ(g.firstDirec, Direc::left);
    struct Spot {
        TownNpc npc;
        Vec2 at;
        float scaleSign;  // 0: not turned
    };
    // The inner floor's lower left corner: the entry cell's origin (0, 44) plus (3, 1). Knight 0,
    // for example, is expected at (3 + 15, 45 + 5.5) = (18, 50.5).
    const Vec2 a{3.0f, 45.0f};
    for (const Spot& s : {Spot{TownNpc::blacksmith, a + Vec2{5.28f, 2.0f}, -1.0f}, Spot{TownNpc::merchant, a + Vec2{10.72f, 2.0f}, -1.0f},
                          Spot{TownNpc::storageBox, a + Vec2{0.5f, 2.0f}, 0.0f}, Spot{TownNpc::knight0, a + Vec2{15.0f, 5.5f}, -1.0f},
                          Spot{TownNpc::knight1, a + Vec2{15.0f, 10.5f}, -1.0f}, Spot{TownNpc::goddess, a + Vec2{15.0f, 13.5f}, 0.0f},
                          Spot{TownNpc::puppet, a + Vec2{5.28f, 13.5f}, -1.0f}, Spot{TownNpc::quest, a + Vec2{10.72f, 13.5f}, -1.0f}}) {
        SCOPED_TRACE(static_cast<int>(s.npc));
        const rt::GameObject* npc = g.TownNpcObject(s.npc);
        EXPECT_NEAR(npc->transform().position().x, s.at.x, 1e-4f);
        EXPECT_NEAR(npc->transform().position().y, s.at.y, 1e-4f);
        if (s.scaleSign != 0.0f) {
            EXPECT_EQ(npc->transform().localScale().x < 0.0f, s.scaleSign < 0.0f) << "mirrored";
        }
    }
    // The right wall mirrors the columns and faces them the other way.
    for (TownNpc npc : {TownNpc::blacksmith, TownNpc::merchant, TownNpc::quest, TownNpc::puppet, TownNpc::knight0})
        EXPECT_FALSE(DungeonGenerationSystem::TownPlacement(npc, Direc::right, Vec2i{16, 16}).mirrored);
    const Vec2i inner{16, 16};
    // Worked mirror: with the door on the left the goddess stands at x = 15, so on the right she
    // stands at 16 - 15 = 1, while y stays 13.5.
    EXPECT_EQ(DungeonGenerationSystem::TownPlacement(TownNpc::goddess, Direc::right, inner).offset, (Vec2{1.0f, 13.5f}));
    EXPECT_EQ(DungeonGenerationSystem::TownPlacement(TownNpc::storageBox, Direc::top, inner).offset, (Vec2{2.0f, 15.0f}));
    EXPECT_FALSE(DungeonGenerationSystem::TownPlacement(TownNpc::puppet, Direc::top, inner).turn);
}

TEST(Town, MarksFollowQuestsAndTokens) {
    FloorWorld w;
    BuildTower(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    rt::GameObject* question = g.questNPC->find(kQuestionMark);
    rt::GameObject* exclamation = g.questNPC->find(kExclamationMark);
    // The calls build on one another. 1 shows the question mark, 2 swaps it for the exclamation
    // mark, a further 1 does not undo that, and 0 clears both.
    g.QuestNpcMarkOn(1);
    EXPECT_TRUE(question->activeSelf());
    g.QuestNpcMarkOn(2);
    EXPECT_FALSE(question->activeSelf());
    EXPECT_TRUE(exclamation->activeSelf());
    g.QuestNpcMarkOn(1);
    EXPECT_FALSE(question->activeSelf()) << "the exclamation mark stays alone";
    EXPECT_TRUE(exclamation->activeSelf());
    g.QuestNpcMarkOn(0);
    EXPECT_FALSE(question->activeSelf());
    EXPECT_FALSE(exclamation->activeSelf());
}

TEST(Town, TheCircleRoomIsNeverTheEntryOrBossRoomOrBesideThemAndTheTownFollowsTheBlock) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        FloorWorld w;
        BuildTower(w, 0, 1, 0, seed);
        const DungeonGenerationSystem& g = *w.dungeon;
        // Floors that got neither circle are skipped, so the room position is checked only where a
        // circle stands.
        if (!(g.redMagicCircleOn || g.blueMagicCircleOn)) continue;
        SCOPED_TRACE(seed);
        EXPECT_NE(g.magicRoomPos, g.firstPos);
        EXPECT_NE(g.magicRoomPos, g.bossPos);
        for (const Vec2i joinedTo : {g.firstPos, g.bossPos}) {
            // Beside means joined through an open side. A neighbour cell behind a closed wall is a
            // permitted place for the circle, which is why only open directions are tested.
            const DungeonGenerator::Room* r = g.map.Find(joinedTo);
            for (Direc d : {Direc::left, Direc::right, Direc::top, Direc::bottom})
                if (r->IsOpen(d)) {
                    EXPECT_NE(DungeonGenerator::Neighbour(joinedTo, d), g.magicRoomPos);
                }
        }
    }
    FloorWorld w;
    BuildTower(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    // The type picks which of the two circles this floor uses: 1 is the blue one, anything else
    // the red one.
    rt::GameObject* circle = g.magicCircleType == 1 ? g.blueMagicCircle.get() : g.redMagicCircle.get();
    g.SetActiveMagicCircle(g.magicRoomPos, true);
    EXPECT_TRUE(circle->activeSelf());
    g.SetActiveMagicCircle(g.magicRoomPos, false);
    EXPECT_FALSE(circle->activeSelf());
    // The same call does different work by room: for the circle's room it switches the circle, for
    // the entry room it switches the town's figures and the yellow circle.
    g.SetActiveMagicCircle(g.firstPos, false);
    EXPECT_FALSE(g.shopNPC->activeSelf());
    EXPECT_FALSE(g.yellowMagicCircle->activeSelf());
    EXPECT_FALSE(g.goddessNPC->activeSelf()) << "her flag is off: she stays out";
    g.SetActiveMagicCircle(g.firstPos, true);
    EXPECT_TRUE(g.shopNPC->activeSelf());
    EXPECT_TRUE(g.yellowMagicCircle->activeSelf());
    EXPECT_FALSE(g.goddessNPC->activeSelf());
    // The dark merchant at the boss room's centre when rolled.
    g.DarkShopNpcOn(true);
    EXPECT_TRUE(g.darkShopNPC->activeSelf());
    EXPECT_EQ(g.darkShopNPC->transform().position(), g.GetBossPosCenter());
}

// ---------------------------------------------------------------- quick portals

TEST(QuickPortals, SlotsTakeTheDeadEndsAndTheBossRoomAndJoinThemToTheEntry) {
    // Over many floors: slot 4 is the boss room; slots 0.. the dead ends but the entry room, none
    // behind the boss room, at most four.
    std::uint64_t withDeadEnd = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        FloorWorld w;
        BuildTower(w, 3, 1, 0, seed);
        const DungeonGenerationSystem& g = *w.dungeon;
        SCOPED_TRACE(seed);
        EXPECT_EQ(g.GetQuickDungeonPortalPos(4), g.bossPos);
        EXPECT_LE(g.amountQuickHomePortalNum, 4);
        // Counts the dead ends afresh from the map: one opening, neither entry nor boss room, and
        // not reached from the boss room. The floor must use the smaller of that count and 4, so
        // six dead ends would fill four slots, and one would fill slot 0 and leave slots 1 to 3 at
        // (-1, -1).
        int deadEnds = 0;
        for (const DungeonGenerator::Room& r : g.map)
            if (r.cell() != g.firstPos && r.cell() != g.bossPos && g.GetDirecNum(r.cell()) == 1 &&
                g.GetPastRoom(r.cell()) != g.bossPos)
                ++deadEnds;
        EXPECT_EQ(g.amountQuickHomePortalNum, std::min(deadEnds, 4));
        for (int i = 0; i < g.amountQuickHomePortalNum; ++i) {
            const Vec2i room = g.GetQuickDungeonPortalPos(i);
            EXPECT_EQ(g.GetDirecNum(room), 1);
            EXPECT_NE(room, g.firstPos);
            EXPECT_NE(g.GetPastRoom(room), g.bossPos);
        }
        for (int i = g.amountQuickHomePortalNum; i < 4; ++i) EXPECT_EQ(g.GetQuickDungeonPortalPos(i), (Vec2i{-1, -1}));
        // Remembers the first seed whose floor has a dead end and a left entry door. Seeds start
        // at 1, so 0 can stand for none found.
        if (!withDeadEnd && g.amountQuickHomePortalNum > 0 && g.firstDirec == Direc::left) withDeadEnd = seed;
    }
    ASSERT_NE(withDeadEnd, 0u);
    FloorWorld w;
    BuildTower(w, 3, 1, 0, withDeadEnd);
    DungeonGenerationSystem& g = *w.dungeon;
    // A slot number beyond the boss room's 4 gives the same (-1, -1) as an unused slot.
    EXPECT_EQ(g.GetQuickDungeonPortalPos(7), (Vec2i{-1, -1}));

    // Entering dead end 0 switches its pair on: the dungeon portal on the entry room's column.
    const Vec2i room0 = g.GetQuickDungeonPortalPos(0);
    // The argument names the portal being used and the answer is its partner's place: 0 is home
    // portal 0 and leads to dungeon portal 0, while 100 is dungeon portal 0 and leads to home
    // portal 0. A hidden pair answers with the zero vector, so callers must treat that as no
    // destination.
    EXPECT_EQ(g.GetQuickPortalPositionAndPlayOnParticle(100), Vec2{}) << "hidden before the room is entered";
    g.CheckAndSetRoomActiveQuickHomePortal(room0);
    EXPECT_TRUE(g.CheckRoomSetOkQuickHomeProtal(room0));
    EXPECT_EQ(g.quickDungeonPortals[0]->transform().position(), g.QuickDungeonPortalSpot(0));
    EXPECT_EQ(g.GetQuickPortalPositionAndPlayOnParticle(0), g.quickDungeonPortals[0]->transform().position());
    EXPECT_EQ(g.GetQuickPortalPositionAndPlayOnParticle(100), g.QuickHomePortalSpot(room0));
    EXPECT_EQ(g.quickHomePortals[0]->getComponent<QuickPortalObjectScript>()->type, 0);
    EXPECT_EQ(g.quickDungeonPortals[0]->getComponent<QuickPortalObjectScript>()->type, 100);

    // The boss room's pair waits for a zero clear count.
    w.stage->SetTargetClearCondition(0, 1);
    // With a count of 1 the call leaves the pair hidden. It is made again after the count drops to
    // 0, and only that second call shows the pair.
    g.CheckAndSetRoomActiveQuickHomePortal(g.bossPos);
    EXPECT_FALSE(g.quickHomePortals[4]->activeSelf());
    w.stage->SetTargetClearCondition(0, 0);
    g.CheckAndSetRoomActiveQuickHomePortal(g.bossPos);
    EXPECT_TRUE(g.quickHomePortals[4]->activeSelf());
    // The boss room's partner has its own place, 4.8 to the right of the entry room's centre.
    const Vec2 bossPartner = g.GetRoomCenter(g.firstPos) + Vec2{4.8f, 0.0f};
    EXPECT_EQ(g.quickDungeonPortals[4]->transform().position(), bossPartner);
}

TEST(QuickPortals, AUseMovesThePlayerToThePartnerOrStaysWithTheSoundWhenItIsHidden) {
    std::uint64_t seed = 1;
    for (; seed <= 30; ++seed) {
        FloorWorld probe;
        BuildTower(probe, 9, 1, 0, seed);
        if (probe.dungeon->amountQuickHomePortalNum >= 2) break;
    }
    // The loop leaves the seed at 31 when no floor fits, which this catches. Otherwise the seed
    // that fitted is built again below with the same arguments, giving the same two dead ends.
    ASSERT_LE(seed, 30u) << "a floor with two dead ends";
    FloorWorld w;
    BuildTower(w, 9, 1, 0, seed);
    SoundEffectManager* sound = w.scene.createObject("FxManager")->addComponent<SoundEffectManager>();
    QuickPortalManager* quick = w.gameManager->addComponent<QuickPortalManager>();
    DungeonGenerationSystem& g = *w.dungeon;
    const Vec2i room1 = g.GetQuickDungeonPortalPos(1);
    // Only slot 1's pair is switched on. Slot 0 stays hidden for the later step that tries to use
    // it.
    g.CheckAndSetRoomActiveQuickHomePortal(room1);

    // Standing in dungeon portal 1 (type 101): the player goes to home portal 1.
    quick->SetQuickPortalType(101);
    quick->UseQuickPortal();
    EXPECT_EQ(w.PlayerPosition(), g.QuickHomePortalSpot(room1));
    // A use resets the type to -1, which stands for no portal in reach, so each use below has to
    // set the type again.
    EXPECT_EQ(quick->GetQuickPortalTypeNum(), -1);
    EXPECT_EQ(sound->Played(SoundEffectManager::UiSound::QuickPortal), 1);
    // Home portal 1 (type 1): back to its partner in the entry room.
    quick->SetQuickPortalType(1);
    quick->UseQuickPortal();
    EXPECT_EQ(w.PlayerPosition(), g.QuickDungeonPortalSpot(1));

    // Slot 0's pair is still hidden: nobody moves, the sound plays, the type is spent.
    const Vec2 before = w.PlayerPosition();
    quick->SetQuickPortalType(100);
    quick->UseQuickPortal();
    EXPECT_EQ(w.PlayerPosition(), before);
    EXPECT_EQ(quick->GetQuickPortalTypeNum(), -1);
    // The count runs on through the test: one for type 101, one for type 1 and one for the hidden
    // type 100. The use after this has no type set and must leave it at 3.
    EXPECT_EQ(sound->Played(SoundEffectManager::UiSound::QuickPortal), 3);
    // Nothing in reach: nothing at all.
    quick->UseQuickPortal();
    EXPECT_EQ(sound->Played(SoundEffectManager::UiSound::QuickPortal), 3);
}

TEST(QuickPortals, DungeonPortalSpotsFollowTheEntryDoorsSide) {
    FloorWorld w;
    BuildTower(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    const Vec2 e{0.0f, 44.0f};
    struct Case {
        Direc side;
        int slot;
        Vec2 at;
    };
    for (const Case& c : {Case{Direc::left, 0, {e.x + 17.5f, e.y + 13.0f}}, Case{Direc::left, 3, {e.x + 17.5f, e.y + 2.5f}},
                          Case{Direc::right, 1, {e.x + 4.5f, e.y + 15.5f}}, Case{Direc::top, 2, {e.x + 7.0f, e.y + 2.5f}},
                          Case{Direc::bottom, 0, {e.x + 15.0f, e.y + 15.5f}}}) {
        // The side is overwritten on a floor already built, so the entry cell stays at (0, 44) and
        // only the spot rule changes. Left slot 0 gives (17.5, 57) and slot 3 gives (17.5, 46.5);
        // a right door moves the column to x = 4.5, as far from x = 11 on the other side.
        g.firstDirec = c.side;
        EXPECT_EQ(g.QuickDungeonPortalSpot(c.slot), c.at) << static_cast<int>(c.side) << " slot " << c.slot;
    }
}

}  // namespace
}  // namespace game
