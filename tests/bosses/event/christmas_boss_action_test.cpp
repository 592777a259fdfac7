// The Christmas boss's behaviour: the roam point over scripted candidates, the decision gate, and
// the boss from its template in a headless room on a 0.02 s step, keeping away and blinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "../../monsters/monster_action_test_world.h"
#include "bosses/event/christmas_boss_monster_action.h"
#include "bosses/event/christmas_boss_monster_info.h"
#include "dungeon/dungeon_generation_system.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_templates.h"
#include "platform/data/random.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// --- The roam point ---

// A room of 0..100 each way, so that a scripted unit u is the coordinate 100 u.
constexpr RoamArea kRoom{{0.0f, 0.0f}, {100.0f, 100.0f}};
// Starts at x = 200, well clear of the first room's end at 100, so that a candidate's x alone
// tells which room it belongs to.
constexpr RoamArea kNext{{200.0f, 0.0f}, {300.0f, 100.0f}};

// One call of PickRoamPoint: where boss and player stand, the spots it will draw, and the spot it
// must return, or nullopt when it must find none.
struct RoamCase {
    const char* name;
    rt::Vec2 boss, player;
    float reach;
    std::vector<rt::Vec2> candidates;  // in draw order (the fallback room's one last)
    bool withFallback;
    std::optional<rt::Vec2> spot;
    bool inFallback;
};
void PrintTo(const RoamCase& c, std::ostream* os) { *os << c.name; }
class ChristmasRoamPointTable : public ::testing::TestWithParam<RoamCase> {};

// Scripts the random source so that PickRoamPoint draws the listed candidates. A spot is taken
// when it is far enough from the boss and no nearer to the boss than to the player: with the boss
// at (10, 10) and the player at (50, 10), the spot (15, 10) is 5 from the boss but 35 from the
// player and is refused, while (45, 10) is taken.
TEST_P(ChristmasRoamPointTable, TakesTheFirstAcceptedCandidate) {
    const RoamCase& c = GetParam();
    rt::ScriptedRandom random;
    rt::Random::ScopedSource scope(random);
    for (rt::Vec2 p : c.candidates) {
        const RoamArea& a = p.x >= 200.0f ? kNext : kRoom;
        // Two draws make one spot, x before y, each a fraction of the room's 100 units: (40, 10)
        // is pushed as 0.4 and 0.1, and (201, 1) in the next room as 0.01 and 0.01.
        random.pushUnit((p.x - a.min.x) / 100.0);
        random.pushUnit((p.y - a.min.y) / 100.0);
    }
    const std::optional<RoamSpot> got =
        PickRoamPoint(c.boss, c.player, c.reach, kRoom, c.withFallback ? std::optional<RoamArea>(kNext) : std::nullopt);
    ASSERT_EQ(got.has_value(), c.spot.has_value());
    if (got) {
        EXPECT_NEAR(got->at.x, c.spot->x, 1e-3f);
        EXPECT_NEAR(got->at.y, c.spot->y, 1e-3f);
        EXPECT_EQ(got->inFallbackRoom, c.inFallback);
    }
    // Together with the next check this fixes the number of draws exactly: nothing scripted is
    // left over, and nothing was asked for beyond the script.
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(random.exhaustedDraws(), 0u) << "at most 11 candidates and one of the other room";
}

// n refused candidates. (11, 10) is 1 unit from a boss at (10, 10), which is too near at the reach
// of 1 used with it.
std::vector<rt::Vec2> Near(int n) { return std::vector<rt::Vec2>(static_cast<std::size_t>(n), rt::Vec2{11.0f, 10.0f}); }
std::vector<rt::Vec2> Then(std::vector<rt::Vec2> a, rt::Vec2 b) {
    a.push_back(b);
    return a;
}

// Near(10) plus one good spot makes eleven candidates, the last of them still tested. Near(11)
// uses up the tries, so a twelfth spot can only come from the fallback room, and without that room
// the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, ChristmasRoamPointTable,
    ::testing::Values(
        RoamCase{"the first candidate on the far side", {10, 10}, {12, 10}, 1.0f, {{40, 10}}, true, rt::Vec2{40, 10}, false},
        RoamCase{"as far from both and far enough is accepted", {10, 10}, {30, 10}, 1.0f, {{20, 40}}, false,
                 rt::Vec2{20, 40}, false},
        RoamCase{"as far from both but too near the boss is not", {10, 10}, {12, 10}, 1.0f,
                 Then({{11, 10}}, {50, 50}), false, rt::Vec2{50, 50}, false},
        RoamCase{"the boss's side is not", {10, 10}, {50, 10}, 1.0f, Then({{15, 10}}, {45, 10}), false,
                 rt::Vec2{45, 10}, false},
        RoamCase{"the eleventh candidate is the last tested", {10, 10}, {12, 10}, 1.0f, Then(Near(10), {60, 60}), false,
                 rt::Vec2{60, 60}, false},
        RoamCase{"eleven refused take the next room untested", {10, 10}, {12, 10}, 1.0f, Then(Near(11), {201, 1}), true,
                 rt::Vec2{201, 1}, true},
        RoamCase{"eleven refused and no other room give none", {10, 10}, {12, 10}, 1.0f, Near(11), false, std::nullopt,
                 false}),
    test_support::CaseName{});

// --- The boss in a room ---

constexpr float kStep = 0.02f;

// A room set up by hand around one boss from its template: the dungeon sizes, the manager's
// monster list for room (0, 0), and a boss made alive with a million health. The tests drive it
// either through DecideOnce or by switching its pattern on.
class ChristmasBossRoom : public ActionWorld {
public:
    ChristmasBossRoom() {
        dungeon = world.gameManager->addComponent<DungeonGenerationSystem>();
        dungeon->realRoomSize = {16, 16};
        dungeon->roomSize = {24, 22};
        manager = world.gameManager->addComponent<MonsterManager>();
        // Creates the map; the next line's operator[] then adds an empty list for room (0, 0).
        // Both must come before the at() call below, which throws for a missing key.
        manager->monstersInRoom.emplace();
        (*manager->monstersInRoom)[{0, 0}];
        RegisterMonsterTemplates();
        obj = world.scene.instantiate(kChristmasBossPath, {11.0f, 9.0f}, world.monsters);
        info = obj->getComponent<ChristmasBossMonsterInfo>();
        action = obj->getComponent<ChristmasBossMonsterAction>();
        info->isAlive = true;
        info->maxHP = rt::BigInt(1'000'000);
        info->curHP = info->maxHP;
        info->SetRoom(0, 0);
        manager->monstersInRoom->at({0, 0}).emplace_back(obj);
    }
    float Reach() const { return action->Reach(0); }
    float DistanceToPlayer() const {
        return rt::Vec2::distance(obj->transform().position(), world.playerObj->transform().position());
    }

    DungeonGenerationSystem* dungeon = nullptr;
    MonsterManager* manager = nullptr;
    rt::GameObject* obj = nullptr;
    ChristmasBossMonsterInfo* info = nullptr;
    ChristmasBossMonsterAction* action = nullptr;
};

// One decision from a given distance, delayCnt and set of rolls. In this boss the decision Melee
// stands for the blink, and StartApproach for walking off.
struct GateCase {
    const char* name;
    float distanceInReaches;  // the player's distance from the boss, in attackDist[0]
    int delayCnt;
    std::vector<int> rolls;
    bool moving;  // the walk runs before the decision
    BossDecision decision;
    int delayAfter;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
class ChristmasBossGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(ChristmasBossGate, BlinksOrWalksOff) {
    const GateCase& c = GetParam();
    ChristmasBossRoom w;
    // Placed in multiples of the boss's own reach, so the cases hold whatever attack distance the
    // template gives it.
    w.PlacePlayer(w.obj->transform().position() + rt::Vec2{c.distanceInReaches * w.Reach(), 0.0f});
    w.action->delayCnt = c.delayCnt;
    w.action->moveOn = c.moving;
    if (c.moving) w.action->scanDist = 2.0f;
    for (int r : c.rolls) w.world.random.pushInt(r);
    EXPECT_EQ(w.action->DecideOnce(), c.decision);
    EXPECT_EQ(w.action->delayCnt, c.delayAfter);
    EXPECT_EQ(w.world.random.remaining(), 0u) << "the blink roll is drawn only from delayCnt 6";
    // The blink runs as an attack, so attackOn has to go up with that decision and stay down for
    // the others.
    EXPECT_EQ(w.action->attackOn, c.decision == BossDecision::Melee);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChristmasBossGate,
    ::testing::Values(GateCase{"inside the reach a roll of 3 blinks", 0.5f, 6, {3}, false, BossDecision::Melee, 0},
                      GateCase{"inside the reach a roll of 4 walks off", 0.5f, 9, {4}, false, BossDecision::StartApproach, 9},
                      GateCase{"before delayCnt 6 it walks off unrolled", 0.5f, 5, {}, false, BossDecision::StartApproach, 5},
                      GateCase{"within 3.3 reaches it walks off", 3.0f, 8, {}, false, BossDecision::StartApproach, 8},
                      GateCase{"between 3.3 reaches and the range nothing", 3.5f, 8, {}, false, BossDecision::None, 8},
                      GateCase{"beyond the range the walk stops", 4.0f, 0, {}, true, BossDecision::StopApproach, 0}),
    test_support::CaseName{});

TEST(ChristmasBossBlink, JumpsFarFromWhereItStoodAndDropsItsSuperArmour) {
    ChristmasBossRoom w;
    w.PlacePlayer(w.obj->transform().position() + rt::Vec2{0.5f, 0.0f});
    w.action->delayCnt = 6;
    w.world.random.pushInt(0);
    ASSERT_EQ(w.action->DecideOnce(), BossDecision::Melee);
    EXPECT_TRUE(w.action->nowSuperArmor);
    // The spots are drawn from a seeded generator, as in a game.
    rt::GeneratorSource generator(7);
    // Opened only after DecideOnce, so that the scripted 0 decides the blink and the generator
    // supplies the draws that follow. The fixed seed keeps the run repeatable.
    rt::Random::ScopedSource seeded(generator);
    // Remembered before any frame runs, because the jump is measured from here.
    const rt::Vec2 from = w.obj->transform().position();
    ASSERT_TRUE(w.RunUntil([&] { return !w.action->attackOn; }, 3.0f, kStep));
    EXPECT_EQ(w.action->blinkCount, 1);
    EXPECT_FALSE(w.action->nowSuperArmor);
    // Allows 0.2 units of slack below the full 3.3 reaches.
    EXPECT_GE(rt::Vec2::distance(from, w.obj->transform().position()), 3.3f * w.Reach() - 0.2f)
        << "arrived at a spot 3.3 reaches away";
}

TEST(ChristmasBossBlink, WithNowhereToGoItEndsOutOfSuperArmour) {
    ChristmasBossRoom w;
    // A reach so long that no spot of the room lies 3.3 reaches away, and no floor chain: no
    // other room either.
    w.action->attackDist = {50.0f, 50.0f};
    w.PlacePlayer(w.obj->transform().position() + rt::Vec2{0.5f, 0.0f});
    w.action->delayCnt = 6;
    w.world.random.pushInt(0);
    ASSERT_EQ(w.action->DecideOnce(), BossDecision::Melee);
    // Even without a spot the blink has to end by itself. If attackOn stayed up, the wait would
    // run out after 3 s and fail here.
    ASSERT_TRUE(w.RunUntil([&] { return !w.action->attackOn; }, 3.0f, kStep));
    // blinkCount counts jumps made, not blinks begun, so it stays at 0.
    EXPECT_EQ(w.action->blinkCount, 0);
    EXPECT_FALSE(w.action->nowSuperArmor);
}

// Sixteen rounds of one second each, with the player put back 0.6 units beside the boss at the
// start of each round. The boss decides for itself here, on draws from a seeded generator.
TEST(ChristmasBossRoom, KeepsItsDistanceOnAStepOfTwoHundredths) {
    ChristmasBossRoom w;
    rt::GeneratorSource generator(11);
    rt::Random::ScopedSource seeded(generator);
    w.action->SetMonsterAction(true);
    w.action->SpecialMonsterPatternOn();
    w.action->SetPattern(true);
    // The scene's effect pools (hits on the player, damage numbers) are made at their first use.
    std::size_t objects = 0;
    for (int i = 0; i < 16; ++i) {
        // Counted after six rounds, when the pools made at first use are expected to be in place;
        // the remaining ten seconds must then add no object to the scene.
        if (i == 6) objects = w.world.scene.objectCount();
        // The player walks up to the boss again and again.
        w.PlacePlayer(w.obj->transform().position() + rt::Vec2{0.6f, 0.0f});
        w.Run(1.0f, kStep);
    }
    EXPECT_GE(w.action->blinkCount, 1) << "sixteen seconds beside the player: it blinks away";
    EXPECT_EQ(w.world.scene.objectCount(), objects) << "no object made in the fight";
    EXPECT_TRUE(w.info->isAlive);
}

}  // namespace
}  // namespace game::test
