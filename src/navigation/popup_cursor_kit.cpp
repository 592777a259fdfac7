#include "navigation/popup_cursor_kit.h"

#include "input/nav_input.h"
#include "input/new_input.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game::nav {

bool IsShown(const rt::GameObject* widget) { return widget && widget->activeInHierarchy(); }

rt::GameObject* ShownAt(const rt::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    rt::GameObject* widget = root->find(path);
    return IsShown(widget) ? widget : nullptr;
}

rt::GameObject* ShownAt(const rt::GameObject* root, std::string_view path, std::string_view fallback) {
    if (rt::GameObject* widget = ShownAt(root, path)) return widget;
    return ShownAt(root, fallback);
}

rt::Button* OwnOrChildButton(rt::GameObject* widget) {
    if (!widget) return nullptr;
    if (rt::Button* own = widget->getComponent<rt::Button>()) return own;
    for (rt::GameObject* child : widget->children())
        if (child && child->activeInHierarchy())
            if (rt::Button* button = child->getComponentInChildren<rt::Button>()) return button;
    return nullptr;
}

bool PressOwnButton(rt::GameObject* widget) {
    if (!IsShown(widget)) return false;
    rt::Button* button = OwnOrChildButton(widget);
    if (!button || !button->interactable() || !button->gameObject().activeInHierarchy()) return false;
    return button->click();
}

bool PopupConfirmPressed() {
    if (TutorialUIHelpers::IsAnyModalOpen()) return false;
    return NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter);
}

bool PopupCancelPressed() { return NavInput::CancelPressed(); }

rt::GameObject* NearestButton(const rt::GameObject* from, rt::Vec2i dir, const std::vector<rt::GameObject*>& candidates) {
    if (!from || candidates.empty() || dir == rt::Vec2i{}) return nullptr;
    std::vector<rt::Vec2> points;
    std::vector<rt::GameObject*> owners;
    points.reserve(candidates.size() + 1);
    owners.reserve(candidates.size() + 1);
    points.push_back(ScreenPos(from));
    owners.push_back(nullptr);
    for (rt::GameObject* c : candidates) {
        if (!c || c == from || !rt::rectOf(c)) continue;
        points.push_back(ScreenPos(c));
        owners.push_back(c);
    }
    const int best = FindNearest(ScoringRule::Button, points, 0, dir);
    return best > 0 ? owners[static_cast<std::size_t>(best)] : nullptr;
}

void PopupHighlight::Ensure(rt::GameObject& host) {
    if (!frame.cursor.get()) {
        frame.cursor.reset();
        frame.Create(host, name);
    }
}

void PopupHighlight::MoveTo(rt::GameObject& host, rt::GameObject* target) {
    if (!target) return;
    Ensure(host);
    frame.MoveTo(target);
}

}  // namespace game::nav
