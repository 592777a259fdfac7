// Walks its object along one path from its child "Pivot" (the character's feet) to
// `targetPosition`, asked once before the first frame; a target that moves later is not
// followed. Within `nextWaypointDistance` of the last waypoint it slows down (the speed times
// the square root of the distance left over that range) and it never steps past the waypoint it
// approaches, however long the frame.
//
// Without a "Pivot", a target or a seeker it stands; a path that fails leaves it standing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/path/grid_graph.h"

namespace rt {
class Seeker;
}  // namespace rt

namespace game {

class AstarAI : public rt::Component {
public:
    static constexpr const char* kPivotName = "Pivot";

    rt::Ref<rt::GameObject> targetPosition;
    float speed = 2.0f;
    float nextWaypointDistance = 3.0f;

    // The path held (empty until one is received without error).
    const rt::Path& path() const { return path_; }
    bool hasPath() const { return hasPath_; }
    int currentWaypoint = 0;
    bool reachedEndOfPath = false;

    void start() override;
    void update() override;
    void onDisable() override;

    // The completion callback of the path request: a path with an error is ignored.
    void OnPathComplete(const rt::Path& path);

private:
    rt::Ref<rt::Seeker> seeker;
    rt::Ref<rt::GameObject> pivotTf;
    rt::Path path_;
    bool hasPath_ = false;
    int callbackId_ = 0;
};

}  // namespace game
