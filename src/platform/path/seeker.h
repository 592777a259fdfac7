// A component's line to the scene's path finder (path_finder.h): it asks for one path at a time
// and hands every answer to its callback slot and to every callback added to its list.
//
//   seeker->setPathCallback([this](const rt::Path& p) { OnPathComplete(p); });
//   seeker->startPath(pivot, target);       // answered in this frame's or the next frame's update phase
//   seeker->clearPathCallback();            // the owner's onDisable: no more calls
//
//   int id = seeker->addPathCallback(fn);   // several listeners on one seeker (a boss's body
//   seeker->removePathCallback(id);         // and its behaviour), each removed by its id
//
// A new request drops the one still waiting. The slot and the list are read when the answer
// comes, so a callback cleared, replaced or removed before then is never called with it (one
// removed while the answer is being handed out is not called either). Disabling the seeker (or
// deactivating or destroying its object) drops its waiting request.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/path/path_finder.h"

namespace rt {

class Seeker : public Component {
public:
    void setPathCallback(PathCallback callback) { callback_ = std::move(callback); }
    void clearPathCallback() { callback_ = nullptr; }
    bool hasPathCallback() const { return static_cast<bool>(callback_); }
    // Adds a listener to the list; returns its id (never 0).
    int addPathCallback(PathCallback callback);
    // Removes a listener by its id; false when it was not listed.
    bool removePathCallback(int id);
    bool hasListedPathCallback(int id) const;
    std::size_t listedPathCallbackCount() const { return listed_.size(); }

    // Asks for a path from start to end. False, and nothing asked, when the seeker is not active
    // and enabled or the scene has no path finder (logged once).
    bool startPath(Vec2 start, Vec2 end);
    // Drops the waiting request, if any.
    void cancelCurrentPath();
    // No request of this seeker waits.
    bool isDone() const { return current_ == 0; }

    void onDisable() override { cancelCurrentPath(); }

private:
    void completed(const Path& path);

    PathCallback callback_;
    std::vector<std::pair<int, PathCallback>> listed_;
    int nextListedId_ = 1;
    PathRequestId current_ = 0;
    bool warned_ = false;  // the missing path finder is logged once per seeker
};

}  // namespace rt
