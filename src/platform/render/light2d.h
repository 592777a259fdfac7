// 2D lights. When a scene has any enabled light, each camera (with useLights) darkens what it
// drew to the light level: the global light's colour times its intensity everywhere (black
// without a global light), plus every point light as a soft round glow of its colour times its
// intensity, fading out at pointOuterRadius. A light at intensity 0, or disabled, gives nothing.
// The game keeps its global light on the object "GlobalLight".
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rt {

class RenderSystem;

class Light2D : public Component {
public:
    enum class Type { Global, Point };

    Light2D() = default;
    explicit Light2D(Type type) : type(type) {}

    Type type = Type::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float pointOuterRadius = 3.0f;   // world units
    float pointInnerRadius = 0.0f;   // full strength inside this radius

    // The light as it lands on a point (0 outside the radius; the global light everywhere).
    Color contributionAt(Vec2 worldPoint) const;

    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;
};

}  // namespace rt
