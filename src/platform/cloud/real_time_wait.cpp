#include "platform/cloud/real_time_wait.h"

#include <utility>

#include "platform/core/main_thread_queue.h"
#include "platform/core/time.h"

namespace rt::cloud {

struct RealTimeWait::State {
    std::int64_t endsAt = 0;
    rt::AsyncSource<bool> done;
};

namespace {
// One check a drain: ends the wait when its time has come, else looks again at the next drain.
// The queue holds the state only weakly, so a wait that was cancelled and dropped is let go.
void Check(const std::weak_ptr<RealTimeWait::State>& weak) {
    const std::shared_ptr<RealTimeWait::State> state = weak.lock();
    if (!state || state->done.finished()) return;
    if (rt::Clock::uptimeMillis() >= state->endsAt) {
        state->done.complete(true);
        return;
    }
    rt::MainThreadQueue::post([weak] { Check(weak); });
}
}  // namespace

RealTimeWait::RealTimeWait(std::chrono::milliseconds length) : state_(std::make_shared<State>()) {
    const std::int64_t ms = length.count() < 0 ? 0 : static_cast<std::int64_t>(length.count());
    state_->endsAt = rt::Clock::uptimeMillis() + ms;
    std::weak_ptr<State> weak = state_;
    rt::MainThreadQueue::post([weak] { Check(weak); });
}

RealTimeWait::~RealTimeWait() { Cancel(); }

rt::Async<bool> RealTimeWait::Elapsed() const { return state_->done.async(); }

void RealTimeWait::Cancel() { state_->done.complete(false); }

bool RealTimeWait::Ended() const { return state_->done.finished(); }

std::int64_t RealTimeWait::EndsAtMillis() const { return state_->endsAt; }

}  // namespace rt::cloud
