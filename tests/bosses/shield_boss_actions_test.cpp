// The five bosses that wait out an other-world shield, on a fixed game clock: the shield gate and
// the decision gates, the dark knight's fire swords, the ice wizard's waves and snow field, the
// storm mage's bolts and storm, the red hood axe's orbs and explosions and the unknown being's
// shock and shooters, at animation speeds 1 and 2 where a wait scales.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/animator.h"
#include "player/char_controller.h"
#include "settings/audio/sound_effect_manager.h"
#include "shield_boss_test_world.h"
#include "support/case_name.h"
#include "support/frame_timeline.h"

namespace game::test {
namespace {

// One frame is 5 ms, so the usual 0.03 s of lateness allowed in ExpectAt is six frames. A coarser
// step would make waits end later and could push correct timings out of their windows.
constexpr float kFrame = 1.0f / 200.0f;

class Timeline : public FrameTimeline<ShieldBossWorld> {
public:
    explicit Timeline(ShieldBossWorld& w) : FrameTimeline(w, kFrame) {}
};

// The window is one-sided because a wait can only be noticed on a frame after it has run out. An
// expected 7.0 passes from 6.9999 to 7.03: the 1e-4 below absorbs rounding, not a wait that ends a
// frame early. Both bounds are EXPECT, so the test goes on and reports its other checks.
void ExpectAt(double actual, double expected, const char* what, double late = 0.03) {
    EXPECT_GE(actual, expected - 1e-4) << what;
    EXPECT_LE(actual, expected + late) << what;
}

struct SpeedCase {
    const char* name;
    // Handed to SetSpeed before the skill starts. The times expected in the tests are the same for
    // both values, so a wait that begins to scale with speed fails the speed 2 case.
    float fix;  // aniSpeedFixValue
};
// GoogleTest finds PrintTo by argument-dependent lookup, so each overload must stay in the
// namespace of its case type. Without it a failing case would be printed as raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
// Shared by the four skill suites that run once per speed. Names must differ within a table, as
// GoogleTest refuses duplicate parameter names in one instantiation.
const auto kSpeeds = ::testing::Values(SpeedCase{"speed 1", 1.0f}, SpeedCase{"speed 2", 2.0f});

// Opens the skill's gate (the seventh counted second and a first roll of 0) and decides once.
template <class Action>
BossDecision StartSkill(ShieldBossWorld& w, Action& action) {
    // Seven is the lowest count used here that lets a skill through: the decision table has the
    // knight refuse at 6 and cast at 7. The roll must be queued before DecideOnce, which draws it.
    // The caller has to check the returned decision, since nothing is asserted here.
    action.delayCnt = 7;
    w.world.random.pushInt(0);
    return action.DecideOnce();
}

// ---------------------------------------------------------------- the shield gate

enum class Boss { DarkKnight, IceWizard, StormMage, RedHoodAxe, UnknownBeing };

// One row of the shield table. A row with charges left expects no decision, whatever else would
// allow one.
struct ShieldCase {
    const char* name;
    Boss boss;
    int charges;
    bool approachRunning;  // an approach was started before the shield went up
    bool decides;
};
void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }

// A template because each boss is a class of its own, while the steps are the same. DecideOnce is
// called directly and no frame is run, so the shield state is the only thing that changes between
// the two decisions.
template <class Action>
void CheckShield(const ShieldCase& c) {
    ShieldBossWorld w;
    // Far enough for every one of them to walk.
    auto b = w.AddShieldBoss<Action>({}, {9.0f, 0.0f});
    // ASSERT returns from this helper only, not from the test that called it. That is enough here
    // because the switch in the caller does nothing after the call.
    ASSERT_NE(b.action, nullptr);
    b.action->scanDist = 30.0f;
    // Twenty is well past every count at which the decision table lets a skill through, so the
    // wait between skills cannot be the reason for a None.
    b.action->delayCnt = 20;
    // An approach under way (without a path it would end at once: its flag stands for it).
    if (c.approachRunning) b.action->moveOn = true;
    // The returned pointer is kept so that the charges can be taken away below without going
    // through any hits.
    OtherWorldBossMonsterInfo* shield = w.GiveShield(b, c.charges);
    // The target comes within reach: an open gate swings or casts.
    b.target->transform().setPosition(b.action->pivotTf->position() + rt::Vec2{1.0f, 0.0f});
    w.world.random.pushInt(0);
    const BossDecision d = b.action->DecideOnce();
    // Only whether something was decided is compared. Which action it is may differ from boss to
    // boss, since the target stands one unit from the pivot and each has its own reach.
    EXPECT_EQ(d != BossDecision::None, c.decides);
    if (c.approachRunning) {
        EXPECT_TRUE(b.action->moveOn) << "the gate stops no running approach";
    }
    if (c.charges > 0) {
        // The last charge breaks: the very next tick decides.
        shield->shieldCount = 0;
        // The same value as the roll queued for the first decision, so it makes no difference
        // whether the closed gate drew that one or left it in the queue.
        w.world.random.pushInt(0);
        EXPECT_NE(b.action->DecideOnce(), BossDecision::None) << "resumes at the first tick after the last break";
    }
}

// Empty, but needed: TEST_P takes the suite's parameter type from this class.
class ShieldGate : public ::testing::TestWithParam<ShieldCase> {};

// The enum in the row is turned into a template argument here, because a table row cannot carry a
// type. A new boss needs an enumerator, a case in this switch and its own rows; without the case
// its rows would pass without checking anything.
TEST_P(ShieldGate, NoDecisionWhileChargesAreLeft) {
    const ShieldCase& c = GetParam();
    switch (c.boss) {
        case Boss::DarkKnight: CheckShield<DarkKnightMonsterAction>(c); break;
        case Boss::IceWizard: CheckShield<IceWizardMonsterAction>(c); break;
        case Boss::StormMage: CheckShield<StormMageMonsterAction>(c); break;
        case Boss::RedHoodAxe: CheckShield<RedHoodAxeMonsterAction>(c); break;
        case Boss::UnknownBeing: CheckShield<UnknownBeingMonsterAction>(c); break;
    }
}

// Three rows for each boss: four charges, one charge with an approach under way, and none. One
// charge blocks just as four do, so the gate asks whether any are left and not how many.
INSTANTIATE_TEST_SUITE_P(
    Table, ShieldGate,
    ::testing::Values(ShieldCase{"knight four charges", Boss::DarkKnight, 4, false, false},
                      ShieldCase{"knight one charge walking", Boss::DarkKnight, 1, true, false},
                      ShieldCase{"knight no charge", Boss::DarkKnight, 0, false, true},
                      ShieldCase{"ice wizard four charges", Boss::IceWizard, 4, false, false},
                      ShieldCase{"ice wizard one charge walking", Boss::IceWizard, 1, true, false},
                      ShieldCase{"ice wizard no charge", Boss::IceWizard, 0, false, true},
                      ShieldCase{"storm mage four charges", Boss::StormMage, 4, false, false},
                      ShieldCase{"storm mage one charge walking", Boss::StormMage, 1, true, false},
                      ShieldCase{"storm mage no charge", Boss::StormMage, 0, false, true},
                      ShieldCase{"red hood four charges", Boss::RedHoodAxe, 4, false, false},
                      ShieldCase{"red hood one charge walking", Boss::RedHoodAxe, 1, true, false},
                      ShieldCase{"red hood no charge", Boss::RedHoodAxe, 0, false, true},
                      ShieldCase{"unknown being four charges", Boss::UnknownBeing, 4, false, false},
                      ShieldCase{"unknown being one charge walking", Boss::UnknownBeing, 1, true, false},
                      ShieldCase{"unknown being no charge", Boss::UnknownBeing, 0, false, true}),
    test_support::CaseName{});

// A plain TEST may share the name ShieldGate, since the instantiated suite runs under the prefix
// Table. GiveShield is not called, so the shield pointer stays null, and the gate has to read null
// as open instead of following it.
TEST(ShieldGate, ATowerBossCarriesNoChargesAndDecides) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<DarkKnightMonsterAction>({}, {1.0f, 0.0f});
    EXPECT_EQ(b.action->otherWorldBossMonsterInfo.get(), nullptr) << "the tower template's plain boss state";
    EXPECT_EQ(b.action->DecideOnce(), BossDecision::Melee);
}

// ---------------------------------------------------------------- the decision gates

struct GateCase {
    const char* name;
    Boss boss;
    float distanceOverReach1;  // the target's distance in units of attackDist[1]
    // Together with the rolls this chooses the branch: too low and no roll can cast, high enough
    // and a second roll is allowed after the first has failed.
    int delayCnt;
    // Queued in this order. In {4, 7} the 4 fails the first roll and the 7 is there for the
    // second. A trailing 0 in a row that expects no skill would cast if it were drawn, so it
    // proves that no second roll is made.
    std::vector<int> rolls;
    bool skill;
    // When set, the decision must be exactly StartApproach. When clear, a row without a skill
    // checks only that no skill was cast, not what was chosen instead.
    bool far;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

// No shield is given, so distance, count and rolls alone decide. The distance is scaled by the
// boss's own Reach(1), which lets one table serve bosses of different reach.
template <class Action>
void CheckGate(const GateCase& c) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<Action>();
    ASSERT_NE(b.action, nullptr);
    b.action->scanDist = 30.0f;
    // Distances are measured from the boss's own position.
    b.target->transform().setPosition(b.obj->transform().position() + rt::Vec2{c.distanceOverReach1 * b.action->Reach(1), 0.0f});
    // Set after the boss has been placed and before the single decision. No frame runs in between,
    // so the count cannot move on by itself.
    b.action->delayCnt = c.delayCnt;
    for (int r : c.rolls) w.world.random.pushInt(r);
    const BossDecision d = b.action->DecideOnce();
    EXPECT_EQ(d == BossDecision::Skill, c.skill);
    // The flag has to agree with the returned decision at once, before any frame has run.
    EXPECT_EQ(b.action->skillOn, c.skill);
    if (c.far) {
        EXPECT_EQ(d, BossDecision::StartApproach);
    }
}

class ShieldBossDecision : public ::testing::TestWithParam<GateCase> {};

TEST_P(ShieldBossDecision, CastsByDelayAndRolls) {
    const GateCase& c = GetParam();
    switch (c.boss) {
        case Boss::DarkKnight: CheckGate<DarkKnightMonsterAction>(c); break;
        case Boss::IceWizard: CheckGate<IceWizardMonsterAction>(c); break;
        case Boss::StormMage: CheckGate<StormMageMonsterAction>(c); break;
        case Boss::RedHoodAxe: CheckGate<RedHoodAxeMonsterAction>(c); break;
        case Boss::UnknownBeing: CheckGate<UnknownBeingMonsterAction>(c); break;
    }
}

// The rows sit on the edges. On the first roll 3 casts and 4 does not; on the second 7 casts and 8
// does not. The second roll is refused to the ice wizard at 10 and to the red hood at 9, yet
// granted to the red hood at 10, so that boss gets it earlier. A distance of 1.5 reaches is near
// enough to cast, while exactly 2.0 already counts as far.
INSTANTIATE_TEST_SUITE_P(
    Table, ShieldBossDecision,
    ::testing::Values(GateCase{"knight exactly twice the skill reach is far", Boss::DarkKnight, 2.0f, 20, {0}, false, true},
                      GateCase{"knight delay 6 never casts", Boss::DarkKnight, 1.5f, 6, {0, 0}, false, false},
                      GateCase{"knight delay 7 roll 3", Boss::DarkKnight, 1.5f, 7, {3}, true, false},
                      GateCase{"knight delay 11 second roll 7", Boss::DarkKnight, 1.5f, 11, {4, 7}, true, false},
                      GateCase{"ice wizard delay 10 no second roll", Boss::IceWizard, 1.5f, 10, {4, 0}, false, false},
                      GateCase{"storm mage delay 11 second roll 8", Boss::StormMage, 1.5f, 11, {4, 8}, false, false},
                      GateCase{"red hood delay 9 first roll casts", Boss::RedHoodAxe, 1.5f, 9, {3}, true, false},
                      GateCase{"red hood delay 9 no second roll", Boss::RedHoodAxe, 1.5f, 9, {4, 0}, false, false},
                      GateCase{"red hood delay 10 second roll 7", Boss::RedHoodAxe, 1.5f, 10, {4, 7}, true, false},
                      GateCase{"unknown being delay 11 second roll 7", Boss::UnknownBeing, 1.5f, 11, {9, 7}, true, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the dark knight

TEST(DarkKnightSwords, FanOutAndFlyInPairsOutermostFirst) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<DarkKnightMonsterAction>();
    ASSERT_EQ(b.action->fireSwordObjs.Size(), 6);
    b.action->SetFireSworbs();
    // The swords need time to spread to their places. Checked sooner, they would still be on the
    // way to their offsets.
    w.Run(0.35f, kFrame);
    ASSERT_EQ(ActiveCount(b.action->fireSwordObjs), 6);
    // Read after the run, so that the expected places follow from where the hit box is now.
    const rt::Vec2 base = b.action->hitBoxTf->position() + rt::Vec2{0.0f, 3.0f};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const rt::Vec2 at = b.action->fireSwordObjs.At(i)->transform().position();
        EXPECT_NEAR(at.x, base.x + DarkKnightMonsterAction::kSwordOffsets[static_cast<std::size_t>(i)].x, 0.01f);
        EXPECT_NEAR(at.y, base.y + DarkKnightMonsterAction::kSwordOffsets[static_cast<std::size_t>(i)].y, 0.01f);
        EXPECT_FALSE(b.action->fireSwords[static_cast<std::size_t>(i)]->Dashing()) << "aiming, harmless";
    }
    // Launched swords are told apart by their damage, which a launch sets to 200. The list is
    // built anew at each call and in rising index order, so it can be compared directly with {4,
    // 5}.
    auto launched = [&] {
        std::vector<int> out;
        for (int i = 0; i < 6; ++i)
            if (b.action->fireSwords[static_cast<std::size_t>(i)]->damage == rt::BigInt(200)) out.push_back(i);
        return out;
    };
    b.action->AttackFireSwords();
    EXPECT_EQ(launched(), (std::vector<int>{4, 5})) << "2 x the attack power";
    b.action->AttackFireSwords();
    b.action->AttackFireSwords();
    // Three launches of two swords use up all six. The counter is checked separately because it
    // goes on rising when there is nothing left to throw.
    EXPECT_EQ(launched().size(), 6u);
    EXPECT_EQ(b.action->SwordCnt, 3);
    b.action->AttackFireSwords();
    EXPECT_EQ(b.action->SwordCnt, 4) << "a fourth launch hurls nothing but counts";
}

TEST(DarkKnightSwords, ASwordPiercesAndHurtsEachPartyOncePerLaunch) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<DarkKnightMonsterAction>();
    // The ally stands 30 units below, away from the fight, so that its hits come from the direct
    // trigger calls below and not from a sword in flight.
    RecordingAlly* ally = w.AddAlly({0.0f, -30.0f});
    rt::Collider2D* allyBox = ShieldBossWorld::HitBoxOf(ally->gameObject());
    b.action->SetFireSworbs();
    w.Run(0.35f, kFrame);
    b.action->AttackFireSwords();
    // Index 5 belongs to the outermost pair, the one the first launch throws.
    EnemyFireSword* sword = b.action->fireSwords[5].get();
    // Draw-back and standstill take 0.5 s together, so 0.6 s is about 0.1 s into the dash. A touch
    // before that would test an aiming sword, which does no harm.
    w.Run(0.6f, kFrame);
    ASSERT_TRUE(sword->Dashing()) << "the dash after 0.2 s of draw-back and 0.3 s still";
    const std::int64_t hp = w.PlayerHp();
    sword->onTriggerEnter2D(*w.PlayerHitBox());
    const std::int64_t afterFirst = w.PlayerHp();
    // The second touch on the player comes 0.3 s later in the same flight, so the limit has to
    // last for the whole launch and not just for a frame.
    w.Run(0.3f, kFrame);
    sword->onTriggerEnter2D(*w.PlayerHitBox());
    sword->onTriggerEnter2D(*allyBox);
    sword->onTriggerEnter2D(*allyBox);
    EXPECT_LT(afterFirst, hp);
    EXPECT_EQ(w.PlayerHp(), afterFirst) << "at most once a launch";
    ASSERT_EQ(ally->hits.size(), 1u);
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(200));
    // The length alone is compared, because the direction depends on where the sword was aimed.
    EXPECT_NEAR(ally->hits[0].direc.length(), 3000.0f, 1.0f);
    EXPECT_TRUE(sword->gameObject().activeSelf()) << "a hit does not end the flight";
    b.action->DisableSkill();
    EXPECT_EQ(ActiveCount(b.action->fireSwordObjs), 0) << "DisableSkill hides flying swords at once";
}

class DarkKnightSkill : public ::testing::TestWithParam<SpeedCase> {};

// One push is tried on each side of the end of the super armour. The one at 6.0 s must do nothing
// and the one at 7.05 s must end the skill. The run has to pass 7.03 s, the end of the window
// allowed for the armour, and still stop inside the tail, which lasts 1 s at speed 1 and 2 s at
// speed 2.
TEST_P(DarkKnightSkill, LastsSevenSecondsAndOnlyItsTailCanBeCut) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<DarkKnightMonsterAction>();
    ShieldBossWorld::SetSpeed(b, GetParam().fix);
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    Timeline t(w);
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    t.Watch("done", [&] { return !b.action->skillOn; });
    t.Watch("swords out", [&] { return ActiveCount(b.action->fireSwordObjs) == 6; });
    t.Run(6.0f);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn) << "super armour holds for 7 s";
    t.Run(1.05f);
    ExpectAt(t.At("armour off"), 7.0, "delayCnt 0 and super armour off after 7 s");
    EXPECT_GE(t.At("swords out"), 0.0) << "the animation conjured the fan";
    EXPECT_EQ(b.action->SwordCnt, 3) << "and launched three pairs";
    EXPECT_EQ(b.action->delayCnt, 0);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn) << "the last aniSpeedFixValue seconds are cut by a push";
}

INSTANTIATE_TEST_SUITE_P(Speeds, DarkKnightSkill, kSpeeds, test_support::CaseName{});

// ---------------------------------------------------------------- the ice wizard

TEST(IceWizardWaves, AStrongWaveIsLargerFartherFasterAndHarder) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<IceWizardMonsterAction>({}, {0.0f, 4.0f});
    // With the pivot on the boss's own position the target lies straight above it, so the aim is
    // (0, 1). The y of attackDir is then its whole length, and the distances can be measured from
    // the boss.
    b.action->pivotTf->setLocalPosition({});
    b.action->SetAttackBox();
    // Called while the first wave is still active, so this one has to take the next pool entry,
    // index 1. With the order swapped, plain and strong below would be the wrong way round.
    b.action->SetChainAttackBox();
    rt::GameObject* plain = b.action->iceGeomgiObjs.At(0);
    rt::GameObject* strong = b.action->iceGeomgiObjs.At(1);
    ASSERT_TRUE(plain->activeSelf() && strong->activeSelf());
    const rt::Vec2 boss = b.obj->transform().position();
    EXPECT_NEAR(rt::Vec2::distance(plain->transform().position(), boss), 1.0f, 1e-3f);
    EXPECT_NEAR(rt::Vec2::distance(strong->transform().position(), boss), 1.2f, 1e-3f);
    EXPECT_NEAR(strong->transform().localScale().x / plain->transform().localScale().x, 1.25f, 1e-4f);
    auto* p = plain->getComponent<EnemyIceGeomgi>();
    auto* s = strong->getComponent<EnemyIceGeomgi>();
    EXPECT_NEAR(p->attackDir.y, 1.0f, 1e-4f);
    // attackDir is not a unit vector: its length carries the strength of the wave, 1.0 for a plain
    // one and 1.6 for a strong one.
    EXPECT_NEAR(s->attackDir.y, 1.6f, 1e-4f) << "1.6 x as fast and as hard";
    EXPECT_EQ(p->damage, rt::BigInt(100));
    EXPECT_EQ(s->damage, rt::BigInt(170));
    EXPECT_NEAR(plain->transform().up().y, 1.0f, 1e-3f) << "its up axis along the aim";
}

// With no direction to aim in, the vector must stay exactly zero. A division by its length would
// give NaN, which fails the equality too. The x scale is compared exactly as well, since facing is
// held in its sign.
TEST(IceWizardWaves, ATargetOnThePivotGivesAStillWave) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<IceWizardMonsterAction>({}, {0.0f, 0.0f});
    const float scaleX = b.obj->transform().localScale().x;
    b.action->SetAttackBox();
    auto* wave = b.action->iceGeomgiObjs.At(0)->getComponent<EnemyIceGeomgi>();
    EXPECT_EQ(wave->attackDir.length(), 0.0f);
    EXPECT_EQ(b.obj->transform().localScale().x, scaleX) << "no turn";
}

TEST(IceWizardWaves, AWaveFreezesOnceAndALaterWaveHitsAgain) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<IceWizardMonsterAction>();
    RecordingAlly* ally = w.AddAlly({0.0f, -30.0f});
    rt::Collider2D* allyBox = ShieldBossWorld::HitBoxOf(ally->gameObject());
    b.action->SetAttackBox();
    // Both waves are driven by hand with no frame in between, so the single hit per wave cannot
    // come from a time limit. Each wave keeps its own record of whom it has hit, which is why the
    // second one hurts the same ally again.
    auto* first = b.action->iceGeomgiObjs.At(0)->getComponent<EnemyIceGeomgi>();
    first->onTriggerEnter2D(*w.PlayerHitBox());
    EXPECT_TRUE(w.world.controller->GetFrozenIng()) << "frozen for 2 s";
    first->onTriggerEnter2D(*allyBox);
    first->onTriggerEnter2D(*allyBox);
    b.action->SetAttackBox();
    b.action->iceGeomgiObjs.At(1)->getComponent<EnemyIceGeomgi>()->onTriggerEnter2D(*allyBox);
    ASSERT_EQ(ally->hits.size(), 2u) << "once per wave";
    EXPECT_TRUE(ally->hits[0].frozen && ally->hits[1].frozen);
    // Just 0.05 s past the life of 1.3 s. The pool reuses inactive objects, so a wave that stayed
    // active would block its entry.
    w.Run(1.35f, kFrame);
    EXPECT_FALSE(b.action->iceGeomgiObjs.At(0)->activeSelf()) << "back in the pool 1.3 s after its arming";
}

TEST(IceWizardSnowField, FourFreezingHitsAndAPushAtEveryOtherSubTick) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<IceWizardMonsterAction>({0.0f, 0.0f});
    // Close to the boss and to its right, inside the field for as long as it lies. That side is
    // also why each counted push must have a positive x.
    RecordingAlly* ally = w.AddAlly({1.0f, 0.5f});
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    // The field is laid 1.1 s in and lies for 6.5 s, so it is gone at 7.6 s. Eight seconds cover
    // all of its touches.
    w.Run(8.0f, kFrame);
    int damaging = 0, pushes = 0;
    for (const auto& h : ally->hits) {
        // The skill animation's strong waves hit too (1.6 x 4000): only the field's touches count.
        if (std::abs(h.direc.length() - 1500.0f) > 1.0f) continue;
        // A touch either hurts and freezes or carries zero damage and only pushes. Both kinds push
        // with the same 1500, so the damage is what tells them apart.
        if (h.dam > rt::BigInt()) {
            ++damaging;
            EXPECT_TRUE(h.frozen);
            EXPECT_EQ(h.dam, rt::BigInt(70)) << "0.7 x the attack power";
        } else {
            ++pushes;
        }
        EXPECT_GT(h.direc.x, 0.0f) << "away from the centre";
    }
    // The two counts add up to 24 touches of the field. A lost or doubled touch therefore shows up
    // here even if the damage in total looks plausible.
    EXPECT_EQ(damaging, 4);
    EXPECT_EQ(pushes, 20);
    EXPECT_FALSE(b.action->snowField->activeSelf()) << "gone 6.5 s after it was laid";
}

class IceWizardSkill : public ::testing::TestWithParam<SpeedCase> {};

// The pushes come at 6.6 s and 6.8 s, one on each side of the end of the armour at 6.7 s. At 6.8 s
// the field, laid at 1.1 s, still has about 0.8 s to lie, so finding it active shows that cutting
// the skill leaves it alone.
TEST_P(IceWizardSkill, APushInTheLastSecondEndsIt) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<IceWizardMonsterAction>();
    ShieldBossWorld::SetSpeed(b, GetParam().fix);
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    Timeline t(w);
    t.Watch("field", [&] { return b.action->snowField->activeSelf(); });
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    t.Run(6.6f);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn);
    t.Run(0.2f);
    ExpectAt(t.At("field"), 1.1, "the field after 1.1 s (not scaled)");
    ExpectAt(t.At("armour off"), 6.7, "armour off 6.7 s in");
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn);
    EXPECT_EQ(b.action->delayCnt, 0);
    EXPECT_TRUE(b.action->snowField->activeSelf()) << "the field goes on by itself";
}

INSTANTIATE_TEST_SUITE_P(Speeds, IceWizardSkill, kSpeeds, test_support::CaseName{});

// ---------------------------------------------------------------- the storm mage

struct StormPointCase {
    const char* name;
    float playerDistance;
    // The rule on reach: a player slightly beyond it is still struck directly, one far beyond gets
    // a strike on the line at exactly this distance.
    float reach;
    float expected;  // the strike's distance from the centre, on the line towards the player
};
void PrintTo(const StormPointCase& c, std::ostream* os) { *os << c.name; }

class StormAimedStrike : public ::testing::TestWithParam<StormPointCase> {};

// The direction (0.6, -0.8) has length 1, so the distances in the table can be used as they are.
// The function is static and needs no world. Distance and direction are checked apart, which
// catches a strike at the right range but off the line.
TEST_P(StormAimedStrike, LandsOnThePlayerOrDrawnBackOnTheLine) {
    const StormPointCase& c = GetParam();
    const rt::Vec2 centre{2.0f, 3.0f};
    const rt::Vec2 dir = rt::Vec2{0.6f, -0.8f};
    const rt::Vec2 at = StormMageMonsterAction::AimedStrikePoint(centre, centre + dir * c.playerDistance, {}, c.reach);
    EXPECT_NEAR(rt::Vec2::distance(at, centre), c.expected, 1e-3f);
    const rt::Vec2 u = (at - centre).normalized();
    EXPECT_NEAR(u.x, dir.x, 1e-4f);
    EXPECT_NEAR(u.y, dir.y, 1e-4f);
}

// At reach 6.0 a player at 6.2 is hit where he stands, while one at 8 gets the strike at 6. The
// switch thus lies beyond the reach itself. At exactly 6.5 with reach 6.5 both readings give the
// same point.
INSTANTIATE_TEST_SUITE_P(
    Table, StormAimedStrike,
    ::testing::Values(StormPointCase{"A1 at 6.2 strikes the player", 6.2f, 6.0f, 6.2f},
                      StormPointCase{"A2 at 6.2 strikes the player", 6.2f, 6.5f, 6.2f},
                      StormPointCase{"A1 at 8 is drawn back to 6", 8.0f, 6.0f, 6.0f},
                      StormPointCase{"A2 at 8 is drawn back to 6.5", 8.0f, 6.5f, 6.5f},
                      StormPointCase{"A3 at exactly 6.5 is drawn back", 6.5f, 6.5f, 6.5f}),
    test_support::CaseName{});

struct FanCase {
    const char* name;
    // Must have length 1, because the test compares dot products with it directly, as (-0.6, -0.8)
    // does.
    rt::Vec2 swing;
    bool mirrored;  // the boss's x scale negative
};
void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

class StormMageFan : public ::testing::TestWithParam<FanCase> {};

// Mirroring the boss flips whatever hangs below it. The bolts are therefore checked in world space
// against the swing, and a fan built in local space without allowing for the negative x scale
// would come out behind the boss.
TEST_P(StormMageFan, TheNineBoltsLieAheadAlongTheSwing) {
    const FanCase& c = GetParam();
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<StormMageMonsterAction>();
    const rt::Vec2 scale = b.obj->transform().localScale();
    // The sign is set outright in both cases, so the test does not depend on which way the boss
    // was facing after it was placed.
    b.obj->transform().setLocalScale({c.mirrored ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
    // Set by hand because no decision has been made that would aim the swing. SetAttackBox reads
    // it, so it has to come first.
    b.action->attackVec = c.swing;
    b.action->SetAttackBox();
    w.Run(0.3f, kFrame);
    const rt::Vec2 from = b.action->attackPosTf->position();
    // The waves of 2, 3 and 4 bolts fill the indices 0 to 1, 2 to 4 and 5 to 8. A dot product
    // above 0.7 keeps each bolt within about 45 degrees of the swing.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const rt::Vec2 off = b.action->lightningObjs.At(i)->transform().position() - from;
        EXPECT_GT(rt::Vec2::dot(off.normalized(), c.swing), 0.7f) << "ahead, within the fan";
    }
    // The middle bolt of the last wave lies straight ahead, 3.5 local units (x 1.4) out.
    const rt::Vec2 mid = (b.action->lightningObjs.At(6)->transform().position() + b.action->lightningObjs.At(7)->transform().position()) * 0.5f - from;
    // The last wave has an even number of bolts, so none lies on the axis; the midpoint of 6 and 7
    // does. With a scale of 1.4 it is 3.5 x 1.4 = 4.9 units out. The y scale is used because
    // mirroring changes the sign of x only.
    EXPECT_NEAR(rt::Vec2::dot(mid, c.swing), 3.5f * std::abs(scale.y), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, StormMageFan,
                         ::testing::Values(FanCase{"right facing left", {1.0f, 0.0f}, false},
                                           FanCase{"right mirrored", {1.0f, 0.0f}, true},
                                           FanCase{"up mirrored", {0.0f, 1.0f}, true},
                                           FanCase{"down left facing left", {-0.6f, -0.8f}, false}),
                         test_support::CaseName{});

TEST(StormMageBolts, TwoBoltsOfOneSwingHurtOnceTheSecondPushesOnly) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<StormMageMonsterAction>();
    RecordingAlly* ally = w.AddAlly({0.0f, -30.0f});
    rt::Collider2D* allyBox = ShieldBossWorld::HitBoxOf(ally->gameObject());
    b.action->attackVec = {1.0f, 0.0f};
    b.action->SetAttackBox();
    // All three waves have to be out before the bolts are touched by hand.
    w.Run(0.3f, kFrame);
    ASSERT_EQ(ActiveCount(b.action->lightningObjs), 9) << "three waves of 2, 3 and 4";
    auto* first = b.action->lightningObjs.At(0)->getComponent<EnemyLightning>();
    auto* second = b.action->lightningObjs.At(1)->getComponent<EnemyLightning>();
    const std::int64_t hp = w.PlayerHp();
    first->onTriggerEnter2D(*w.PlayerHitBox());
    const std::int64_t afterFirst = w.PlayerHp();
    // A different bolt of the same swing, so the record of who has been hurt must belong to the
    // swing and not to the bolt. The player loses no more health, and the ally gets no second
    // entry at all.
    second->onTriggerEnter2D(*w.PlayerHitBox());
    first->onTriggerEnter2D(*allyBox);
    second->onTriggerEnter2D(*allyBox);
    EXPECT_LT(afterFirst, hp);
    EXPECT_EQ(w.PlayerHp(), afterFirst);
    ASSERT_EQ(ally->hits.size(), 1u) << "an ally listed by the swing is left alone";
    EXPECT_NEAR(ally->hits[0].direc.x, 3200.0f, 1.0f);
}

TEST(StormMageStorm, TwentyTwoStrikesAndThunderWithShakeOff) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<StormMageMonsterAction>();
    SoundEffectManager* sounds = w.world.sounds;
    ASSERT_NE(sounds, nullptr);
    b.action->soundEffectManager = sounds;
    // The counter is compared as a difference, so sounds played before the skill do not matter.
    const int before = sounds->Played(SoundEffectManager::MonsterSound::LightningAttack);
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    Timeline t(w);
    t.Watch("range", [&] { return b.action->lightningSkillRange->activeSelf(); });
    t.Watch("first strike", [&] { return b.action->strikeCount > 0; });
    // The first strike falls 2.3 s in, and by 3.2 s all 22 have fallen. The second run carries the
    // clock to 5.7 s, past the end at 5.58 s.
    t.Run(3.2f);
    EXPECT_EQ(b.action->strikeCount, 22);
    ExpectAt(t.At("range"), 1.5, "the range marker after 1.5 s");
    ExpectAt(t.At("first strike"), 2.3, "A1 2.3 s in");
    t.Run(2.5f);
    EXPECT_FALSE(b.action->skillOn) << "ends 5.58 s in";
    EXPECT_EQ(sounds->Played(SoundEffectManager::MonsterSound::LightningAttack) - before, 22);
}

// Nine swing bolts and 22 strikes make 31, more than the pool of 25 holds at once. It works out
// because the first strike comes only 2.3 s into the skill, when the bolts of the swing have gone
// back.
TEST(StormMageStorm, APoolOfTwentyFiveSkipsStrikesWithoutChangingTheTiming) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<StormMageMonsterAction>();
    b.action->attackVec = {1.0f, 0.0f};
    b.action->SetAttackBox();
    w.Run(0.3f, kFrame);
    // Nine swing bolts still in play: 22 more do not fit.
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    // Taken as a baseline, so that the difference counts the strikes of the skill alone.
    const int swing = b.action->strikeCount;
    w.Run(3.2f, kFrame);
    EXPECT_EQ(b.action->strikeCount - swing, 22) << "the swing's bolts are back by then";
    // At 3.2 s the skill would run for more than two seconds yet. DisableSkill has to clear the
    // flag and hide the bolts at once, without a frame in between.
    b.action->DisableSkill();
    EXPECT_FALSE(b.action->skillOn);
    EXPECT_EQ(ActiveCount(b.action->lightningObjs), 0);
}

// ---------------------------------------------------------------- the red hood axe

struct SteerCase {
    const char* name;
    bool launched;
    // Counted from 0, so the last step of a fired orb is 49 and that of a launched one 59.
    int step;
    float weight;
};
void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class RedOrbSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(RedOrbSteering, WeightByStep) {
    const SteerCase& c = GetParam();
    EXPECT_NEAR(EnemyRedFallower::HomingWeight(c.launched, c.step), c.weight, 1e-5f);
}

// A fired orb steers with the same weight all the way. A launched one starts at 0.04 and gains
// 0.36 evenly over 55 steps, so step 27 gives about 0.217, and from step 55 on it stays at 0.40.
// Steps 55 and 59 together show that the weight is capped.
INSTANTIATE_TEST_SUITE_P(Table, RedOrbSteering,
                         ::testing::Values(SteerCase{"fired step 0", false, 0, 0.6f}, SteerCase{"fired step 49", false, 49, 0.6f},
                                           SteerCase{"launched step 0", true, 0, 0.04f},
                                           SteerCase{"launched step 27", true, 27, 0.04f + 0.36f * 27.0f / 55.0f},
                                           SteerCase{"launched step 55", true, 55, 0.40f},
                                           SteerCase{"launched step 59", true, 59, 0.40f}),
                         test_support::CaseName{});

TEST(RedOrbSteering, AFiredOrbFliesFiftyStepsALaunchedOneSixty) {
    EXPECT_EQ(EnemyRedFallower::StepLimit(false), 50);
    EXPECT_EQ(EnemyRedFallower::StepLimit(true), 60);
    // A launched orb gets half the force of a fired one at the same step: 46 against 92, then 49
    // against 98.
    EXPECT_FLOAT_EQ(EnemyRedFallower::StepForce(false, 14), 92.0f);
    EXPECT_FLOAT_EQ(EnemyRedFallower::StepForce(false, 15), 98.0f);
    EXPECT_FLOAT_EQ(EnemyRedFallower::StepForce(true, 14), 46.0f);
    EXPECT_FLOAT_EQ(EnemyRedFallower::StepForce(true, 15), 49.0f);
    // A fired orb far from everything bursts at its last step, 2.5 s out.
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<RedHoodAxeMonsterAction>();
    b.action->FireOrb();
    // The loop keeps the last active index, so a result of 0 also proves that no second orb was
    // fired.
    int index = -1;
    for (int i = 0; i < b.action->redFallowerObjs.Size(); ++i)
        if (b.action->redFallowerObjs.At(i)->activeSelf()) index = i;
    ASSERT_EQ(index, 0);
    auto* orb = b.action->redFallowerObjs.At(0)->getComponent<EnemyRedFallower>();
    // Moved 200 units away, so the orb cannot reach him and has to end by its step limit.
    w.PlacePlayer({0.0f, 200.0f});
    // Fifty steps in 2.5 s make 0.05 s a step. At 2.45 s the orb must still be flying; 0.3 s later
    // it must have burst.
    w.Run(2.45f, kFrame);
    EXPECT_FALSE(orb->attackComplete);
    w.Run(0.3f, kFrame);
    EXPECT_TRUE(orb->attackComplete);
    EXPECT_EQ(orb->steps, 50);
}

TEST(RedOrbs, WallAndPlayerInOneStepMakeOneExplosionThatHurtsOnce) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<RedHoodAxeMonsterAction>();
    RecordingAlly* ally = w.AddAlly({0.0f, -30.0f});
    rt::Collider2D* allyBox = ShieldBossWorld::HitBoxOf(ally->gameObject());
    b.action->FireOrb();
    auto* orb = b.action->redFallowerObjs.At(0)->getComponent<EnemyRedFallower>();
    rt::GameObject* wall = w.world.scene.createObject("Wall");
    // The tag marks the object as a wall, and the orb is then handed its collider directly.
    wall->setTag("World");
    auto* wallCol = wall->addComponent<rt::BoxCollider2D>();
    w.Run(0.2f, kFrame);
    // Three touches follow one another with no frame between them, as they can within one physics
    // step. The first has to finish the orb for the others, or each would set off an explosion of
    // its own.
    orb->onTriggerEnter2D(*w.PlayerHitBox());
    orb->onTriggerEnter2D(*wallCol);
    orb->onTriggerEnter2D(*allyBox);
    w.Run(0.1f, kFrame);
    EXPECT_EQ(ActiveCount(b.action->redExplosionObjs), 1);
    auto* burst = b.action->redExplosionObjs.At(0)->getComponent<EnemyRedExplosion>();
    EXPECT_EQ(burst->damage, rt::BigInt(199)) << "1.99 x the attack power";
    // Touching it again and again within its window.
    for (int i = 0; i < 3; ++i) burst->onTriggerEnter2D(*allyBox);
    // One hit in all, after one touch by the orb and three by the explosion.
    ASSERT_EQ(ally->hits.size(), 1u);
    EXPECT_NEAR(ally->hits[0].direc.length(), 4500.0f, 1.0f);
}

TEST(RedOrbs, TenOrbsInFlightLetTheSkillFireNone) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<RedHoodAxeMonsterAction>();
    ASSERT_EQ(b.action->redFallowerObjs.Size(), 10);
    // No frame runs between the shots, so none of the ten can burst and free its entry. The
    // eleventh finds the pool full and has to return before it changes the emitter count.
    for (int i = 0; i < 10; ++i) b.action->FireOrb();
    EXPECT_EQ(ActiveCount(b.action->redFallowerObjs), 10);
    const int emitter = b.action->skillOnSUbEffectCount;
    b.action->FireOrb();
    EXPECT_EQ(b.action->skillOnSUbEffectCount, emitter) << "no emitter plays for an orb not fired";
    b.action->DisableSkill();
    EXPECT_EQ(ActiveCount(b.action->redFallowerObjs), 0);
}

class RedHoodSkill : public ::testing::TestWithParam<SpeedCase> {};

// The player is moved out of the way first, so no orb ends on him. From the first orb at 2.65 s to
// the fifth at 6.85 s there are four gaps of 1.05 s each.
TEST_P(RedHoodSkill, FiveOrbsFromAlternatingEmitters) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<RedHoodAxeMonsterAction>();
    ShieldBossWorld::SetSpeed(b, GetParam().fix);
    w.PlacePlayer({0.0f, 200.0f});
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    Timeline t(w);
    t.Watch("first orb", [&] { return b.action->orbsFired >= 1; });
    t.Watch("fifth orb", [&] { return b.action->orbsFired >= 5; });
    t.Run(8.0f);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn) << "the last 0.9 s can be cut";
    ExpectAt(t.At("first orb"), 2.65, "the first orb 2.65 s in");
    // Twelve waits, each up to one frame of 5 ms late, can add up to 0.06 s, more than the default
    // allowance of 0.03 s.
    ExpectAt(t.At("fifth orb"), 6.85, "the fifth 6.85 s in (a frame late at each of its twelve waits)", 0.07);
    // The value changes with each orb fired. An even number of orbs would bring it back to where
    // it began, the odd fifth leaves it on the other one.
    EXPECT_EQ(b.action->skillOnSUbEffectCount, 1) << "0 1 0 1 0 from the first: the fifth used emitter 1";
}

INSTANTIATE_TEST_SUITE_P(Speeds, RedHoodSkill, kSpeeds, test_support::CaseName{});

// ---------------------------------------------------------------- the unknown being

TEST(UnknownBeingShock, HurtsOnceAndPushesAtEveryRearming) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<UnknownBeingMonsterAction>({0.0f, 0.0f});
    RecordingAlly* ally = w.AddAlly({1.0f, 0.0f});
    rt::GameObject* shock = b.action->purpleShakeObjs.At(0);
    shock->transform().setPosition({0.0f, 0.0f});
    shock->setActive(true);
    // The shock is placed and activated before it is armed, and the hits then come from real
    // contacts while the frames run, not from trigger calls by hand.
    shock->getComponent<EnemyPurpleShake>()->SetAttack(rt::BigInt(135));
    w.Run(3.2f, kFrame);
    ASSERT_EQ(ally->hits.size(), 7u) << "the first contact and six re-armings";
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(135));
    for (std::size_t i = 1; i < ally->hits.size(); ++i) EXPECT_EQ(ally->hits[i].dam, rt::BigInt());
    EXPECT_GT(ally->hits[0].direc.x, 4499.0f) << "away from the centre";
    // Six re-armings in 0.6 s are about 0.1 s apart. The extra 0.05 s allows ten frames of
    // lateness.
    EXPECT_LE(ally->hits.back().at - ally->hits.front().at, 0.65) << "within its 0.6 s window";
    EXPECT_FALSE(shock->activeSelf()) << "gone 3.1 s after it was set off";
}

TEST(UnknownBeingShock, ATouchAfterTheWindowDoesNothing) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<UnknownBeingMonsterAction>({0.0f, 0.0f});
    rt::GameObject* shock = b.action->purpleShakeObjs.At(0);
    shock->setActive(true);
    shock->getComponent<EnemyPurpleShake>()->SetAttack(rt::BigInt(135));
    // The ally appears after the hitting window but while the shock object still lives. The run
    // ends at 2.35 s, before its 3.1 s are up, so the lack of hits is due to the closed window and
    // not to a shock already gone.
    w.Run(1.35f, kFrame);
    RecordingAlly* ally = w.AddAlly({0.5f, 0.0f});
    w.Run(1.0f, kFrame);
    EXPECT_TRUE(ally->hits.empty());
}

class UnknownBeingSkill : public ::testing::TestWithParam<SpeedCase> {};

// The two shock entries are reused from skill to skill, the shooters are not given back in
// between. After the second skill both shocks are armed by hand, so the third finds none free and
// has to summon its shooter all the same.
TEST_P(UnknownBeingSkill, ShocksRunOutButShootersAreStillSummoned) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<UnknownBeingMonsterAction>();
    ShieldBossWorld::SetSpeed(b, GetParam().fix);
    ASSERT_EQ(b.action->purpleShooterObjs.size(), 20u);
    for (int skill = 0; skill < 3; ++skill) {
        ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill) << skill;
        // Slightly longer than the skill, so the next round starts from an idle boss. A shock
        // living 3.1 s that is still active here was set off more than 2 s into the skill.
        w.Run(5.1f, kFrame);
        EXPECT_FALSE(b.action->skillOn);
        if (skill == 1) {
            // A shock lives 3.1 s: the first skill's is gone when the second sets its own off,
            // which takes the first entry again.
            EXPECT_TRUE(b.action->purpleShakeObjs.At(0)->activeSelf());
            EXPECT_FALSE(b.action->purpleShakeObjs.At(1)->activeSelf());
            // Both set off anew: still live when the third skill sets its shock off.
            for (int i = 0; i < 2; ++i) {
                b.action->purpleShakeObjs.At(i)->setActive(true);
                b.action->purpleShakeObjs.At(i)->getComponent<EnemyPurpleShake>()->SetAttack(rt::BigInt(1));
            }
        }
    }
    EXPECT_EQ(b.action->summonCount, 3) << "a third skill sets off no shock but still summons";
}

INSTANTIATE_TEST_SUITE_P(Speeds, UnknownBeingSkill, kSpeeds, test_support::CaseName{});

TEST(UnknownBeingSkill, NoMoreThanTwentyShootersAlive) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<UnknownBeingMonsterAction>();
    // All twenty entries are in use before the skill starts, so the summon finds no free one and
    // must neither count nor reuse a living shooter.
    for (auto& s : b.action->purpleShooterObjs) s->setActive(true);
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    w.Run(5.1f, kFrame);
    EXPECT_EQ(b.action->summonCount, 0);
}

// The pushes at 4.3 s and 4.4 s lie on either side of the start of the last 0.7 s. The shooter has
// been summoned by then, and the cut does not take back the count.
TEST(UnknownBeingSkill, OnlyTheLastSecondsCanBeCut) {
    ShieldBossWorld w;
    auto b = w.AddShieldBoss<UnknownBeingMonsterAction>();
    ASSERT_EQ(StartSkill(w, *b.action), BossDecision::Skill);
    w.Run(4.3f, kFrame);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn);
    w.Run(0.1f, kFrame);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn) << "a push in the last 0.7 s ends it";
    EXPECT_EQ(b.action->summonCount, 1) << "the shooter stays";
}

}  // namespace
}  // namespace game::test
