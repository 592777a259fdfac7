/*
 * Requests one path at start and walks its waypoints frame by frame. The seeker's callback stores
 * the path, and update idles until one with waypoints has arrived. Distances are measured from the
 * pivot, while the translation is applied to this component's own object.
 */
#include "effects/astar_ai.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/path/seeker.h"

namespace game {

void AstarAI::start() {
    pivotTf = rt::Ref<rt::GameObject>(gameObject().find(kPivotName));
    seeker = rt::Ref<rt::Seeker>(gameObject().getComponent<rt::Seeker>());
    rt::Seeker* s = seeker.get();
    if (!s || !pivotTf || !targetPosition) return;
    // Registered before the request so that its result cannot be missed; the lambda holds this, so
    // onDisable must remove it.
    callbackId_ = s->addPathCallback([this](const rt::Path& p) { OnPathComplete(p); });
    s->startPath(pivotTf->transform().position(), targetPosition->transform().position());
}

void AstarAI::onDisable() {
    if (rt::Seeker* s = seeker.get(); s && callbackId_ != 0) s->removePathCallback(callbackId_);
    callbackId_ = 0;
}

void AstarAI::OnPathComplete(const rt::Path& p) {
    // A failed search leaves any earlier path in use.
    if (p.error) return;
    path_ = p;
    hasPath_ = true;
    currentWaypoint = 0;
}

void AstarAI::update() {
    if (!hasPath_ || path_.waypoints.empty()) return;
    const rt::GameObject* pivot = pivotTf.get();
    if (!pivot) return;
    reachedEndOfPath = false;
    const rt::Vec2 at = pivot->transform().position();
    const int last = static_cast<int>(path_.waypoints.size()) - 1;
    currentWaypoint = std::clamp(currentWaypoint, 0, last);
    float d = rt::Vec2::distance(at, path_.waypoints[static_cast<std::size_t>(currentWaypoint)]);
    // Skips every waypoint already within reach, so one frame can pass several.
    while (d < nextWaypointDistance) {
        if (currentWaypoint < last) {
            ++currentWaypoint;
            d = rt::Vec2::distance(at, path_.waypoints[static_cast<std::size_t>(currentWaypoint)]);
        } else {
            reachedEndOfPath = true;
            break;
        }
    }
    // Slows down near the last waypoint: at a quarter of the reach distance the factor is
    // sqrt(0.25) = 0.5.
    const float factor = reachedEndOfPath && nextWaypointDistance > 0.0f ? std::sqrt(d / nextWaypointDistance) : 1.0f;
    // Avoids dividing by a distance of almost zero below.
    if (d <= 1e-5f) return;
    const rt::Vec2 dir = (path_.waypoints[static_cast<std::size_t>(currentWaypoint)] - at) * (1.0f / d);
    // A long frame would carry the object past the waypoint: the step ends on it.
    const float step = std::min(speed * factor * rt::Time::deltaTime(), d);
    if (step > 0.0f) transform().translate(dir * step);
}

}  // namespace game
