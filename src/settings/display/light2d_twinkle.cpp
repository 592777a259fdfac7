/*
 * Drives one light through two routines that share intensityMul: an endless flicker and a fade to
 * dark. TurnOnLight switches between them, and the fade starts from the fraction the flicker left.
 * The flag twinkle tells whether the flicker runs, which keeps a repeated switch-on from starting
 * a second one.
 */
#include "settings/display/light2d_twinkle.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/light2d.h"

namespace game {

void Light2dTwinkle::awake() {
    thisLight = rt::Ref<rt::Light2D>(rt::findComponent<rt::Light2D>(gameObject(), kLightChild));
    if (rt::Light2D* l = thisLight.get()) {
        // The base has to be read before the light is put out, or it would be 0 and the light
        // could never show.
        baseIntensity = l->intensity;
        l->intensity = 0.0f;
    }
}

void Light2dTwinkle::Set(float mul) {
    if (rt::Light2D* l = thisLight.get()) l->intensity = mul * baseIntensity;
}

void Light2dTwinkle::TurnOnLight(bool on) {
    if (on) {
        // A fade-off still running would pull against the flicker.
        stopRoutine(kFadeOffRoutine);
        Set(1.0f);
        if (!twinkle && isActiveAndEnabled()) startRoutine(kTwinkleRoutine, Flicker(this));
        return;
    }
    if (twinkle) {
        stopRoutine(kTwinkleRoutine);
        // Without this reset the next TurnOnLight(true) would take the flicker for running and not
        // start it.
        twinkle = false;
    }
    if (isActiveAndEnabled()) {
        startRoutine(kFadeOffRoutine, FadeOff(this));
    } else {
        intensityMul = 0.0f;
        Set(0.0f);
    }
}

void Light2dTwinkle::ResetTurnOff() {
    stopAllRoutines();
    twinkle = false;
    Set(0.0f);
}

rt::Routine Light2dTwinkle::Flicker(Light2dTwinkle* self) {
    self->twinkle = true;
    self->intensityMul = kFlashMul;
    float step = kBreathStep;
    self->Set(self->intensityMul);
    co_await rt::WaitForSeconds(kSinkSeconds);
    while (true) {
        self->intensityMul -= kSinkStep;
        // From 3.0 the sink takes about ten steps, some 0.3 s, and the breathing takes over at
        // about 1.0.
        if (self->intensityMul <= 1.0f) break;
        self->Set(self->intensityMul);
        co_await rt::WaitForSeconds(kSinkSeconds);
    }
    while (true) {
        self->Set(self->intensityMul);
        self->intensityMul += step;
        // The direction is part of the test because the value turns one step past the limit: after
        // 1.01 a step down may still lie a hair above 1.0, and must not turn upward again.
        if ((step > 0.0f && self->intensityMul > 1.0f) || (step < 0.0f && self->intensityMul < kBreathLow)) step = -step;
        co_await rt::WaitForSeconds(kBreathSeconds);
    }
}

rt::Routine Light2dTwinkle::FadeOff(Light2dTwinkle* self) {
    // From 1.0 the fade takes about 50 steps or 2 s; cut off at the flash's 3.0 it takes about 6
    // s.
    while (self->intensityMul > 0.0f) {
        self->Set(self->intensityMul);
        self->intensityMul -= kFadeOffStep;
        co_await rt::WaitForSeconds(kBreathSeconds);
    }
    self->intensityMul = 0.0f;
    self->Set(0.0f);
}

}  // namespace game
