// Demon boss 0 in the realm (the whole main scene, the encounter entered as the test flag does):
// its decision as one table, the fan of five and its shared floor, the phase change with the
// knives, the spawn reset, and a fight against a scripted player on a 0.02 s step.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <ostream>
#include <string>

#include "bosses/enemy_push_attack.h"
#include "demonrealm/bosses/demon_boss_decision_table.h"
#include "demonrealm/bosses/enemy_drop_knife.h"
#include "demonrealm/bosses/real_tower_monster_action0.h"
#include "demonrealm/bosses/real_tower_shield.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "game/game_flags.h"
#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"
#include "settings/settings.h"
#include "support/case_name.h"

namespace game {
namespace {

// Each test gets a running scene with the boss, its behaviour and the player already resolved. The
// tests either call Hold and then drive single decisions by hand, or leave the boss's own loop
// running, as the fight does.
class Boss0Realm : public test_support::MainSceneFixture {
protected:
    Boss0Realm() : MainSceneFixture({.width = 640, .height = 360}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterDemonRealmFromFlag(scene, 0);
        runner.frames(240);
        // The first boss found is taken even if inactive, and a later one replaces it if it is
        // active in the hierarchy. With several active ones the last wins; with none active the
        // first stays.
        for (RealTowerBossMonsterInfo* b : scene.findObjectsOfType<RealTowerBossMonsterInfo>(true))
            if (!info || b->gameObject().activeInHierarchy()) info = b;
        ASSERT_NE(info, nullptr);
        action = info->gameObject().getComponent<RealTowerMonsterAction0>();
        ASSERT_NE(action, nullptr) << "boss 0 carries its own behaviour";
        player = rt::findComponent<PlayerInfo>(scene, "Player", true);
        ASSERT_NE(player, nullptr);
        KeepPlayerAlive();
        // Fixed health and power keep the numbers below independent of the template. The fight
        // relies on a maximum of 1,000,000 when it sets the health to just above half.
        info->isAlive = true;
        info->maxHP = rt::BigInt(1'000'000);
        info->curHP = info->maxHP;
        info->amountPower = rt::BigInt(1000);
    }
    void TearDown() override {
        // The encounter is cleared through a static call, so it is not tied to this fixture
        // object. It goes before the base teardown, while the scene is still there.
        DemonGateManager::ClearEncounter();
        MainSceneFixture::TearDown();
    }
    // Raises the maximum before filling the health up to it. Long loops call this again each
    // frame, so that damage cannot add up to a death in the middle of a measurement.
    void KeepPlayerAlive() {
        player->maxHP = 1'000'000'000;
        player->curHP = player->maxHP;
    }
    // The boss holds still with its loop stopped, aiming at a target `d` to its right.
    void Hold(float d) {
        // The loop is switched off before the routines are stopped, and the flags are lowered
        // last: a routine cut off halfway can no longer lower the ones it raised, and a leftover
        // flag would carry over into the next decision.
        action->SetPattern(false);
        action->stopAllRoutines();
        action->skillOn = action->attackOn = action->moveOn = action->pushed = false;
        action->mulMoveSpeed = 0.0f;
        // Created on the first call and reused afterwards, so a test may call Hold repeatedly and
        // just move the same object. The scene owns it; the fixture keeps a plain pointer.
        if (!target) target = scene.createObject("Boss0Target");
        target->transform().setPosition(info->transform().position() + rt::Vec2{d, 0.0f});
        info->targetObj = target;
    }
    int ActiveWaves() const {
        int n = 0;
        for (const auto& w : action->pushObjs)
            if (w && w->activeSelf()) ++n;
        return n;
    }
    // One missing or inactive knife is enough for false, so true means the whole set is out.
    // AnyKnifeDashing below is the opposite kind of test, where a single knife suffices.
    bool KnivesOn() const {
        for (const auto& k : action->knifeObjs)
            if (!k || !k->activeSelf()) return false;
        return true;
    }
    bool AnyKnifeDashing() const {
        for (const auto& k : action->knifeObjs)
            if (k && k->activeSelf() && k->getComponent<EnemyDropKnife>()->dashing) return true;
        return false;
    }

    RealTowerBossMonsterInfo* info = nullptr;
    RealTowerMonsterAction0* action = nullptr;
    PlayerInfo* player = nullptr;
    rt::GameObject* target = nullptr;
};

// --- The decision ---------------------------------------------------------------------------

using demon_boss_table::Range;

// One row holds the boss's state before the decision, the dice it will be given and the expected
// result. Checking the leftover dice as well as the routine shows by which path the routine was
// reached.
struct DecisionCase {
    const char* name;
    int phase;
    // The phase whose change has already been played. When it lags behind the current phase, the
    // change is due and comes ahead of the skills.
    int savedPhase;
    bool revealed;
    Range range;
    int delay;
    // Handed out from the front: first the gate rolls, then the roll that picks the skill.
    std::deque<int> rolls;
    const char* routine;  // nullptr: nothing started
    // With rolls {4, 0} and one left, the 4 failed the gate and the skill roll was never thrown.
    int rollsLeft;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class Boss0Decision : public Boss0Realm, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(Boss0Decision, StartsTheRoutineOfItsTable) {
    const DecisionCase& c = GetParam();
    const float melee = action->Reach(0);
    const float skill = action->Reach(1);
    // Melee reach must be the shorter one, or there would be no band in which the target is too
    // far to swing at but near enough for a skill.
    ASSERT_LT(2.0f * melee, 2.0f * skill) << "the template's reaches";
    // The band is turned into a distance from the boss's live reaches, so the rows stay valid when
    // the template's reaches change.
    const float d = demon_boss_table::DistanceFor(c.range, melee, skill, action->scanDist);
    Hold(d);
    info->nowPhase = c.phase;
    action->saveNowPhase = c.savedPhase;
    action->skill3Revealed = c.revealed;
    action->delayCnt = c.delay;
    // The parameter is const and shared, so the queue is drained from a local copy. The size check
    // after the decision depends on the boss drawing from this very object.
    std::deque<int> rolls = c.rolls;
    action->rolls = demon_boss_table::QueuedRolls(rolls);
    const char* started = action->DecideOnce();
    if (c.routine) {
        ASSERT_NE(started, nullptr);
        // Wrapped in a string so that the text is compared and not the two pointers.
        EXPECT_EQ(std::string(started), c.routine);
    } else {
        EXPECT_EQ(started, nullptr);
    }
    EXPECT_EQ(static_cast<int>(rolls.size()), c.rollsLeft);
    // The roll source draws from the local queue, which is gone once the body returns, while the
    // boss lives on until the teardown.
    action->rolls = nullptr;
}

// The rows sit on both sides of each threshold. The first gate opens at delay 5, where a 3 passes
// and a 4 fails; from delay 8 a failed first roll gets a second, where a 7 passes and an 8 fails.
// The skill roll then splits at 55 in phase 0, and at 40 and 70 in phase 1.
INSTANTIATE_TEST_SUITE_P(
    Table, Boss0Decision,
    ::testing::Values(
        DecisionCase{"beyond the scan range nothing", 0, 0, false, Range::Far, 9, {}, nullptr, 0},
        DecisionCase{"a new phase plays its change first", 1, 0, false, Range::Melee, 9, {0, 0}, "PhaseChangePattern", 2},
        DecisionCase{"phase 1 opens with the fan before any roll", 1, 1, false, Range::Skill, 3, {0, 0}, "Skill3Pattern", 2},
        DecisionCase{"phase 1 delay 2 is too early for the fan", 1, 1, false, Range::Melee, 2, {}, "AttackToPlayer", 0},
        DecisionCase{"below the gate a close target is swung at", 0, 0, false, Range::Melee, 4, {0}, "AttackToPlayer", 1},
        DecisionCase{"below the gate a target in skill range is walked to", 0, 0, false, Range::Skill, 4, {}, "MoveToPlayer", 0},
        DecisionCase{"phase 0 roll 54 the single push", 0, 0, false, Range::Melee, 5, {3, 54}, "Skill1Pattern", 0},
        DecisionCase{"phase 0 roll 55 the shield", 0, 0, false, Range::Melee, 5, {3, 55}, "Skill2Pattern", 0},
        DecisionCase{"a failed roll before the second gate swings", 0, 0, false, Range::Melee, 7, {4, 0}, "AttackToPlayer", 1},
        DecisionCase{"the second gate rolls again", 0, 0, false, Range::Melee, 8, {4, 7, 0}, "Skill1Pattern", 0},
        DecisionCase{"the second roll can fail too", 0, 0, false, Range::Melee, 8, {4, 8}, "AttackToPlayer", 0},
        DecisionCase{"phase 1 roll 39 the single push", 1, 1, true, Range::Melee, 5, {0, 39}, "Skill1Pattern", 0},
        DecisionCase{"phase 1 roll 69 the shield", 1, 1, true, Range::Melee, 5, {0, 69}, "Skill2Pattern", 0},
        DecisionCase{"phase 1 roll 70 the fan", 1, 1, true, Range::Melee, 5, {0, 70}, "Skill3Pattern", 0}),
    test_support::CaseName{});

// --- The fan and its floor ------------------------------------------------------------------

TEST_F(Boss0Realm, TheFanLeavesFiveWavesAtItsAnglesSharingOneFloor) {
    Hold(2.0f);
    info->nowPhase = 1;
    action->saveNowPhase = 1;
    // In phase 1, with the fan not yet revealed, delay 3 starts it without a roll, so no dice need
    // to be queued here.
    action->delayCnt = 3;
    // Out of the waves' way, so that none is used up before it is looked at.
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction0::kSkill3Routine);
    ASSERT_TRUE(action->skillOn);
    // The two runs bracket the launch: nothing is out after 152 frames, all five are out after
    // 154. That pins the moment to a window of a thirtieth of a second.
    runner.frames(152, 1.0f / 60.0f);  // 2.53 s
    EXPECT_EQ(ActiveWaves(), 0);
    runner.frames(2, 1.0f / 60.0f);  // 2.56 s
    ASSERT_EQ(ActiveWaves(), 5);
    // The aim runs from the pivot, not from the boss's position, so it need not be level even
    // though the target is. It can be worked out after the launch because neither end has moved.
    const rt::Vec2 aim = (target->transform().position() - action->pivotTf->position()).normalized();
    const float aimDeg = std::atan2(aim.y, aim.x) * 180.0f / std::numbers::pi_v<float>;
    // Offsets from the aim in pool order. With a level aim, wave 0 leaves at -60 degrees, which is
    // the direction (0.5, -0.866).
    const float expected[5] = {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f};
    DemonBossDamageFloor* floor = nullptr;
    for (int i = 0; i < 5; ++i) {
        rt::GameObject* wave = action->pushObjs[static_cast<std::size_t>(i)].get();
        ASSERT_TRUE(wave->activeSelf());
        auto* push = wave->getComponent<EnemyPushAttack>();
        const float a = (aimDeg + expected[i]) * std::numbers::pi_v<float> / 180.0f;
        const rt::Vec2 dir{std::cos(a), std::sin(a)};
        EXPECT_NEAR(push->attackDir.x, dir.x, 1e-4f) << i;
        EXPECT_NEAR(push->attackDir.y, dir.y, 1e-4f) << i;
        // The remainder folds whole turns away, so a rotation stored as 300 degrees matches an
        // expected -60.
        EXPECT_NEAR(std::remainder(wave->transform().rotation() - (aimDeg + expected[i]), 360.0f), 0.0f, 1e-2f) << i;
        ASSERT_NE(push->demonDamageFloor, nullptr) << "a realm cast carries a floor";
        if (!floor) floor = push->demonDamageFloor.get();
        EXPECT_EQ(push->demonDamageFloor->budget, floor->budget) << "one budget for the five";
    }
    // The five together give at most the cast's budget.
    std::int64_t total = 0;
    // The five ask for 50,000 together and get 6000. Separate budgets would each pay out on their
    // own and push the sum past that. Consuming uses the budget up, so this comes after the other
    // checks.
    for (int i = 0; i < 5; ++i)
        total += action->pushObjs[static_cast<std::size_t>(i)]->getComponent<EnemyPushAttack>()
                     ->demonDamageFloor->Consume(10'000).toInt64();
    EXPECT_EQ(total, 6000);
}

TEST_F(Boss0Realm, AWaveLeavesOneAndAHalfUnitsFromTheHitBox) {
    Hold(2.0f);
    const rt::Vec2 origin = action->myHitBoxTf->position();
    // Firing straight up puts the whole 1.5 offset into y and leaves x at the hit box, so both can
    // be checked directly.
    ASSERT_TRUE(action->FirePush({0.0f, 1.0f}, rt::BigInt(1), nullptr));
    const rt::Vec2 at = action->pushObjs[0]->transform().position();
    EXPECT_NEAR(at.x, origin.x, 1e-4f);
    EXPECT_NEAR(at.y, origin.y + 1.5f, 1e-4f);
    // One wave is already out, so six more fill the pool of seven. No frame runs in between, so
    // none can come back before the eighth call is refused.
    for (int i = 1; i < RealTowerMonsterAction0::PUSH_NUM; ++i) action->FirePush({1.0f, 0.0f}, rt::BigInt(1), nullptr);
    EXPECT_FALSE(action->FirePush({1.0f, 0.0f}, rt::BigInt(1), nullptr)) << "all seven busy: skipped";
}

// --- The phase change and the knives --------------------------------------------------------

TEST_F(Boss0Realm, KnivesAppearInThePhaseChangeAndDashAfterwards) {
    Hold(3.0f);
    info->nowPhase = 1;
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction0::kPhaseChangeRoutine);
    EXPECT_TRUE(action->ChangePhasing());
    const double start = rt::Time::timeAsDouble();
    double knivesAt = -1.0, dashAt = -1.0, changeEnd = -1.0;
    // The loop may stop at the first dash because the change ends about half a second earlier, so
    // all three times are set by then. An event that never comes keeps its -1 and fails its check.
    for (int f = 0; f < 300 && dashAt < 0.0; ++f) {
        KeepPlayerAlive();
        runner.frames(1, 0.01f);
        const double t = rt::Time::timeAsDouble() - start;
        if (knivesAt < 0.0 && KnivesOn()) knivesAt = t;
        if (dashAt < 0.0 && AnyKnifeDashing()) dashAt = t;
        if (changeEnd < 0.0 && !action->ChangePhasing()) changeEnd = t;
    }
    // The tolerances allow two or three frames of 0.01 s. The dash comes 1.5 s after the knives
    // appear.
    EXPECT_NEAR(knivesAt, 1.05, 0.02);
    EXPECT_NEAR(dashAt, 2.55, 0.03);
    EXPECT_NEAR(changeEnd, 2.0, 0.03);
    // The saved phase has caught up, so the next decision will not play the change again.
    EXPECT_EQ(action->saveNowPhase, 1);
    EXPECT_TRUE(action->knivesActive);
    // Each knife hovers at its own place above the boss.
    const rt::Vec2 boss = info->transform().position();
    const rt::GameObject* middle = action->knifeObjs[1].get();
    // The home point is read instead of the knife's position, because a knife may already be
    // dashing away at this moment.
    EXPECT_NEAR(middle->getComponent<EnemyDropKnife>()->HomePoint().y, boss.y + 2.7f, 1e-3f);
}

TEST_F(Boss0Realm, ASpawnAfterAFightPutsEverythingAway) {
    Hold(3.0f);
    info->nowPhase = 1;
    action->DecideOnce();
    // 1.5 s lies after the knives appear at 1.05 and before the change ends at 2.0, so the reset
    // has to clean up in the middle of the routine.
    runner.frames(150, 0.01f);
    ASSERT_TRUE(action->knivesActive);
    ASSERT_TRUE(KnivesOn());
    info->shieldDefenseActive = true;
    action->shieldObj->setActive(true);
    action->ResetForSpawn();
    EXPECT_FALSE(action->knivesActive);
    EXPECT_FALSE(action->skill3Revealed);
    EXPECT_EQ(action->saveNowPhase, 0);
    EXPECT_FALSE(info->shieldDefenseActive) << "a stuck flag would halve the next fight's hits";
    EXPECT_FALSE(action->shieldObj->activeSelf());
    for (const auto& k : action->knifeObjs) EXPECT_FALSE(k->activeSelf());
}

TEST_F(Boss0Realm, TheShieldSkillRaisesTheShieldAndTheBossSwitchedOffDropsTheFlag) {
    Hold(3.0f);
    // Delay 5 opens the first gate, the 0 passes it, and 99 is above the phase 0 split at 55,
    // which picks the shield.
    action->delayCnt = 5;
    std::deque<int> rolls{0, 99};
    // Once the queue is empty the lowest value is returned, so a further decision during the run
    // still gets an answer.
    action->rolls = [&rolls](int lo, int) {
        if (rolls.empty()) return lo;
        const int r = rolls.front();
        rolls.pop_front();
        return r;
    };
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction0::kSkill2Routine);
    runner.frames(70, 1.0f / 60.0f);  // 1.17 s
    ASSERT_TRUE(action->shieldObj->activeSelf());
    EXPECT_TRUE(info->shieldDefenseActive);
    // No frame runs before the next check, so the flag has to fall within the switch-off itself
    // and cannot wait for the routine to finish.
    info->gameObject().setActive(false);
    EXPECT_FALSE(info->shieldDefenseActive);
    action->rolls = nullptr;
}

TEST_F(Boss0Realm, ScreenShakeOffTakesOnlyTheShakeAway) {
    // Both settings run in one scene and the shield's counters keep counting, so each pass
    // compares against the values it started with.
    for (bool shakeOn : {true, false}) {
        Settings::SetScreenShake(shakeOn);
        Hold(30.0f);
        action->shieldObj->setActive(true);
        // The shield is started directly, without a decision, and with zero damage, so that just
        // its timing and the shake are measured.
        action->shield->Activate(info, rt::BigInt(0));
        const int shakes = action->shield->shakes;
        const int ticks = action->shield->pushTicks;
        runner.frames(80, 1.0f / 60.0f);
        EXPECT_EQ(action->shield->shakes - shakes, shakeOn ? 1 : 0) << shakeOn;
        EXPECT_GE(action->shield->pushTicks - ticks, 10) << "the ticks run either way";
        EXPECT_TRUE(info->shieldDefenseActive);
        action->shieldObj->setActive(false);
    }
    // The setting is static and outlives this test, so it is put back on for the tests that
    // follow.
    Settings::SetScreenShake(true);
}

// --- A fight ----------------------------------------------------------------------------------

TEST_F(Boss0Realm, AScriptedPlayerSeesShieldFanAndKnivesAndKillsTheBoss) {
    // Every skill gate opens; the skill rolls alternate between the push and the shield.
    int skillRolls = 0;
    // An upper bound of 100 marks the skill roll; other rolls get their lowest value and pass. In
    // phase 0 the alternating 0 and 99 give push and shield, but in phase 1 the 99 lies above 70
    // and gives the fan.
    action->rolls = [&skillRolls](int lo, int hi) { return hi == 100 ? (skillRolls++ % 2 == 0 ? 0 : 99) : lo; };
    action->mulMoveSpeed = 0.0f;
    info->targetObj = nullptr;
    rt::GameObject* playerObj = &player->gameObject();
    // Run before each frame, because the boss's pushes would otherwise carry the player out of
    // reach. Where there is a body, it is the body that is moved and stopped, so physics does not
    // drag the player back.
    auto hold = [&] {
        KeepPlayerAlive();
        const rt::Vec2 at = info->transform().position() + rt::Vec2{2.5f, 0.0f};
        if (auto* body = playerObj->getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            body->setVelocity({});
        } else {
            playerObj->transform().setPosition(at);
        }
    };
    bool shieldSeen = false, fanSeen = false, knivesSeen = false, pushSeen = false;
    for (int f = 0; f < 1500 && !(shieldSeen && pushSeen); ++f) {
        hold();
        runner.frames(1, 0.02f);
        // The result is latched, since the shield and the waves are up for a short time and need
        // not be visible together.
        shieldSeen = shieldSeen || action->shieldObj->activeSelf();
        pushSeen = pushSeen || ActiveWaves() > 0;
    }
    EXPECT_TRUE(shieldSeen);
    EXPECT_TRUE(pushSeen);
    // Half the health: the phase change, the knives and the fan.
    info->curHP = rt::BigInt(500'001);
    // From 500,001 a hit of 10 leaves 499,991, below half of the maximum. Even halved by a raised
    // shield it would cross the line.
    info->TakenDamage(rt::BigInt(10), {}, false, false, nullptr, PlayerDamageElement{});
    ASSERT_EQ(info->nowPhase, 1);
    for (int f = 0; f < 1500 && !(fanSeen && knivesSeen); ++f) {
        hold();
        runner.frames(1, 0.02f);
        knivesSeen = knivesSeen || (KnivesOn() && AnyKnifeDashing());
        fanSeen = fanSeen || ActiveWaves() >= 5;
    }
    EXPECT_TRUE(knivesSeen);
    EXPECT_TRUE(fanSeen);
    EXPECT_TRUE(action->skill3Revealed);
    // The last blow.
    info->curHP = rt::BigInt(1);
    for (int f = 0; f < 200 && info->isAlive; ++f) {
        // Hits are held back while a phase change runs. The 200 frames last 4 s, longer than the
        // change of about 2 s, so a blow can still land.
        if (!action->ChangePhasing()) info->TakenDamage(rt::BigInt(100), {}, false, false, nullptr, PlayerDamageElement{});
        hold();
        runner.frames(1, 0.02f);
    }
    EXPECT_FALSE(info->isAlive);
    action->rolls = nullptr;
}

}  // namespace
}  // namespace game
