// A component's line to the scene's path finder (path_finder.h): it asks for one path at a time
// and hands every answer to its one callback slot.
//
//   seeker->setPathCallback([this](const rt::Path& p) { OnPathComplete(p); });
//   seeker->startPath(pivot, target);       // answered in this frame's or the next frame's update phase
//   seeker->clearPathCallback();            // the owner's onDisable: no more calls
//
// A new request drops the one still waiting. The slot is read when the answer comes, so a
// callback cleared or replaced before then is never called with it. Disabling the seeker (or
// deactivating or destroying its object) drops its waiting request.
#pragma once

#include <utility>

#include "platform/core/component.h"
#include "platform/path/path_finder.h"

namespace rt {

class Seeker : public Component {
public:
    void setPathCallback(PathCallback callback) { callback_ = std::move(callback); }
    void clearPathCallback() { callback_ = nullptr; }
    bool hasPathCallback() const { return static_cast<bool>(callback_); }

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
    PathRequestId current_ = 0;
    bool warned_ = false;  // the missing path finder is logged once per seeker
};

}  // namespace rt
