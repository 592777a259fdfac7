// Building and finding widget trees in code.
//
//   rt::Canvas* canvas = rt::ui::createCanvas(scene, "Canvas", 0);
//   rt::GameObject* panel = rt::ui::createObject(canvas->gameObject(), "NormalPanel");
//   rt::ui::place(panel, {0, 0}, {1, 1});                       // stretch over the canvas
//   auto* bt = rt::ui::createObject(*panel, "AttackBt");
//   rt::ui::place(bt, {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {200, 200});  // bottom-right corner
//   bt->addComponent<rt::Image>()->setColor(rt::Color::red());
//   bt->addComponent<rt::Button>()->onClick().addListener([] { ... });
//   rt::Button* same = rt::findComponent<rt::Button>(scene, "Canvas/NormalPanel/AttackBt");
#pragma once

#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "platform/ui/alignment.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace rt::ui {

// An object with a RectTransform (under parent, or a root).
GameObject* createObject(Scene& scene, std::string name, GameObject* parent = nullptr);
inline GameObject* createObject(GameObject& parent, std::string name) {
    return createObject(parent.scene(), std::move(name), &parent);
}

// The direct child of that name, given a RectTransform when it has none; created when missing.
GameObject* ensureChild(GameObject& parent, std::string_view name);

// An overlay canvas scaled for a 1920x1080 reference (match 0: width), drawn in sortOrder.
Canvas* createCanvas(Scene& scene, std::string name, int sortOrder = 0);
// A world-space canvas at the origin with unit scale.
Canvas* createWorldCanvas(Scene& scene, std::string name, Vec2 size = {100.0f, 100.0f});

// The object's image (added when missing) as a plain coloured plate; `hits` says whether it takes
// pointer hits (a modal backdrop or a button's face does, a decoration does not).
Image* plate(GameObject& go, Color color, bool hits);

// The text child `name` of `parent` (made when missing) filling it: bold, on one line, with a thin
// black outline, taking no pointer hits.
Text* label(GameObject& parent, std::string_view name, float size, Alignment align);

// The text child `name` of `parent` (made when missing) centred at `pos` with `sizeDelta`: bold,
// white, centred, wrapping, rich text, with a thin black outline, taking no pointer hits (the
// panels' titles, counts and button labels).
Text* panelLabel(GameObject& parent, std::string_view name, float size, Vec2 pos, Vec2 sizeDelta);

// Sets a rectangle's placement in one call; returns it.
RectTransform* place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot = {0.5f, 0.5f},
                     Vec2 anchoredPosition = {}, Vec2 sizeDelta = {});

}  // namespace rt::ui
