// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// A RectTransform lives next to the object's Transform and drives its local position:
//
//   size           = parentSize * (anchorMax - anchorMin) + sizeDelta
//   anchor point   = parent rect's min corner + parentSize * lerp(anchorMin, anchorMax, pivot)
//   localPosition  = anchor point + anchoredPosition
//   rect()         = the rectangle in the object's own space, origin at the pivot
//
// Local scale and rotation stay on the Transform. Code that moves the Transform directly
// (transform().setPosition(...), or reparenting with keepWorld) is taken over: the anchored
// position is re-derived from the new local position the next time the rectangle is read.
//
// On an overlay canvas, world positions are screen pixels (origin bottom left, y up); on a
// world-space canvas they are world units.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/ui_event.h"

namespace rt {

class Canvas;
class CanvasGroup;
class Clipper;
class Graphic;
class GraphicEffect;
class UiSystem;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
public:
    RectTransform() = default;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vec2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Fills the parent (anchors 0..1, offsets 0).
    void stretchToParent();
    // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one parent edge, inset from it, with a size along that axis.
    void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Moves along one axis only: anchors at one parent edge (left or top), position from that edge.
    void setPositionFromParentEdge(RectAxis axis, float inset);

    Vec2 localScale() const;
    void setLocalScale(Vec2 s);

    // The rectangle in own space (origin at the pivot) and its size.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }

    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> worldCorners() const;
    // The same corners in screen pixels (origin bottom left), through the canvas's camera.
    std::array<Vec2, 4> screenCorners() const;
    // Bounding box of the screen corners.
    Rect screenRect() const;
    // Screen pixel (origin bottom left) -> point in this rectangle's own space. False when the
    // point can't be mapped (no canvas for a world-space rectangle, degenerate scale).
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;
    Vec2 localToScreen(Vec2 local) const;
    bool containsScreenPoint(Vec2 screen) const;

    // The parent's rectangle (nullptr when the parent object has none) and the root canvas.
    RectTransform* parentRect() const;
    Canvas* canvas() const;

    // Runs when the computed size changes (own settings, parent resize, layout).
    UiEvent<>& onSizeChanged() { return sizeChanged_; }

    // Lays out the layout groups and fitters of this subtree at once.
    void forceRebuildLayout();
    // Asks for a layout pass at the next layout step (the nearest layout root is rebuilt).
    void markLayoutDirty();

    // Brings the cached rectangle and the Transform in line with the settings now.
    void ensureValid() const;

    // Components on this object that the UI looks up every frame register here.
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* canvasGroup() const { return group_; }
    void registerGraphic(Graphic* g) { graphic_ = g; }
    void unregisterGraphic(Graphic* g) {
        if (graphic_ == g) graphic_ = nullptr;
    }
    void registerGroup(CanvasGroup* g) { group_ = g; }
    void unregisterGroup(CanvasGroup* g) {
        if (group_ == g) group_ = nullptr;
    }
    Clipper* clipper() const { return clipper_; }
    void registerClipper(Clipper* c) { clipper_ = c; }
    void unregisterClipper(Clipper* c) {
        if (clipper_ == c) clipper_ = nullptr;
    }
    const std::vector<GraphicEffect*>& effects() const { return effects_; }
    void registerEffect(GraphicEffect* e) {
        if (std::find(effects_.begin(), effects_.end(), e) == effects_.end()) effects_.push_back(e);
    }
    void unregisterEffect(GraphicEffect* e) { effects_.erase(std::remove(effects_.begin(), effects_.end(), e), effects_.end()); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    void recompute() const;
    RectTransform* lookupParent() const;
    void changed();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    mutable Vec2 anchored_{};

    mutable Rect rect_{};
    mutable Vec2 anchorRef_{};
    mutable Vec2 written_{};  // the local position last written to the Transform
    mutable bool valid_ = false;
    mutable GameObject* parentObj_ = nullptr;
    mutable Ref<RectTransform> parent_;

    UiEvent<> sizeChanged_;
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Clipper* clipper_ = nullptr;
    std::vector<GraphicEffect*> effects_;
};

// The RectTransform of an object, or nullptr (fast: no cast through every component).
RectTransform* rectOf(const GameObject& go);
inline RectTransform* rectOf(const GameObject* go) { return go ? rectOf(*go) : nullptr; }

}  // namespace rt
