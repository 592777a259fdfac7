/*
 * Walks an object along paths that a seeker supplies. Requests go out on a timer through
 * RequestPath, answers arrive in OnPathComplete, and update moves one step per frame towards the
 * waypoint at next_. found_ tells whether the callback is registered; start sets it, onDisable
 * clears it, and update registers the callback again when it is clear.
 */
#include "platform/path/ai_path.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/path/seeker.h"
#include "platform/physics/rigidbody2d.h"

namespace rt {

void AIPath::FindComponents() {
    tr = &transform();
    seeker = gameObject().getComponent<Seeker>();
    rigid2D = gameObject().getComponent<Rigidbody2D>();
    rvoController = nullptr;
    controller = nullptr;
    rigid = nullptr;
}

void AIPath::start() {
    FindComponents();
    found_ = true;
    if (seeker) seeker->setPathCallback([this](const Path& p) { OnPathComplete(p); });
    RequestPath();
}

void AIPath::onDisable() {
    if (seeker) seeker->clearPathCallback();
    // Enabled again: start() does not run twice, so the callback comes back at the next update.
    found_ = false;
}

void AIPath::RequestPath() {
    // Restarted before the checks, so without a target the next try still waits a full repathRate.
    repathLeft_ = repathRate;
    if (!seeker || !tr || !target) return;
    seeker->startPath(tr->position(), target->transform().position());
}

void AIPath::OnPathComplete(const Path& path) {
    // A failed or empty answer leaves the old path in use, so path_ has at least one waypoint
    // whenever hasPath_ is set.
    if (path.error || path.waypoints.empty()) return;
    path_ = path;
    next_ = 0;
    hasPath_ = true;
    reachedEnd_ = false;
}

void AIPath::update() {
    if (!found_) {
        if (!seeker) FindComponents();
        if (seeker) seeker->setPathCallback([this](const Path& p) { OnPathComplete(p); });
        found_ = true;
    }
    const float dt = Time::deltaTime();
    repathLeft_ -= dt;
    if (repathLeft_ <= 0.0f) RequestPath();
    if (!hasPath_ || !tr || dt <= 0.0f) return;

    const Vec2 at = tr->position();
    while (next_ + 1 < path_.waypoints.size() && Vec2::distance(at, path_.waypoints[next_]) < pickNextWaypointDist)
        ++next_;
    const Vec2 goal = path_.waypoints[next_];
    const float left = Vec2::distance(at, goal);
    const bool last = next_ + 1 == path_.waypoints.size();
    reachedEnd_ = last && left <= endReachedDistance;
    if (reachedEnd_ || left <= 1e-5f) return;

    // Capped at the distance left so a long frame can't overshoot: speed 3 and dt 0.1 give 0.3,
    // but only 0.2 when 0.2 is left.
    const float stepLength = std::min(maxSpeed * dt, left);
    const Vec2 step = (goal - at) * (stepLength / left);
    GameObject& body = gameObject();
    if (rigid2D && &rigid2D->gameObject() == &body)
        rigid2D->movePosition(body.transform().position() + step);
    else
        body.transform().translate(step);
}

}  // namespace rt
