// A scroll view: drags (and the mouse wheel) move its content inside its viewport, with inertia
// after release and an elastic or hard stop at the content's edges. Runs in real time (menus
// scroll while the game is paused).
//
// Normalised positions: 0 shows the content's left/bottom edge, 1 its right/top edge.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/widget_ref.h"

namespace rt {

// The option setters store their value and do nothing else: switching an axis off, for example,
// does not clear a velocity already held. Requests for a position are separate and go through
// setNormalizedPosition or the per-axis calls.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // The reference is resolved against this component on each call, so fetch the pointer again
    // when it is needed rather than keeping it.
    RectTransform* content() const { return content_.get(*this); }
    void setContent(RectTransform* r) { content_.set(r); }
    // The visible area (the scroll view's own rectangle when none is set).
    RectTransform* viewport() const;
    void setViewport(RectTransform* r) { viewport_.set(r); }

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    // Held within 0 to 1, so 1.5 is stored as 1. Elasticity and scroll sensitivity are stored as
    // given, negative values included.
    void setDecelerationRate(float r) { deceleration_ = clamp01(r); }
    float scrollSensitivity() const { return sensitivity_; }
    void setScrollSensitivity(float s) { sensitivity_ = s; }

    Vec2 velocity() const { return velocity_; }
    // Replaces both axes at once, with no check here against the enabled axes or the movement
    // type.
    void setVelocity(Vec2 v) { velocity_ = v; }
    // Stops any inertia or elastic motion.
    void stopMovement() { velocity_ = {0.0f, 0.0f}; }
    bool dragging() const { return dragging_; }

    // Asks for each axis separately, so reading the pair costs both per-axis calls.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    // The index picks the axis: 0 is horizontal, 1 is vertical. The value is handed on unclamped
    // from here.
    void setHorizontalNormalizedPosition(float v) { setNormalized(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalized(v, 1); }

    UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    void onInitializePotentialDrag(PointerData& e) override;
    void onBeginDrag(PointerData& e) override;
    void onDrag(PointerData& e) override;
    void onEndDrag(PointerData& e) override;
    void onScroll(PointerData& e) override;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    // A box given by two corners. Nothing here orders them, so size() makes sense only while min
    // is not above max: (10, 20) to (110, 70) gives (100, 50), and swapped corners give negative
    // sizes.
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    // Hands both boxes back through its parameters, next to the bool result. Being const, it
    // leaves the velocity and drag fields as they are.
    bool updateBounds(Bounds& view, Bounds& contentB) const;
    Vec2 calculateOffset(const Bounds& view, const Bounds& contentB, Vec2 delta) const;
    void setNormalized(float value, int axis);
    void setContentPosition(Vec2 p);
    bool pointerLocal(const PointerData& e, Vec2& local) const;

    WidgetRef<RectTransform> content_;
    WidgetRef<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 1.0f;
    UiEvent<Vec2> onValueChanged_;

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace rt
