// A flickering light (the boss room's skull braziers): the 2D light on the child "Light".
//
// When created its intensity is kept as the base and set to 0. TurnOnLight(true) sets the base
// and, unless it already runs, starts the flicker: a flash at 3 x base that sinks to the base by
// 0.2 every 0.03 s, then a breathing between 0.7 and 1.0 of the base by 0.01 every 0.04 s (30
// steps each way). TurnOnLight(false) stops the flicker and fades the light out by 0.02 of the
// base every 0.04 s; ResetTurnOff stops everything and puts the light out at once. Every wait is
// game time, so the light freezes while the game is paused. Nothing is saved.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class Light2D;
}

namespace game {

class Light2dTwinkle : public rt::Component {
public:
    static constexpr const char* kLightChild = "Light";
    static constexpr const char* kTwinkleRoutine = "Twinkle";
    static constexpr const char* kFadeOffRoutine = "TwinkleOff";
    static constexpr float kFlashMul = 3.0f;
    static constexpr float kSinkStep = 0.2f;
    static constexpr float kSinkSeconds = 0.03f;
    static constexpr float kBreathStep = 0.01f;
    static constexpr float kBreathLow = 0.7f;
    static constexpr float kBreathSeconds = 0.04f;
    static constexpr float kFadeOffStep = 0.02f;

    rt::Ref<rt::Light2D> thisLight;
    float baseIntensity = 0.0f;
    float intensityMul = 0.0f;
    bool twinkle = false;

    void awake() override;

    void TurnOnLight(bool on);
    void ResetTurnOff();

private:
    void Set(float mul);
    static rt::Routine Flicker(Light2dTwinkle* self);
    static rt::Routine FadeOff(Light2dTwinkle* self);
};

}  // namespace game
