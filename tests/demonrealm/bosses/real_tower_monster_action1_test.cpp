// Demon boss 1 in the realm (the whole main scene, the encounter entered as the test flag does):
// its decision as one table, the volley angles by count, the spike trail as a fixture, the three
// lasers of a cast, the phase change and the spawn reset, and a fight against a scripted player on
// a 0.02 s step.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "bosses/enemy_ground_hazard.h"
#include "bosses/red_hood_axe_monster_action.h"
#include "demonrealm/bosses/demon_boss_decision_table.h"
#include "demonrealm/bosses/real_tower_monster_action1.h"
#include "demonrealm/bosses/skull_laser_obj.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "game/game_flags.h"
#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"
#include "support/case_name.h"

namespace game {
namespace {

using Boss1 = RealTowerMonsterAction1;

// The result lies between -180 and 180, so two angles near the seam can differ by almost a full
// turn. Comparisons below pass their difference through a remainder for that reason.
float Degrees(rt::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>; }
// The vector must not have zero length, since its length is the divisor.
rt::Vec2 Unit(rt::Vec2 v) { return v * (1.0f / v.length()); }

// The boss 1 counterpart of the fixture above, with a target placed freely in both axes and
// counters for the pools of orbs, spikes and lasers. Hold stops the boss's loop; a test that wants
// the loop running does not call it.
class Boss1Realm : public test_support::MainSceneFixture {
protected:
    Boss1Realm() : MainSceneFixture({.width = 640, .height = 360}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterDemonRealmFromFlag(scene, 1);
        runner.frames(240);
        for (RealTowerBossMonsterInfo* b : scene.findObjectsOfType<RealTowerBossMonsterInfo>(true))
            if (!info || b->gameObject().activeInHierarchy()) info = b;
        ASSERT_NE(info, nullptr);
        // Makes sure the lookup did not settle on a boss of another encounter; the table and
        // timings below hold for this one.
        ASSERT_EQ(info->bossNameNum, 1);
        action = info->gameObject().getComponent<Boss1>();
        ASSERT_NE(action, nullptr) << "boss 1 carries its own behaviour";
        player = rt::findComponent<PlayerInfo>(scene, "Player", true);
        ASSERT_NE(player, nullptr);
        KeepPlayerAlive();
        info->isAlive = true;
        info->maxHP = rt::BigInt(1'000'000);
        info->curHP = info->maxHP;
        // The damage check after the phase change is worked out from this 1000.
        info->amountPower = rt::BigInt(1000);
    }
    void TearDown() override {
        DemonGateManager::ClearEncounter();
        MainSceneFixture::TearDown();
    }
    void KeepPlayerAlive() {
        player->maxHP = 1'000'000'000;
        player->curHP = player->maxHP;
    }
    // The boss holds still with its loop stopped, aiming at a target `at` from its position.
    void Hold(rt::Vec2 at) {
        // Same order as for boss 0: loop off, routines stopped, then the flags lowered, since a
        // stopped routine cannot lower them itself. A test may call this again to move the target.
        action->SetPattern(false);
        action->stopAllRoutines();
        action->skillOn = action->attackOn = action->moveOn = action->pushed = false;
        action->mulMoveSpeed = 0.0f;
        if (!target) target = scene.createObject("Boss1Target");
        target->transform().setPosition(info->transform().position() + at);
        info->targetObj = target;
    }
    // Body and transform are both set. The transform makes the new place readable at once, and the
    // body keeps the physics step from pulling the player back to the old one.
    void PlacePlayer(rt::Vec2 at) {
        rt::GameObject* p = &player->gameObject();
        if (auto* body = p->getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            body->setVelocity({});
        }
        p->transform().setPosition(at);
    }
    // Just switches the objects on so that their slots count as taken; the skulls are not summoned
    // or aimed. The number must not exceed the pool's size.
    void StandLasers(int n) {
        for (int i = 0; i < n; ++i) action->laserObjs[static_cast<std::size_t>(i)]->setActive(true);
    }
    int ActiveOrbs() const {
        int n = 0;
        for (const auto& o : action->fallowerObjs)
            if (o && o->activeSelf()) ++n;
        return n;
    }
    int ActiveSpikes() const {
        int n = 0;
        for (const auto& s : action->spikeObjs)
            if (s && s->activeSelf()) ++n;
        return n;
    }
    // The queue belongs to the caller and is drained in place, so it must outlive its use by the
    // boss. Tests set the rolls back to nullptr before their queue goes out of scope.
    void UseRolls(std::deque<int>& rolls) {
        action->rolls = demon_boss_table::QueuedRolls(rolls);
    }

    RealTowerBossMonsterInfo* info = nullptr;
    Boss1* action = nullptr;
    PlayerInfo* player = nullptr;
    rt::GameObject* target = nullptr;
};

// Spikes without a parent stay where they were placed when the boss moves. Making the pools up
// front and inactive means a cast has to switch on and place objects and nothing more.
TEST_F(Boss1Realm, PoolsAreMadeFullAndInactiveWithoutAParent) {
    for (const auto& s : action->spikeObjs) {
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->activeSelf());
        EXPECT_EQ(s->transform().parent(), nullptr);
    }
    // The three arrays run in parallel: orb object, its follower component and its explosion share
    // one index, which the volley test relies on.
    for (std::size_t i = 0; i < Boss1::PURPLE_NUM; ++i) {
        ASSERT_TRUE(action->fallowerObjs[i]);
        ASSERT_TRUE(action->explosionObjs[i]);
        EXPECT_NE(action->fallowers[i].get(), nullptr);
    }
    for (const auto& l : action->laserObjs) {
        ASSERT_TRUE(l);
        EXPECT_NE(l->getComponent<SkullLaserObj>(), nullptr);
    }
    // The spikes all point back at this boss, so they share its list of colliders already hit.
    // That is what limits a whole trail to one wound.
    for (const auto& s : action->spikes) EXPECT_EQ(s->darkWomanMonsterAction.get(), action) << "the cast's list is the boss's";
}

// --- The decision ---------------------------------------------------------------------------

using demon_boss_table::Range;

struct MonsterAction1DecisionCase {
    const char* name;
    int phase;
    int savedPhase;
    bool revealed;
    // Lasers already standing at the decision. A full pool of twelve turns a summon into a volley;
    // eleven still leaves room.
    int lasersStanding;
    Range range;
    int delay;
    std::deque<int> rolls;
    const char* routine;  // nullptr: nothing started
    // Tells a decision taken without dice from one that used them: the reveal leaves both of its
    // rolls, a passed gate with its skill roll leaves none.
    int rollsLeft;
};
void PrintTo(const MonsterAction1DecisionCase& c, std::ostream* os) { *os << c.name; }

// Inherits the realm setup, so each row gets a fresh scene and no row can see lasers or flags left
// by another.
class Boss1Decision : public Boss1Realm, public ::testing::WithParamInterface<MonsterAction1DecisionCase> {};

TEST_P(Boss1Decision, StartsTheRoutineOfItsTable) {
    const MonsterAction1DecisionCase& c = GetParam();
    const float melee = action->Reach(0);
    const float skill = action->Reach(1);
    ASSERT_LT(2.0f * melee, 2.0f * skill) << "the template's reaches";
    const float d = demon_boss_table::DistanceFor(c.range, melee, skill, action->scanDist);
    Hold({d, 0.0f});
    info->nowPhase = c.phase;
    action->saveNowPhase = c.savedPhase;
    action->laserRevealed = c.revealed;
    action->delayCnt = c.delay;
    // Placed after Hold and before the decision, because the free slots are looked at when the
    // skill is chosen.
    StandLasers(c.lasersStanding);
    std::deque<int> rolls = c.rolls;
    UseRolls(rolls);
    const char* started = action->DecideOnce();
    if (c.routine) {
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(std::string(started), c.routine);
        // (An approach without a path ends at once.)
        if (std::string(c.routine) != MonsterAction::kMoveRoutine) {
            // The name returned must also be the one the routine is registered under, since tests
            // and the push handling look it up by that name.
            EXPECT_TRUE(action->isRoutineRunning(c.routine)) << "the routine runs under its name";
        }
    } else {
        EXPECT_EQ(started, nullptr);
    }
    EXPECT_EQ(static_cast<int>(rolls.size()), c.rollsLeft);
    // The reveal counts as done even when the full pool turned it into a volley, so it is not
    // tried again. Rows with delay 2, with the change still due or with a target beyond the scan
    // range are left out, as they stop short of it.
    if (c.phase >= 1 && c.savedPhase >= 1 && c.range != Range::Far && c.delay > 2) {
        EXPECT_TRUE(action->laserRevealed);
    }
    action->rolls = nullptr;
}

// The first gate opens at delay 6 and the second at 9, with the same pass marks as for boss 0: 3
// passes and 4 fails, then 7 passes and 8 fails. The skill roll splits at 60 in phase 0. In phase
// 1 it splits at 35 and 65, and the top part becomes a volley when no laser slot is free.
INSTANTIATE_TEST_SUITE_P(
    Table, Boss1Decision,
    ::testing::Values(
        MonsterAction1DecisionCase{"beyond the scan range nothing", 0, 0, false, 0, Range::Far, 9, {}, nullptr, 0},
        MonsterAction1DecisionCase{"a new phase plays its change first", 1, 0, false, 0, Range::Melee, 9, {0, 0}, "PhaseChangePattern", 2},
        MonsterAction1DecisionCase{"phase 1 reveals the lasers before any roll", 1, 1, false, 0, Range::Skill, 3, {0, 0}, "LaserSpawnPattern", 2},
        MonsterAction1DecisionCase{"the reveal with twelve lasers standing is a volley", 1, 1, false, 12, Range::Skill, 3, {0, 0}, "PurpleStrikePattern", 2},
        MonsterAction1DecisionCase{"the reveal with eleven standing still summons", 1, 1, false, 11, Range::Skill, 3, {0, 0}, "LaserSpawnPattern", 2},
        MonsterAction1DecisionCase{"phase 1 delay 2 is too early for the reveal", 1, 1, false, 0, Range::Melee, 2, {}, "AttackToPlayer", 0},
        MonsterAction1DecisionCase{"below the gate a close target is swung at", 0, 0, false, 0, Range::Melee, 5, {0}, "AttackToPlayer", 1},
        MonsterAction1DecisionCase{"below the gate a target in skill range is walked to", 0, 0, false, 0, Range::Skill, 5, {}, "MoveToPlayer", 0},
        MonsterAction1DecisionCase{"phase 0 roll 59 the spike trail", 0, 0, false, 0, Range::Melee, 6, {3, 59}, "SpikeSkillPattern", 0},
        MonsterAction1DecisionCase{"phase 0 roll 60 the purple volleys", 0, 0, false, 0, Range::Melee, 6, {3, 60}, "PurpleStrikePattern", 0},
        MonsterAction1DecisionCase{"a failed roll before the second gate swings", 0, 0, false, 0, Range::Melee, 8, {4, 0}, "AttackToPlayer", 1},
        MonsterAction1DecisionCase{"the second gate rolls again", 0, 0, false, 0, Range::Melee, 9, {4, 7, 0}, "SpikeSkillPattern", 0},
        MonsterAction1DecisionCase{"the second roll can fail too", 0, 0, false, 0, Range::Melee, 9, {4, 8}, "AttackToPlayer", 0},
        MonsterAction1DecisionCase{"phase 1 roll 34 the spike trail", 1, 1, true, 0, Range::Melee, 6, {0, 34}, "SpikeSkillPattern", 0},
        MonsterAction1DecisionCase{"phase 1 roll 64 the purple volleys", 1, 1, true, 0, Range::Melee, 6, {0, 64}, "PurpleStrikePattern", 0},
        MonsterAction1DecisionCase{"phase 1 roll 65 the lasers", 1, 1, true, 0, Range::Melee, 6, {0, 65}, "LaserSpawnPattern", 0},
        MonsterAction1DecisionCase{"phase 1 roll 99 with twelve standing a volley", 1, 1, true, 12, Range::Melee, 6, {0, 99}, "PurpleStrikePattern", 0}),
    test_support::CaseName{});

// --- The volleys ------------------------------------------------------------------------------

struct VolleyCase {
    const char* name;
    int n;
    // Offsets from the aim, one per orb in launch order, so the list must hold n entries. Four
    // orbs share the 130 degrees between -65 and 65 in three steps of 43.33, giving -65, -21.67,
    // 21.67 and 65.
    std::vector<float> degrees;
};
void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.name; }

class Boss1Volley : public Boss1Realm, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(Boss1Volley, FansTheOrbsRoundTheAim) {
    const VolleyCase& c = GetParam();
    // The angle formula is checked by itself first, so that a wrong launch below can be told from
    // a wrong formula. The single orb is a case of its own, since one orb leaves no steps to
    // divide the spread by.
    for (int i = 0; i < c.n; ++i) EXPECT_NEAR(Boss1::VolleyAngle(i, c.n), c.degrees[static_cast<std::size_t>(i)], 0.05f) << i;
    // Aimed up and to the left: the orbs leave 2 units left of the pivot, 0.1 up.
    Hold({-3.0f, 2.0f});
    const rt::Vec2 pivot = action->pivotTf->position();
    const float aim = Degrees(target->transform().position() - pivot);
    // The return value is the number really launched, which equals the request here because the
    // pool is still full.
    ASSERT_EQ(action->FirePurpleVolley(c.n, nullptr), c.n);
    ASSERT_EQ(ActiveOrbs(), c.n);
    for (int i = 0; i < c.n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const EnemyRedFallower* orb = action->fallowers[k].get();
        ASSERT_TRUE(orb->hasLaunch);
        // Aiming up and to the left brings the angles close to 180 degrees. The remainder keeps an
        // orb just past the seam from looking a full turn off.
        EXPECT_NEAR(std::remainder(Degrees(orb->launchDir) - (aim + c.degrees[k]), 360.0f), 0.0f, 0.05f) << i;
        EXPECT_EQ(orb->redExplosionObj.get(), action->explosionObjs[k].get()) << "each orb bursts in its own explosion";
        const rt::Vec2 at = action->fallowerObjs[k]->transform().position();
        // The launch point lies on the target's side of the pivot, so with the target to the left
        // the 2 units are taken away from x.
        EXPECT_NEAR(at.x, pivot.x - 2.0f, 1e-3f);
        EXPECT_NEAR(at.y, pivot.y + 0.1f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, Boss1Volley,
                         ::testing::Values(VolleyCase{"one goes straight", 1, {0.0f}},
                                           VolleyCase{"three at minus 65, 0 and 65", 3, {-65.0f, 0.0f, 65.0f}},
                                           VolleyCase{"four at minus 65, about minus 21.7, 21.7 and 65", 4,
                                                      {-65.0f, -21.667f, 21.667f, 65.0f}}),
                         test_support::CaseName{});

// No frame runs between the calls, so no orb comes back: 4, 4 and 3 take eleven of the twelve, the
// next request for four gets the last one, and the one after that gets none.
TEST_F(Boss1Realm, AVolleyLaunchesOnlyTheFreeOrbsAndNoneForACountBelowOne) {
    Hold({3.0f, 0.0f});
    EXPECT_EQ(action->FirePurpleVolley(0, nullptr), 0);
    EXPECT_EQ(ActiveOrbs(), 0);
    EXPECT_EQ(action->FirePurpleVolley(4, nullptr), 4);
    EXPECT_EQ(action->FirePurpleVolley(4, nullptr), 4);
    EXPECT_EQ(action->FirePurpleVolley(3, nullptr), 3);
    EXPECT_EQ(action->FirePurpleVolley(4, nullptr), 1) << "twelve orbs in all";
    EXPECT_EQ(action->GetFreeFallowerIndex(), -1);
    EXPECT_EQ(action->FirePurpleVolley(4, nullptr), 0);
}

TEST_F(Boss1Realm, ThePurpleSkillFiresThreeVolleysOnItsBeatSharingOneFloor) {
    Hold({12.0f, 0.0f});
    // The phase change is not played here, so the fields it would leave behind are set by hand.
    action->saveNowPhase = 1;
    info->nowPhase = 1;
    action->realTowerPhase = 1;
    // With the lasers still unrevealed, the decision would take the reveal before looking at the
    // dice.
    action->laserRevealed = true;
    action->delayCnt = 9;
    // The 0 passes the gate and 64 is the last value that picks the volleys in phase 1.
    std::deque<int> rolls{0, 64};
    UseRolls(rolls);
    // Close enough for a skill, far enough that no orb reaches the target before it is counted.
    target->transform().setPosition(info->transform().position() + rt::Vec2{action->Reach(0) * 1.9f, 0.0f});
    ASSERT_STREQ(action->DecideOnce(), Boss1::kPurpleRoutine);
    std::vector<double> volleyAt;
    const double start = rt::Time::timeAsDouble();
    int last = 0;
    // The skill's own flag ends the loop; the 500 frames are a cap of 5 s, in case the skill never
    // finishes.
    for (int f = 0; f < 500 && action->skillOn; ++f) {
        KeepPlayerAlive();
        runner.frames(1, 0.01f);
        // The boss's counter is polled once a frame, so each recorded time is that of the first
        // frame at or after the volley.
        if (action->volleys != last) {
            last = action->volleys;
            volleyAt.push_back(rt::Time::timeAsDouble() - start);
        }
    }
    ASSERT_EQ(volleyAt.size(), 3u);
    // The volleys come about a second apart. Each wait ends on a whole frame and the next starts
    // from there, so the rounding adds up and the tolerance grows with it.
    EXPECT_NEAR(volleyAt[0], 1.7, 0.02);
    EXPECT_NEAR(volleyAt[1], 2.683, 0.03);
    EXPECT_NEAR(volleyAt[2], 3.683, 0.04);
    EXPECT_FALSE(action->skillOn);
    // Ending the skill sets the count back to 0, so the boss has to pass through its delay again
    // before the next gate.
    EXPECT_EQ(action->delayCnt, 0);
    // Phase 1: four a volley, one floor for all twelve.
    DemonBossDamageFloor* floor = nullptr;
    // Orbs that were not launched are skipped, as their floor says nothing about this cast. The
    // first launched one gives the budget the others are compared with.
    for (const auto& f : action->fallowers) {
        if (!f->hasLaunch) continue;
        ASSERT_NE(f->demonDamageFloor, nullptr) << "a realm cast carries a floor";
        if (!floor) floor = f->demonDamageFloor.get();
        EXPECT_EQ(f->demonDamageFloor->budget, floor->budget);
    }
    ASSERT_NE(floor, nullptr);
    // 1000 basis points are a tenth.
    EXPECT_EQ(floor->perHitBasisPoints, 1000);
    action->rolls = nullptr;
}

// --- The spike trail --------------------------------------------------------------------------

class Boss1SpikeTrail : public Boss1Realm {
protected:
    // Starts the trail at the player (or at `aside`, the target object, when given) and runs until
    // the ten spikes stand; the expected points from the boss's position at the cast.
    void Cast(bool atPlayer, rt::Vec2 aside = {}) {
        // When the trail is cast at the player, the target is left on the boss itself. It plays no
        // part, because the next line clears it.
        Hold(aside);
        // Without a target object the boss aims at the player, through the static pivot read
        // below.
        if (atPlayer) info->targetObj = nullptr;
        startPos = info->transform().position();
        // Delay 9 opens the gate; the first 0 passes it and the second picks the spike trail.
        action->delayCnt = 9;
        std::deque<int> rolls{0, 0};
        UseRolls(rolls);
        ASSERT_STREQ(action->DecideOnce(), Boss1::kSpikeRoutine);
        // The queue is local to this helper, so the source is removed before the helper returns
        // and the boss runs on.
        action->rolls = nullptr;
        // A failed assertion here leaves this helper but not the test that called it. The tests
        // therefore check the number of recorded spikes before they use them.
        ASSERT_TRUE(atPlayer ? MonsterAction::pPivotTf.get() != nullptr : true);
        const rt::Vec2 tgt = atPlayer ? MonsterAction::pPivotTf->transform().position() : target->transform().position();
        targetAt = tgt;
        // The aim starts at the pivot, while the trail itself starts from the boss's position.
        // Using one point for both would shift the expected spikes.
        rt::Vec2 dir = Unit(tgt - action->pivotTf->position());
        rt::Vec2 p = startPos + dir * 0.8f;
        expected.clear();
        for (int i = 0; i < Boss1::SPIKE_NUM; ++i) {
            // Each step mixes 55 parts of the direction to the target with 45 of the old heading,
            // then scales back to length 1 so that the step stays 1.7. Heading (1, 0) with the
            // target straight up gives (0.45, 0.55), scaled to about (0.63, 0.77), a turn of some
            // 51 degrees. Past the target the pull reverses, so the trail curls back.
            dir = Unit(Unit(tgt - p) * 0.55f + dir * 0.45f);
            p = p + dir * 1.7f;
            expected.push_back(p);
        }
        // The health is filled once, before the loop. Refilling it each frame as other tests do
        // would hide the drops being counted.
        hpDrops = 0;
        KeepPlayerAlive();
        rt::BigInt before = player->curHP;
        for (int f = 0; f < 300 && action->skillOn; ++f) {
            runner.frames(1, 0.01f);
            // The spikes push as well as hurt, so the player is put back each frame to stay in the
            // trail's path.
            if (atPlayer) PlacePlayer(playerAt);
            // Counts frames in which the health fell, so hits landing within one frame would count
            // as one.
            if (player->curHP < before) ++hpDrops;
            before = player->curHP;
            // The positions are recorded once, on the first frame with all ten up. They are not
            // cleared by a cast, so a test casts once.
            if (ActiveSpikes() == Boss1::SPIKE_NUM && placed.empty())
                for (const auto& s : action->spikeObjs) placed.push_back(s->transform().position());
        }
    }

    rt::Vec2 startPos;
    rt::Vec2 targetAt;
    // Must be set by the test before a cast at the player, since the loop keeps putting the player
    // there.
    rt::Vec2 playerAt;
    std::vector<rt::Vec2> expected;
    std::vector<rt::Vec2> placed;
    int hpDrops = 0;
};

TEST_F(Boss1SpikeTrail, StartsAheadStepsOneSevenAndBendsTowardTheTarget) {
    // A target up and to the right: the trail curls toward it.
    Cast(false, {3.0f, 6.0f});
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(Boss1::SPIKE_NUM));
    for (int i = 0; i < Boss1::SPIKE_NUM; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_NEAR(placed[k].x, expected[k].x, 1e-3f) << i;
        EXPECT_NEAR(placed[k].y, expected[k].y, 1e-3f) << i;
        // Mixing two directions shortens the result, so an even spacing shows that the heading is
        // scaled back to length 1 at each step.
        if (i > 0) {
            EXPECT_NEAR(rt::Vec2::distance(placed[k], placed[k - 1]), 1.7f, 1e-3f) << i;
        }
    }
    // The first step from 0.8 ahead already turns toward the target: it lies nearer the target
    // than the straight line from the aim would put it.
    const rt::Vec2 aim = Unit(targetAt - action->pivotTf->position());
    // Where the first spike would stand without any bend: 0.8 ahead plus one step of 1.7, so 2.5
    // along the aim.
    const rt::Vec2 straight = startPos + aim * (0.8f + 1.7f);
    EXPECT_LT(rt::Vec2::distance(placed[0], targetAt), rt::Vec2::distance(straight, targetAt) + 1e-4f);
    // The point 0.8 ahead is just the start of the walk and carries no spike; the first one stands
    // a full step beyond it.
    EXPECT_NEAR(rt::Vec2::distance(placed[0], startPos + aim * 0.8f), 1.7f, 1e-3f);
    EXPECT_EQ(action->spikeCasts, 1);
}

TEST_F(Boss1SpikeTrail, APlayerOnTheLineIsHurtOnceAndOnlyPushedByTheOtherSpikes) {
    // The player straight to the right, on the third spike.
    const rt::Vec2 pivotOffset = action->pivotTf->position() - info->transform().position();
    // 0.8 plus three steps of 1.7 puts the player 5.9 to the right, which is the third spike of a
    // straight trail.
    playerAt = info->transform().position() + rt::Vec2{0.8f + 1.7f * 3.0f, 0.0f};
    PlacePlayer(playerAt);
    // The player's pivot is read after a frame at the new place, so that its height over the
    // player can be worked out from settled positions.
    runner.frames(1, 0.01f);
    const rt::Vec2 playerPivot = MonsterAction::pPivotTf ? MonsterAction::pPivotTf->transform().position() : playerAt;
    // The aim is from the boss's pivot to the player's: put the player's pivot level with it.
    playerAt.y += pivotOffset.y - (playerPivot.y - playerAt.y);
    // If the boss's pivot sits 0.5 above its position and the player's 0.3, the player has just
    // been raised by 0.2, which makes the aim level.
    PlacePlayer(playerAt);
    runner.frames(1, 0.01f);
    Cast(true);
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(Boss1::SPIKE_NUM));
    int onPlayer = 0;
    for (const rt::Vec2& p : placed)
        if (rt::Vec2::distance(p, targetAt) < 1.0f) ++onPlayer;
    // At least two spikes must reach the player, or a single loss of health would prove nothing
    // about the shared list.
    EXPECT_GE(onPlayer, 2) << "the trail comes back round the player";
    EXPECT_EQ(hpDrops, 1);
    // One entry for the player is what makes the later spikes push without hurting.
    EXPECT_EQ(action->attackedColList.size(), 1u);
}

TEST_F(Boss1Realm, APushInTheTrailsLastMomentsEndsTheTrailAndSparesTheNextSkill) {
    Hold({3.0f, 0.0f});
    action->delayCnt = 9;
    std::deque<int> rolls{0, 0};
    UseRolls(rolls);
    ASSERT_STREQ(action->DecideOnce(), Boss1::kSpikeRoutine);
    action->rolls = nullptr;
    // Both conditions are needed: at the very start the armour may not be up yet, so its absence
    // counts only once a spike stands.
    for (int f = 0; f < 300 && (action->nowSuperArmor || ActiveSpikes() == 0); ++f) runner.frames(1, 0.01f);
    ASSERT_TRUE(action->skillOn) << "the 0.4 s without super armour";
    ASSERT_FALSE(action->nowSuperArmor);
    // Without super armour the push takes hold and must end the skill. Lowering the flag is not
    // enough: a routine left running would lower it again later, in the middle of another skill.
    action->PushMonster({300.0f, 0.0f});
    runner.frames(1, 0.01f);
    EXPECT_FALSE(action->skillOn);
    EXPECT_FALSE(action->isRoutineRunning(Boss1::kSpikeRoutine)) << "its late skillOn := false would end the next skill";
}

// --- The lasers -------------------------------------------------------------------------------

TEST_F(Boss1Realm, ALaserCastSummonsThreeAtItsTimesLeftBelowAndRight) {
    Hold({3.0f, 0.0f});
    info->nowPhase = 1;
    action->saveNowPhase = 1;
    // Delay 3 in phase 1 with the lasers unrevealed summons them without a roll.
    action->delayCnt = 3;
    ASSERT_STREQ(action->DecideOnce(), Boss1::kLaserRoutine);
    const double start = rt::Time::timeAsDouble();
    std::vector<double> at;
    // The loop ends with the skill, so the lasers are looked at as soon as the cast is over.
    for (int f = 0; f < 400 && action->skillOn; ++f) {
        KeepPlayerAlive();
        runner.frames(1, 0.01f);
        while (static_cast<int>(at.size()) < action->lasersSpawned) at.push_back(rt::Time::timeAsDouble() - start);
    }
    ASSERT_EQ(at.size(), 3u);
    // Each wait ends on the first 0.01 s frame at or past its time.
    EXPECT_NEAR(at[0], 1.25, 0.03);
    EXPECT_NEAR(at[1], 1.35, 0.03);
    EXPECT_NEAR(at[2], 1.45, 0.04);
    // The gaps are checked apart from the absolute times, since a late first laser shifts the
    // others along with it.
    EXPECT_NEAR(at[1] - at[0], 0.1, 0.025);
    EXPECT_NEAR(at[2] - at[1], 0.1, 0.025);
    EXPECT_EQ(action->GetActiveLaserCount(), 3);
    EXPECT_EQ(action->laserAngleCounter, 3);
    for (int i = 0; i < 3; ++i) {
        const auto* skull = action->laserObjs[static_cast<std::size_t>(i)]->getComponent<SkullLaserObj>();
        // The counter is handed on as each skull's index, so the three get different places around
        // the player.
        EXPECT_EQ(skull->angleIndex, i);
        EXPECT_FLOAT_EQ(skull->damMul, 1.4f);
        ASSERT_NE(skull->demonDamageFloor, nullptr);
        EXPECT_EQ(skull->demonDamageFloor->budget, action->laserObjs[0]->getComponent<SkullLaserObj>()->demonDamageFloor->budget);
    }
}

TEST_F(Boss1Realm, SpawnedLasersStandWhereTheBossSaysBeforeTheyFly) {
    Hold({3.0f, 0.0f});
    const rt::Vec2 boss = info->transform().position();
    // With no player to circle the skulls stay where they were summoned.
    SkullLaserObj::pTf.reset();
    // A null floor is accepted here, as this test looks at places and not at damage.
    for (const rt::Vec2 off : Boss1::kLaserOffsets) ASSERT_TRUE(action->SpawnFreeLaser(boss + off, nullptr));
    for (int i = 0; i < 3; ++i) {
        const rt::Vec2 p = action->laserObjs[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_NEAR(p.x, boss.x + Boss1::kLaserOffsets[static_cast<std::size_t>(i)].x, 1e-4f) << i;
        EXPECT_NEAR(p.y, boss.y + Boss1::kLaserOffsets[static_cast<std::size_t>(i)].y, 1e-4f) << i;
    }
    EXPECT_LT(action->kLaserOffsets[0].x, 0.0f);
    EXPECT_LT(action->kLaserOffsets[1].y, action->kLaserOffsets[0].y) << "the middle one below";
    EXPECT_GT(action->kLaserOffsets[2].x, 0.0f);
    // Three slots are taken already, so this fills numbers 3 to 11 and leaves the pool of twelve
    // without a free one.
    for (int i = 3; i < Boss1::LASER_NUM; ++i) ASSERT_TRUE(action->SpawnFreeLaser(boss, nullptr));
    EXPECT_FALSE(action->HasFreeLaserSlot());
    EXPECT_FALSE(action->SpawnFreeLaser(boss, nullptr)) << "twelve at most";
    // Twelve and not thirteen: the refused summon did not use up an index.
    EXPECT_EQ(action->laserAngleCounter, Boss1::LASER_NUM);
}

// --- The phase change and the reset -----------------------------------------------------------

TEST_F(Boss1Realm, ThePhaseChangeIgnoresHitsForItsTimeAndBringsTheVolleyOfFour) {
    Hold({3.0f, 0.0f});
    info->nowPhase = 1;
    // The saved phase is still 0, so the change comes first. It counts as running as soon as the
    // decision returns, which is why the hit below can be tested without a frame in between.
    ASSERT_STREQ(action->DecideOnce(), Boss1::kPhaseChangeRoutine);
    EXPECT_TRUE(action->ChangePhasing());
    const rt::BigInt hp = info->curHP;
    info->TakenDamage(rt::BigInt(1000), {}, false, false, nullptr, PlayerDamageElement{});
    EXPECT_EQ(info->curHP, hp) << "a hit during the change shows 0";
    const double start = rt::Time::timeAsDouble();
    // A time still at -1 means not seen yet, and it fails the checks below if the event never
    // comes.
    double effectAt = -1.0, endAt = -1.0;
    for (int f = 0; f < 300 && endAt < 0.0; ++f) {
        KeepPlayerAlive();
        runner.frames(1, 0.01f);
        const double t = rt::Time::timeAsDouble() - start;
        // The effect object may not exist, so it is tested before it is asked whether it is
        // active.
        if (effectAt < 0.0 && action->phaseEffectObj && action->phaseEffectObj->activeSelf()) effectAt = t;
        if (!action->ChangePhasing()) endAt = t;
    }
    EXPECT_NEAR(effectAt, 1.1, 0.02);
    EXPECT_NEAR(endAt, 2.15, 0.03);
    EXPECT_EQ(action->saveNowPhase, 1);
    EXPECT_GT(action->Damage(1.0f), rt::BigInt(1000)) << "x 1.2 from phase 1";
    // 1000 power times 2.0 times the phase factor 1.2 gives 2400.
    EXPECT_EQ(action->Damage(2.0f), rt::BigInt(2400));
}

TEST_F(Boss1Realm, ASpawnAfterAFightPutsEverythingAway) {
    Hold({3.0f, 0.0f});
    action->FirePurpleVolley(4, nullptr);
    action->SpawnFreeLaser(info->transform().position(), nullptr);
    action->spikeObjs[0]->setActive(true);
    // The four orbs fired take the first slots, so explosion 5 belongs to none of them. The reset
    // has to sweep the whole pool and not just what the launched orbs use.
    action->explosionObjs[5]->setActive(true);
    action->laserRevealed = true;
    action->saveNowPhase = 1;
    // Set by hand as if the fight had ended during a change. Left standing, it would make the next
    // fight's boss ignore hits.
    action->changePhasing = true;
    action->ResetForSpawn();
    EXPECT_EQ(ActiveOrbs(), 0);
    EXPECT_EQ(ActiveSpikes(), 0);
    EXPECT_EQ(action->GetActiveLaserCount(), 0);
    EXPECT_FALSE(action->explosionObjs[5]->activeSelf());
    EXPECT_FALSE(action->laserRevealed);
    EXPECT_EQ(action->laserAngleCounter, 0);
    EXPECT_EQ(action->saveNowPhase, 0);
    EXPECT_FALSE(action->ChangePhasing());
}

// --- A fight ----------------------------------------------------------------------------------

TEST_F(Boss1Realm, AScriptedPlayerSeesTrailVolleysAndLasersAndKillsTheBoss) {
    // Every skill gate opens; the skill rolls take the trail, the volleys and the lasers in turn.
    int skillRolls = 0;
    // An upper bound of 100 marks the skill roll; other rolls get their lowest value and pass. In
    // phase 0 the values 0 and 50 both give the trail and 99 the volleys. In phase 1 the same
    // three give trail, volleys and lasers.
    action->rolls = [&skillRolls](int lo, int hi) {
        if (hi != 100) return lo;
        constexpr int kTurn[3] = {0, 50, 99};
        return kTurn[skillRolls++ % 3];
    };
    action->mulMoveSpeed = 0.0f;
    info->targetObj = nullptr;
    // Run before each frame: it refills the health and undoes pushes, so the player stays 3 units
    // to the right of the boss, within its reach.
    auto hold = [&] {
        KeepPlayerAlive();
        PlacePlayer(info->transform().position() + rt::Vec2{3.0f, 0.0f});
    };
    bool trailSeen = false, volleySeen = false, lasersSeen = false;
    for (int f = 0; f < 1500 && !(trailSeen && volleySeen); ++f) {
        hold();
        runner.frames(1, 0.02f);
        // Both results are latched, because the trail and the orbs need not be out at the same
        // time.
        trailSeen = trailSeen || ActiveSpikes() >= 5;
        volleySeen = volleySeen || ActiveOrbs() >= 3;
    }
    EXPECT_TRUE(trailSeen);
    EXPECT_TRUE(volleySeen);
    // Half the health: the phase change, then the lasers.
    info->curHP = rt::BigInt(500'001);
    // From 500,001 a hit of 10 leaves 499,991, which is below half of 1,000,000 and starts phase
    // 1.
    info->TakenDamage(rt::BigInt(10), {}, false, false, nullptr, PlayerDamageElement{});
    ASSERT_EQ(info->nowPhase, 1);
    int mostLasers = 0;
    for (int f = 0; f < 1500 && mostLasers < 3; ++f) {
        hold();
        runner.frames(1, 0.02f);
        // The highest count is kept, so a laser that goes away before the third arrives does not
        // lower the result.
        mostLasers = std::max(mostLasers, action->GetActiveLaserCount());
    }
    lasersSeen = mostLasers >= 3;
    EXPECT_TRUE(lasersSeen);
    EXPECT_TRUE(action->laserRevealed);
    // The skulls circle the player and fire.
    int attacks = 0;
    for (int f = 0; f < 300 && attacks == 0; ++f) {
        hold();
        runner.frames(1, 0.02f);
        // The skulls keep their own attack counts, so the sum needs to rise above zero just once
        // and the loop can stop there.
        for (const auto& l : action->laserObjs)
            if (l->activeSelf()) attacks += l->getComponent<SkullLaserObj>()->attacks;
    }
    EXPECT_GT(attacks, 0);
    // The last blow.
    info->curHP = rt::BigInt(1);
    for (int f = 0; f < 200 && info->isAlive; ++f) {
        // The change ignores hits, so blows are struck outside it. With 1 health left, the first
        // that lands kills.
        if (!action->ChangePhasing()) info->TakenDamage(rt::BigInt(100), {}, false, false, nullptr, PlayerDamageElement{});
        hold();
        runner.frames(1, 0.02f);
    }
    EXPECT_FALSE(info->isAlive);
    // The skulls follow their boss out.
    for (int f = 0; f < 10; ++f) runner.frames(1, 0.02f);
    // The frames just before give the skulls 0.2 s after the boss's death to be put away.
    EXPECT_EQ(action->GetActiveLaserCount(), 0);
    action->rolls = nullptr;
}

}  // namespace
}  // namespace game
