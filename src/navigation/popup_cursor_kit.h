// What the popup navigators of the treasure chest, the goddess panel and the quest panel share:
// widget look-ups by path that count only shown widgets, pressing a widget's own button (or the
// first one among its children) as a tap would, this frame's confirm (the bound attack key, Enter
// or the pad's attack button) and cancel, the choice of a button by direction over world
// positions, and the highlight frame made again when its last target took it along.
#pragma once

#include <string_view>
#include <vector>

#include "navigation/nav_toolkit.h"
#include "platform/core/math.h"
#include "platform/ui/event_trigger.h"

namespace rt {
class Button;
class GameObject;
}  // namespace rt

namespace game::nav {

// The widget at `path` under `root` when it exists and is active in the hierarchy, else null.
rt::GameObject* ShownAt(const rt::GameObject* root, std::string_view path);
// The first of two paths that gives a shown widget (the scene's two spellings of one button).
rt::GameObject* ShownAt(const rt::GameObject* root, std::string_view path, std::string_view fallback);
bool IsShown(const rt::GameObject* widget);
// Whether the widget exists and carries `name`.
bool IsNamed(const rt::GameObject* widget, std::string_view name);

// The widget's own button, else the first button among its children (shown ones only).
rt::Button* OwnOrChildButton(rt::GameObject* widget);
// Runs that button's click handlers when the widget is shown and the button interactable (a
// disabled button answers no key, as it answers no touch); true when it was pressed.
bool PressOwnButton(rt::GameObject* widget);
// A shown widget whose button (its own, else the first below it) takes a tap.
bool HasUsableButton(rt::GameObject* widget);

// Confirm and cancel of this frame; neither while a tutorial modal is open.
bool PopupConfirmPressed();
bool PopupCancelPressed();

// The candidate chosen from `from` in `dir` by the button rule (forward part over 0.1, forward
// plus twice the sideways part, the first on ties) on world positions, or null. `from` itself and
// missing candidates are never chosen.
rt::GameObject* NearestButton(const rt::GameObject* from, rt::Vec2i dir, const std::vector<rt::GameObject*>& candidates);

// Whether `widget` is in `list` (null never is).
bool Listed(const std::vector<rt::GameObject*>& list, const rt::GameObject* widget);

// Runs every entry of one kind (pointer enter, exit...) of the widget's event trigger with a fresh
// pointer event, as a mouse pointer would; a widget without a trigger is skipped.
void SendPointerEvent(rt::GameObject* widget, rt::EventTriggerType type);

// Shifts the contents of the scroll view above `target` so that the target lies inside the
// view, on each axis the view scrolls (world corners, the view's own rectangle without a
// viewport), and stops the view's inertia; nothing when no shift is needed.
void KeepInScrollView(rt::GameObject* target);

// The highlight of one popup navigator, made under `host` on first use and again when the widget
// it stood on was destroyed with it.
struct PopupHighlight {
    CursorHighlight frame;
    const char* name = "";
    void Ensure(rt::GameObject& host);
    void MoveTo(rt::GameObject& host, rt::GameObject* target);
    void Hide() { frame.Hide(); }
    rt::GameObject* Target() const { return frame.target.get(); }
    bool Showing() const { return frame.Showing(); }
};

}  // namespace game::nav
