#include "platform/path/seeker.h"

#include "platform/core/log.h"

namespace rt {

bool Seeker::startPath(Vec2 start, Vec2 end) {
    if (!isActiveAndEnabled()) return false;
    PathFinder* finder = scene().system<PathFinder>();
    if (!finder) {
        if (!warned_) Log::warning("[Path] " + name() + " asked for a path, but the scene has no path finder");
        warned_ = true;
        return false;
    }
    cancelCurrentPath();
    current_ = finder->startPath(start, end, [this](const Path& p) { completed(p); }, this);
    return true;
}

void Seeker::cancelCurrentPath() {
    if (current_ == 0) return;
    if (PathFinder* finder = scene().system<PathFinder>()) finder->cancel(current_);
    current_ = 0;
}

void Seeker::completed(const Path& path) {
    current_ = 0;
    // A copy: the callback may replace or clear the slot while it runs.
    if (PathCallback callback = callback_) callback(path);
}

}  // namespace rt
