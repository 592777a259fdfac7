/*
 * Keeps at most one request waiting at the path finder and passes its answer first to the slot,
 * then to the listeners in the order they were added. A nonzero current_ marks the waiting
 * request.
 */
#include "platform/path/seeker.h"

#include <algorithm>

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
    // Naming this seeker as owner matters: the finder drops the request when the seeker is
    // destroyed, so the captured pointer is not called afterwards.
    current_ = finder->startPath(start, end, [this](const Path& p) { completed(p); }, this);
    return true;
}

void Seeker::cancelCurrentPath() {
    if (current_ == 0) return;
    if (PathFinder* finder = scene().system<PathFinder>()) finder->cancel(current_);
    current_ = 0;
}

int Seeker::addPathCallback(PathCallback callback) {
    const int id = nextListedId_++;
    listed_.emplace_back(id, std::move(callback));
    return id;
}

bool Seeker::removePathCallback(int id) {
    const auto it = std::find_if(listed_.begin(), listed_.end(), [id](const auto& p) { return p.first == id; });
    if (it == listed_.end()) return false;
    listed_.erase(it);
    return true;
}

bool Seeker::hasListedPathCallback(int id) const {
    return std::any_of(listed_.begin(), listed_.end(), [id](const auto& p) { return p.first == id; });
}

void Seeker::completed(const Path& path) {
    // Cleared before any callback runs, so one that starts a new path keeps its new id.
    current_ = 0;
    // Copies: a callback may replace or clear the slot, or add and remove listeners, while it runs.
    if (PathCallback callback = callback_) callback(path);
    if (listed_.empty()) return;
    // The ids are fixed up front. With listeners 1, 2 and 3, if 1 removes 2 and adds 4, only 1 and
    // 3 get this answer.
    std::vector<int> ids;
    ids.reserve(listed_.size());
    for (const auto& [id, fn] : listed_) ids.push_back(id);
    for (int id : ids) {
        const auto it = std::find_if(listed_.begin(), listed_.end(), [id](const auto& p) { return p.first == id; });
        if (it == listed_.end()) continue;  // removed by an earlier listener
        PathCallback fn = it->second;
        if (fn) fn(path);
    }
}

}  // namespace rt
