// One frame of a HUD-sized UI: 100 labels, 60 images and 20 buttons on an overlay canvas, drawn
// headless. Unchanged widgets should cost only their quads (no layout, no text rendering).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sdl_painter.h"
#include "platform/ui/ui.h"

namespace {

// A headless 960 x 540 painter with a scene, its UI system and an overlay "Canvas".
struct HudScene {
    HudScene() {
        rt::Time::reset();
        painter = rt::SdlPainter::createHeadless(960, 540);
        if (!painter) return;
        ui = scene.addSystem<rt::UiSystem>(painter.get());
        canvas = rt::ui::createCanvas(scene, "Canvas");
    }
    std::unique_ptr<rt::SdlPainter> painter;
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::UiSystem* ui = nullptr;
    rt::Canvas* canvas = nullptr;
};

// The HUD's 100 labels under `parent`, a third of them with a coloured run.
std::vector<rt::Text*> addLabels(rt::GameObject& parent) {
    std::vector<rt::Text*> labels;
    for (int i = 0; i < 100; ++i) {
        rt::GameObject* go = rt::ui::createObject(parent, "Text" + std::to_string(i));
        rt::ui::place(go, {0, 0}, {0, 0}, {0, 0}, {20.0f + (i % 10) * 180, 20.0f + (i / 10) * 100}, {170, 40});
        auto* t = go->addComponent<rt::Text>();
        t->setFontSize(28);
        t->setText(i % 3 == 0 ? "<color=#FFD700>1,250</color> Gold" : "체력 " + std::to_string(i));
        labels.push_back(t);
    }
    return labels;
}

void BM_HudFrame(benchmark::State& state) {
    HudScene hud;
    if (!hud.painter) {
        state.SkipWithError("no headless painter");
        return;
    }
    rt::GameObject* panel = rt::ui::createObject(hud.canvas->gameObject(), "NormalPanel");
    rt::ui::place(panel, {0, 0}, {1, 1});
    addLabels(*panel);
    for (int i = 0; i < 60; ++i) {
        rt::GameObject* go = rt::ui::createObject(*panel, "Icon" + std::to_string(i));
        rt::ui::place(go, {0, 0}, {0, 0}, {0.5f, 0.5f}, {40.0f + (i % 12) * 150, 60.0f + (i / 12) * 200}, {64, 64});
        go->addComponent<rt::Image>()->setColor(rt::Color::rgb8(40 + i, 120, 200));
    }
    for (int i = 0; i < 20; ++i) {
        rt::GameObject* go = rt::ui::createObject(*panel, "Bt" + std::to_string(i));
        rt::ui::place(go, {1, 0}, {1, 0}, {1, 0}, {-20.0f - (i % 5) * 130, 20.0f + (i / 5) * 130}, {120, 120});
        go->addComponent<rt::Image>();
        go->addComponent<rt::Button>()->onClick().addListener([] {});
    }
    hud.runner.frames(3, 1.0f / 60);
    for (auto _ : state) hud.runner.frame(1.0f / 60);
    state.counters["pieces"] = static_cast<double>(hud.ui->text().cachedPieces());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// The HUD frame's 100 labels alone, with state.range(0) of them showing a new number every frame
// (timers, counters): drawing from the labels' caches, and what a change costs on top (a new
// layout, a composed picture, new runs rasterised).
void BM_HudLabels(benchmark::State& state) {
    HudScene hud;
    if (!hud.painter) {
        state.SkipWithError("no headless painter");
        return;
    }
    const std::vector<rt::Text*> labels = addLabels(hud.canvas->gameObject());
    hud.runner.frames(3, 1.0f / 60);
    const int changing = static_cast<int>(state.range(0));
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int i = 0; i < changing; ++i) labels[static_cast<std::size_t>(i) * 10]->setText(std::to_string(tick % 1000 + i));
        hud.runner.frame(1.0f / 60);
    }
}
BENCHMARK(BM_HudLabels)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
