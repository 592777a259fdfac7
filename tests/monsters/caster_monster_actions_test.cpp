// The casters: the missile fan, the casting range against the animation speed, a wizard's cast
// through the effect pools (aim, start point, damage share), and the turret's room gate, hits and
// death.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/bullet_script.h"
#include "effects/effect_manager.h"
#include "monster_action_test_world.h"
#include "monsters/caster_monster_actions.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"

namespace game::test {
namespace {

constexpr float kPi = 3.14159265f;

// Signed angle from a to b in degrees, from the cross and dot products: positive is
// counter-clockwise, in the range -180 to 180. The lengths cancel out, so the vectors need not be
// normalized. From (1, 0) to (1, -0.5) it is atan2(-0.5, 1), about -26.565.
float AngleDeg(rt::Vec2 a, rt::Vec2 b) {
    return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 180.0f / kPi;
}

TEST(MissileFan, APlainCasterFiresOneAlongItsAim) {
    const MissileFan fan = MakeMissileFan({0.6f, 0.8f}, false);
    ASSERT_EQ(fan.count, 1);
    EXPECT_EQ(fan.directions[0], (rt::Vec2{0.6f, 0.8f}));
}

TEST(MissileFan, AnEliteFiresStraightThenAbout26DegreesEitherSide) {
    const rt::Vec2 aim{1.0f, 0.0f};
    // The order of the fan is fixed: straight first, then clockwise, then counter-clockwise. For
    // the aim (1, 0) the second direction starts as (1, -0.5), whose length is about 1.118, so it
    // has to be normalized to pass the length check below.
    const MissileFan fan = MakeMissileFan(aim, true);
    ASSERT_EQ(fan.count, 3);
    EXPECT_EQ(fan.directions[0], aim);
    EXPECT_NEAR(AngleDeg(aim, fan.directions[1]), -26.565f, 0.01f) << "(x + 0.5y, y - 0.5x) turns clockwise";
    EXPECT_NEAR(AngleDeg(aim, fan.directions[2]), 26.565f, 0.01f);
    for (const rt::Vec2& d : fan.directions) EXPECT_NEAR(d.length(), 1.0f, 1e-5f);
}

struct RangeCase {
    const char* name;
    bool big;
    bool elite;
    float aniSpeed;
    float range;
};
class CastRange : public ::testing::TestWithParam<RangeCase> {};
TEST_P(CastRange, GrowsWithTheAnimationSpeed) {
    const RangeCase& c = GetParam();
    // CastRange is static and needs no scene; big just picks the class that is asked. A plain
    // wizard reaches 4.8 at speed 1 and 4.8 x 2 = 9.6 at speed 2.
    const float r = c.big ? BigWizardMonsterAction::CastRange(c.aniSpeed, c.elite)
                          : WizardMonsterAction::CastRange(c.aniSpeed, c.elite);
    EXPECT_NEAR(r, c.range, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Table, CastRange,
                         ::testing::Values(RangeCase{"wizard", false, false, 1.0f, 4.8f},
                                           RangeCase{"wizard at double speed casts from twice as far", false, false, 2.0f, 9.6f},
                                           RangeCase{"elite wizard", false, true, 1.0f, 5.3f},
                                           RangeCase{"big wizard", true, false, 1.0f, 6.0f},
                                           RangeCase{"elite big wizard at double speed", true, true, 2.0f, 14.0f}),
                         test_support::CaseName{});

// ------------------------------------------------------------------ a cast through the pools

std::vector<BulletScript*> Flying(EffectManager::ListPool& pool) {
    std::vector<BulletScript*> out;
    // An object counts as a flying missile when its reference still holds, it is switched on and
    // its script has attackIng set. Idle entries of the pool are left out this way. The result
    // follows the pool's order, not the order of the fan.
    for (const rt::Ref<rt::GameObject>& r : pool.pool.objects())
        if (r && r->activeSelf())
            if (auto* b = r->getComponent<BulletScript>(); b && b->attackIng) out.push_back(b);
    return out;
}

// One cast: the flags pick the wizard class, the missile pool and the size of the fan. The damage
// is that of a single missile, so an elite's three carry 1000 apiece and do not share it.
struct CastCase {
    const char* name;
    bool big;
    bool ice;
    bool elite;
    int missiles;
    std::int64_t damage;  // of an attack power of 1000
};
class WizardCast : public ::testing::TestWithParam<CastCase> {};

// Runs one cast from the decision to the end of the attack. It is a template because the two
// wizards are separate classes without a common call for the test to use, while the expected
// timing is the same for both.
template <class Wizard>
void RunCast(const CastCase& c) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    // Four units from the player is inside the plain range of both wizards, 4.8 and 6.0 at speed
    // 1, so the cast can begin without an approach. The attack power of 1000 makes a damage share
    // easy to read: 950 is 95 percent.
    TestMonster<Wizard> m = w.AddMonster<Wizard>({4.0f, 0.0f}, 17.0f, 1000);
    // The hit box is placed before the action starts and sits 0.5 above the monster's own
    // position, so a missile that started from the monster's centre would aim along a different
    // line.
    rt::GameObject* hitBox = w.world.scene.createObject("HitBox", m.obj);
    hitBox->transform().setLocalPosition({0.0f, 0.5f});
    m.info->eliteMonster = c.elite;
    // The branch is dropped at compile time for the big wizard, so iceBullet is touched just for
    // the class compared here.
    if constexpr (std::is_same_v<Wizard, WizardMonsterAction>) m.action->iceBullet = c.ice;
    EffectManager& fx = *w.world.effects;
    // Only the pool expected for this row is watched. A missile taken from another pool would
    // leave it empty and the wait for the launch would run out.
    EffectManager::ListPool& pool = c.big ? fx.purpleBullets : (c.ice ? fx.iceBullets : fx.bullets);
    m.action->SetMonsterAction(true);
    ASSERT_TRUE(w.RunUntil([&] { return m.action->attackOn; }, 0.2f));
    const double start = w.Now();
    // Steps of 1 ms keep the measured launch time within the 0.01 s tolerance.
    ASSERT_TRUE(w.RunUntil([&] { return !Flying(pool).empty(); }, 1.0f, 0.001f));
    EXPECT_NEAR(w.Now() - start, 0.64, 0.01) << "the missiles leave after 0.33 + 0.31 s";
    const std::vector<BulletScript*> out = Flying(pool);
    ASSERT_EQ(static_cast<int>(out.size()), c.missiles);
    // The player's hit box is a static of CasterParts, so it is shared and not owned by this
    // monster; it is checked before the aim is worked out from it.
    rt::GameObject* target = CasterParts::playerHitBoxTf.get();
    ASSERT_NE(target, nullptr);
    const rt::Vec2 aim = (target->transform().position() - hitBox->transform().position()).normalized();
    const rt::Vec2 muzzle = hitBox->transform().position() + aim * 0.8f;
    // Which missile goes straight is not known from the pool's order, so it is enough that one of
    // them does.
    bool straight = false;
    for (BulletScript* b : out) {
        EXPECT_EQ(b->damage, rt::BigInt(c.damage));
        EXPECT_NEAR(rt::Vec2::distance(b->transform().position(), muzzle), 0.0f, 0.2f) << "0.8 ahead of the hit box";
        EXPECT_NEAR(b->direcVec.length(), 1.0f, 1e-4f);
        straight = straight || std::fabs(AngleDeg(aim, b->direcVec)) < 0.01f;
    }
    EXPECT_TRUE(straight) << "one missile flies straight at the player's hit box";
    ASSERT_TRUE(w.RunUntil([&] { return !m.action->attackOn; }, 2.0f, 0.001f));
    // The attack stays on for 1.2 s after the launch: 0.64 + 1.2 = 1.84.
    EXPECT_NEAR(w.Now() - start, 1.84, 0.02);
}

TEST_P(WizardCast, FiresFromTheHitBoxAtThePlayerWithItsShare) {
    // The row's flag is known at run time and the wizard's type at compile time, so the choice
    // between the two instantiations is made here.
    if (GetParam().big) RunCast<BigWizardMonsterAction>(GetParam());
    else RunCast<WizardMonsterAction>(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Table, WizardCast,
                         ::testing::Values(CastCase{"magic missile", false, false, false, 1, 1000},
                                           CastCase{"ice missile carries 95 percent", false, true, false, 1, 950},
                                           CastCase{"elite fan of three", false, false, true, 3, 1000},
                                           CastCase{"purple missile carries all", true, false, false, 1, 1000},
                                           CastCase{"elite purple fan", true, false, true, 3, 1000}),
                         test_support::CaseName{});

// ------------------------------------------------------------------ turret

struct GateCase {
    const char* name;
    bool alive;
    bool attacking;
    rt::Vec2i playerRoom;
    float dist;
    bool shoots;
};
class TurretGate : public ::testing::TestWithParam<GateCase> {};
// The turret stands in room (1, 1) with a range of 10.
TEST_P(TurretGate, ShootsOnlyWithThePlayerInItsRoomAndRange) {
    const GateCase& c = GetParam();
    // Each refusing row breaks a single condition while the others hold, so a failure points to
    // that condition. The range is exclusive: 9.9 shoots and 10.0 does not.
    EXPECT_EQ(PurpleShooterMonsterAction::MayShoot(c.alive, c.attacking, {1, 1}, c.playerRoom, c.dist, 10.0f), c.shoots);
}
INSTANTIATE_TEST_SUITE_P(Table, TurretGate,
                         ::testing::Values(GateCase{"in room and range", true, false, {1, 1}, 9.9f, true},
                                           GateCase{"at the range", true, false, {1, 1}, 10.0f, false},
                                           GateCase{"player next door within range", true, false, {1, 2}, 3.0f, false},
                                           GateCase{"a shot still running", true, true, {1, 1}, 3.0f, false},
                                           GateCase{"dead in its last second", false, false, {1, 1}, 3.0f, false}),
                         test_support::CaseName{});

// A turret made from its template, 3 units from the player and in the same room, (0, 0). The
// templates have to be registered before instantiate looks one up by path. The raw pointers lead
// into the scene held by w and are valid as long as w lives.
struct TurretScene {
    TurretScene() {
        RegisterMonsterTemplates();
        w.PlacePlayer({0.0f, 0.0f});
        w.world.player->SetRoomPos({0, 0});
        obj = w.world.scene.instantiate(kPurpleShooterPath, {3.0f, 0.0f}, w.world.monsters);
        info = obj->getComponent<PurpleShooterMonsterInfo>();
        action = obj->getComponent<PurpleShooterMonsterAction>();
        info->SetRoom(0, 0);
        info->SetMonster(rt::BigInt(500), rt::BigInt(40));
    }
    ActionWorld w;
    rt::GameObject* obj = nullptr;
    PurpleShooterMonsterInfo* info = nullptr;
    PurpleShooterMonsterAction* action = nullptr;
};

TEST(PurpleShooter, ShootsWhileThePlayerSharesItsRoomAndStopsWhenItLeaves) {
    TurretScene s;
    ASSERT_NE(s.info, nullptr);
    ASSERT_NE(s.action, nullptr);
    // Time is run to either side of the first look: 0.14 s is too early, and 0.14 + 0.02 = 0.16 s
    // is just past 0.15.
    s.w.Run(0.14f);
    EXPECT_FALSE(s.action->attackOn) << "the first look comes after 0.15 s";
    s.w.Run(0.02f);
    EXPECT_TRUE(s.action->attackOn);
    // Now 0.66 s have passed, 0.51 s since the look, so the 0.5 s wind-up is just over and one
    // missile has left.
    s.w.Run(0.5f);
    EXPECT_EQ(s.action->missilesFired, 1) << "0.4 + 0.1 s after the look";
    s.w.Run(3.0f);
    EXPECT_GE(s.action->missilesFired, 2) << "a look every second shoots whenever no shot runs";
    // Only the room changes; the player's position stays 3 units away, so the distance cannot be
    // what stops the shots.
    s.w.world.player->SetRoomPos({1, 0});
    s.w.Run(1.1f);  // a shot already running ends
    const int fired = s.action->missilesFired;
    s.w.Run(3.0f);
    EXPECT_EQ(s.action->missilesFired, fired) << "none after the player left its room, though in range";
}

TEST(PurpleShooter, IgnoresPushesFrostAndPushOnlyHits) {
    TurretScene s;
    const rt::Vec2 at = s.obj->transform().position();
    s.info->TakenDamage(rt::BigInt(-1), {3000.0f, 0.0f}, false, true, nullptr, PlayerDamageElement::None);
    s.info->TakenDamage(rt::BigInt(10), {3000.0f, 0.0f}, false, true, nullptr, PlayerDamageElement::None);
    s.w.Run(0.5f);
    EXPECT_EQ(s.obj->transform().position(), at);
    EXPECT_FALSE(s.info->frozenStatus);
    // 500 - 10 = 490: the hit of -1 takes no hit points and gives none back.
    EXPECT_EQ(s.info->curHP, rt::BigInt(490)) << "a hit of 100 or less is not spread";
}

TEST(PurpleShooter, DiesWithOneKillCountedNothingDroppedAndNoShotInItsLastSecond) {
    TurretScene s;
    // Starting the stored count at 5 lets the 6 below show that this death was counted exactly
    // once.
    rt::SecurePrefs::setInt(MonsterInfo::KilledMonsterKey, 5);
    s.w.Run(0.2f);
    ASSERT_TRUE(s.action->attackOn);
    s.info->TakenDamage(rt::BigInt(10000), {}, false, false, nullptr, PlayerDamageElement::None);
    EXPECT_FALSE(s.info->isAlive);
    EXPECT_TRUE(s.obj->activeSelf());
    // The look came at 0.15 s, so at the time of death about 0.45 s of wind-up was left. Running
    // 0.9 s goes past the moment the missile would have left, yet stays short of the full second
    // after death.
    s.w.Run(0.9f);
    EXPECT_EQ(s.action->missilesFired, 0) << "the wind-up that was running fires nothing";
    s.w.Run(0.2f);
    EXPECT_FALSE(s.obj->activeSelf()) << "gone one second after its death";
    EXPECT_EQ(MonsterInfo::KilledMonsterTotal(), 6);
    int drops = 0;
    for (const rt::Ref<rt::GameObject>& r : s.w.world.effects->goldBalls.objects())
        if (r && r->activeSelf()) ++drops;
    EXPECT_EQ(drops, 0);
}

}  // namespace
}  // namespace game::test
