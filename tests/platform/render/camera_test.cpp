/*
 * Checks how a camera maps between world, viewport and screen, how the smoothing function
 * converges, and how the follow camera moves, zooms and shakes. The base fixture builds a 200 x
 * 100 screen and a tagged camera; the derived one adds a follow component to that same object,
 * plus a target. Follow tests give the component a wish, let the runner advance frames, then read
 * the camera object's position, its size or its view offset. Display and time are shared state
 * outside the scene, so set-up resets them.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/display.h"
#include "platform/render/follow_camera.h"
#include "platform/render/render_system.h"
#include "platform/render/smooth_damp.h"

namespace {

using rt::Vec2;

void expectVec(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

class Camera2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::Display::main().resetForTests();
        rt::Display::main().setScreenSizeForTests(rt::Vec2i{200, 100});
        scene.addSystem<rt::RenderSystem>();
        camObj = scene.createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->addComponent<rt::Camera2D>();
        cam->setOrthographicSize(5);
    }
    void TearDown() override { rt::Display::main().resetForTests(); }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* camObj = nullptr;
    rt::Camera2D* cam = nullptr;
};

TEST_F(Camera2DTest, WorldScreenAndViewportConversions) {
    camObj->transform().setPosition({10, 5});
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // The orthographic size is half the view height. Size 5 with aspect 2 gives a 20 x 10 view, so
    // around (10, 5) it runs from (0, 0) to (20, 10).
    const rt::Rect view = cam->viewBounds();
    EXPECT_FLOAT_EQ(view.x, 0);
    EXPECT_FLOAT_EQ(view.y, 0);
    EXPECT_FLOAT_EQ(view.width, 20);
    EXPECT_FLOAT_EQ(view.height, 10);
    const struct {
        Vec2 world, screen, viewport;
    } cases[] = {
        {{10, 5}, {100, 50}, {0.5f, 0.5f}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{20, 10}, {200, 100}, {1, 1}},
        {{15, 2.5f}, {150, 25}, {0.75f, 0.25f}},
        {{-10, 5}, {-100, 50}, {-0.5f, 0.5f}},  // off-screen points still map
    };
    // Each row is checked in both directions. For (15, 2.5), 15 / 20 = 0.75 of the width is pixel
    // 150, and 2.5 / 10 = 0.25 of the height is pixel 25, counted up from the bottom.
    for (const auto& c : cases) {
        expectVec(cam->worldToScreenPoint(c.world), c.screen);
        expectVec(cam->worldToViewportPoint(c.world), c.viewport);
        expectVec(cam->screenToWorldPoint(c.screen), c.world);
        expectVec(cam->viewportToWorldPoint(c.viewport), c.world);
    }
    // The shake offset moves the view, and the conversions with it.
    cam->viewOffset = {1, 0};
    expectVec(cam->worldToScreenPoint({11, 5}), {100, 50});
}

TEST_F(Camera2DTest, ViewportRectAndTargetTextureChangeThePixels) {
    cam->viewport = {0.5f, 0, 0.5f, 1};  // right half of a 200x100 screen
    const rt::Rect r = cam->pixelRect();
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    // The camera sits at the origin, so its centre lands in the middle of the right half: 100 +
    // 100 / 2 = 150.
    expectVec(cam->worldToScreenPoint({0, 0}), {150, 50});
    cam->viewport = {0, 0, 1, 1};
    cam->targetTexture = rt::RenderTexture::create(768, 768);
    EXPECT_EQ(cam->targetSize(), (rt::Vec2i{768, 768}));
    // The texture's size replaces the screen's. A square target makes the view 10 x 10 units, so
    // (5, 5) is its top right corner.
    expectVec(cam->worldToScreenPoint({5, 5}), {768, 768});
}

// The tag beats depth: the other camera's -5 counts once the tag is gone.
TEST_F(Camera2DTest, MainCameraPrefersTheTaggedOne) {
    auto* other = scene.createObject("Other")->addComponent<rt::Camera2D>();
    other->depth = -5;
    EXPECT_EQ(rt::Camera2D::main(scene), cam);
    camObj->setTag("Untagged");
    EXPECT_EQ(rt::Camera2D::main(scene), other);  // the lowest screen camera
    other->targetTexture = rt::RenderTexture::create(16, 16);
    EXPECT_EQ(rt::Camera2D::main(scene), cam);    // off-screen cameras are never the fallback
    cam->setEnabled(false);
    EXPECT_EQ(rt::Camera2D::main(scene), nullptr);
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    const struct {
        float from, to, smoothTime, dt;
    } cases[] = {
        {0, 10, 1.2f, 1 / 60.f}, {0, 10, 0.15f, 1 / 60.f}, {5, -3, 0.3f, 1 / 30.f},
        {0, 1, 1.2f, 0.25f},     {0, 100, 0.05f, 1 / 60.f}, {-2, 96, 1.2f, 1 / 60.f},
    };
    for (const auto& c : cases) {
        float v = 0, x = c.from;
        // Multiplying by the direction lets one pair of checks serve rising and falling cases.
        // From 5 to -3 it is -1, so a value of -3.1 gives (-3.1 + 3) * -1 = 0.1 and fails as
        // overshoot.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        float prev = x;
        for (int i = 0; i < 2000; ++i) {
            x = rt::smoothDamp(x, c.to, v, c.smoothTime, c.dt);
            ASSERT_LE((x - c.to) * dir, 1e-4f) << "overshoot from " << c.from << " to " << c.to;
            ASSERT_GE((x - prev) * dir, -1e-6f) << "moved backwards";
            prev = x;
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
    }
    float v = 0;
    EXPECT_EQ(rt::smoothDamp(3.0f, 9.0f, v, 1.2f, 0.0f), 3.0f);  // no time, no move
}

class FollowCameraTest : public Camera2DTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it creates the camera object that the follow
        // component is added to.
        Camera2DTest::SetUp();
        follow = camObj->addComponent<rt::FollowCamera>();
        target = scene.createObject("Player");
    }
    rt::FollowCamera* follow = nullptr;
    rt::GameObject* target = nullptr;
};

TEST_F(FollowCameraTest, FollowsSmoothlyAndSettlesOnTheTarget) {
    follow->setTarget(target);
    follow->horizontalFollowSmoothness = 0.3f;
    follow->verticalFollowSmoothness = 0.3f;
    target->transform().setPosition({12, -4});
    std::vector<float> xs;
    for (int i = 0; i < 240; ++i) {
        // 240 frames are 4 s, over 13 times the 0.3 smoothing value, which leaves time to settle
        // within 0.01.
        runner.frame(1.0f / 60);
        xs.push_back(camObj->transform().position().x);
    }
    EXPECT_GT(xs[0], 0.0f);
    EXPECT_LT(xs[0], 12.0f);  // eased, not snapped
    for (std::size_t i = 1; i < xs.size(); ++i) {
        ASSERT_GE(xs[i], xs[i - 1] - 1e-5f);
        ASSERT_LE(xs[i], 12.0f + 1e-4f);
    }
    expectVec(camObj->transform().position(), {12, -4}, 0.01f);
}

TEST_F(FollowCameraTest, LimitsKeepTheViewInsideAndCentreASmallArea) {
    // View: 20 x 10 world units.
    follow->setLimits(0, 0, 100, 50);
    const struct {
        Vec2 wish, expected;
    } cases[] = {
        {{-50, -50}, {10, 5}}, {{200, 200}, {90, 45}}, {{40, 20}, {40, 20}}, {{5, 48}, {10, 45}},
    };
    // The camera centre must stay half a view from each edge: x from 10 to 90, y from 5 to 45. The
    // wish (5, 48) therefore becomes (10, 45).
    for (const auto& c : cases) {
        follow->moveInstantly(c.wish);
        expectVec(camObj->transform().position(), c.expected);
    }
    follow->setLimits(0, 0, 10, 4);  // smaller than the view: centred
    follow->moveInstantly({30, 30});
    expectVec(camObj->transform().position(), {5, 2});
    // Following a target beyond the limits stops at them.
    follow->setLimits(-2, -2, 96, 88);
    follow->setTarget(target);
    target->transform().setPosition({-30, 100});
    runner.frames(300, 1.0f / 60);
    // The last two limits are the far corner, not a size: x stops at -2 + 10 = 8 and y at 88 - 5 =
    // 83.
    expectVec(camObj->transform().position(), {8, 83}, 0.01f);
}

TEST_F(FollowCameraTest, ZoomEasesOrJumps) {
    follow->setSize(7, 1.0f);
    runner.frames(30, 1.0f / 60);
    EXPECT_GT(cam->orthographicSize(), 5.0f);
    EXPECT_LT(cam->orthographicSize(), 7.0f);
    // Together 61 frames, just past the 1 s ease; the extra frame leaves room for rounding in the
    // summed time.
    runner.frames(31, 1.0f / 60);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 7.0f);
    follow->setSize(5);
    EXPECT_FLOAT_EQ(follow->size(), 5.0f);
}

TEST_F(FollowCameraTest, ShakesByPresetNameOrParametersAndEnd) {
    EXPECT_FALSE(follow->shake(99));
    EXPECT_FALSE(follow->shake("NoSuchShake"));
    EXPECT_FALSE(follow->isShaking());
    for (int preset : {0, 1, 2}) {
        ASSERT_TRUE(follow->shake(preset));
        runner.frames(3, 1.0f / 60);
        EXPECT_GT(cam->viewOffset.length(), 0.0f) << preset;
        EXPECT_LE(cam->viewOffset.length(), 0.5f) << preset;
        runner.frames(60, 1.0f / 60);
        EXPECT_FALSE(follow->isShaking()) << preset;
        expectVec(cam->viewOffset, {0, 0});
    }
    auto* worldUi = scene.createObject("WorldUICam", camObj)->addComponent<rt::Camera2D>();
    ASSERT_TRUE(follow->shake("BigShake"));
    runner.frames(2, 1.0f / 60);
    EXPECT_GT(cam->viewOffset.length(), 0.0f);
    expectVec(worldUi->viewOffset, cam->viewOffset);  // the child camera shakes along
    // Stopping clears both offsets at once, with no frame needed in between.
    follow->stopShaking();
    expectVec(cam->viewOffset, {0, 0});
    expectVec(worldUi->viewOffset, {0, 0});
    // The object itself never moves for a shake.
    expectVec(camObj->transform().position(), {0, 0});
    follow->shake(0.18f, 0.1f, 8, 0.1f);
    runner.frames(12, 1.0f / 60);
    EXPECT_FALSE(follow->isShaking());
}

TEST_F(FollowCameraTest, PausedGameTimeFreezesFollowAndShake) {
    follow->setTarget(target);
    target->transform().setPosition({10, 0});
    ASSERT_TRUE(follow->shake("BigShake"));
    runner.frames(5, 1.0f / 60);
    const Vec2 pos = camObj->transform().position();
    const Vec2 offset = cam->viewOffset;
    // Frames still run at scale 0 but game time stands still, so 2 s of frames must change neither
    // position nor offset, and the shake must not run out.
    rt::Time::setTimeScale(0);
    runner.frames(120, 1.0f / 60);
    expectVec(camObj->transform().position(), pos);
    expectVec(cam->viewOffset, offset);
    EXPECT_TRUE(follow->isShaking());
    rt::Time::setTimeScale(1);
}

}  // namespace
