/*
 * Collects tasks posted from any thread and runs them, in posting order, on the thread that calls
 * drain. The mutex guards only the shared deque and is not held while a task runs.
 */
#include "platform/core/main_thread_queue.h"

#include <cstddef>
#include <deque>
#include <iterator>
#include <mutex>
#include <utility>

namespace rt {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void MainThreadQueue::post(std::function<void()> task) {
    // Calling an empty std::function would throw in drain.
    if (!task) return;
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
    Queue& q = queue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        // Taking the whole batch lets tasks call post without deadlock; what they post waits for
        // the next drain.
        batch.swap(q.tasks);
    }
    std::size_t ran = 0;
    try {
        for (; ran < batch.size(); ++ran) batch[ran]();
    } catch (...) {
        // The tasks behind the one that threw still run, at the next drain and first in line.
        std::lock_guard lock(q.mutex);
        // If the second of three tasks throws, ran is 1, so only the third goes back, ahead of
        // newer posts. The failed task is dropped.
        q.tasks.insert(q.tasks.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(ran) + 1),
                       std::make_move_iterator(batch.end()));
        throw;
    }
    return ran;
}

std::size_t MainThreadQueue::pending() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.tasks.size();
}

void MainThreadQueue::clear() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.tasks.clear();
}

}  // namespace rt
