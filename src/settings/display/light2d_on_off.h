// A group of 2D lights switched and faded together (a torch's glow, a portal's closing light).
//
// When created it takes `lights` as set before (or else every 2D light on its object and the
// children) and keeps each light's intensity as its base; a light below 0.01 gets the base 1 and
// marks the group as off. TurnOn sets every light at once to its base or to 0; SmoothOn fades
// them: every 0.04 s of game time the fraction intensityMul moves by `val` and the lights follow
// intensityMul x base, a fade in ending exactly at the bases and a fade out at 0 (with the step
// 0.025, 40 steps or 1.6 s). Fades wait in game time, so they freeze while the game is paused; a
// fade asked of an inactive group ends where it was heading at once. Nothing is saved.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class Light2D;
}

namespace game {

class Light2dOnOff : public rt::Component {
public:
    static constexpr float kStepSeconds = 0.04f;
    static constexpr const char* kFadeInRoutine = "SmoothTurnOn";
    static constexpr const char* kFadeOutRoutine = "SmoothTurnOff";

    std::vector<rt::Ref<rt::Light2D>> lights;
    std::vector<float> baseIntensity;
    float intensityMul = 0.0f;
    bool turnOn = false;
    float smoothValue = 0.025f;
    bool smoothTurnOnRoutineIng = false;
    bool smoothTurnOffRoutineIng = false;

    void awake() override;

    // Every light at once to its base (on) or to 0 (off); a running fade goes on from there.
    void TurnOn(bool on);
    // Stops a running fade and fades on or off by `val` per step.
    void SmoothOn(bool on, float val);

private:
    void SetAll(float fraction);
    static rt::Routine FadeIn(Light2dOnOff* self);
    static rt::Routine FadeOut(Light2dOnOff* self);
};

}  // namespace game
