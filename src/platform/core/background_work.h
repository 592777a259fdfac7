// Work running off the main thread whose result the main thread receives through the
// MainThreadQueue (a cloud request, say). The windowed game never waits for it. A headless run,
// whose frames stand for time rather than take it, waits between frames until no such work is
// pending, so a result arrives at the same frame in every run and a scripted run repeats.
#pragma once

#include <chrono>

namespace rt {

class BackgroundWork {
public:
    // Any thread: one piece of work starts; end() once its result has been posted.
    static void begin();
    static void end();
    static int pending();
    // Waits until nothing is pending or `limit` has passed; true when nothing is pending.
    static bool waitIdle(std::chrono::milliseconds limit);
};

}  // namespace rt
