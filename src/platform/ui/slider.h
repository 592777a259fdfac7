// A slider: a value between min and max (optionally whole numbers), shown by a fill rectangle
// (anchored to the value, or the fill amount of a Filled image) and a handle; dragged with a
// pointer along its direction, or stepped by move events along its axis when no explicit
// neighbour lies that way.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rt {

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); onValueChanged runs when the value changed.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float n);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    RectTransform* fillRect() const { return fill_.get(*this); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(*this); }
    void setHandleRect(RectTransform* r);

    void onPointerDown(PointerData& e) override;
    void onDrag(PointerData& e) override;
    void onInitializePotentialDrag(PointerData& e) override { (void)e; }
    void onMove(AxisEventData& e) override;

    void onEnable() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void dragTo(const PointerData& e);
    bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    WidgetRef<RectTransform> fill_;
    WidgetRef<RectTransform> handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace rt
