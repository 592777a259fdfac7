// The glow of a torch's flame ("Light 2D" below "FireEffect"): a picture whose strength fades
// towards on or off by a step a frame (SmoothOn), or is set at once (TurnOn). It stands for the
// torch's light: the strength is the picture's alpha times `fullAlpha`.
#pragma once

#include "platform/core/component.h"

namespace game {

class TorchGlow : public rt::Component {
public:
    // The glow's alpha when fully on.
    float fullAlpha = 0.55f;
    // 0 (off) to 1 (on) and where it is heading.
    float level = 0.0f;
    float target = 0.0f;
    float step = 0.025f;

    // At once fully on or off.
    void TurnOn(bool on);
    // Heads for on or off by `step` a frame.
    void SmoothOn(bool on, float smoothStep);
    bool Fading() const { return level != target; }

    void awake() override { Apply(); }
    void update() override;

private:
    void Apply();
};

}  // namespace game
