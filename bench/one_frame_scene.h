// What the benchmarks of one busy frame share: the scene they run in (a data folder of their own,
// a painter that fills no pixel, "MainScene" made current with the clocks reset, and its runner),
// and a component that does the frame's work in its update once armed.
#pragma once

#include <string>

#include "bench_data_folder.h"
#include "null_painter.h"
#include "platform/core/component.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace bench_support {

class OneFrameScene {
public:
    OneFrameScene(const std::string& folderPrefix, bool saveWriter) : data(folderPrefix, saveWriter) {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
    }
    ~OneFrameScene() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    OneFrameScene(const OneFrameScene&) = delete;
    OneFrameScene& operator=(const OneFrameScene&) = delete;

    BenchDataFolder data;  // first made, last gone
    NullPainter painter{rt::Vec2i{960, 540}};
    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
};

// Runs strike() in the first update after `armed` is set, once.
class ArmedStrike : public rt::Component {
public:
    void update() final {
        if (!armed) return;
        armed = false;
        strike();
    }
    bool armed = false;

protected:
    virtual void strike() = 0;
};

}  // namespace bench_support
