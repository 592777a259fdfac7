// Overlap tests, ray and shape casts, closest points and distances.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/box2d_util.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace rt {

using detail::colliderOf;
using detail::finite;
using detail::fromB2;
using detail::toB2;

// The shape is borrowed, so it must outlive the cast. xf is its world pose at the start of the
// cast; castShapes moves it along the direction without turning it.
struct PhysicsWorld::Caster {
    const b2Shape* shape = nullptr;
    b2Transform xf;
};

namespace {

// Even an endless cast needs a finite end point and sweep box, so clampDistance cuts every length
// to this, in world units.
constexpr float kMaxQueryDistance = 1e6f;

// Filter values Hit and Ignore settle the matter for one query; only FollowSetting leaves the
// switch and reads the global setting, at the time of the call.
bool hitTriggers(const QueryFilter& f) {
    switch (f.triggers) {
        case QueryFilter::Triggers::Hit: return true;
        case QueryFilter::Triggers::Ignore: return false;
        case QueryFilter::Triggers::FollowSetting: break;
    }
    return Physics2D::queriesHitTriggers();
}

// Turns a caller's distance into a usable length: negative, zero and NaN give 0, infinity gives
// kMaxQueryDistance, and 5 stays 5. A length of 0 still tests the start position.
float clampDistance(float d) {
    if (!(d > 0.0f)) return 0.0f;  // also NaN
    return std::min(d, kMaxQueryDistance);
}

// The broad phase is asked with a box, so the point gets a tiny margin on each side. The box only
// picks candidates; callers still run TestPoint on each one.
b2AABB pointBox(b2Vec2 p) {
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    return box;
}

// t is the distance travelled along the unit direction, not a fraction. The normal points from the
// struck shape back toward the moving one.
struct CastHit {
    float t = 0.0f;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
};

// Translational cast of A along the unit vector d against a resting B. The gap between two convex
// shapes shrinks no faster than its tangent says as A slides along a line, so Newton steps on the
// gap approach the first touch from before it without passing it.
bool castPair(const b2DistanceProxy& pa, const b2Transform& xfA, const b2DistanceProxy& pb, const b2Transform& xfB,
              b2Vec2 d, float maxT, CastHit& out) {
    b2DistanceInput in;
    in.proxyA = pa;
    in.proxyB = pb;
    in.transformA = xfA;
    in.transformB = xfB;
    // With radii off, b2Distance measures between the cores (a circle's centre, a polygon's
    // outline). The radii are taken off by hand below, so the gap can go negative and show how
    // deep a rounded overlap is.
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so the count must be zero before the first
    // call. Later steps reuse what the previous one left, which suits the small moves between
    // them.
    cache.count = 0;
    const float radius = pa.m_radius + pb.m_radius;
    const float tolerance = 0.25f * b2_linearSlop;
    // Shapes resting against each other overlap by up to about this much.
    const float restingDepth = 2.0f * b2_linearSlop;
    float t = 0.0f;
    for (int iter = 0; iter < 32; ++iter) {
        // Each step starts again from the original position plus t, so rounding errors do not pile
        // up over the iterations.
        in.transformA.p = xfA.p + t * d;
        b2DistanceOutput o;
        b2Distance(&o, &cache, &in);
        // This has to come before the division by o.distance below. There is no usable separating
        // direction here, so the normal simply opposes the motion, and the hit counts whichever
        // way A moves.
        if (o.distance < 10.0f * b2_epsilon) {  // the cores overlap: stuck inside
            out.t = t;
            out.normal = -d;
            out.point = o.pointB;
            return true;
        }
        b2Vec2 n = (1.0f / o.distance) * (o.pointB - o.pointA);  // from A toward B
        float gap = o.distance - radius;
        // How much gap is lost per unit of travel: 1 when heading straight at B, near 0 when
        // sliding past, negative when leaving.
        float closing = b2Dot(d, n);
        if (gap <= tolerance) {
            if (iter == 0) {
                // Already touching at the start: only blocks when moving into B or deep inside it.
                if (gap >= -restingDepth && closing <= 0.0f) return false;
                out.t = 0.0f;
                // In a shallow contact the surface normal is reliable. In a deep one it may point
                // anywhere, so the direction of travel is used instead.
                out.normal = gap >= -restingDepth ? -n : -d;
                out.point = o.pointB - pb.m_radius * n;
                return true;
            }
            out.t = t;
            out.normal = -n;
            out.point = o.pointB - pb.m_radius * n;
            return true;
        }
        // Also keeps the division below from blowing up when A slides parallel to B's surface.
        if (closing <= 1e-9f) return false;  // moving apart from here on
        // Example: two circles of radius 0.5, A at x = 0 moving right and B at x = 3. The core
        // distance is 3 and the gap 2, closing at 1, so t becomes 2. The next pass finds gap 0 and
        // reports t = 2, normal (-1, 0) and point (2.5, 0).
        t += gap / closing;
        if (t > maxT) return false;
    }
    return false;
}

// A contact manifold for two overlapping convex shapes; flipped when it was made from B to A.
bool collideShapes(const b2Shape* sa, const b2Transform& xa, const b2Shape* sb, const b2Transform& xb,
                   b2Manifold& m) {
    // Whatever is not a circle is cast to a polygon below, so only circle and polygon shapes may
    // be passed in. The manifold can come back with no points; the caller has to check pointCount.
    const bool circleA = sa->GetType() == b2Shape::e_circle;
    const bool circleB = sb->GetType() == b2Shape::e_circle;
    if (circleA && circleB) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa, static_cast<const b2CircleShape*>(sb), xb);
        return false;
    }
    if (!circleA && circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa, static_cast<const b2CircleShape*>(sb),
                                  xb);
        return false;
    }
    // Box2D's mixed routine takes the polygon first, so A and B trade places here. The true result
    // tells the caller to swap transforms and radii as well and to negate the normal.
    if (circleA && !circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb, static_cast<const b2CircleShape*>(sa),
                                  xa);
        return true;
    }
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa, static_cast<const b2PolygonShape*>(sb), xb);
    return false;
}

}  // namespace

// Gathers the fixtures that pass the filter. Box2D reports by its enlarged broad-phase boxes, so
// these are candidates and the caller still needs an exact test. It holds references to the filter
// and the output list and must not outlive the query call.
class PhysicsWorld::QueryCollector : public b2QueryCallback {
public:
    QueryCollector(const PhysicsWorld& w, const QueryFilter& filter, const Rigidbody2D* exclude,
                   std::vector<b2Fixture*>& out)
        : w_(w), filter_(filter), exclude_(exclude), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (w_.passes(f, filter_, exclude_)) out_.push_back(f);
        // True asks Box2D to go on; false would end the query at the first fixture.
        return true;
    }

private:
    const PhysicsWorld& w_;
    const QueryFilter& filter_;
    const Rigidbody2D* exclude_;
    std::vector<b2Fixture*>& out_;
};

// Turns each fixture the ray enters into a hit, in whatever order Box2D visits them. One collider
// may appear several times; finishHits merges and sorts afterwards.
class PhysicsWorld::RayCollector : public b2RayCastCallback {
public:
    RayCollector(const PhysicsWorld& w, const QueryFilter& filter, float length, std::vector<RaycastHit2D>& out)
        : w_(w), filter_(filter), length_(length), out_(out) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!w_.passes(f, filter_, nullptr)) return -1.0f;  // as if it were not there
        RaycastHit2D h;
        h.collider = colliderOf(f);
        h.point = fromB2(point);
        h.centroid = h.point;
        h.normal = fromB2(normal);
        h.fraction = fraction;
        // Box2D reports a fraction of the segment, so it is scaled back to world units: 0.25 of a
        // ray 8 long is a distance of 2.
        h.distance = fraction * length_;
        out_.push_back(h);
        return 1.0f;  // keep going: every collider along the ray is wanted
    }

private:
    const PhysicsWorld& w_;
    const QueryFilter& filter_;
    float length_;
    std::vector<RaycastHit2D>& out_;
};

// ---------------------------------------------------------------- helpers

void PhysicsWorld::prepareQuery() { syncTransforms(); }

// The shared filter behind the overlap, ray and shape cast queries. The fixture must belong to a
// collider, since the pointer is used unchecked. A collider without a body has a null host_, so it
// is never taken for the excluded body.
bool PhysicsWorld::passes(const b2Fixture* f, const QueryFilter& filter, const Rigidbody2D* exclude) const {
    const Collider2D* c = colliderOf(f);
    if ((filter.layerMask & Layers::mask(c->gameObject().layer())) == 0) return false;
    if (f->IsSensor() && !hitTriggers(filter)) return false;
    if (exclude && c->host_ == exclude) return false;
    return true;
}

void PhysicsWorld::queryAABB(const b2AABB& box, const QueryFilter& filter, const Rigidbody2D* exclude) {
    // found_ is one list shared by the queries of this world: each call here overwrites it, so a
    // caller must finish its loop over found_ before another query runs.
    found_.clear();
    QueryCollector collect(*this, filter, exclude, found_);
    world_->QueryAABB(&collect, box);
}

// A collider made of several fixtures is found once per fixture. Sorting by instance id puts the
// repeats side by side for unique and gives an order that does not depend on the broad phase: ids
// 7, 3, 7 become 3, 7 and the result is 2.
int PhysicsWorld::finishOverlap(std::vector<Collider2D*>& results) {
    std::sort(results.begin(), results.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->instanceId() < b->instanceId(); });
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return static_cast<int>(results.size());
}

int PhysicsWorld::finishHits(std::vector<RaycastHit2D>& results) {
    // One hit per collider (the nearest of its shapes; of shapes struck at the same distance,
    // the one whose normal comes first, so the broad phase's order does not choose), nearest first.
    std::sort(results.begin(), results.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Grouping by collider comes first because unique only drops neighbours, and it keeps the
        // first of each group, here the nearest. Example: collider 1 hit at 4 and 2, collider 2 at
        // 1: sorted 1@2, 1@4, 2@1; after unique 1@2, 2@1; after the second sort 2@1, 1@2.
        if (a.collider != b.collider) return a.collider->instanceId() < b.collider->instanceId();
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.normal.x < b.normal.x || (a.normal.x == b.normal.x && a.normal.y < b.normal.y);
    });
    results.erase(std::unique(results.begin(), results.end(),
                              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.collider == b.collider; }),
                  results.end());
    std::sort(results.begin(), results.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Equal distances fall back to the instance id, so the hit that raycast and the other
        // single-result calls take from the front is the same on each run.
        return a.collider->instanceId() < b.collider->instanceId();
    });
    // Filled in last, once for each surviving hit. It stays null for a static collider.
    for (RaycastHit2D& h : results) h.rigidbody = h.collider->host_;
    return static_cast<int>(results.size());
}

// ---------------------------------------------------------------- overlaps

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, const QueryFilter& filter) {
    // The list is sorted by instance id, so with several colliders under the point the one with
    // the lowest id is returned. The scratch list spares an allocation per call.
    overlapPointAll(point, colliderScratch_, filter);
    return colliderScratch_.empty() ? nullptr : colliderScratch_.front();
}

int PhysicsWorld::overlapPointAll(Vec2 point, std::vector<Collider2D*>& results, const QueryFilter& filter) {
    // The sync must come before found_ is filled: it brings shapes up to date and may replace
    // fixtures, which would leave dangling pointers in a list gathered earlier.
    prepareQuery();
    results.clear();
    if (!finite(point)) return 0;
    b2Vec2 p = toB2(point);
    queryAABB(pointBox(p), filter, nullptr);
    for (b2Fixture* f : found_)
        if (f->TestPoint(p)) results.push_back(colliderOf(f));
    return finishOverlap(results);
}

// Shared end of the circle and box overlaps. The caller must have synced, cleared results and
// given the shape in world coordinates, because it is tested with an identity transform.
int PhysicsWorld::overlapShape(const b2Shape& shape, std::vector<Collider2D*>& results, const QueryFilter& filter) {
    b2Transform id;
    id.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, id, 0);
    queryAABB(box, filter, nullptr);
    // The broad phase compared only boxes, so each candidate gets an exact shape test. Child index
    // 0 is the whole shape for circles and polygons.
    for (b2Fixture* f : found_)
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, id, f->GetBody()->GetTransform()))
            results.push_back(colliderOf(f));
    return finishOverlap(results);
}

int PhysicsWorld::overlapCircleLimited(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                       std::size_t maxResults, const QueryFilter& filter) {
    // The whole overlap is found first and cut afterwards, so the ones kept are those with the
    // lowest instance ids, not the nearest to the centre. With 5 found and a limit of 3, the first
    // 3 are kept and 3 is returned.
    const int n = overlapCircleAll(center, radius, colliderScratch_, filter);
    const std::size_t kept = std::min(static_cast<std::size_t>(n), maxResults);
    results.assign(colliderScratch_.begin(), colliderScratch_.begin() + static_cast<std::ptrdiff_t>(kept));
    return static_cast<int>(kept);
}

int PhysicsWorld::overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                   const QueryFilter& filter) {
    // Zero, negative, NaN and infinite radii are all answered as a plain point test. Writing the
    // test as !(radius > 0) is what catches NaN.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return overlapPointAll(center, results, filter);
    prepareQuery();
    results.clear();
    if (!finite(center)) return 0;
    b2CircleShape circle;
    // The centre goes into the shape itself, since overlapShape places the shape with an identity
    // transform.
    circle.m_p = toB2(center);
    circle.m_radius = radius;
    return overlapShape(circle, results, filter);
}

int PhysicsWorld::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                                const QueryFilter& filter) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // Only a box with no extent on either axis becomes a point test. Size (2, 0) goes on as a thin
    // box: hx = 1, and hy is raised from 0 to half a linear slop below.
    if (!(hx > 0.0f) && !(hy > 0.0f)) return overlapPointAll(center, results, filter);
    prepareQuery();
    results.clear();
    if (!finite(center) || !std::isfinite(hx) || !std::isfinite(hy) || !std::isfinite(angleDegrees)) return 0;
    // A flat box still has to be a polygon: give it the thickness of a linear slop.
    hx = std::max(hx, 0.5f * b2_linearSlop);
    hy = std::max(hy, 0.5f * b2_linearSlop);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, toB2(center), angleDegrees * kDeg2Rad);
    // SetAsBox leaves Box2D's polygon skin on the shape. Dropping it keeps the query box at the
    // size the caller asked for.
    box.m_radius = 0.0f;
    return overlapShape(box, results, filter);
}

// Asks about one given collider, so no filter applies: layer and trigger settings play no part.
bool PhysicsWorld::overlapPoint(const Collider2D& collider, Vec2 point) {
    prepareQuery();
    if (collider.world_ != this || !finite(point)) return false;
    // TestPoint looks only at geometry and would also answer for a body that is switched off,
    // hence the check on the body.
    for (b2Fixture* f : collider.fixtures_)
        if (f->GetBody()->IsEnabled() && f->TestPoint(toB2(point))) return true;
    return false;
}

Rect PhysicsWorld::bounds(const Collider2D& collider) {
    prepareQuery();
    // With no shapes here there is nothing to measure, so the caller gets a box of zero size at
    // the object's position.
    if (collider.world_ != this || collider.fixtures_.empty()) {
        Vec2 p = collider.position();
        return {p.x, p.y, 0, 0};
    }
    b2AABB total;
    bool first = true;
    for (b2Fixture* f : collider.fixtures_) {
        b2AABB box;
        // Computed fresh from the shape, because the box stored in the broad phase is enlarged and
        // would be too big.
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        if (f->GetShape()->GetType() == b2Shape::e_polygon) {  // without Box2D's polygon skin
            // Box2D widens a polygon's box by its skin on every side, so the lower corner moves in
            // by adding and the upper by subtracting. A circle's radius is its real size and
            // stays.
            b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
            box.lowerBound += skin;
            box.upperBound -= skin;
        }
        // total holds no meaningful value before the first fixture, so that box is copied rather
        // than combined.
        if (first) total = box;
        else total.Combine(box);
        first = false;
    }
    // The box goes out as lower corner plus width and height: corners (1, 2) and (4, 3) give {1,
    // 2, 3, 1}.
    return {total.lowerBound.x, total.lowerBound.y, total.upperBound.x - total.lowerBound.x,
            total.upperBound.y - total.lowerBound.y};
}

// ---------------------------------------------------------------- rays

int PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& results,
                             const QueryFilter& filter) {
    prepareQuery();
    results.clear();
    Vec2 d = direction.normalized();
    // The direction may have any length, but one that normalizes to zero gives no hits at all,
    // even when the origin lies inside a collider.
    if (!finite(origin) || !finite(d) || d == Vec2{}) return 0;
    const float length = clampDistance(distance);
    const b2Vec2 p1 = toB2(origin);
    // A ray that starts inside a collider hits it at once.
    queryAABB(pointBox(p1), filter, nullptr);
    // Box2D's ray cast reports nothing for a shape that contains the start point, so those are
    // found by a point test and added by hand. The normal faces back along the ray, as there is no
    // entry surface.
    for (b2Fixture* f : found_)
        if (f->TestPoint(p1)) {
            RaycastHit2D h;
            h.collider = colliderOf(f);
            h.point = origin;
            h.centroid = origin;
            h.normal = -d;
            results.push_back(h);
        }
    // Box2D needs a segment with some length. A ray of length 0 is therefore just the point test
    // above.
    if (length > 0.0f) {
        RayCollector collect(*this, filter, length, results);
        world_->RayCast(&collect, p1, toB2(origin + d * length));
    }
    return finishHits(results);
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
    // All hits are gathered and sorted, then the first is taken, so the single result agrees with
    // raycastAll, including how ties are settled. A miss gives a default RaycastHit2D.
    raycastAll(origin, direction, distance, hitScratch_, filter);
    return hitScratch_.empty() ? RaycastHit2D{} : hitScratch_.front();
}

int PhysicsWorld::linecastAll(Vec2 from, Vec2 to, std::vector<RaycastHit2D>& results, const QueryFilter& filter) {
    Vec2 d = to - from;
    float length = d.length();
    // The ends nearly coincide, so there is no direction to normalize. Any valid direction will
    // do: it gets past raycastAll's zero check, and the 0 distance leaves only the test for
    // colliders around the start.
    if (!(length > 1e-6f)) return raycastAll(from, Vec2::right(), 0.0f, results, filter);
    return raycastAll(from, d / length, length, results, filter);
}

RaycastHit2D PhysicsWorld::linecast(Vec2 from, Vec2 to, const QueryFilter& filter) {
    linecastAll(from, to, hitScratch_, filter);
    return hitScratch_.empty() ? RaycastHit2D{} : hitScratch_.front();
}

// ---------------------------------------------------------------- shape casts

int PhysicsWorld::castShapes(const Caster* casters, int count, Vec2 origin, Vec2 direction, float distance,
                             const QueryFilter& filter, const Rigidbody2D* exclude,
                             std::vector<RaycastHit2D>& results) {
    // Does not sync: the casters' poses and shape pointers were taken by the caller, which must
    // have called prepareQuery before reading them.
    results.clear();
    Vec2 dir = direction.normalized();
    if (count <= 0 || !finite(dir) || dir == Vec2{}) return 0;
    const float length = clampDistance(distance);
    const b2Vec2 d = toB2(dir);
    const b2Vec2 travel = length * d;
    // One box around the start and end boxes of all casters, which covers the whole straight path.
    // A circle of radius 1 going 5 to the right from x = 0 sweeps x from -1 to 6. It can take in
    // much that the path misses, so castPair decides.
    b2AABB sweep;
    for (int i = 0; i < count; ++i) {
        b2AABB start;
        casters[i].shape->ComputeAABB(&start, casters[i].xf, 0);
        b2AABB end = start;
        end.lowerBound += travel;
        end.upperBound += travel;
        if (i == 0) sweep = start;
        else sweep.Combine(start);
        sweep.Combine(end);
    }
    queryAABB(sweep, filter, exclude);
    for (b2Fixture* f : found_) {
        b2DistanceProxy pb;
        pb.Set(f->GetShape(), 0);
        const b2Transform& xfB = f->GetBody()->GetTransform();
        bool any = false;
        CastHit best;
        for (int i = 0; i < count; ++i) {
            b2DistanceProxy pa;
            pa.Set(casters[i].shape, 0);
            CastHit h;
            // For each fixture only the caster that touches it first counts. On equal distances
            // the earlier caster in the list stays.
            if (castPair(pa, casters[i].xf, pb, xfB, d, length, h) && (!any || h.t < best.t)) {
                best = h;
                any = true;
            }
        }
        if (!any) continue;
        RaycastHit2D hit;
        hit.collider = colliderOf(f);
        hit.point = fromB2(best.point);
        hit.normal = fromB2(best.normal);
        hit.distance = best.t;
        // A cast of length 0 can still hit what it already touches, so the division is guarded.
        hit.fraction = length > 0.0f ? best.t / length : 0.0f;
        // Where the origin is at the moment of contact, not the contact point. An origin of (0, 0)
        // cast right with a hit at 2 gives (2, 0).
        hit.centroid = origin + dir * best.t;
        results.push_back(hit);
    }
    return finishHits(results);
}

int PhysicsWorld::circleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                std::vector<RaycastHit2D>& results, const QueryFilter& filter) {
    prepareQuery();
    results.clear();
    if (!finite(origin) || !std::isfinite(radius)) return 0;
    b2CircleShape circle;
    // A negative radius counts as its absolute value, and a zero one is raised to a tiny circle,
    // which makes the cast close to a ray.
    circle.m_radius = std::max(std::fabs(radius), 1e-4f);
    Caster c;
    c.shape = &circle;
    // The circle stays centred on its own origin; the position sits in the transform, which is
    // what castPair moves.
    c.xf.Set(toB2(origin), 0.0f);
    return castShapes(&c, 1, origin, direction, distance, filter, nullptr, results);
}

RaycastHit2D PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      const QueryFilter& filter) {
    circleCastAll(origin, radius, direction, distance, hitScratch_, filter);
    return hitScratch_.empty() ? RaycastHit2D{} : hitScratch_.front();
}

int PhysicsWorld::boxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                             std::vector<RaycastHit2D>& results, const QueryFilter& filter) {
    prepareQuery();
    results.clear();
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (!finite(origin) || !std::isfinite(hx) || !std::isfinite(hy) || !std::isfinite(angleDegrees)) return 0;
    // Both axes get a minimum thickness, so a box of size zero is cast as a tiny square instead of
    // being turned into a point test as in overlapBoxAll.
    hx = std::max(hx, 0.5f * b2_linearSlop);
    hy = std::max(hy, 0.5f * b2_linearSlop);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    box.m_radius = 0.0f;
    Caster c;
    c.shape = &box;
    // The angle is fixed here for the whole cast: the box slides along the direction without
    // turning.
    c.xf.Set(toB2(origin), angleDegrees * kDeg2Rad);
    return castShapes(&c, 1, origin, direction, distance, filter, nullptr, results);
}

RaycastHit2D PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                   const QueryFilter& filter) {
    boxCastAll(origin, size, angleDegrees, direction, distance, hitScratch_, filter);
    return hitScratch_.empty() ? RaycastHit2D{} : hitScratch_.front();
}

int PhysicsWorld::bodyCast(Rigidbody2D& body, Vec2 direction, float distance, const QueryFilter& filter,
                           std::vector<RaycastHit2D>& results) {
    prepareQuery();
    results.clear();
    // A body that belongs to another world or has no Box2D body yet finds nothing.
    if (body.world_ != this || !body.body_) return 0;
    std::vector<Caster> casters;
    for (b2Fixture* f = body.body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;  // a body's reach is its solid shape, not its sensing areas
        Caster c;
        // Borrowed from the live fixture. This holds because the sync is already done and
        // castShapes changes no fixtures.
        c.shape = f->GetShape();
        c.xf = body.body_->GetTransform();
        casters.push_back(c);
    }
    // The body's position serves as origin, so each hit's centroid is where the body would stand
    // on contact. Passing the body as the exclusion keeps it from hitting its own colliders. A
    // body with only sensors has no casters and returns 0.
    return castShapes(casters.data(), static_cast<int>(casters.size()), fromB2(body.body_->GetPosition()), direction,
                      distance, filter, &body, results);
}

// ---------------------------------------------------------------- points and distances

Vec2 PhysicsWorld::closestPoint(Vec2 point, const Collider2D& collider) {
    prepareQuery();
    if (collider.world_ != this || collider.fixtures_.empty() || !finite(point)) return point;
    const b2Vec2 p = toB2(point);
    float best = std::numeric_limits<float>::max();
    b2Vec2 bestPoint = p;
    for (b2Fixture* f : collider.fixtures_) {
        // Being inside any one piece settles it, so the point itself is returned without looking
        // at the rest.
        if (f->TestPoint(p)) return point;
        b2DistanceInput in;
        // The point joins the distance test as a shape with a single corner and no radius.
        in.proxyA.Set(&p, 1, 0.0f);
        in.proxyB.Set(f->GetShape(), 0);
        in.transformA.SetIdentity();
        in.transformB = f->GetBody()->GetTransform();
        in.useRadii = false;  // a polygon's surface is its outline, without Box2D's skin
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput o;
        b2Distance(&o, &cache, &in);
        b2Vec2 q = o.pointB;
        float dist = o.distance;
        // A circle's core is its centre, so the result is moved out to the rim toward the point.
        // Circle at (0, 0) with radius 1 and point (3, 0): pointB is (0, 0) at distance 3, q
        // becomes (1, 0) and dist 2.
        if (f->GetShape()->GetType() == b2Shape::e_circle && o.distance > 0.0f) {
            float r = f->GetShape()->m_radius;
            q += (r / o.distance) * (o.pointA - o.pointB);
            dist -= r;
        }
        if (dist < best) {
            best = dist;
            bestPoint = q;
        }
    }
    return fromB2(bestPoint);
}

ColliderDistance2D PhysicsWorld::distance(const Collider2D& a, const Collider2D& b) {
    prepareQuery();
    ColliderDistance2D r;
    // r keeps its default values here, so callers should look at isValid before using the rest.
    if (a.world_ != this || b.world_ != this || a.fixtures_.empty() || b.fixtures_.empty()) return r;
    r.isValid = true;
    // Starts at the largest float so that the first pair always replaces it.
    r.distance = std::numeric_limits<float>::max();
    for (b2Fixture* fa : a.fixtures_)
        for (b2Fixture* fb : b.fixtures_) {
            const b2Shape* sa = fa->GetShape();
            const b2Shape* sb = fb->GetShape();
            const b2Transform& xa = fa->GetBody()->GetTransform();
            const b2Transform& xb = fb->GetBody()->GetTransform();
            float dist;
            b2Vec2 pa, pb, n;
            bool overlapped = false;
            bool flipped = false;
            b2Manifold m;
            if (b2TestOverlap(sa, 0, sb, 0, xa, xb)) {
                flipped = collideShapes(sa, xa, sb, xb, m);
                // The overlap test can say yes while the manifold has no points. Such a pair is
                // measured by the distance branch instead.
                overlapped = m.pointCount > 0;
            }
            if (overlapped) {
                b2WorldManifold wm;
                // The transforms and radii must be given in the order the manifold was made in, so
                // they swap together when it is flipped.
                if (flipped) wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
                else wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
                // Box2D's normal runs from the manifold's first shape to its second. Negating a
                // flipped one makes it point from a to b in every case.
                n = flipped ? -wm.normal : wm.normal;
                // Of two contact points the deeper one, with the smaller separation, is used.
                int k = (m.pointCount > 1 && wm.separations[1] < wm.separations[0]) ? 1 : 0;
                dist = std::min(wm.separations[k], 0.0f);
                // The manifold's point lies midway between the two surfaces, so half the depth
                // leads to each. With point (1, 0), n (1, 0) and dist -0.2, pa is (1.1, 0) and pb
                // (0.9, 0): each surface point lies inside the other shape.
                pa = wm.points[k] - (0.5f * dist) * n;
                pb = wm.points[k] + (0.5f * dist) * n;
            } else {
                b2DistanceInput in;
                in.proxyA.Set(sa, 0);
                in.proxyB.Set(sb, 0);
                in.transformA = xa;
                in.transformB = xb;
                // Radii are on here, so distance and points refer to the outer surfaces, a
                // polygon's skin included. closestPoint measures polygons without it.
                in.useRadii = true;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput o;
                b2Distance(&o, &cache, &in);
                dist = o.distance;
                pa = o.pointA;
                pb = o.pointB;
                b2Vec2 dv = pb - pa;
                float len = dv.Length();
                // When the two points coincide there is no direction to give, and the normal stays
                // zero.
                n = len > b2_epsilon ? (1.0f / len) * dv : b2Vec2(0.0f, 0.0f);
            }
            // Overlaps have negative distances, so the smallest value prefers any overlap to a
            // gap, and the deepest overlap of all: of 0.3 and -0.1, the -0.1 pair is reported.
            if (dist < r.distance) {
                r.distance = dist;
                r.pointA = fromB2(pa);
                r.pointB = fromB2(pb);
                r.normal = fromB2(n);
                // Shapes that merely touch, at distance 0, do not count as overlapped.
                r.isOverlapped = overlapped && dist < 0.0f;
            }
        }
    return r;
}

// ---------------------------------------------------------------- facade and small types

PhysicsWorld* Physics2D::world() {
    Scene* s = Scene::current();
    // The static calls work on the current scene. With no scene this is null, and the callers
    // below answer with an empty result.
    return s ? &PhysicsWorld::of(*s) : nullptr;
}

void Physics2D::syncTransforms() {
    if (PhysicsWorld* w = world()) w->syncTransforms();
}

Collider2D* Physics2D::overlapPoint(Vec2 point, const QueryFilter& filter) {
    PhysicsWorld* w = world();
    return w ? w->overlapPoint(point, filter) : nullptr;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, const QueryFilter& filter) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* w = world()) w->overlapPointAll(point, out, filter);
    return out;
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, const QueryFilter& filter) {
    std::vector<Collider2D*> out;
    // Builds on the overload that fills a caller's list. That one suits frequent calls better,
    // since the list's memory can be reused.
    overlapCircle(center, radius, out, filter);
    return out;
}

int Physics2D::overlapCircleLimited(Vec2 center, float radius, std::vector<Collider2D*>& results, std::size_t maxResults,
                                    const QueryFilter& filter) {
    PhysicsWorld* w = world();
    if (!w) {
        // The list is emptied even without a world, so the caller cannot mistake results of an
        // earlier call for new ones.
        results.clear();
        return 0;
    }
    return w->overlapCircleLimited(center, radius, results, maxResults, filter);
}

int Physics2D::overlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& results, const QueryFilter& filter) {
    PhysicsWorld* w = world();
    if (!w) {
        results.clear();
        return 0;
    }
    return w->overlapCircleAll(center, radius, results, filter);
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                  const QueryFilter& filter) {
    std::vector<Collider2D*> out;
    overlapBox(center, size, angleDegrees, out, filter);
    return out;
}

int Physics2D::overlapBox(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                          const QueryFilter& filter) {
    PhysicsWorld* w = world();
    if (!w) {
        results.clear();
        return 0;
    }
    return w->overlapBoxAll(center, size, angleDegrees, results, filter);
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
    PhysicsWorld* w = world();
    // Without a world the answer looks the same as a miss: a default RaycastHit2D.
    return w ? w->raycast(origin, direction, distance, filter) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                const QueryFilter& filter) {
    std::vector<RaycastHit2D> out;
    if (PhysicsWorld* w = world()) w->raycastAll(origin, direction, distance, out, filter);
    return out;
}

RaycastHit2D Physics2D::linecast(Vec2 from, Vec2 to, const QueryFilter& filter) {
    PhysicsWorld* w = world();
    return w ? w->linecast(from, to, filter) : RaycastHit2D{};
}

int Physics2D::linecast(Vec2 from, Vec2 to, std::vector<RaycastHit2D>& results, const QueryFilter& filter) {
    PhysicsWorld* w = world();
    if (!w) {
        results.clear();
        return 0;
    }
    return w->linecastAll(from, to, results, filter);
}

RaycastHit2D Physics2D::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   const QueryFilter& filter) {
    PhysicsWorld* w = world();
    return w ? w->circleCast(origin, radius, direction, distance, filter) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::circleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   const QueryFilter& filter) {
    std::vector<RaycastHit2D> out;
    if (PhysicsWorld* w = world()) w->circleCastAll(origin, radius, direction, distance, out, filter);
    return out;
}

RaycastHit2D Physics2D::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                const QueryFilter& filter) {
    PhysicsWorld* w = world();
    return w ? w->boxCast(origin, size, angleDegrees, direction, distance, filter) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::boxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, const QueryFilter& filter) {
    std::vector<RaycastHit2D> out;
    if (PhysicsWorld* w = world()) w->boxCastAll(origin, size, angleDegrees, direction, distance, out, filter);
    return out;
}

// Goes through the collider rather than world(), so the current scene is not looked up here.
Vec2 Physics2D::closestPoint(Vec2 point, const Collider2D& collider) { return collider.closestPoint(point); }

ColliderDistance2D Physics2D::distance(const Collider2D& a, const Collider2D& b) { return a.distance(b); }

// The collider is used unchecked, so it must be set and still alive when this is called.
GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }
// A default hit, as returned for a miss, may have no collider, so this gives a pointer that
// callers must check.
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace rt
