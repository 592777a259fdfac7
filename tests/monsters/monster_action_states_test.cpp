// Knock-back, freezing, the noticing range, super armour and the dormant start.
#include <gtest/gtest.h>

#include "effects/super_armor_helper.h"
#include "monster_action_test_world.h"
#include "monsters/super_armor_monster_action.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Counts the decision loops that are alive: each one holds a guard until its frame is destroyed
// (stopped by name, or with its object).
template <class Base>
class LoopCountingAction : public Base {
public:
    int live = 0;

protected:
    // The count goes up in the constructor and down in the destructor, so finishing normally and
    // being destroyed while suspended both lower it by exactly one.
    struct Guard {
        explicit Guard(int* n) : n_(n) { ++*n_; }
        ~Guard() { --*n_; }
        // A copied guard would lower the count twice for one rise, so copying is ruled out.
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        int* n_;
    };
    // The guard is a local of the coroutine, so it lives in the frame across the co_await. The
    // tests read live straight after a starting call, which relies on a routine running up to its
    // first suspension at once.
    rt::Routine CheckPattern() override {
        Guard guard(&live);
        // The qualified call reaches the base loop directly; an unqualified one would come back to
        // this override without end.
        co_await Base::CheckPattern();
    }
};

// ---------------------------------------------------------------------------------------------
// Knock-back

TEST(KnockBack, SecondPushRestartsTheFirstWithItsVector) {
    ActionWorld w;
    // With no damping, the speed gained in the single pushed step stays unchanged until the test
    // reads it.
    auto m = w.AddMonster<MonsterAction>({20.0f, 0.0f}, /*damping=*/0.0f);
    m.action->PushMonster({1000.0f, 0.0f});
    EXPECT_TRUE(m.action->pushed);
    w.Run(0.15f);
    // The body gained 1000 x mass over one step of 0.02 s: 20 units/s whatever its mass.
    EXPECT_NEAR(m.body()->velocity().x, 20.0f, 1e-3f);
    // This comes 0.15 s into the first knock-back, so the end of the first is still pending and
    // has to be replaced, not joined.
    m.action->PushMonster({0.0f, 800.0f});
    EXPECT_EQ(m.action->pushDirec, (rt::Vec2{0.0f, 800.0f}));
    w.Run(0.2f);  // 0.35 s after the first push, 0.2 s after the second
    EXPECT_TRUE(m.action->pushed) << "the first push's end was cancelled";
    EXPECT_NEAR(m.body()->velocity().y, 16.0f, 1e-3f);
    // The checks bracket the length: still pushed 0.2 s after the second push, over by 0.27 s.
    w.Run(0.07f);
    EXPECT_FALSE(m.action->pushed);
}

TEST(KnockBack, StopsTheApproachAndPausesDecisions) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    // Four units from the player is inside the noticing range of 6 that AddMonster sets, yet far
    // enough that the first decision is to approach, not to strike.
    auto m = w.AddMonster<MonsterAction>({-4.0f, 0.0f});
    m.action->SetMonsterAction(true);
    // The first decision comes about 0.1 s after the start, so 0.11 s is just past it.
    w.Run(0.11f);
    ASSERT_TRUE(m.action->moveOn);
    m.action->PushMonster({-300.0f, 0.0f});
    EXPECT_FALSE(m.action->moveOn);
    EXPECT_TRUE(m.action->patternOn) << "the loop skips its turns but goes on";
    // This ends at 0.61 s. The push at 0.11 s is over by then, and the decision at 0.6 s sets
    // moveOn again.
    w.Run(0.5f);  // the decision at 0.6 s comes after the knock-back
    EXPECT_FALSE(m.action->pushed);
    EXPECT_TRUE(m.action->moveOn);
}

// ---------------------------------------------------------------------------------------------
// Freezing

TEST(Freezing, StopsEverythingAndTheThawRestartsExactlyOneLoop) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<LoopCountingAction<MonsterAction>>({-4.0f, 0.0f});
    m.action->SetMonsterAction(true);
    w.Run(0.11f);
    ASSERT_TRUE(m.action->moveOn);
    // One live loop is the state to keep: 0 means stopped, and 2 would mean a restart that left
    // the old loop running.
    ASSERT_EQ(m.action->live, 1);

    // The model's freeze: frozen, then the behaviour told.
    m.info->frozenStatus = true;
    m.action->FrozenMonster(true);
    EXPECT_TRUE(m.action->ani->isInState("FrozenAni"));
    EXPECT_FALSE(m.action->moveOn || m.action->attackOn || m.action->patternOn);
    // The count drops inside the FrozenMonster call itself, so the loop's frame is destroyed at
    // once and not at its next turn.
    EXPECT_EQ(m.action->live, 0);
    m.action->SetPattern(true);  // a hit while frozen
    EXPECT_EQ(m.action->live, 0) << "a frozen model accepts no SetPattern(true)";
    // Decisions come about 0.5 s apart, so a loop that had survived the freeze would have had
    // several turns in this time.
    w.Run(2.4f);
    EXPECT_FALSE(m.action->moveOn);

    // The thaw: frozenStatus cleared 0.1 s before the behaviour is told.
    m.info->frozenStatus = false;
    w.Run(0.1f);
    m.action->FrozenMonster(false);
    EXPECT_EQ(m.action->live, 1);
    // Both a hit and a repeated thaw ask for the loop while it is already running. Neither may add
    // a second one, or the monster would decide twice as often.
    m.action->SetPattern(true);  // a hit right after
    m.action->FrozenMonster(false);
    EXPECT_EQ(m.action->live, 1);
    // The restarted loop waits its opening 0.1 s again before it decides, hence 0.12 s.
    w.Run(0.12f);
    EXPECT_TRUE(m.action->moveOn);
    EXPECT_EQ(m.action->live, 1);
}

TEST(Freezing, DeadModelIsNotFrozen) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<MonsterAction>({-4.0f, 0.0f});
    m.action->SetMonsterAction(true);
    w.Run(0.11f);
    // Clearing the flag by hand runs no death handling, so patternOn still being true below shows
    // that FrozenMonster itself left the loop alone.
    m.info->isAlive = false;
    m.action->FrozenMonster(true);
    EXPECT_FALSE(m.action->ani->isInState("FrozenAni"));
    EXPECT_TRUE(m.action->patternOn);
}

// ---------------------------------------------------------------------------------------------
// The noticing range

struct WideningCase {
    const char* name;
    bool superArmour;
    // Multiplies baseScanDist, not the current range: from 6 it gives 9 for 1.5 and 10.8 for 1.8.
    float factor;
    // Counted from the latest hit, not from the first.
    float seconds;
};

class Widening : public ::testing::TestWithParam<WideningCase> {};

// AddMonster needs the behaviour class at compile time while the table carries a bool, so the
// check is a template and the test body picks the instance.
template <class Action>
void CheckWidening(const WideningCase& c) {
    ActionWorld w;
    auto m = w.AddMonster<Action>({20.0f, 0.0f});
    const float base = m.action->baseScanDist;
    m.action->UpgradeScanDist();
    EXPECT_FLOAT_EQ(m.action->scanDist, base * c.factor);
    w.Run(3.0f);
    // The second call must not multiply the widened range: an ordinary monster stays at 9 and does
    // not go to 13.5.
    m.action->UpgradeScanDist();  // a further hit: counted again from here
    // For the ordinary monster this reaches 3.0 + 7.4 = 10.4 s. The first call would have ended at
    // 7.5 s and the second ends at 10.5 s, so the range must still be wide here and back to normal
    // 0.15 s later.
    w.Run(c.seconds - 0.1f);
    EXPECT_FLOAT_EQ(m.action->scanDist, base * c.factor) << "the first call's end was cancelled";
    EXPECT_TRUE(m.action->upScan);
    w.Run(0.15f);
    EXPECT_FLOAT_EQ(m.action->scanDist, base);
    EXPECT_FALSE(m.action->upScan);
}

TEST_P(Widening, LastsItsFullTimeFromTheLatestCall) {
    const WideningCase& c = GetParam();
    if (c.superArmour) CheckWidening<SuperArmorMonsterAction>(c);
    else CheckWidening<MonsterAction>(c);
}

INSTANTIATE_TEST_SUITE_P(Table, Widening,
                         ::testing::Values(WideningCase{"ordinary monster 1.5 times for 7.5 s", false, 1.5f, 7.5f},
                                           WideningCase{"super armour 1.8 times for 9 s", true, 1.8f, 9.0f}),
                         test_support::CaseName{});

TEST(ForcedRange, HoldsAt999ForItsDrawnTimeAndIgnoresWidening) {
    ActionWorld w;
    auto m = w.AddMonster<MonsterAction>({20.0f, 0.0f});
    m.action->UpgradeScanDist();
    // Scripted before the call that uses it: 7 + 0.5 x 3 = 8.5 s. The checks at 8.4 s and 8.55 s
    // stand on either side of that end.
    w.world.random.pushUnit(0.5);  // 8.5 s of 7 to 10
    m.action->UpgradeForceScanDistMaxUp();
    EXPECT_FALSE(m.action->upScan) << "the running widening is stopped";
    EXPECT_EQ(m.action->scanDist, 999.0f);
    // Were this hit not ignored, it would pull the range down from 999 to 9.
    m.action->UpgradeScanDist();
    EXPECT_EQ(m.action->scanDist, 999.0f);
    EXPECT_FALSE(m.action->upScan);
    w.Run(8.4f);
    EXPECT_EQ(m.action->scanDist, 999.0f);
    w.Run(0.15f);
    EXPECT_EQ(m.action->scanDist, m.action->baseScanDist);
    EXPECT_FALSE(m.action->upScanMax);
}

// A monster whose room sleeps while its range is raised: the routine that would lower it again
// ends with the object, so the range must not stay raised (or stuck at its maximum) after it
// wakes.
struct SleepCase {
    const char* name;
    bool forced;  // the forced maximum, else the widening of a hit
};

class SleepingRange : public ::testing::TestWithParam<SleepCase> {};

TEST_P(SleepingRange, WakesWithItsNormalRangeAndCanWidenAgain) {
    ActionWorld w;
    auto m = w.AddMonster<MonsterAction>({20.0f, 0.0f});
    const float base = m.action->baseScanDist;
    m.action->SetMonsterAction(true);
    if (GetParam().forced) m.action->UpgradeForceScanDistMaxUp();
    else m.action->UpgradeScanDist();
    // Holds for both cases, 999 when forced and 9 when widened, and makes sure there is a raised
    // range to lose.
    ASSERT_GT(m.action->scanDist, base);

    // The room sleeps, then wakes, as room activation does it.
    m.action->SetPattern(false);
    m.obj->setActive(false);
    // Half a second is far shorter than either raise lasts, so a normal range afterwards comes
    // from the sleep and not from the time running out.
    w.Run(0.5f);
    m.obj->setActive(true);
    m.action->SetPattern(true);

    EXPECT_FLOAT_EQ(m.action->scanDist, base);
    EXPECT_FALSE(m.action->upScan);
    EXPECT_FALSE(m.action->upScanMax);
    m.action->UpgradeScanDist();
    EXPECT_FLOAT_EQ(m.action->scanDist, base * 1.5f) << "a hit widens the range again";
    // Just past the 7.5 s of a widening: the new one has a working end of its own after the sleep.
    w.Run(7.6f);
    EXPECT_FLOAT_EQ(m.action->scanDist, base);
}

INSTANTIATE_TEST_SUITE_P(Table, SleepingRange,
                         ::testing::Values(SleepCase{"asleep during the forced maximum", true},
                                           SleepCase{"asleep during a widening", false}),
                         test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Super armour

struct ArmourCase {
    const char* name;
    bool nowSuperArmor;
    bool expectPushed;
    // The animator state after SetAniHit, which was asked for from the idle state.
    const char* expectedState;
};

class SuperArmour : public ::testing::TestWithParam<ArmourCase> {};

TEST_P(SuperArmour, DecidesWhetherPushesAndHitAnimationsLand) {
    const ArmourCase& c = GetParam();
    ActionWorld w;
    auto m = w.AddMonster<SuperArmorMonsterAction>({20.0f, 0.0f}, /*damping=*/0.0f);
    m.action->nowSuperArmor = c.nowSuperArmor;
    // Gives a known starting state, so that still finding IdleAni later proves the hit animation
    // was refused.
    m.action->SetAniIdle();
    m.action->PushMonster({500.0f, 0.0f});
    m.action->SetAniHit();
    EXPECT_EQ(m.action->pushed, c.expectPushed);
    // A refused push leaves no trace: the stored vector stays zero as well as the flag.
    EXPECT_EQ(m.action->pushDirec, (c.expectPushed ? rt::Vec2{500.0f, 0.0f} : rt::Vec2{}));
    EXPECT_TRUE(m.action->ani->isInState(c.expectedState));
    // Covers at least two physics steps. Without armour the body gains 0.6 x 500 x 0.02 = 6
    // units/s and keeps it, as damping is 0.
    w.Run(0.05f);
    // A super-armour knock-back takes 0.6 of the push.
    EXPECT_NEAR(m.body()->velocity().x, c.expectPushed ? 0.6f * 500.0f * 0.02f : 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, SuperArmour,
                         ::testing::Values(ArmourCase{"in super armour nothing lands", true, false, "IdleAni"},
                                           ArmourCase{"without it the push and the hit land", false, true, "HitAni"}),
                         test_support::CaseName{});

struct HeavyPushCase {
    const char* name;
    float push;
    // Traced with steps of 0.02 s: 3000 gives 1 step and 0.27 s, 9000 gives 3 and 0.31 s, and
    // 60000 would give 20 but is held at 8, so 0.41 s.
    float seconds;  // 0.25 plus min(push / 3000, 8) physics steps
};

class HeavyKnockBack : public ::testing::TestWithParam<HeavyPushCase> {};

TEST_P(HeavyKnockBack, StopsTheLoopForLongerTheHarderThePush) {
    const HeavyPushCase& c = GetParam();
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<SuperArmorMonsterAction>({-4.0f, 0.0f});
    // This behaviour starts dormant; without the wake-up there would be no loop for the push to
    // stop.
    m.action->SpecialMonsterPatternOn();
    ASSERT_TRUE(m.action->patternOn);
    w.Run(0.11f);
    ASSERT_TRUE(m.action->moveOn);
    m.action->PushMonster({0.0f, c.push});
    // Unlike the base behaviour, whose loop goes on and skips turns, this one drops patternOn for
    // the length of the knock-back.
    EXPECT_FALSE(m.action->patternOn || m.action->moveOn);
    // The two checks lie about 0.01 s on either side of the expected end, so one physics step too
    // many or too few would fail.
    w.Run(c.seconds - 0.01f);
    EXPECT_TRUE(m.action->pushed);
    EXPECT_FALSE(m.action->patternOn);
    w.Run(0.02f);
    EXPECT_FALSE(m.action->pushed);
    EXPECT_TRUE(m.action->patternOn) << "the loop starts again after the knock-back";
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyKnockBack,
                         ::testing::Values(HeavyPushCase{"a push of 3000 adds one step", 3000.0f, 0.27f},
                                           HeavyPushCase{"a push of 9000 adds three steps", 9000.0f, 0.31f},
                                           HeavyPushCase{"at most eight steps are added", 60000.0f, 0.41f}),
                         test_support::CaseName{});

TEST(Dormancy, DormantMonsterCountsItsDelayAndWakesOnAKnockBack) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<SuperArmorMonsterAction>({-4.0f, 0.0f});
    // Set up, then made to wait for the player by the room placement, then its room sleeps and
    // wakes again.
    m.action->SetMonsterAction(true);
    m.action->SpecialMonsterPatternOff();
    m.action->SetPattern(false);
    // For a dormant monster this starts the delay counter in place of the decision loop.
    m.action->SetPattern(true);
    EXPECT_FALSE(m.action->patternOn);
    EXPECT_TRUE(m.action->delayCounterOn);
    EXPECT_EQ(m.action->delayCnt, 1) << "counted at once";
    // Counts fall at 0, 1 and 2 s, which makes 3.
    w.Run(2.5f);
    EXPECT_EQ(m.action->delayCnt, 3);
    EXPECT_FALSE(m.action->moveOn || m.action->attackOn || m.action->upScan) << "no decision while dormant";

    // Twenty units from the player is far beyond the range of 6, so the count due at about 3 s is
    // passed over.
    m.body()->setPosition({-20.0f, 0.0f});
    w.Run(1.0f);
    EXPECT_EQ(m.action->delayCnt, 3) << "only seconds with the target within scanDist count";
    m.body()->setPosition({-4.0f, 0.0f});
    m.body()->setVelocity({});

    m.action->PushMonster({300.0f, 0.0f});
    // The push adds only a tenth of a step to the 0.25 s, so the knock-back has ended and has
    // woken the monster.
    w.Run(0.3f);
    EXPECT_TRUE(m.action->specialMonsterFirstPatternOn);
    EXPECT_TRUE(m.action->patternOn);
    // About 3.8 s have passed and the next count is due near 4 s. A restarted counter would have
    // counted at once and changed the number.
    EXPECT_EQ(m.action->delayCnt, 3) << "the running delay counter goes on: only the loop is started";
    w.Run(0.15f);
    EXPECT_TRUE(m.action->moveOn);
}

TEST(Dormancy, RoomEntryWakesOnlyOnceUntilMadeDormantAgain) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<LoopCountingAction<SuperArmorMonsterAction>>({-4.0f, 0.0f});
    m.action->SetPattern(true);
    EXPECT_EQ(m.action->live, 0) << "never woken";
    m.action->SpecialMonsterPatternOn();
    EXPECT_EQ(m.action->live, 1);
    m.action->SetPattern(false);
    m.action->SpecialMonsterPatternOn();
    // The monster already counts as woken, so the call does nothing, even though the loop is
    // stopped.
    EXPECT_EQ(m.action->live, 0) << "a second wake-up counts only after SpecialMonsterPatternOff";
    m.action->SetPattern(true);
    EXPECT_EQ(m.action->live, 1) << "woken, so SetPattern(true) starts the loop again";
    m.action->SetPattern(false);
    m.action->SpecialMonsterPatternOff();
    m.action->SetPattern(true);
    EXPECT_EQ(m.action->live, 0);
    m.action->SpecialMonsterPatternOn();
    EXPECT_EQ(m.action->live, 1);
}

TEST(Dormancy, DeathEndsSuperArmourAndItsOverlay) {
    ActionWorld w;
    auto m = w.AddMonster<SuperArmorMonsterAction>({20.0f, 0.0f});
    // Builds the body/Img path inside the monster. The sprite has to be there before the helper is
    // added, since the helper's copies are checked right after.
    rt::GameObject* img = w.world.scene.createObject("Img", w.world.scene.createObject("body", m.obj));
    img->addComponent<rt::SpriteRenderer>(std::string("Prefabs/Monster/TowerMon0002"));
    auto* overlay = m.obj->addComponent<SuperArmorHelper>();
    // Linked by hand because the behaviour was added before the helper existed.
    m.action->superArmorHelper = overlay;
    ASSERT_EQ(overlay->sprObjs.size(), 1u);
    rt::GameObject* copy = overlay->sprObjs[0].get();
    // The overlay and the behaviour each keep their own super armour flag, so both are raised here
    // and both are checked after the death.
    overlay->SetSuperArmor(true);
    m.action->nowSuperArmor = true;
    ASSERT_TRUE(copy->activeSelf());
    m.action->SetPattern(true);
    ASSERT_TRUE(m.action->delayCounterOn);
    m.info->isAlive = false;
    m.action->SetAniDeath();
    EXPECT_FALSE(m.action->nowSuperArmor);
    EXPECT_FALSE(m.action->delayCounterOn);
    EXPECT_FALSE(overlay->GetSuperArmor());
    EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
}  // namespace game::test
