// The demon gate: who may summon which boss at which difficulty, the demon page of the goddess
// popup, where the gate stands beside the goddess, and in the main scene the opening (input
// blocked, then released), the portal, the entry into the realm and the way back.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_portal.h"
#include "demonrealm/demon_gate_return_reactions.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "game/main_scene_fixture.h"
#include "monsters/monster_manager.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "support/case_name.h"

namespace game {
namespace {

// The span of highLevel that makes up one difficulty: dividing highLevel by it, rounded down,
// gives the difficulty reached, so 6 * kPerDifficulty is the first value of difficulty 6.
constexpr int kPerDifficulty = StageManager::towerDifficultMax + 5;

// Two independent measures of progress and what they unlock. The last two fields ask about one
// particular difficulty for boss 0.
struct AccessCase {
    const char* name;
    int towerDifficulty;
    int highLevel;
    int highest;
    bool boss0, boss1, boss2;
    int difficulty;  // asked for boss 0
    bool boss0AtDifficulty;
};
void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

class GateAccess : public ::testing::TestWithParam<AccessCase> {};

TEST_P(GateAccess, OffersEachBossFromItsMythicDifficulty) {
    const AccessCase& c = GetParam();
    const int h = DemonGateManager::HighestAvailableDifficulty(c.towerDifficulty, c.highLevel);
    EXPECT_EQ(h, c.highest);
    const bool offered[3] = {c.boss0, c.boss1, c.boss2};
    // Boss b opens at MythicI + b, that is at 6, 7 and 8, so a higher difficulty keeps the earlier
    // bosses on offer.
    for (int b = 0; b < 3; ++b) EXPECT_EQ(h >= b + DemonGateManager::MythicI, offered[b]) << "boss " << b;
    // Both conditions are needed. Difficulty 7 is supported for boss 0 but out of reach at 6, and
    // difficulty 5 has been passed by a player at 8 but is no difficulty of this boss.
    EXPECT_EQ(DemonGateManager::IsSupportedDifficulty(0, c.difficulty) && h >= c.difficulty, c.boss0AtDifficulty);
}

// The larger of the two measures counts and is limited to 8. One point short of 6 * kPerDifficulty
// still gives 5, tower difficulty 6 with no highLevel gives 6, and 2 together with 8 *
// kPerDifficulty gives 8.
INSTANTIATE_TEST_SUITE_P(
    Table, GateAccess,
    ::testing::Values(AccessCase{"below mythic", 5, 6 * kPerDifficulty - 1, 5, false, false, false, 6, false},
                      AccessCase{"HighLevel reaches mythic I", 0, 6 * kPerDifficulty, 6, true, false, false, 6, true},
                      AccessCase{"tower difficulty 6 alone", 6, 0, 6, true, false, false, 7, false},
                      AccessCase{"mythic II offers bosses 0 and 1", 7, 0, 7, true, true, false, 7, true},
                      AccessCase{"mythic III offers all", 2, 8 * kPerDifficulty, 8, true, true, true, 8, true},
                      AccessCase{"clamped to 8", 9, 99 * kPerDifficulty, 8, true, true, true, 5, false}),
    test_support::CaseName{});

// Boss b is supported from 6 + b up to 8, so boss 1 takes 7 but not 6 and boss 2 does not take 7.
// The encounter is static state, set by PrepareEncounter and back to -1 after ClearEncounter.
TEST(GateRules, SupportedDifficultiesAndTheEncounter) {
    EXPECT_TRUE(DemonGateManager::IsSupportedDifficulty(1, 7));
    EXPECT_FALSE(DemonGateManager::IsSupportedDifficulty(1, 6));
    EXPECT_FALSE(DemonGateManager::IsSupportedDifficulty(2, 7));
    EXPECT_FALSE(DemonGateManager::IsSupportedDifficulty(0, 9));
    EXPECT_FALSE(DemonGateManager::IsSupportedDifficulty(3, 8)) << "no demon weapon";
    EXPECT_THROW(DemonGateManager::PrepareEncounter(3), std::out_of_range);
    // The refused call must throw before it changes anything, so no encounter with an unknown boss
    // is left behind.
    EXPECT_EQ(DemonGateManager::EncounterBoss, -1);
    DemonGateManager::PrepareEncounter(1);
    EXPECT_EQ(DemonGateManager::EncounterBoss, 1);
    // Also puts the static value back for the tests that follow.
    DemonGateManager::ClearEncounter();
    EXPECT_EQ(DemonGateManager::EncounterBoss, -1);
}

struct PlaceCase {
    const char* name;
    rt::Vec2 feet;
    // The side of the room's entrance, 0 left, 1 right, 2 top and 3 bottom. It decides only when
    // the goddess stands about at the centre of an axis.
    int entrance;
    rt::Vec2 gate;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class GatePlacement : public ::testing::TestWithParam<PlaceCase> {};

// The room: x 10..30, y 0..20 (centre 20, 10).
TEST_P(GatePlacement, StandsBesideTheGoddessInsideTheRoom) {
    const PlaceCase& c = GetParam();
    const rt::Vec2 at = DemonGateManager::CalculatePortalPosition(c.feet, rt::Rect{10.0f, 0.0f, 20.0f, 20.0f}, c.entrance);
    // A small tolerance, because sums such as 5 + 1.2 are not exact in float.
    EXPECT_NEAR(at.x, c.gate.x, 1e-4f);
    EXPECT_NEAR(at.y, c.gate.y, 1e-4f);
}

// The gate stands 1.8 to the side that faces the centre, and 1.2 above her or 2.6 below.
// Afterwards it is held within the room: feet at x 9 give 10.8, which is moved to 11.4, and feet
// at y 20.5 give 17.9, which is moved to 16.9. At x 20.05 she is close enough to the centre line
// for the entrance to choose the side.
INSTANTIATE_TEST_SUITE_P(
    Table, GatePlacement,
    ::testing::Values(PlaceCase{"left of centre, lower half: right and above", {15.0f, 5.0f}, 0, {16.8f, 6.2f}},
                      PlaceCase{"right of centre, upper half: left and below", {25.0f, 14.0f}, 0, {23.2f, 11.4f}},
                      PlaceCase{"at the centre, entrance right: right", {20.05f, 5.0f}, 1, {21.85f, 6.2f}},
                      PlaceCase{"at the centre, entrance left: left", {20.05f, 5.0f}, 0, {18.25f, 6.2f}},
                      PlaceCase{"at the vertical centre, entrance top: above", {15.0f, 10.0f}, 2, {16.8f, 11.2f}},
                      PlaceCase{"at the vertical centre, entrance bottom: below", {15.0f, 10.0f}, 3, {16.8f, 7.4f}},
                      PlaceCase{"kept off the left wall", {9.0f, 5.0f}, 0, {11.4f, 6.2f}},
                      PlaceCase{"kept off the right wall", {31.0f, 5.0f}, 0, {28.6f, 6.2f}},
                      PlaceCase{"kept above the floor", {15.0f, -1.0f}, 0, {16.8f, 0.5f}},
                      PlaceCase{"kept below the top", {15.0f, 20.5f}, 0, {16.8f, 16.9f}},
                      PlaceCase{"just above the centre: below her", {25.0f, 11.0f}, 0, {23.2f, 8.4f}}),
    test_support::CaseName{});

// --- The main scene ---

class GateScene : public test_support::MainSceneFixture {
protected:
    GateScene() : MainSceneFixture({.width = 960, .height = 540}) {}

    void SetUp() override {
        // The base set-up has to run first, as the lookups below search the scene it prepares.
        MainSceneFixture::SetUp();
        gate = rt::findComponent<DemonGateManager>(scene, "GameManager", true);
        stage = rt::findComponent<StageManager>(scene, "GameManager", true);
        goddessUI = rt::findComponent<GoddessUI>(scene, "GameManager", true);
        dungeon = rt::findComponent<DungeonGenerationSystem>(scene, "GameManager", true);
        ASSERT_NE(gate, nullptr);
        ASSERT_NE(stage, nullptr);
        ASSERT_NE(dungeon, nullptr);
    }
    // Switches on the goddess object held by the dungeon system. The tests that request a gate do
    // this first, since the gate is placed relative to her.
    void ShowGoddess() {
        rt::GameObject* g = dungeon->goddessNPC.get();
        ASSERT_NE(g, nullptr);
        g->setActive(true);
    }
    // Moves the transform and the physics body together, so the two agree on where the player is,
    // and clears the velocity so that earlier motion does not carry the player away from the spot.
    void PutPlayer(rt::Vec2 at) {
        rt::GameObject* player = scene.find("Player");
        player->transform().setPosition(at);
        if (auto* body = player->getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            body->setVelocity({});
        }
    }

    DemonGateManager* gate = nullptr;
    StageManager* stage = nullptr;
    GoddessUI* goddessUI = nullptr;
    DungeonGenerationSystem* dungeon = nullptr;
};

TEST_F(GateScene, BelowMythicThePageStaysShutAndNoGateIsSummoned) {
    // One point short of difficulty 6, the highest value at which the demon page must still stay
    // shut.
    stage->highLevel = 6 * kPerDifficulty - 1;
    ShowGoddess();
    goddessUI->SetGoddessPanelOn(true);
    runner.frames(2);
    ASSERT_NE(gate->pageNext.get(), nullptr);
    EXPECT_FALSE(gate->pageNext->activeSelf()) << "the next-page arrow is hidden";
    // Called directly although the arrow is hidden: the page change has to refuse by itself and
    // not rely on the button being out of sight.
    gate->ChangePage(1);
    EXPECT_FALSE(gate->secondPage);
    goddessUI->SetGoddessPanelOn(false);
    // The panel is closed and the goddess is present, so the difficulty is what remains to refuse
    // the request.
    EXPECT_FALSE(gate->RequestPortal(0, 6));
    EXPECT_EQ(gate->Gate(), nullptr);
}

TEST_F(GateScene, TheDemonPageShowsTheBossesOfTheHighestDifficulty) {
    // Difficulty 7 offers bosses 0 and 1 and keeps boss 2 locked, which shows both states of the
    // buttons at once.
    stage->highLevel = 7 * kPerDifficulty;
    goddessUI->SetGoddessPanelOn(true);
    runner.frames(2);
    ASSERT_TRUE(gate->pageNext->activeSelf());
    gate->ChangePage(1);
    ASSERT_TRUE(gate->secondPage);
    EXPECT_TRUE(gate->destinationButtons[0]->activeSelf());
    EXPECT_TRUE(gate->destinationButtons[1]->activeSelf());
    EXPECT_FALSE(gate->destinationButtons[2]->activeSelf());
    EXPECT_FALSE(goddessUI->GetMainPopupObj()->find("Popup/Contents/MoveStoneBt")->activeSelf()) << "the normal page hides";
    gate->ChangePage(-1);
    EXPECT_FALSE(gate->destinationButtons[0]->activeSelf());
    // Opens the detail view for boss 1, whose lowest difficulty, 7, is also the highest reached
    // here. Raising it must change nothing even though 8 is supported for this boss.
    goddessUI->OpenDemonDungeon(1, true);
    EXPECT_TRUE(goddessUI->IsDemonDetailOpen());
    EXPECT_EQ(goddessUI->demonDifficulty, 7);
    goddessUI->ChangeDemonDifficulty(+1);
    EXPECT_EQ(goddessUI->demonDifficulty, 7) << "no higher than reached";
    goddessUI->SetGoddessPanelOn(false);
}

// Follows one gate through its whole life. The order matters: the request starts the opening, the
// portal works only after it, the confirmed dialog enters the realm, and the return ends both the
// encounter and the gate.
TEST_F(GateScene, TheGateOpensBlocksInputAndLeadsIntoTheRealmAndBack) {
    stage->highLevel = 6 * kPerDifficulty;
    ShowGoddess();
    runner.frames(1);
    rt::GameObject* goddess = dungeon->goddessNPC.get();
    ASSERT_TRUE(gate->RequestPortal(0, 6));
    EXPECT_FALSE(gate->RequestPortal(0, 6)) << "one opening at a time";
    runner.frames(1);
    ASSERT_NE(gate->Gate(), nullptr);
    EXPECT_TRUE(DemonGateManager::BlocksInput());
    // The gate's own placement for this goddess and room is the expected value; the rule behind it
    // is covered by the placement table.
    const rt::Vec2 want = gate->FindPortalPosition(*goddess);
    EXPECT_NEAR(gate->Gate()->transform().position().x, want.x, 1e-3f);

    // Walking in during the opening does nothing.
    PutPlayer(gate->Gate()->transform().position() + rt::Vec2{0.0f, 1.0f});
    // The player stands at the gate for 60 frames of the opening, and still the portal neither
    // notices the player nor can be used.
    runner.frames(60);
    EXPECT_EQ(DemonGatePortal::Nearby, nullptr);
    EXPECT_FALSE(DemonGatePortal::TryUse());
    // Steps 6 units aside, so that the player is away from the gate when the opening ends and the
    // later step onto it is a new approach.
    PutPlayer(gate->Gate()->transform().position() + rt::Vec2{6.0f, 0.0f});
    runner.frames(60 * 2);
    EXPECT_TRUE(gate->Opening()) << "3.8 s of game time";
    int frames = 0;
    // Waits for the end frame by frame, since the exact frame does not matter, and gives up after
    // 120 so that an opening that never ends fails the test instead of hanging it.
    while (gate->Opening() && frames < 120) {
        runner.frames(1);
        ++frames;
    }
    EXPECT_FALSE(gate->Opening());
    EXPECT_TRUE(gate->maintainGate);
    // The input block outlasts the opening and runs on real time, so it has to be checked right
    // after the loop and again some frames later.
    EXPECT_TRUE(DemonGateManager::BlocksInput()) << "for 0.2 s of real time after";
    runner.frames(20);
    EXPECT_FALSE(DemonGateManager::BlocksInput());

    PutPlayer(gate->Gate()->transform().position() + rt::Vec2{0.0f, 1.0f});
    // A few frames for the portal to notice the player before it is used.
    runner.frames(3);
    EXPECT_NE(DemonGatePortal::Nearby, nullptr);
    // The gate was requested for boss 0 at difficulty 6, so entering with anything else fails and
    // leaves the gate as it was for the real entry below.
    EXPECT_FALSE(gate->Enter(0, 7)) << "another difficulty is refused";
    // Using the portal does not enter yet. It opens the detail view in entry mode rather than
    // summon mode, and the OK click further down is what starts the move.
    ASSERT_TRUE(DemonGatePortal::TryUse());
    EXPECT_TRUE(goddessUI->IsDemonDetailOpen());
    EXPECT_FALSE(goddessUI->DemonSummonMode());
    goddessUI->ClickMoveOkBt();
    // Set by the click itself, before any further frame runs, so the encounter is already known
    // while the realm is being prepared.
    EXPECT_EQ(DemonGateManager::EncounterBoss, 0);
    auto* reactions = rt::findComponent<DemonGateReturnReactions>(scene, "GameManager", true);
    ASSERT_NE(reactions, nullptr);
    EXPECT_EQ(reactions->boss, 0) << "the entry arms the return lines";
    runner.frames(240);
    ASSERT_TRUE(stage->nowStatusInOtherWorld);
    ASSERT_NE(gate->Gate(), nullptr);
    EXPECT_FALSE(gate->Gate()->activeSelf()) << "hidden in the realm";
    bool demonBoss = false;
    // The realm may hold other bosses as well, so it is enough that one of them is number 0. The
    // result is collected over the whole list because the order is not fixed.
    for (RealTowerBossMonsterInfo* b : scene.findObjectsOfType<RealTowerBossMonsterInfo>(true)) demonBoss |= b->bossNameNum == 0;
    EXPECT_TRUE(demonBoss) << "the realm holds demon boss 0; encounter " << DemonGateManager::EncounterBoss << ", boss " << reactions->boss;

    ASSERT_TRUE(gate->ReturnToTower());
    // The encounter ends at once with the return call, while the gate is gone only after the
    // frames that follow.
    EXPECT_EQ(DemonGateManager::EncounterBoss, -1);
    EXPECT_TRUE(reactions->pending) << "boss " << reactions->boss;
    // Nobody fought the boss in this test, so leaving counts as a retreat.
    EXPECT_EQ(reactions->outcome, DemonGateReturnReactions::Outcome::Retreat);
    const std::string line = reactions->LineFor(0);
    // The line must contain the boss's name in the selected language, and the placeholder TARGET
    // must be gone, which shows that the replacement took place.
    EXPECT_NE(line.find(DemonGateManager::L("GateBoss0")), std::string::npos) << line;
    EXPECT_EQ(line.find("TARGET"), std::string::npos) << line;
    // Gives the move back time to finish before the tower state is checked.
    runner.frames(240);
    EXPECT_FALSE(stage->nowStatusInOtherWorld);
    EXPECT_EQ(gate->Gate(), nullptr) << "the gate is gone back in the tower";
}

}  // namespace
}  // namespace game
