// The demon boss state in the realm: the life-orb lines and the phase (a table), hits that cross
// a line, a hit during the phase change, the shield's halving, the realm's scaling, each boss's
// health at its own difficulty, and its name and exclusive drops.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_realm_life_orb.h"
#include "demonrealm/real_tower_boss_monster_action.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "effects/effect_manager.h"
#include "game/game_flags.h"
#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "support/case_name.h"

namespace game {
namespace {

// Boots the main scene, enters the realm with boss 0 and replaces the boss's health with round
// numbers, so that a fraction of health reads directly as an amount: 0.76 is 760,000.
class RealmBoss : public test_support::MainSceneFixture {
protected:
    RealmBoss() : MainSceneFixture({.width = 640, .height = 360}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterDemonRealmFromFlag(scene, 0);
        // Gives the encounter time to set up before the boss is looked up.
        runner.frames(240);
        fx = rt::findComponent<EffectManager>(scene, "GameManager", true);
        // The search includes inactive objects. The first boss found serves as a fallback, and an
        // active one replaces it, so an inactive copy is used only when no active boss exists.
        for (RealTowerBossMonsterInfo* b : scene.findObjectsOfType<RealTowerBossMonsterInfo>(true))
            if (!boss || b->gameObject().activeInHierarchy()) boss = b;
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(fx, nullptr);
        boss->isAlive = true;
        // Only the maximum is set here. A test calls SetFraction to bring curHP into line with it.
        boss->maxHP = rt::BigInt(1'000'000);
        action = boss->gameObject().getComponent<RealTowerBossMonsterAction>();
    }
    void TearDown() override {
        // The encounter is cleared through a static call, so it is ended here before the scene
        // goes and cannot reach the next test.
        DemonGateManager::ClearEncounter();
        MainSceneFixture::TearDown();
    }
    void SetFraction(double f) {
        boss->curHP = rt::BigInt::fromDouble(1'000'000.0 * f);
        // A line whose flag is set does not fire again, so all three are cleared along with the
        // phase.
        boss->demonLifeOrb75Dropped = boss->demonLifeOrb50Dropped = boss->demonLifeOrb25Dropped = false;
        boss->nowPhase = 0;
        // Damage counted by the soft cap from earlier hits would otherwise reduce the next one.
        boss->damageSoftCap.Reset();
        // Removes orbs that are already out, so Orbs() counts just those dropped after this call.
        fx->AllDisableEffectsWithStageEnd();
    }
    // Live orbs: small ones and big ones.
    std::pair<int, int> Orbs() const {
        int small = 0, big = 0;
        // The list also holds orbs that are switched off, hence the activeSelf test. The size is
        // told by maxHpPer: 1.0 or more is a big orb.
        for (const auto& r : fx->demonRealmLifeOrbs.objects())
            if (r && r->activeSelf())
                if (const auto* orb = r->getComponent<DemonRealmLifeOrb>()) (orb->maxHpPer >= 1.0f ? big : small) += 1;
        return {small, big};
    }

    EffectManager* fx = nullptr;
    RealTowerBossMonsterInfo* boss = nullptr;
    RealTowerBossMonsterAction* action = nullptr;
};

// `after` is a fraction of full health, not a percentage. `small` and `big` are the orbs expected
// in total, not per line.
struct LineCase {
    const char* name;
    double after;
    int small;
    int big;
    int phase;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class RealmBossLines : public RealmBoss, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RealmBossLines, FireEveryLineTheHealthAfterTheHitHasPassed) {
    const LineCase& c = GetParam();
    SetFraction(1.0);
    // Passes the fraction directly while curHP stays full, so the lines are tested apart from the
    // damage calculation.
    boss->CheckLifeOrbLines(c.after);
    EXPECT_EQ(Orbs(), std::make_pair(c.small, c.big));
    EXPECT_EQ(boss->nowPhase, c.phase);
    boss->CheckLifeOrbLines(c.after);
    EXPECT_EQ(Orbs(), std::make_pair(c.small, c.big)) << "each line fires once";
}

INSTANTIATE_TEST_SUITE_P(Table, RealmBossLines,
                         ::testing::Values(LineCase{"above every line", 0.76, 0, 0, 0},
                                           LineCase{"at 75 percent two small", 0.75, 2, 0, 0},
                                           LineCase{"at half the phase and the big one", 0.5, 2, 1, 1},
                                           LineCase{"from above 75 to 20 all three", 0.2, 4, 1, 1}),
                         test_support::CaseName{});

TEST_F(RealmBoss, AHitAcrossALineDropsItsOrbs) {
    SetFraction(0.76);
    // The full 20,000 would take 760,000 to 740,000, just under the 75 percent line at 750,000.
    boss->TakenDamage(rt::BigInt(20'000), {}, false, false, nullptr, PlayerDamageElement{});
    EXPECT_LT(boss->curHP, rt::BigInt(760'000));
    EXPECT_EQ(Orbs(), std::make_pair(2, 0));
    EXPECT_GT(boss->latestDamage, rt::BigInt(0));
}

TEST_F(RealmBoss, AHitDuringThePhaseChangeDoesNothing) {
    ASSERT_NE(action, nullptr);
    // A hit of 20,000 that got through would leave 490,000, below half. Health, orbs and phase
    // would all change, so each of the three checks below can fail by itself.
    SetFraction(0.51);
    action->changePhasing = true;
    boss->TakenDamage(rt::BigInt(20'000), {}, false, false, nullptr, PlayerDamageElement{});
    action->changePhasing = false;
    EXPECT_EQ(boss->curHP, rt::BigInt(510'000));
    EXPECT_EQ(Orbs(), std::make_pair(0, 0));
    EXPECT_EQ(boss->nowPhase, 0);
}

TEST_F(RealmBoss, TheShieldHalvesWhatPassesAndNothingPassingLeavesNoBarDamage) {
    SetFraction(1.0);
    const rt::BigInt open = boss->ApplyIncomingDamageLimit(rt::BigInt(10'000));
    // Resets the soft cap between the two hits, so the shield is the sole difference between the
    // amounts compared.
    boss->damageSoftCap.Reset();
    boss->SetShieldDefense(true);
    const rt::BigInt shielded = boss->ApplyIncomingDamageLimit(rt::BigInt(10'000));
    boss->SetShieldDefense(false);
    EXPECT_EQ(open, rt::BigInt(10'000));
    EXPECT_EQ(shielded, rt::BigInt(5'000));
    // The shield is down again here. The latest damage must read 0 and not an amount left by an
    // earlier hit.
    boss->ApplyIncomingDamageLimit(rt::BigInt(0));
    EXPECT_EQ(boss->latestDamage, rt::BigInt(0)) << "the bar is not refreshed by a hit capped to 0";
}

TEST_F(RealmBoss, CarriesTheGateNameAndOnlyItsDemonRewards) {
    EXPECT_EQ(boss->bossNameNum, 0);
    EXPECT_EQ(boss->OtherBossNameNum(), 0);
    EXPECT_TRUE(boss->UsesExclusiveBossDrops());
    EXPECT_EQ(boss->bossName, DemonGateManager::L("GateBoss0"));
    EXPECT_EQ(boss->GetChatterResourcePath(), "NpcChatter/RealTowerBoss0");
    EXPECT_DOUBLE_EQ(boss->GetPhaseDamageMul(), 1.0);
    // Sets the phase by hand, since the multiplier is read from nowPhase and needs no health line
    // to be crossed.
    boss->nowPhase = 1;
    EXPECT_DOUBLE_EQ(boss->GetPhaseDamageMul(), 1.2);
}

struct ScaleCase {
    const char* name;
    long long value;
    double scale;
    long long want;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class RealmScale : public ::testing::TestWithParam<ScaleCase> {};

// ScaleDown cuts fractions off: 999 at 0.5 is 499.5 and becomes 499. 3 at 0.1 would become 0 and
// is raised to 1. A scale above one is ignored, so 1000 at 1.5 stays 1000.
TEST_P(RealmScale, OnlyLowersAndNeverBelowOne) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(RealTowerBossMonsterInfo::ScaleDown(rt::BigInt(c.value), c.scale), rt::BigInt(c.want));
}

INSTANTIATE_TEST_SUITE_P(Table, RealmScale,
                         ::testing::Values(ScaleCase{"scale one keeps", 1000, 1.0, 1000},
                                           ScaleCase{"half", 1000, 0.5, 500},
                                           ScaleCase{"truncated", 999, 0.5, 499},
                                           ScaleCase{"never below one", 3, 0.1, 1},
                                           ScaleCase{"above one keeps", 1000, 1.5, 1000}),
                         test_support::CaseName{});

// Each boss's health where the gate first offers it (boss b at difficulty b + 6), worked by hand
// from the monster set-up and the realm's curve: world 9's level 63 + 68 d + 20, the boss band's
// 320 L + 1200 at the scaled level 842, 1114 and 1386, the tower and difficulty steps, and the
// realm's health scale (1 at Mythic I, about 0.298 at Mythic II and 0.130 at Mythic III). A
// multiplier taken twice or a misread exponent moves these by orders of magnitude; the boss
// after boss steps about 350-fold, as the realm's curve intends.
struct HealthCase {
    const char* name;
    int boss;
    // A double, because these values exceed a 64-bit integer, which ends near 9.2e18.
    double health;
};
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

// Does not build on RealmBoss, whose SetUp always enters with boss 0 and overwrites maxHP, the
// very value under test.
class RealmBossHealth : public test_support::MainSceneFixture, public ::testing::WithParamInterface<HealthCase> {
protected:
    RealmBossHealth() : MainSceneFixture({.width = 640, .height = 360}) {}
    void TearDown() override {
        DemonGateManager::ClearEncounter();
        MainSceneFixture::TearDown();
    }
};

TEST_P(RealmBossHealth, IsTheWorkedHealthAtTheBossesOwnDifficulty) {
    const HealthCase& c = GetParam();
    EnterDemonRealmFromFlag(scene, c.boss);
    runner.frames(240);
    const RealTowerBossMonsterInfo* boss = nullptr;
    // Filters by bossNameNum before preferring an active object, so another boss in the scene is
    // not measured by mistake.
    for (RealTowerBossMonsterInfo* b : scene.findObjectsOfType<RealTowerBossMonsterInfo>(true))
        if (b->bossNameNum == c.boss && (!boss || b->gameObject().activeInHierarchy())) boss = b;
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->difficultItem, c.boss + 6);
    const double health = boss->maxHP.toDouble();
    // Compares the ratio with 1, as a fixed tolerance would mean nothing at 1e21 to 1e26. The
    // set-up may differ by one part in a million.
    EXPECT_NEAR(health / c.health, 1.0, 1e-6) << "max health " << health;
    // The boss has to start at full health, scaled together with its maximum.
    EXPECT_EQ(boss->curHP, boss->maxHP);
}

// The steps between the rows are about 357-fold and 355-fold. When the health curve is changed on
// purpose, all three values need working out again.
INSTANTIATE_TEST_SUITE_P(Table, RealmBossHealth,
                         ::testing::Values(HealthCase{"boss 0 at Mythic I", 0, 3.079736732076196e21},
                                           HealthCase{"boss 1 at Mythic II", 1, 1.0999468440923532e24},
                                           HealthCase{"boss 2 at Mythic III", 2, 3.900994382084634e26}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
