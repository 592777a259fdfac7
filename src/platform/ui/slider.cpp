/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * positions and move steps are turned into values that pass through set, which clamps, stores,
 * redraws and then notifies. Range, rounding and enabling also go through set, so the stored value
 * follows the current limits.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace rt {

float Slider::clampValue(float v) const {
    // The ends are sorted because std::clamp needs them in order, and a range such as 10 down to 0
    // is accepted.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    const float nv = clampValue(v);
    const bool changed = nv != value_;
    value_ = nv;
    // Redrawn even when the value is unchanged, since a new minimum or maximum moves the handle
    // under the same value. Listeners run last and see the finished state.
    updateVisuals();
    if (changed && notify) onValueChanged_.invoke(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

float Slider::normalizedValue() const {
    // Ends that practically coincide would divide by almost zero, so the position is taken as 0.
    // An inverted range works: 7 between 10 and 0 gives -3 / -10 = 0.3.
    if (std::fabs(max_ - min_) < 1e-6f) return 0.0f;
    return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float n) { setValue(lerpf(min_, max_, clamp01(n))); }

void Slider::setFillRect(RectTransform* r) {
    fill_.set(r);
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_.set(r);
    updateVisuals();
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    auto along = [&](Vec2 v, float x) {
        (axis == 0 ? v.x : v.y) = x;
        return v;
    };
    if (RectTransform* f = fillRect()) {
        Image* img = f->gameObject().getComponent<Image>();
        // A Filled image shows the value by its fill amount, so its rectangle is stretched over
        // the full axis; anchoring it to the value too would apply the value twice.
        if (img && img->type() == Image::Type::Filled) {
            img->setFillAmount(n);
            f->setAnchors(along(f->anchorMin(), 0.0f), along(f->anchorMax(), 1.0f));
        } else if (reversed()) {
            f->setAnchors(along(f->anchorMin(), 1.0f - n), along(f->anchorMax(), 1.0f));
        } else {
            f->setAnchors(along(f->anchorMin(), 0.0f), along(f->anchorMax(), n));
        }
    }
    if (RectTransform* h = handleRect()) {
        const float a = reversed() ? 1.0f - n : n;
        h->setAnchors(along(h->anchorMin(), a), along(h->anchorMax(), a));
    }
}

void Slider::dragTo(const PointerData& e) {
    RectTransform* area = nullptr;
    // Measured in the parent's rectangle because the handle and fill themselves move with the
    // value.
    if (RectTransform* h = handleRect()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect()) area = f->parentRect();
    if (!area) area = rectOf(gameObject());
    if (!area) return;
    Vec2 local;
    if (!area->screenPointToLocal(e.position, local)) return;
    const Rect r = area->rect();
    // With x from -100 and width 200, a local x of -40 gives 60 / 200 = 0.3, or 0.7 when reversed.
    // Positions past the ends are clamped in setNormalizedValue.
    float n = horizontal() ? (r.width > 0.0f ? (local.x - r.x) / r.width : 0.0f)
                           : (r.height > 0.0f ? (local.y - r.y) / r.height : 0.0f);
    if (reversed()) n = 1.0f - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(PointerData& e) {
    Selectable::onPointerDown(e);
    if (isActiveAndEnabled() && isInteractable()) dragTo(e);
}

void Slider::onDrag(PointerData& e) {
    if (isActiveAndEnabled() && isInteractable()) dragTo(e);
}

void Slider::onMove(AxisEventData& e) {
    if (e.used()) return;
    const bool alongAxis = horizontal() ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                                        : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
    if (!alongAxis || findSelectable(e.moveDir) || !isInteractable()) {
        Selectable::onMove(e);
        return;
    }
    // Right and up raise the value unless the direction is reversed, so down raises it for
    // TopToBottom.
    const bool increase = (e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up) != reversed();
    const float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
    setValue(value_ + (increase ? step : -step));
    e.use();
}

void Slider::onEnable() {
    Selectable::onEnable();
    set(value_, false);
}

std::unique_ptr<Component> Slider::cloneComponent() const {
    // Fields are copied directly, so no event runs during cloning; the anchors are brought up to
    // date when the copy is enabled.
    auto c = std::make_unique<Slider>();
    copySelectableTo(*c);
    c->min_ = min_;
    c->max_ = max_;
    c->whole_ = whole_;
    c->value_ = value_;
    c->direction_ = direction_;
    c->fill_ = fill_.copyFor(*this);
    c->handle_ = handle_.copyFor(*this);
    c->onValueChanged_ = onValueChanged_;
    return c;
}

}  // namespace rt
