/*
 * Slides a content rectangle behind a viewport in response to dragging, the wheel and normalized
 * positions. Both rectangles are measured in the viewport's own space, and a shared offset
 * calculation tells how far a proposed move would leave a gap at an edge. Drag events place the
 * content directly; the late update then derives a velocity from the distance covered since the
 * previous frame. Once the drag ends, that velocity feeds the inertia or the spring back to the
 * edge. The late update also reports position changes, whichever code caused them.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace rt {

namespace {

// Turns the distance pulled past an edge into the smaller distance shown, keeping its sign and
// staying below viewSize. With 100 pulled in a view of 200, the ratio is 0.275 and the result
// about 43.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Critically damped approach of current to target (smoothTime: about the time to get there).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        // out equals target here, so the velocity ends at zero; the dt test avoids 0 / 0.
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace

// Falls back to this object's own rectangle when no viewport resolves, and can still return
// nullptr.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get(*this)) return v;
    return rectOf(gameObject());
}

// On false neither output has been written, so callers must not use them.
bool ScrollRect::updateBounds(Bounds& view, Bounds& cb) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    const Rect vr = v->rect();
    view = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    const Affine2 toView = v->transform().localToWorld().inverse();
    const auto corners = c->worldCorners();
    // Starting from a real corner instead of zero keeps the origin out of the box when the content
    // lies away from it.
    cb.min = cb.max = toView.apply(corners[0]);
    for (const Vec2& w : corners) {
        const Vec2 p = toView.apply(w);
        cb.min = {std::min(cb.min.x, p.x), std::min(cb.min.y, p.y)};
        cb.max = {std::max(cb.max.x, p.x), std::max(cb.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by the content's pivot.
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& mn = axis == 0 ? cb.min.x : cb.min.y;
        float& mx = axis == 0 ? cb.max.x : cb.max.y;
        const float viewSize = axis == 0 ? view.size().x : view.size().y;
        // With a view of 200, content of 100 and pivot y of 1, the excess of 100 all goes below,
        // so the content stays pinned to the top.
        const float excess = viewSize - (mx - mn);
        if (excess > 0.0f) {
            const float pv = axis == 0 ? pivot.x : pivot.y;
            mn -= excess * pv;
            mx += excess * (1.0f - pv);
        }
    }
    return true;
}

// Returns the correction to add on top of delta so that no gap is left. With the view at 0..200,
// content at 0..500 and delta 30, the left edge would land at 30, so the offset is -30. Axes that
// are switched off get 0.
Vec2 ScrollRect::calculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
    Vec2 offset{};
    if (movement_ == MovementType::Unrestricted) return offset;
    Vec2 mn = cb.min, mx = cb.max;
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > view.min.x)
            offset.x = view.min.x - mn.x;
        else if (mx.x < view.max.x)
            offset.x = view.max.x - mx.x;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < view.max.y)
            offset.y = view.max.y - mx.y;
        else if (mn.y > view.min.y)
            offset.y = view.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
    RectTransform* c = content();
    if (!c) return;
    const Vec2 cur = c->anchoredPosition();
    // A switched-off axis keeps its current coordinate, so callers can pass a full position
    // without checking the flags.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p != cur) c->setAnchoredPosition(p);
}

bool ScrollRect::pointerLocal(const PointerData& e, Vec2& local) const {
    RectTransform* v = viewport();
    return v && v->screenPointToLocal(e.position, local);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view, cb;
    if (!updateBounds(view, cb)) return 0.0f;
    // Content that fits has no hidden length to divide by, so the result is just one end or the
    // other.
    if (cb.size().x <= view.size().x + 0.001f) return view.min.x > cb.min.x ? 1.0f : 0.0f;
    return (view.min.x - cb.min.x) / (cb.size().x - view.size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds view, cb;
    if (!updateBounds(view, cb)) return 0.0f;
    if (cb.size().y <= view.size().y + 0.001f) return view.min.y > cb.min.y ? 1.0f : 0.0f;
    // 0 is the bottom and 1 the top. With a view of 200 from 0 and content of 500 starting at
    // -150, the result is 150 / 300 = 0.5.
    return (view.min.y - cb.min.y) / (cb.size().y - view.size().y);
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    // The bounds are measured again for the second axis, after the first has moved.
    setNormalized(p.x, 0);
    setNormalized(p.y, 1);
}

void ScrollRect::setNormalized(float value, int axis) {
    RectTransform* c = content();
    Bounds view, cb;
    if (!c || !updateBounds(view, cb)) return;
    const float hidden = axis == 0 ? cb.size().x - view.size().x : cb.size().y - view.size().y;
    const float viewMin = axis == 0 ? view.min.x : view.min.y;
    const float contentMin = axis == 0 ? cb.min.x : cb.min.y;
    // The getters' formula solved for the content's minimum: value 0.5 with 300 hidden puts it 150
    // before the view's minimum. The value is not clamped, and the axis flags are not consulted.
    const float targetMin = viewMin - value * hidden;
    const float delta = targetMin - contentMin;
    if (std::fabs(delta) <= 0.001f) return;
    Vec2 pos = c->anchoredPosition();
    (axis == 0 ? pos.x : pos.y) += delta;
    c->setAnchoredPosition(pos);
}

// Pressing on moving content stops it, even if no drag follows.
void ScrollRect::onInitializePotentialDrag(PointerData&) { velocity_ = {0.0f, 0.0f}; }

void ScrollRect::onBeginDrag(PointerData& e) {
    RectTransform* c = content();
    if (!c || !isActiveAndEnabled()) return;
    // If the pointer can't be mapped, dragging_ stays unset and the following onDrag calls do
    // nothing.
    if (!pointerLocal(e, pointerStart_)) return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerData& e) {
    RectTransform* c = content();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    Vec2 local;
    if (!pointerLocal(e, local)) return;
    Bounds view, cb;
    if (!updateBounds(view, cb)) return;
    // Measured from the start of the drag rather than the last event, so edge corrections don't
    // build up and the content follows the pointer back.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position, not from contentStart_.
    const Vec2 offset = calculateOffset(view, cb, pos - c->anchoredPosition());
    pos += offset;
    if (movement_ == MovementType::Elastic) {
        // pos sits exactly at the edge by now, and this lets part of the overshoot back in.
        // Pulling 100 too far in a view of 200 gives offset -100 and leaves the content about 43
        // past the edge.
        if (offset.x != 0.0f) pos.x -= rubberDelta(offset.x, view.size().x);
        if (offset.y != 0.0f) pos.y -= rubberDelta(offset.y, view.size().y);
    }
    setContentPosition(pos);
}

void ScrollRect::onEndDrag(PointerData&) { dragging_ = false; }

void ScrollRect::onScroll(PointerData& e) {
    RectTransform* c = content();
    if (!c || !isActiveAndEnabled()) return;
    Vec2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what lies above
    // With one axis enabled, the stronger of the two wheel directions drives it, so a sideways
    // wheel also scrolls a vertical list.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vec2 pos = c->anchoredPosition() + delta * sensitivity_;
    // Elastic content may pass the edge here; lateUpdate springs it back.
    if (movement_ == MovementType::Clamped) {
        Bounds view, cb;
        if (updateBounds(view, cb)) pos += calculateOffset(view, cb, pos - c->anchoredPosition());
    }
    setContentPosition(pos);
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    Bounds view, cb;
    if (!updateBounds(view, cb)) return;
    const float dt = Time::unscaledDeltaTime();
    const Vec2 offset = calculateOffset(view, cb, {0.0f, 0.0f});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            const float off = axis == 0 ? offset.x : offset.y;
            if (movement_ == MovementType::Elastic && off != 0.0f) {
                // The spring takes precedence over inertia on an axis that is out of bounds, and
                // it starts from the velocity left by the drag.
                p = smoothDamp(p, p + off, v, elasticity_, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
            } else if (inertia_) {
                // Raising to dt makes the slowdown independent of frame rate: a factor of 0.25 per
                // second halves the speed in half a second. Speeds under 1 are cut to zero, which
                // ends the tail.
                v *= std::pow(deceleration_, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                p += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movement_ == MovementType::Clamped) {
            Bounds v2, c2;
            // Inertia may have carried pos past an edge, so the proposed move is checked before it
            // is applied.
            if (updateBounds(v2, c2)) pos += calculateOffset(v2, c2, pos - c->anchoredPosition());
        }
        setContentPosition(pos);
    }
    const Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia_ && dt > 0.0f && hasPrev_) {
        const Vec2 newVelocity = (now - prevPosition_) / dt;
        // Blending evens out jitter between frames: a 0.016 s frame contributes 16%, and one of
        // 0.1 s or longer replaces the old velocity.
        velocity_ = Vec2::lerp(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    if (hasPrev_ && now != prevPosition_) onValueChanged_.invoke(normalizedPosition());
    // Stored last, because both the velocity and the change test above need the previous frame's
    // position.
    prevPosition_ = now;
    hasPrev_ = true;
}

// Forgetting the previous position keeps a move made while disabled from raising an event or a
// velocity spike on the first frame.
void ScrollRect::onEnable() { hasPrev_ = false; }

void ScrollRect::onDisable() {
    // A drag cut off here does not resume after enabling; it takes a new onBeginDrag.
    dragging_ = false;
    velocity_ = {0.0f, 0.0f};
}

// Copies the settings and the listeners, while drag, velocity and previous-position state start
// fresh in the clone.
std::unique_ptr<Component> ScrollRect::cloneComponent() const {
    auto c = std::make_unique<ScrollRect>();
    c->content_ = content_.copyFor(*this);
    c->viewport_ = viewport_.copyFor(*this);
    c->horizontal_ = horizontal_;
    c->vertical_ = vertical_;
    c->movement_ = movement_;
    c->elasticity_ = elasticity_;
    c->inertia_ = inertia_;
    c->deceleration_ = deceleration_;
    c->sensitivity_ = sensitivity_;
    c->onValueChanged_ = onValueChanged_;
    return c;
}

}  // namespace rt
