/*
 * Switches and fades a group of 2D lights through one shared fraction, intensityMul, which scales
 * each light's own base intensity. The bases are taken in awake, so that has to run before any
 * switch or fade can show. SmoothOn ends whatever fade is running and starts the opposite or same
 * one from the fraction reached so far.
 */
#include "settings/display/light2d_on_off.h"

#include "platform/core/game_object.h"
#include "platform/render/light2d.h"

namespace game {

namespace {
// Sums of the steps carry float dust: a fraction this close to an end is at it.
constexpr float kEndSlack = 1e-5f;
}  // namespace

void Light2dOnOff::awake() {
    if (lights.empty()) {
        for (rt::Light2D* l : gameObject().getComponentsInChildren<rt::Light2D>(true)) lights.emplace_back(l);
    }
    if (lights.empty()) return;
    // The base 1 stays for a light found dark: one at 0.005 would otherwise have almost nothing to
    // fade in to.
    baseIntensity.assign(lights.size(), 1.0f);
    turnOn = true;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const rt::Light2D* l = lights[i].get();
        if (!l) continue;
        if (l->intensity < 0.01f) {
            turnOn = false;
        } else {
            baseIntensity[i] = l->intensity;
        }
    }
    intensityMul = 0.0f;
}

void Light2dOnOff::SetAll(float fraction) {
    // Both sizes are tested because the lists are public: a light appended after awake has no base
    // and is left alone.
    for (std::size_t i = 0; i < lights.size() && i < baseIntensity.size(); ++i)
        if (rt::Light2D* l = lights[i].get()) l->intensity = fraction * baseIntensity[i];
}

void Light2dOnOff::TurnOn(bool on) {
    SetAll(on ? 1.0f : 0.0f);
    intensityMul = on ? 1.0f : 0.0f;
    turnOn = on;
}

void Light2dOnOff::SmoothOn(bool on, float val) {
    if (smoothTurnOnRoutineIng) {
        stopRoutine(kFadeInRoutine);
        // A stopped routine never reaches the line that clears its flag, so the flag is cleared
        // here.
        smoothTurnOnRoutineIng = false;
    }
    if (smoothTurnOffRoutineIng) {
        stopRoutine(kFadeOutRoutine);
        smoothTurnOffRoutineIng = false;
    }
    // The running fade reads this at each step. It must be above 0, or the fraction never gets to
    // its end.
    smoothValue = val;
    if (!isActiveAndEnabled()) {
        TurnOn(on);
        return;
    }
    if (on) {
        startRoutine(kFadeInRoutine, FadeIn(this));
    } else {
        startRoutine(kFadeOutRoutine, FadeOut(this));
    }
}

rt::Routine Light2dOnOff::FadeIn(Light2dOnOff* self) {
    self->smoothTurnOnRoutineIng = true;
    self->turnOn = true;
    while (true) {
        // The end is tested before the lights are set, so an overshoot never shows: steps of 0.3
        // from 0 show 0, 0.3, 0.6, 0.9 and then 1, not 1.2.
        if (self->intensityMul >= 1.0f - kEndSlack) {
            self->intensityMul = 1.0f;
            self->SetAll(1.0f);
            self->smoothTurnOnRoutineIng = false;
            co_return;
        }
        self->SetAll(self->intensityMul);
        self->intensityMul += self->smoothValue;
        co_await rt::WaitForSeconds(kStepSeconds);
    }
}

rt::Routine Light2dOnOff::FadeOut(Light2dOnOff* self) {
    self->turnOn = false;
    self->smoothTurnOffRoutineIng = true;
    while (true) {
        if (self->intensityMul <= kEndSlack) {
            self->intensityMul = 0.0f;
            self->SetAll(0.0f);
            self->smoothTurnOffRoutineIng = false;
            co_return;
        }
        self->SetAll(self->intensityMul);
        self->intensityMul -= self->smoothValue;
        co_await rt::WaitForSeconds(kStepSeconds);
    }
}

}  // namespace game
