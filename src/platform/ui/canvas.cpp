/*
 * Keeps canvases registered with the scene's UiSystem and fits overlay canvases to the screen.
 * CanvasScaler only computes a scale from a screen size; applyScreen() takes a size and scale and
 * writes them to the canvas's RectTransform. Canvas groups register with the RectTransform of
 * their object, where the static queries find them while walking up the hierarchy.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace rt {

// ---------------------------------------------------------------- Canvas

void Canvas::awake() {
    if (!rectOf(gameObject())) gameObject().addComponent<RectTransform>();
}

void Canvas::onEnable() {
    awake();
    UiSystem::ensure(scene()).addCanvas(this);
    // No real screen has a negative size, so the next applyScreen() cannot take its early return.
    appliedScreen_ = {-1.0f, -1.0f};
}

void Canvas::onDisable() {
    // Uses of(), which may give null, where onEnable() uses ensure(): disabling must not depend on
    // a UI system being there.
    if (UiSystem* ui = UiSystem::of(scene())) ui->removeCanvas(this);
}

void Canvas::setRenderMode(CanvasRenderMode m) {
    if (m == mode_) return;
    mode_ = m;
    if (mode_ == CanvasRenderMode::WorldSpace) scaleFactor_ = 1.0f;
    // Forces a refit on return to overlay mode: with an unchanged screen and scale 1,
    // applyScreen() would otherwise see nothing new and leave the rectangle as world-space use had
    // placed it.
    appliedScreen_ = {-1.0f, -1.0f};
    if (UiSystem* ui = UiSystem::of(scene())) ui->canvasOrderChanged();
}

void Canvas::setSortOrder(int order) {
    if (order == sortOrder_) return;
    sortOrder_ = order;
    if (UiSystem* ui = UiSystem::of(scene())) ui->canvasOrderChanged();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself.
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->getComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::worldToScreen(Vec2 world) const {
    if (mode_ == CanvasRenderMode::ScreenSpaceOverlay) return world;
    UiSystem* ui = UiSystem::of(scene());
    // With no UI system the point comes back unchanged, whereas screenToWorld() reports false.
    return ui ? ui->worldToScreen(world) : world;
}

bool Canvas::screenToWorld(Vec2 screen, Vec2& world) const {
    if (mode_ == CanvasRenderMode::ScreenSpaceOverlay) {
        world = screen;
        return true;
    }
    UiSystem* ui = UiSystem::of(scene());
    return ui && ui->screenToWorld(screen, world);
}

void Canvas::applyScreen(Vec2 screenSize, float scale) {
    if (mode_ != CanvasRenderMode::ScreenSpaceOverlay) return;
    if (scale <= 0.0f) scale = 1.0f;
    // An unchanged size and scale must not rewrite the rectangle on each call.
    if (appliedScreen_ == screenSize && scale == scaleFactor_) return;
    appliedScreen_ = screenSize;
    scaleFactor_ = scale;
    RectTransform* r = rectOf(gameObject());
    if (!r) r = gameObject().addComponent<RectTransform>();
    transform().setLocalRotation(0.0f);
    transform().setLocalScale({scale, scale});
    r->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    r->setPivot({0.5f, 0.5f});
    // The size is in canvas units and the position in pixels. A 1920x1080 screen at scale 1.5
    // gives a 1280x720 rectangle centred at (960, 540); the local scale of 1.5 stretches it back
    // over the whole screen.
    r->setSizeDelta({screenSize.x / scale, screenSize.y / scale});
    r->setAnchoredPosition({screenSize.x * 0.5f, screenSize.y * 0.5f});
}

// The applied screen, scale factor and registration index stay at their defaults, so the copy is
// fitted and registered on its own.
std::unique_ptr<Component> Canvas::cloneComponent() const {
    auto c = std::make_unique<Canvas>();
    c->mode_ = mode_;
    c->sortOrder_ = sortOrder_;
    return c;
}

// ---------------------------------------------------------------- CanvasScaler

float CanvasScaler::computeScale(Vec2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // Keeps zero or negative sizes away from the divisions and from log2().
    if (reference_.x <= 0.0f || reference_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float sx = screen.x / reference_.x, sy = screen.y / reference_.y;
    switch (matchMode_) {
        case MatchMode::Expand: return std::min(sx, sy);
        case MatchMode::Shrink: return std::max(sx, sy);
        case MatchMode::MatchWidthOrHeight: break;
    }
    // Blending logarithms lets halving and doubling cancel out: ratios 0.5 and 2 with match 0.5
    // give logs -1 and 1, hence scale 1, where a linear blend would give 1.25.
    const float logW = std::log2(sx), logH = std::log2(sy);
    return std::exp2(lerpf(logW, logH, match_));
}

std::unique_ptr<Component> CanvasScaler::cloneComponent() const {
    auto c = std::make_unique<CanvasScaler>();
    c->scaleMode_ = scaleMode_;
    c->reference_ = reference_;
    c->matchMode_ = matchMode_;
    c->match_ = match_;
    c->constantScale_ = constantScale_;
    return c;
}

// ---------------------------------------------------------------- CanvasGroup

void CanvasGroup::onEnable() {
    RectTransform* r = rectOf(gameObject());
    if (!r) r = gameObject().addComponent<RectTransform>();
    r->registerGroup(this);
}

void CanvasGroup::onDisable() {
    if (RectTransform* r = rectOf(gameObject())) r->unregisterGroup(this);
}

bool CanvasGroup::interactableAt(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent()) {
        RectTransform* r = rectOf(*g);
        CanvasGroup* cg = r ? r->canvasGroup() : nullptr;
        if (!cg) continue;
        // Tested before ignoreParentGroups_, so a group that ignores its parents still applies its
        // own flag. An object with no group on its path is interactable.
        if (!cg->interactable_) return false;
        if (cg->ignoreParentGroups_) break;
    }
    return true;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent()) {
        RectTransform* r = rectOf(*g);
        CanvasGroup* cg = r ? r->canvasGroup() : nullptr;
        if (!cg) continue;
        if (!cg->blocksRaycasts_) return false;
        if (cg->ignoreParentGroups_) break;
    }
    return true;
}

// Copies settings only; the copy joins its own RectTransform in onEnable().
std::unique_ptr<Component> CanvasGroup::cloneComponent() const {
    auto c = std::make_unique<CanvasGroup>();
    c->alpha_ = alpha_;
    c->interactable_ = interactable_;
    c->blocksRaycasts_ = blocksRaycasts_;
    c->ignoreParentGroups_ = ignoreParentGroups_;
    return c;
}

}  // namespace rt
