// Records when each watched condition first holds while a test world runs fixed frames, from
// the start of the recording. World has `world.runner` and `Now()` (seconds of game time).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

template <class World>
class FrameTimeline {
public:
    FrameTimeline(World& w, float frame) : w_(w), frame_(frame), start_(w.Now()) {}
    void Watch(const char* name, std::function<bool()> when) { marks_.push_back({name, std::move(when), {}}); }
    // Runs frames; `each` (when given) runs after every frame with the seconds since the start.
    void Run(float seconds, const std::function<void(double)>& each = {}) {
        const int n = static_cast<int>(seconds / frame_);
        for (int i = 0; i < n; ++i) {
            w_.world.runner.frames(1, frame_);
            for (Mark& m : marks_)
                if (!m.at && m.when()) m.at = w_.Now() - start_;
            if (each) each(w_.Now() - start_);
        }
    }
    // Seconds from the start until the mark first held; -1 when it never did.
    double At(const char* name) const {
        for (const Mark& m : marks_)
            if (std::string(m.name) == name) return m.at.value_or(-1.0);
        return -1.0;
    }

private:
    struct Mark {
        const char* name;
        std::function<bool()> when;
        std::optional<double> at;
    };
    World& w_;
    float frame_;
    double start_;
    std::vector<Mark> marks_;
};

}  // namespace game::test
