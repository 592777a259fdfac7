// The town's lines after a demon encounter: the outcome, who speaks in which order and when, the
// smith role shared by the quest NPC and the blacksmith, and a pause that holds every line.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../player/body_test_world.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_return_reactions.h"
#include "platform/core/time.h"
#include "progression/npc_chatter_controller.h"
#include "support/case_name.h"

namespace game {
namespace {

using Outcome = DemonGateReturnReactions::Outcome;
using test::BodyWorld;

// One row of the truth table: `killed` and `dead` are passed to ResolveOutcome in that order, and
// `want` is the outcome expected for the pair.
struct OutcomeCase {
    const char* name;
    bool killed;
    bool dead;
    Outcome want;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in a failure instead
// of its raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class ReturnOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ReturnOutcome, TheBossFallingDecidesFirst) {
    const OutcomeCase& c = GetParam();
    EXPECT_EQ(DemonGateReturnReactions::ResolveOutcome(c.killed, c.dead), c.want);
}

// All four combinations are listed. `dead` matters only when `killed` is false, where it separates
// Defeat from Retreat.
INSTANTIATE_TEST_SUITE_P(Table, ReturnOutcome,
                         ::testing::Values(OutcomeCase{"killed then died", true, true, Outcome::Victory},
                                           OutcomeCase{"killed and left", true, false, Outcome::Victory},
                                           OutcomeCase{"died without killing", false, true, Outcome::Defeat},
                                           OutcomeCase{"left alive", false, false, Outcome::Retreat}),
                         test_support::CaseName{});

// A role doubles as a bit position in `spoken`, so the quest NPC and the blacksmith, both 1, share
// one bit. A name without a part gives -1, which must not be used as a shift count.
TEST(ReturnRoles, FromTheObjectName) {
    EXPECT_EQ(DemonGateReturnReactions::RoleOf("GoddessNPC(Clone)"), 0);
    EXPECT_EQ(DemonGateReturnReactions::RoleOf("QuestNPC(Clone)"), 1);
    EXPECT_EQ(DemonGateReturnReactions::RoleOf("BlacksmithNPC(Clone)"), 1);
    EXPECT_EQ(DemonGateReturnReactions::RoleOf("KnightNPC(Clone)"), 2);
    EXPECT_EQ(DemonGateReturnReactions::RoleOf("ShopNPC(Clone)"), -1);
}

class ReturnLines : public ::testing::Test {
protected:
    // The component is added inside Build's callback and gets two frames before the encounter
    // starts. EncounterBoss and the argument of Begin must agree, because PrepareReturn does
    // nothing when they differ.
    void SetUp() override {
        w = std::make_unique<BodyWorld>();
        w->Build([this](BodyWorld& world) { reactions = world.gameManager->addComponent<DemonGateReturnReactions>(); });
        w->Frames(2);
        DemonGateManager::EncounterBoss = 0;
        reactions->Begin(0);
    }
    // Both values are static and outlive the world, so a leftover encounter or a time scale of
    // zero would reach the next test.
    void TearDown() override {
        DemonGateManager::EncounterBoss = -1;
        rt::Time::setTimeScale(1.0f);
    }
    NpcChatterController* Npc(const char* name, float dx) {
        rt::GameObject* npc = w->scene.createObject(name);
        npc->transform().setPosition(w->Position() + rt::Vec2{dx, 0.0f});
        return npc->addComponent<NpcChatterController>();
    }
    // Runs until `role` has spoken (at most `limit` seconds); the game time it spoke at.
    float RunUntilSpoken(int role, float limit) {
        // The limit becomes frames at 60 a second, so 3 seconds is 180 steps. The bit is tested
        // before each step, so a role that has already spoken returns at once without moving the
        // clock.
        for (int f = 0; f < static_cast<int>(limit * 60.0f); ++f) {
            if (reactions->spoken & (1 << role)) return rt::Time::time();
            w->Frames(1);
        }
        // No game time is negative, so callers detect a timeout with ASSERT_GE(..., 0.0f).
        return -1.0f;
    }
    std::unique_ptr<BodyWorld> w;
    DemonGateReturnReactions* reactions = nullptr;
};

TEST_F(ReturnLines, TheGoddessSpeaksFirstAndTheKnightAfterHerLine) {
    Npc("KnightNPC(Clone)", 1.0f);
    Npc("GoddessNPC(Clone)", -1.0f);
    reactions->BossDefeated(0);
    // The player died here, yet the boss reported fallen just before makes it a victory.
    reactions->PrepareReturn(true);
    EXPECT_EQ(reactions->outcome, Outcome::Victory);
    const float start = rt::Time::time();
    const float goddess = RunUntilSpoken(0, 3.0f);
    ASSERT_GE(goddess, 0.0f);
    EXPECT_NEAR(goddess - start, 1.5f, 0.3f);
    EXPECT_EQ(reactions->spoken, 1) << "the knight waits for her";
    const float knight = RunUntilSpoken(2, 15.0f);
    ASSERT_GE(knight, 0.0f);
    // The knight is timed from the goddess's line, not from the return: 10 + 1.8 = 11.8 seconds
    // after her, which the 15 second limit covers.
    EXPECT_NEAR(knight - goddess, 10.0f + 1.8f, 0.3f);
    EXPECT_TRUE(reactions->pending) << "the smith has not spoken";
}

TEST_F(ReturnLines, TheSmithAloneSpeaksNineSecondsAfterTheLinesAreReady) {
    Npc("BlacksmithNPC(Clone)", 1.0f);
    reactions->PrepareReturn(false);
    EXPECT_EQ(reactions->outcome, Outcome::Retreat);
    const float start = rt::Time::time();
    const float smith = RunUntilSpoken(1, 14.0f);
    ASSERT_GE(smith, 0.0f);
    // The smith's 9 seconds count from the end of the 1.5 second preparation, so he speaks about
    // 10.5 seconds after the return even with no goddess present.
    EXPECT_NEAR(smith - start, 1.5f + 9.0f, 0.3f);
}

TEST_F(ReturnLines, AQuestNpcAndABlacksmithShareOneLine) {
    Npc("QuestNPC(Clone)", 1.0f);
    Npc("BlacksmithNPC(Clone)", -1.0f);
    Npc("GoddessNPC(Clone)", 0.5f);
    reactions->PrepareReturn(true);
    EXPECT_EQ(reactions->outcome, Outcome::Defeat);
    ASSERT_GE(RunUntilSpoken(1, 20.0f), 0.0f);
    w->RunSeconds(10.0f);
    // Bits 0 and 1 are the goddess and the smith. Bit 2 stays clear without a knight, which also
    // keeps `pending` true.
    EXPECT_EQ(reactions->spoken, 0b011) << "one smith line; no guard here";
    EXPECT_TRUE(reactions->pending);
}

TEST_F(ReturnLines, APausedGameHoldsEveryLine) {
    Npc("GoddessNPC(Clone)", 1.0f);
    reactions->PrepareReturn(false);
    rt::Time::setTimeScale(0.0f);
    // Five seconds is well past the goddess's usual 1.5, so only the zero time scale can explain
    // her silence.
    w->RunSeconds(5.0f);
    EXPECT_EQ(reactions->spoken, 0);
    rt::Time::setTimeScale(1.0f);
    EXPECT_GE(RunUntilSpoken(0, 3.0f), 0.0f);
}

TEST_F(ReturnLines, NothingIsPreparedForAnotherEncounterOrTwice) {
    Npc("GoddessNPC(Clone)", 1.0f);
    // The fixture began encounter 0, so with 1 as the current encounter the return is not its own.
    DemonGateManager::EncounterBoss = 1;
    reactions->PrepareReturn(false);
    EXPECT_FALSE(reactions->pending);
    DemonGateManager::EncounterBoss = 0;
    reactions->PrepareReturn(false);
    ASSERT_TRUE(reactions->pending);
    // A kill and a death would resolve to Victory if the second call were taken, so an unchanged
    // Retreat shows that it was ignored.
    reactions->BossDefeated(0);
    reactions->PrepareReturn(true);
    EXPECT_EQ(reactions->outcome, Outcome::Retreat) << "a second return while pending is ignored";
}

}  // namespace
}  // namespace game
