/*
 * Checks the display facade: safe area, size change notices, frame rate and scale settings,
 * resolution requests and the vertical flip between coordinate systems. The tests share one global
 * display, so the fixture resets it before and after each of them. Its screen size comes from a
 * test override, from an attached painter or from a default, and listeners hear of a change when
 * update() runs.
 */
#include "platform/render/display.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/render/sdl_painter.h"

namespace {

class DisplayFacade : public ::testing::Test {
protected:
    void SetUp() override { rt::Display::main().resetForTests(); }
    void TearDown() override {
        rt::Display::main().resetForTests();
        // The frame rate is kept by the application and not by the display, so resetting the
        // display is not relied on to restore it.
        rt::Application::setTargetFrameRate(60);
    }
    rt::Display& d = rt::Display::main();
};

TEST_F(DisplayFacade, SafeAreaIsTheWholeScreenUnlessSet) {
    d.setScreenSizeForTests(rt::Vec2i{1920, 1080});
    const rt::Rect full = d.safeArea();
    EXPECT_EQ(full, (rt::Rect{0, 0, 1920, 1080}));
    d.setSafeArea(rt::Rect{80, 0, 1760, 1040});
    EXPECT_EQ(d.safeArea(), (rt::Rect{80, 0, 1760, 1040}));
    d.setSafeArea(std::nullopt);
    EXPECT_EQ(d.safeArea(), full);
}

TEST_F(DisplayFacade, SizeChangesAreAnnouncedOnce) {
    std::vector<rt::Vec2i> seen;
    const int id = d.addSizeChangedListener([&](rt::Vec2i s) { seen.push_back(s); });
    d.update();
    EXPECT_TRUE(seen.empty());  // nothing changed yet
    d.setScreenSizeForTests(rt::Vec2i{1024, 768});
    d.update();
    // The second update sees the size that was already announced, so the listener must stay
    // silent.
    d.update();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (rt::Vec2i{1024, 768}));
    d.removeSizeChangedListener(id);
    d.setScreenSizeForTests(rt::Vec2i{800, 600});
    d.update();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DisplayFacade, SettingsReachTheirTargets) {
    d.setTargetFrameRate(30);
    EXPECT_EQ(rt::Application::targetFrameRate(), 30);
    EXPECT_EQ(d.targetFrameRate(), 30);
    d.setVSyncCount(0);
    EXPECT_EQ(d.vSyncCount(), 0);
    d.setNeverSleep(true);
    EXPECT_TRUE(d.neverSleep());
    d.setRenderScale(0.1f);
    // Out-of-range scales are clamped, not refused: 0.1 rises to the floor of 0.25, and the 2.0
    // below drops to 1.0.
    EXPECT_FLOAT_EQ(d.renderScale(), 0.25f);
    d.setDynamicResolution(0.8f, 2.0f);
    EXPECT_FLOAT_EQ(d.dynamicWidthFactor(), 0.8f);
    EXPECT_FLOAT_EQ(d.dynamicHeightFactor(), 1.0f);
}

TEST_F(DisplayFacade, ResolutionRequestsAreRecordedAndBadOnesIgnored) {
    auto painter = rt::SdlPainter::createHeadless(320, 180);
    d.attach(painter.get());
    EXPECT_EQ(d.screenSize(), (rt::Vec2i{320, 180}));
    d.requestResolution(0, 720, true);
    // A width of 0 makes the whole request void, so nothing is recorded.
    EXPECT_FALSE(d.requestedResolution().has_value());
    d.requestResolution(1280, 720, true);
    ASSERT_TRUE(d.requestedResolution().has_value());
    EXPECT_EQ(*d.requestedResolution(), (rt::Vec2i{1280, 720}));
    EXPECT_TRUE(d.fullScreen());
    EXPECT_EQ(d.screenSize(), (rt::Vec2i{320, 180}));  // a headless surface keeps its size
    d.setAllowFullScreen(false);
    d.requestResolution(1280, 720, true);
    EXPECT_FALSE(d.fullScreen());
    // The painter is a local that dies before TearDown runs, so it has to be detached here, while
    // it still exists.
    d.detach();
    EXPECT_EQ(d.screenSize(), (rt::Vec2i{1280, 720}));  // the default without a painter
}

TEST_F(DisplayFacade, WindowFollowsResolutionRequests) {
    rt::WindowOptions options;
    options.width = 400;
    options.height = 300;
    options.software = true;
    auto painter = rt::SdlPainter::createWindow(options);
    if (!painter) GTEST_SKIP() << "no window on this video driver";
    d.attach(painter.get());
    d.requestResolution(320, 200, false);
    EXPECT_EQ(d.screenSize(), (rt::Vec2i{320, 200}));  // the window took that size
    d.requestResolution(640, 360, true);
    const rt::Vec2i native = d.nativeSize();
    const rt::Vec2i s = d.screenSize();
    // The width follows the display's shape instead of the asked 640: at height 360, a 16:10
    // display would give 576.
    EXPECT_EQ(s.y, 360);  // drawn at the asked height, in the display's shape
    EXPECT_NEAR(static_cast<float>(s.x) / s.y, static_cast<float>(native.x) / native.y, 0.01f);
    d.detach();
}

TEST_F(DisplayFacade, ScreenAndPainterPointsFlipVertically) {
    EXPECT_EQ(rt::screenToPainter({10, 0}, 100), (rt::Vec2{10, 100}));
    EXPECT_EQ(rt::painterToScreen({10, 25}, 100), (rt::Vec2{10, 75}));
    d.setScreenSizeForTests(rt::Vec2i{200, 100});
    // The flip uses the current screen height, set to 100 above: 100 - 10 = 90, with x unchanged.
    EXPECT_EQ(d.windowToScreen({50, 10}), (rt::Vec2{50, 90}));
}

}  // namespace
