// The monsters' hit boxes: what an arming strikes, how hard, and which way it pushes. The player
// is the real one (defence, evasion and damage reduction at 0, 1000 health; the scripted spread
// factor is 0.98005, so a hit of n takes floor(n x 0.98005), held to 300 unless strong); allies
// record the hits they get.
#include <gtest/gtest.h>

#include "monster_action_test_world.h"
#include "monsters/monster_attack_in_direc.h"
#include "monsters/monster_attack_out_direc.h"
#include "monsters/monster_attack_push_out_direc.h"
#include "monsters/tern_on_off_push_attack.h"
#include "support/case_name.h"

namespace game::test {
namespace {

constexpr rt::Vec2 kBoxAt{3.0f, 0.0f};
// The player is parked here, about 10.4 units from kBoxAt. The largest box in these tests, 8 x 8,
// reaches only 4 units to each side, so a parked player touches none of them.
constexpr rt::Vec2 kAway{0.0f, -10.0f};

enum class Variant { Base, In, Out, PushOut };

// AddBox takes the box's class as a template argument, so a variant known only at run time has to
// be mapped here. The result comes back as the base class, through which the parameterised tests
// arm every variant alike.
MonsterAttack* AddVariant(ActionWorld& w, Variant v, rt::Vec2 size, std::int64_t power, bool withOwner) {
    switch (v) {
        case Variant::Base: return w.AddBox<MonsterAttack>(kBoxAt, size, power, withOwner);
        case Variant::In: return w.AddBox<MonsterAttackInDirec>(kBoxAt, size, power, withOwner);
        case Variant::Out: return w.AddBox<MonsterAttackOutDirec>(kBoxAt, size, power, withOwner);
        case Variant::PushOut: return w.AddBox<MonsterAttackPushOutDirec>(kBoxAt, size, power, withOwner);
    }
    // Reached only by a value outside the enumeration; every named variant returns inside the
    // switch.
    return nullptr;
}

TEST(HitBoxArming, ReEntryInOneArmingIsNotStruckAgainButTheNextArmingStrikes) {
    ActionWorld w;
    w.PlacePlayer(kAway);
    // The player is still away when the box is made and armed, so the first strike comes from
    // walking in. The hit is floor(100 x 0.98005) = 98.
    auto* box = w.AddBox<MonsterAttack>(kBoxAt, {1.0f, 1.0f}, 100);
    box->SetAttack();
    w.PlacePlayer(kBoxAt);
    w.Run(0.1f);  // struck, and the player's hit flash is over
    EXPECT_EQ(w.PlayerHp(), 1000 - 98);

    // Leaving, with a run in between so that physics sees it, makes the return a fresh contact
    // within the same arming. Without that run the box could not tell that the player had been
    // gone.
    w.PlacePlayer(kAway);
    w.Run(0.05f);
    w.PlacePlayer(kBoxAt);
    w.Run(0.1f);
    EXPECT_EQ(w.PlayerHp(), 1000 - 98) << "struck once per arming";

    box->UnsetAttack();
    box->SetAttack();  // the player stands inside: the new arming reports it as entering
    w.Run(0.05f);
    EXPECT_EQ(w.PlayerHp(), 1000 - 2 * 98);
}

// Covers two states: a box that was never armed, and one armed and disarmed again with no step run
// in between. The player stands inside throughout, so only the arming can decide.
TEST(HitBoxArming, DisarmedBoxStrikesNothing) {
    ActionWorld w;
    auto* box = w.AddBox<MonsterAttack>(kBoxAt, {1.0f, 1.0f}, 100);
    w.PlacePlayer(kBoxAt);
    w.Run(0.1f);
    box->SetAttack();
    box->UnsetAttack();
    w.Run(0.1f);
    EXPECT_EQ(w.PlayerHp(), 1000);
    EXPECT_FALSE(box->myCol->enabled());
}

struct StrengthCase {
    const char* name;
    // Given to AddBox, and kept apart from damPer because creation may replace it: 0.05 becomes 1.
    float templateDamPer;
    std::int64_t power;
    float damPer;       // after creation
    bool strong;
    std::int64_t taken;  // by the player
};

class HitStrength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(HitStrength, DamPerScalesThePowerAndDecidesTheStrongHit) {
    const StrengthCase& c = GetParam();
    ActionWorld w;
    w.PlacePlayer(kAway);
    auto* box = w.AddBox<MonsterAttack>(kBoxAt, {1.0f, 1.0f}, c.power, true, c.templateDamPer);
    // Checked before SetAttack, so the replaced value is shown to come from creation and not from
    // the arming.
    EXPECT_FLOAT_EQ(box->damPer, c.damPer);
    EXPECT_EQ(box->IsStrongMeleeAttack(), c.strong);
    box->SetAttack();
    w.PlacePlayer(kBoxAt);
    w.Run(0.05f);
    EXPECT_EQ(1000 - w.PlayerHp(), c.taken);
}

// The rows pair up around two limits. 1.5 and 1.49 stand on either side of the strong hit. In the
// last two, 200 x 1 and 2000 x 0.1 both make 200, and floor(200 x 0.98005) is 196; had 0.05 been
// kept, 200 x 0.05 = 10 would have cost only 9.
INSTANTIATE_TEST_SUITE_P(
    Table, HitStrength,
    ::testing::Values(
        // 533 x 1.5 = 799 (fraction dropped), 783 after the spread; strong hits are not held.
        StrengthCase{"damPer 1.5 is a strong hit", 1.5f, 533, 1.5f, true, 783},
        // 537 x 1.49 = 800, 784 after the spread, held to 30 % of the health.
        StrengthCase{"damPer 1.49 is not", 1.49f, 537, 1.49f, false, 300},
        StrengthCase{"damPer 0.05 on the template is taken as 1", 0.05f, 200, 1.0f, false, 196},
        StrengthCase{"damPer 0.1 is kept", 0.1f, 2000, 0.1f, false, 196}),
    test_support::CaseName{});

struct RadialCase {
    const char* name;
    Variant variant;
    rt::Vec2 offset;  // of the player from the box's centre
    rt::Vec2 push;    // the push the player gets
};

class RadialPush : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialPush, InAndOutBoxesPushAlongTheLineToTheirCentre) {
    const RadialCase& c = GetParam();
    ActionWorld w;
    w.PlacePlayer(kAway);
    MonsterAttack* box = AddVariant(w, c.variant, {2.0f, 2.0f}, 100, true);
    // If this value reached the push, y would come out near 999, while the table expects 0 or
    // -2600.
    box->SetAttackDirec({0.0f, 999.0f});  // not used by these boxes
    box->SetAttack();
    w.PlacePlayer(kBoxAt + c.offset);
    w.Run(0.03f);
    // On the centre there is no direction to push along, yet the damage is still due, so the
    // health is checked for the rows without a push too.
    EXPECT_EQ(w.PlayerHp(), 1000 - 98) << "struck, pushed or not";
    const CharController& cc = *w.world.controller;
    EXPECT_NEAR(cc.pushDirec.x, c.push.x, 1e-2f);
    EXPECT_NEAR(cc.pushDirec.y, c.push.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RadialPush,
    ::testing::Values(RadialCase{"out box throws away from its centre", Variant::Out, {0.5f, 0.0f}, {2600.0f, 0.0f}},
                      RadialCase{"in box pulls towards its centre", Variant::In, {0.0f, 0.5f}, {0.0f, -2600.0f}},
                      RadialCase{"player on the centre of an out box is not pushed", Variant::Out, {}, {}},
                      RadialCase{"player on the centre of an in box is not pushed", Variant::In, {}, {}}),
    test_support::CaseName{});

struct OwnerlessCase {
    const char* name;
    Variant variant;
};

class OwnerlessBox : public ::testing::TestWithParam<OwnerlessCase> {};

TEST_P(OwnerlessBox, StrikesNeitherPlayerNorAlly) {
    ActionWorld w;
    MonsterAttack* box = AddVariant(w, GetParam().variant, {3.0f, 3.0f}, 100, /*withOwner=*/false);
    // The 3 x 3 box reaches 1.5 units from its centre, so the ally at 0.8 and the player on the
    // centre are both inside. A missing hit therefore comes from the missing owner and not from
    // the distance.
    RecordingAlly* ally = w.AddAlly(kBoxAt + rt::Vec2{0.8f, 0.0f});
    w.PlacePlayer(kBoxAt);
    box->SetAttack();
    w.Run(0.2f);
    EXPECT_EQ(w.PlayerHp(), 1000);
    EXPECT_EQ(w.world.controller->pushDirec, rt::Vec2{});
    EXPECT_TRUE(ally->hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, OwnerlessBox,
                         ::testing::Values(OwnerlessCase{"along the attack", Variant::Base},
                                           OwnerlessCase{"towards the box", Variant::In},
                                           OwnerlessCase{"away from the box", Variant::Out},
                                           OwnerlessCase{"away on every step", Variant::PushOut}),
                         test_support::CaseName{});

struct AllyCase {
    const char* name;
    float forceFrozenTime;
    bool frozen;
};

class AllyStrike : public ::testing::TestWithParam<AllyCase> {};

TEST_P(AllyStrike, HitsTheAllyOnceWithTheOwnerAsAttacker) {
    const AllyCase& c = GetParam();
    ActionWorld w;
    auto* box = w.AddBox<MonsterAttack>(kBoxAt, {2.0f, 2.0f}, 100, true, 1.25f);
    box->forceFrozenTime = c.forceFrozenTime;
    RecordingAlly* ally = w.AddAlly(kBoxAt);
    box->SetAttack();
    // Set after the arming but before any step runs, and the hit still carries it.
    box->SetAttackDirec({0.0f, 40.0f});
    w.Run(0.2f);
    // Ten steps of 0.02 s fit into the run, and still only one hit is allowed. The assertion is
    // fatal because hits[0] is read next.
    ASSERT_EQ(ally->hits.size(), 1u);
    const RecordingAlly::Hit& h = ally->hits[0];
    // The power times damPer, 100 x 1.25 = 125. The player's spread does not enter into what an
    // ally is handed; it would have made this 122.
    EXPECT_EQ(h.dam, rt::BigInt(125));
    EXPECT_EQ(h.direc, (rt::Vec2{0.0f, 40.0f}));
    EXPECT_FALSE(h.skill);
    EXPECT_EQ(h.frozen, c.frozen);
    EXPECT_EQ(h.obj, &box->mInfo->gameObject());
    EXPECT_EQ(h.element, PlayerDamageElement::None);
}

INSTANTIATE_TEST_SUITE_P(Table, AllyStrike,
                         ::testing::Values(AllyCase{"no freeze time", -1.0f, false},
                                           AllyCase{"any freeze time above 0 freezes", 0.005f, true}),
                         test_support::CaseName{});

TEST(PushOutBox, DamagesOnceThenPushesOnEveryPhysicsStep) {
    ActionWorld w;
    auto* box = w.AddBox<MonsterAttackPushOutDirec>(kBoxAt, {4.0f, 4.0f}, 100);
    RecordingAlly* ally = w.AddAlly(kBoxAt + rt::Vec2{-1.0f, 0.0f});
    box->SetAttack();
    constexpr int kSteps = 10;
    // Each frame lasts exactly one fixed step, so ten frames are ten physics steps and the number
    // of hits can be compared with kSteps.
    for (int i = 0; i < kSteps; ++i) w.world.runner.frames(1, rt::Time::kFixedDeltaTime);
    ASSERT_EQ(ally->hits.size(), static_cast<std::size_t>(kSteps)) << "one contact a step";
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(100));
    for (std::size_t i = 1; i < ally->hits.size(); ++i) {
        EXPECT_EQ(ally->hits[i].dam, rt::BigInt(0)) << i;
        // The ally stands one unit left of the centre, so the way out is (-1, 0), and the push
        // along it is 800 long.
        EXPECT_NEAR(ally->hits[i].direc.x, -800.0f, 1e-2f) << i;
        EXPECT_NEAR(ally->hits[i].direc.y, 0.0f, 1e-2f) << i;
    }
    box->UnsetAttack();
    EXPECT_FALSE(box->ing);
    w.world.runner.frames(5, rt::Time::kFixedDeltaTime);
    EXPECT_EQ(ally->hits.size(), static_cast<std::size_t>(kSteps)) << "nothing after disarming";
}

TEST(PushOutBox, PlayerInsideTakesOneHitAndIsDrivenOut) {
    ActionWorld w;
    w.PlacePlayer(kAway);
    // Four units to each side leave the player room to be driven more than one unit while still in
    // contact. The run covers about 15 steps of 0.02 s.
    auto* box = w.AddBox<MonsterAttackPushOutDirec>(kBoxAt, {8.0f, 8.0f}, 100);
    box->SetAttack();
    const rt::Vec2 start = kBoxAt + rt::Vec2{0.5f, 0.0f};
    w.PlacePlayer(start);
    w.Run(0.3f);
    EXPECT_EQ(w.PlayerHp(), 1000 - 98) << "damage once";
    EXPECT_NEAR(w.world.controller->pushDirec.x, 1000.0f, 1e-2f);
    // One push of 1000 carries the player 1000 x 0.02 / mass / damping = 0.31 units.
    EXPECT_GT(w.world.Position().x - start.x, 1.0f) << "pushed again on every step after the hit";
}

TEST(TernPushArea, FixedDamageOncePerSwitchOnThenPushesOnly) {
    ActionWorld w;
    w.PlacePlayer(kAway);
    // Neither the power of 0 nor the missing owner keeps this area from striking: its damage is
    // the number handed to SetAttack.
    auto* area = w.AddBox<TernOnOffPushAttack>(kBoxAt, {1.0f, 1.0f}, 0, false);
    area->gameObject().getComponent<rt::Collider2D>()->setEnabled(true);
    // Off the centre on both axes, so that a push along the line from the centre would have a y
    // part. The expected (600, 0) shows that the direction given to SetAttack is used instead.
    RecordingAlly* ally = w.AddAlly(kBoxAt + rt::Vec2{0.2f, 0.3f});
    area->SetAttack(77, {1.0f, 0.0f});
    w.PlacePlayer(kBoxAt);
    w.Run(0.1f);
    // floor(77 x 0.98005) = floor(75.46) = 75 for the player, while the ally is handed the full
    // 77.
    EXPECT_EQ(w.PlayerHp(), 1000 - 75);
    ASSERT_EQ(ally->hits.size(), 1u);
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(77));
    EXPECT_EQ(ally->hits[0].direc, (rt::Vec2{600.0f, 0.0f}));
    EXPECT_FALSE(ally->hits[0].frozen);
    EXPECT_EQ(ally->hits[0].obj, nullptr);

    w.PlacePlayer(kAway);
    w.Run(0.05f);
    w.PlacePlayer(kBoxAt);
    w.Run(0.05f);
    EXPECT_EQ(w.PlayerHp(), 1000 - 75) << "a later contact only pushes";
    EXPECT_NEAR(w.world.controller->pushDirec.x, 600.0f, 1e-2f);

    area->SetAttack(50, {0.0f, 1.0f});  // switched on again: the list is forgotten
    w.PlacePlayer(kAway);
    w.Run(0.05f);
    w.PlacePlayer(kBoxAt);
    w.Run(0.05f);
    // The second switch-on costs floor(50 x 0.98005) = 49 on top of the first 75.
    EXPECT_EQ(w.PlayerHp(), 1000 - 75 - 49);
}

}  // namespace
}  // namespace game::test
