/*
 * Counts unfinished work under one mutex; the end() that brings the count to zero wakes
 * waitIdle().
 */
#include "platform/core/background_work.h"

#include <condition_variable>
#include <mutex>

namespace rt {

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::condition_variable& Idle() {
    static std::condition_variable c;
    return c;
}
int& Count() {
    static int n = 0;
    return n;
}
}  // namespace

void BackgroundWork::begin() {
    std::lock_guard lock(Mutex());
    ++Count();
}

void BackgroundWork::end() {
    {
        std::lock_guard lock(Mutex());
        // An unmatched end() leaves zero, since a negative count would not pass waitIdle()'s test.
        if (Count() > 0) --Count();
        if (Count() > 0) return;
    }
    Idle().notify_all();
}

int BackgroundWork::pending() {
    std::lock_guard lock(Mutex());
    return Count();
}

bool BackgroundWork::waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(Mutex());
    // The lock is released while asleep, so end() can get in; a zero count returns true at once.
    return Idle().wait_for(lock, limit, [] { return Count() == 0; });
}

}  // namespace rt
