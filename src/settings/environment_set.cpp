/*
 * Translates older setting names to the settings store, applies display settings to the scene and
 * counts play time. CreationSteps is the common path for the first start and for a reload after
 * the stores were rewritten, and it loads the settings before anything reads them. From then on
 * update reacts to a changed screen size and works off the immersive-mode attempts that enabling,
 * resuming, regaining focus or a resolution change have scheduled. Play time runs separately: a
 * routine adds seconds to a static count, which the pause, focus, disable, destroy and quit
 * handlers move to the store.
 */
#include "settings/environment_set.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/canvas.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/settings_legacy_bridge.h"
#include "settings/settings_runtime_applier.h"

namespace game {

namespace {
constexpr float kWideAspect = 1.7777778f;
constexpr float kFirstAttemptDelay = 0.1f;
constexpr float kAttemptInterval = 0.5f;
constexpr int kAttempts = 3;
}  // namespace

// --- The facade ---

int EnvironmentSet::languageSetNum() { return SettingsLegacyBridge::LanguageCodeToIndex(Settings::Language()); }

void EnvironmentSet::setLanguageSetNum(int v) { Settings::SetLanguage(SettingsLegacyBridge::LanguageIndexToCode(v)); }

int EnvironmentSet::resolutionLv() {
    const std::string r = Settings::Resolution();
    if (r == "854x480") return 2;
    if (r == "1920x1080") return 1;
    // Any other stored text reads as level 0, the level whose text setResolutionLv writes for
    // unknown numbers.
    return 0;
}

void EnvironmentSet::setResolutionLv(int v) {
    Settings::SetResolution(v == 1 ? "1920x1080" : (v == 2 ? "854x480" : "1280x720"));
}

void EnvironmentSet::VibrateDevice(const rt::Scene& scene) {
    if (vibration() == 0) return;
    if (rt::InputSystem* input = scene.system<rt::InputSystem>()) input->vibrate();
}

// --- Screen shape ---

float EnvironmentSet::MobileViewportAspectRatio() {
    const rt::Vec2i s = rt::Display::main().screenSize();
    if (s.x < 1 || s.y < 1) return kWideAspect;
    return static_cast<float>(s.x) / static_cast<float>(s.y);
}

bool EnvironmentSet::IsMobileWideViewport() {
    const rt::Vec2i s = rt::Display::main().screenSize();
    if (s.x < 1 || s.y < 1) return true;
    // The extra pixel makes up for a width rounded down: 1706 x 960 is 0.67 short of 16:9 and
    // still counts as wide.
    return static_cast<float>(s.x) + 1.0f >= static_cast<float>(s.y) * kWideAspect;
}

int EnvironmentSet::CameraSizeFor(int wideViewLevel, bool wideScreen) {
    const int size = wideViewLevel == 1 ? 5 : (wideViewLevel == 3 ? 7 : 6);
    // A narrower screen shows less to the sides, which the larger size makes up for in part: level
    // 3 gives 7 on a wide screen and 8 on a narrow one.
    return wideScreen ? size : size + 1;
}

void EnvironmentSet::ApplyCameraSize() {
    rt::Camera2D* cam = rt::Camera2D::main(scene());
    rt::FollowCamera* follow = cam ? cam->gameObject().getComponent<rt::FollowCamera>() : nullptr;
    // The main camera may be absent or carry no follow component, so the scene is searched as a
    // second choice.
    if (!follow) follow = scene().findObjectOfType<rt::FollowCamera>(true);
    if (!follow) return;
    const float size = static_cast<float>(CameraSizeFor(cameraSizeLv(), IsMobileWideViewport()));
    follow->setSize(size, 0.0f);
    if (rt::GameObject* child = follow->gameObject().find("WorldUICam"))
        if (auto* uiCam = child->getComponent<rt::Camera2D>()) uiCam->setOrthographicSize(size);
}

void EnvironmentSet::ChangeWindowResolution() {
    rt::Display& display = rt::Display::main();
    const rt::Vec2i s = display.screenSize();
    // Without a screen size only the request is left out; the canvases are still fitted and the
    // attempts scheduled.
    if (s.x >= 1 && s.y >= 1) {
        const int level = resolutionLv();
        const int height = level == 0 ? 720 : (level == 1 ? 1080 : 480);
        // Halves go to the even neighbour (the default rounding mode).
        const int width = static_cast<int>(std::nearbyint(static_cast<double>(MobileViewportAspectRatio()) * height));
        display.requestResolution(width, height, true);
    }
    for (const char* name : {"Canvas", "Canvas2"}) {
        rt::GameObject* canvas = scene().find(name);
        if (auto* scaler = canvas ? canvas->getComponent<rt::CanvasScaler>() : nullptr)
            scaler->setMatchMode(rt::CanvasScaler::MatchMode::Expand);
    }
    ScheduleAndroidFullscreenRecovery();
}

// --- The component ---

void EnvironmentSet::awake() { CreationSteps(); }

void EnvironmentSet::CreationSteps() {
    // This comes first because the frame rate, resolution, camera size and arrow below are all
    // read from the settings.
    Settings::Load();
    lightErrerForceFixed = rt::SecurePrefs::getBool(SettingsKey::Legacy::LightErrerForceFixed, false);
    rt::Display& display = rt::Display::main();
    display.setVSyncCount(0);
    display.setNeverSleep(true);
    display.setTargetFrameRate(Settings::FrameRate());
    ChangeWindowResolution();
    ApplyCameraSize();
    if (rt::GameObject* player = scene().findIncludingInactive("Player"))
        if (rt::GameObject* arrow = player->find("Arrow")) arrow->setActive(viewArrow() != 0);
    StartPlayTimeCounter();
}

void EnvironmentSet::start() { SettingsRuntimeApplier::PerformanceMode(); }

void EnvironmentSet::SetInfoWithCloud() {
    // The counter is stopped before the stores are read again; CreationSteps starts a new one.
    // Storing the waiting seconds here instead of dropping them would add the old progress to the
    // loaded total.
    stopAllRoutines();
    playTimeCo = {};
    // The loaded record's "PlayTime" replaces the device's count, seconds not stored yet included.
    unsavedPlayTime_ = 0;
    CreationSteps();
}

void EnvironmentSet::update() {
    // This stands before the size tests, whose early returns would otherwise hold up the attempts
    // on every frame without a size change.
    UpdateAndroidFullscreenRecovery();
    const rt::Vec2i s = rt::Display::main().screenSize();
    if (s.x <= 0 || s.y <= 0) return;
    // Both remembered sides start at 0, so the first valid size always counts as a change.
    if (s.x == lastViewportWidth && s.y == lastViewportHeight) return;
    lastViewportWidth = s.x;
    lastViewportHeight = s.y;
    ApplyCameraSize();
}

void EnvironmentSet::onEnable() {
    // Enabling the component gives a full new set of attempts, as onDisable has cancelled those
    // left over.
    ScheduleAndroidFullscreenRecovery();
    // Deactivating the host ends the routine; it counts again once the host is back.
    if (!isRoutineRunning(playTimeCo)) StartPlayTimeCounter();
}

void EnvironmentSet::onDisable() {
    CancelFullscreenRecovery();
    StorePlayTime();
}

void EnvironmentSet::onDestroy() { StorePlayTime(); }

void EnvironmentSet::onApplicationPause(bool paused) {
    applicationPaused = paused;
    if (paused) {
        CancelFullscreenRecovery();
        StorePlayTime();
    } else {
        ScheduleAndroidFullscreenRecovery();
    }
}

void EnvironmentSet::onApplicationFocus(bool focused) {
    // Pause and focus are kept apart because either can block the attempts. Those scheduled on
    // resuming without focus are not used up; they wait until the focus is back.
    hasFocus_ = focused;
    if (focused) {
        ScheduleAndroidFullscreenRecovery();
    } else {
        CancelFullscreenRecovery();
        StorePlayTime();
    }
}

void EnvironmentSet::onApplicationQuit() { StorePlayTime(); }

// --- Immersive mode ---

void EnvironmentSet::ScheduleAndroidFullscreenRecovery() {
    // Scheduling again replaces the remaining attempts and does not add to them, so the count
    // never goes above three.
    fullscreenRecoveryAttempts = kAttempts;
    nextFullscreenRecoveryTime = rt::Time::realtimeAsDouble() + kFirstAttemptDelay;
}

void EnvironmentSet::UpdateAndroidFullscreenRecovery() {
    // All three attempts are made even if an earlier one worked; only the count, a pause or lost
    // focus ends or holds them.
    if (applicationPaused || !hasFocus_ || fullscreenRecoveryAttempts <= 0) return;
    const double now = rt::Time::realtimeAsDouble();
    if (now < nextFullscreenRecoveryTime) return;
    // The attempt is counted and the next one timed before the calls, so one that throws is used
    // up too and cannot repeat on every frame.
    --fullscreenRecoveryAttempts;
    nextFullscreenRecoveryTime = now + kAttemptInterval;
    try {
        if (rt::WindowInsetsControl* insets = rt::Display::main().windowInsetsControl()) {
            insets->setBarsTransientBySwipe();
            insets->hideStatusAndNavigationBars();
        }
    } catch (const std::exception& e) {
        // The flag is shared by both handlers and never reset here, so a device that fails each
        // time logs one warning per component.
        if (fullscreenRecoveryWarningLogged) return;
        fullscreenRecoveryWarningLogged = true;
        rt::Log::warning(std::string(kImmersiveWarning) + rt::demangledTypeName(typeid(e)));
    } catch (...) {
        if (fullscreenRecoveryWarningLogged) return;
        fullscreenRecoveryWarningLogged = true;
        rt::Log::warning(std::string(kImmersiveWarning) + "unknown");
    }
}

// --- Play time ---

std::int32_t EnvironmentSet::GetPlayTime() {
    // The sum is made in 64 bits because it can pass the 32-bit range: 2147483640 stored and 30
    // waiting gives 2147483647 after the clamp, not a negative number.
    const std::int64_t total = static_cast<std::int64_t>(rt::SecurePrefs::getInt(PlayTimeKey, 0)) + unsavedPlayTime_;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void EnvironmentSet::StorePlayTime() {
    // During a load the seconds stay in memory; they are not discarded here.
    if (unsavedPlayTime_ == 0 || CloudLoadRecovery::Loading) return;
    // The total already includes the waiting seconds, so they are cleared only after it is
    // written: 100 stored and 30 waiting becomes 130 and 0. Leaving the 30 in place would count
    // them twice.
    const std::int32_t total = GetPlayTime();
    rt::SaveScope scope;
    rt::SecurePrefs::setInt(PlayTimeKey, total);
    unsavedPlayTime_ = 0;
}

bool EnvironmentSet::PlayTimeCounts() const {
    const NimbusCloudSaveData* cloud = gameObject().getComponent<NimbusCloudSaveData>();
    // The file check of an interrupted load comes last: the flags answer most seconds.
    return cloud && cloud->CloudStartupReady() && !cloud->CloudStartupBusy() && !cloud->CloudStartupNeedsAttention &&
           !NimbusCloudSaveData::AccountTransitionBusy && !AccountLocalReset::Pending && !CloudLoadRecovery::Loading &&
           !CloudLoadRecovery::Pending();
}

void EnvironmentSet::StartPlayTimeCounter() {
    // Two routines side by side would add two seconds for each one played.
    if (isRoutineRunning(playTimeCo)) stopRoutine(playTimeCo);
    playTimeCo = startRoutine("PlayTimeChecker", PlayTimeChecker());
}

rt::Routine EnvironmentSet::PlayTimeChecker() {
    const rt::WaitForSecondsRealtime oneSecond{1.0f};
    int sinceStore = 0;
    while (true) {
        co_await oneSecond;
        // A second that does not count leaves sinceStore alone too, so the store comes after 30
        // counted seconds, however long those take.
        if (!PlayTimeCounts()) continue;
        ++unsavedPlayTime_;
        // sinceStore is local and does not notice stores made by the handlers: if lost focus
        // stored at 20, the store at 30 writes only the 10 since then.
        if (++sinceStore >= kPlayTimeStoreSeconds) {
            sinceStore = 0;
            StorePlayTime();
        }
    }
}

}  // namespace game
