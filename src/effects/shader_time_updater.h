// Feeds the global material value "_UnscaledTime" with the real time since start, every frame,
// so that materials animated from it (the item filter glow) keep moving while the game is
// paused. Any object may carry one; GlobalShaderTime is the same feeder under its scene name.
#pragma once

#include "platform/core/component.h"

namespace game {

class ShaderTimeUpdater : public rt::Component {
public:
    static constexpr const char* kGlobalName = "_UnscaledTime";
    void update() override;
};

class GlobalShaderTime : public ShaderTimeUpdater {};

}  // namespace game
