#include "demonrealm/demon_gate_visual.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

namespace {

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

}  // namespace

float DemonGateVisual::Smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

float DemonGateVisual::Progress(bool isOpening, float beganAt, float t) {
    return isOpening ? Clamp01((t - beganAt) / openingDuration) : 1.0f;
}

float DemonGateVisual::RiftWidth(float p) { return Smoothstep(Clamp01((p - 0.23f) / 0.2f)); }

float DemonGateVisual::RiftHeight(float p) { return Clamp01(4.0f * p); }

float DemonGateVisual::Pulse(float t) {
    return std::pow(0.5f + 0.5f * std::sin(2.2f * t + 0.8f * std::sin(0.8f * t)), 8.0f);
}

float DemonGateVisual::RimFactor(float theta, float t) {
    return 0.74f + 0.025f * std::sin(1.3f * t + 3.0f * theta) + 0.022f * std::sin(7.0f * theta - 1.6f * t) +
           0.009f * std::sin(2.1f * t + 13.0f * theta);
}

rt::Vec2 DemonGateVisual::RiftScale(float p, float t) {
    const float pulse = Pulse(t);
    const float x = (1.0f + 0.015f * std::sin(1.1f * t) - 0.028f * pulse) * 0.99f * (0.035f + 0.965f * RiftWidth(p));
    const float y = (1.0f + 0.01f * std::sin(0.9f * t) + 0.018f * pulse) * 0.99f * (0.1f + 0.9f * RiftHeight(p));
    return {x, y};
}

float DemonGateVisual::CrackSpread(float p) { return Smoothstep(Clamp01((p - 0.2f) / 0.65f)); }

float DemonGateVisual::BindingAlpha(float p, int i, float t) {
    return (0.8f + 0.2f * std::sin(2.0f * t + static_cast<float>(i))) * (p < 1.0f ? 0.65f : 0.22f);
}

void DemonGateVisual::awake() {
    if (rt::GameObject* v = gameObject().find("Visual")) visual = rt::Ref<rt::GameObject>(v);
}

void DemonGateVisual::Open() {
    opening = true;
    began = rt::Time::time();
    openingImpactPlayed = false;
    impactAt = -1000.0f;
}

void DemonGateVisual::HoldOpen() {
    opening = false;
    if (rt::GameObject* v = visual.get()) {
        v->transform().setLocalScale({1.0f, 1.0f});
        v->transform().setLocalPosition({0.0f, 1.35f});
    }
}

void DemonGateVisual::Bind(rt::GameObject* source) { summoner = rt::Ref<rt::GameObject>(source); }

float DemonGateVisual::CurrentProgress() const { return Progress(opening, began, rt::Time::time()); }

void DemonGateVisual::update() {
    const float t = rt::Time::time();
    const float p = Progress(opening, began, t);
    if (opening && p >= kImpactProgress && !openingImpactPlayed) {
        openingImpactPlayed = true;
        impactAt = t;
    }
    if (rt::GameObject* v = visual.get()) {
        const rt::Vec2 s = RiftScale(p, t);
        v->transform().setLocalScale(s);
        v->transform().setLocalPosition({0.0f, 1.35f * s.y});
    }
}

}  // namespace game
