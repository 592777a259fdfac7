/*
 * Holds the settings of the collider components and passes changes and queries to the physics
 * world they are registered with. Changes to a shape or material are queued there rather than
 * built on the spot. The derived types describe themselves through buildShapes, which emits
 * circles and convex outlines already mapped into the body's space, and sameShape, which tells
 * whether a new mapping would give the same shapes. Outside a world, setters only store their
 * values and queries return fallbacks.
 */
#include "platform/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_sink.h"

namespace rt {

// ---------------------------------------------------------------- base

Collider2D::~Collider2D() {
    // The scene disables components before freeing them; this only guards odd teardown orders,
    // so no calls go out from a half-destroyed collider.
    if (world_) world_->removeCollider(*this, false);
}

void Collider2D::onEnable() { PhysicsWorld::of(scene()).addCollider(*this); }

void Collider2D::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider2D::setTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // Which pairs Box2D keeps depends on it (see PhysicsWorld::ContactFilter): a trigger's pairs
    // with kinematic bodies leave Box2D at the next step; a solid collider gets new shapes, so
    // Box2D makes its contacts in the step itself.
    for (b2Fixture* f : fixtures_) {
        f->SetSensor(on);
        if (on) f->Refilter();
    }
    if (!on && world_) world_->queueRebuild(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    // An equal value queues nothing, so callers such as the tile map's wall colliders can set
    // every box again at little cost.
    if (offset == offset_) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& material) {
    if (material == material_) return;
    material_ = material;
    // Contacts take friction and bounciness when they start: new fixtures start new ones.
    if (world_) world_->queueRebuild(*this);
}

// Compares the mappings alone; changes to offset, size or points are reported through shapeChanged
// instead. Circles and boxes override this to accept more mappings as equal.
bool Collider2D::sameShape(const Affine2& built, const Affine2& now) const {
    return detail::nearlySameMapping(built, now);
}

void Collider2D::shapeChanged() {
    if (world_) world_->queueReshape(*this);
}

// World link, fixtures and host are left out: they belong to the original, and a clone gets its
// own when it is enabled.
void Collider2D::copySettingsTo(Collider2D& other) const {
    other.isTrigger_ = isTrigger_;
    other.offset_ = offset_;
    other.material_ = material_;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A built collider answers with the body it was built on, a registered but unbuilt one asks
    // the world, and an unregistered one searches its object and the parents.
    if (built_) return host_;
    if (world_) return world_->findHost(*this);
    return gameObject().getComponentInParent<Rigidbody2D>();
}

bool Collider2D::inWorld() const {
    if (!world_) return false;
    world_->syncTransforms();
    // A registered collider can be without fixtures, for example a capsule whose scale is almost
    // zero on one axis.
    if (fixtures_.empty()) return false;
    return fixtures_.front()->GetBody()->IsEnabled();
}

Rect Collider2D::bounds() const {
    if (!world_) {
        Vec2 p = position();
        // An empty rectangle at the component's position; the offset is not added.
        return {p.x, p.y, 0, 0};
    }
    return world_->bounds(*this);
}

Vec2 Collider2D::closestPoint(Vec2 p) const { return world_ ? world_->closestPoint(p, *this) : p; }

bool Collider2D::overlapPoint(Vec2 p) const { return world_ && world_->overlapPoint(*this, p); }

ColliderDistance2D Collider2D::distance(const Collider2D& other) const {
    return world_ ? world_->distance(*this, other) : ColliderDistance2D{};
}

// ---------------------------------------------------------------- shapes

namespace {
// The stretch along one axis as a length, so mirroring never makes it negative: a = 3 and b = 4
// give 5.
float axisScale(const Affine2& m, bool xAxis) {
    return xAxis ? std::sqrt(m.a * m.a + m.b * m.b) : std::sqrt(m.c * m.c + m.d * m.d);
}
}  // namespace

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const {
    // A circle has to stay a circle under uneven scale, so the larger one wins: radius 0.5 under
    // scales 2 and 3 becomes 1.5.
    float scale = std::max(axisScale(toBody, true), axisScale(toBody, false));
    sink.circle(toBody.apply(offset()), std::fabs(radius_) * scale);
}

bool CircleCollider2D::sameShape(const Affine2& built, const Affine2& now) const {
    // Only the centre and the larger scale matter: flipping the facing of a centred circle keeps it.
    return detail::nearlySamePoint(built.apply(offset()), now.apply(offset())) &&
           detail::nearlySameScale(std::max(axisScale(built, true), axisScale(built, false)),
                                   std::max(axisScale(now, true), axisScale(now, false)));
}

// Each derived type copies its own fields after the shared settings; a new field must be added to
// its clone too, or copies fall back to the default.
std::unique_ptr<Component> CircleCollider2D::cloneComponent() const {
    auto c = std::make_unique<CircleCollider2D>();
    copySettingsTo(*c);
    c->radius_ = radius_;
    return c;
}

void BoxCollider2D::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::corners(const Affine2& toBody, Vec2 out[4]) const {
    // The sign of the size is ignored. Size (2, 4) with offset (1, 0) gives corners from (0, -2)
    // to (2, 2) before the mapping, which is applied to each corner so that rotation and skew
    // carry over.
    Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    Vec2 o = offset();
    out[0] = toBody.apply(o + Vec2{-h.x, -h.y});
    out[1] = toBody.apply(o + Vec2{h.x, -h.y});
    out[2] = toBody.apply(o + Vec2{h.x, h.y});
    out[3] = toBody.apply(o + Vec2{-h.x, h.y});
}

void BoxCollider2D::buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const {
    Vec2 c[4];
    corners(toBody, c);
    sink.convex(c, 4);
}

bool BoxCollider2D::sameShape(const Affine2& built, const Affine2& now) const {
    // The same four corners in any order (a centred box mirrored or turned by half a turn).
    Vec2 a[4], b[4];
    corners(built, a);
    corners(now, b);
    // Half a turn takes corner (1, 1) of a centred box to (-1, -1), which is another old corner,
    // so the shape is kept. With an offset of (3, 0) the corners land elsewhere and the test
    // fails.
    for (const Vec2& p : b) {
        bool found = false;
        for (const Vec2& q : a) found = found || detail::nearlySamePoint(p, q);
        if (!found) return false;
    }
    return true;
}

std::unique_ptr<Component> BoxCollider2D::cloneComponent() const {
    auto c = std::make_unique<BoxCollider2D>();
    copySettingsTo(*c);
    c->size_ = size_;
    return c;
}

void CapsuleCollider2D::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void CapsuleCollider2D::setDirection(Direction d) {
    if (d == direction_) return;
    direction_ = d;
    shapeChanged();
}

void CapsuleCollider2D::buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const {
    Vec2 ax = toBody.applyVector({1, 0}), ay = toBody.applyVector({0, 1});
    float sx = ax.length(), sy = ay.length();
    // A collapsed axis has no direction to divide out, so the capsule emits no shapes.
    if (sx < 1e-6f || sy < 1e-6f) return;
    Vec2 ux = ax / sx, uy = ay / sy;
    float w = std::fabs(size_.x) * sx, h = std::fabs(size_.y) * sy;
    Vec2 center = toBody.apply(offset());
    bool vertical = direction_ == Direction::Vertical;
    float r = (vertical ? w : h) * 0.5f;
    // Distance from the centre to each cap's centre. A vertical capsule of 1 by 3 has r = 0.5 and
    // half = 1; one of 2 by 1 would give -0.5, is held at 0 and becomes a plain circle of radius
    // 1.
    float half = std::max(0.0f, (vertical ? h : w) * 0.5f - r);
    Vec2 along = vertical ? uy : ux;
    Vec2 across = vertical ? ux : uy;
    if (half <= 1e-5f) {
        sink.circle(center, r);
        return;
    }
    sink.circle(center + along * half, r);
    sink.circle(center - along * half, r);
    // The box spans only the stretch between the cap centres. For the 1 by 3 capsule it is 1 wide
    // and 2 high, and the caps add 0.5 at each end.
    Vec2 corners[4] = {center - along * half - across * r, center + along * half - across * r,
                       center + along * half + across * r, center - along * half + across * r};
    sink.convex(corners, 4);
}

std::unique_ptr<Component> CapsuleCollider2D::cloneComponent() const {
    auto c = std::make_unique<CapsuleCollider2D>();
    copySettingsTo(*c);
    c->size_ = size_;
    c->direction_ = direction_;
    return c;
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    // Unlike the other setters this does not compare first, so each call on a registered collider
    // queues a reshape.
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const {
    std::vector<Vec2> pts;
    pts.reserve(points_.size());
    // The offset is added before the mapping and so scales and turns with the points: under scale
    // 2, x 1 with offset 1 lands at 4 from the mapped origin.
    for (const Vec2& p : points_) pts.push_back(toBody.apply(p + offset()));
    detail::emitSimplePolygon(sink, std::move(pts));
}

std::unique_ptr<Component> PolygonCollider2D::cloneComponent() const {
    auto c = std::make_unique<PolygonCollider2D>();
    copySettingsTo(*c);
    c->points_ = points_;
    return c;
}

}  // namespace rt
