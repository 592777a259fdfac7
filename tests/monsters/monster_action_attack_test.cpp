// The dash attack: its timeline and forces, the arming of the hit box, the dash sound, and what
// every way of stopping an attack leaves behind.
#include <gtest/gtest.h>

#include <functional>

#include "monster_action_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Sound = SoundEffectManager::MonsterSound;

// A monster 20 units right of the player, aiming at a plain target one unit to the right of
// its pivot (so it dashes along +x, away from everything).
struct DashScene {
    explicit DashScene(float aniSpeed, float damping = 0.0f) {
        w.PlacePlayer({0.0f, 0.0f});
        m = w.AddMonster<MonsterAction>({20.0f, 0.0f}, damping);
        target = w.AddTarget({21.0f, 0.25f});
        m.info->targetObj = rt::Ref<rt::GameObject>(target);
        m.action->SetAniPlaySpeed(aniSpeed);
    }
    ActionWorld w;
    TestMonster<MonsterAction> m;
    rt::GameObject* target = nullptr;
};

struct TimelineCase {
    const char* name;
    float aniSpeed;
};

class DashTimeline : public ::testing::TestWithParam<TimelineCase> {};

// Waits of 0.33, 0.26, 0.05, six of 0.03 and 0.6 s, all times aniSpeedFixValue: the box is armed
// with the third push at 0.70, disarmed at 0.82, and the attack ends at 1.42. Frames of 1 ms make
// each wait end at most 1 ms late.
TEST_P(DashTimeline, WaitsScaleByTheFixValueAndForcesByTheSpeed) {
    const float as = GetParam().aniSpeed;
    const float fix = 1.0f / as;
    constexpr float kFrame = 0.001f;
    constexpr double kLate = 0.012;  // at most one frame per wait, plus the frame of each check
    DashScene s(as);
    const int soundsBefore = s.w.world.sounds->Played(Sound::Dash);
    s.m.action->SetMonsterAction(true);
    ASSERT_TRUE(s.w.RunUntil([&] { return s.m.action->attackOn; }, 0.2f, kFrame));
    const double start = s.w.Now();
    EXPECT_TRUE(s.m.action->ani->isInState("AttackAni"));

    ASSERT_TRUE(s.w.RunUntil([&] { return s.m.Armed(); }, 2.0f, kFrame));
    const double armedAt = s.w.Now() - start;
    EXPECT_GE(armedAt, 0.70 * fix - 1e-6);
    EXPECT_LE(armedAt, 0.70 * fix + kLate);
    const rt::Vec2 push = s.m.box->attackDir;
    EXPECT_NEAR(push.x, 1300.0f * as, 1e-2f) << "the push the player gets: direction x aniSpeed x 1300 x mulMoveSpeed";
    EXPECT_NEAR(push.y, 0.0f, 1e-3f);

    ASSERT_TRUE(s.w.RunUntil([&] { return !s.m.Armed(); }, 2.0f, kFrame));
    const double disarmedAt = s.w.Now() - start;
    EXPECT_GE(disarmedAt, 0.82 * fix - 1e-6);
    EXPECT_LE(disarmedAt, 0.82 * fix + kLate);
    EXPECT_EQ(s.m.box->attackDir, rt::Vec2{}) << "disarming clears the push";
    EXPECT_EQ(s.w.world.sounds->Played(Sound::Dash), soundsBefore + 1);

    s.w.Run(0.03f, kFrame);  // the last push's physics step
    // Six pushes of 385 x aniSpeed x mass for one step each, without damping.
    EXPECT_NEAR(s.m.body()->velocity().x, 6.0f * 385.0f * 0.02f * as, 0.01f);
    EXPECT_LT(s.m.obj->transform().localScale().x, 0.0f) << "turned to face the target on the right";

    ASSERT_TRUE(s.w.RunUntil([&] { return !s.m.action->attackOn; }, 2.0f, kFrame));
    const double endedAt = s.w.Now() - start;
    EXPECT_GE(endedAt, 1.42 * fix - 1e-6);
    EXPECT_LE(endedAt, 1.42 * fix + kLate);
}

INSTANTIATE_TEST_SUITE_P(Table, DashTimeline,
                         ::testing::Values(TimelineCase{"animation speed 1", 1.0f},
                                           TimelineCase{"animation speed 2 halves the waits and doubles the forces", 2.0f}),
                         test_support::CaseName{});

TEST(DashAttack, TargetOnThePivotDashesARandomWayWithoutTurning) {
    DashScene s(1.0f);
    s.target->transform().setPosition({20.0f, 0.25f});  // exactly on the pivot
    s.w.world.random.pushUnit(1.0).pushUnit(0.5);       // x +1, y 0
    s.m.action->SetMonsterAction(true);
    ASSERT_TRUE(s.w.RunUntil([&] { return s.m.Armed(); }, 1.5f));
    EXPECT_NEAR(s.m.box->attackDir.x, 1300.0f, 1e-2f);
    EXPECT_NEAR(s.m.box->attackDir.y, 0.0f, 1e-3f);
    EXPECT_EQ(s.m.obj->transform().localScale().x, 1.0f);
}

TEST(DashAttack, MonstersDashingTogetherAreHeardOnce) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto a = w.AddMonster<MonsterAction>({-1.5f, 0.0f});
    auto b = w.AddMonster<MonsterAction>({1.5f, 0.0f});
    const int before = w.world.sounds->Played(Sound::Dash);
    a.action->SetMonsterAction(true);
    w.Run(0.02f);
    b.action->SetMonsterAction(true);  // decides and aims 0.02 s after the first
    w.Run(1.0f);
    ASSERT_TRUE(a.action->attackOn && b.action->attackOn) << "both dashed";
    EXPECT_EQ(w.world.sounds->Played(Sound::Dash), before + 1);
}

// Every way of stopping a monster mid-dash, once its box is armed.
struct StopCase {
    const char* name;
    std::function<void(TestMonster<MonsterAction>&)> stop;
};

class StoppedMidDash : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedMidDash, DisarmsTheBoxSoNothingIsStruckAfterwards) {
    ActionWorld w;
    w.PlacePlayer({0.0f, -30.0f});
    auto m = w.AddMonster<MonsterAction>({20.0f, 0.0f});
    m.info->targetObj = rt::Ref<rt::GameObject>(w.AddTarget({21.0f, 0.25f}));
    m.action->SetMonsterAction(true);
    ASSERT_TRUE(w.RunUntil([&] { return m.Armed(); }, 1.5f));

    GetParam().stop(m);
    if (!m.obj->activeSelf()) m.obj->setActive(true);  // a pooled monster comes back
    EXPECT_FALSE(m.action->attackOn);
    EXPECT_FALSE(m.Armed());
    EXPECT_EQ(m.box->attackDir, rt::Vec2{});

    // The player walks into the box where it stands now.
    const std::int64_t hp = w.PlayerHp();
    w.PlacePlayer(m.box->transform().position());
    w.Run(0.1f);
    EXPECT_EQ(w.PlayerHp(), hp);
    EXPECT_FALSE(m.Armed());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoppedMidDash,
    ::testing::Values(StopCase{"killed",
                               [](TestMonster<MonsterAction>& m) {
                                   m.info->isAlive = false;
                                   m.action->SetAniDeath();
                               }},
                      StopCase{"released", [](TestMonster<MonsterAction>& m) { m.action->SetMonsterAction(false); }},
                      StopCase{"switched off", [](TestMonster<MonsterAction>& m) { m.obj->setActive(false); }},
                      StopCase{"decision loop turned off", [](TestMonster<MonsterAction>& m) { m.action->SetPattern(false); }},
                      StopCase{"frozen",
                               [](TestMonster<MonsterAction>& m) {
                                   m.info->frozenStatus = true;
                                   m.action->FrozenMonster(true);
                               }},
                      StopCase{"knocked back", [](TestMonster<MonsterAction>& m) { m.action->PushMonster({0.0f, 500.0f}); }}),
    test_support::CaseName{});

TEST(DashAttack, KilledMonsterStopsDecidingAndPlaysItsDeath) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<MonsterAction>({-1.5f, 0.0f});
    m.action->SetMonsterAction(true);
    w.Run(0.3f);
    ASSERT_TRUE(m.action->attackOn);
    m.action->UpgradeForceScanDistMaxUp();

    m.action->SetAniDeath();
    EXPECT_TRUE(m.action->attackOn) << "nothing while the model is alive";
    m.info->isAlive = false;
    m.action->SetAniDeath();
    EXPECT_FALSE(m.action->attackOn || m.action->moveOn || m.action->pushed || m.action->patternOn ||
                 m.action->upScan || m.action->upScanMax);
    EXPECT_EQ(m.action->scanDist, m.action->baseScanDist);
    EXPECT_TRUE(m.action->ani->isInState("DeathAni"));
    w.Run(1.0f);
    EXPECT_FALSE(m.action->attackOn || m.action->moveOn || m.action->patternOn);
    EXPECT_TRUE(m.action->ani->isInState("DeathAni"));
}

}  // namespace
}  // namespace game::test
