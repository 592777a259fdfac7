/*
 * Converts points between world, viewport and screen, and finds a scene's main camera. The
 * conversions rest on two rectangles worked out anew on each call: viewBounds in world units and
 * pixelRect in target pixels. Enabling registers the camera with the scene's RenderSystem;
 * disabling removes it from the one held in system_.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"

namespace rt {

Vec2 Camera2D::viewPosition() const { return transform().position() + viewOffset; }

Vec2i Camera2D::targetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    // A camera that holds no system yet looks it up in its scene; without one the size comes from
    // Display.
    RenderSystem* rs = system_ ? system_ : scene().system<RenderSystem>();
    return rs ? rs->screenSize() : Display::main().screenSize();
}

Rect Camera2D::pixelRect() const {
    const Vec2i s = targetSize();
    // The edges are clamped, not the width: x -0.25 with width 0.5 becomes 0..0.25, or 320 pixels
    // of 1280. The max below turns an inverted rectangle into an empty one.
    const float x0 = clamp01(viewport.x), y0 = clamp01(viewport.y);
    const float x1 = clamp01(viewport.xMax()), y1 = clamp01(viewport.yMax());
    return {x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

float Camera2D::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera2D::viewBounds() const {
    const Vec2 c = viewPosition();
    const float hh = orthographicSize_, hw = orthographicSize_ * aspect();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Vec2 Camera2D::worldToViewportPoint(Vec2 w) const {
    const Rect v = viewBounds();
    return {(w.x - v.x) / v.width, (w.y - v.y) / v.height};
}

Camera2D::ViewportPoint Camera2D::worldToViewportPoint(Vec2 w, float worldZ) const {
    const Vec2 v = worldToViewportPoint(w);
    // With the camera at z -10 and eyeDistance 10 the eye is at -20, so a point at z 0 gets 20.
    return {v.x, v.y, worldZ - (transform().z() - eyeDistance)};
}

Vec2 Camera2D::viewportToWorldPoint(Vec2 p) const {
    const Rect v = viewBounds();
    return {v.x + p.x * v.width, v.y + p.y * v.height};
}

Vec2 Camera2D::viewportToScreenPoint(Vec2 p) const {
    const Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height};
}

Vec2 Camera2D::screenToViewportPoint(Vec2 s) const {
    const Rect r = pixelRect();
    // An empty rectangle yields (0, 0), which screenToWorldPoint turns into the view's lower-left
    // corner.
    if (r.width <= 0 || r.height <= 0) return {};
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height};
}

Vec2 Camera2D::worldToScreenPoint(Vec2 w) const { return viewportToScreenPoint(worldToViewportPoint(w)); }

Vec2 Camera2D::screenToWorldPoint(Vec2 s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

Camera2D* Camera2D::main(Scene& scene) {
    std::vector<Camera2D*> all;
    if (auto* rs = scene.system<RenderSystem>()) all = rs->cameras();
    else all = scene.findObjectsOfType<Camera2D>();
    Camera2D* tagged = nullptr;
    Camera2D* screen = nullptr;
    for (Camera2D* c : all) {
        if (!c || !c->isActiveAndEnabled()) continue;
        // A tagged camera counts even if it draws to a texture. The strict comparison keeps the
        // earlier one in the list when depths are equal.
        if (c->gameObject().compareTag("MainCamera") && (!tagged || c->depth < tagged->depth)) tagged = c;
        if (!c->targetTexture && (!screen || c->depth < screen->depth)) screen = c;
    }
    return tagged ? tagged : screen;
}

Camera2D* Camera2D::main() { return Scene::current() ? main(*Scene::current()) : nullptr; }

void Camera2D::onEnable() {
    if (auto* rs = scene().system<RenderSystem>()) rs->addCamera(this);
}

void Camera2D::onDisable() {
    if (system_) system_->removeCamera(this);
}

std::unique_ptr<Component> Camera2D::cloneComponent() const {
    auto c = std::make_unique<Camera2D>();
    c->orthographicSize_ = orthographicSize_;
    c->backgroundColor = backgroundColor;
    c->clearFlags = clearFlags;
    c->cullingMask = cullingMask;
    c->depth = depth;
    c->viewport = viewport;
    // The clone shares this texture; its system_ stays null until it is registered itself.
    c->targetTexture = targetTexture;
    c->useLights = useLights;
    c->allowDynamicResolution = allowDynamicResolution;
    return c;
}

}  // namespace rt
