#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/time.h"
#include "platform/physics/box2d_util.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_sink.h"

// Box2D times the parts of every step for its profile, reading the wall clock about seven times
// per island; with bodies that never sleep each of them is an island, so a busy room spent a
// twentieth of its frame in the clock. The game never reads that profile: with the shared library
// (B2_SHARED, set by its package) these definitions take the place of the library's (its calls go
// through the dynamic linker) and leave it at zero. A Box2D built into the program from source
// (the arm64 check) keeps its own timer.
#ifdef B2_SHARED
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif

namespace rt {

using detail::colliderOf;
using detail::finite;
using detail::fromB2;
using detail::rigidbodyOf;
using detail::toB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Affine2 localMatrix(const Transform& t) {
    Vec2 p = t.localPosition(), s = t.localScale();
    float r = t.localRotation();
    Affine2 m;
    if (r == 0.0f) {
        m.a = s.x;
        m.b = 0.0f;
        m.c = 0.0f;
        m.d = s.y;
    } else {
        float rad = r * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
    }
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

// An object's world matrix and its world rotation as Transform::rotation() reports it (mirrored
// parents turn the rotation the other way), in one walk up the parent chain.
struct Pose {
    Affine2 m;
    float degrees = 0.0f;
    Vec2 position() const { return {m.tx, m.ty}; }
};

Pose worldPose(const GameObject& g) {
    const Transform& t = g.transform();
    Pose p{localMatrix(t), t.localRotation()};
    for (const GameObject* q = g.parent(); q; q = q->parent()) {
        const Transform& pt = q->transform();
        p.m = localMatrix(pt) * p.m;
        Vec2 s = pt.localScale();
        if ((s.x < 0) != (s.y < 0)) p.degrees = -p.degrees;
        p.degrees += pt.localRotation();
    }
    return p;
}

// Maps a world matrix into the frame of a body (position and angle, no scale).
Affine2 intoBodyFrame(const b2Body& body, const Affine2& world) {
    const b2Transform& xf = body.GetTransform();
    Affine2 frame;
    frame.a = xf.q.c;
    frame.b = xf.q.s;
    frame.c = -xf.q.s;
    frame.d = xf.q.c;
    frame.tx = xf.p.x;
    frame.ty = xf.p.y;
    return frame.inverse() * world;
}

bool pairLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 < a2 || (a1 == a2 && b1 < b2);
}

// The Box2D circle for a collider's circle; false when it is not finite or too small to keep.
bool circleShape(Vec2 center, float radius, b2CircleShape& out) {
    if (!finite(center) || !std::isfinite(radius) || radius < 1e-4f) return false;
    out.m_p = toB2(center);
    out.m_radius = radius;
    return true;
}

// The Box2D polygon for a convex piece; false when it is degenerate.
bool convexShape(const Vec2* points, int count, b2PolygonShape& out) {
    if (count < 3 || count > detail::kMaxConvexCorners) return false;
    // Box2D merges corners closer than half a linear slop and needs a real area; anything
    // thinner would turn into its fallback box, so it is dropped here.
    b2Vec2 kept[detail::kMaxConvexCorners];
    int n = 0;
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int i = 0; i < count; ++i) {
        if (!finite(points[i])) return false;
        b2Vec2 p = toB2(points[i]);
        bool dup = false;
        for (int j = 0; j < n && !dup; ++j) dup = b2DistanceSquared(p, kept[j]) < weld * 4.0f;
        if (!dup) kept[n++] = p;
    }
    if (n < 3) return false;
    Vec2 tmp[detail::kMaxConvexCorners];
    for (int i = 0; i < n; ++i) tmp[i] = fromB2(kept[i]);
    if (std::fabs(detail::signedArea2(tmp, n)) < 2e-5f) return false;
    out.Set(kept, n);
    return true;
}

// Turns a collider's shapes into fixtures on a body.
class FixtureSink : public detail::ShapeSink {
public:
    FixtureSink(b2Body& body, Collider2D& collider, const PhysicsMaterial2D& material, bool trigger,
                std::vector<b2Fixture*>& out)
        : body_(body), collider_(collider), material_(material), trigger_(trigger), out_(out) {}

    void circle(Vec2 center, float radius) override {
        b2CircleShape s;
        if (circleShape(center, radius, s)) make(s);
    }

    void convex(const Vec2* points, int count) override {
        b2PolygonShape s;
        if (convexShape(points, count, s)) make(s);
    }

private:
    void make(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 0.0f;  // masses are set per body
        def.friction = material_.friction;
        def.restitution = material_.bounciness;
        def.isSensor = trigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
        out_.push_back(body_.CreateFixture(&def));
    }

    b2Body& body_;
    Collider2D& collider_;
    const PhysicsMaterial2D& material_;
    bool trigger_;
    std::vector<b2Fixture*>& out_;
};

// Writes a collider's shapes into the fixtures it already has, piece by piece. The pieces match
// when a new build would make fixtures of the same kinds in the same order, polygons with as many
// corners as before (Box2D's contacts keep corner indices, so a polygon must not change its
// count in place); otherwise the collider needs new fixtures, and the pieces written so far do
// not matter.
class ReshapeSink : public detail::ShapeSink {
public:
    explicit ReshapeSink(const std::vector<b2Fixture*>& fixtures) : fixtures_(fixtures) {}

    bool matched() const { return matched_ && next_ == fixtures_.size(); }

    void circle(Vec2 center, float radius) override {
        b2CircleShape s;
        if (!circleShape(center, radius, s)) return;  // a build would drop it too
        if (b2Shape* target = take(b2Shape::e_circle)) *static_cast<b2CircleShape*>(target) = s;
    }

    void convex(const Vec2* points, int count) override {
        b2PolygonShape s;
        if (!convexShape(points, count, s)) return;
        b2Shape* target = take(b2Shape::e_polygon);
        if (!target) return;
        auto* polygon = static_cast<b2PolygonShape*>(target);
        if (polygon->m_count != s.m_count) {
            matched_ = false;
            return;
        }
        *polygon = s;
    }

private:
    b2Shape* take(b2Shape::Type type) {
        if (!matched_ || next_ >= fixtures_.size() || fixtures_[next_]->GetType() != type) {
            matched_ = false;
            return nullptr;
        }
        return fixtures_[next_++]->GetShape();
    }

    const std::vector<b2Fixture*>& fixtures_;
    std::size_t next_ = 0;
    bool matched_ = true;
};

}  // namespace

// ---------------------------------------------------------------- callbacks


class PhysicsWorld::ContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // A trigger pair with a kinematic side is found by collectKinematicTriggers, whatever the
        // other side is: Box2D keeps no contact for it.
        if ((a->IsSensor() || b->IsSensor()) &&
            (a->GetBody()->GetType() == b2_kinematicBody || b->GetBody()->GetType() == b2_kinematicBody))
            return false;
        Collider2D* ca = colliderOf(a);
        Collider2D* cb = colliderOf(b);
        return ca != cb && Layers::collides(ca->gameObject().layer(), cb->gameObject().layer());
    }
};

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), filter_(std::make_unique<ContactFilter>()) {
    world_->SetContactFilter(filter_.get());
    // Bodies never sleep: a sleeping pair stops being checked, and moved static triggers or
    // switched colliders must be noticed on the next step.
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->pairSlots_.clear();
        c->fixtures_.clear();
        c->staticBody_ = nullptr;
        c->host_ = nullptr;
        c->built_ = false;
        c->rebuildQueued_ = false;
        c->rebuildWhole_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    world_.reset();
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (PhysicsWorld* w = scene.system<PhysicsWorld>()) return *w;
    return *scene.addSystem<PhysicsWorld>();
}

void PhysicsWorld::physicsStep(Scene&) { step(); }

void PhysicsWorld::componentDestroyed(Scene&, Component& component) {
    if (deliveryLists_.empty()) return;
    auto* c = dynamic_cast<Collider2D*>(&component);
    if (!c) return;
    // A collider freed while calls are going out: no later call may mention it.
    for (std::vector<Event>* list : deliveryLists_)
        for (Event& e : *list)
            if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    if (rb.world_) return;
    Pose pose = worldPose(rb.gameObject());
    b2BodyDef def;
    def.type = rb.type_ == BodyType::Dynamic ? b2_dynamicBody
               : rb.type_ == BodyType::Kinematic ? b2_kinematicBody
                                                  : b2_staticBody;
    def.position = toB2(pose.position());
    def.angle = pose.degrees * kDeg2Rad;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.freezeRotation() ? 0.0f : rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation();
    def.allowSleep = false;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    rb.worldIndex_ = bodies_.size();
    bodies_.push_back(&rb);
    rb.poseMatrix_ = pose.m;
    rb.syncedPosition_ = pose.position();
    rb.syncedRotation_ = pose.degrees;
    rb.hasMoveTarget_ = false;
    rb.movedThisStep_ = false;
    rb.applyMass();

    // Colliders below this body that sit elsewhere now move onto it.
    std::vector<const GameObject*> stack{&rb.gameObject()};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        for (const auto& comp : g->components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->world_ == this && c->built_ && c->host_ != &rb)
                if (findHost(*c) == &rb) queueRebuild(*c);
        for (const GameObject* ch : g->children()) stack.push_back(ch);
    }
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    if (rb.world_ != this) return;
    // Its colliders go to the next body up, or become static, at the next sync. Their contacts
    // carry on (they are the same colliders).
    for (Collider2D* c : rb.colliders_) {
        for (b2Fixture* f : c->fixtures_) rb.body_->DestroyFixture(f);
        c->fixtures_.clear();
        c->host_ = nullptr;
        c->built_ = false;
        queueRebuild(*c);
    }
    rb.colliders_.clear();
    // A body that comes back (a pooled object) starts at rest.
    rb.velocity_ = {};
    rb.angularVelocity_ = 0.0f;
    rb.hasMoveTarget_ = false;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    std::size_t i = rb.worldIndex_;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
    rb.world_ = nullptr;
}

void PhysicsWorld::addCollider(Collider2D& c) {
    if (c.world_) return;
    c.world_ = this;
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    c.built_ = false;
    queueRebuild(c);
}

void PhysicsWorld::endContacts(Collider2D& c, std::vector<Event>& exits) {
    // Pending calls that mention the collider are dropped (an enter that never went out is owed
    // no exit); contacts that were reported are owed an exit.
    for (std::vector<Event>* list : deliveryLists_)
        for (Event& e : *list) {
            if (e.done || (e.a != &c && e.b != &c) || e.kind == EventKind::Exit) continue;
            if (e.kind == EventKind::Enter) clearReported(e);
            e.a = e.b = nullptr;
        }
    // The collider's pairs end where they stand (the next step drops them), in pair order: those
    // where it is B (the other's id is smaller) by the other's id, then those where it is A.
    const std::uint64_t id = c.instanceId();
    endScratch_.assign(c.pairSlots_.begin(), c.pairSlots_.end());
    auto otherId = [&](std::uint32_t slot) {
        const Pair& p = slots_[slot];
        return p.idA == id ? p.idB : p.idA;
    };
    std::sort(endScratch_.begin(), endScratch_.end(),
              [&](std::uint32_t x, std::uint32_t y) { return otherId(x) < otherId(y); });
    for (std::uint32_t slot : endScratch_) {
        Pair& p = slots_[slot];
        if (p.reported) exits.push_back(Event::of(EventKind::Exit, p));
        unlinkPair(slot, &c);
        p.a = p.b = nullptr;
        p.reported = false;
        ++endedPairs_;
    }
    c.pairSlots_.clear();
}

void PhysicsWorld::clearReported(const Event& e) {
    const std::uint32_t slot = pairTable_.find(e.idA, e.idB);
    if (slot != PairTable::kNone) slots_[slot].reported = false;
}

void PhysicsWorld::unlinkPair(std::uint32_t slot, const Collider2D* except) {
    const Pair& p = slots_[slot];
    for (Collider2D* c : {p.a, p.b}) {
        if (!c || c == except) continue;
        std::vector<std::uint32_t>& list = c->pairSlots_;
        auto it = std::find(list.begin(), list.end(), slot);
        if (it == list.end()) continue;
        *it = list.back();
        list.pop_back();
    }
}

std::uint32_t PhysicsWorld::newSlot() {
    if (!freeSlots_.empty()) {
        const std::uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

// ---------------------------------------------------------------- pair table

std::size_t PhysicsWorld::PairTable::hash(std::uint64_t a, std::uint64_t b) {
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

std::uint32_t PhysicsWorld::PairTable::find(std::uint64_t a, std::uint64_t b) const {
    if (entries_.empty()) return kNone;
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
        const Entry& e = entries_[i];
        if (e.slot == kNone) return kNone;
        if (e.a == a && e.b == b) return e.slot;
    }
}

std::uint32_t PhysicsWorld::PairTable::findOrAdd(std::uint64_t a, std::uint64_t b, std::uint32_t slot) {
    if ((count_ + 1) * 2 > entries_.size()) grow();
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
        Entry& e = entries_[i];
        if (e.slot == kNone) {
            e.a = a;
            e.b = b;
            e.slot = slot;
            ++count_;
            return kNone;
        }
        if (e.a == a && e.b == b) return e.slot;
    }
}

void PhysicsWorld::PairTable::erase(std::uint64_t a, std::uint64_t b) {
    if (entries_.empty()) return;
    const std::size_t mask = entries_.size() - 1;
    std::size_t i = hash(a, b) & mask;
    for (;; i = (i + 1) & mask) {
        const Entry& e = entries_[i];
        if (e.slot == kNone) return;
        if (e.a == a && e.b == b) break;
    }
    // Linear probing without tombstones: later entries of the run move back into the hole when
    // their home is not between the hole and where they sit.
    for (std::size_t j = i;;) {
        j = (j + 1) & mask;
        if (entries_[j].slot == kNone) break;
        const std::size_t home = hash(entries_[j].a, entries_[j].b) & mask;
        const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (between) continue;
        entries_[i] = entries_[j];
        i = j;
    }
    entries_[i].slot = kNone;
    --count_;
}

void PhysicsWorld::PairTable::clear() {
    for (Entry& e : entries_) e.slot = kNone;
    count_ = 0;
}

void PhysicsWorld::PairTable::grow() {
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.assign(old.empty() ? 256 : old.size() * 2, Entry{});
    count_ = 0;
    const std::size_t mask = entries_.size() - 1;
    for (const Entry& e : old) {
        if (e.slot == kNone) continue;
        std::size_t i = hash(e.a, e.b) & mask;
        while (entries_[i].slot != kNone) i = (i + 1) & mask;
        entries_[i] = e;
        ++count_;
    }
}

// A list for exit calls that go out at once. Calls may nest (an exit call switches off another
// collider), so each level has its own list; the lists are kept for reuse.
class PhysicsWorld::ExitList {
public:
    explicit ExitList(PhysicsWorld& w) : w_(w) {
        if (w_.exitDepth_ == w_.exitLists_.size()) w_.exitLists_.emplace_back();
        list_ = &w_.exitLists_[w_.exitDepth_++];
        list_->clear();
    }
    ~ExitList() {
        list_->clear();
        --w_.exitDepth_;
    }
    std::vector<Event>& get() { return *list_; }

private:
    PhysicsWorld& w_;
    std::vector<Event>* list_;
};

void PhysicsWorld::removeCollider(Collider2D& c, bool sendExits) {
    if (c.world_ != this) return;
    ExitList list(*this);
    std::vector<Event>& exits = list.get();
    endContacts(c, exits);
    if (!sendExits) exits.clear();

    // Out of the world first, so the exit calls below may switch it back on.
    destroyFixtures(c);
    if (c.rebuildQueued_) {
        buildQueue_.erase(std::remove(buildQueue_.begin(), buildQueue_.end(), &c), buildQueue_.end());
        c.rebuildQueued_ = false;
        c.rebuildWhole_ = false;
    }
    std::size_t i = c.worldIndex_;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.built_ = false;

    if (!exits.empty() && !Application::isQuitting()) deliver(exits);  // no calls while the game shuts down
}

void PhysicsWorld::queueRebuild(Collider2D& c) {
    c.rebuildWhole_ = true;
    queueReshape(c);
}

void PhysicsWorld::queueReshape(Collider2D& c) {
    if (c.rebuildQueued_) return;
    c.rebuildQueued_ = true;
    buildQueue_.push_back(&c);
}

void PhysicsWorld::bodySettingsChanged(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rb.applySettings();
}

void PhysicsWorld::bodySimulationChanged(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rb.body_->SetEnabled(rb.simulated_);
    if (rb.simulated_) return;
    // Leaving the simulation ends the contacts of every collider on the body.
    ExitList list(*this);
    std::vector<Event>& exits = list.get();
    for (Collider2D* c : rb.colliders_) endContacts(*c, exits);
    if (!exits.empty() && !Application::isQuitting()) deliver(exits);  // no calls while the game shuts down
}

void PhysicsWorld::teleport(Rigidbody2D& rb, Vec2 position, float degrees, bool setPosition, bool setRotation) {
    Transform& t = rb.transform();
    if (setPosition) t.setPosition(position);
    if (setRotation) t.setRotation(degrees);
    if (!rb.body_) return;
    b2Vec2 p = setPosition ? toB2(position) : rb.body_->GetPosition();
    float angle = setRotation ? degrees * kDeg2Rad : rb.body_->GetAngle();
    rb.body_->SetTransform(p, angle);
    Pose pose = worldPose(rb.gameObject());
    rb.poseMatrix_ = pose.m;
    rb.syncedPosition_ = pose.position();
    rb.syncedRotation_ = pose.degrees;
    rb.hasMoveTarget_ = false;
}

// ---------------------------------------------------------------- shapes

Rigidbody2D* PhysicsWorld::findHost(const Collider2D& c) const {
    // Rigidbody2D is final: its exact type is its only type, which is cheaper to compare than a
    // dynamic_cast (this runs for every collider off its body's object when parents change).
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        for (const auto& comp : g->components())
            if (typeid(*comp) == typeid(Rigidbody2D))
                if (auto* rb = static_cast<Rigidbody2D*>(comp.get()); rb->world_ == this && rb->body_) return rb;
    return nullptr;
}

void PhysicsWorld::destroyFixtures(Collider2D& c) {
    if (c.host_) {
        if (c.host_->body_)
            for (b2Fixture* f : c.fixtures_) c.host_->body_->DestroyFixture(f);
        auto& list = c.host_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        c.host_->applyMass();
        c.host_ = nullptr;
    }
    if (c.staticBody_) {
        world_->DestroyBody(c.staticBody_);
        c.staticBody_ = nullptr;
    }
    c.fixtures_.clear();
}

void PhysicsWorld::buildCollider(Collider2D& c) {
    destroyFixtures(c);
    GameObject& g = c.gameObject();
    Pose pose = worldPose(g);
    Rigidbody2D* host = findHost(c);
    b2Body* body = nullptr;
    if (host) {
        body = host->body_;
        host->colliders_.push_back(&c);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(pose.position());
        def.angle = pose.degrees * kDeg2Rad;
        c.staticBody_ = world_->CreateBody(&def);
        body = c.staticBody_;
    }
    c.host_ = host;
    c.layerAtBuild_ = g.layer();
    Affine2 toBody = intoBodyFrame(*body, pose.m);
    c.builtToBody_ = toBody;
    FixtureSink sink(*body, c, c.material_, c.isTrigger_, c.fixtures_);
    c.buildShapes(sink, toBody);
    c.built_ = true;
    if (host) host->applyMass();
}

bool PhysicsWorld::reshapeCollider(Collider2D& c) {
    b2Body* body = c.host_ ? c.host_->body_ : c.staticBody_;
    if (!body) return false;
    const GameObject& g = c.gameObject();
    // A body's own object was matched with it at the last sync (as in syncAll).
    const Affine2 world = (c.host_ && &c.host_->gameObject() == &g) ? c.host_->poseMatrix_ : worldPose(g).m;
    Affine2 toBody = intoBodyFrame(*body, world);
    ReshapeSink sink(c.fixtures_);
    c.buildShapes(sink, toBody);
    if (!sink.matched()) return false;
    c.builtToBody_ = toBody;
    if (!c.host_) {
        reshapedBodies_.push_back(body);
    } else if (!c.host_->reshaped_) {
        c.host_->reshaped_ = true;
        reshapedBodies_.push_back(body);
    }
    return true;
}

void PhysicsWorld::processBuildQueue() {
    for (std::size_t i = 0; i < buildQueue_.size(); ++i) {
        Collider2D* c = buildQueue_[i];
        c->rebuildQueued_ = false;
        const bool whole = c->rebuildWhole_ || !c->built_;
        c->rebuildWhole_ = false;
        if (whole || !reshapeCollider(*c)) buildCollider(*c);
    }
    buildQueue_.clear();
    // Shapes changed in place: the body's rotational inertia follows them, and setting the body
    // where it is moves each fixture's broad-phase box to the new shape (new pairs are found in
    // the next step, pairs that no longer touch end there, as for any move).
    for (b2Body* body : reshapedBodies_) {
        if (Rigidbody2D* rb = rigidbodyOf(body)) {
            rb->reshaped_ = false;
            rb->applyMass();
        }
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }
    reshapedBodies_.clear();
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::syncTransforms() {
    if (inStep_) return;
    if (Transform::changeStamp() != syncedStamp_) syncAll();
    if (!buildQueue_.empty()) processBuildQueue();
    syncedStamp_ = Transform::changeStamp();
}

void PhysicsWorld::syncAll() {
    // Bodies whose objects were moved by code jump to the new place (velocity is kept).
    for (Rigidbody2D* rb : bodies_) {
        Pose pose = worldPose(rb->gameObject());
        rb->poseMatrix_ = pose.m;
        Vec2 p = pose.position();
        if (p == rb->syncedPosition_ && pose.degrees == rb->syncedRotation_) continue;
        if (!finite(p) || !std::isfinite(pose.degrees)) continue;
        rb->body_->SetTransform(toB2(p), pose.degrees * kDeg2Rad);
        rb->syncedPosition_ = p;
        rb->syncedRotation_ = pose.degrees;
    }
    // Colliders: static ones follow their objects; one whose parent chain now leads to another
    // body gets new fixtures there; one whose placement on its body changed (own offset in the
    // hierarchy, rotation, scale) gets its shapes updated in place.
    const bool parentsChanged = Transform::parentStamp() != syncedParentStamp_;
    syncedParentStamp_ = Transform::parentStamp();
    for (Collider2D* c : colliders_) {
        if (!c->built_ || c->rebuildWhole_) continue;
        GameObject& g = c->gameObject();
        const bool onHostObject = c->host_ && &c->host_->gameObject() == &g;
        if (parentsChanged && !onHostObject && findHost(*c) != c->host_) {
            queueRebuild(*c);
            continue;
        }
        if (g.layer() != c->layerAtBuild_) {
            c->layerAtBuild_ = g.layer();
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
        b2Body* body;
        Affine2 world;
        if (c->host_) {
            body = c->host_->body_;
            world = (&c->host_->gameObject() == &g) ? c->host_->poseMatrix_ : worldPose(g).m;
        } else {
            body = c->staticBody_;
            Pose pose = worldPose(g);
            world = pose.m;
            b2Vec2 p = toB2(pose.position());
            float angle = pose.degrees * kDeg2Rad;
            if (!(p == body->GetPosition()) || angle != body->GetAngle())
                if (finite(pose.position()) && std::isfinite(angle)) body->SetTransform(p, angle);
        }
        Affine2 toBody = intoBodyFrame(*body, world);
        if (!c->sameShape(c->builtToBody_, toBody)) queueReshape(*c);
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::step() {
    if (inStep_ || !deliveryLists_.empty()) return;
    syncTransforms();
    beforeSimulation();
    ++stepStamp_;
    newPairs_.clear();
    collectKinematicTriggers();
    inStep_ = true;
    world_->Step(Time::kFixedDeltaTime, kVelocityIterations, kPositionIterations);
    inStep_ = false;
    afterSimulation();
    syncedStamp_ = Transform::changeStamp();
    gatherContacts();
    mergeContacts();
    deliver(events_);
}

void PhysicsWorld::beforeSimulation() {
    const float dt = Time::kFixedDeltaTime;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        rb->preStepPosition_ = fromB2(b->GetPosition());
        rb->preStepAngle_ = b->GetAngle();
        if (rb->hasMoveTarget_) {
            rb->hasMoveTarget_ = false;
            if (rb->simulated_ && rb->type_ != BodyType::Static) {
                rb->velocityBeforeMove_ = fromB2(b->GetLinearVelocity());
                Vec2 need = (rb->moveTarget_ - rb->preStepPosition_) / dt;
                // The step damps the velocity before moving the body; ask for that much more.
                if (rb->type_ == BodyType::Dynamic) need *= 1.0f + dt * rb->linearDamping_;
                b->SetLinearVelocity(toB2(need));
                rb->movedThisStep_ = true;
            }
        }
        if (rb->constraints_ & kFreezePosition) {
            b2Vec2 v = b->GetLinearVelocity();
            if (rb->constraints_ & kFreezePositionX) v.x = 0.0f;
            if (rb->constraints_ & kFreezePositionY) v.y = 0.0f;
            b->SetLinearVelocity(v);
        }
        rb->preStepVelocity_ = fromB2(b->GetLinearVelocity());
    }
}

void PhysicsWorld::afterSimulation() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!rb->simulated_ || rb->type_ == BodyType::Static) {
            rb->movedThisStep_ = false;
            continue;
        }
        if (rb->constraints_ & kFreezePosition) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            if (rb->constraints_ & kFreezePositionX) {
                p.x = rb->preStepPosition_.x;
                v.x = 0.0f;
            }
            if (rb->constraints_ & kFreezePositionY) {
                p.y = rb->preStepPosition_.y;
                v.y = 0.0f;
            }
            b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        if (rb->movedThisStep_) {
            rb->movedThisStep_ = false;
            b->SetLinearVelocity(toB2(rb->velocityBeforeMove_));
        }
        Vec2 p = fromB2(b->GetPosition());
        float degrees = b->GetAngle() * kRad2Deg;
        bool moved = !(p == rb->preStepPosition_);
        bool turned = !rb->freezeRotation() && std::fabs(degrees - rb->syncedRotation_) > 1e-4f;
        if (!moved && !turned) continue;
        Transform& t = rb->transform();
        if (moved) t.setPosition(p);
        if (turned) t.setRotation(degrees);
        Pose pose = worldPose(rb->gameObject());
        rb->poseMatrix_ = pose.m;
        rb->syncedPosition_ = pose.position();
        rb->syncedRotation_ = pose.degrees;
    }
}


namespace {
// Whether a circle meets a convex polygon, worked out directly where the answer is plain: 1 or 0,
// or -1 when the gap is within a millimetre of the touching distance and b2TestOverlap (GJK)
// decides, so the answer is always the one GJK gives.
int circleMeetsPolygon(const b2CircleShape& circle, const b2Transform& xc, const b2PolygonShape& poly,
                       const b2Transform& xp) {
    constexpr float kUnsure = 1e-3f;
    const b2Vec2 c = b2MulT(xp, b2Mul(xc, circle.m_p));  // the centre in the polygon's frame
    const float reach = circle.m_radius + poly.m_radius;
    const int n = poly.m_count;
    float separation = -b2_maxFloat;
    for (int i = 0; i < n; ++i) separation = std::max(separation, b2Dot(poly.m_normals[i], c - poly.m_vertices[i]));
    if (separation <= 0.0f) return 1;                      // the centre is inside the polygon
    if (separation > reach + kUnsure) return 0;            // no point of the polygon is that near
    // Outside: the nearest point of the polygon lies on one of its edges.
    float nearest = b2_maxFloat;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 v1 = poly.m_vertices[i];
        const b2Vec2 edge = poly.m_vertices[i + 1 < n ? i + 1 : 0] - v1;
        const float len2 = b2Dot(edge, edge);
        float t = len2 > 0.0f ? b2Dot(c - v1, edge) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const b2Vec2 d = c - (v1 + t * edge);
        nearest = std::min(nearest, b2Dot(d, d));
    }
    const float gap = std::sqrt(nearest) - reach;
    if (gap < -kUnsure) return 1;
    if (gap > kUnsure) return 0;
    return -1;
}

// Whether two fixtures' shapes overlap where their bodies are (circles directly, others by GJK).
bool shapesOverlap(const b2Fixture& f, const b2Fixture& g) {
    const b2Shape* a = f.GetShape();
    const b2Shape* b = g.GetShape();
    const b2Transform& xa = f.GetBody()->GetTransform();
    const b2Transform& xb = g.GetBody()->GetTransform();
    if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
        // As b2TestOverlap decides it: the gap between the circles is under 10 epsilon.
        const b2Vec2 pa = b2Mul(xa, static_cast<const b2CircleShape*>(a)->m_p);
        const b2Vec2 pb = b2Mul(xb, static_cast<const b2CircleShape*>(b)->m_p);
        return b2Distance(pa, pb) - a->m_radius - b->m_radius < 10.0f * b2_epsilon;
    }
    if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_polygon) {
        const int known = circleMeetsPolygon(*static_cast<const b2CircleShape*>(a), xa,
                                             *static_cast<const b2PolygonShape*>(b), xb);
        if (known >= 0) return known == 1;
    } else if (a->GetType() == b2Shape::e_polygon && b->GetType() == b2Shape::e_circle) {
        const int known = circleMeetsPolygon(*static_cast<const b2CircleShape*>(b), xb,
                                             *static_cast<const b2PolygonShape*>(a), xa);
        if (known >= 0) return known == 1;
    }
    return b2TestOverlap(a, 0, b, 0, xa, xb);
}
}  // namespace

void PhysicsWorld::collectKinematicTriggers() {
    // Box2D only pairs bodies when one of them is dynamic. Triggers also work between a
    // kinematic body and a static or kinematic collider (probes that look for walls); the trigger
    // pairs of kinematic bodies with dynamic ones are found here too (Box2D is told to leave
    // them), which spares Box2D a contact per pooled effect and monster it overlaps. A few
    // kinematic shapes among many others ask the tree, one query per body; many of them are
    // swept with the other shapes that are not on dynamic bodies, in one pass. Both find the
    // same pairs.
    std::size_t kinematicShapes = 0;
    for (Rigidbody2D* rb : bodies_) {
        if (rb->type_ != BodyType::Kinematic || !rb->simulated_) continue;
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) ++kinematicShapes;
    }
    if (kinematicShapes == 0) return;
    if (kinematicShapes * 16 < colliders_.size()) queryKinematicTriggers();
    else sweepKinematicTriggers();
}

void PhysicsWorld::queryKinematicTriggers() {
    // One query per body, over the box around all its shapes, finds what its shapes may overlap.
    class Candidates : public b2QueryCallback {
    public:
        Candidates(std::vector<b2Fixture*>& out, const b2Body* body, std::uint64_t id) : out_(out), body_(body), id_(id) {}
        bool ReportFixture(b2Fixture* g) override {
            const b2Body* gb = g->GetBody();
            if (gb == body_) return true;
            // Two kinematic bodies find each other from both sides: the pair is taken from one.
            if (gb->GetType() == b2_kinematicBody && rigidbodyOf(gb)->instanceId() < id_) return true;
            out_.push_back(g);
            return true;
        }

    private:
        std::vector<b2Fixture*>& out_;
        const b2Body* body_;
        std::uint64_t id_;
    };
    for (Rigidbody2D* rb : bodies_) {
        if (rb->type_ != BodyType::Kinematic || !rb->simulated_) continue;
        b2Body* body = rb->body_;
        b2Fixture* first = body->GetFixtureList();
        if (!first) continue;
        b2AABB all = first->GetAABB(0);
        for (b2Fixture* f = first->GetNext(); f; f = f->GetNext()) all.Combine(f->GetAABB(0));
        found_.clear();
        Candidates collect(found_, body, rb->instanceId());
        world_->QueryAABB(&collect, all);
        for (b2Fixture* f = first; f && !found_.empty(); f = f->GetNext()) {
            const b2AABB& box = f->GetAABB(0);
            for (b2Fixture* g : found_) {
                // The tree holds enlarged boxes: the shapes' own boxes first.
                if (b2TestOverlap(box, g->GetAABB(0))) kinematicCandidate(f, g);
            }
        }
    }
}

namespace {
bool takesTriggerCalls(const GameObject& g) {
    return g.mayDefineContactCall(ContactCall::TriggerEnter) || g.mayDefineContactCall(ContactCall::TriggerStay) ||
           g.mayDefineContactCall(ContactCall::TriggerExit);
}
}  // namespace

bool PhysicsWorld::triggerPairHeard(const Collider2D& a, const Collider2D& b) const {
    // A trigger pair that no component of either side would hear makes no call, so it is not
    // kept: the many overlaps of effects with effects and of effects with hit boxes cost nothing
    // past the box test. Should a side take calls later, the pair is found as new (its enter goes
    // out then); a pair kept already stays kept until it ends, so its exit goes out.
    for (const Collider2D* c : {&a, &b}) {
        const GameObject& own = c->gameObject();
        if (takesTriggerCalls(own)) return true;
        if (c->host_ && &c->host_->gameObject() != &own && takesTriggerCalls(c->host_->gameObject())) return true;
    }
    if (a.pairSlots_.empty() || b.pairSlots_.empty()) return false;
    const std::uint64_t ia = a.instanceId(), ib = b.instanceId();
    return pairTable_.find(std::min(ia, ib), std::max(ia, ib)) != PairTable::kNone;
}

void PhysicsWorld::kinematicCandidate(b2Fixture* f, b2Fixture* g) {
    if (!f->IsSensor() && !g->IsSensor()) return;
    Collider2D* ca = colliderOf(f);
    Collider2D* cb = colliderOf(g);
    if (ca == cb || !Layers::collides(ca->gameObject().layer(), cb->gameObject().layer())) return;
    if (!triggerPairHeard(*ca, *cb)) return;
    if (!shapesOverlap(*f, *g)) return;
    found(ca, cb, true, ContactInfo{});
}

void PhysicsWorld::sweepKinematicTriggers() {
    // The shapes of every body, in order of their boxes' left edges: each meets the ones whose
    // boxes it overlaps along x, and pairs with one kinematic side go on.
    sweep_.clear();
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        const bool kinematic = body->GetType() == b2_kinematicBody;
        const Rigidbody2D* rb = rigidbodyOf(body);
        const std::uint64_t id = rb ? rb->instanceId() : 0;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const b2AABB& box = f->GetAABB(0);
            sweep_.push_back({box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y, f, id, kinematic});
        }
    }
    std::sort(sweep_.begin(), sweep_.end(),
              [](const SweepShape& x, const SweepShape& y) { return x.lowerX < y.lowerX; });
    // Shapes still open along x, kinematic ones apart: a shape on a dynamic or static body only
    // meets the open kinematic shapes, so the others are passed over until a kinematic shape
    // comes (which also drops the ones that ended).
    sweepActive_.clear();
    sweepActiveOther_.clear();
    for (std::uint32_t i = 0; i < sweep_.size(); ++i) {
        const SweepShape& cur = sweep_[i];
        auto meet = [&](std::vector<std::uint32_t>& open) {
            std::size_t kept = 0;
            for (std::uint32_t j : open) {
                const SweepShape& other = sweep_[j];
                if (other.upperX < cur.lowerX) continue;  // ended before this one starts
                open[kept++] = j;
                // The rest of b2TestOverlap: boxes that only touch overlap.
                if (cur.lowerY > other.upperY || other.lowerY > cur.upperY || other.lowerX > cur.upperX) continue;
                // The kinematic side asks; of two kinematic bodies, the one made first.
                const SweepShape* f = &cur;
                const SweepShape* g = &other;
                if (!f->kinematic || (g->kinematic && g->bodyId < f->bodyId)) std::swap(f, g);
                if (f->fixture->GetBody() != g->fixture->GetBody()) kinematicCandidate(f->fixture, g->fixture);
            }
            open.resize(kept);
        };
        meet(sweepActive_);
        if (cur.kinematic) meet(sweepActiveOther_);
        (cur.kinematic ? sweepActive_ : sweepActiveOther_).push_back(i);
    }
}

void PhysicsWorld::gatherContacts() {
    auto preStepTransform = [](b2Body* body) {
        Rigidbody2D* rb = rigidbodyOf(body);
        if (!rb) return body->GetTransform();  // a static collider's own body never moves in a step
        b2Transform xf;
        xf.Set(toB2(rb->preStepPosition_), rb->preStepAngle_);
        return xf;
    };
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        Collider2D* ca = colliderOf(fa);
        Collider2D* cb = colliderOf(fb);
        if (ca == cb || !Layers::collides(ca->gameObject().layer(), cb->gameObject().layer())) continue;
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        if (trigger && !triggerPairHeard(*ca, *cb)) continue;
        ContactInfo info;
        if (!trigger) {
            // The contact as the step found it, before the solver moved the bodies apart.
            b2WorldManifold wm;
            wm.Initialize(k->GetManifold(), preStepTransform(fa->GetBody()), fa->GetShape()->m_radius,
                          preStepTransform(fb->GetBody()), fb->GetShape()->m_radius);
            int n = std::min(k->GetManifold()->pointCount, 2);
            info.count = n;
            info.normal = fromB2(wm.normal);
            for (int i = 0; i < n; ++i) {
                info.points[i] = fromB2(wm.points[i]);
                info.separations[i] = wm.separations[i];
            }
            Rigidbody2D* ra = rigidbodyOf(fa->GetBody());
            Rigidbody2D* rbB = rigidbodyOf(fb->GetBody());
            Vec2 va = ra ? ra->preStepVelocity_ : Vec2{};
            Vec2 vb = rbB ? rbB->preStepVelocity_ : Vec2{};
            info.relativeVelocity = vb - va;
        }
        found(ca, cb, trigger, info);
    }
}

void PhysicsWorld::found(Collider2D* ca, Collider2D* cb, bool trigger, const ContactInfo& given) {
    // Colliders made of several shapes touch through several contacts: a pair keeps one, the
    // deepest (then the one with more points, then by its first point), so the call does not
    // depend on the order of Box2D's contact list.
    auto preferred = [](const ContactInfo& x, const ContactInfo& y) {
        auto deepest = [](const ContactInfo& c) {
            float d = 1e30f;
            for (int i = 0; i < c.count; ++i) d = std::min(d, c.separations[i]);
            return d;
        };
        const float dx = deepest(x), dy = deepest(y);
        if (dx != dy) return dx < dy;
        if (x.count != y.count) return x.count > y.count;
        const Vec2 px = x.points[0], py = y.points[0];
        return px.x < py.x || (px.x == py.x && px.y < py.y);
    };
    std::uint64_t ia = ca->instanceId(), ib = cb->instanceId();
    ContactInfo info = given;
    if (ib < ia) {
        std::swap(ia, ib);
        std::swap(ca, cb);
        info.normal = -info.normal;
        info.relativeVelocity = -info.relativeVelocity;
    }
    const std::uint32_t next = freeSlots_.empty() ? static_cast<std::uint32_t>(slots_.size()) : freeSlots_.back();
    std::uint32_t slot = pairTable_.findOrAdd(ia, ib, next);
    if (slot == PairTable::kNone) {
        slot = newSlot();  // the slot stored for it
        Pair& p = slots_[slot];
        p = Pair{};
        p.idA = ia;
        p.idB = ib;
        p.trigger = trigger;
        newPairs_.push_back(slot);
    } else if (slots_[slot].seen == stepStamp_ && !preferred(info, slots_[slot].nowInfo)) {
        return;  // another contact of the pair, not deeper than the one kept
    }
    Pair& p = slots_[slot];
    p.seen = stepStamp_;
    p.nowTrigger = trigger;
    p.nowA = ca;
    p.nowB = cb;
    p.nowInfo = info;
}

void PhysicsWorld::mergeContacts() {
    exitScratch_.clear();
    enterScratch_.clear();
    staySlots_.clear();
    // Only the pairs new in this step are sorted; they join the pairs kept in order.
    auto keyLess = [this](std::uint32_t x, std::uint32_t y) {
        return pairLess(slots_[x].idA, slots_[x].idB, slots_[y].idA, slots_[y].idB);
    };
    std::sort(newPairs_.begin(), newPairs_.end(), keyLess);
    auto commit = [this](std::uint32_t slot) {
        Pair& p = slots_[slot];
        const bool linked = p.a != nullptr;
        p.a = p.nowA;
        p.b = p.nowB;
        p.trigger = p.nowTrigger;
        p.info = p.nowInfo;
        p.reported = true;
        if (!linked) {
            p.a->pairSlots_.push_back(slot);
            p.b->pairSlots_.push_back(slot);
        }
        orderScratch_.push_back(slot);
    };
    orderScratch_.clear();
    std::size_t i = 0, j = 0;
    while (i < order_.size() || j < newPairs_.size()) {
        const bool old = j == newPairs_.size() || (i < order_.size() && keyLess(order_[i], newPairs_[j]));
        if (!old) {
            const std::uint32_t slot = newPairs_[j++];
            enterScratch_.push_back(Event::of(EventKind::Enter, slots_[slot], true));
            commit(slot);
            continue;
        }
        const std::uint32_t slot = order_[i++];
        Pair& p = slots_[slot];
        if (p.seen != stepStamp_) {
            // No longer touching.
            if (p.reported) exitScratch_.push_back(Event::of(EventKind::Exit, p));
            unlinkPair(slot, nullptr);
            pairTable_.erase(p.idA, p.idB);
            p.a = p.b = nullptr;
            freeSlots_.push_back(slot);
            continue;
        }
        if (p.trigger != p.nowTrigger) {
            // Switching between trigger and solid ends one kind of contact and starts the other.
            if (p.reported) exitScratch_.push_back(Event::of(EventKind::Exit, p));
            enterScratch_.push_back(Event::of(EventKind::Enter, p, true));
        } else if (p.reported) {
            staySlots_.push_back(slot);  // its call is made from the pair once it is updated
        } else {
            enterScratch_.push_back(Event::of(EventKind::Enter, p, true));
        }
        commit(slot);
    }
    order_.swap(orderScratch_);
    endedPairs_ = 0;
    events_.clear();
    const std::size_t need = exitScratch_.size() + enterScratch_.size() + staySlots_.size();
    if (events_.capacity() < need) events_.reserve(need * 2);  // grow rarely, never per step
    events_.insert(events_.end(), exitScratch_.begin(), exitScratch_.end());
    events_.insert(events_.end(), enterScratch_.begin(), enterScratch_.end());
    for (std::uint32_t slot : staySlots_) events_.push_back(Event::of(EventKind::Stay, slots_[slot]));
}

// ---------------------------------------------------------------- contact calls

namespace {
bool colliderLive(const Collider2D* c) { return c && c->isActiveAndEnabled() && !c->gameObject().destroyQueued(); }

bool receives(const Component& comp) { return comp.isActiveAndEnabled() && !comp.gameObject().destroyQueued(); }
}  // namespace

bool PhysicsWorld::pairIsLive(const Event& e) const {
    return e.a && e.b && e.a->world_ == this && e.b->world_ == this && colliderLive(e.a) && colliderLive(e.b);
}

void PhysicsWorld::deliver(std::vector<Event>& list) {
    deliveryLists_.push_back(&list);
    for (std::size_t i = 0; i < list.size(); ++i) deliverOne(list, i);
    deliveryLists_.pop_back();
}

void PhysicsWorld::deliverOne(std::vector<Event>& list, std::size_t index) {
    Event& e = list[index];  // the list never grows while it is delivered
    e.done = true;
    const bool exit = e.kind == EventKind::Exit;
    auto valid = [&] { return exit ? (e.a && e.b) : pairIsLive(e); };
    const ContactCall call = e.trigger ? (e.kind == EventKind::Enter  ? ContactCall::TriggerEnter
                                          : e.kind == EventKind::Stay ? ContactCall::TriggerStay
                                                                      : ContactCall::TriggerExit)
                                       : (e.kind == EventKind::Enter  ? ContactCall::CollisionEnter
                                          : e.kind == EventKind::Stay ? ContactCall::CollisionStay
                                                                      : ContactCall::CollisionExit);
    // Whether a component that a collider's calls go to (on its object, or its body's) may take
    // the call: a side whose objects have none is passed over, and so is a pair with neither.
    auto wanted = [call](const Collider2D* c) {
        const GameObject& own = c->gameObject();
        if (own.mayDefineContactCall(call)) return true;
        const Rigidbody2D* rb = c->attachedRigidbody();
        return rb && &rb->gameObject() != &own && rb->gameObject().mayDefineContactCall(call);
    };
    if (!e.a || !e.b || (!wanted(e.a) && !wanted(e.b))) {
        // No call goes out; an enter whose pair is gone still leaves it owed no exit.
        if (e.kind == EventKind::Enter && !valid()) clearReported(e);
        return;
    }
    if (!valid()) {
        if (e.kind == EventKind::Enter) clearReported(e);
        return;
    }

    for (int side = 0; side < 2; ++side) {
        if (!valid()) return;
        Collider2D* self = side == 0 ? e.a : e.b;
        Collider2D* other = side == 0 ? e.b : e.a;
        if (!wanted(self)) continue;  // asked again: the other side's calls may have added one
        Collision2D col;
        if (!e.trigger) {
            const float sign = side == 0 ? -1.0f : 1.0f;  // info.normal points from A to B
            col.collider = other;
            col.rigidbody = other->attachedRigidbody();
            col.ownCollider = self;
            col.ownRigidbody = self->attachedRigidbody();
            col.relativeVelocity = e.info.relativeVelocity * (side == 0 ? 1.0f : -1.0f);
            col.normal = e.info.normal * sign;
            col.contactCount = exit ? 0 : e.info.count;
            for (int k = 0; k < col.contactCount; ++k) {
                col.contacts[static_cast<std::size_t>(k)].point = e.info.points[k];
                col.contacts[static_cast<std::size_t>(k)].normal = col.normal;
                col.contacts[static_cast<std::size_t>(k)].separation = e.info.separations[k];
            }
        }
        auto callObject = [&](GameObject& obj) {
            for (std::size_t k = 0; k < obj.components().size(); ++k) {
                Component& comp = *obj.components()[k];
                if (!comp.definesContactCall(call) || !receives(comp)) continue;
                Collider2D& o = *other;
                if (e.trigger) {
                    switch (e.kind) {
                        case EventKind::Enter:
                            guardedCall(comp, "onTriggerEnter2D", [&] { comp.onTriggerEnter2D(o); });
                            break;
                        case EventKind::Stay:
                            guardedCall(comp, "onTriggerStay2D", [&] { comp.onTriggerStay2D(o); });
                            break;
                        case EventKind::Exit:
                            guardedCall(comp, "onTriggerExit2D", [&] { comp.onTriggerExit2D(o); });
                            break;
                    }
                } else {
                    switch (e.kind) {
                        case EventKind::Enter:
                            guardedCall(comp, "onCollisionEnter2D", [&] { comp.onCollisionEnter2D(col); });
                            break;
                        case EventKind::Stay:
                            guardedCall(comp, "onCollisionStay2D", [&] { comp.onCollisionStay2D(col); });
                            break;
                        case EventKind::Exit:
                            guardedCall(comp, "onCollisionExit2D", [&] { comp.onCollisionExit2D(col); });
                            break;
                    }
                }
                // The call may have switched off or freed either collider (and with it obj).
                if (!valid()) return false;
            }
            return true;
        };
        GameObject& own = self->gameObject();
        if (!callObject(own)) return;
        Rigidbody2D* rb = self->attachedRigidbody();
        if (rb && &rb->gameObject() != &own && !callObject(rb->gameObject())) return;
    }
}

}  // namespace rt
