// A ready-made path-following agent: it asks its Seeker for a path to `target` every
// `repathRate` seconds of game time and walks the path's waypoints at `maxSpeed`, stopping within
// `endReachedDistance` of the end. It moves through a 2D rigid body when it works with one,
// otherwise through the transform it reads.
//
// Which components it works with is decided once, before its first frame, by FindComponents; a
// subclass overrides it to read and move another transform (a child at a character's feet, say):
//
//   class FeetAgent : public rt::AIPath {
//       void FindComponents() override { AIPath::FindComponents(); tr = feet; }
//   };
//
// Moving the read transform moves the body's own object when the two differ: the step is applied
// to the object that owns the agent, so a child keeps its offset.
#pragma once

#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/path/grid_graph.h"

namespace rt {

class Rigidbody2D;
class Seeker;

class AIPath : public Component {
public:
    Ref<GameObject> target;           // where to go; none: stand
    float maxSpeed = 1.0f;            // units per second
    float repathRate = 0.5f;          // seconds of game time between path requests
    float endReachedDistance = 0.2f;  // the end counts as reached this close
    float pickNextWaypointDist = 0.5f;

    // The components the agent works with (set by FindComponents).
    Transform* tr = nullptr;
    Seeker* seeker = nullptr;
    Rigidbody2D* rigid2D = nullptr;
    Component* rvoController = nullptr;  // local avoidance: not provided by this runtime
    Component* controller = nullptr;     // a character controller: not provided by this runtime
    Component* rigid = nullptr;          // a 3D body: not provided by this runtime

    bool reachedEndOfPath() const { return reachedEnd_; }
    bool hasPath() const { return hasPath_; }
    std::size_t waypointCount() const { return path_.waypoints.size(); }

    void start() override;
    void update() override;
    void onDisable() override;

protected:
    // The transform read and moved = the object's own; the seeker and the 2D body = those on
    // the object (none when missing); the others none.
    virtual void FindComponents();

private:
    void RequestPath();
    void OnPathComplete(const Path& path);

    Path path_;
    std::size_t next_ = 0;
    bool hasPath_ = false;
    bool reachedEnd_ = false;
    bool found_ = false;
    float repathLeft_ = 0.0f;
};

}  // namespace rt
