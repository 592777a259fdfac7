/*
 * Gives the colour a light adds at a world point, and joins or leaves the scene's RenderSystem as
 * the light is enabled or disabled. Leaving goes through system_, which the code here only reads;
 * while it is null, onDisable() does nothing.
 */
#include "platform/render/light2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/render_system.h"

namespace rt {

Color Light2D::contributionAt(Vec2 p) const {
    const float k = std::max(0.0f, intensity);
    if (type == Type::Global) return {color.r * k, color.g * k, color.b * k, 1};
    const float d = Vec2::distance(p, transform().position());
    if (d >= pointOuterRadius || pointOuterRadius <= 0) return {0, 0, 0, 1};
    float f = 1.0f;
    if (d > pointInnerRadius) {
        // With radii 1 and 3, a point at distance 2 has t = 0.5 and gets a quarter of the light.
        // The lower bound avoids dividing by zero when the radii are equal.
        const float t = (d - pointInnerRadius) / std::max(0.0001f, pointOuterRadius - pointInnerRadius);
        f = (1 - t) * (1 - t);
    }
    return {color.r * k * f, color.g * k * f, color.b * k * f, 1};
}

void Light2D::onEnable() {
    if (auto* rs = scene().system<RenderSystem>()) rs->addLight(this);
}

void Light2D::onDisable() {
    if (system_) system_->removeLight(this);
}

std::unique_ptr<Component> Light2D::cloneComponent() const {
    // system_ is not copied, so the clone has to register itself through its own onEnable().
    auto l = std::make_unique<Light2D>(type);
    l->color = color;
    l->intensity = intensity;
    l->pointOuterRadius = pointOuterRadius;
    l->pointInnerRadius = pointInnerRadius;
    return l;
}

}  // namespace rt
