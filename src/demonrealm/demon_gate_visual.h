// The demon gate's opening look: during its 3.8 s opening the rift (the child "Visual") grows
// from a slit to its full shape, upward from the gate's foot, and at 30 % of the opening the
// impact fires; afterwards it stays in its open loop, breathing with a slow pulse. The bindings
// from the goddess dim once the opening is over.
//
// Still partial: the rift's scale and place, the impact's moment and the shapes' curves (rim,
// pulse, crack spread, binding alpha) exist. The particles (motes, corona, discharges), the arcs,
// the stress cracks, the impact's ring, flash, shake and sound, the drawn bindings and the return
// portal's copy of the gate (DemonGateReturnVisual) are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}

namespace game {

class DemonGateVisual : public rt::Component {
public:
    static constexpr float openingDuration = 3.8f;
    // The opening progress at which the impact fires.
    static constexpr float kImpactProgress = 0.3f;

    // x² (3 - 2x).
    static float Smoothstep(float x);
    // 1 when not opening, else (t - began) / 3.8 limited to 0..1.
    static float Progress(bool opening, float began, float t);
    // The rift's share of its final width and height at progress p: the height grows over the
    // first quarter, the width from 23 % to 43 %.
    static float RiftWidth(float p);
    static float RiftHeight(float p);
    // The slow pulse (0..1, sharp peaks) and the rim's radius factor at angle theta.
    static float Pulse(float t);
    static float RimFactor(float theta, float t);
    // The rift's scale at progress p and game time t (its breathing included).
    static rt::Vec2 RiftScale(float p, float t);
    // How far the stress cracks have spread (0..1, from 20 % to 85 % of the opening).
    static float CrackSpread(float p);
    // The alpha of binding i (0 or 1): a slow shimmer x 0.65 while the opening runs, 0.22 after.
    static float BindingAlpha(float p, int i, float t);

    // Starts the opening now (game time); the impact waits for 30 %.
    void Open();
    // The fully open state at once, without an opening.
    void HoldOpen();
    // The goddess the bindings start from.
    void Bind(rt::GameObject* source);

    bool IsOpening() const { return opening; }
    float CurrentProgress() const;
    bool ImpactPlayed() const { return openingImpactPlayed; }
    // Game time of the impact, -1000 before it.
    float ImpactAt() const { return impactAt; }
    rt::GameObject* Summoner() const { return summoner.get(); }

    void awake() override;
    // Progress, the impact once it is due, and the rift's scale and place.
    void update() override;

private:
    rt::Ref<rt::GameObject> visual;
    rt::Ref<rt::GameObject> summoner;
    float began = 0.0f;
    bool opening = false;
    bool openingImpactPlayed = false;
    float impactAt = -1000.0f;
};

}  // namespace game
