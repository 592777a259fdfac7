// Work handed to the main thread from any thread (the save writer's results, say). post() may be
// called from any thread; the tasks run on the main thread, in the order they were posted, when
// the runner drains the queue: once per frame, at the start of Runner::frame (inside the frame's
// save scope, before any component call of the frame).
#pragma once

#include <cstddef>
#include <functional>

namespace rt {

class MainThreadQueue {
public:
    // Thread-safe. A task never runs inside post().
    static void post(std::function<void()> task);
    // Main thread: runs every task posted before this call, in order. A task posted while the
    // queue drains waits for the next drain. Returns how many tasks ran.
    static std::size_t drain();
    // Tasks waiting (any thread).
    static std::size_t pending();
    // Drops every waiting task without running it (tests).
    static void clear();
};

}  // namespace rt
