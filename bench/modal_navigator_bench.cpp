// The popup navigator's per-frame rescan of a popup of twelve buttons (three rows of four under
// its "Popup" child, a "Background" backdrop beside it), the list unchanged from frame to frame:
//   BM_ModalNavigatorRescan  one Rebuild(false), as every frame of an open popup runs it.
// lists_moved counts the frames after the first in which the navigator's control or highlight
// list changed its storage (0: the rescan fills the lists it made and allocates none).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"
#include "settings/legacy_option_modal_navigator.h"

namespace {

struct PopupScene {
    PopupScene() {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        ui = scene.addSystem<rt::UiSystem>();
        ui->setScreenSize({1280.0f, 720.0f});
        rt::GameObject* canvas = &rt::ui::createCanvas(scene, "Canvas2", 0)->gameObject();
        root = rt::ui::createObject(*canvas, "LocalizationPanel");
        rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::GameObject* popup = rt::ui::createObject(*root, "Popup");
        rt::ui::place(popup, {0.0f, 0.0f}, {1.0f, 1.0f});
        for (int i = 0; i < 12; ++i) {
            rt::GameObject* bt = rt::ui::createObject(*popup, "B" + std::to_string(i));
            rt::ui::place(bt, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f},
                          {200.0f + 250.0f * static_cast<float>(i % 4), 500.0f - 150.0f * static_cast<float>(i / 4)},
                          {200.0f, 100.0f});
            bt->addComponent<rt::Image>();
            bt->addComponent<rt::Button>();
        }
        rt::GameObject* backdrop = rt::ui::createObject(*root, "Background");
        rt::ui::place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f});
        backdrop->addComponent<rt::Image>();
        runner.frames(1);
        game::LegacyOptionModalNavigator::SetActiveFor(root, true, {});
        nav = root->getComponent<game::LegacyOptionModalNavigator>();
        nav->Rebuild(false);  // the first frame's rescan
    }
    ~PopupScene() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    rt::Scene scene{"Bench"};
    rt::Runner runner{scene};
    rt::UiSystem* ui = nullptr;
    rt::GameObject* root = nullptr;
    game::LegacyOptionModalNavigator* nav = nullptr;
};

void BM_ModalNavigatorRescan(benchmark::State& state) {
    PopupScene s;
    const auto* controls = s.nav->Controls().data();
    const auto* cursors = s.nav->cursors.data();
    std::int64_t moved = 0;
    for (auto _ : state) {
        s.nav->Rebuild(false);
        if (s.nav->Controls().data() != controls || s.nav->cursors.data() != cursors) {
            ++moved;
            controls = s.nav->Controls().data();
            cursors = s.nav->cursors.data();
        }
        benchmark::DoNotOptimize(s.nav->currentIndex);
    }
    state.counters["controls"] = static_cast<double>(s.nav->Controls().size());
    state.counters["lists_moved"] = static_cast<double>(moved);
}
BENCHMARK(BM_ModalNavigatorRescan);

}  // namespace
