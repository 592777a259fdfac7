// The life-steal streak: the flight from the monster to the player (frames until the fade), the
// overshoot, the two colours from one point, the glow at half the core, the soft texture's rows
// and the launches that never happen.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/lifesteal_streak.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/line_renderer.h"

namespace game {
namespace {

using rt::Vec2;
// One step of a 60 per second clock. The frame counts in this file depend on it: 18 steps are 18 /
// 60 = 0.30 s, and a fade of a quarter second is about 15 steps.
constexpr float kFrame = 1.0f / 60.0f;

class StreakTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        player = scene.createObject("Player");
        // Fire is static and is given no scene, so the scene under test has to be the current one
        // before any launch.
        rt::Scene::setCurrent(&scene);
    }
    // The scene is a member and dies with the fixture, so the current pointer is cleared first and
    // cannot dangle into the next test.
    void TearDown() override { rt::Scene::setCurrent(nullptr); }
    // Frames until the streak starts to fade (at most `limit`); 0 when it never does.
    int FramesToFade(LifestealStreak& s, int limit = 200) {
        // Counting starts at 1, so the result includes the frame in which the phase changed, and 0
        // stays free to mean that it never did.
        for (int f = 1; f <= limit; ++f) {
            runner.frame(kFrame);
            if (s.phase() != LifestealStreak::Phase::Homing) return f;
        }
        return 0;
    }
    rt::Scene scene;
    // The runner is built from the scene, so the scene must be declared before it; it is then also
    // destroyed after it.
    rt::Runner runner{scene};
    rt::GameObject* player = nullptr;
};

TEST_F(StreakTest, FromTenUnitsItArrivesInFrameEighteenAndFadesOverAQuarterSecond) {
    runner.frame(kFrame);  // fired within a frame, as a hit fires it: its first step is that frame's
    LifestealStreak* s = LifestealStreak::Fire(Vec2{10.0f, 0.0f}, &player->transform(), LifestealStreak::kHealthColor);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().parent()->name(), LifestealStreak::kContainerName);
    EXPECT_EQ(FramesToFade(*s), 18) << "the fade begins in the 18th frame after the hit's";
    EXPECT_NEAR(s->Elapsed(), 0.30f, 1e-4f) << "18 steps of homing, the hit's frame's included";
    // Homing ends a little short of the player. The fade starts from the point reached and does
    // not snap to the target.
    EXPECT_NEAR(rt::Vec2::distance(s->transform().position(), player->transform().position()), 0.29f, 0.01f);
    const Vec2 where = s->transform().position();
    int fade = 0;
    // The bound of 60 frames ends the loop even if the streak never switches off.
    while (s->gameObject().activeSelf() && fade < 60) {
        runner.frame(kFrame);
        ++fade;
        // The frame that ends the fade also switches the object off, so the state is checked again
        // before the position and the gradients are compared.
        if (s->gameObject().activeSelf()) {
            EXPECT_EQ(s->transform().position(), where) << "it fades where it stands";
            // The core's alpha at its head serves as the fade factor. At 0.6, for example, the
            // glow must show 0.3 and the core's width must be scaled by 0.6.
            const float coreHead = s->core->colorGradient.evaluate(0.0f).a;
            EXPECT_NEAR(s->glow->colorGradient.evaluate(0.0f).a, coreHead * 0.5f, 1e-5f) << "the glow is half the core";
            EXPECT_NEAR(s->core->widthMultiplier, coreHead, 1e-5f);
        }
    }
    // The fade can only end on a whole frame, so two frames (about 0.033 s) of difference are
    // allowed.
    EXPECT_NEAR(fade * kFrame, LifestealStreak::FADE_TIME, 2 * kFrame);
    EXPECT_FALSE(s->gameObject().activeSelf()) << "back in the pool";
}

TEST_F(StreakTest, AnOvershootWithinCloseRangeFadesAtOnce) {
    // Moving fast sideways 1 unit from the target: the first step takes it further away.
    runner.frame(kFrame);
    LifestealStreak* s = LifestealStreak::Fire(Vec2{0.0f, 1.0f}, Vec2{0.0f, 0.0f}, LifestealStreak::kManaColor);
    ASSERT_NE(s, nullptr);
    // The launch velocity is replaced: 30 units a second is 0.5 units in one frame. Sideways from
    // a distance of 1 that gives about sqrt(1.25) = 1.12, which is further away than before.
    s->vel = {30.0f, 0.0f};
    EXPECT_LE(FramesToFade(*s), 2);
}

TEST_F(StreakTest, HealthAndManaLeaveTheSamePointInTheirColours) {
    LifestealStreak* red = LifestealStreak::Fire(Vec2{5.0f, 2.0f}, &player->transform(), LifestealStreak::kHealthColor);
    LifestealStreak* blue = LifestealStreak::Fire(Vec2{5.0f, 2.0f}, &player->transform(), LifestealStreak::kManaColor);
    ASSERT_TRUE(red && blue);
    // Both streaks are in flight together, so the pool must hand out two objects and not the same
    // one twice.
    EXPECT_NE(red, blue);
    EXPECT_EQ(red->transform().position(), blue->transform().position());
    const rt::Color r = red->core->colorGradient.evaluate(0.0f);
    const rt::Color b = blue->core->colorGradient.evaluate(0.0f);
    EXPECT_NEAR(r.g, 0.18f, 1e-5f);
    EXPECT_NEAR(b.b, 1.0f, 1e-5f);
    EXPECT_NEAR(b.r, 0.25f, 1e-5f);
    EXPECT_NEAR(blue->glow->colorGradient.evaluate(0.0f).a, 0.5f, 1e-5f);
    EXPECT_NEAR(red->glow->widthCurve.evaluate(0.0f), LifestealStreak::GLOW_W0, 1e-5f);
    EXPECT_NEAR(red->core->widthCurve.evaluate(1.0f), LifestealStreak::CORE_W1, 1e-5f);
}

TEST_F(StreakTest, NothingFliesFromTouchingDistanceOrWithoutATarget) {
    player->transform().setPosition({3.0f, 3.0f});
    // The launch point is 0.04 units from the player, too near for a flight, and the caller gets
    // null instead of a streak.
    EXPECT_EQ(LifestealStreak::Fire(Vec2{3.04f, 3.0f}, &player->transform(), LifestealStreak::kHealthColor), nullptr);
    // The cast selects the overload that takes a transform, since Fire also accepts a fixed point
    // as its target.
    EXPECT_EQ(LifestealStreak::Fire(Vec2{1.0f, 1.0f}, static_cast<const rt::Transform*>(nullptr),
                                    LifestealStreak::kHealthColor),
              nullptr);
    // A refused launch must not leave an object behind in the shared pool either.
    EXPECT_TRUE(LifestealStreak::Pool().empty());
}

TEST_F(StreakTest, AStreakWhoseTargetIsDestroyedFliesOnToItsLaunchPoint) {
    player->transform().setPosition({0.0f, 0.0f});
    LifestealStreak* s = LifestealStreak::Fire(Vec2{6.0f, 0.0f}, &player->transform(), LifestealStreak::kHealthColor);
    ASSERT_NE(s, nullptr);
    // The target goes while the streak is in flight, so from here on the streak must not read the
    // player's transform. The origin is the last target point it knew.
    scene.destroyImmediate(player);
    EXPECT_GT(FramesToFade(*s), 0);
    // The target stood at the origin, so the length of the position is the distance left to it.
    EXPECT_LT(s->transform().position().length(), LifestealStreak::ARRIVE);
}

TEST(StreakTexture, RowsAreOpaqueInTheMiddleAndSoftAtTheEdges) {
    // With 32 rows the middle lies between rows 15 and 16, so these two must match, as must the
    // outer rows 0 and 31.
    EXPECT_NEAR(LifestealStreak::SoftTextureAlpha(16), 0.998f, 5e-4f);
    EXPECT_NEAR(LifestealStreak::SoftTextureAlpha(15), 0.998f, 5e-4f);
    EXPECT_NEAR(LifestealStreak::SoftTextureAlpha(0), 0.0038f, 2e-4f);
    EXPECT_NEAR(LifestealStreak::SoftTextureAlpha(31), 0.0038f, 2e-4f);
    const auto tex = LifestealStreak::SoftTexture();
    ASSERT_EQ(tex->width(), 8);
    ASSERT_EQ(tex->height(), 32);
    // The tolerance is wider than for the function above, enough for rounding to an 8-bit channel,
    // whose step is 1 / 255 or about 0.0039.
    EXPECT_NEAR(tex->getPixel(3, 16).a, 0.998f, 0.005f);
    EXPECT_NEAR(tex->getPixel(3, 16).r, 1.0f, 0.005f);
}

}  // namespace
}  // namespace game
