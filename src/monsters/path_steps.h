// Following a found path, as the boss and the supporter do: where the walker is headed now.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/transform.h"
#include "platform/path/grid_graph.h"

namespace game {

// The state a walker keeps along its path.
struct PathWalk {
    const std::optional<rt::Path>& path;
    int& currentWaypoint;
    bool& reachedEndOfPath;
    bool& moveOn;
};

// The offset from the pivot to the waypoint to head for, zero without a path. The waypoints
// nearer than nextWaypointDistance are passed; at the last one moveOn clears and
// reachedEndOfPath is set. An index off the path starts again at the first waypoint.
inline rt::Vec2 StepAlongPath(PathWalk w, const rt::Transform& pivot, float nextWaypointDistance) {
    if (!w.path || w.path->waypoints.empty()) return {};
    w.reachedEndOfPath = false;
    const std::vector<rt::Vec2>& wps = w.path->waypoints;
    if (w.currentWaypoint < 0 || w.currentWaypoint >= static_cast<int>(wps.size())) w.currentWaypoint = 0;
    const rt::Vec2 from = pivot.position();
    while (rt::Vec2::distance(from, wps[static_cast<std::size_t>(w.currentWaypoint)]) < nextWaypointDistance) {
        if (w.currentWaypoint + 1 >= static_cast<int>(wps.size())) {
            w.moveOn = false;
            w.reachedEndOfPath = true;
            break;
        }
        ++w.currentWaypoint;
    }
    return wps[static_cast<std::size_t>(w.currentWaypoint)] - from;
}

}  // namespace game
