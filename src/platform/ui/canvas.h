// Canvases (the roots UI is drawn from), their scaler and canvas groups.
//
// An overlay canvas covers the screen: its rectangle is the screen size divided by the scale
// factor, its world positions are screen pixels. Overlay canvases are drawn above the world and
// above world-space canvases, in ascending sortOrder ("Canvas2" uses a higher order than
// "Canvas"). A world-space canvas ("CanvasWorld") is placed like any object in the world and
// drawn through the world camera's mapping (UiSystem::setWorldView).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rt {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode() const { return mode_; }
    void setRenderMode(CanvasRenderMode m);
    bool isWorldSpace() const { return mode_ == CanvasRenderMode::WorldSpace; }
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order);

    // Canvas units -> screen pixels (overlay canvases; 1 for world-space canvases).
    float scaleFactor() const { return scaleFactor_; }

    // A canvas inside another canvas draws as part of its parent.
    bool isRootCanvas() const;
    // Order of enabling; breaks ties between equal sort orders.
    int registrationIndex() const { return registration_; }

    // World (the canvas's world space) <-> screen pixels (origin bottom left).
    Vec2 worldToScreen(Vec2 world) const;
    bool screenToWorld(Vec2 screen, Vec2& world) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

    // UiSystem side: fits an overlay canvas's rectangle to the screen.
    void applyScreen(Vec2 screenSize, float scale);
    void setRegistrationIndex(int i) { registration_ = i; }

private:
    CanvasRenderMode mode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder_ = 0;
    float scaleFactor_ = 1.0f;
    int registration_ = 0;
    Vec2 appliedScreen_{-1.0f, -1.0f};
};

// Scales an overlay canvas with the screen size (the UI system re-applies it every frame, so
// setting changes and screen rotations take effect at the next frame).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class MatchMode {
        MatchWidthOrHeight,  // blend between matching width (0) and height (1), logarithmically
        Expand,              // the whole reference area stays visible (canvas grows on one axis)
        Shrink,              // the canvas never exceeds the reference area on either axis
    };

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    MatchMode matchMode() const { return matchMode_; }
    void setMatchMode(MatchMode m) { matchMode_ = m; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }
    // Scale for ConstantPixelSize.
    float constantScale() const { return constantScale_; }
    void setConstantScale(float s) { constantScale_ = s > 0.0f ? s : 1.0f; }

    // The scale factor for a screen size.
    float computeScale(Vec2 screen) const;

    std::unique_ptr<Component> cloneComponent() const override;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1920.0f, 1080.0f};
    MatchMode matchMode_ = MatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

// Fades and disables a whole subtree: alpha multiplies into every graphic below, interactable
// and blocksRaycasts apply to every widget below (up to a group that ignores its parents).
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = clamp01(a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

    // Walks the groups above (and on) an object: are its widgets interactable / hit by pointers?
    static bool interactableAt(const GameObject& go);
    static bool blocksRaycastsAt(const GameObject& go);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace rt
