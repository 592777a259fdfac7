/*
 * Derives a rectangle and its Transform position from anchors, pivot, size delta and the parent's
 * rectangle, and caches both. Reads go through ensureValid(), which brings the ancestors up to
 * date first and recomputes only what is stale. Setters of rectangle values call it too, so that
 * an outside move of the Transform is taken in before fields change, and then recompute at once.
 * recompute() passes a changed rectangle down to the children and reports size changes to layout.
 * A Transform position that differs from written_ means other code moved it.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_system.h"

namespace rt {

RectTransform* rectOf(const GameObject& go) {
    for (auto& c : go.components()) {
        Component* raw = c.get();
        // The exact type is compared, so a class derived from RectTransform would not match.
        if (typeid(*raw) == typeid(RectTransform)) return static_cast<RectTransform*>(raw);
    }
    return nullptr;
}

// ---------------------------------------------------------------- reading

RectTransform* RectTransform::lookupParent() const {
    GameObject* p = gameObject().parent();
    // While no parent rectangle is held, the same parent object is searched again, so one added
    // later is found.
    if (p != parentObj_ || (parent_.get() == nullptr && p && rectOf(*p))) {
        parentObj_ = p;
        parent_ = p ? Ref<RectTransform>(rectOf(*p)) : Ref<RectTransform>();
    }
    return parent_.get();
}

RectTransform* RectTransform::parentRect() const {
    ensureValid();
    return parent_.get();
}

void RectTransform::ensureValid() const {
    GameObject* actual = gameObject().parent();
    // Reparented (or a rectangle added to the parent since): recompute() notices and reads a moved
    // Transform against the new parent.
    if (!valid_ || actual != parentObj_ || (!parent_ && actual && rectOf(*actual))) {
        if (RectTransform* p = rectOf(actual)) p->ensureValid();
        recompute();
        return;
    }
    // The parent's recompute may already have updated this rectangle through its child loop; what
    // is left to detect is a Transform moved directly.
    if (RectTransform* p = parent_.get()) p->ensureValid();
    if (transform().localPosition() != written_) recompute();
}

void RectTransform::recompute() const {
    // Must be read before lookupParent(), which overwrites parentObj_.
    const bool reparented = gameObject().parent() != parentObj_;
    RectTransform* p = lookupParent();
    const Rect pr = p ? p->rect_ : Rect{};
    const Vec2 ps{pr.width, pr.height};
    const Vec2 span = anchorMax_ - anchorMin_;
    // With a parent 200 wide, anchors 0.25 and 0.75 and a size delta of -20, the width is 200 *
    // 0.5 - 20 = 80.
    const Vec2 size{ps.x * span.x + sizeDelta_.x, ps.y * span.y + sizeDelta_.y};
    const Vec2 ref{pr.x + ps.x * (anchorMin_.x + span.x * pivot_.x), pr.y + ps.y * (anchorMin_.y + span.y * pivot_.y)};

    // Someone moved the Transform itself: that placement wins. A move made under the old parent
    // rectangle is read against it; after a reparent the new parent's rectangle applies.
    const Vec2 lp = transform().localPosition();
    // A Transform moved to x 30 with a stored reference of 10 gives an anchored x of 20, which is
    // added to the new reference below.
    if (lp != written_) anchored_ = lp - ((valid_ && !reparented) ? anchorRef_ : ref);

    // The origin of the rectangle is its pivot: width 80 with pivot 0.25 runs from -20 to 60.
    const Rect nr{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const bool wasValid = valid_;
    const bool rectChanged = !valid_ || nr != rect_;
    // The first computation does not count as a size change, so it neither notifies listeners nor
    // marks layout.
    const bool sizeChanged = wasValid && nr.size() != rect_.size();
    // Stored before the loop below, because the children's recompute() reads rect_ from here.
    rect_ = nr;
    anchorRef_ = ref;
    valid_ = true;
    const Vec2 np = ref + anchored_;
    auto& tr = const_cast<Transform&>(transform());
    tr.setLocalPosition(np);
    written_ = np;

    // Children depend on this rectangle but not on its position, so a pure move stops here.
    if (rectChanged)
        for (GameObject* ch : gameObject().children())
            if (RectTransform* c = rectOf(*ch)) c->recompute();
    if (sizeChanged) {
        auto* self = const_cast<RectTransform*>(this);
        self->sizeChanged_.invoke();
        if (gameObject().activeInHierarchy()) self->markLayoutDirty();
    }
}

Vec2 RectTransform::anchoredPosition() const {
    ensureValid();
    return anchored_;
}

Rect RectTransform::rect() const {
    ensureValid();
    return rect_;
}

// Offset of the lower-left corner from the lower-left anchor; the parent's size cancels out of the
// formula.
Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1.0f - pivot_.x), a.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

Vec2 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(Vec2 s) { transform().setLocalScale(s); }

// ---------------------------------------------------------------- writing

void RectTransform::changed() { recompute(); }

void RectTransform::setAnchorMin(Vec2 v) {
    ensureValid();
    anchorMin_ = v;
    changed();
}

void RectTransform::setAnchorMax(Vec2 v) {
    ensureValid();
    anchorMax_ = v;
    changed();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    ensureValid();
    anchorMin_ = min;
    anchorMax_ = max;
    changed();
}

void RectTransform::setPivot(Vec2 v) {
    ensureValid();
    pivot_ = v;
    changed();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    ensureValid();
    anchored_ = v;
    changed();
}

void RectTransform::setSizeDelta(Vec2 v) {
    ensureValid();
    sizeDelta_ = v;
    changed();
}

void RectTransform::setOffsetMin(Vec2 v) {
    ensureValid();
    // The upper-right corner stays put. With pivot 0.5, size delta 100, anchored 0 and d = 10, the
    // size delta becomes 90 and anchored 5, so offsetMax is still 5 + 45 = 50.
    const Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchored_ += Vec2{d.x * (1.0f - pivot_.x), d.y * (1.0f - pivot_.y)};
    changed();
}

void RectTransform::setOffsetMax(Vec2 v) {
    ensureValid();
    const Vec2 d = v - offsetMax();
    // The mirror case: growing by d and shifting by d times the pivot keeps offsetMin unchanged.
    sizeDelta_ += d;
    anchored_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
    changed();
}

void RectTransform::stretchToParent() {
    ensureValid();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    anchored_ = {0.0f, 0.0f};
    changed();
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
    ensureValid();
    RectTransform* p = parent_.get();
    const int i = static_cast<int>(axis);
    // Without a parent rectangle the anchors add nothing, and the size delta becomes the full
    // size.
    const float parentSize = p ? (i == 0 ? p->rect_.width : p->rect_.height) : 0.0f;
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - parentSize * span;
    changed();
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    ensureValid();
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool farEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = farEnd ? 1.0f : 0.0f;
    float& aMin = vertical ? anchorMin_.y : anchorMin_.x;
    float& aMax = vertical ? anchorMax_.y : anchorMax_.x;
    float& sd = vertical ? sizeDelta_.y : sizeDelta_.x;
    float& ap = vertical ? anchored_.y : anchored_.x;
    const float pv = vertical ? pivot_.y : pivot_.x;
    aMin = anchor;
    aMax = anchor;
    sd = size;
    // Inset 10, size 50 and pivot 0.5 at a far edge give -10 - 25 = -35, which puts the outer side
    // at -35 + 25 = -10, just inside the parent.
    ap = farEnd ? -inset - size * (1.0f - pv) : inset + size * pv;
    changed();
}

// Measures from the left or the top edge. Both anchors collapse onto that edge, so the size delta
// alone becomes the size on this axis, even if it was stretched before.
void RectTransform::setPositionFromParentEdge(RectAxis axis, float inset) {
    ensureValid();
    if (axis == RectAxis::Horizontal) {
        anchorMin_.x = anchorMax_.x = 0.0f;
        anchored_.x = inset + sizeDelta_.x * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = 1.0f;
        anchored_.y = -inset - sizeDelta_.y * (1.0f - pivot_.y);
    }
    changed();
}

// ---------------------------------------------------------------- space conversions

std::array<Vec2, 4> RectTransform::worldCorners() const {
    // rect() comes first because it validates the Transform from which the matrix is then read.
    const Rect r = rect();
    const Affine2 m = transform().localToWorld();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}), m.apply({r.xMax(), r.y})};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    auto c = worldCorners();
    if (Canvas* cv = canvas(); cv && cv->isWorldSpace())
        for (auto& p : c) p = cv->worldToScreen(p);
    return c;
}

Rect RectTransform::screenRect() const {
    const auto c = screenCorners();
    return Rect::enclosing(c);
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) const {
    ensureValid();
    Vec2 world = screen;
    if (Canvas* cv = canvas(); cv && cv->isWorldSpace())
        if (!cv->screenToWorld(screen, world)) return false;
    const Affine2 m = transform().localToWorld();
    const float det = m.a * m.d - m.b * m.c;
    // A scale of zero leaves the matrix without an inverse; the function then fails and local
    // stays unwritten.
    if (std::fabs(det) < 1e-12f) return false;
    local = m.inverse().apply(world);
    return true;
}

Vec2 RectTransform::localToScreen(Vec2 local) const {
    ensureValid();
    Vec2 world = transform().localToWorld().apply(local);
    if (Canvas* cv = canvas(); cv && cv->isWorldSpace()) return cv->worldToScreen(world);
    return world;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return screenPointToLocal(screen, local) && rect().contains(local);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the root without stopping at a match, so the outermost canvas wins over
    // nested ones.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Canvas* c = g->getComponent<Canvas>()) found = c;
    return found;
}

// ---------------------------------------------------------------- layout and lifecycle

void RectTransform::forceRebuildLayout() { LayoutRebuilder::rebuild(*this); }

void RectTransform::markLayoutDirty() {
    if (UiSystem* ui = UiSystem::of(scene())) ui->markLayoutDirty(*this);
}

void RectTransform::awake() { ensureValid(); }

void RectTransform::onEnable() {
    ensureValid();
    // The parent is marked as well, since its layout may have to make room for this object.
    if (RectTransform* p = lookupParent()) p->markLayoutDirty();
    markLayoutDirty();
}

void RectTransform::onDisable() {
    // Only the parent needs a new layout here, to close the gap.
    if (RectTransform* p = lookupParent()) p->markLayoutDirty();
}

std::unique_ptr<Component> RectTransform::cloneComponent() const {
    ensureValid();
    auto c = std::make_unique<RectTransform>();
    c->anchorMin_ = anchorMin_;
    c->anchorMax_ = anchorMax_;
    c->pivot_ = pivot_;
    c->sizeDelta_ = sizeDelta_;
    c->anchored_ = anchored_;
    // Lets a Transform copied at the same position match, so that the copied anchored_ is kept
    // instead of being derived anew.
    c->written_ = written_;
    return c;
}

}  // namespace rt
