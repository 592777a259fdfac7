// Feeds the global material value "_UnscaledTime" with the real time since start, every frame,
// so that materials animated from it (auras, the item filter glow) keep moving while the game is
// paused. Any object may carry a ShaderTimeUpdater; GlobalShaderTime is the same feeder under its
// name on "GameManager", so a search for feeders finds it too.
#pragma once

#include "platform/core/component.h"

namespace game {

class ShaderTimeUpdater : public rt::Component {
public:
    static constexpr const char* kUnscaledTime = "_UnscaledTime";
    void update() override;
};

class GlobalShaderTime : public ShaderTimeUpdater {};

}  // namespace game
