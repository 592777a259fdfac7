// The shared operations of the menu navigators, written once with the navigators' variants as
// parameters: the repeat of a held direction (fixed or accelerating), reading a direction from
// the keys and the stick, choosing a target in a direction (three scoring rules), grid columns
// and grid steps, the edge exits by holding or double tapping, pressing a widget as a touch would
// (with press-and-hold), gathering buttons, keeping a grid cell scrolled into view and the
// highlight frame.
//
// A direction is (x, y): x -1 left, 0, +1 right; y +1 up, 0, -1 down. Menus pause the game, so
// every timer here is fed real frame time by its caller.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/event_handlers.h"

namespace rt {
class GameObject;
class RectTransform;
}  // namespace rt

namespace game::nav {

// ------------------------------------------------------------------ direction repeat

// Fixed: the first repeat after 0.35 s, then every 0.1 s whatever the move did. Accelerating:
// the first after 0.35 s, then NavInput::GetRepeatInterval of the repeats so far; a move that
// changed nothing stops the repeat until the direction is released or changed.
enum class RepeatKind { Fixed, Accelerating };

inline constexpr float kFirstRepeatDelay = 0.35f;
inline constexpr float kFixedRepeatInterval = 0.1f;
inline constexpr float kStickThreshold = 0.5f;

// One held direction (a key or the stick).
struct RepeatState {
    bool held = false;
    rt::Vec2i lastDir{};
    float timer = 0.0f;  // seconds to the next repeat (infinity: blocked)
    int holdCount = 0;   // repeats so far
    void Reset() { *this = RepeatState{}; }
};

// The interval after the n-th repeat (n from 1) of a kind.
float RepeatInterval(RepeatKind kind, int repeats);

// Arms the timer after a move made now: the first delay, or after a repeat the kind's interval;
// an accelerating move that changed nothing blocks the repeat.
void ArmAfterMove(RepeatState& s, RepeatKind kind, bool changed, bool firstMove);

// A direction pressed this frame: stored, held, and the move made at once.
template <class Move>
void PressDirection(RepeatState& s, RepeatKind kind, rt::Vec2i dir, Move&& move) {
    s.lastDir = dir;
    s.held = true;
    s.holdCount = 0;
    const bool changed = move(dir);
    ArmAfterMove(s, kind, changed, true);
}

// A frame without a new press: while `stillHeld`, the timer runs down by `dt` and the move
// repeats when it reaches 0; a released direction ends the hold.
template <class Move>
void HoldDirection(RepeatState& s, RepeatKind kind, bool stillHeld, float dt, Move&& move) {
    if (!s.held) return;
    if (!stillHeld) {
        s.held = false;
        s.holdCount = 0;
        return;
    }
    s.timer -= dt;
    if (s.timer > 1e-4f) return;
    ++s.holdCount;
    const bool changed = move(s.lastDir);
    ArmAfterMove(s, kind, changed, false);
}

// The stick's step: none at or under half its travel; horizontal when |x| > |y|, else vertical
// (so exactly 45 degrees reads vertical).
rt::Vec2i StickDirection(rt::Vec2 stick);

// One frame of the stick: at rest it ends the hold; a new direction (or a fresh push) moves at
// once, the same direction held repeats.
template <class Move>
void HandleStickRepeat(RepeatState& s, RepeatKind kind, rt::Vec2 stick, float dt, Move&& move) {
    const rt::Vec2i dir = StickDirection(stick);
    if (dir == rt::Vec2i{}) {
        s.held = false;
        s.holdCount = 0;
        return;
    }
    if (!s.held || dir != s.lastDir) {
        PressDirection(s, kind, dir, move);
        return;
    }
    HoldDirection(s, kind, true, dt, move);
}

// The four directions' keys (or buttons) in one frame.
struct DirectionKeys {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};
// One direction from keys pressed together: up before down before left before right.
rt::Vec2i FirstDirection(const DirectionKeys& pressed);
// Whether the keys of a direction are still down.
bool DirectionStillHeld(rt::Vec2i dir, const DirectionKeys& held);

// This frame's keyboard: W / Up, S / Down, A / Left, D / Right (arrowsOnly: the arrows alone).
DirectionKeys KeysPressed(bool arrowsOnly = false);
DirectionKeys KeysHeld();
// This frame's d-pad of the current pad.
DirectionKeys DpadPressed();
DirectionKeys DpadHeld();
rt::Vec2 LeftStick();

// One frame of the keyboard's four directions (KeysPressed / KeysHeld): a key pressed now moves
// at once, the same direction held repeats, a released one ends the hold.
template <class Move>
void HandleKeyRepeat(RepeatState& s, RepeatKind kind, float dt, Move&& move) {
    const rt::Vec2i dir = FirstDirection(KeysPressed());
    if (dir != rt::Vec2i{}) {
        PressDirection(s, kind, dir, move);
        return;
    }
    HoldDirection(s, kind, DirectionStillHeld(s.lastDir, KeysHeld()), dt, move);
}

// One frame of the pad: a d-pad press makes one step (the stick's state it primes ends in the
// next frame when the stick is at rest); without one, the left stick's repeat.
template <class Move>
void HandlePadRepeat(RepeatState& s, RepeatKind kind, float dt, Move&& move) {
    const rt::Vec2i dpad = FirstDirection(DpadPressed());
    if (dpad != rt::Vec2i{}) {
        PressDirection(s, kind, dpad, move);
        return;
    }
    HandleStickRepeat(s, kind, LeftStick(), dt, move);
}

// ------------------------------------------------------------------ choosing a target

// Lower scores win; on equal scores the earlier candidate stays chosen.
//  Button: forward part f = d . dir (raw integers), skipped when f <= 0.1; score f + 2 |sideways|
//          (sideways d.y for a horizontal dir, else d.x).
//  ScreenList: unit u of d, skipped when u . dir <= 0.3; score |d . dir| + 2 |dir x d|.
//  WorldNearest: skipped closer than sqrt(0.001) or when u . dir <= 0.55; score |d|^2.
enum class ScoringRule { Button, ScreenList, WorldNearest };

// The index of the best candidate seen from points[from] in `dir`, or -1 (none qualifies, or
// `from` outside the list). `from` itself is never chosen.
int FindNearest(ScoringRule rule, std::span<const rt::Vec2> points, int from, rt::Vec2i dir);

// The screen point of a widget (its world position on an overlay canvas); (0, 0) without a
// rectangle.
rt::Vec2 ScreenPos(const rt::GameObject* widget);

// ------------------------------------------------------------------ grids

// What a grid's column count is computed from.
struct GridFacts {
    bool hasLayout = false;
    bool fixedColumns = false;  // constrained to a fixed column count
    int constraintCount = 0;
    float width = 0.0f;         // the viewport's (or contents') width
    float cellWidth = 0.0f;
    float spacingX = 0.0f;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
};
//  ViewportFit: the fixed count, else floor((width + spacing) / (cell + spacing)), at least 1.
//  PaddedFit: floor((width - padding + spacing) / (cell + spacing)), at least 1; 1 without a
//             layout or a positive cell + spacing; the fixed count is not looked at.
//  FixedOrSix: the fixed count, else 6.
enum class ColumnRule { ViewportFit, PaddedFit, FixedOrSix };
int CountColumns(ColumnRule rule, const GridFacts& g, int fallback);
// The facts of a grid layout on `contents`, measured against `viewport` (the contents when none).
GridFacts ReadGridFacts(const rt::GameObject* contents, const rt::GameObject* viewport);

// One step in a grid of `total` cells in rows of `columns`: the new index, or -1 when the step
// leaves the grid (or total is 0, or current is outside it). A step with x set is horizontal.
int NavigateGrid(int current, rt::Vec2i dir, int total, int columns);

// The vertical normalised scroll position that shows an item (anchored y and height inside the
// contents) in a viewport of height `viewport` over contents of `content`, or -1 when nothing
// needs to change.
float ScrollToShow(float itemY, float itemHeight, float viewport, float content, float normalized);
// Keeps a cell of a scroll view's contents in view (scroll-position form).
void EnsureItemVisible(rt::GameObject* scrollView, const rt::GameObject* item);

// ------------------------------------------------------------------ edge exits

struct EdgeInput {
    bool leftHeld = false;
    bool rightHeld = false;
    bool leftPressed = false;   // d-pad, A or Left arrow pressed this frame (not the stick)
    bool rightPressed = false;
};
struct EdgeState {
    float holdTimer = 0.0f;
    bool holdActive = false;
    float tapAge = 0.0f;
    int tapDirection = 0;
    bool tapPending = false;
    bool wasAtLeft = false;
    bool wasAtRight = false;
    void ResetHold() {
        holdTimer = 0.0f;
        holdActive = false;
    }
};
inline constexpr float kEdgeHoldThreshold = 0.5f;
inline constexpr float kDoubleTapWindow = 0.3f;

// One frame of the gestures: -1 for a left exit, +1 for a right exit, 0 for none. A hold through
// an edge exits once per hold; two taps at the edge (the first made while already there) within
// the window exit too. `atLeft` / `atRight` describe the cursor this frame.
int UpdateEdgeGesture(EdgeState& s, bool atLeft, bool atRight, const EdgeInput& in, float dt,
                      float threshold = kEdgeHoldThreshold, float window = kDoubleTapWindow);
// This frame's edge input from the keys, the d-pad and the stick.
EdgeInput ReadEdgeInput();

// ------------------------------------------------------------------ pressing widgets

// Whether a widget would answer a touch: active in the hierarchy, and when it carries a
// selectable (a button), that one is interactable.
bool IsPressable(const rt::GameObject* widget);

// The widget pressed with a pointer-down and held until the confirm is released.
struct HeldButton {
    rt::Ref<rt::GameObject> widget;
    rt::PointerData pointer{nullptr};
    bool Held() const { return widget.get() != nullptr; }
};
// Presses a widget as a touch would: a held one is released first; a widget that does not answer
// touches (IsPressable) does nothing; a pointer-down entry of its event trigger is sent a fresh
// pointer event and the widget is held, else its button is clicked. True when something acted.
bool InvokeButtonSmart(HeldButton& held, rt::GameObject* widget);
// Sends pointer-up to the held widget (when it still exists) and forgets it.
void ReleaseHeldButton(HeldButton& held);
// Confirm is held: in gamepad mode the UI confirm button, else Space or Enter.
bool IsConfirmHeld();

// Depth first over the children: a child switched off is skipped with its subtree, so is one
// with a scroll view when `skipScrollRect`; a child with an interactable button is added, then
// its own children are visited.
void CollectButtonsRecursive(const rt::GameObject* parent, std::vector<rt::GameObject*>& out, bool skipScrollRect);
// A sub-panel's buttons afresh in `out` (CollectButtonsRecursive, scroll views included) and the
// position of the first named `defaultName`, else 0.
int CollectPanelButtons(const rt::GameObject* panel, std::vector<rt::GameObject*>& out, const char* defaultName);
// The position of `widget` in `list`, else the old index clamped (-1 for an empty list).
int FindAgain(const std::vector<rt::GameObject*>& list, const rt::GameObject* widget, int oldIndex);

// ------------------------------------------------------------------ menu tabs

// The menu's tabs at each visual position, top to bottom.
inline constexpr int kTabVisualOrder[6] = {0, 1, 2, 5, 3, 4};
// The visual position of a tab, or `fallback`.
int TabVisualPosition(int tab, int fallback);
// The tab one step `dir` from the open tab (its position `fallback` when unknown), or -1 past
// either end.
int TabAfterStep(int openTab, int fallback, int dir);

// ------------------------------------------------------------------ the highlight frame

struct CursorHighlight {
    static constexpr float kMargin = 5.0f;
    rt::Ref<rt::GameObject> cursor;
    rt::Ref<rt::GameObject> target;

    // Builds the frame once under `host` (sliced "Images/UI/Cursor", white, no hit target, the
    // amber outline), inactive.
    void Create(rt::GameObject& host, const char* name);
    // Puts the frame over `widget` with 5 units to spare, drawn above its other children, shown
    // as the cursor policy allows. A missing widget is ignored.
    void MoveTo(rt::GameObject* widget);
    void Hide();
    bool Showing() const;
    // A target is kept (the frame may still be hidden by the policy).
    bool OnTarget() const { return target.get() != nullptr; }
};

}  // namespace game::nav
