// The environment component on a fake display: the camera size of each wide-view level on wide
// and narrow screens, the zoom kept right when the screen changes, the resolution requested for
// each level, the immersive-mode schedule on a fake real-time clock, the play-time counter and
// its cloud gate, and the older-name facade over the settings.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/canvas.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_runtime_applier.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Secure = rt::SecurePrefs;

// A cloud component whose start-up has finished and lets the device's data count, unless a
// case says otherwise (its own creation chain does not run).
class ReadyCloudStandIn : public NimbusCloudSaveData {
public:
    // Replaces the inherited start-up without calling it. The flags are set when the component
    // starts, on its first frame and not when it is added, so a test that closes one of them has
    // to run a frame first.
    void start() override {
        CreationDone = true;
        cloudStartupDataReady = true;
    }
};

// The system-bar control of a phone window: counts its calls and can fail.
class FakeInsets : public rt::WindowInsetsControl {
public:
    // With `fail` set, this throws before anything is recorded, so a failing case counts the calls
    // of its query and not `attempts`.
    void setBarsTransientBySwipe() override {
        if (fail) throw std::runtime_error("window gone");
    }
    // Records real time, so the spacing of the attempts can be checked whatever the time scale is.
    void hideStatusAndNavigationBars() override { attempts.push_back(rt::Time::realtimeAsDouble()); }
    std::vector<double> attempts;
    bool fail = false;
};

// A scene with the follow camera (and its "WorldUICam"), the two overlay canvases, "Player"
// with its "Arrow", and "GameManager", in a fresh data folder; the environment is added by the
// test once the stores and the display hold what the case needs.
class EnvironmentWorld : public ::testing::Test {
protected:
    // Order matters here: the data folder is redirected before the store opens in it, and the
    // clock and the display are reset before any object exists. The screen starts at 1280x720,
    // which is 16:9.
    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder.path());
        store.emplace(folder.path());
        // The settings as the game's pre-scene migration leaves them.
        Secure::setInt(SettingsKey::SchemaVersionKey, SettingsKey::SchemaVersion);
        Secure::setInt(SettingsKey::LegacyMigrationVersion, SettingsKey::SchemaVersion);
        rt::Time::reset();
        // The display is shared by the whole process, so values left by an earlier test would
        // otherwise reach this one.
        rt::Display::main().resetForTests();
        rt::Display::main().setScreenSizeForTests(rt::Vec2i{1280, 720});
        rt::Scene::setCurrent(&scene);
        rt::GameObject* camObj = scene.createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->addComponent<rt::Camera2D>();
        follow = camObj->addComponent<rt::FollowCamera>();
        // A child of the main camera, so tests can see that a zoom reaches both cameras.
        uiCam = scene.createObject("WorldUICam", camObj)->addComponent<rt::Camera2D>();
        for (const char* name : {"Canvas", "Canvas2"}) {
            rt::GameObject* canvas = scene.createObject(name);
            canvas->addComponent<rt::Canvas>();
            canvas->addComponent<rt::CanvasScaler>();
        }
        rt::GameObject* player = scene.createObject("Player");
        arrow = scene.createObject("Arrow", player);
        host = scene.createObject("GameManager");
    }
    // The scene shuts down first, while its store and folder are still in place. Only then is the
    // store closed and the old data path restored.
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Display::main().resetForTests();
        // Some tests set a query that refers to their own local variables, so it must not stay in
        // the display after them.
        rt::Display::main().setWindowInsetsQuery(nullptr);
        store.reset();
        rt::DataFolder::setPath(previousFolder_);
    }
    // Creation does its work inside this call: zoom, resolution and frame rate can be checked
    // straight after it, without a frame.
    EnvironmentSet* AddEnvironment() { return env = host->addComponent<EnvironmentSet>(); }
    // At the default step, 20 frames are one second of real time.
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) runner.frame(dt);
    }
    rt::CanvasScaler::MatchMode Match(const char* canvas) {
        return scene.find(canvas)->getComponent<rt::CanvasScaler>()->matchMode();
    }

    rt::test::TempFolder folder;
    std::optional<rt::SecurePrefs::Scoped> store;
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::Camera2D* cam = nullptr;
    rt::Camera2D* uiCam = nullptr;
    rt::FollowCamera* follow = nullptr;
    rt::GameObject* arrow = nullptr;
    rt::GameObject* host = nullptr;
    EnvironmentSet* env = nullptr;

private:
    std::filesystem::path previousFolder_;
};

// --- Camera zoom ---

struct CameraCase {
    const char* name;
    int width, height;
    int storedLevel;
    float size;
};

// Combines the shared scene with a parameter; `WithParamInterface` is used because
// `EnvironmentWorld` is already a test fixture.
class CameraSizes : public EnvironmentWorld, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraSizes, CreationSetsTheFollowCameraAndItsChildAtOnce) {
    const CameraCase& c = GetParam();
    // Written straight to the store, not through the settings, so that levels outside 1 to 3 can
    // be tried as well.
    Secure::setInt(SettingsKey::WideView, c.storedLevel);
    rt::Display::main().setScreenSizeForTests(rt::Vec2i{c.width, c.height});
    follow->setSize(2.0f, 5.0f);  // an eased zoom running: the setting ends it
    AddEnvironment();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), c.size);
    EXPECT_FLOAT_EQ(uiCam->orthographicSize(), c.size);
    Frames(3);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), c.size) << "no easing afterwards";
}

// On a wide screen the size is 4 + level, and a narrow one adds 1: level 3 gives 7 on 16:9 and 8
// on 4:3. A stored 0 or 4 is read as level 2. The limit lies just under 16:9 (1.7778): 1279 / 720
// = 1.7764 is still wide, 1278 / 720 = 1.775 is narrow.
INSTANTIATE_TEST_SUITE_P(
    ScreenByLevel, CameraSizes,
    ::testing::Values(CameraCase{"16:9 level 1", 1280, 720, 1, 5}, CameraCase{"16:9 level 2", 1280, 720, 2, 6},
                      CameraCase{"16:9 level 3", 1280, 720, 3, 7}, CameraCase{"4:3 level 1", 1024, 768, 1, 6},
                      CameraCase{"4:3 level 2", 1024, 768, 2, 7}, CameraCase{"4:3 level 3", 1024, 768, 3, 8},
                      CameraCase{"16:9 stored 0", 1280, 720, 0, 6}, CameraCase{"16:9 stored 4", 1280, 720, 4, 6},
                      CameraCase{"4:3 stored 0", 1024, 768, 0, 7}, CameraCase{"4:3 stored 4", 1024, 768, 4, 7},
                      CameraCase{"one pixel short of 16:9 counts as wide", 1279, 720, 1, 5},
                      CameraCase{"two pixels short is narrow", 1278, 720, 1, 6},
                      CameraCase{"no size yet counts as wide", 0, 0, 3, 7}),
    test_support::CaseName{});

TEST_F(EnvironmentWorld, ResizingTheScreenSetsTheZoomAgainOnTheNextFrameOnly) {
    AddEnvironment();
    Frames(1);
    // Nothing is stored, so the level is the default 2, which is 6 on a wide screen and 7 after
    // the change to 4:3.
    ASSERT_FLOAT_EQ(cam->orthographicSize(), 6);
    rt::Display::main().setScreenSizeForTests(rt::Vec2i{1024, 768});
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 6) << "nothing before the next frame";
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 7);
    EXPECT_FLOAT_EQ(uiCam->orthographicSize(), 7);
    // An unchanged size leaves a zoom set since alone.
    follow->setSize(3.0f);
    // Had the zoom been set again on each frame, the 3 would have gone back to 7 here.
    Frames(2);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3);
    // A minimised window (no size) changes nothing either.
    rt::Display::main().setScreenSizeForTests(rt::Vec2i{0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3);
}

TEST_F(EnvironmentWorld, WithoutAFollowCameraTheZoomDoesNothing) {
    // `cam` and `follow` point at destroyed components from here on, so this test uses neither. It
    // passes by running creation and two frames without a crash.
    scene.destroyImmediate(scene.find("Main Camera"));
    AddEnvironment();
    Frames(2);
    SUCCEED();
}

// --- Resolution ---

struct ResolutionCase {
    const char* name;
    int width, height;
    const char* stored;  // "settings.display.resolution"
    // Empty when creation must not request a resolution at all.
    std::optional<rt::Vec2i> request;
};

class ResolutionRequests : public EnvironmentWorld, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionRequests, CreationRequestsTheLevelInTheScreensShapeAndFitsBothCanvases) {
    const ResolutionCase& c = GetParam();
    Secure::setString(SettingsKey::Resolution, c.stored);
    rt::Display::main().setScreenSizeForTests(rt::Vec2i{c.width, c.height});
    AddEnvironment();
    EXPECT_EQ(rt::Display::main().requestedResolution(), c.request);
    // Full screen is checked only together with a request. The canvases and the immersive attempts
    // below are expected in each row, even without a screen size.
    if (c.request) {
        EXPECT_TRUE(rt::Display::main().fullScreen());
    }
    EXPECT_EQ(Match("Canvas"), rt::CanvasScaler::MatchMode::Expand);
    EXPECT_EQ(Match("Canvas2"), rt::CanvasScaler::MatchMode::Expand);
    EXPECT_EQ(env->fullscreenRecoveryAttempts, 3) << "the immersive attempts are scheduled";
}

// The stored text picks the height and the screen's shape gives the width. Level 2 on 1920x1080 is
// 480 * 1920 / 1080 = 853.33, cut to 853 although the text says 854, and level 0 on 4:3 is 720 *
// 1024 / 768 = 960.
INSTANTIATE_TEST_SUITE_P(
    ScreenByLevel, ResolutionRequests,
    ::testing::Values(ResolutionCase{"level 1 on 2340x1080", 2340, 1080, "1920x1080", rt::Vec2i{2340, 1080}},
                      ResolutionCase{"level 2 on 1920x1080 rounds 853.33 down", 1920, 1080, "854x480", rt::Vec2i{853, 480}},
                      ResolutionCase{"level 0 on 4:3", 1024, 768, "1280x720", rt::Vec2i{960, 720}},
                      ResolutionCase{"level 0 on 16:9", 1280, 720, "1280x720", rt::Vec2i{1280, 720}},
                      ResolutionCase{"an unknown text is level 0", 1280, 720, "4k", rt::Vec2i{1280, 720}},
                      ResolutionCase{"a minimised window requests nothing", 0, 0, "1920x1080", std::nullopt}),
    test_support::CaseName{});

TEST_F(EnvironmentWorld, OnADesktopWindowThatRefusesFullScreenTheRequestStaysWindowed) {
    // Set before creation, which makes the request. The size must still be requested; only the
    // full-screen flag changes.
    rt::Display::main().setAllowFullScreen(false);
    AddEnvironment();
    EXPECT_EQ(rt::Display::main().requestedResolution(), (rt::Vec2i{1280, 720}));
    EXPECT_FALSE(rt::Display::main().fullScreen());
}

TEST_F(EnvironmentWorld, CreationTurnsVSyncOffKeepsTheScreenAwakeAndSetsTheFrameRate) {
    // Starts at 1, so that the 0 below proves creation turned it off.
    rt::Display::main().setVSyncCount(1);
    Secure::setInt(SettingsKey::FrameRate, 30);
    Secure::setInt(SettingsKey::JoystickDirectionArrow, 1);
    AddEnvironment();
    EXPECT_EQ(rt::Display::main().vSyncCount(), 0);
    EXPECT_TRUE(rt::Display::main().neverSleep());
    EXPECT_EQ(rt::Display::main().targetFrameRate(), 30);
    EXPECT_TRUE(arrow->activeSelf());
    // The frame rate belongs to the whole process, so the 30 set here is not left to later tests.
    rt::Application::setTargetFrameRate(60);
}

// --- Immersive mode ---

TEST_F(EnvironmentWorld, ImmersiveModeIsTriedThreeTimesAfterTheFocusReturns) {
    FakeInsets insets;
    rt::Display::main().setWindowInsetsQuery([&] { return &insets; });
    AddEnvironment();
    // These 2 s of real time use up the attempts scheduled by creation; the list is then cleared
    // so that only those after the focus returns are counted.
    Frames(40);  // the creation's three attempts
    ASSERT_EQ(insets.attempts.size(), 3u);
    insets.attempts.clear();
    scene.broadcastFocus(false);
    Frames(40);
    EXPECT_TRUE(insets.attempts.empty()) << "no attempts without the focus";
    const double back = rt::Time::realtimeAsDouble();
    scene.broadcastFocus(true);
    Frames(60);
    ASSERT_EQ(insets.attempts.size(), 3u);
    // The attempts are due 0.1 s after the focus returns and then 0.5 s apart. One that falls due
    // between two frames runs on the next, up to 0.05 s late, hence the tolerance of one frame
    // plus a little for rounding.
    EXPECT_NEAR(insets.attempts[0] - back, 0.1, 0.051);
    EXPECT_NEAR(insets.attempts[1] - insets.attempts[0], 0.5, 0.051);
    EXPECT_NEAR(insets.attempts[2] - insets.attempts[1], 0.5, 0.051);
}

TEST_F(EnvironmentWorld, InTheBackgroundNothingIsTriedAndTheReturnSchedulesThreeNewAttempts) {
    FakeInsets insets;
    rt::Display::main().setWindowInsetsQuery([&] { return &insets; });
    AddEnvironment();
    // Sent before the first frame, so the three attempts scheduled by creation are still waiting
    // and must be held back too.
    scene.broadcastPause(true);
    Frames(40);
    EXPECT_TRUE(insets.attempts.empty());
    EXPECT_TRUE(env->applicationPaused);
    scene.broadcastPause(false);
    EXPECT_FALSE(env->applicationPaused);
    Frames(40);
    // Three and not six: the return starts the schedule afresh and does not add to the attempts
    // left over from creation.
    EXPECT_EQ(insets.attempts.size(), 3u);
}

TEST_F(EnvironmentWorld, AFailingImmersiveCallIsLoggedOnceAndTheAttemptsGoOn) {
    FakeInsets insets;
    insets.fail = true;
    int calls = 0;
    rt::Display::main().setWindowInsetsQuery([&] {
        ++calls;
        return &insets;
    });
    std::vector<std::string> warnings;
    rt::Log::setSink([&](const rt::LogRecord& r) {
        // `rfind` with position 0 matches only at the start of the text, so other log messages are
        // not collected.
        if (r.message.rfind(EnvironmentSet::kImmersiveWarning, 0) == 0) warnings.push_back(r.message);
    });
    AddEnvironment();
    Frames(40);
    scene.broadcastFocus(false);
    scene.broadcastFocus(true);
    Frames(40);
    // The sink refers to the local list of warnings, so it is removed before that list goes out of
    // scope.
    rt::Log::setSink(nullptr);
    // Three attempts from creation and three from the returning focus. A failure does not cut the
    // schedule short, and the later ones add no second warning.
    EXPECT_EQ(calls, 6);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning has to name the exception's type; the thrown text, "window gone", does not
    // contain it.
    EXPECT_NE(warnings[0].find("runtime_error"), std::string::npos) << warnings[0];
}

TEST_F(EnvironmentWorld, OnTheDesktopThereIsNoInsetControlAndNothingIsLogged) {
    int warnings = 0;
    rt::Log::setSink([&](const rt::LogRecord& r) { warnings += r.level == rt::LogLevel::Warning; });
    AddEnvironment();
    Frames(40);
    rt::Log::setSink(nullptr);
    EXPECT_EQ(warnings, 0);
    // Without a control the schedule still counts down to 0, so it does not keep trying on each
    // frame for ever.
    EXPECT_EQ(env->fullscreenRecoveryAttempts, 0) << "the attempts were used up quietly";
}

// --- Play time ---

struct PlayTimeCase {
    const char* name;
    std::function<void(ReadyCloudStandIn&)> gate;  // closes the gate, or leaves it open
    int added;                                      // seconds added over 3.1 s of real time
};

class PlayTimeGate : public EnvironmentWorld, public ::testing::WithParamInterface<PlayTimeCase> {
protected:
    // These flags are static and outlive the scene. They are cleared here, which also runs when a
    // check fails, so a closed gate cannot spoil the next row.
    void TearDown() override {
        AccountLocalReset::Pending = false;
        CloudLoadRecovery::Loading = false;
        NimbusCloudSaveData::AccountTransitionBusy = false;
        EnvironmentWorld::TearDown();
    }
};

TEST_P(PlayTimeGate, OneSecondIsCountedPerRealSecondOnlyWhileTheCloudStartUpLetsItCount) {
    const PlayTimeCase& c = GetParam();
    // Starts above 0, so the result also shows that counting adds to the stored time.
    Secure::setInt(EnvironmentSet::PlayTimeKey, 100);
    auto* cloud = host->addComponent<ReadyCloudStandIn>();
    AddEnvironment();
    Frames(1);  // the stand-in's start
    if (c.gate) c.gate(*cloud);
    rt::Time::setTimeScale(0.0f);  // a menu holds the game paused
    // 62 * 0.05 s is 3.1 s, a little over three seconds, so rounding in the clock cannot lose the
    // third one. The time scale is 0, so a counter running on game time would add nothing.
    Frames(62);                    // 3.1 s of real time
    rt::Time::setTimeScale(1.0f);
    EXPECT_EQ(EnvironmentSet::GetPlayTime(), 100 + c.added);
}

// Each closed row changes a single condition of an otherwise open gate, which proves that one
// alone is enough to stop the counter.
INSTANTIATE_TEST_SUITE_P(
    CloudFlags, PlayTimeGate,
    ::testing::Values(
        PlayTimeCase{"open while a menu pauses the game", nullptr, 3},
        PlayTimeCase{"start-up not ready", [](ReadyCloudStandIn& c) { c.cloudStartupDataReady = false; }, 0},
        PlayTimeCase{"creation not done", [](ReadyCloudStandIn& c) { c.CreationDone = false; }, 0},
        PlayTimeCase{"start-up busy", [](ReadyCloudStandIn& c) { c.startupCheckBusy = true; }, 0},
        PlayTimeCase{"a sign-in runs", [](ReadyCloudStandIn& c) { c.providerAuthenticationBusy = true; }, 0},
        PlayTimeCase{"waits for the player", [](ReadyCloudStandIn& c) { c.CloudStartupNeedsAttention = true; }, 0},
        PlayTimeCase{"account transition", [](ReadyCloudStandIn&) { NimbusCloudSaveData::AccountTransitionBusy = true; },
                     0},
        PlayTimeCase{"account reset pending", [](ReadyCloudStandIn&) { AccountLocalReset::Pending = true; }, 0},
        PlayTimeCase{"a cloud load is applied", [](ReadyCloudStandIn&) { CloudLoadRecovery::Loading = true; }, 0},
        PlayTimeCase{"an interrupted load is marked", [](ReadyCloudStandIn&) { CloudLoadRecovery::RequireLoad("p1"); },
                     0}),
    test_support::CaseName{});

// A missing cloud component counts as a closed gate: 3.1 s pass and the time stays 0.
TEST_F(EnvironmentWorld, PlayTimeDoesNotCountWithoutTheCloudComponent) {
    AddEnvironment();
    Frames(62);
    EXPECT_EQ(EnvironmentSet::GetPlayTime(), 0);
}

TEST_F(EnvironmentWorld, ACloudLoadDropsTheSecondsNotStoredAndTheCounterStartsAgain) {
    host->addComponent<ReadyCloudStandIn>();
    AddEnvironment();
    Frames(42);  // 2 s counted, not stored yet
    // `GetPlayTime` includes the seconds that are counted but not yet stored: 42 frames are 2.1 s,
    // so 2.
    ASSERT_EQ(EnvironmentSet::GetPlayTime(), 2);
    // The load writes the record's play time, then the environment re-runs its creation.
    CloudLoadRecovery::Loading = true;
    Secure::setInt(EnvironmentSet::PlayTimeKey, 500);
    // With `Loading` set, this must not write. Storing here would replace the loaded 500 or add
    // the 2 old seconds to it.
    EnvironmentSet::StorePlayTime();
    EXPECT_EQ(Secure::getInt(EnvironmentSet::PlayTimeKey), 500) << "nothing stored over the load";
    // Cleared before the creation is run again, since the flag also holds the counter back.
    CloudLoadRecovery::Loading = false;
    env->SetInfoWithCloud();
    EXPECT_EQ(EnvironmentSet::GetPlayTime(), 500);
    // 21 frames are 1.05 s. If the old counter still ran beside the new one, the result would be
    // 502.
    Frames(21);
    EXPECT_EQ(EnvironmentSet::GetPlayTime(), 501) << "one counter runs again";
}

// --- The facade ---

struct FacadeCase {
    // `read` may ask for another property than the one written: the itemEtcNotify row reads
    // itemEquipmentNotify to show that a neighbouring bit has survived.
    const char* name;
    std::function<void()> write;
    const char* key;
    std::string stored;  // "int N" or "text T"
    std::function<int()> read;
    int readBack;
};

std::string Stored(const char* key) {
    // Tells the two kinds apart by the fallback value. A stored number comes back the same with
    // either default, while a key without a number returns 1 and then 2, so it is read as text.
    if (Secure::getInt(key, 1) == Secure::getInt(key, 2)) return "int " + std::to_string(Secure::getInt(key));
    return "text " + Secure::getString(key);
}

// The facade needs only the stores, so there is no scene here. The members are destroyed in
// reverse order, which closes the stores before the folder goes.
class Facade : public ::testing::Test, public ::testing::WithParamInterface<FacadeCase> {
protected:
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped stores{folder.path()};
};

TEST_P(Facade, AWriteStoresTheSettingAndTheReadGivesItBack) {
    const FacadeCase& c = GetParam();
    // Both masks start with three bits set, so a cleared bit shows along with those that stay: 7
    // without bit 2 is 3, without bit 1 is 5 and without bit 0 is 6. Shaking starts at 0, so the
    // write in its row must change it.
    Secure::setInt(SettingsKey::DropAlertMask, 7);
    Secure::setInt(SettingsKey::BadgeAlertMask, 7);
    Secure::setInt(SettingsKey::ScreenShake, 0);
    c.write();
    EXPECT_EQ(Stored(c.key), c.stored);
    EXPECT_EQ(c.read(), c.readBack);
}

using E = EnvironmentSet;
// Values out of range are not all treated alike. Unknown language and resolution numbers fall back
// to 0, and volumes are clamped to 0 to 10. Among the switches, itemUniqueNotify 2 counts as off
// but shake -5 as on, and smartDropRare 3 stores 1 while smartDropLegend 2 stores 0. Keep these
// differences when changing a setter.
INSTANTIATE_TEST_SUITE_P(
    Properties, Facade,
    ::testing::Values(
        FacadeCase{"languageSetNum 42 is Korean", [] { E::setLanguageSetNum(42); }, SettingsKey::Language, "text ko",
                   [] { return E::languageSetNum(); }, 0},
        FacadeCase{"languageSetNum 6 is simplified Chinese", [] { E::setLanguageSetNum(6); }, SettingsKey::Language,
                   "text zh-CN", [] { return E::languageSetNum(); }, 6},
        FacadeCase{"resolutionLv 7 is 720p", [] { E::setResolutionLv(7); }, SettingsKey::Resolution, "text 1280x720",
                   [] { return E::resolutionLv(); }, 0},
        FacadeCase{"resolutionLv 1 is 1080p", [] { E::setResolutionLv(1); }, SettingsKey::Resolution,
                   "text 1920x1080", [] { return E::resolutionLv(); }, 1},
        FacadeCase{"resolutionLv 2 is 480p", [] { E::setResolutionLv(2); }, SettingsKey::Resolution, "text 854x480",
                   [] { return E::resolutionLv(); }, 2},
        FacadeCase{"itemUniqueNotify 2 clears bit 2", [] { E::setItemUniqueNotify(2); }, SettingsKey::DropAlertMask,
                   "int 3", [] { return E::itemUniqueNotify(); }, 0},
        FacadeCase{"itemEtcNotify 0 clears bit 0 only", [] { E::setItemEtcNotify(0); }, SettingsKey::DropAlertMask,
                   "int 6", [] { return E::itemEquipmentNotify(); }, 1},
        FacadeCase{"relicBadgeOn 0 clears bit 1", [] { E::setRelicBadgeOn(0); }, SettingsKey::BadgeAlertMask, "int 5",
                   [] { return E::relicBadgeOn(); }, 0},
        FacadeCase{"smartDropRare 3 stores 1", [] { E::setSmartDropRare(3); }, E::SmartDropRareKey, "int 1",
                   [] { return E::smartDropRare(); }, 1},
        FacadeCase{"smartDropLegend 2 stores 0", [] { E::setSmartDropLegend(2); }, E::SmartDropLegendKey, "int 0",
                   [] { return E::smartDropLegend(); }, 0},
        FacadeCase{"shake -5 turns shaking on", [] { E::setShake(-5); }, SettingsKey::ScreenShake, "int 1",
                   [] { return E::shake(); }, 1},
        FacadeCase{"viewArrow 1 shows the arrow", [] { E::setViewArrow(1); }, SettingsKey::JoystickDirectionArrow,
                   "int 1", [] { return E::viewArrow(); }, 1},
        FacadeCase{"fxLv 12 is clamped to 10", [] { E::setFxLv(12); }, SettingsKey::SfxVolume, "int 10",
                   [] { return E::fxLv(); }, 10},
        FacadeCase{"bgmLv -1 is clamped to 0", [] { E::setBgmLv(-1); }, SettingsKey::BgmVolume, "int 0",
                   [] { return E::bgmLv(); }, 0},
        FacadeCase{"cameraSizeLv 3", [] { E::setCameraSizeLv(3); }, SettingsKey::WideView, "int 3",
                   [] { return E::cameraSizeLv(); }, 3}),
    test_support::CaseName{});

// --- Performance mode ---

TEST_F(EnvironmentWorld, PerformanceModeLowersTheRenderScaleAndGivesTheFirstSeenScaleBack) {
    // Set before the environment is created, because the first scale seen is the one remembered
    // and given back later.
    rt::Display::main().setRenderScale(0.9f);
    AddEnvironment();
    Frames(1);  // the environment applies the mode before the first frame
    EXPECT_FLOAT_EQ(SettingsRuntimeApplier::_cachedRenderScale, 0.9f);
    EXPECT_FLOAT_EQ(rt::Display::main().renderScale(), 0.9f);
    Settings::SetPerformanceMode(true);
    // Changing the setting alone does not touch the display; the applier has to be called after
    // each change.
    SettingsRuntimeApplier::PerformanceMode();
    EXPECT_FLOAT_EQ(rt::Display::main().renderScale(), 0.7f);
    Settings::SetPerformanceMode(false);
    SettingsRuntimeApplier::PerformanceMode();
    // The scale comes back from the remembered 0.9. Had the cache been refreshed while the mode
    // was on, it would hold 0.7 and the display would stay there.
    EXPECT_FLOAT_EQ(rt::Display::main().renderScale(), 0.9f);
}

}  // namespace
}  // namespace game
