// The scene's 2D physics world (Box2D underneath). Each physics step it
//   1. matches bodies and static colliders to their transforms (objects moved by code teleport),
//   2. advances the simulation by Time::kFixedDeltaTime with no gravity,
//   3. writes dynamic and kinematic bodies back to their transforms,
//   4. delivers the contact calls of the step: exits, then enters, then stays.
// Contact calls never run inside the simulation. A contact whose collider is disabled, deactivated
// or destroyed (or whose object is waiting to be destroyed) before its call is delivered is
// dropped; a contact that was reported gets its exit call, at once, when either collider leaves
// the world. A collider that comes back (switched off and on, even within one call) reports
// everything it overlaps as new on the next step.
//
// Which pairs touch: solid pairs need a dynamic body on one side; trigger pairs need a body
// (dynamic or kinematic) on one side. Static colliders never touch each other. Colliders on
// layers that don't collide (rt::Layers) never touch. Colliders of the same body never touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/physics_types.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2AABB;

namespace rt {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The scene's world, added to the scene when it has none yet. Scene set-up should add it
    // (scene.addSystem<PhysicsWorld>() or of()) before the first frame, as adding a system while
    // the scene runs its systems is not safe.
    static PhysicsWorld& of(Scene& scene);

    int order() const override { return -100; }
    void physicsStep(Scene& scene) override;
    void componentDestroyed(Scene& scene, Component& component) override;

    // One step of Time::kFixedDeltaTime with its contact calls (what physicsStep runs).
    void step();
    // Matches the world to the transforms now. Queries do it themselves when anything moved.
    void syncTransforms();

    // --- Queries. Results are ordered: overlaps by creation of the colliders, casts nearest first.
    // The *All forms empty results first and return how many they found.
    Collider2D* overlapPoint(Vec2 point, const QueryFilter& filter = {});
    int overlapPointAll(Vec2 point, std::vector<Collider2D*>& results, const QueryFilter& filter = {});
    int overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results,
                         const QueryFilter& filter = {});
    // The first maxResults of overlapCircleAll's answer: results never holds more, so a list
    // reserved for maxResults never grows.
    int overlapCircleLimited(Vec2 center, float radius, std::vector<Collider2D*>& results, std::size_t maxResults,
                             const QueryFilter& filter = {});
    int overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                      const QueryFilter& filter = {});
    // A ray that starts inside a collider hits it at distance 0 with the reversed direction as normal.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter = {});
    int raycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& results,
                   const QueryFilter& filter = {});
    RaycastHit2D linecast(Vec2 from, Vec2 to, const QueryFilter& filter = {});
    int linecastAll(Vec2 from, Vec2 to, std::vector<RaycastHit2D>& results, const QueryFilter& filter = {});
    // Shape casts report a collider the shape already overlaps at the start at distance 0, unless
    // the shape only touches it and moves away from it.
    RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                            const QueryFilter& filter = {});
    int circleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                      std::vector<RaycastHit2D>& results, const QueryFilter& filter = {});
    RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                         const QueryFilter& filter = {});
    int boxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                   std::vector<RaycastHit2D>& results, const QueryFilter& filter = {});
    // Casts the solid colliders attached to body (its triggers are sensing areas, not its reach);
    // the body's own colliders are never reported.
    int bodyCast(Rigidbody2D& body, Vec2 direction, float distance, const QueryFilter& filter,
                 std::vector<RaycastHit2D>& results);
    Vec2 closestPoint(Vec2 point, const Collider2D& collider);
    ColliderDistance2D distance(const Collider2D& a, const Collider2D& b);
    bool overlapPoint(const Collider2D& collider, Vec2 point);
    Rect bounds(const Collider2D& collider);

    // Counts (tests and tools).
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t touchingPairCount() const { return order_.size() - endedPairs_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class ContactFilter;
    class QueryCollector;
    class RayCollector;
    class ExitList;

    struct ContactInfo {
        Vec2 normal;            // from A toward B
        Vec2 relativeVelocity;  // B's velocity minus A's
        int count = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
    };
    // A pair of colliders that touched at the last step, kept in a slot of its own from the step
    // that finds it touching to the step that no longer does. The fields "now*" hold what the
    // step being gathered found, until the step has compared it with what the pair was.
    struct Pair {
        std::uint64_t idA = 0, idB = 0;  // idA < idB
        Collider2D* a = nullptr;         // none once a collider left the world (the pair ended)
        Collider2D* b = nullptr;
        bool trigger = false;
        bool reported = false;  // its enter call went out, so it is owed an exit call
        ContactInfo info;
        std::uint32_t seen = 0;  // the step that last found it touching
        bool nowTrigger = false;
        Collider2D* nowA = nullptr;
        Collider2D* nowB = nullptr;
        ContactInfo nowInfo;
    };
    // Touching pairs by (idA, idB): an open-addressing table of slot numbers.
    class PairTable {
    public:
        static constexpr std::uint32_t kNone = ~std::uint32_t{0};
        std::uint32_t find(std::uint64_t a, std::uint64_t b) const;
        // The slot stored for the key, or kNone after storing `slot` for it.
        std::uint32_t findOrAdd(std::uint64_t a, std::uint64_t b, std::uint32_t slot);
        void erase(std::uint64_t a, std::uint64_t b);
        void clear();

    private:
        struct Entry {
            std::uint64_t a = 0, b = 0;
            std::uint32_t slot = kNone;
        };
        static std::size_t hash(std::uint64_t a, std::uint64_t b);
        void grow();
        std::vector<Entry> entries_;
        std::size_t count_ = 0;
    };
    enum class EventKind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind = EventKind::Enter;
        bool trigger = false;
        bool done = false;
        std::uint64_t idA = 0, idB = 0;
        Collider2D* a = nullptr;  // cleared when the collider goes away before the call
        Collider2D* b = nullptr;
        ContactInfo info;

        // The call of this kind that a pair is owed, with the pair as it was (now: as the step
        // being gathered found it).
        static Event of(EventKind kind, const Pair& p, bool now = false) {
            Event e;
            e.kind = kind;
            e.trigger = now ? p.nowTrigger : p.trigger;
            e.idA = p.idA;
            e.idB = p.idB;
            e.a = now ? p.nowA : p.a;
            e.b = now ? p.nowB : p.b;
            e.info = now ? p.nowInfo : p.info;
            return e;
        }
    };

    // Registration (from the components' enable/disable).
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c, bool sendExits = true);
    // Queues new fixtures for the collider (a new body or material).
    void queueRebuild(Collider2D& c);
    // Queues an update of the collider's shapes: in place when its pieces still match.
    void queueReshape(Collider2D& c);
    void bodySettingsChanged(Rigidbody2D& rb);
    void bodySimulationChanged(Rigidbody2D& rb);
    void teleport(Rigidbody2D& rb, Vec2 position, float degrees, bool setPosition, bool setRotation);

    // Shapes.
    Rigidbody2D* findHost(const Collider2D& c) const;
    void buildCollider(Collider2D& c);
    bool reshapeCollider(Collider2D& c);
    void destroyFixtures(Collider2D& c);

    // Step parts.
    void syncAll();
    void processBuildQueue();
    void beforeSimulation();
    void afterSimulation();
    void collectKinematicTriggers();
    void queryKinematicTriggers();
    void sweepKinematicTriggers();
    void kinematicCandidate(b2Fixture* f, b2Fixture* g);
    void gatherContacts();
    // Records a pair found touching in this step (ids and colliders in either order).
    void found(Collider2D* a, Collider2D* b, bool trigger, const ContactInfo& info);
    // Whether a trigger pair of the two is worth keeping: some component on either side's object
    // (or its body's) may take a trigger call, or the pair is kept already (it is owed its exit).
    bool triggerPairHeard(const Collider2D& a, const Collider2D& b) const;
    void mergeContacts();
    std::uint32_t newSlot();
    void unlinkPair(std::uint32_t slot, const Collider2D* except);
    void clearReported(const Event& e);
    void deliver(std::vector<Event>& list);
    void deliverOne(std::vector<Event>& list, std::size_t index);
    void endContacts(Collider2D& c, std::vector<Event>& exits);
    bool pairIsLive(const Event& e) const;

    // Query helpers.
    void prepareQuery();
    bool passes(const b2Fixture* f, const QueryFilter& filter, const Rigidbody2D* exclude) const;
    void queryAABB(const b2AABB& box, const QueryFilter& filter, const Rigidbody2D* exclude);
    int finishOverlap(std::vector<Collider2D*>& results);
    int overlapShape(const b2Shape& shape, std::vector<Collider2D*>& results, const QueryFilter& filter);
    struct Caster;
    int castShapes(const Caster* casters, int count, Vec2 origin, Vec2 direction, float distance,
                   const QueryFilter& filter, const Rigidbody2D* exclude, std::vector<RaycastHit2D>& results);
    int finishHits(std::vector<RaycastHit2D>& results);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactFilter> filter_;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> buildQueue_;
    std::vector<b2Body*> reshapedBodies_;  // scratch: bodies whose shapes changed in place
    std::uint64_t syncedStamp_ = ~std::uint64_t{0};
    std::uint64_t syncedParentStamp_ = ~std::uint64_t{0};
    bool inStep_ = false;

    // Touching as of the last step: the pairs in slots_ (free ones listed in freeSlots_), found
    // by ids through pairTable_ and by collider through Collider2D::pairSlots_, and order_, the
    // used slots by (idA, idB), the order of the calls. A step only sorts the pairs it finds new.
    // A pair that ended since (its collider left the world) stays in place with no colliders
    // until the next step.
    std::vector<Pair> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> newPairs_, orderScratch_, endScratch_;
    PairTable pairTable_;
    std::uint32_t stepStamp_ = 0;
    std::size_t endedPairs_ = 0;
    std::vector<Event> events_, exitScratch_, enterScratch_;
    std::vector<std::uint32_t> staySlots_;
    std::vector<std::vector<Event>*> deliveryLists_;  // lists being delivered (nested exits)
    std::deque<std::vector<Event>> exitLists_;        // reused by ExitList, one per nesting level
    std::size_t exitDepth_ = 0;

    // A shape in the sweep for kinematic triggers (the shapes of every enabled body).
    struct SweepShape {
        float lowerX = 0, lowerY = 0, upperX = 0, upperY = 0;  // the shape's own box
        b2Fixture* fixture = nullptr;
        std::uint64_t bodyId = 0;  // its Rigidbody2D's id (0: a collider's own static body)
        bool kinematic = false;
    };
    std::vector<SweepShape> sweep_;
    std::vector<std::uint32_t> sweepActive_, sweepActiveOther_;  // open kinematic shapes, the others

    // Query scratch.
    std::vector<b2Fixture*> found_;
    std::vector<RaycastHit2D> hitScratch_;
    std::vector<Collider2D*> colliderScratch_;
};

// Static shortcuts to the current scene's world, and the global query switch.
class Physics2D {
public:
    // Whether queries report trigger colliders (default true). Filters can override it.
    static bool queriesHitTriggers() { return s_queriesHitTriggers; }
    static void setQueriesHitTriggers(bool on) { s_queriesHitTriggers = on; }

    // The world of Scene::current() (made when missing); none without a current scene.
    static PhysicsWorld* world();
    static void syncTransforms();

    static Collider2D* overlapPoint(Vec2 point, const QueryFilter& filter = {});
    static std::vector<Collider2D*> overlapPointAll(Vec2 point, const QueryFilter& filter = {});
    static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, const QueryFilter& filter = {});
    static int overlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& results,
                             const QueryFilter& filter = {});
    static int overlapCircleLimited(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                    std::size_t maxResults, const QueryFilter& filter = {});
    static std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                  const QueryFilter& filter = {});
    static int overlapBox(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                          const QueryFilter& filter = {});
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = 1e6f, const QueryFilter& filter = {});
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = 1e6f,
                                                const QueryFilter& filter = {});
    static RaycastHit2D linecast(Vec2 from, Vec2 to, const QueryFilter& filter = {});
    static int linecast(Vec2 from, Vec2 to, std::vector<RaycastHit2D>& results, const QueryFilter& filter = {});
    static RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance = 1e6f,
                                   const QueryFilter& filter = {});
    static std::vector<RaycastHit2D> circleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = 1e6f, const QueryFilter& filter = {});
    static RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                float distance = 1e6f, const QueryFilter& filter = {});
    static std::vector<RaycastHit2D> boxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance = 1e6f, const QueryFilter& filter = {});
    static Vec2 closestPoint(Vec2 point, const Collider2D& collider);
    static ColliderDistance2D distance(const Collider2D& a, const Collider2D& b);

private:
    static inline bool s_queriesHitTriggers = true;
};

}  // namespace rt
