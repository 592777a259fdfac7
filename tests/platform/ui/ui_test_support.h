// Shared set-up for the UI tests: a scene with a UI system on a 1920x1080 screen, helpers to
// build boxes on a canvas and to feed pointer events frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/ui.h"

namespace uitest {

// Records every pointer event it receives as "<object>:<event>".
class Recorder : public rt::Component,
                 public rt::PointerDownHandler,
                 public rt::PointerUpHandler,
                 public rt::PointerClickHandler,
                 public rt::PointerEnterHandler,
                 public rt::PointerExitHandler,
                 public rt::BeginDragHandler,
                 public rt::DragHandler,
                 public rt::EndDragHandler,
                 public rt::LongPressHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void onPointerDown(rt::PointerData&) override { add("down"); }
    void onPointerUp(rt::PointerData&) override { add("up"); }
    void onPointerClick(rt::PointerData&) override { add("click"); }
    void onPointerEnter(rt::PointerData&) override { add("enter"); }
    void onPointerExit(rt::PointerData&) override { add("exit"); }
    void onBeginDrag(rt::PointerData&) override { add("begindrag"); }
    void onDrag(rt::PointerData& e) override {
        add("drag");
        lastDelta = e.delta;
    }
    void onEndDrag(rt::PointerData&) override { add("enddrag"); }
    void onLongPress(rt::PointerData& e) override {
        add("longpress");
        if (useLongPress) e.use();
    }
    rt::Vec2 lastDelta;
    bool useLongPress = false;

private:
    void add(const char* what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        ui = scene.addSystem<rt::UiSystem>();
        ui->setScreenSize({1920.0f, 1080.0f});
    }

    rt::Canvas* makeCanvas(const std::string& name = "Canvas", int order = 0) {
        rt::Canvas* c = rt::ui::createCanvas(scene, name, order);
        ui->updateLayout();
        return c;
    }

    // A box with an image, its centre at pos (canvas units from the parent's bottom-left corner).
    rt::GameObject* box(rt::GameObject& parent, const std::string& name, rt::Vec2 pos, rt::Vec2 size,
                        rt::Color color = rt::Color::white()) {
        rt::GameObject* go = rt::ui::createObject(parent, name);
        rt::ui::place(go, {0, 0}, {0, 0}, {0.5f, 0.5f}, pos, size);
        go->addComponent<rt::Image>()->setColor(color);
        return go;
    }

    void feed(int id, rt::PointerEvent::Phase phase, rt::Vec2 pos) { ui->events().feed(rt::PointerEvent{id, phase, pos}); }
    void frame() { runner.frame(1.0f / 60.0f); }
    void tap(int id, rt::Vec2 pos) {
        feed(id, rt::PointerEvent::Phase::Began, pos);
        frame();
        feed(id, rt::PointerEvent::Phase::Ended, pos);
        frame();
    }

    rt::Scene scene{"UiTest"};
    rt::Runner runner{scene};
    rt::UiSystem* ui = nullptr;
};

// Fixed-width metrics for layout tests: every character is 0.5 em wide (CJK and Hangul 1 em,
// bold 20 % wider), lines are 1.25 em high with the baseline at 1 em.
class FixedMeasurer final : public rt::TextMeasurer {
public:
    float width(std::string_view s, float size, bool bold) const override {
        float n = 0.0f;
        for (std::size_t i = 0; i < s.size();) {
            char32_t c = rt::nextCodePoint(s, i);
            n += c >= 0x2E80 ? 1.0f : 0.5f;
        }
        return n * size * (bold ? 1.2f : 1.0f);
    }
    float lineHeight(float size, bool) const override { return size * 1.25f; }
    float ascent(float size, bool) const override { return size; }
};

}  // namespace uitest
