/*
 * Null-tolerant look-ups, button presses and direction choice for popup navigators, together with
 * the highlight frame they move about. The free functions keep no state: a navigator finds its
 * widgets, asks NearestButton for the next one and passes the result to PopupHighlight::MoveTo.
 * Pressing and the usability test share OwnOrChildButton, so both look at the same button.
 * PopupHighlight holds the state that lasts between frames, and it makes its frame when a real
 * target first arrives.
 */
#include "navigation/popup_cursor_kit.h"

#include <algorithm>
#include <cmath>

#include "input/nav_input.h"
#include "input/new_input.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"
#include "navigation/shop_cursor_kit.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game::nav {

bool IsShown(const rt::GameObject* widget) { return widget && widget->activeInHierarchy(); }

bool IsNamed(const rt::GameObject* widget, std::string_view name) { return widget && widget->name() == name; }

rt::GameObject* ShownAt(const rt::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    rt::GameObject* widget = root->find(path);
    return IsShown(widget) ? widget : nullptr;
}

rt::GameObject* ShownAt(const rt::GameObject* root, std::string_view path, std::string_view fallback) {
    if (rt::GameObject* widget = ShownAt(root, path)) return widget;
    return ShownAt(root, fallback);
}

// An own button wins even when it is not interactable; the children are then not tried, so a
// disabled widget does not pass the tap on to a button below it.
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

bool HasUsableButton(rt::GameObject* widget) {
    if (!IsShown(widget)) return false;
    const rt::Button* button = OwnOrChildButton(widget);
    return button && button->interactable();
}

bool PopupConfirmPressed() {
    if (TutorialUIHelpers::IsAnyModalOpen()) return false;
    return NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter);
}

bool PopupCancelPressed() { return NavInput::CancelPressed(); }

// Slot 0 of both lists belongs to `from`, with a null owner, so an index above 0 is a real choice.
// Candidates {A, null, from, B} give points {from, A, B} and owners {null, A, B}; a result of 2
// means B.
rt::GameObject* NearestButton(const rt::GameObject* from, rt::Vec2i dir, const std::vector<rt::GameObject*>& candidates) {
    if (!from || candidates.empty() || dir == rt::Vec2i{}) return nullptr;
    std::vector<rt::Vec2> points;
    std::vector<rt::GameObject*> owners;
    points.reserve(candidates.size() + 1);
    owners.reserve(candidates.size() + 1);
    points.push_back(ScreenPos(from));
    owners.push_back(nullptr);
    for (rt::GameObject* c : candidates) {
        // Skipping before both pushes keeps points and owners aligned index by index.
        if (!c || c == from || !rt::rectOf(c)) continue;
        points.push_back(ScreenPos(c));
        owners.push_back(c);
    }
    const int best = FindNearest(ScoringRule::Button, points, 0, dir);
    return best > 0 ? owners[static_cast<std::size_t>(best)] : nullptr;
}

bool Listed(const std::vector<rt::GameObject*>& list, const rt::GameObject* widget) {
    return widget && std::find(list.begin(), list.end(), widget) != list.end();
}

void SendPointerEvent(rt::GameObject* widget, rt::EventTriggerType type) {
    rt::EventTrigger* trigger = widget ? widget->getComponent<rt::EventTrigger>() : nullptr;
    if (!trigger || !trigger->hasEntry(type)) return;
    rt::UiSystem* ui = rt::UiSystem::of(widget->scene());
    rt::PointerData pointer(ui ? &ui->events() : nullptr);
    trigger->invoke(type, pointer);
}

namespace {

// Taking minima and maxima makes the corner order irrelevant: corners (3,1), (3,4), (8,4), (8,1)
// give x 3, y 1, width 5, height 3.
rt::Rect WorldBounds(const rt::RectTransform& r) {
    const auto c = r.worldCorners();
    float minX = c[0].x, minY = c[0].y, maxX = c[0].x, maxY = c[0].y;
    for (const rt::Vec2& p : c) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

void KeepInScrollView(rt::GameObject* target) {
    rt::GameObject* scrollView = ScrollViewOf(target);
    rt::ScrollRect* scroll = scrollView ? scrollView->getComponent<rt::ScrollRect>() : nullptr;
    const rt::RectTransform* item = target ? rt::rectOf(*target) : nullptr;
    rt::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!scroll || !item || !content) return;
    const rt::RectTransform* view = scroll->viewport() ? scroll->viewport() : rt::rectOf(*scrollView);
    if (!view) return;
    const rt::Rect it = WorldBounds(*item);
    const rt::Rect vp = WorldBounds(*view);
    float dy = 0.0f, dx = 0.0f;
    if (scroll->vertical()) {
        // With a view from y 100 to 300 and an item from 280 to 340, dy is 300 - 340 = -40. An
        // item that sticks out at both ends is aligned by its low edge, since that test comes
        // first.
        if (it.y < vp.y) dy = vp.y - it.y;
        else if (it.y + it.height > vp.y + vp.height) dy = (vp.y + vp.height) - (it.y + it.height);
    }
    if (scroll->horizontal()) {
        if (it.x < vp.x) dx = vp.x - it.x;
        else if (it.x + it.width > vp.x + vp.width) dx = (vp.x + vp.width) - (it.x + it.width);
    }
    // Returning here also leaves the view's velocity alone, so moving between visible items does
    // not halt a running scroll.
    if (std::fabs(dx) < 0.01f && std::fabs(dy) < 0.01f) return;
    // World units to the units of the contents' parent.
    float scale = 1.0f;
    const rt::GameObject* parentGo = content->gameObject().parent();
    if (const rt::RectTransform* parent = parentGo ? rt::rectOf(*parentGo) : nullptr) {
        const rt::Rect pw = WorldBounds(*parent);
        // A parent 1000 units high that covers 500 world units gives 0.5, so a world shift of -40
        // becomes -80. The height ratio serves both axes, and a zero height keeps the scale at 1.
        if (parent->rect().height > 0.0f && pw.height > 0.0f) scale = pw.height / parent->rect().height;
    }
    const rt::Vec2 at = content->anchoredPosition();
    content->setAnchoredPosition({at.x + dx / scale, at.y + dy / scale});
    scroll->setVelocity({0.0f, 0.0f});
}

void PopupHighlight::Ensure(rt::GameObject& host) {
    if (!frame.cursor.get()) {
        frame.cursor.reset();
        frame.Create(host, name);
    }
}

void PopupHighlight::MoveTo(rt::GameObject& host, rt::GameObject* target) {
    // A null target leaves the frame as it is, neither created nor hidden; a navigator without a
    // target has to call Hide itself.
    if (!target) return;
    Ensure(host);
    frame.MoveTo(target);
}

}  // namespace game::nav
