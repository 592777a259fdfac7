// Demon boss 2 in the realm (the whole main scene, the encounter entered as the test flag does):
// its decision as one table, the flame rings' positions, tilts and draw order as one table, the
// refill, the lunge and the barrage, the bombardment's fall points with an injected angle, the
// binds, sleep and waking, death, and a fight against a scripted player on a 0.02 s step.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "demonrealm/bosses/real_tower_fire_crystal.h"
#include "demonrealm/bosses/real_tower_fire_orb.h"
#include "demonrealm/bosses/demon_boss_decision_table.h"
#include "demonrealm/bosses/real_tower_monster_action2.h"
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
#include "player/char_controller.h"
#include "player/player_info.h"
#include "support/case_name.h"

namespace game {
namespace {

// Drives the boss inside a running scene and compares its state, counts and timings with worked
// numbers. The fixture finds the boss and the player, gives both known health, and offers helpers
// that freeze the boss, place its target, stock its ring and script its random rolls. Most tests
// stop the boss's own loop, set phase, delay and flames by hand, call DecideOnce and step frames
// until a moment on the skill's timeline. The final test leaves the loop running and steers it
// through the rolls alone. Injected rolls, the crystal angle and the hit override outlive a call,
// so they are put back to null afterwards.
constexpr float kPi = std::numbers::pi_v<float>;

// Counts the fire projectiles' hits on the player without hurting anyone.
class CountingHits : public FireProjectileHits {
public:
    // Hits are counted and not passed on, so a test can tell one strike from six without the
    // player's health or knockback getting involved.
    void HurtPlayer(PlayerInfo&, const rt::BigInt&, rt::Vec2, bool, float, bool, DemonBossDamageFloor*) override { ++player; }
    void HurtAlly(MonsterInfo&, const rt::BigInt&, rt::Vec2, bool) override { ++ally; }
    int player = 0;
    int ally = 0;
};

class Boss2Realm : public test_support::MainSceneFixture {
protected:
    Boss2Realm() : MainSceneFixture({.width = 640, .height = 360}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        // The frames let the encounter bring its boss into the scene before the search below;
        // without them there may be nothing to find.
        EnterDemonRealmFromFlag(scene, 2);
        runner.frames(240);
        // The search takes in inactive objects too. The first boss found is kept as a fallback,
        // and an active one replaces it, so a sleeping copy is picked when no boss is active.
        for (RealTowerBossMonsterInfo* b : scene.findObjectsOfType<RealTowerBossMonsterInfo>(true))
            if (!info || b->gameObject().activeInHierarchy()) info = b;
        ASSERT_NE(info, nullptr);
        action = info->gameObject().getComponent<RealTowerMonsterAction2>();
        ASSERT_NE(action, nullptr) << "boss 2 carries its own behaviour";
        player = rt::findComponent<PlayerInfo>(scene, "Player", true);
        ASSERT_NE(player, nullptr);
        KeepPlayerAlive();
        info->isAlive = true;
        // Round numbers make thresholds easy to work out: half of this health is 500,000, which
        // the fight test crosses on purpose.
        info->maxHP = rt::BigInt(1'000'000);
        info->curHP = info->maxHP;
        info->amountPower = rt::BigInt(1000);
    }
    void TearDown() override {
        // The override is a static pointer to an object on a test's stack, so it must not carry
        // over into the next test.
        FireProjectileHits::hitsOverride = nullptr;
        DemonGateManager::ClearEncounter();
        MainSceneFixture::TearDown();
    }
    // The health is far above what the fire skills should take in one test, and PlacePlayer tops
    // it up again whenever it runs.
    void KeepPlayerAlive() {
        player->maxHP = 1'000'000'000;
        player->curHP = player->maxHP;
    }
    // The boss holds still with its loop stopped, aiming at a target `d` to its right.
    void Hold(float d) {
        // With the loop off, nothing decides until a test calls DecideOnce itself. The flags are
        // cleared by hand because a routine stopped midway cannot reach the lines that would reset
        // them, and a leftover skillOn would also hold back the refill.
        action->SetPattern(false);
        action->stopAllRoutines();
        action->skillOn = action->attackOn = action->moveOn = action->pushed = false;
        action->mulMoveSpeed = 0.0f;
        // One target object is made per test and then moved, so Hold can be called repeatedly, as
        // the sleep test does for both phases.
        if (!target) target = scene.createObject("Boss2Target");
        target->transform().setPosition(info->transform().position() + rt::Vec2{d, 0.0f});
        info->targetObj = target;
    }
    // The player stands `offset` from the boss (and is the target).
    void PlacePlayer(rt::Vec2 offset) {
        KeepPlayerAlive();
        // A null targetObj makes the boss go for the player, so a test that uses both helpers must
        // call Hold first; Hold afterwards would aim the boss back at the dummy target.
        info->targetObj = nullptr;
        const rt::Vec2 at = info->transform().position() + offset;
        rt::GameObject* p = &player->gameObject();
        // Body and transform are moved together and the velocity is zeroed; otherwise physics
        // could carry the player off the spot on the next step.
        if (auto* body = p->getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            body->setVelocity({});
        }
        p->transform().setPosition(at);
    }
    // The ring holds exactly n flames (no refill unless asked).
    void Ring(int n, bool refill = false) {
        // An interval of 1000 s keeps the timed refill out of a test's few seconds. It does not
        // stop the instant flame an empty ring gets, so Ring(0) holds just until the next frame;
        // AllFlamesAway covers longer runs.
        if (!refill) action->phase1RefillInterval = action->phase2RefillInterval = 1000.0f;
        // The ring is emptied first because AddFlames adds to what already orbits: 6 flames plus
        // Ring(1) would otherwise leave more than one.
        action->DeactivateAllOrbs();
        action->AddFlames(n);
    }
    // Every flame of the pool busy in flight far away: none orbits and none is free.
    void AllFlamesAway() {
        action->DeactivateAllOrbs();
        // An empty ring takes a free flame at once, so the whole pool is launched with very long
        // limits to leave nothing to refill from.
        for (RealTowerFireOrb* orb : action->fireOrbs)
            orb->Launch(rt::BigInt(1), nullptr, {0.0f, 1.0f}, 0.0f, 0.0f, 1000.0f, 1000.0f, 0.0f);
    }
    void SetRolls(std::deque<int> r) {
        rolls_ = std::move(r);
        // Rolls are handed out in the order the boss asks for them, whatever range it asks for.
        // Once the list is empty the lowest value is returned, which passes the skill gates and
        // picks the first skill. Entries left in the list show that the boss stopped rolling
        // earlier.
        action->rolls = [this](int lo, int) {
            if (rolls_.empty()) return lo;
            const int v = rolls_.front();
            rolls_.pop_front();
            return v;
        };
    }
    int ActiveCrystals() const {
        int n = 0;
        // The null check and the state test are joined before the conditional, so an empty slot
        // counts as 0.
        for (const RealTowerFireCrystal* c : action->fireCrystals) n += c && !c->IsInactive() ? 1 : 0;
        return n;
    }
    int ActiveBinds() const {
        int n = 0;
        for (const RealTowerFireBindProjectile* b : action->fireBindProjectiles) n += b && !b->IsInactive() ? 1 : 0;
        return n;
    }
    int FlyingOrbs() const {
        int n = 0;
        // A flame that has struck and is exploding is no longer counted here, so the count has to
        // be read soon after a throw.
        for (const RealTowerFireOrb* o : action->fireOrbs) n += o && o->state == RealTowerFireOrb::Flying ? 1 : 0;
        return n;
    }

    RealTowerBossMonsterInfo* info = nullptr;
    RealTowerMonsterAction2* action = nullptr;
    PlayerInfo* player = nullptr;
    rt::GameObject* target = nullptr;
    std::deque<int> rolls_;
};

// --- The decision ---------------------------------------------------------------------------

using demon_boss_table::Range;

struct MonsterAction2DecisionCase {
    const char* name;
    int phase;
    // When this differs from phase, the boss still owes a phase change, and that comes before any
    // other choice.
    int savedPhase;
    bool revealed;
    Range range;
    // Counts up to the skill gates. The cases put the first gate at 6, the second at 9, and the
    // phase 1 opening binds at 3.
    int delay;
    int flames;
    // Listed in drawing order: the first gate's roll, the second gate's roll if the first failed
    // and the delay reaches 9, then the roll that picks the skill.
    std::deque<int> rolls;
    const char* routine;  // nullptr: nothing started
    // Tells a choice made without rolling from one that rolled: {4, 0} with 1 left means the first
    // gate failed on 4 and no second roll followed.
    int rollsLeft;
};
void PrintTo(const MonsterAction2DecisionCase& c, std::ostream* os) { *os << c.name; }

class Boss2Decision : public Boss2Realm, public ::testing::WithParamInterface<MonsterAction2DecisionCase> {};

TEST_P(Boss2Decision, StartsTheRoutineOfItsTable) {
    const MonsterAction2DecisionCase& c = GetParam();
    const float melee = action->Reach(0);
    const float skill = action->Reach(1);
    // The skill-range cases need a band between the two reaches; if melee reached as far as the
    // skills, no distance would be in skill range but out of melee.
    ASSERT_LT(2.0f * melee, 2.0f * skill) << "the template's reaches";
    const float d = demon_boss_table::DistanceFor(c.range, melee, skill, action->scanDist);
    // Hold comes before the fields are set because it stops the routines and clears the flags. No
    // frame runs between here and DecideOnce, so the phase, delay and flame count reach the
    // decision exactly as the case gives them.
    Hold(d);
    info->nowPhase = c.phase;
    action->saveNowPhase = c.savedPhase;
    action->skill3Revealed = c.revealed;
    action->delayCnt = c.delay;
    Ring(c.flames);
    SetRolls(c.rolls);
    const char* started = action->DecideOnce();
    if (c.routine) {
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(std::string(started), c.routine);
    } else {
        EXPECT_EQ(started, nullptr);
    }
    EXPECT_EQ(static_cast<int>(rolls_.size()), c.rollsLeft);
    // The injected function holds a pointer to this fixture, so it is taken off the boss before
    // the test ends.
    action->rolls = nullptr;
}

// The neighbouring values pin the limits. The first gate passes on 3 and fails on 4; the second
// passes on 7 and fails on 8, and is not tried at delay 8. In phase 0 a skill roll of 57 is the
// barrage and 58 the bombardment. In phase 1, 41 is the barrage, 69 still the bombardment and 70
// the binds.
INSTANTIATE_TEST_SUITE_P(
    Table, Boss2Decision,
    ::testing::Values(
        MonsterAction2DecisionCase{"beyond the scan range nothing", 0, 0, false, Range::Far, 9, 6, {}, nullptr, 0},
        MonsterAction2DecisionCase{"a new phase plays its change first", 1, 0, false, Range::Melee, 9, 6, {0, 0}, "PhaseChangePattern", 2},
        MonsterAction2DecisionCase{"phase 1 opens with the binds before any roll", 1, 1, false, Range::Skill, 3, 12, {0, 0}, "Skill3Pattern",
                     2},
        MonsterAction2DecisionCase{"phase 1 delay 2 is too early for the binds", 1, 1, false, Range::Melee, 2, 12, {}, "AttackToPlayer", 0},
        MonsterAction2DecisionCase{"below the gate a close target is lunged at", 0, 0, false, Range::Melee, 5, 6, {0}, "AttackToPlayer", 1},
        MonsterAction2DecisionCase{"a lunge is chosen even with no flame stored", 0, 0, false, Range::Melee, 5, 0, {}, "AttackToPlayer", 0},
        MonsterAction2DecisionCase{"below the gate a target in skill range is walked to", 0, 0, false, Range::Skill, 5, 6, {},
                     "MoveToPlayer", 0},
        MonsterAction2DecisionCase{"phase 0 roll 57 the barrage", 0, 0, false, Range::Melee, 6, 6, {3, 57}, "Skill1Pattern", 0},
        MonsterAction2DecisionCase{"phase 0 roll 58 the bombardment", 0, 0, false, Range::Melee, 6, 2, {3, 58}, "Skill2Pattern", 0},
        MonsterAction2DecisionCase{"a failed roll before the second gate lunges", 0, 0, false, Range::Melee, 8, 6, {4, 0}, "AttackToPlayer",
                     1},
        MonsterAction2DecisionCase{"the second gate rolls again", 0, 0, false, Range::Melee, 9, 6, {4, 7, 0}, "Skill1Pattern", 0},
        MonsterAction2DecisionCase{"the second roll can fail too", 0, 0, false, Range::Melee, 9, 6, {4, 8}, "AttackToPlayer", 0},
        MonsterAction2DecisionCase{"phase 1 roll 41 the barrage", 1, 1, true, Range::Melee, 6, 12, {0, 41}, "Skill1Pattern", 0},
        MonsterAction2DecisionCase{"phase 1 roll 69 the bombardment", 1, 1, true, Range::Melee, 6, 12, {0, 69}, "Skill2Pattern", 0},
        MonsterAction2DecisionCase{"phase 1 roll 70 the binds", 1, 1, true, Range::Melee, 6, 12, {0, 70}, "Skill3Pattern", 0}),
    test_support::CaseName{});

// --- The rings --------------------------------------------------------------------------------

struct RingCase {
    const char* name;
    int phase;
    int slot;
    int total;
    // In degrees, and added to the slot's own angle; ring B subtracts it.
    float clock;
    float ringAngle;  // the angle on the untilted ring
    float tilt;
};
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }
class Boss2Ring : public Boss2Realm, public ::testing::WithParamInterface<RingCase> {};

TEST_P(Boss2Ring, PlacesTheSlotOnItsTiltedRing) {
    // The phase and clock are written straight into the behaviour and no frame runs, so the clock
    // cannot move on before the position is read.
    const RingCase& c = GetParam();
    action->realTowerPhase = c.phase;
    action->orbitClock = c.clock;
    const rt::Vec2 p = action->GetOrbitLocalPosition(c.slot, c.total);
    // The slot is a point on an ellipse 1.75 wide and 1.05 high, measured from its centre, then
    // rotated by the tilt. At angle 0 and tilt -36 that gives x = 1.75 x cos 36 = 1.416 and y =
    // -1.75 x sin 36 = -1.029.
    const float a = 1.75f * std::cos(c.ringAngle * kPi / 180.0f);
    const float b = 1.05f * std::sin(c.ringAngle * kPi / 180.0f);
    const float t = c.tilt * kPi / 180.0f;
    EXPECT_NEAR(p.x, a * std::cos(t) - b * std::sin(t), 1e-4f);
    EXPECT_NEAR(p.y, a * std::sin(t) + b * std::cos(t), 1e-4f);
}

// In phase 0 the angle is clock + slot x 360 / total: slot 5 of 6 at clock 145 gives 145 + 300 =
// 445. In phase 1 even slots go to ring A and odd ones to ring B, each spaced by its own count.
// Slot 4 of 12 is third on A: 20 + 120 = 140. Slot 3 is second on B: 30 + 60 - 20 = 70. Of seven
// flames A holds four, 90 apart, so slot 6 is at 270.
INSTANTIATE_TEST_SUITE_P(
    Table, Boss2Ring,
    ::testing::Values(RingCase{"phase 0 slot 0 of 6 at the start", 0, 0, 6, 0.0f, 0.0f, -36.0f},
                      RingCase{"phase 0 slot 1 of 6 sixty degrees on", 0, 1, 6, 0.0f, 60.0f, -36.0f},
                      RingCase{"phase 0 slot 5 of 6 after one second", 0, 5, 6, 145.0f, 445.0f, -36.0f},
                      RingCase{"phase 0 three flames 120 degrees apart", 0, 2, 3, 10.0f, 250.0f, -36.0f},
                      RingCase{"phase 1 slot 0 on ring A", 1, 0, 12, 0.0f, 0.0f, -36.0f},
                      RingCase{"phase 1 slot 1 on ring B offset by 30", 1, 1, 12, 0.0f, 30.0f, 36.0f},
                      RingCase{"phase 1 slot 4 on ring A 120 degrees on", 1, 4, 12, 20.0f, 140.0f, -36.0f},
                      RingCase{"phase 1 ring B turns the other way", 1, 3, 12, 20.0f, 70.0f, 36.0f},
                      RingCase{"phase 1 seven flames split four and three", 1, 6, 7, 0.0f, 270.0f, -36.0f}),
    test_support::CaseName{});

struct DrawCase {
    const char* name;
    float localY;
    float scale;
    int order;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
class Boss2DrawOrder : public Boss2Realm, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(Boss2DrawOrder, ScalesAndSortsByHeight) {
    const DrawCase& c = GetParam();
    // The factor falls evenly from 1.08 at height -1.05 to 0.72 at 1.05, times a base of 0.5: at
    // 0.525 it is 0.9 - 0.36 x 0.525 / 2.1 = 0.81. The clamp matters in play, because the tilted
    // ellipse reaches about 1.33 above and below its centre.
    EXPECT_NEAR(action->OrbitScaleAt(c.localY), c.scale, 1e-5f);
    // The order has two values and no steps between: -2 above the middle, 2 at the middle or
    // below.
    EXPECT_EQ(action->OrbitSortingOrderAt(c.localY), c.order);
}

INSTANTIATE_TEST_SUITE_P(Table, Boss2DrawOrder,
                         ::testing::Values(DrawCase{"the top is small and behind", 1.05f, 0.5f * 0.72f, -2},
                                           DrawCase{"the bottom is large and in front", -1.05f, 0.5f * 1.08f, 2},
                                           DrawCase{"the middle is between and in front", 0.0f, 0.5f * 0.9f, 2},
                                           DrawCase{"just above the middle is behind", 0.01f, 0.5f * (0.9f - 0.36f * 0.01f / 2.1f), -2},
                                           DrawCase{"a quarter down scales linearly", 0.525f, 0.5f * 0.81f, -2},
                                           DrawCase{"beyond the ring is clamped", -3.0f, 0.5f * 1.08f, 2}),
                         test_support::CaseName{});

TEST_F(Boss2Realm, TheRingTurnsAtItsSpeedAndPosesEveryFlame) {
    Hold(30.0f);
    Ring(6);
    const float clock = action->orbitClock;
    runner.frames(60, 1.0f / 60.0f);
    // Sixty frames of 1/60 s make one second, or 145 degrees. The remainder folds whole turns
    // away, so a clock that wraps from 300 to 85 still matches: 85 - 300 - 145 = -360, which folds
    // to 0.
    EXPECT_NEAR(std::remainder(action->orbitClock - clock - 145.0f, 360.0f), 0.0f, 0.05f);
    EXPECT_EQ(action->CountOrbitingFlames(), 6);
    // Each flame stands where its slot says, scaled and sorted by its height.
    int slot = 0;
    for (RealTowerFireOrb* orb : action->fireOrbs) {
        // Slots are numbered among the orbiting flames in pool order, so a flame that is away is
        // skipped and takes no slot number.
        if (!orb->IsOrbiting()) continue;
        const rt::Vec2 local = action->GetOrbitLocalPosition(slot, 6);
        const rt::Vec2 world = action->flameOrbitRoot->transformPoint(local);
        EXPECT_NEAR(orb->transform().position().x, world.x, 1e-3f) << slot;
        EXPECT_NEAR(orb->transform().position().y, world.y, 1e-3f) << slot;
        EXPECT_NEAR(orb->transform().localScale().x, action->OrbitScaleAt(local.y), 1e-4f) << slot;
        ++slot;
    }
    EXPECT_EQ(slot, 6);
}

TEST_F(Boss2Realm, TheRingRefillsOnePerIntervalAndAnEmptyRingAtOnce) {
    Hold(30.0f);
    action->phase1RefillInterval = 1.0f;
    action->DeactivateAllOrbs();
    runner.frames(1, 0.02f);
    EXPECT_EQ(action->CountOrbitingFlames(), 1) << "an empty ring gets a flame at once";
    runner.frames(45, 0.02f);  // 0.9 s
    EXPECT_EQ(action->CountOrbitingFlames(), 1);
    runner.frames(10, 0.02f);  // 1.1 s
    EXPECT_EQ(action->CountOrbitingFlames(), 2);
    // Six seconds at one flame a second would bring six more, so stopping at six shows the limit
    // and not a lack of time.
    runner.frames(300, 0.02f);
    EXPECT_EQ(action->CountOrbitingFlames(), 6) << "phase 0 holds at most six";
    // Phase 1: every 0.5 s up to twelve; no refill while a skill runs.
    info->nowPhase = 1;
    action->phase2RefillInterval = 0.5f;
    action->skillOn = true;
    // Two seconds would be room for four flames at 0.5 s each, yet the count must stay at six
    // while skillOn is set.
    runner.frames(100, 0.02f);
    EXPECT_EQ(action->CountOrbitingFlames(), 6);
    action->skillOn = false;
    // 0.52 s is just over one interval, so one flame arrives and not a batch for the time the
    // skill ran.
    runner.frames(26, 0.02f);
    EXPECT_EQ(action->CountOrbitingFlames(), 7);
    runner.frames(200, 0.02f);
    EXPECT_EQ(action->CountOrbitingFlames(), 12);
}

TEST_F(Boss2Realm, SleepAndWakeComeBackWithAFullRingForThePhase) {
    for (int phase : {0, 1}) {
        Hold(30.0f);
        info->nowPhase = phase;
        action->realTowerPhase = phase;
        // Sleep empties the ring and the stored count at once. Waking refills it in the same call,
        // with no frame run in between, so the refill timer plays no part.
        action->SetMonsterAction(false);
        EXPECT_EQ(action->CountOrbitingFlames(), 0) << phase;
        EXPECT_EQ(action->storedFlames, 0);
        action->SetMonsterAction(true);
        EXPECT_EQ(action->CountOrbitingFlames(), phase == 0 ? 6 : 12) << phase;
    }
}

TEST_F(Boss2Realm, ASpawnResetLeavesPhaseZeroAndAFullRing) {
    Hold(30.0f);
    info->nowPhase = 1;
    action->realTowerPhase = 1;
    action->saveNowPhase = 1;
    action->skill3Revealed = true;
    Ring(12);
    // The boss goes in with phase 1 state and twelve flames, so six afterwards shows that the
    // reset rebuilt the ring for phase 0 and did not just leave it alone.
    action->ResetForSpawn();
    EXPECT_EQ(action->saveNowPhase, 0);
    EXPECT_FALSE(action->skill3Revealed);
    EXPECT_EQ(action->CountOrbitingFlames(), 6);
    EXPECT_EQ(ActiveCrystals(), 0);
    EXPECT_EQ(ActiveBinds(), 0);
}

// --- The lunge and the barrage ----------------------------------------------------------------

TEST_F(Boss2Realm, ALungeInPhaseOneWithOneFlameThrowsItWithTheWholeFloorPerHit) {
    // The saved phase matches the current one, the binds are marked as shown and the delay is 0,
    // so neither the phase change, the opening binds nor a skill gate comes before the lunge.
    Hold(2.0f);
    info->nowPhase = 1;
    action->realTowerPhase = 1;
    action->saveNowPhase = 1;
    action->skill3Revealed = true;
    Ring(1);
    action->delayCnt = 0;
    ASSERT_STREQ(action->DecideOnce(), MonsterAction::kAttackRoutine);
    runner.frames(50, 0.02f);  // 1.0 s: past the 0.96 s wind-up and first push
    EXPECT_EQ(action->flamesThrown, 1);
    EXPECT_EQ(FlyingOrbs(), 1);
    for (RealTowerFireOrb* orb : action->fireOrbs) {
        if (orb->state != RealTowerFireOrb::Flying) continue;
        ASSERT_NE(orb->demonDamageFloor, nullptr);
        // One flame is thrown, so it carries the lunge's 500 undivided; the barrage below splits
        // its total among its flames.
        EXPECT_EQ(orb->demonDamageFloor->perHitBasisPoints, 500);
        EXPECT_FLOAT_EQ(orb->launchSpeed, 16.9f);
    }
    runner.frames(60, 0.02f);
    EXPECT_FALSE(action->attackOn) << "the lunge ends";
}

TEST_F(Boss2Realm, ALungeWithNoStoredFlameOnlyPushes) {
    Hold(2.0f);
    // Ring(0) would not do here, because the first frame would put a flame back and the lunge
    // would throw it.
    AllFlamesAway();
    ASSERT_EQ(action->CountOrbitingFlames(), 0);
    action->delayCnt = 0;
    ASSERT_STREQ(action->DecideOnce(), MonsterAction::kAttackRoutine);
    runner.frames(100, 0.02f);  // the lunge's 1.66 s
    EXPECT_EQ(action->flamesThrown, 0);
    EXPECT_FALSE(action->attackOn);
}

TEST_F(Boss2Realm, ALungeInPhaseZeroThrowsAtMostTwo) {
    Hold(2.0f);
    // Six flames are on hand, so a count of two comes from the lunge's own limit and not from a
    // shortage.
    Ring(6);
    action->delayCnt = 0;
    ASSERT_STREQ(action->DecideOnce(), MonsterAction::kAttackRoutine);
    runner.frames(100, 0.02f);
    EXPECT_EQ(action->flamesThrown, 2);
}

TEST_F(Boss2Realm, ABarrageInPhaseZeroFromFiveAddsOneAndThrowsSixApart) {
    Hold(3.0f);
    Ring(5);
    action->delayCnt = 6;
    // The first 0 passes the gate that opens at delay 6, the second picks the barrage.
    SetRolls({0, 0});
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction2::kSkill1Routine);
    // The flames are added as the barrage starts, before any frame has run. Five stored plus three
    // would be eight, and the phase 0 limit cuts that to six.
    EXPECT_EQ(action->storedFlames, 6) << "three asked, one room left";
    const double start = rt::Time::timeAsDouble();
    std::vector<double> throws;
    for (int f = 0; f < 460; ++f) {  // the barrage ends at 4.35 s
        // The count is compared around a single 0.01 s frame, which dates a throw to within one
        // frame. The six are due 0.2 s apart from 2.4 to 3.4 s.
        const int before = action->flamesThrown;
        runner.frames(1, 0.01f);
        if (action->flamesThrown > before) throws.push_back(rt::Time::timeAsDouble() - start);
    }
    ASSERT_EQ(throws.size(), 6u);
    EXPECT_NEAR(throws[0], 2.4, 0.02);
    for (std::size_t i = 1; i < throws.size(); ++i) EXPECT_NEAR(throws[i] - throws[i - 1], 0.2, 0.015) << i;
    for (RealTowerFireOrb* orb : action->fireOrbs) {
        // By the end some flames may have landed, so exploding ones are checked along with those
        // still flying; both keep their damage floor.
        if (orb->state != RealTowerFireOrb::Flying && orb->state != RealTowerFireOrb::Exploding) continue;
        ASSERT_NE(orb->demonDamageFloor, nullptr);
        // The barrage's 2000 is shared by the six flames in whole numbers: 2000 / 6 = 333.
        EXPECT_EQ(orb->demonDamageFloor->perHitBasisPoints, 2000 / 6);
    }
    EXPECT_EQ(action->delayCnt, 0);
    action->rolls = nullptr;
}

// --- The bombardment --------------------------------------------------------------------------

TEST_F(Boss2Realm, TheFallPointsAreTheTargetAndFiveRoundItTurnedTogether) {
    Hold(3.0f);
    const rt::Vec2 centre = target->transform().position();
    for (float angle : {0.0f, 90.0f, 237.5f}) {
        const auto points = action->BuildSkill2TargetPositions(angle);
        EXPECT_NEAR(points[0].x, centre.x, 1e-4f);
        EXPECT_NEAR(points[0].y, centre.y, 1e-4f);
        for (std::size_t i = 1; i < 6; ++i) {
            const rt::Vec2 off = points[i] - centre;
            // Point 0 is the target itself, so the loop starts at 1. The expected offset is the
            // pattern's own entry at the default radius, before any turn.
            const rt::Vec2 p = RealTowerMonsterAction2::kCrystalPattern[i] * 3.2f;
            const float len = p.length();
            EXPECT_NEAR(off.length(), len, 1e-3f) << i;
            EXPECT_NEAR(off.length(), 3.2f, 0.15f) << "about 3.2 units out: " << i;
            const float turned = std::atan2(off.y, off.x) - std::atan2(p.y, p.x);
            // Both angles come from atan2, so their difference can be a full turn off: a turn of
            // 237.5 may be read as -122.5, and -122.5 - 237.5 = -360 folds to 0.
            EXPECT_NEAR(std::remainder(turned * 180.0f / kPi - angle, 360.0f), 0.0f, 1e-2f) << i;
        }
    }
    // A radius of 1.0 would crowd the crystals, so the minimum spacing takes over and point 1 lies
    // 2.1 out.
    action->crystalTargetRadius = 1.0f;
    const auto spaced = action->BuildSkill2TargetPositions(0.0f);
    EXPECT_NEAR((spaced[1] - centre).length(), 2.1f, 1e-4f) << "the larger of radius and spacing";
}

TEST_F(Boss2Realm, TheCrystalsWaitAboveAndFallOnTheirPoints) {
    Hold(3.0f);
    // With the angle fixed at 90 the test can build the same six points itself; the held target
    // does not move, so both sets have the same centre.
    action->crystalAngle = [] { return 90.0f; };
    action->delayCnt = 6;
    SetRolls({0, 99});
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction2::kSkill2Routine);
    const auto points = action->BuildSkill2TargetPositions(90.0f);
    runner.frames(100, 0.01f);  // 1.0 s: all six readied (0.65 + 6 x 0.1 = 1.25 s not yet)
    // From 0.65 s one crystal is readied every 0.1 s: those at 0.65, 0.75, 0.85 and 0.95 s make
    // four by now.
    EXPECT_EQ(ActiveCrystals(), 4);
    runner.frames(60, 0.01f);  // 1.6 s: readied, the drops under way
    EXPECT_EQ(ActiveCrystals(), 6);
    runner.frames(80, 0.01f);  // 2.4 s: fallen (the last drop starts at 1.75 s and lands 0.5 s later)
    EXPECT_EQ(action->crystalsDropped, 6);
    for (std::size_t i = 0; i < 6; ++i) {
        // Crystal i belongs to point i, so the positions are compared index by index.
        const rt::Vec2 at = action->fireCrystalObjs[i]->transform().position();
        EXPECT_NEAR(at.x, points[i].x, 0.02f) << i;
        EXPECT_NEAR(at.y, points[i].y, 0.02f) << i;
    }
    int markers = 0;
    for (const auto& m : action->fireCrystalTargetObjs) markers += m && m->activeSelf() ? 1 : 0;
    EXPECT_EQ(markers, 6) << "a marker at each point";
    action->rolls = nullptr;
    action->crystalAngle = nullptr;
}

TEST_F(Boss2Realm, ATargetIsStruckByAtMostOneCrystalOfTheCast) {
    CountingHits hits;
    FireProjectileHits::hitsOverride = &hits;
    Hold(30.0f);
    // This has to follow Hold, which aims the boss at the dummy target; PlacePlayer clears that so
    // the crystals fall on the player.
    PlacePlayer({3.0f, 0.0f});
    // The six points huddle round the player: every blast covers the player's hit box.
    action->crystalTargetRadius = 0.2f;
    // Both values must shrink, since the larger one sets the distance: lowering the radius alone
    // would leave the points 2.1 apart.
    action->crystalTargetMinSpacing = 0.1f;
    action->delayCnt = 6;
    SetRolls({0, 99});
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction2::kSkill2Routine);
    for (int f = 0; f < 150; ++f) {
        // The player is put back before each frame so that nothing can push them out of the later
        // blasts; the three seconds outlast the final landing at about 2.25 s.
        PlacePlayer({3.0f, 0.0f});
        runner.frames(1, 0.02f);
    }
    // All six must have fallen, or a single hit could simply mean that a single crystal came down.
    EXPECT_EQ(action->crystalsDropped, 6);
    EXPECT_EQ(hits.player, 1);
    action->rolls = nullptr;
}

// --- The binds --------------------------------------------------------------------------------

TEST_F(Boss2Realm, PhaseOneBindsAreSixAfterTheWindUpAndCarryTheBindValues) {
    Hold(3.0f);
    info->nowPhase = 1;
    action->realTowerPhase = 1;
    action->saveNowPhase = 1;
    // In phase 1, with the binds not yet shown, delay 3 starts them without a roll, so no rolls
    // are scripted here.
    action->delayCnt = 3;
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction2::kSkill3Routine);
    EXPECT_TRUE(action->skill3Revealed);
    const double start = rt::Time::timeAsDouble();
    std::vector<double> launches;
    for (int f = 0; f < 400 && launches.size() < 6; ++f) {
        const int before = action->bindsLaunched;
        runner.frames(1, 0.01f);
        // Records one time per launch, so two binds leaving in the same frame would still give two
        // entries. The launches run from 3.1 to 3.6 s, inside the loop's four seconds.
        for (int k = before; k < action->bindsLaunched; ++k) launches.push_back(rt::Time::timeAsDouble() - start);
    }
    ASSERT_EQ(launches.size(), 6u);
    // Each wait ends on the first 0.01 s frame at or past it.
    EXPECT_NEAR(launches[0], 3.1, 0.02);
    for (std::size_t i = 1; i < 6; ++i) EXPECT_NEAR(launches[i] - launches[i - 1], 0.1, 0.015) << i;
    for (RealTowerFireBindProjectile* b : action->fireBindProjectiles) {
        EXPECT_FLOAT_EQ(b->bindTime, 4.0f);
        EXPECT_EQ(b->dotCount, 3);
        EXPECT_FLOAT_EQ(b->dotInterval, 1.0f);
        EXPECT_FLOAT_EQ(b->dotHpPer, 0.1f);
        EXPECT_FLOAT_EQ(b->pushPower, 0.35f * 1800.0f);
        // The pointers are compared, not the contents: the six binds must write to the same list
        // to know whom the cast has already hit.
        EXPECT_EQ(b->sharedHitList, &action->skill3HitList) << "one list for the cast";
        ASSERT_NE(b->demonDamageFloor, nullptr);
        // Each bind carries the 1500 whole, unlike the barrage's flames, which divide their total.
        EXPECT_EQ(b->demonDamageFloor->perHitBasisPoints, 1500);
    }
}

TEST_F(Boss2Realm, BindsStartOnAnArchAboveTheBossFirstOnTheSideItFaces) {
    Hold(3.0f);
    // Heights are measured from 1.2 above the spell point. The arch spans 2.15 to each side and is
    // lowered by 0.35 x 1.25 = 0.4375, so its ends lie at -0.4375 and its top at 1.25 - 0.4375 =
    // 0.8125.
    const rt::Vec2 base = action->spellPosTf->position() + rt::Vec2{0.0f, 1.2f};
    // The facing is read from the boss and not assumed, so the expected signs swap with it.
    const bool left = action->IsFacingLeft();
    const rt::Vec2 first = action->GetBindStartPosition(0, 6);
    const rt::Vec2 last = action->GetBindStartPosition(5, 6);
    EXPECT_NEAR(first.x - base.x, left ? -2.15f : 2.15f, 1e-4f);
    EXPECT_NEAR(last.x - base.x, left ? 2.15f : -2.15f, 1e-4f);
    EXPECT_NEAR(first.y - base.y, -0.35f * 1.25f, 1e-4f);
    const rt::Vec2 single = action->GetBindStartPosition(0, 1);
    EXPECT_NEAR(single.x, base.x, 1e-4f);
    EXPECT_NEAR(single.y - base.y, 1.25f - 0.35f * 1.25f, 1e-4f) << "one bind starts at the arch's top";
}

TEST_F(Boss2Realm, ABindFromTheBossRootsAndBurnsThePlayerAndAStageChangeStopsTheBurn) {
    Hold(30.0f);
    PlacePlayer({2.0f, 0.5f});
    info->nowPhase = 1;
    action->realTowerPhase = 1;
    action->saveNowPhase = 1;
    action->delayCnt = 3;
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction2::kSkill3Routine);
    bool bound = false;
    for (int f = 0; f < 250 && !bound; ++f) {
        PlacePlayer({2.0f, 0.5f});
        runner.frames(1, 0.02f);
        // The burn handle is static and empty while no burn runs, so it turning true marks the
        // first bind that struck. The loop's five seconds reach past the last launch at about 3.6
        // s.
        bound = static_cast<bool>(RealTowerFireBindProjectile::activeBindDotRoutine);
    }
    ASSERT_TRUE(bound) << "a bind struck";
    auto* controller = rt::findComponent<CharController>(scene, "Player", true);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->GetFrozenIng()) << "rooted";
    EXPECT_TRUE(RealTowerFireBindProjectile::activeBindEffectObj);
    // Clearing stops the burn and drops the effect within the call; no frame runs before the two
    // checks.
    RealTowerFireBindProjectile::ClearActivePlayerBinding();
    EXPECT_FALSE(RealTowerFireBindProjectile::activeBindDotRoutine);
    EXPECT_FALSE(RealTowerFireBindProjectile::activeBindEffectObj);
}

// --- The phase change and death ---------------------------------------------------------------

TEST_F(Boss2Realm, ThePhaseChangeFillsTheLargerRing) {
    Hold(3.0f);
    // Ring also shuts off the timed refill, so the step from six to twelve must come from the
    // phase change itself.
    Ring(6);
    info->nowPhase = 1;
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction2::kPhaseChangeRoutine);
    EXPECT_TRUE(action->ChangePhasing());
    runner.frames(105, 0.01f);  // 1.05 s
    EXPECT_EQ(action->CountOrbitingFlames(), 6);
    runner.frames(10, 0.01f);  // 1.15 s
    EXPECT_EQ(action->CountOrbitingFlames(), 12);
    runner.frames(110, 0.01f);  // 2.25 s
    EXPECT_FALSE(action->ChangePhasing());
    // The saved phase has caught up with the current one, which keeps the next decision from
    // playing the change again.
    EXPECT_EQ(action->saveNowPhase, 1);
}

TEST_F(Boss2Realm, DeathFadesTheFlamesAndPutsCrystalsAndBindsAway) {
    Hold(3.0f);
    Ring(6);
    action->delayCnt = 6;
    SetRolls({0, 99});
    ASSERT_STREQ(action->DecideOnce(), RealTowerMonsterAction2::kSkill2Routine);
    runner.frames(100, 0.01f);
    ASSERT_GT(ActiveCrystals(), 0);
    // The flag is lowered before the death animation is asked for, as an empty ring on a living
    // boss would draw a new flame on the next frame.
    info->isAlive = false;
    action->SetAniDeath();
    EXPECT_EQ(ActiveCrystals(), 0);
    EXPECT_EQ(ActiveBinds(), 0);
    // Leaving the ring and vanishing are two steps: the flames stop orbiting at once, but their
    // objects stay active while they fade, so they are checked 1.2 s later.
    EXPECT_EQ(action->CountOrbitingFlames(), 0) << "the flames leave the ring at once";
    runner.frames(120, 0.01f);
    for (const auto& o : action->fireOrbObjs) EXPECT_FALSE(o->activeSelf()) << "gone after the fade";
    EXPECT_EQ(action->CountOrbitingFlames(), 0) << "no refill once dead";
    action->rolls = nullptr;
}

// --- A fight ----------------------------------------------------------------------------------

TEST_F(Boss2Realm, AScriptedPlayerSeesRingsLungesBarragesCrystalsAndBindsAndKillsTheBoss) {
    // Every skill gate opens; the skill rolls go round the barrage, the bombardment and the binds.
    int skillRolls = 0;
    // A range ending at 100 marks a skill roll; other rolls get their lowest value, which opens
    // the gate. In phase 0 the cycle 0, 60, 99 gives the barrage and two bombardments, since 58
    // and up is one skill there. In phase 1 the 99 falls in the binds' share.
    action->rolls = [&skillRolls](int lo, int hi) {
        if (hi != 100) return lo;
        static constexpr int kCycle[3] = {0, 60, 99};
        return kCycle[skillRolls++ % 3];
    };
    // Hold is not used here, so the boss's own loop keeps deciding; it is merely kept from
    // walking.
    action->mulMoveSpeed = 0.0f;
    info->targetObj = nullptr;
    auto hold = [&] { PlacePlayer({3.0f, 0.0f}); };
    bool ringSeen = false, lungeSeen = false, barrageSeen = false, crystalsSeen = false;
    for (int f = 0; f < 2000 && !(ringSeen && lungeSeen && barrageSeen && crystalsSeen); ++f) {
        // Both values are taken before the frame so that a throw is credited to what was running
        // when it happened, not to a state that changed during the frame.
        const bool attacking = action->attackOn;
        const int thrown = action->flamesThrown;
        hold();
        runner.frames(1, 0.02f);
        ringSeen = ringSeen || action->CountOrbitingFlames() == 6;
        lungeSeen = lungeSeen || (attacking && action->flamesThrown > thrown);
        barrageSeen = barrageSeen || (action->skillOn && action->flamesThrown - thrown > 0 && !attacking);
        crystalsSeen = crystalsSeen || action->crystalsDropped > 0;
    }
    EXPECT_TRUE(ringSeen);
    EXPECT_TRUE(lungeSeen);
    EXPECT_TRUE(barrageSeen);
    EXPECT_TRUE(crystalsSeen);
    // Half the health: the phase change, two rings and the binds.
    info->curHP = rt::BigInt(500'001);
    // The health was set 1 above half of 1,000,000, so a small hit is enough to cross the line,
    // and the phase changes through the damage path and not by hand.
    info->TakenDamage(rt::BigInt(10), {}, false, false, nullptr, PlayerDamageElement{});
    ASSERT_EQ(info->nowPhase, 1);
    bool twoRings = false, bindsSeen = false;
    for (int f = 0; f < 2000 && !(twoRings && bindsSeen); ++f) {
        hold();
        runner.frames(1, 0.02f);
        // Phase 0 stops at six flames, so a seventh is proof of the larger layout.
        twoRings = twoRings || action->CountOrbitingFlames() > 6;
        bindsSeen = bindsSeen || action->bindsLaunched > 0;
    }
    EXPECT_TRUE(twoRings);
    EXPECT_TRUE(bindsSeen);
    EXPECT_TRUE(action->skill3Revealed);
    // The last blow.
    info->curHP = rt::BigInt(1);
    for (int f = 0; f < 200 && info->isAlive; ++f) {
        // Hits are held back while the phase change plays and tried again each frame after it, for
        // up to four seconds.
        if (!action->ChangePhasing()) info->TakenDamage(rt::BigInt(100), {}, false, false, nullptr, PlayerDamageElement{});
        hold();
        runner.frames(1, 0.02f);
    }
    EXPECT_FALSE(info->isAlive);
    // Two seconds after death the ring must still be empty, which also shows that the boss's loop
    // no longer refills it or starts a skill.
    runner.frames(100, 0.02f);
    EXPECT_EQ(action->CountOrbitingFlames(), 0);
    EXPECT_EQ(ActiveCrystals(), 0);
    EXPECT_EQ(ActiveBinds(), 0);
    // The injected function refers to a local counter of this test, so it must be gone before the
    // counter is.
    action->rolls = nullptr;
}

}  // namespace
}  // namespace game
