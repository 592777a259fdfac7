/*
 * Turns real frame times into a render scale for the display. update feeds each frame to Step,
 * which does nothing unless RefreshSettings has switched the governor on. RefreshSettings runs on
 * enabling, at start and whenever one of three settings changes, so limits and target follow the
 * player's choices. onDisable undoes the effect: full scale, and the camera's own flag back.
 */
#include "settings/display/adaptive_resolution.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_repository.h"

namespace game {

namespace {
constexpr const char* kGovernedResolution = "1920x1080";
}  // namespace

bool AdaptiveResolution::IsMobilePlatform() {
    if (rt::Application::isMobile()) return true;
    const rt::InputSystem* input = rt::InputSystem::current();
    return input && input->isMobile();
}

void AdaptiveResolution::ApplyScale(float scale) { rt::Display::main().setDynamicResolution(scale, scale); }

void AdaptiveResolution::RefreshSettings() {
    const bool mobile = IsMobilePlatform();
    adaptiveEnabled = !mobile && (Settings::Resolution() == kGovernedResolution || Settings::PerformanceMode());
    fpsTarget = std::max(1.0f, static_cast<float>(Settings::FrameRate()));
    // Starts the average on target (60 fps gives 16.67 ms), so samples taken under older settings
    // cannot trigger a change.
    _avgFrameMs = 1000.0f / fpsTarget;
    if (rt::Camera2D* cam = worldCamera.get())
        cam->allowDynamicResolution = !mobile && (adaptiveEnabled || originalDynamicResolution);
    _scale = adaptiveEnabled ? std::clamp(_scale, minScale, maxScale) : 1.0f;
    ApplyScale(_scale);
}

void AdaptiveResolution::Step(float dt, float timeScale) {
    // The negated test also rejects a NaN time scale.
    if (!adaptiveEnabled || !(timeScale > 0.0f)) return;
    _cooldown = std::max(0.0f, _cooldown - dt);
    // Weight grows with frame length: 1/60 s gives about 0.095.
    const float alpha = std::clamp(1.0f - std::exp(-6.0f * dt), 0.0f, 1.0f);
    _avgFrameMs += (1000.0f * dt - _avgFrameMs) * alpha;
    _sampleTimer += dt;
    if (_sampleTimer < sampleInterval) return;
    const float elapsed = _sampleTimer;
    _sampleTimer = 0.0f;
    // The timer is already reset, so a sample that falls due during the cooldown is dropped, not
    // postponed.
    if (_cooldown > 0.0f) return;
    const float targetMs = 1000.0f / fpsTarget;
    float next = _scale;
    if (_avgFrameMs > targetMs + hysteresisMs) {
        // With the defaults, 0.25 s x 0.25 lowers the scale by 0.0625; raising gives 0.0175,
        // lifted to the 0.02 minimum.
        next = std::max(minScale, _scale - std::max(minChangeStep, elapsed * adjustSpeedDown));
    } else if (_avgFrameMs < targetMs - hysteresisMs) {
        next = std::min(maxScale, _scale + std::max(minChangeStep, elapsed * adjustSpeedUp));
    }
    // At a limit next equals _scale, so no cooldown starts.
    if (std::fabs(next - _scale) > 0.0001f) {
        _scale = next;
        ApplyScale(_scale);
        _cooldown = cooldownAfterChange;
    }
}

void AdaptiveResolution::onEnable() {
    _scale = 1.0f;
    _sampleTimer = 0.0f;
    _cooldown = 0.0f;
    ApplyScale(1.0f);
    // Zero means not subscribed; the test prevents a second handler.
    if (changedHandler_ == 0) {
        changedHandler_ = SettingsRepository::Changed.Add([this](const std::string& key) {
            if (key == SettingsKey::Resolution || key == SettingsKey::FrameRate || key == SettingsKey::PerformanceMode)
                RefreshSettings();
        });
    }
    RefreshSettings();
}

void AdaptiveResolution::start() {
    if (rt::Camera2D* cam = rt::Camera2D::main(scene())) {
        worldCamera = rt::Ref<rt::Camera2D>(cam);
        // Must be read before RefreshSettings below overwrites the camera's flag.
        originalDynamicResolution = cam->allowDynamicResolution;
        cameraFlagKept_ = true;
    }
    RefreshSettings();
}

void AdaptiveResolution::update() { Step(rt::Time::unscaledDeltaTime(), rt::Time::timeScale()); }

void AdaptiveResolution::Unsubscribe() {
    if (changedHandler_ != 0) {
        SettingsRepository::Changed.Remove(changedHandler_);
        changedHandler_ = 0;
    }
}

// The settings' change event outlives the scene: a destroyed governor must not stay on it.
void AdaptiveResolution::onDestroy() { Unsubscribe(); }

void AdaptiveResolution::onDisable() {
    Unsubscribe();
    ApplyScale(1.0f);
    if (rt::Camera2D* cam = worldCamera.get(); cam && cameraFlagKept_) cam->allowDynamicResolution = originalDynamicResolution;
}

}  // namespace game
