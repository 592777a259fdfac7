/*
 * Keeps a queue of path requests and a list of delayed graph updates, and works both off in
 * afterUpdate. Due updates go first, so the searches that follow see the changed nodes. Requests
 * are then taken from the front, each one searched and handed to its callback before the next,
 * until the queue or the node budget runs out. Both containers are filled at the back, which keeps
 * them in the order of asking.
 */
#include "platform/path/path_finder.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"

namespace rt {

PathFinder& PathFinder::of(Scene& scene) {
    if (PathFinder* p = scene.system<PathFinder>()) return *p;
    return *scene.addSystem<PathFinder>(scene);
}

// The world is looked up, never added: a scan may run inside a path callback, while the scene
// walks its systems.
void PathFinder::scan() {
    if (PhysicsWorld* world = scene_.system<PhysicsWorld>()) {
        graph_.scan(*world);
        return;
    }
    Log::warning("[Path] a scan found no physics world; every node is walkable");
    graph_.configure(graph_.settings());
}

void PathFinder::updateGraph(const PathBox& box, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The due time is absolute on the game clock: a delay of 0.5 asked at 10.0 is due at 10.5.
        delayed_.push_back({box, Time::timeAsDouble() + static_cast<double>(delaySeconds)});
        return;
    }
    applyUpdate(box);
}

void PathFinder::applyUpdate(const PathBox& box) {
    if (PhysicsWorld* world = scene_.system<PhysicsWorld>()) graph_.update(*world, box);
    else Log::warning("[Path] a graph update found no physics world; the nodes keep their marks");
}

PathRequestId PathFinder::startPath(Vec2 start, Vec2 end, PathCallback callback, Component* owner) {
    Request r;
    r.id = nextId_++;
    r.start = start;
    r.end = end;
    r.callback = std::move(callback);
    r.owner = Ref<Component>(owner);
    // Kept apart from the reference, because an empty reference alone could mean either no owner
    // or an owner that is gone.
    r.hasOwner = owner != nullptr;
    requests_.push_back(std::move(r));
    return requests_.back().id;
}

bool PathFinder::cancel(PathRequestId id) {
    auto it = std::find_if(requests_.begin(), requests_.end(), [id](const Request& r) { return r.id == id; });
    if (it == requests_.end()) return false;
    requests_.erase(it);
    return true;
}

bool PathFinder::isPending(PathRequestId id) const {
    return std::any_of(requests_.begin(), requests_.end(), [id](const Request& r) { return r.id == id; });
}

void PathFinder::applyDueUpdates() {
    if (delayed_.empty()) return;
    const double now = Time::timeAsDouble();
    std::vector<DelayedUpdate> due;
    // Updates still waiting move to the front, due ones to the back, each group in its old order.
    // At time 6, due times 5, 9, 4 leave 9 waiting and apply 5, then 4: the order of asking
    // counts, not the due time.
    auto keep = std::stable_partition(delayed_.begin(), delayed_.end(),
                                      [now](const DelayedUpdate& u) { return u.dueTime > now; });
    due.assign(keep, delayed_.end());
    delayed_.erase(keep, delayed_.end());
    for (const DelayedUpdate& u : due) applyUpdate(u.box);
}

namespace {

// Active, enabled and not waiting for its own or an ancestor's destruction.
bool canReceive(const Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->destroyQueued()) return false;
    return true;
}

}  // namespace

void PathFinder::answer(Request& request) {
    const Path path = graph_.findPath(request.start, request.end);
    if (!request.callback) return;
    if (request.hasOwner) {
        if (Component* owner = request.owner.get()) guardedCall(*owner, "path callback", [&] { request.callback(path); });
        return;
    }
    try {
        request.callback(path);
    } catch (const std::exception& e) {
        Log::error(std::string("[Path] a path callback threw: ") + e.what());
    } catch (...) {
        Log::error("[Path] a path callback threw an exception that is not a std::exception");
    }
}

void PathFinder::afterUpdate(Scene&) {
    applyDueUpdates();
    // Only the requests made before this pass; those its callbacks make wait for the next frame.
    const PathRequestId last = nextId_ - 1;
    long spent = 0;
    bool any = false;
    while (!requests_.empty() && requests_.front().id <= last) {
        // Checked before a search, never during one, so a frame can overshoot: searches of 150000
        // and 120000 nodes both run, and a third request waits.
        if (any && spent >= kNodeBudgetPerFrame) break;
        // Taken out of the queue before its callback runs, so the callback may start or cancel
        // requests without touching this one.
        Request r = std::move(requests_.front());
        requests_.pop_front();
        // An owner that is gone, off or about to be destroyed gets no answer.
        if (r.hasOwner && (!r.owner || !canReceive(*r.owner))) continue;
        answer(r);
        spent += graph_.lastExpandedCount();
        any = true;
    }
}

void PathFinder::componentDestroyed(Scene&, Component& component) {
    std::erase_if(requests_, [&](const Request& r) { return r.hasOwner && r.owner.get() == &component; });
}

void PathFinder::sceneCleared(Scene&) {
    requests_.clear();
    delayed_.clear();
}

}  // namespace rt
