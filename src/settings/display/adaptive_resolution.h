// The render-scale governor: lowers the world camera's render scale when frames take longer than
// the target frame rate asks, and raises it again when they are fast, between minScale and
// maxScale (the settings applier sets 0.55 - 0.85 with performance mode on, 0.75 - 1.0 off).
//
// Active: never on a phone; elsewhere with the resolution "1920x1080", or else with performance
// mode on. The target is the frame-rate setting (at least 1). Each frame with game time running
// (time scale above 0; paused menus say nothing of the load) it smooths the real frame time
// (alpha = 1 - e^(-6 dt)) and, every sampleInterval, compares it with the target's frame time
// +- hysteresisMs: too slow lowers the scale by max(minChangeStep, elapsed x adjustSpeedDown),
// fast raises it by max(minChangeStep, elapsed x adjustSpeedUp); after a change no decision is
// made for cooldownAfterChange seconds. The scale is the display's dynamic-resolution factor,
// which the main camera follows while its dynamic-resolution flag is set. Nothing is saved.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Camera2D;
}

namespace game {

class AdaptiveResolution : public rt::Component {
public:
    float minScale = 0.75f;
    float maxScale = 1.0f;
    float fpsTarget = 60.0f;
    float sampleInterval = 0.25f;
    float adjustSpeedDown = 0.25f;
    float adjustSpeedUp = 0.07f;
    float hysteresisMs = 2.0f;
    float minChangeStep = 0.02f;
    float cooldownAfterChange = 1.0f;

    bool adaptiveEnabled = false;
    bool originalDynamicResolution = false;

    float CurrentScale() const { return _scale; }
    float AverageFrameMs() const { return _avgFrameMs; }
    float Cooldown() const { return _cooldown; }

    // Re-reads the settings and applies the scale.
    void RefreshSettings();
    // One frame: the real duration dt in seconds and the game's time scale.
    void Step(float dt, float timeScale);

    // Whether the game runs on a phone (the governor is off there).
    static bool IsMobilePlatform();

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void Unsubscribe();
    void ApplyScale(float scale);

    float _scale = 1.0f;
    float _avgFrameMs = 1000.0f / 60.0f;
    float _sampleTimer = 0.0f;
    float _cooldown = 0.0f;
    rt::Ref<rt::Camera2D> worldCamera;
    bool cameraFlagKept_ = false;
    int changedHandler_ = 0;
};

}  // namespace game
