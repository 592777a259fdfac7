// Publish the time since start that ignores the time scale as the material value
// "_UnscaledTime" every frame, so auras and other effects keep moving on paused screens.
// GlobalShaderTime sits on "GameManager"; ShaderTimeUpdater is the same component for templates.
#pragma once

#include "platform/core/component.h"

namespace game {

class GlobalShaderTime : public rt::Component {
public:
    static constexpr const char* kUnscaledTime = "_UnscaledTime";
    void update() override;
};

class ShaderTimeUpdater : public rt::Component {
public:
    void update() override;
};

}  // namespace game
