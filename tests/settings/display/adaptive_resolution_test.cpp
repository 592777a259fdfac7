// The render-scale governor on a fed frame time: when it runs, its decisions, cooldown and bounds,
// and the paused frames it leaves out; and the play screen's wide-screen shift and experience box.

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/find_component.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_builder.h"
#include "settings/display/adaptive_resolution.h"
#include "settings/display/iphone_reposition_panel.h"
#include "settings/settings.h"
#include "settings/settings_runtime_applier.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

// Puts the platform facts back after a test that fakes them.
class PlatformFacts {
public:
    // The initialiser list reads the old facts before the body overwrites them. The other way
    // round, the destructor would put the fakes back.
    PlatformFacts(bool mobile, bool iPhone, bool mac)
        : mobile_(rt::Application::isMobile()), iPhone_(rt::Application::isIPhone()), mac_(rt::Application::isMacPlayer()) {
        rt::Application::setMobile(mobile);
        rt::Application::setIPhone(iPhone);
        rt::Application::setMacPlayer(mac);
    }
    ~PlatformFacts() {
        rt::Application::setMobile(mobile_);
        rt::Application::setIPhone(iPhone_);
        rt::Application::setMacPlayer(mac_);
    }

private:
    // The facts as they were before the test. They are global to the process, so a fake left in
    // place would reach the tests that follow.
    bool mobile_, iPhone_, mac_;
};

// "GameManager" with the governor and a main camera; the display's factors start at 1.
class GovernorWorld {
public:
    // The defaults, a desktop at 1280x720 with performance mode on, are a setting in which the
    // governor runs, so most tests need no arguments.
    explicit GovernorWorld(bool mobile = false, const char* resolution = "1280x720", bool performance = true)
        : stores(folder.path()), facts(mobile, false, false) {
        rt::Display::main().setDynamicResolution(1.0f, 1.0f);
        // Resolution and performance mode are set before the governor is created, so it finds them
        // on its first frame.
        Settings::SetResolution(resolution);
        Settings::SetPerformanceMode(performance);
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* cam = scene.createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<rt::Camera2D>();
        governor = scene.createObject("GameManager")->addComponent<AdaptiveResolution>();
        scene.endBatch();
        runner.frames(1, 1.0f / 60.0f);
    }
    ~GovernorWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        // The display is reset after the shutdown, so its final state doesn't depend on what the
        // governor writes as it closes. The render scale is reset as well, since the settings
        // applier is used in these tests.
        rt::Display::main().setDynamicResolution(1.0f, 1.0f);
        rt::Display::main().setRenderScale(1.0f);
    }
    // Feeds `seconds` of frames of `ms` each; returns the first time (from now) the scale changed.
    std::optional<float> Feed(float ms, float seconds, float timeScale = 1.0f) {
        // Step is called directly with a made-up frame time, so results don't depend on the
        // machine or on the runner. Feeding goes on after the first change, so the scale
        // afterwards may include later decisions.
        std::optional<float> firstChange;
        const float dt = ms / 1000.0f;
        float t = 0.0f;
        // The loop stops at the first frame that reaches `seconds`, so it can run over by up to
        // one frame: at 40 ms, 3 s take about 75 frames.
        for (int i = 0; t < seconds; ++i) {
            const float before = governor->CurrentScale();
            governor->Step(dt, timeScale);
            t += dt;
            // `t` already includes this frame, so the result is the time at the end of the frame
            // that made the decision.
            if (!firstChange && governor->CurrentScale() != before) firstChange = t;
        }
        return firstChange;
    }

    // The folder comes before the stores that use its path, and the facts before the scene, so the
    // faked platform stays in force until the scene is gone.
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped stores;
    PlatformFacts facts;
    rt::Scene scene{"GovernorScene"};
    rt::Runner runner{scene};
    rt::Camera2D* camera = nullptr;
    AdaptiveResolution* governor = nullptr;
};

struct ActiveCase {
    const char* name;
    bool mobile;
    const char* resolution;
    bool performance;
    bool active;
};

class GovernorActivity : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(GovernorActivity, FollowsThePlatformResolutionAndPerformanceMode) {
    const ActiveCase& c = GetParam();
    GovernorWorld w(c.mobile, c.resolution, c.performance);
    EXPECT_EQ(w.governor->adaptiveEnabled, c.active);
    EXPECT_EQ(w.camera->allowDynamicResolution, c.active);
    // 40 ms is far above the 16.7 ms of a 60 target, so a running governor must lower the scale
    // within 3 s, and one that is off must ignore the same load.
    w.Feed(40.0f, 3.0f);
    if (c.active) {
        EXPECT_LT(w.governor->CurrentScale(), 1.0f);
        // The display's factor must match the governor's scale, or the decision would have no
        // effect on the picture.
        EXPECT_EQ(rt::Display::main().dynamicWidthFactor(), w.governor->CurrentScale());
    } else {
        EXPECT_EQ(w.governor->CurrentScale(), 1.0f);
        EXPECT_EQ(rt::Display::main().dynamicWidthFactor(), 1.0f);
    }
}

// On a phone the governor stays off. On a desktop 1920x1080 is enough to run it, while 1280x720
// also needs performance mode.
INSTANTIATE_TEST_SUITE_P(
    Table, GovernorActivity,
    ::testing::Values(ActiveCase{"PhoneStaysOffWhateverTheSettings", true, "1920x1080", true, false},
                      ActiveCase{"Desktop1080RunsWithPerformanceOff", false, "1920x1080", false, true},
                      ActiveCase{"Desktop720RunsWithPerformanceOn", false, "1280x720", true, true},
                      ActiveCase{"Desktop720StaysOffWithPerformanceOff", false, "1280x720", false, false}),
    test_support::CaseName{});

TEST(Governor, AFrameRateOfZeroOrLessTargetsOneFramePerSecond) {
    GovernorWorld w;
    // Without a lower limit of 1 the frame budget, 1000 / target, would divide by zero here and
    // turn negative for -30.
    Settings::SetFrameRate(0);
    EXPECT_EQ(w.governor->fpsTarget, 1.0f) << "the change event refreshes it";
    Settings::SetFrameRate(-30);
    EXPECT_EQ(w.governor->fpsTarget, 1.0f);
    // The average starts again from the new target's budget, 1000 / 1 = 1000 ms, so old
    // measurements don't count against it.
    EXPECT_FLOAT_EQ(w.governor->AverageFrameMs(), 1000.0f);
}

TEST(Governor, SlowFramesLowerTheScaleInSteppedDecisionsNeverBelowTheMinimum) {
    GovernorWorld w;
    w.governor->minScale = 0.75f;
    w.governor->maxScale = 1.0f;
    // Bounds written straight into the fields are followed by a refresh, so the governor works
    // with them from the first fed frame.
    w.governor->RefreshSettings();
    // Constant 25 ms frames at a 60 target (16.7 ms): the smoothed time passes 18.7 ms within
    // the first quarter second, so the first decision comes at its end.
    const std::optional<float> first = w.Feed(25.0f, 1.0f);
    ASSERT_TRUE(first.has_value());
    // Ten frames of 25 ms make 0.25 s. The tolerance allows one frame more, because a summed time
    // can fall just short of the mark.
    EXPECT_NEAR(*first, 0.25f, 0.026f);
    EXPECT_NEAR(w.governor->CurrentScale(), 0.9375f, 0.007f);
    const float afterFirst = w.governor->CurrentScale();
    // The next decision no earlier than 1 s after the first.
    const std::optional<float> second = w.Feed(25.0f, 2.0f);
    ASSERT_TRUE(second.has_value());
    // The first feed lasted 1 s, so 1 - first is the time it went on after the decision. With a
    // decision at 0.25 s that is 0.75 s, and the second must come at least 0.25 s into the next
    // feed.
    EXPECT_GE((1.0f - *first) + *second, 1.0f - 1e-3f);
    EXPECT_LT(w.governor->CurrentScale(), afterFirst);
    w.Feed(25.0f, 20.0f);
    // Exact equality holds because the scale is clamped to the minimum and so lands on 0.75
    // itself, not on a value near it.
    EXPECT_EQ(w.governor->CurrentScale(), 0.75f);
}

TEST(Governor, FastFramesRaiseTheScaleBackToTheMaximum) {
    GovernorWorld w;
    // Ten seconds of slow frames reach the lower bound, so the rise below covers the whole range
    // from minScale to maxScale.
    w.Feed(40.0f, 10.0f);
    ASSERT_EQ(w.governor->CurrentScale(), w.governor->minScale);
    w.Feed(5.0f, 30.0f);
    EXPECT_EQ(w.governor->CurrentScale(), w.governor->maxScale);
}

TEST(Governor, FramesNearTheTargetChangeNothing) {
    GovernorWorld w;
    // The frames last about 18.2 ms, below the 18.7 ms at which the scale drops; the second run
    // uses about 15.2 ms. This quiet band keeps the scale from swinging up and down around the
    // target.
    EXPECT_FALSE(w.Feed(1000.0f / 60.0f + 1.5f, 5.0f).has_value());
    EXPECT_FALSE(w.Feed(1000.0f / 60.0f - 1.5f, 5.0f).has_value());
}

TEST(Governor, IgnoresFramesWhileTheGameIsPaused) {
    GovernorWorld w;
    // The last argument is a time scale of 0. Long frames behind a panel say nothing about the
    // load of play, so they must change neither the scale nor the average.
    EXPECT_FALSE(w.Feed(200.0f, 5.0f, 0.0f).has_value());
    EXPECT_FLOAT_EQ(w.governor->AverageFrameMs(), 1000.0f / 60.0f) << "paused frames are not measured";
}

TEST(Governor, TheAppliersBoundsClampTheScaleAndDisablingPutsTheFactorsBack) {
    GovernorWorld w;
    SettingsRuntimeApplier::PerformanceMode();
    EXPECT_EQ(w.governor->minScale, SettingsRuntimeApplier::kPerformanceAdaptiveMin);
    EXPECT_EQ(w.governor->maxScale, SettingsRuntimeApplier::kPerformanceAdaptiveMax);
    // New bounds act at once, without waiting for a decision: no frame was fed since the world was
    // built, yet the scale has moved from 1 to the upper bound.
    EXPECT_EQ(w.governor->CurrentScale(), 0.85f) << "1 clamped into the performance bounds";
    EXPECT_EQ(rt::Display::main().dynamicHeightFactor(), 0.85f);
    Settings::SetPerformanceMode(false);
    SettingsRuntimeApplier::PerformanceMode();
    EXPECT_FALSE(w.governor->adaptiveEnabled);
    // At 1280x720 the governor runs only with performance mode on. Once it is off, the scale
    // returns to 1 rather than staying at the last bound.
    EXPECT_EQ(w.governor->CurrentScale(), 1.0f);
    Settings::SetPerformanceMode(true);
    w.Feed(40.0f, 3.0f);
    ASSERT_LT(rt::Display::main().dynamicWidthFactor(), 1.0f);
    // Disabling the component in the middle of its work must undo both things it changed, the
    // display's factors and the camera's flag, or the picture would stay at the reduced scale.
    w.governor->setEnabled(false);
    EXPECT_EQ(rt::Display::main().dynamicWidthFactor(), 1.0f);
    EXPECT_FALSE(w.camera->allowDynamicResolution) << "the camera's own flag is back";
}

// "Canvas"/"NormalPanel" with the three kinds of edge rectangles and the experience box.
struct HudWorld {
    explicit HudWorld(rt::Vec2i screen) : stores(folder.path()) {
        // The faked screen size is set before the components exist, because they place the
        // rectangles on the first frame run below.
        rt::Display::main().setScreenSizeForTests(screen);
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* canvas = scene.createObject("Canvas");
        rt::GameObject* panel = rt::ui::createObject(*canvas, "NormalPanel");
        for (const char* name : {"UserInfo", "TopBar", "RightBottom", "ExpBox"}) {
            rt::GameObject* o = rt::ui::createObject(*panel, name);
            // The four rectangles start at the same position, 100 and 20, so any difference later
            // comes from the components under test.
            rt::ui::place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 20.0f}, {50.0f, 50.0f});
        }
        rt::GameObject* manager = scene.createObject("GameManager");
        shift = manager->addComponent<IPhoneRePositionPanel>();
        exp = manager->addComponent<IPhoneResetExpTxPosition>();
        scene.endBatch();
        runner.frames(1, 1.0f / 60.0f);
    }
    ~HudWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        // An empty size ends the fake, so later tests see the display's own size again.
        rt::Display::main().setScreenSizeForTests(std::nullopt);
    }
    rt::RectTransform* Rect(const char* name) {
        return rt::findComponent<rt::RectTransform>(scene, std::string("Canvas/NormalPanel/") + name, true);
    }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped stores;
    rt::Scene scene{"HudScene"};
    rt::Runner runner{scene};
    IPhoneRePositionPanel* shift = nullptr;
    IPhoneResetExpTxPosition* exp = nullptr;
};

struct WideCase {
    const char* name;
    bool iPhone;
    bool mac;
    rt::Vec2i screen;
    bool shifts;
};

class WideScreen : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideScreen, ShiftsTheEdgePanelsOnlyOnAppleScreensWiderThanOnePointEight) {
    const WideCase& c = GetParam();
    // The facts must be faked before the world is built, since the shift is decided on its first
    // frame. They are also destroyed after it.
    PlatformFacts facts(false, c.iPhone, c.mac);
    HudWorld w(c.screen);
    EXPECT_EQ(w.shift->shifted(), c.shifts);
    // Each panel moves by its own amount, +75, -25 and -10 from 100, and only sideways, as the
    // unchanged height below shows.
    EXPECT_EQ(w.Rect("UserInfo")->anchoredPosition().x, c.shifts ? 175.0f : 100.0f);
    EXPECT_EQ(w.Rect("TopBar")->anchoredPosition().x, c.shifts ? 75.0f : 100.0f);
    EXPECT_EQ(w.Rect("RightBottom")->anchoredPosition().x, c.shifts ? 90.0f : 100.0f);
    EXPECT_EQ(w.Rect("UserInfo")->anchoredPosition().y, 20.0f);
}

// The ratios are 2.22, 1.78, 2.37 and 2.22. 1920x1080 lies just under the limit of 1.8, and the
// last case has the first one's screen without an Apple platform, so width alone isn't enough.
INSTANTIATE_TEST_SUITE_P(Table, WideScreen,
                         ::testing::Values(WideCase{"IPhone2400x1080", true, false, {2400, 1080}, true},
                                           WideCase{"IPhone1920x1080", true, false, {1920, 1080}, false},
                                           WideCase{"Mac2560x1080", false, true, {2560, 1080}, true},
                                           WideCase{"OtherDesktop2400x1080", false, false, {2400, 1080}, false}),
                         test_support::CaseName{});

TEST(ExperienceBox, FollowsTheTopSettingOnEveryPlatform) {
    PlatformFacts facts(false, false, false);
    // No Apple platform and a 1.78 screen: the edge panels would not shift here, but the
    // experience box must still be placed.
    HudWorld w({1280, 720});
    rt::RectTransform* box = w.Rect("ExpBox");
    EXPECT_EQ(box->anchorMin(), (rt::Vec2{0.5f, 0.0f}));
    // By default the box hangs on the bottom edge, anchor 0, and sits 10 above it; the starting
    // position of 100 and 20 is overwritten.
    EXPECT_EQ(box->anchoredPosition(), (rt::Vec2{0.0f, 10.0f}));
    Settings::SetExpBarTop(true);
    SettingsRuntimeApplier::ExpBarTop();
    EXPECT_EQ(box->anchorMin(), (rt::Vec2{0.5f, 1.0f}));
    EXPECT_EQ(box->anchorMax(), (rt::Vec2{0.5f, 1.0f}));
    // At the top the anchor is 1, so the offset has to be negative to reach down into the screen.
    EXPECT_EQ(box->anchoredPosition(), (rt::Vec2{0.0f, -50.0f}));
}

}  // namespace
}  // namespace game
