// The motions of the number sets on the physics step: how long each lasts from its first step,
// what an ended set holds, the depth the single numbers gain as they move, and that a paused
// game holds every number still.
#include <gtest/gtest.h>

#include <cmath>

#include "damage_numbers_world.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace game::test {
namespace {

struct LifetimeCase {
    const char* name;
    int mode;
    bool follow;
    float seconds;  // from the first step to the end
};

class MotionLifetime : public ::testing::TestWithParam<LifetimeCase> {};

// A number lasting s seconds is still shown after the last step before s and ended by the step
// that reaches it.
TEST_P(MotionLifetime, EndsAtItsLengthFromTheFirstStep) {
    const LifetimeCase& c = GetParam();
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = c.mode;
    w.Hit(4321, c.follow ? w.Target({0.0f, 0.0f}) : nullptr, Style::critical);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    const int steps = static_cast<int>(std::ceil(c.seconds / 0.02f - 1e-3f));
    w.Steps(steps - 1);
    ASSERT_TRUE(set->gameObject().activeSelf()) << "still shown after " << (steps - 1) << " steps";
    EXPECT_GT(set->gameObject().childCount(), 0u);
    w.Steps(1);
    EXPECT_FALSE(set->gameObject().activeSelf()) << "ended by step " << steps;
    EXPECT_EQ(set->gameObject().childCount(), 0u) << "its digits went back";
    EXPECT_EQ(set->transform().localScale(), (rt::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(set->motion(), Motion::None);
    EXPECT_FALSE(set->isAccumulator);
    EXPECT_EQ(set->accumKey, 0u);
    EXPECT_FALSE(set->accumFollow);
    EXPECT_EQ(set->accumTotal, rt::BigInt(0));
    for (const rt::GameObject* digit : w.scene.find("Numbers")->children()) {
        if (digit->getComponent<DamageNumberSet>()) continue;
        EXPECT_FALSE(digit->activeSelf());
        const auto* sr = digit->getComponent<rt::SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        EXPECT_FLOAT_EQ(sr->color.a, 1.0f) << "returned digits are opaque again";
        EXPECT_EQ(digit->transform().localScale(), (rt::Vec2{1.0f, 1.0f}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MotionLifetime,
                         ::testing::Values(LifetimeCase{"StyleD 0.36 s", 4, false, 0.36f},
                                           LifetimeCase{"StyleImpact 0.64 s", 1, false, 0.64f},
                                           LifetimeCase{"StyleB 0.67 s", 2, false, 0.67f},
                                           LifetimeCase{"StyleC 0.63 s", 3, false, 0.63f},
                                           LifetimeCase{"stacked 0.97 s", 3, true, 0.97f},
                                           LifetimeCase{"legacy 0.72 s", 0, false, 0.72f},
                                           // 0.6 s of hold whose last step starts the 0.5 s rise
                                           LifetimeCase{"running total 1.08 s", 2, true, 1.08f}),
                         test_support::CaseName{});

TEST(NumberMotion, SingleNumbersGainDepthOnlyWhileTheyMove) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = 1;  // holds still for its first 0.04 s
    w.Hit(10);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    const float z = set->transform().z();
    const float y = set->transform().position().y;
    w.Steps(2);
    EXPECT_FLOAT_EQ(set->transform().z(), z);
    EXPECT_FLOAT_EQ(set->transform().position().y, y);
    w.Steps(3);
    EXPECT_NEAR(set->transform().z(), z + 3 * 0.0001f, 1e-6f);
    EXPECT_GT(set->transform().position().y, y);
}

TEST(NumberMotion, APausedGameHoldsEveryNumber) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = 4;
    w.Hit(10);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    w.Steps(5);
    const rt::Vec2 at = set->transform().position();
    rt::Time::setTimeScale(0.0f);
    w.Steps(100);
    EXPECT_TRUE(set->gameObject().activeSelf());
    EXPECT_EQ(set->transform().position(), at);
    rt::Time::setTimeScale(1.0f);
    w.Steps(13);
    EXPECT_FALSE(set->gameObject().activeSelf()) << "18 steps in all";
}

TEST(NumberMotion, FadesKeepTheStyleColour) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = 4;
    w.Hit(10, nullptr, Style::critical2);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    w.Steps(7 + 11 / 2);
    for (const rt::SpriteRenderer* sr : set->sRenders) {
        EXPECT_LT(sr->color.a, 0.6f);
        EXPECT_GT(sr->color.a, 0.4f);
        EXPECT_EQ(sr->color.withAlpha(1.0f), DamageNumberSet::StyleColor(Style::critical2));
    }
}

}  // namespace
}  // namespace game::test
