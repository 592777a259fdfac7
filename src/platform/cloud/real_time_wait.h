// A wait of real time for the cloud layer's own time limits (the longest wait for a provider's
// sign-in), measured on the device clock (rt::Clock::uptimeMillis), so it keeps running while
// the game's time scale is 0 (the start panel holds the game there) and while frames are long.
//
//   rt::cloud::RealTimeWait wait(std::chrono::milliseconds(120000));
//   const bool elapsed = co_await wait.Elapsed();   // true: the time passed; false: cancelled
//
// It is checked at every drain of the main-thread queue (the start of each frame), so it ends in
// the first frame at or after its end; a test moves it on with rt::Clock::overrideUptime. Its
// completion runs on the main thread, never inside the constructor. Destroying it cancels it.
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/core/task.h"

namespace rt::cloud {

class RealTimeWait {
public:
    explicit RealTimeWait(std::chrono::milliseconds length);
    ~RealTimeWait();
    RealTimeWait(const RealTimeWait&) = delete;
    RealTimeWait& operator=(const RealTimeWait&) = delete;

    // Completes with true once the length has passed, with false once cancelled. One awaiter.
    rt::Async<bool> Elapsed() const;
    // Ends the wait now (false); nothing once it has ended.
    void Cancel();
    bool Ended() const;
    // The device-clock time (ms) at which it ends.
    std::int64_t EndsAtMillis() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace rt::cloud
