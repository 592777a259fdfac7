#include "platform/core/runner.h"

#include "platform/core/main_thread_queue.h"
#include "platform/core/save_scope.h"
#include "platform/core/time.h"

namespace rt {

void Runner::frame(float unscaledDelta) {
    Time::State& t = Time::state();
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    if (unscaledDelta > Time::kMaxDeltaTime) unscaledDelta = Time::kMaxDeltaTime;

    t.frameCount += 1;
    t.unscaledDeltaTime = unscaledDelta;
    t.unscaledTime += unscaledDelta;
    t.deltaTime = unscaledDelta * t.timeScale;

    // Everything the frame changes in saved state is one commit, made when this scope closes
    // after the end of the frame. Work posted to the main thread runs first, inside it.
    SaveScope saveScope(SaveScope::Kind::Frame);
    MainThreadQueue::drain();

    if (beforeFrame_) beforeFrame_();
    scene_.runBeginFrame();

    // Physics steps: game time advances in fixed steps first, then to the frame's end.
    fixedAccumulator_ += t.deltaTime;
    const double frameEnd = t.time + t.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7 && steps < 16) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        t.fixedTime += Time::kFixedDeltaTime;
        t.fixedStepCount += 1;
        t.time = t.fixedTime < frameEnd ? t.fixedTime : frameEnd;
        t.inFixedStep = true;
        scene_.runFixedStep();
        t.inFixedStep = false;
        ++steps;
    }
    if (steps == 16) fixedAccumulator_ = 0.0;  // far behind: drop the backlog rather than spiral
    t.time = frameEnd;

    scene_.runUpdate();
    scene_.runLateUpdate();
    scene_.runRender();
    if (scene_.reloadPending()) {
        // The rebuilt scene loads the saved files: what this frame changed is on the device first.
        saveScope.close();
        SaveScope::flush();
        SaveScope endOfFrame(SaveScope::Kind::Frame);
        scene_.runEndOfFrame();
        return;
    }
    scene_.runEndOfFrame();
}

void Runner::frames(int n, float delta) {
    for (int i = 0; i < n; ++i) frame(delta);
}

}  // namespace rt
