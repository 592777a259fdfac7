/*
 * Turns raw input into cursor steps, picks the widget or grid cell a step lands on, and draws the
 * frame around it. Repeat timers, edge gestures and held buttons live in structs the caller owns
 * and passes in on every call, so one navigator can run several side by side. The choosing and
 * timing functions work on plain numbers, while separate readers gather those numbers from the
 * devices and widgets. A press made through InvokeButtonSmart may stay open until
 * ReleaseHeldButton ends it.
 */
#include "navigation/nav_toolkit.h"

#include <algorithm>
#include <cmath>

#include "input/gamepad_manager.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/navigation_cursor_policy.h"
#include "platform/core/game_object.h"
#include "platform/input/gamepad.h"
#include "platform/render/art/art.h"
#include "platform/ui/ui.h"

namespace game::nav {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

rt::Vec2 ToFloat(rt::Vec2i d) { return {static_cast<float>(d.x), static_cast<float>(d.y)}; }

const rt::Gamepad* CurrentPad() {
    const GamepadManager* pads = GamepadManager::Instance();
    return pads ? pads->GetGamepad() : nullptr;
}

bool HeldAny(rt::Key a, rt::Key b) { return NewInput::KHeld(a) || NewInput::KHeld(b); }
bool DownAny(rt::Key a, rt::Key b) { return NewInput::KDown(a) || NewInput::KDown(b); }

}  // namespace

// ------------------------------------------------------------------ direction repeat

float RepeatInterval(RepeatKind kind, int repeats) {
    return kind == RepeatKind::Fixed ? kFixedRepeatInterval : NavInput::GetRepeatInterval(repeats);
}

// Sets the wait before the next repeat. With the accelerating kind, a step that changed nothing
// sets an infinite wait, so holding against an end stops repeating until the timer is set again;
// the fixed kind repeats regardless. holdCount is only read here, so the caller has to advance it.
void ArmAfterMove(RepeatState& s, RepeatKind kind, bool changed, bool firstMove) {
    if (kind == RepeatKind::Accelerating && !changed) {
        s.timer = kInfinity;
        return;
    }
    s.timer = firstMove ? kFirstRepeatDelay : RepeatInterval(kind, s.holdCount);
}

rt::Vec2i StickDirection(rt::Vec2 stick) {
    // The dead zone is tested on the stick's length, not per axis. Past it the larger axis wins,
    // and an exact diagonal such as (0.7, 0.7) goes vertical because the comparison below is
    // strict.
    if (std::sqrt(stick.x * stick.x + stick.y * stick.y) <= kStickThreshold) return {};
    if (std::fabs(stick.x) > std::fabs(stick.y)) return {stick.x > 0.0f ? 1 : -1, 0};
    return {0, stick.y > 0.0f ? 1 : -1};
}

// Yields one axis only: with up and right pressed together the answer is up.
rt::Vec2i FirstDirection(const DirectionKeys& k) {
    if (k.up) return {0, 1};
    if (k.down) return {0, -1};
    if (k.left) return {-1, 0};
    if (k.right) return {1, 0};
    return {};
}

// Other keys held at the same time do not matter: a repeat upwards goes on while up and right are
// both down. A zero direction is never held.
bool DirectionStillHeld(rt::Vec2i dir, const DirectionKeys& held) {
    return (dir.y > 0 && held.up) || (dir.y < 0 && held.down) || (dir.x < 0 && held.left) ||
           (dir.x > 0 && held.right);
}

DirectionKeys KeysPressed(bool arrowsOnly) {
    using rt::Key;
    // The values are positional: up, down, left, right.
    if (arrowsOnly)
        return {NewInput::KDown(Key::UpArrow), NewInput::KDown(Key::DownArrow), NewInput::KDown(Key::LeftArrow),
                NewInput::KDown(Key::RightArrow)};
    return {DownAny(Key::W, Key::UpArrow), DownAny(Key::S, Key::DownArrow), DownAny(Key::A, Key::LeftArrow),
            DownAny(Key::D, Key::RightArrow)};
}

DirectionKeys KeysHeld() {
    using rt::Key;
    return {HeldAny(Key::W, Key::UpArrow), HeldAny(Key::S, Key::DownArrow), HeldAny(Key::A, Key::LeftArrow),
            HeldAny(Key::D, Key::RightArrow)};
}

DirectionKeys DpadPressed() {
    const rt::Gamepad* pad = CurrentPad();
    if (!pad) return {};
    using B = rt::GamepadButton;
    return {pad->wasPressedThisFrame(B::DpadUp), pad->wasPressedThisFrame(B::DpadDown),
            pad->wasPressedThisFrame(B::DpadLeft), pad->wasPressedThisFrame(B::DpadRight)};
}

DirectionKeys DpadHeld() {
    const rt::Gamepad* pad = CurrentPad();
    if (!pad) return {};
    using B = rt::GamepadButton;
    return {pad->isPressed(B::DpadUp), pad->isPressed(B::DpadDown), pad->isPressed(B::DpadLeft),
            pad->isPressed(B::DpadRight)};
}

rt::Vec2 LeftStick() {
    const rt::Gamepad* pad = CurrentPad();
    return pad ? pad->leftStick() : rt::Vec2{};
}

// ------------------------------------------------------------------ choosing a target

int FindNearest(ScoringRule rule, std::span<const rt::Vec2> points, int from, rt::Vec2i dir) {
    // -1 stands for an invalid start, a zero direction and no candidate alike, so callers need a
    // single test.
    if (from < 0 || from >= static_cast<int>(points.size()) || dir == rt::Vec2i{}) return -1;
    const rt::Vec2 origin = points[static_cast<std::size_t>(from)];
    const rt::Vec2 fd = ToFloat(dir);
    const float dirLength = std::sqrt(fd.x * fd.x + fd.y * fd.y);
    int best = -1;
    float bestScore = kInfinity;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const rt::Vec2 d{points[i].x - origin.x, points[i].y - origin.y};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        float score = 0.0f;
        switch (rule) {
        // Distance forward plus twice the sideways offset. Going right, a point at (100, 30)
        // scores 100 + 60 = 160 and loses to one straight ahead at (150, 0), which scores 150.
        case ScoringRule::Button: {
            const float forward = d.x * fd.x + d.y * fd.y;
            if (forward <= 0.1f) continue;
            const float sideways = dir.x != 0 ? d.y : d.x;
            score = forward + 2.0f * std::fabs(sideways);
            break;
        }
        // For a one-axis direction `along` is the cosine of the angle, and 0.3 admits about 72
        // degrees to either side. Going up, an offset of (60, 20) gives 0.32 and passes with score
        // 20 + 120 = 140, while (60, 18) gives 0.29 and is dropped. The length test prevents a
        // division by zero for a widget at the same spot.
        case ScoringRule::ScreenList: {
            if (length <= 0.0f) continue;
            const float along = (d.x * fd.x + d.y * fd.y) / length;
            if (along <= 0.3f) continue;
            score = std::fabs(d.x * fd.x + d.y * fd.y) + 2.0f * std::fabs(fd.y * d.x - fd.x * d.y);
            break;
        }
        // Inside the cone of about 57 degrees only distance counts. Going right, (50, 50) scores
        // 5000 and beats (80, 0) with 6400, although the latter lies straight ahead. Dividing by
        // dirLength keeps the cone equally wide for diagonal directions.
        case ScoringRule::WorldNearest: {
            if (length < std::sqrt(0.001f)) continue;
            const float along = (d.x * fd.x + d.y * fd.y) / (length * dirLength);
            if (along <= 0.55f) continue;
            score = length * length;
            break;
        }
        }
        // The strict comparison lets the earlier entry win a tie.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

rt::Vec2 ScreenPos(const rt::GameObject* widget) {
    // A widget without a rect reports the origin, which callers cannot tell from a real position
    // there.
    if (!widget || !rt::rectOf(widget)) return {};
    return widget->transform().position();
}

// ------------------------------------------------------------------ grids

int CountColumns(ColumnRule rule, const GridFacts& g, int fallback) {
    switch (rule) {
    case ColumnRule::ViewportFit: {
        if (!g.hasLayout) return fallback;
        if (g.fixedColumns) return std::max(1, g.constraintCount);
        const float step = g.cellWidth + g.spacingX;
        if (step <= 0.0f) return fallback;
        // n cells take n widths but only n - 1 gaps, so one gap is added before dividing. Width
        // 620 with cells of 100 and gaps of 10 gives 630 / 110, hence 5 columns. At least 1 is
        // answered because NavigateGrid refuses fewer.
        return std::max(1, static_cast<int>(std::floor((g.width + g.spacingX) / step)));
    }
    case ColumnRule::PaddedFit: {
        // This rule ignores both a fixed column count and `fallback`; without a usable layout it
        // answers 1.
        const float step = g.cellWidth + g.spacingX;
        if (!g.hasLayout || step <= 0.0f) return 1;
        const float inner = g.width - g.paddingLeft - g.paddingRight + g.spacingX;
        return std::max(1, static_cast<int>(std::floor(inner / step)));
    }
    case ColumnRule::FixedOrSix:
        return g.hasLayout && g.fixedColumns ? std::max(1, g.constraintCount) : 6;
    }
    return fallback;
}

GridFacts ReadGridFacts(const rt::GameObject* contents, const rt::GameObject* viewport) {
    GridFacts g;
    const rt::GridLayoutGroup* layout = contents ? contents->getComponent<rt::GridLayoutGroup>() : nullptr;
    if (!layout) return g;
    g.hasLayout = true;
    g.fixedColumns = layout->constraint() == rt::GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = layout->constraintCount();
    g.cellWidth = layout->cellSize().x;
    g.spacingX = layout->spacing().x;
    g.paddingLeft = static_cast<float>(layout->padding().left);
    g.paddingRight = static_cast<float>(layout->padding().right);
    // Without a viewport the width is that of the contents themselves.
    const rt::RectTransform* rect = rt::rectOf(viewport ? viewport : contents);
    g.width = rect ? rect->rect().width : 0.0f;
    return g;
}

// Rows run downwards, so down adds `columns`. With 8 boxes in 3 columns, down from 4 reaches 7,
// but down from 5 would be 8 and answers -1. Nothing wraps or slides onto a shorter row, and a
// horizontal part of `dir` takes precedence over a vertical one.
int NavigateGrid(int current, rt::Vec2i dir, int total, int columns) {
    if (total <= 0 || current < 0 || current >= total || columns < 1) return -1;
    const int col = current % columns;
    if (dir.x > 0) return current + 1 < total && col + 1 < columns ? current + 1 : -1;
    if (dir.x < 0) return col > 0 ? current - 1 : -1;
    if (dir.y < 0) return current + columns < total ? current + columns : -1;
    if (dir.y > 0) return current - columns >= 0 ? current - columns : -1;
    return -1;
}

// Answers the new normalized position (1 is the top, 0 the bottom), or -1 when no scrolling is
// needed. itemY is the item's centre, negative downwards. With content 1000, viewport 400,
// position 1 and a 100 high item at -550, the item spans 500 to 600; the answer 1 - 200 / 600 =
// 0.67 makes the view span 200 to 600, just enough to show it.
float ScrollToShow(float itemY, float itemHeight, float viewport, float content, float normalized) {
    const float range = content - viewport;
    if (range <= 0.0f) return -1.0f;
    const float viewTop = range * (1.0f - normalized);
    const float top = -itemY - itemHeight / 2.0f;
    const float bottom = itemHeight / 2.0f - itemY;
    float next = -1.0f;
    // The top edge is tested first, so an item reaching past both ends of the view is aligned by
    // its top.
    if (top < viewTop) next = 1.0f - top / range;
    else if (bottom > viewport + viewTop) next = 1.0f - (bottom - viewport) / range;
    else return -1.0f;
    return std::clamp(next, 0.0f, 1.0f);
}

void EnsureItemVisible(rt::GameObject* scrollView, const rt::GameObject* item) {
    rt::ScrollRect* scroll = scrollView ? scrollView->getComponent<rt::ScrollRect>() : nullptr;
    const rt::RectTransform* itemRect = rt::rectOf(item);
    if (!scroll || !itemRect || !scroll->content()) return;
    const rt::RectTransform* view = scroll->viewport() ? scroll->viewport() : rt::rectOf(*scrollView);
    if (!view) return;
    const float next = ScrollToShow(itemRect->anchoredPosition().y, itemRect->rect().height, view->rect().height,
                                    scroll->content()->rect().height, scroll->verticalNormalizedPosition());
    // Negative means leave the scroll as it is; 0 is a real position, the bottom.
    if (next >= 0.0f) scroll->setVerticalNormalizedPosition(next);
}

// ------------------------------------------------------------------ edge exits

int UpdateEdgeGesture(EdgeState& s, bool atLeft, bool atRight, const EdgeInput& in, float dt, float threshold,
                      float window) {
    int exit = 0;
    // Hold through an edge.
    const bool holding = (atLeft && in.leftHeld) || (atRight && in.rightHeld);
    if (holding) {
        s.holdTimer += dt;
        // The small tolerance absorbs rounding in the summed frame times, so the hold does not
        // need one more frame. holdActive keeps a continued hold from answering again on later
        // frames.
        if (s.holdTimer >= threshold - 1e-4f && !s.holdActive) {
            s.holdActive = true;
            exit = atLeft && in.leftHeld ? -1 : 1;
        }
    } else {
        s.ResetHold();
    }
    // Double tap.
    if (s.tapPending) {
        // The age grows before this frame's press is looked at. With a window of 0.3 s, a second
        // press after 0.25 s exits, while one after 0.35 s finds the first expired and counts as a
        // new first press.
        s.tapAge += dt;
        if (s.tapAge > window) s.tapPending = false;
    }
    // A press that still has room to move breaks the pair.
    if ((in.leftPressed && !atLeft) || (in.rightPressed && !atRight)) s.tapPending = false;
    const auto tap = [&](int direction, bool pressed, bool at, bool wasAt) {
        // The edge must also have been seen on the previous call, so the press that carries the
        // cursor onto the edge is not taken for the first tap. This relies on being called every
        // frame.
        if (!pressed || !at || !wasAt) return false;
        if (s.tapPending && s.tapDirection == direction) {
            s.tapPending = false;
            // An exit already given by the hold keeps its direction.
            if (exit == 0) exit = direction;
            return true;
        }
        s.tapPending = true;
        s.tapDirection = direction;
        s.tapAge = 0.0f;
        return true;
    };
    // Where one box is both edges, left is tried first, and a tap in the other direction replaces
    // the pending one instead of completing it.
    if (!tap(-1, in.leftPressed, atLeft, s.wasAtLeft)) tap(1, in.rightPressed, atRight, s.wasAtRight);
    s.wasAtLeft = atLeft;
    s.wasAtRight = atRight;
    return exit;
}

EdgeInput ReadEdgeInput() {
    using rt::Key;
    const rt::Vec2 stick = LeftStick();
    const DirectionKeys dpadHeld = DpadHeld();
    const DirectionKeys dpadDown = DpadPressed();
    EdgeInput in;
    // The stick counts as held but never as pressed, so the double tap works only with the keys
    // and the d-pad.
    in.leftHeld = stick.x < -kStickThreshold || dpadHeld.left || HeldAny(Key::A, Key::LeftArrow);
    in.rightHeld = stick.x > kStickThreshold || dpadHeld.right || HeldAny(Key::D, Key::RightArrow);
    in.leftPressed = dpadDown.left || DownAny(Key::A, Key::LeftArrow);
    in.rightPressed = dpadDown.right || DownAny(Key::D, Key::RightArrow);
    return in;
}

// ------------------------------------------------------------------ pressing widgets

bool IsPressable(const rt::GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) return false;
    const rt::Selectable* selectable = widget->getComponent<rt::Selectable>();
    // A widget without a Selectable counts as pressable as long as it is active.
    return !selectable || selectable->interactable();
}

bool InvokeButtonSmart(HeldButton& held, rt::GameObject* widget) {
    if (!widget) return false;
    // Any earlier press ends first, even when the new widget then turns out to be disabled.
    ReleaseHeldButton(held);
    // A disabled button (a locked slot, an unaffordable purchase) answers no touch, so no key.
    if (!IsPressable(widget)) return false;
    // A pointer-down entry takes precedence over a plain click. The widget and its pointer data
    // are kept in `held`, so the matching pointer-up can be sent later with the same data.
    if (rt::EventTrigger* trigger = widget->getComponent<rt::EventTrigger>();
        trigger && trigger->hasEntry(rt::EventTriggerType::PointerDown)) {
        rt::UiSystem* ui = rt::UiSystem::of(widget->scene());
        held.pointer = rt::PointerData(ui ? &ui->events() : nullptr);
        held.widget = widget;
        trigger->invoke(rt::EventTriggerType::PointerDown, held.pointer);
        return true;
    }
    if (rt::Button* button = widget->getComponent<rt::Button>()) return button->click();
    return false;
}

void ReleaseHeldButton(HeldButton& held) {
    rt::GameObject* widget = held.widget.get();
    // Cleared before the handler runs, so a handler that comes back here finds nothing held and
    // cannot send a second pointer-up.
    held.widget.reset();
    if (!widget) return;
    if (rt::EventTrigger* trigger = widget->getComponent<rt::EventTrigger>())
        trigger->invoke(rt::EventTriggerType::PointerUp, held.pointer);
    held.pointer = rt::PointerData(nullptr);
}

bool IsConfirmHeld() {
    const GamepadManager* pads = GamepadManager::Instance();
    if (pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad)
        return pads->GetButton(GamepadManager::DefaultUIMapping.confirm);
    return NewInput::KHeld(rt::Key::Space) || NewInput::KHeld(rt::Key::Enter) || NewInput::KHeld(rt::Key::NumpadEnter);
}

void CollectButtonsRecursive(const rt::GameObject* parent, std::vector<rt::GameObject*>& out, bool skipScrollRect) {
    if (!parent) return;
    for (rt::GameObject* child : parent->children()) {
        // An inactive child hides its whole subtree from the walk, but the state of `parent`
        // itself is not checked.
        if (!child || !child->activeSelf()) continue;
        if (skipScrollRect && child->getComponent<rt::ScrollRect>()) continue;
        // Buttons are listed in hierarchy order, a parent before its children. A disabled button
        // is left out, yet the walk still goes through its children.
        if (const rt::Button* button = child->getComponent<rt::Button>(); button && button->interactable())
            out.push_back(child);
        CollectButtonsRecursive(child, out, skipScrollRect);
    }
}

int CollectPanelButtons(const rt::GameObject* panel, std::vector<rt::GameObject*>& out, const char* defaultName) {
    out.clear();
    CollectButtonsRecursive(panel, out, false);
    // The first match wins. 0 is answered for an unknown name and for an empty list alike, so
    // callers must check `out` before indexing.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i]->name() == defaultName) return static_cast<int>(i);
    return 0;
}

int FindAgain(const std::vector<rt::GameObject*>& list, const rt::GameObject* widget, int oldIndex) {
    if (list.empty()) return -1;
    if (widget) {
        const auto it = std::find(list.begin(), list.end(), widget);
        if (it != list.end()) return static_cast<int>(it - list.begin());
    }
    // When the widget is gone the cursor stays near its old place: old index 4 in a list now 3
    // long becomes 2.
    return std::clamp(oldIndex, 0, static_cast<int>(list.size()) - 1);
}

// ------------------------------------------------------------------ menu tabs

int TabVisualPosition(int tab, int fallback) {
    for (int i = 0; i < 6; ++i)
        if (kTabVisualOrder[i] == tab) return i;
    return fallback;
}

int TabAfterStep(int openTab, int fallback, int dir) {
    // Works in visual places, then converts back to a tab number. One step right from place 5
    // gives 6 and answers -1, so the ends do not wrap.
    const int next = TabVisualPosition(openTab, fallback) + dir;
    return next >= 0 && next < 6 ? kTabVisualOrder[next] : -1;
}

// ------------------------------------------------------------------ the highlight frame

void CursorHighlight::Create(rt::GameObject& host, const char* name) {
    // Calling this again keeps the existing frame.
    if (cursor) return;
    rt::GameObject* frame = rt::ui::createObject(host, name);
    rt::Image* image = frame->addComponent<rt::Image>();
    image->setSprite(rt::Art::sprite("Images/UI/Cursor"));
    image->setType(rt::Image::Type::Sliced);
    image->setColor(rt::Color::white());
    // The frame lies over the widget it marks, so it must not catch the pointer itself.
    image->setRaycastTarget(false);
    rt::Outline* outline = frame->addComponent<rt::Outline>();
    outline->setEffectColor(rt::Color{1.0f, 0.75f, 0.0f, 0.2f});
    outline->setEffectDistance({3.0f, 3.0f});
    rt::RectTransform* rect = rt::rectOf(*frame);
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->setOffsetMin({-kMargin, -kMargin});
    rect->setOffsetMax({kMargin, kMargin});
    rect->setPivot({0.5f, 0.5f});
    frame->setActive(false);
    cursor = frame;
}

void CursorHighlight::MoveTo(rt::GameObject* widget) {
    rt::GameObject* frame = cursor.get();
    // A null widget leaves the highlight where it was; only Hide takes it away.
    if (!widget || !frame) return;
    const bool allowed = NavigationCursorPolicy::IsAllowed();
    // Makes repeated calls cheap while nothing changed. The active state is part of the test so
    // that a change of policy still shows on an unmoved cursor.
    if (target.get() == widget && frame->activeSelf() == allowed && frame->parent() == widget) return;
    // The target is recorded even when the policy keeps the frame invisible, so code that reads it
    // still learns where the cursor stands.
    target = widget;
    frame->setActive(allowed);
    frame->setParent(widget, false);
    frame->setAsLastSibling();
    rt::RectTransform* rect = rt::rectOf(*frame);
    // Anchors at the parent's corners make the frame follow the size of whatever widget it now
    // sits in, reaching kMargin beyond each side.
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->setOffsetMin({-kMargin, -kMargin});
    rect->setOffsetMax({kMargin, kMargin});
}

void CursorHighlight::Hide() {
    // The frame stays a child of the last widget and is only switched off.
    if (rt::GameObject* frame = cursor.get()) frame->setActive(false);
    target.reset();
}

bool CursorHighlight::Showing() const {
    const rt::GameObject* frame = cursor.get();
    // False while the policy suppresses the frame, even though a target is set.
    return frame && frame->activeSelf() && target.get();
}

}  // namespace game::nav
