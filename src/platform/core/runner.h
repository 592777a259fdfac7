// One frame of the game loop: clocks, the main-thread queue, physics steps as the accumulated
// time asks, update, late update, drawing, end of frame, destruction. The app layer calls frame()
// with the measured delta; headless tests call it with a fixed delta so runs repeat exactly.
//
// A save scope (rt::SaveScope) is open from the queue's drain to the end of the frame, so the
// frame's saved-state changes are one commit; before a requested scene reload that commit is
// made and flushed, so the rebuilt scene loads what the frame saved.
#pragma once

#include <functional>

#include "platform/core/scene.h"

namespace rt {

class Runner {
public:
    explicit Runner(Scene& scene) : scene_(scene) {}

    // Advances the clocks by unscaledDelta seconds (cut to Time::kMaxDeltaTime) and runs a frame.
    void frame(float unscaledDelta);
    // Runs n frames of a fixed delta (tests).
    void frames(int n, float delta = 1.0f / 60.0f);

    // Runs before the frame's component calls (input injection).
    void setBeforeFrameHook(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    Scene& scene() { return scene_; }

private:
    Scene& scene_;
    double fixedAccumulator_ = 0.0;
    std::function<void()> beforeFrame_;
};

}  // namespace rt
