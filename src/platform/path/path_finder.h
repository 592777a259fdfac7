// The scene's path finder: one grid graph (grid_graph.h), its scans and updates, and the path
// requests of the scene, answered on the main thread.
//
//   rt::PathFinder& paths = rt::PathFinder::of(scene);        // at scene set-up
//   paths.graph().configure({.center = {35, 31}, .width = 64, .depth = 60});
//   paths.scan();
//   paths.startPath(from, to, [](const rt::Path& p) { ... });
//
// When things happen:
//   scan()                      at once, inside the call.
//   updateGraph(box)            at once, inside the call.
//   updateGraph(box, s > 0)     in the first update phase (after update and routines) at which
//                               s seconds of game time have passed; it waits while time is paused.
//   startPath(...)              never inside the call: the request is answered in this frame's
//                               update phase when made before it (fixedUpdate, update, routines),
//                               otherwise in the next frame's. Due graph updates are applied
//                               before the requests are answered, in the order they were asked.
//                               Requests made by a callback wait for the next frame.
// Requests are answered in the order they were made; a frame answers them until the searches
// of that frame have taken kNodeBudgetPerFrame nodes off their open lists (at least one request
// a frame), the rest wait for the next frame. Everything runs on the main thread.
//
// A callback that throws is handled by the failure policy of its owner component (guarded_call.h)
// when the request names one, otherwise logged. A scene reload drops every waiting request and
// delayed update.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/path/grid_graph.h"

namespace rt {

class Component;

using PathCallback = std::function<void(const Path&)>;
using PathRequestId = std::uint64_t;  // 0 is "none"

class PathFinder : public SceneSystem {
public:
    // Nodes a frame's searches may take off their open lists before the next request waits.
    static constexpr int kNodeBudgetPerFrame = 200000;

    // The scene's path finder, added when it has none yet. Scene set-up should make it before
    // the first frame, as adding a system while the scene runs its systems is not safe.
    static PathFinder& of(Scene& scene);
    explicit PathFinder(Scene& scene) : scene_(scene) {}

    int order() const override { return -50; }
    void afterUpdate(Scene& scene) override;
    void componentDestroyed(Scene& scene, Component& component) override;
    void sceneCleared(Scene& scene) override;

    GridGraph& graph() { return graph_; }
    const GridGraph& graph() const { return graph_; }

    // A full scan of the graph from the physics world of the scene (without one, every node is
    // walkable).
    void scan();
    // Scans the nodes inside the box again, at once or after a delay of game time.
    void updateGraph(const PathBox& box, float delaySeconds = 0.0f);

    // Asks for a path; the callback gets the answer (see above). `owner`, when given, is the
    // component whose failure policy a throwing callback meets; the request is dropped when the
    // owner is destroyed, or is off, inactive or waiting to be destroyed when its turn comes.
    // Returns the request's id (never 0).
    PathRequestId startPath(Vec2 start, Vec2 end, PathCallback callback, Component* owner = nullptr);
    // Drops a waiting request: its callback is not called. False when it was not waiting.
    bool cancel(PathRequestId id);
    bool isPending(PathRequestId id) const;

    // No request waits and no delayed graph update is due later.
    bool isIdle() const { return requests_.empty() && delayed_.empty(); }
    std::size_t pendingRequestCount() const { return requests_.size(); }

private:
    struct Request {
        PathRequestId id = 0;
        Vec2 start, end;
        PathCallback callback;
        Ref<Component> owner;
        bool hasOwner = false;
    };
    struct DelayedUpdate {
        PathBox box;
        double dueTime = 0.0;
    };

    void applyDueUpdates();
    void applyUpdate(const PathBox& box);
    void answer(Request& request);

    Scene& scene_;
    GridGraph graph_;
    std::deque<Request> requests_;
    std::vector<DelayedUpdate> delayed_;  // in the order asked
    PathRequestId nextId_ = 1;
};

}  // namespace rt
