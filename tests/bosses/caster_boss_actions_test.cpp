// The caster bosses on a fixed game clock: their decision gates, the dark woman's spike line and
// shared hit list, the druid's lasers, the fire witch's storm, the warlock's casts, at animation
// speeds 1 and 1/2 where the waits scale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bosses/bonus_monster_info.h"
#include "caster_boss_test_world.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/physics/collider2d.h"
#include "support/case_name.h"
#include "support/frame_timeline.h"

namespace game::test {
namespace {

// A power of two is exact in binary floating point, so adding up frame times brings in no rounding
// of the step itself. It is also fine enough to tell waits of 0.02 s apart.
constexpr float kBossActionsFrame = 1.0f / 512.0f;
// About ten frames of 1/512 s, which covers a chain of roughly ten waits that each end a frame
// late.
constexpr double kLate = 0.02;

// At or up to `late` after the expected time (each wait ends in the first frame at or after
// its end, so a chain of waits may be a frame late for each).
void ExpectAt(double actual, double expected, const char* what, double late = kLate) {
    // Being early is a failure apart from float rounding, since a wait may not end before its
    // time.
    EXPECT_GE(actual, expected - 1e-4) << what;
    EXPECT_LE(actual, expected + late) << what;
}

// Steps the world frame by frame and keeps the time at which a watched condition is first seen.
// The tests read a negative At() as "not seen yet".
class Timeline : public FrameTimeline<CasterWorld> {
public:
    explicit Timeline(CasterWorld& w) : FrameTimeline(w, kBossActionsFrame) {}
};

// Gives null when the owner has no HitBox child or the child has no collider, so a caller that
// dereferences the result relies on an owner built with one.
rt::Collider2D* HitBoxOf(rt::GameObject& owner) {
    rt::GameObject* hb = owner.find("HitBox");
    return hb ? hb->getComponent<rt::Collider2D>() : nullptr;
}

// Opens the skill's gate (the seventh decision with a roll of 0) and decides once, which starts
// the skill.
template <class Action>
BossDecision StartSkill(CasterWorld& w, Action& action) {
    // The counter and the scripted roll must be in place before DecideOnce, which reads them. The
    // decision table puts the limit of this gate between 3 and 4, so a 0 passes for all the
    // casters here.
    action.delayCnt = 7;
    w.world.random.pushInt(0);
    return action.DecideOnce();
}

// ---------------------------------------------------------------- the decision gates

enum class Boss { DarkWoman, FireWizard, Druid, FireWitch, Warlock };

// One decision: where the target stands, how far the delay counter has come and which random
// numbers are drawn, with the routine that must follow.
struct GateCase {
    const char* name;
    Boss boss;
    float distance;  // from the pivot, along x
    int delayCnt;
    // Drawn in this order. With the wizard at count 11, {4, 7} fails the first gate with 4 and
    // passes the second with 7, while {4, 8} fails both and ends in the close attack. The witch
    // has her second gate at 12, not 11.
    std::vector<int> rolls;
    BossDecision expected;
};
// Lets GoogleTest name the case in a failure message instead of dumping the bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

// Builds a fresh world for the case, so no counter or leftover roll reaches the next one. The
// action dies with that world on return, which is why skillOn is copied out through the reference.
template <class Action>
BossDecision Decide(const GateCase& c, bool& skillOn) {
    CasterWorld w;
    auto b = w.AddCaster<Action>({}, {c.distance, 0.0f});
    b.action->delayCnt = c.delayCnt;
    for (int r : c.rolls) w.world.random.pushInt(r);
    const BossDecision d = b.action->DecideOnce();
    skillOn = b.action->skillOn;
    return d;
}

class CasterDecision : public ::testing::TestWithParam<GateCase> {};

TEST_P(CasterDecision, PicksTheRoutineByDistanceDelayAndRolls) {
    const GateCase& c = GetParam();
    bool skillOn = false;
    BossDecision d = BossDecision::None;
    // The behaviour is a template argument and has to be known at compile time, so the enum from
    // the table is turned into a type here.
    switch (c.boss) {
        case Boss::DarkWoman: d = Decide<DarkWomanMonsterAction>(c, skillOn); break;
        case Boss::FireWizard: d = Decide<FireWizardMonsterAction>(c, skillOn); break;
        case Boss::Druid: d = Decide<DruidMonsterAction>(c, skillOn); break;
        case Boss::FireWitch: d = Decide<FireWitchMonsterAction>(c, skillOn); break;
        case Boss::Warlock: d = Decide<WarlockMonsterAction>(c, skillOn); break;
    }
    EXPECT_EQ(d, c.expected);
    // The flag and the decision must agree in both directions: a skill decision has already
    // started the routine, and no other decision may leave the flag set.
    EXPECT_EQ(skillOn, c.expected == BossDecision::Skill);
}

// The casters' gatekeepers cast within 5 units (2 x 2.5) and are far from 7 (2 x 3.5); the dark
// woman swings within 2.2 and is far from 6.
INSTANTIATE_TEST_SUITE_P(
    Table, CasterDecision,
    ::testing::Values(
        GateCase{"wizard far in sight walks", Boss::FireWizard, 8.0f, 0, {}, BossDecision::StartApproach},
        GateCase{"wizard mid range walks", Boss::FireWizard, 6.0f, 20, {9, 9}, BossDecision::StartApproach},
        GateCase{"wizard near casts its close attack", Boss::FireWizard, 4.0f, 0, {}, BossDecision::Melee},
        GateCase{"wizard gate 7 roll 3", Boss::FireWizard, 4.0f, 7, {3}, BossDecision::Skill},
        GateCase{"wizard gate 7 roll 4", Boss::FireWizard, 4.0f, 7, {4}, BossDecision::Melee},
        GateCase{"wizard gate 11 second roll 7", Boss::FireWizard, 4.0f, 11, {4, 7}, BossDecision::Skill},
        GateCase{"wizard gate 11 second roll 8", Boss::FireWizard, 4.0f, 11, {4, 8}, BossDecision::Melee},
        GateCase{"dark woman near swings", Boss::DarkWoman, 1.5f, 0, {}, BossDecision::Melee},
        GateCase{"dark woman in skill range walks", Boss::DarkWoman, 4.0f, 0, {}, BossDecision::StartApproach},
        GateCase{"dark woman gate 7 roll 3", Boss::DarkWoman, 4.0f, 7, {3}, BossDecision::Skill},
        GateCase{"dark woman gate 11 second roll 7", Boss::DarkWoman, 4.0f, 11, {5, 7}, BossDecision::Skill},
        GateCase{"druid gate 7 roll 3", Boss::Druid, 4.0f, 7, {3}, BossDecision::Skill},
        GateCase{"druid gate 11 second roll 7", Boss::Druid, 4.0f, 11, {4, 7}, BossDecision::Skill},
        GateCase{"warlock gate 7 roll 3", Boss::Warlock, 4.0f, 7, {3}, BossDecision::Skill},
        GateCase{"warlock gate 11 second roll 7", Boss::Warlock, 4.0f, 11, {4, 7}, BossDecision::Skill},
        GateCase{"witch gate 7 roll 3", Boss::FireWitch, 4.0f, 7, {3}, BossDecision::Skill},
        GateCase{"witch gate 11 has no second roll", Boss::FireWitch, 4.0f, 11, {4, 0}, BossDecision::Melee},
        GateCase{"witch gate 12 second roll 7", Boss::FireWitch, 4.0f, 12, {4, 7}, BossDecision::Skill},
        GateCase{"witch gate 12 second roll 8", Boss::FireWitch, 4.0f, 12, {4, 8}, BossDecision::Melee}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the dark woman's spikes

// A target path: where the target stands while `placed` fields of the cast are down.
struct SpikeCase {
    const char* name;
    // The argument is the number of fields already down, so a path is tied to the progress of the
    // cast and not to the clock.
    std::function<rt::Vec2(int placed)> target;
    // Asks for an additional check against fixed positions, which does not depend on the reference
    // calculation.
    bool straight;
};
void PrintTo(const SpikeCase& c, std::ostream* os) { *os << c.name; }

class DarkWomanSpikeLine : public ::testing::TestWithParam<SpikeCase> {};

TEST_P(DarkWomanSpikeLine, PlantsSixFieldsBendingTowardsTheTarget) {
    const SpikeCase& c = GetParam();
    CasterWorld w;
    auto b = w.AddCaster<DarkWomanMonsterAction>();
    // The aim and the line start from the same point.
    b.action->pivotTf->setLocalPosition({0.0f, 0.0f});
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    // The cast aims again after its wind-up: the path starts now.
    b.target->transform().setPosition(c.target(0));
    SpecialProjectilePool& pool = b.action->spikeGroundObjs;
    ASSERT_EQ(pool.Size(), 6);
    // The target is moved before the frame runs, so the next field aims at target(n) with n fields
    // down. The active count can serve as n because the first field lasts 1.4 s and the skill is
    // over 1.28 s after planting it.
    while (b.action->skillOn) {
        b.target->transform().setPosition(c.target(ActiveCount(pool)));
        w.Run(kBossActionsFrame, kBossActionsFrame);
    }
    // The reference: the heading keeps 70 % and turns 30 % to the target, 1.8 units a field.
    rt::Vec2 v = c.target(0).normalized();
    // The line starts 0.8 units out along the first aim. Straight ahead the first field is
    // therefore at 0.8 + 1.8 = 2.6, the next at 4.4 and the sixth at 11.6.
    rt::Vec2 p = v * 0.8f;
    for (int i = 0; i < 6; ++i) {
        rt::Vec2 u = c.target(i) - p;
        // A target exactly on the planting point has no direction, and the zero vector then leaves
        // the old heading in force. That is the second case: at p = 0.8 the pull is zero, and from
        // 2.6 on it is -1, where 0.7 - 0.3 = 0.4 still points forward.
        u = u.length() > 1e-5f ? u.normalized() : rt::Vec2{};
        // Normalizing keeps the step at 1.8 units however sharp the turn. In the sidestep case the
        // third field starts from (4.4, 0) with the target at (8, 6); the heading becomes about
        // (0.96, 0.29) and the field lands near (6.12, 0.52).
        v = (v * 0.7f + u * 0.3f).normalized();
        p = p + v * 1.8f;
        // The pool hands out its slots in order, so slot i holds the i-th field of the line. The
        // position can still be read after the skill has ended.
        const rt::Vec2 at = pool.At(i)->transform().position();
        SCOPED_TRACE(i);
        EXPECT_NEAR(at.x, p.x, 0.02f);
        EXPECT_NEAR(at.y, p.y, 0.02f);
        if (c.straight) {
            EXPECT_NEAR(at.x, 2.6f + 1.8f * static_cast<float>(i), 0.02f);
            EXPECT_NEAR(at.y, 0.0f, 0.02f);
        }
        // attackDir is not a unit vector: its length is 2400 whichever way the line bends.
        EXPECT_NEAR(pool.At(i)->getComponent<EnemySpikeGround>()->attackDir.length(), 2400.0f, 1.0f);
        EXPECT_EQ(pool.At(i)->getComponent<EnemySpikeGround>()->damage, rt::BigInt(182));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DarkWomanSpikeLine,
    ::testing::Values(SpikeCase{"still straight ahead", [](int) { return rt::Vec2{100.0f, 0.0f}; }, true},
                      SpikeCase{"on the planting point", [](int) { return rt::Vec2{0.8f, 0.0f}; }, true},
                      SpikeCase{"sidesteps after two fields",
                                [](int n) { return n < 2 ? rt::Vec2{100.0f, 0.0f} : rt::Vec2{8.0f, 6.0f}; }, false}),
    test_support::CaseName{});

// The contacts are delivered by calling onTriggerEnter2D directly, so the result depends on the
// shared hit list and not on where the colliders happen to overlap.
TEST(DarkWomanSpikes, OneCastDamagesATargetOnceAndPushesItAfterwards) {
    CasterWorld w;
    auto b = w.AddCaster<DarkWomanMonsterAction>();
    RecordingAlly* ally = w.AddAlly({0.0f, -20.0f});
    rt::Collider2D* allyBox = HitBoxOf(ally->gameObject());
    rt::Collider2D* playerBox = HitBoxOf(*w.world.playerObj);
    ASSERT_TRUE(allyBox && playerBox);
    StartSkill(w, *b.action);
    // Fields come down at about 1.04, 1.12, 1.20 and 1.28 s, so at least three exist at this
    // point.
    w.Run(1.3f, kBossActionsFrame);
    ASSERT_GE(ActiveCount(b.action->spikeGroundObjs), 3);
    const std::int64_t hp = w.PlayerHp();
    for (int i = 0; i < 3; ++i) {
        b.action->spikeGrounds[static_cast<std::size_t>(i)]->onTriggerEnter2D(*allyBox);
        b.action->spikeGrounds[static_cast<std::size_t>(i)]->onTriggerEnter2D(*playerBox);
    }
    // Three contacts must give three hits, since the repeated ones still push; the indexing below
    // needs that count too.
    ASSERT_EQ(ally->hits.size(), 3u);
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(182)) << "1.82 x the attack power";
    EXPECT_EQ(ally->hits[1].dam, rt::BigInt(-1)) << "push only";
    EXPECT_EQ(ally->hits[2].dam, rt::BigInt(-1));
    EXPECT_LT(w.PlayerHp(), hp);
    // Six contacts leave two entries, the ally and the player, because the fields of a cast share
    // the list.
    EXPECT_EQ(b.action->attackedColList.size(), 2u) << "one list for the cast";

    // The next cast lists afresh.
    w.RunUntil([&] { return !b.action->skillOn; }, 3.0f, kBossActionsFrame);
    StartSkill(w, *b.action);
    // The first new field is down at about 1.04 s and strikes 0.45 s later. At 1.1 s an empty list
    // therefore means that the old entries were dropped and no new ones have come in.
    w.Run(1.1f, kBossActionsFrame);
    EXPECT_TRUE(b.action->attackedColList.empty());
}

TEST(DarkWomanSpikes, AFieldStrikesOnlyInItsWindowAndGoesAway) {
    CasterWorld w;
    auto b = w.AddCaster<DarkWomanMonsterAction>();
    StartSkill(w, *b.action);
    EnemySpikeGround* first = b.action->spikeGrounds[0].get();
    Timeline t(w);
    t.Watch("placed", [&] { return first->gameObject().activeSelf(); });
    t.Watch("strikes", [&] { return first->Striking(); });
    // Before its window the field is not striking either, so the condition counts only once a
    // strike has been seen. The "gone" watch below needs the same guard, as the field also starts
    // out inactive.
    t.Watch("harmless", [&] { return t.At("strikes") >= 0.0 && !first->Striking(); });
    t.Watch("gone", [&] { return t.At("placed") >= 0.0 && !first->gameObject().activeSelf(); });
    t.Watch("warning", [&] { return first->gameObject().find("Warn")->activeSelf(); });
    t.Run(4.0f);
    const double placed = t.At("placed");
    // With the field placed at about 1.04 s, the strike starts near 1.49 s, stops near 1.64 s, and
    // the field is gone near 2.44 s, well inside the 4 s watched.
    ExpectAt(t.At("warning"), placed, "the warning shows with the field");
    ExpectAt(t.At("strikes"), placed + 0.45, "after the telegraph");
    ExpectAt(t.At("harmless"), placed + 0.6, "a 0.15 s window");
    ExpectAt(t.At("gone"), placed + 1.4, "gone 1.4 s after it was armed");
}

struct SpeedCase {
    const char* name;
    // The factor by which the scaled waits are multiplied: at 2 they last twice as long, so the
    // animation runs at half speed.
    float fix;  // aniSpeedFixValue
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
// Shared by the dark woman's and the druid's timelines, so a speed added here runs through both.
const auto kSpeeds = ::testing::Values(SpeedCase{"speed 1", 1.0f}, SpeedCase{"speed 2", 2.0f});

class DarkWomanTimeline : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(DarkWomanTimeline, ScalesTheDashAndTheTailNotTheWindUpOrTheSpacing) {
    const float f = GetParam().fix;
    CasterWorld w;
    auto b = w.AddCaster<DarkWomanMonsterAction>();
    CasterWorld::SetSpeed(b, f);
    StartSkill(w, *b.action);
    SpecialProjectilePool& pool = b.action->spikeGroundObjs;
    Timeline t(w);
    t.Watch("first field", [&] { return pool.At(0)->activeSelf(); });
    t.Watch("last field", [&] { return pool.At(5)->activeSelf(); });
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    t.Watch("skill over", [&] { return !b.action->skillOn; });
    t.Run(4.0f);
    // Two dash steps of 0.02 s scale and the 1 s wind-up does not: 1.04 s at factor 1 and 1.08 s
    // at factor 2.
    const double first = 1.0 + 2 * 0.02 * f;
    ExpectAt(t.At("first field"), first, "wind-up fixed, dash scaled");
    ExpectAt(t.At("last field"), first + 5 * 0.08, "spacing fixed");
    // Six spacings here against five for the last field, because a spacing also follows the sixth.
    // At factor 1 the armour goes at 1.04 + 0.48 + 0.2 = 1.72 s and the skill ends at 2.32 s; at
    // factor 2 it is 1.96 s and 3.16 s.
    ExpectAt(t.At("armour off"), first + 6 * 0.08 + 0.2 * f, "scaled");
    ExpectAt(t.At("skill over"), first + 6 * 0.08 + 0.8 * f, "scaled");
    // StartSkill had set the counter to 7, so a zero shows that the skill itself resets it.
    EXPECT_EQ(b.action->delayCnt, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DarkWomanTimeline, kSpeeds, test_support::CaseName{});

TEST(DarkWomanSpikes, OnlyTheLastWaitCanBeCutAndDisableSkillClearsTheFloor) {
    CasterWorld w;
    auto b = w.AddCaster<DarkWomanMonsterAction>();
    StartSkill(w, *b.action);
    // At 1.2 s the armour still has about half a second to run, so the first push must have no
    // effect.
    w.Run(1.2f, kBossActionsFrame);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn) << "in super armour";
    // Switches the fields off but does not end the routine, which is why skillOn is still expected
    // further down.
    b.action->DisableSkill();
    EXPECT_EQ(ActiveCount(b.action->spikeGroundObjs), 0);
    // This brings the cast to 1.8 s, between the armour's end at 1.72 s and the skill's end at
    // 2.32 s, the stretch in which a push gets through.
    w.Run(0.6f, kBossActionsFrame);
    EXPECT_FALSE(b.action->nowSuperArmor);
    ASSERT_TRUE(b.action->skillOn);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn) << "cut in the last 0.6 s";
}

// ---------------------------------------------------------------- the druid's lasers

class DruidTimeline : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(DruidTimeline, TheStormFollowsTheTargetAndScalesItsWaits) {
    const float f = GetParam().fix;
    CasterWorld w;
    auto b = w.AddCaster<DruidMonsterAction>();
    CasterWorld::SetSpeed(b, f);
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    std::vector<double> calls;
    std::vector<rt::Vec2> where, targetThen;
    const double start = w.Now();
    // The state of the six lasers in the frame before. Comparing with it records a laser once,
    // when it turns on, and not in the frames it stays on.
    std::vector<bool> was(6, false);
    // The limit of 12 s keeps a routine that never finishes from hanging the test.
    while (b.action->skillOn && w.Now() - start < 12.0) {
        // The target walks up 2 units a second.
        b.target->transform().setPosition(b.target->transform().position() + rt::Vec2{0.0f, 2.0f * kBossActionsFrame});
        w.Run(kBossActionsFrame, kBossActionsFrame);
        for (int i = 0; i < 6; ++i) {
            rt::GameObject* laser = b.action->greenLazerObjs.At(i);
            const bool on = laser->activeSelf();
            if (on && !was[static_cast<std::size_t>(i)]) {
                calls.push_back(w.Now() - start);
                where.push_back(laser->transform().position());
                // Taken in the same frame as the laser's own position, since the target keeps
                // moving and a later reading would no longer match.
                targetThen.push_back(b.target->transform().position());
                EXPECT_EQ(laser->getComponent<EnemyGreenLazer>()->damage, rt::BigInt(152));
            }
            was[static_cast<std::size_t>(i)] = on;
        }
    }
    // The number is asserted first because the loop below reads four entries from both lists.
    ASSERT_EQ(calls.size(), 4u);
    // All the waits scale here, the wind-up included: the first laser comes at 2.23 s at factor 1
    // and at 4.46 s at factor 2.
    const double expected[] = {2.23 * f, 2.63 * f, 3.01 * f, 3.41 * f};
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectAt(calls[i], expected[i], "a storm laser");
        // Random offsets are 0 with the draws' fallback: on the target where it stands then.
        EXPECT_NEAR(where[i].y, targetThen[i].y, 0.02f);
    }
    // At factor 1 the first and the last call lie 1.18 s apart, in which the target climbs about
    // 2.4 units. A storm aimed once at its start would fail this.
    EXPECT_GT(where[3].y, where[0].y + 1.0f) << "a moving target is followed";
}

INSTANTIATE_TEST_SUITE_P(Speeds, DruidTimeline, kSpeeds, test_support::CaseName{});

TEST(DruidLasers, CallNothingWhenThePoolIsFull) {
    CasterWorld w;
    auto b = w.AddCaster<DruidMonsterAction>();
    ASSERT_EQ(b.action->greenLazerObjs.Size(), 6);
    // Takes the slots one after another and asserts each call, so the refusal below can be put
    // down to the full pool.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(b.action->CallLaser(1.0f, 1.0));
    EXPECT_FALSE(b.action->CallLaser(1.0f, 1.0)) << "six active lasers: nothing more";

    // The close attack plays on and steps, with no laser.
    const BossDecision d = b.action->DecideOnce();
    EXPECT_EQ(d, BossDecision::Melee);
    Timeline t(w);
    t.Watch("attack over", [&] { return !b.action->attackOn; });
    t.Run(2.5f);
    // The parts add up to 1.72 s, so the attack keeps its full length although it finds no free
    // laser.
    ExpectAt(t.At("attack over"), 0.52 + 0.31 + 0.04 + 0.35 + 0.5, "the close attack");
}

TEST(DruidLasers, StrikeThePlayerInsideOnce) {
    CasterWorld w2;
    auto d2 = w2.AddCaster<DruidMonsterAction>();
    w2.PlacePlayer({10.0f, 10.0f});
    d2.info->targetObj = nullptr;
    // The laser is aimed at the target, half a unit below the player, so the player is caught by
    // its area without being the one aimed at.
    d2.target->transform().setPosition({10.0f, 9.5f});
    d2.info->targetObj = d2.target;
    ASSERT_TRUE(d2.action->CallLaser(1.0f, 1.0));
    EnemyGreenLazer* laser = d2.action->greenLazerObjs.At(0)->getComponent<EnemyGreenLazer>();
    const std::int64_t hp = w2.PlayerHp();
    // The two runs bracket the moment of the strike: nothing may happen by 0.74 s and the damage
    // must have come by 0.84 s.
    w2.Run(0.74f, kBossActionsFrame);
    EXPECT_EQ(w2.PlayerHp(), hp) << "harmless during the warning";
    w2.Run(0.1f, kBossActionsFrame);
    EXPECT_LT(w2.PlayerHp(), hp) << "struck when the collider turns on";
    const std::int64_t after = w2.PlayerHp();
    // Enters the collider a second time by hand, which tests the laser's own memory of whom it has
    // struck.
    laser->onTriggerEnter2D(*HitBoxOf(*w2.world.playerObj));
    EXPECT_EQ(w2.PlayerHp(), after) << "never twice by one laser";
}

TEST(DruidLasers, DisableSkillClearsTheFloorButTheStormGoesOn) {
    CasterWorld w;
    auto b = w.AddCaster<DruidMonsterAction>();
    StartSkill(w, *b.action);
    // At 2.7 s the calls of 2.23 s and 2.63 s have been made, and those of 3.01 s and 3.41 s are
    // still to come.
    w.Run(2.7f, kBossActionsFrame);
    ASSERT_EQ(ActiveCount(b.action->greenLazerObjs), 2);
    b.action->DisableSkill();
    EXPECT_EQ(ActiveCount(b.action->greenLazerObjs), 0);
    EXPECT_TRUE(b.action->skillOn);
    // Runs on to 3.7 s, past both remaining calls. The two cleared lasers are not brought back, so
    // the count is 2 and not 4.
    w.Run(1.0f, kBossActionsFrame);
    EXPECT_EQ(ActiveCount(b.action->greenLazerObjs), 2) << "the remaining two are called down";
}

// ---------------------------------------------------------------- the fire witch's storm

struct StormCase {
    const char* name;
    int busy;  // slots 0 .. busy - 1 taken before the storm
    // The pool slots expected in the order they are used; their number also sets the expected
    // length of the storm.
    std::vector<int> slots;
};
void PrintTo(const StormCase& c, std::ostream* os) { *os << c.name; }

class FireWitchStorm : public ::testing::TestWithParam<StormCase> {};

TEST_P(FireWitchStorm, TakesIncreasingSlotsAndEndsEarlyWhenTheyRunOut) {
    const StormCase& c = GetParam();
    CasterWorld w;
    auto b = w.AddCaster<FireWitchMonsterAction>({}, {3.0f, 0.0f});
    ASSERT_EQ(b.action->fireExplosionObjs.Size(), 15);
    // Activating an object by hand is enough to make its slot count as taken.
    for (int i = 0; i < c.busy; ++i) b.action->fireExplosionObjs.At(i)->setActive(true);
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    Timeline t(w);
    t.Watch("skill over", [&] { return !b.action->skillOn; });
    t.Run(7.0f);
    // A full storm has 13 bursts. With slots 0 to 2 busy the search starts at 3 and reaches 14,
    // the last of the 15, after twelve bursts, so the storm stops one short.
    EXPECT_EQ(b.action->lastStormSlots, c.slots);
    const double placing = 0.1 * static_cast<double>(c.slots.size());
    // Thirteen bursts give 3.5 + 1.3 + 1.3 + 0.8 = 6.9 s and twelve give 6.8 s. The tolerance is
    // wider because 0.1 s is 51.2 frames: rounding up thirteen times already costs about 0.02 s.
    ExpectAt(t.At("skill over"), 3.5 + placing + 1.3 + 0.8, "the storm's length", 0.05);
    // Bursts 0, 4, 8, 12 land within a unit of the target.
    const rt::Vec2 target = b.target->transform().position();
    for (std::size_t k = 0; k < c.slots.size(); k += 4) {
        const rt::Vec2 at = b.action->fireExplosionObjs.At(c.slots[k])->transform().position();
        // The spread is limited on x and y separately, so a burst may lie in the corner of the
        // square, farther than one unit away.
        EXPECT_LE(std::abs(at.x - target.x), 1.0f + 1e-4f) << "burst " << k;
        EXPECT_LE(std::abs(at.y - target.y), 1.0f + 1e-4f) << "burst " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FireWitchStorm,
    ::testing::Values(StormCase{"fifteen free slots", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      StormCase{"slots 0 to 2 busy", 3, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}),
    test_support::CaseName{});

TEST(FireWitchBlasts, TheCloseBlastLandsOnTheTargetAndBurnsOnce) {
    CasterWorld w;
    auto b = w.AddCaster<FireWitchMonsterAction>({}, {3.0f, 0.0f});
    // The player stands exactly where the blast is aimed, so the damage below does not depend on
    // the size of the blast.
    w.PlacePlayer(b.target->transform().position());
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Melee);
    w.Run(0.56f, kBossActionsFrame);
    rt::GameObject* blast = b.action->fireExplosionObjs.At(0);
    ASSERT_TRUE(blast->activeSelf());
    const rt::Vec2 at = blast->transform().position();
    EXPECT_NEAR(at.x, b.target->transform().position().x, 1e-4f);
    EXPECT_NEAR(at.y, b.target->transform().position().y, 1e-4f);
    const std::int64_t hp = w.PlayerHp();
    // The health was read with the blast already visible, so the loss must fall between 0.56 s and
    // 1.31 s after the decision.
    w.Run(0.75f, kBossActionsFrame);
    EXPECT_LT(w.PlayerHp(), hp) << "burnt when the burst comes";
    const std::int64_t after = w.PlayerHp();
    // The explosion is entered again by hand; a repeated contact must not burn the player a second
    // time.
    blast->getComponent<EnemyExplosionFloor>()->onTriggerEnter2D(*HitBoxOf(*w.world.playerObj));
    EXPECT_EQ(w.PlayerHp(), after) << "never twice by one explosion";
}

// ---------------------------------------------------------------- the warlock's casts

TEST(WarlockCasts, BigBallsAreLargerSlowerAndStronger) {
    CasterWorld w;
    auto b = w.AddCaster<WarlockMonsterAction>();
    ASSERT_EQ(b.action->fireBallObjs.Size(), 8);
    ASSERT_TRUE(b.action->SetFireBall(0));
    ASSERT_TRUE(b.action->SetBigFireBall(3));
    auto* normal = b.action->fireBallObjs.At(0)->getComponent<EnemyFireBall>();
    // Slots follow the order of casting and not the hand: the big ball comes from hand 3 but sits
    // in slot 1.
    auto* big = b.action->fireBallObjs.At(1)->getComponent<EnemyFireBall>();
    EXPECT_FLOAT_EQ(normal->mulSpeed, 1.8f);
    EXPECT_FLOAT_EQ(big->mulSpeed, 1.2f);
    EXPECT_EQ(normal->damage, rt::BigInt(100));
    // Half as much again as the normal ball's 100, while its speed factor drops from 1.8 to 1.2.
    EXPECT_EQ(big->damage, rt::BigInt(150));
    EXPECT_NEAR(big->transform().localScale().x, normal->transform().localScale().x * 1.4f, 1e-4f);
    const rt::Vec2 hand = b.action->handTfs[3]->position();
    EXPECT_NEAR(big->transform().position().x, hand.x, 1e-4f) << "from hand 3";
}

TEST(WarlockCasts, NothingWithEightInTheAirOrFromAHandItHasNot) {
    CasterWorld w;
    auto b = w.AddCaster<WarlockMonsterAction>();
    // Hands run from 0 to 3, so 4 and -1 are the first values outside the range at either end.
    EXPECT_FALSE(b.action->SetFireBall(4)) << "refused";
    EXPECT_FALSE(b.action->SetBigFireBall(-1));
    EXPECT_EQ(ActiveCount(b.action->fireBallObjs), 0);
    // i % 4 goes round the hands twice, which puts eight balls in the air and fills the pool.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(b.action->SetFireBall(i % 4));
    // The accepted casts may still be sounding, so the source is stopped first; whatever plays
    // afterwards could only come from the refused cast.
    b.action->sound->stop();
    EXPECT_FALSE(b.action->SetFireBall(0));
    EXPECT_FALSE(b.action->sound->isPlaying()) << "no sound either";
    b.action->DisableSkill();
    EXPECT_EQ(ActiveCount(b.action->fireBallObjs), 0);
}

TEST(WarlockCasts, TheAnimationsCastAndOnlyTheLastWaitOfTheSkillCanBeCut) {
    CasterWorld w;
    auto b = w.AddCaster<WarlockMonsterAction>();
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    Timeline t(w);
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    // Stops just after the armour's end at 3.08 s, so the last wait has hardly begun and the push
    // below falls inside it.
    t.Run(3.1f);
    ExpectAt(t.At("armour off"), 0.84 + 0.04 + 2.2, "the skill's armoured part");
    EXPECT_EQ(ActiveCount(b.action->fireBallObjs), 4) << "the skill animation's four casts";
    // Called once the armour is off, so the flag that stays set shows that clearing the skill's
    // objects does not end the routine; the push does.
    b.action->DisableSkill();
    EXPECT_TRUE(b.action->skillOn) << "the routine runs on";
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn) << "a push in the last 0.6 s ends it";
}

// ---------------------------------------------------------------- the templates

TEST(CasterBossTemplates, EveryTowerBossAndTheBonusBossCarryOneBehaviourWithFullPools) {
    CasterWorld w;
    // The templates have to be registered before a boss can be instantiated by its path.
    RegisterMonsterTemplates();
    for (int tower = 0; tower < kMonsterTowerCount; ++tower) {
        for (int kind = 0; kind < kTowerBossKinds; ++kind) {
            SCOPED_TRACE(TowerBossTemplatePath(tower, kind));
            rt::GameObject* m = w.world.scene.instantiate(TowerBossTemplatePath(tower, kind), {40.0f, 0.0f}, w.world.monsters);
            ASSERT_NE(m, nullptr);
            // The lookup goes by the base class, so it counts whichever behaviour the boss has. A
            // second one on the same object would bring a second set of decisions.
            EXPECT_EQ(m->getComponents<BossMonsterAction>().size(), 1u);
            // A boss matches the lookup for its own behaviour and skips the others, so the pool
            // sizes are checked without a list of which tower has which boss.
            if (auto* a = m->getComponent<FireWizardMonsterAction>()) {
                EXPECT_EQ(a->fireBallObjs.Size(), 6);
            }
            if (auto* a = m->getComponent<WarlockMonsterAction>()) {
                EXPECT_EQ(a->fireBallObjs.Size(), 8);
                for (rt::Transform* hand : a->handTfs) EXPECT_NE(hand, nullptr);
            }
            if (auto* a = m->getComponent<DruidMonsterAction>()) {
                EXPECT_EQ(a->greenLazerObjs.Size(), 6);
            }
            if (auto* a = m->getComponent<FireWitchMonsterAction>()) {
                EXPECT_EQ(a->fireExplosionObjs.Size(), 15);
            }
            if (auto* a = m->getComponent<DarkWomanMonsterAction>()) {
                EXPECT_EQ(a->spikeGroundObjs.Size(), 6);
            }
            // Removes the boss before the next one is made, so they do not pile up at the same
            // spot in the scene.
            w.world.scene.destroy(m);
        }
    }
    rt::GameObject* bonus = w.world.scene.instantiate(kBonusBossPath, {40.0f, 0.0f}, w.world.monsters);
    ASSERT_NE(bonus, nullptr);
    EXPECT_NE(bonus->getComponent<BonusMonsterInfo>(), nullptr);
    // The bonus boss fights with the druid's behaviour under its own info class, so a change to
    // the druid's actions reaches it too.
    EXPECT_NE(bonus->getComponent<DruidMonsterAction>(), nullptr);
}

// The casters' hazards and fireballs in the scene (the world's own effect pools fill up over
// its first frames on their own).
int CasterObjects(const rt::Scene& scene) {
    // Counts by name prefix in two places, the scene's roots and the direct children of "Effects".
    // A pooled object parented anywhere else would be missed.
    int n = 0;
    for (const rt::GameObject* o : scene.roots())
        if (o->name().starts_with("Enemy")) ++n;
    if (const rt::GameObject* effects = scene.find("Effects"))
        for (const rt::GameObject* o : effects->children())
            if (o->name().starts_with("Enemy")) ++n;
    return n;
}

TEST(CasterBossTemplates, AFightMakesNoObjects) {
    CasterWorld w;
    auto witch = w.AddCaster<FireWitchMonsterAction>({}, {3.0f, 0.0f});
    auto warlock = w.AddCaster<WarlockMonsterAction>({0.0f, 10.0f});
    const int before = CasterObjects(w.world.scene);
    // Fifteen explosions and eight fireballs make 23, all present before the first cast.
    EXPECT_EQ(before, 15 + 8) << "the pools, made with their bosses";
    StartSkill(w, *witch.action);
    StartSkill(w, *warlock.action);
    // Four seconds take the warlock through his armoured part, which ends near 3.08 s with four
    // balls cast. An unchanged count shows that the casts reuse pooled objects and neither create
    // nor destroy any.
    w.Run(4.0f, kBossActionsFrame);
    EXPECT_EQ(CasterObjects(w.world.scene), before);
}

}  // namespace
}  // namespace game::test
