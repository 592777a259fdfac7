// The key popup's keyboard and pad navigation: rows and the Ok/Cancel pair, held-direction
// repeat in real time, confirm and cancel, highlights and scrolling.
#include <algorithm>

#include "input/controller_setting_ui.h"
#include "input/controller_setting_ui_helpers.h"
#include "input/gamepad_manager.h"
#include "input/key_changer.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/navigation_cursor_policy.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"
#include "platform/render/art/art.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_builder.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// Merged input of one frame. Up and right are +1, down and left -1. A press lasts the one frame a
// key goes down, a hold as long as it stays down; StepRepeat needs both to tell a fresh step from
// a repeated one.
struct DeviceInput {
    int verticalPress = 0, verticalHold = 0, horizontalPress = 0, horizontalHold = 0;
    bool confirm = false, cancel = false;
};

// The else-if chains give each axis one winner: up beats down and left beats right when both are
// pressed. Without a manager or a pad the pad lambdas answer false and the stick reads zero, so
// the keyboard works alone.
DeviceInput ReadDevices() {
    using K = rt::Key;
    DeviceInput in;
    const auto down = [](K k) { return NewInput::KDown(k); };
    const auto held = [](K k) { return NewInput::KHeld(k); };
    const GamepadManager* pads = GamepadManager::Instance();
    rt::Gamepad* pad = pads ? pads->GetGamepad() : nullptr;
    const auto padDown = [pad](rt::GamepadButton b) { return pad && pad->wasPressedThisFrame(b); };
    const auto padHeld = [pad](rt::GamepadButton b) { return pad && pad->isPressed(b); };
    const rt::Vec2 stick = pad ? pad->leftStick() : rt::Vec2{};
    constexpr float t = ControllerSettingUI::KeyPopupStickThreshold;

    if (down(K::UpArrow) || down(K::W)) in.verticalPress = 1;
    else if (down(K::DownArrow) || down(K::S)) in.verticalPress = -1;
    else if (padDown(rt::GamepadButton::DpadUp)) in.verticalPress = 1;
    else if (padDown(rt::GamepadButton::DpadDown)) in.verticalPress = -1;
    // The stick counts as a hold and never as a press; StepRepeat turns its first crossing of the
    // threshold into a step.
    if (held(K::UpArrow) || held(K::W) || padHeld(rt::GamepadButton::DpadUp) || stick.y > t) in.verticalHold = 1;
    else if (held(K::DownArrow) || held(K::S) || padHeld(rt::GamepadButton::DpadDown) || stick.y < -t)
        in.verticalHold = -1;

    if (down(K::LeftArrow) || down(K::A)) in.horizontalPress = -1;
    else if (down(K::RightArrow) || down(K::D)) in.horizontalPress = 1;
    else if (padDown(rt::GamepadButton::DpadLeft)) in.horizontalPress = -1;
    else if (padDown(rt::GamepadButton::DpadRight)) in.horizontalPress = 1;
    if (held(K::LeftArrow) || held(K::A) || padHeld(rt::GamepadButton::DpadLeft) || stick.x < -t) in.horizontalHold = -1;
    else if (held(K::RightArrow) || held(K::D) || padHeld(rt::GamepadButton::DpadRight) || stick.x > t)
        in.horizontalHold = 1;

    in.confirm = down(K::Enter) || down(K::NumpadEnter) || down(K::Space);
    if (!in.confirm) {
        const int attack = NavInput::GetAttackKey();
        const auto key = rt::keyFromNumber(attack);
        // Space was already read above, and a number that maps to no key adds nothing.
        if (key && *key != K::Space) in.confirm = down(*key);
    }
    const GamepadManager::GamepadButtonMapping map = pads ? pads->GetButtonMapping() : GamepadManager::GamepadButtonMapping{};
    if (!in.confirm && pads && pad) in.confirm = pads->GetButtonDown(map.attack);
    in.cancel = down(K::Escape) || (pads && pad && pads->GetButtonDown(map.cancel));
    return in;
}

bool Active(const rt::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace

// Returns this frame's step (-1, 0 or 1) and keeps one axis's state in `direction` and `timer`. A
// press steps at once and starts the delay; a continued hold steps whenever the timer runs out. A
// hold in a new direction, such as a stick tilt, acts like a press. Release clears the state, so
// the next hold steps at once.
int ControllerSettingUI::StepRepeat(int press, int hold, float dt, int& direction, float& timer) {
    if (press != 0) {
        direction = press;
        timer = KeyPopupRepeatDelay;
        return press;
    }
    if (hold != 0) {
        if (hold == direction) {
            timer -= dt;
            if (timer > 0.0f) return 0;
            // Adding instead of assigning keeps the overshoot: a timer of 0.01 with a dt of 0.03
            // falls to -0.02, and the next wait is the interval less 0.02. One call gives at most
            // one step, however long the frame.
            timer += KeyPopupRepeatInterval;
            return hold;
        }
        direction = hold;
        timer = KeyPopupRepeatDelay;
        return hold;
    }
    direction = 0;
    timer = 0.0f;
    return 0;
}

bool ControllerSettingUI::IsKeyPopupVisible() const { return Active(keySettingPopupObj.get()); }

// The list root known to KeyChanger comes first, the fixed path below the popup second. Null means
// neither exists, which EnsureKeyPopupNavigation treats as an empty list.
rt::GameObject* ControllerSettingUI::KeyPopupRowContainer() const {
    if (const KeyChanger* keys = keyChanger.get())
        if (rt::GameObject* root = keys->KeyListRoot()) return root;
    rt::GameObject* popup = keySettingPopupObj.get();
    return popup ? popup->find("ScrollRect/Content") : nullptr;
}

void ControllerSettingUI::update() {
    if (!controllerSettingPanelOn || !IsKeyPopupVisible()) return;
    // Also covers a popup shown again after HideKeyPopupNavigationVisual cleared the flag.
    if (!keyPopupNavigationInitialized) InitializeKeyPopupNavigation();
    HandleKeyPopupNavigation();
}

void ControllerSettingUI::lateUpdate() {
    if (!controllerSettingPanelOn || !IsKeyPopupVisible()) return;
    const KeyChanger* keys = keyChanger.get();
    const std::int64_t frame = rt::Time::frameCount();
    // If the capture ends after update() has run in this frame, the highlight is still redrawn
    // within the same frame.
    if (keys && (keys->LastCaptureFrame == frame || keys->LastCancelFrame == frame)) RefreshKeyPopupNavigationVisual();
}

void ControllerSettingUI::ClearKeyPopupRepeat() {
    keyPopupVerticalRepeatDirection = keyPopupHorizontalRepeatDirection = 0;
    keyPopupVerticalRepeatTimer = keyPopupHorizontalRepeatTimer = 0.0f;
}

// Stops at the first case that applies: capture just ended, capture waiting, cancel, confirm,
// vertical step, horizontal step. One frame therefore leads to at most one action.
void ControllerSettingUI::HandleKeyPopupNavigation() {
    KeyChanger* keys = keyChanger.get();
    const std::int64_t frame = rt::Time::frameCount();
    // 1. The key that ended a capture this frame is not read again.
    if (keys && (keys->LastCaptureFrame == frame || keys->LastCancelFrame == frame)) {
        ClearKeyPopupRepeat();
        RefreshKeyPopupNavigationVisual();
        return;
    }
    const DeviceInput in = ReadDevices();
    // 3. A rebinding waits: only its cancel is read here.
    if (keys && keys->changeOn) {
        // Cancel ends the capture but leaves the popup open, because the return below comes before
        // RequestCloseFromInput. Directions and confirm are ignored meanwhile, so the key being
        // assigned does not also move the selection.
        if (in.cancel) {
            keys->CancelChange();
            RefreshKeyPopupNavigationVisual();
        }
        return;
    }
    // 2. Navigating.
    if (in.cancel) {
        RequestCloseFromInput();
        return;
    }
    // Must precede confirm and the steps: a widget selected through the UI since the last frame is
    // then the one confirmed, or the one a step starts from.
    FollowUiSelection();
    if (in.confirm) {
        SubmitKeyPopupSelection();
        ClearKeyPopupRepeat();
        return;
    }
    const float dt = rt::Time::unscaledDeltaTime();
    const int v = StepRepeat(in.verticalPress, in.verticalHold, dt, keyPopupVerticalRepeatDirection,
                             keyPopupVerticalRepeatTimer);
    // Row 0 is the top and up is +1, so the step is subtracted: up from row 3 gives 2, and up from
    // row 0 stays at 0 without wrapping. The rows are collected again first so that the bound is
    // the present count.
    if (v != 0) {
        EnsureKeyPopupNavigation();
        if (keyPopupSelectingButtons)
            keyPopupButtonIndex = std::clamp(keyPopupButtonIndex - v, 0, 1);
        else if (!keyPopupRows.empty())
            keyPopupRowIndex = std::clamp(keyPopupRowIndex - v, 0, static_cast<int>(keyPopupRows.size()) - 1);
        RefreshKeyPopupNavigationVisual();
        ScrollKeyPopupRowIntoView();
        // A vertical step ends the frame's work, so the horizontal timer does not run in that
        // frame.
        return;
    }
    const int h = StepRepeat(in.horizontalPress, in.horizontalHold, dt, keyPopupHorizontalRepeatDirection,
                             keyPopupHorizontalRepeatTimer);
    if (h != 0) {
        EnsureKeyPopupNavigation();
        // Left goes to the Ok/Cancel pair, right back to the rows. Both indexes are kept, so
        // returning finds the row that was left.
        keyPopupSelectingButtons = h < 0;
        RefreshKeyPopupNavigationVisual();
    }
}

// Copies the event system's selection into the indexes. A child counts as its widget, which
// matters because a row is selected through its "Key" child. With no selection, or one outside
// these widgets, the indexes keep their values.
void ControllerSettingUI::FollowUiSelection() {
    rt::EventSystem* es = rt::EventSystem::current();
    rt::GameObject* sel = es ? es->selected() : nullptr;
    if (!sel) return;
    if (okButtonObj && controller_setting::IsInside(sel, okButtonObj.get())) {
        keyPopupSelectingButtons = true;
        keyPopupButtonIndex = 0;
        return;
    }
    if (cancelButtonObj && controller_setting::IsInside(sel, cancelButtonObj.get())) {
        keyPopupSelectingButtons = true;
        keyPopupButtonIndex = 1;
        return;
    }
    for (std::size_t i = 0; i < keyPopupRows.size(); ++i)
        if (rt::GameObject* row = keyPopupRows[i].get(); row && controller_setting::IsInside(sel, row)) {
            keyPopupSelectingButtons = false;
            keyPopupRowIndex = static_cast<int>(i);
            return;
        }
}

void ControllerSettingUI::SubmitKeyPopupSelection() {
    if (keyPopupSelectingButtons) {
        if (keyPopupButtonIndex == 0)
            OkAndChangeNowButtonsPosition();
        else
            RequestCloseFromInput();
        return;
    }
    EnsureKeyPopupNavigation();
    if (keyPopupRows.empty()) return;
    keyPopupRowIndex = std::clamp(keyPopupRowIndex, 0, static_cast<int>(keyPopupRows.size()) - 1);
    rt::GameObject* row = keyPopupRows[static_cast<std::size_t>(keyPopupRowIndex)].get();
    if (!row) return;
    if (row->name() == "MovementScheme") {
        OnMovementSchemeButtonClick();
    } else if (KeyChanger* keys = keyChanger.get()) {
        // The row's place among its siblings is passed, not its index in keyPopupRows, which
        // leaves out inactive rows and rows without a "Key". If the first child is inactive, the
        // second is keyPopupRows[0] but is passed as 1.
        keys->ChangeTargetKeyOn(row->siblingIndex());
    }
    RefreshKeyPopupNavigationVisual();
}

// Rebuilds the lists from the live hierarchy. Cursor i belongs to row i, which
// RefreshKeyPopupNavigationVisual relies on. Afterwards the row index lies within the list, or is
// 0 when it is empty, and the button index is 0 or 1.
void ControllerSettingUI::EnsureKeyPopupNavigation() {
    keyPopupRows.clear();
    keyPopupRowCursors.clear();
    if (rt::GameObject* list = KeyPopupRowContainer()) {
        for (rt::GameObject* row : list->children()) {
            rt::GameObject* key = row->find("Key");
            if (!row->activeInHierarchy() || !key) continue;
            keyPopupRows.emplace_back(row);
            keyPopupRowCursors.emplace_back(EnsureNavCursor(key));
        }
    }
    const int rows = static_cast<int>(keyPopupRows.size());
    // The empty list is handled apart because std::clamp is undefined when its upper bound (-1) is
    // below its lower one (0).
    keyPopupRowIndex = rows == 0 ? 0 : std::clamp(keyPopupRowIndex, 0, rows - 1);
    keyPopupOkCursor = EnsureNavCursor(okButtonObj.get());
    keyPopupCancelCursor = EnsureNavCursor(cancelButtonObj.get());
    keyPopupButtonIndex = keyPopupButtonIndex > 0 ? 1 : 0;
}

// Reuses an existing "NavCursor" child, so repeated calls add no second one. A row's cursor hangs
// below "Key" and not in the row list, so it does not shift the sibling indexes given to
// KeyChanger.
rt::GameObject* ControllerSettingUI::EnsureNavCursor(rt::GameObject* target) {
    if (!target) return nullptr;
    rt::GameObject* cursor = target->find("NavCursor");
    if (!cursor) {
        cursor = rt::ui::createObject(*target, "NavCursor");
        rt::ui::place(cursor, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::RectTransform* r = rt::rectOf(*cursor);
        r->setOffsetMin({-6.0f, -6.0f});
        r->setOffsetMax({6.0f, 6.0f});
        rt::Image* image = cursor->addComponent<rt::Image>();
        image->setSprite(rt::Art::sprite("Images/UI/Cursor"));
        image->setType(rt::Image::Type::Sliced);
        image->setColor(rt::Color::white());
        // Pointer events must reach the widget under the frame.
        image->setRaycastTarget(false);
        cursor->setActive(false);
    }
    cursor->setAsLastSibling();
    return cursor;
}

void ControllerSettingUI::RefreshKeyPopupNavigationVisual() {
    EnsureKeyPopupNavigation();
    const bool changed = prevKeyPopupRowIndex_forSound != keyPopupRowIndex ||
                         prevKeyPopupButtonIndex_forSound != keyPopupButtonIndex ||
                         prevKeyPopupSelectingButtons_forSound != keyPopupSelectingButtons;
    // The sound marks a difference from the selection at the last refresh; the very first refresh
    // has nothing to compare with and stays silent.
    if (keyPopupSoundInitialized && changed)
        if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseButtonSound();
    keyPopupSoundInitialized = true;
    prevKeyPopupRowIndex_forSound = keyPopupRowIndex;
    prevKeyPopupButtonIndex_forSound = keyPopupButtonIndex;
    prevKeyPopupSelectingButtons_forSound = keyPopupSelectingButtons;

    const bool allowed = NavigationCursorPolicy::IsAllowed();
    for (std::size_t i = 0; i < keyPopupRowCursors.size(); ++i)
        if (rt::GameObject* c = keyPopupRowCursors[i].get())
            c->setActive(allowed && !keyPopupSelectingButtons && static_cast<int>(i) == keyPopupRowIndex);
    if (rt::GameObject* c = keyPopupOkCursor.get()) c->setActive(allowed && keyPopupSelectingButtons && keyPopupButtonIndex == 0);
    if (rt::GameObject* c = keyPopupCancelCursor.get())
        c->setActive(allowed && keyPopupSelectingButtons && keyPopupButtonIndex == 1);

    // FollowUiSelection reads this selection back in the next frame. Left on the old widget, it
    // would undo the step just taken.
    if (rt::EventSystem* es = rt::EventSystem::current()) {
        rt::GameObject* target = nullptr;
        if (keyPopupSelectingButtons)
            target = (keyPopupButtonIndex == 0 ? okButtonObj : cancelButtonObj).get();
        else if (!keyPopupRows.empty())
            if (rt::GameObject* row = keyPopupRows[static_cast<std::size_t>(keyPopupRowIndex)].get()) target = row->find("Key");
        if (target && es->selected() != target) es->setSelected(target);
    }
}

// Scrolls just far enough to show the selected row with a margin of 12 units. The index is used
// unchecked, so a refresh, which clamps it, has to come first.
void ControllerSettingUI::ScrollKeyPopupRowIntoView() {
    if (keyPopupSelectingButtons || keyPopupRows.empty()) return;
    rt::GameObject* popup = keySettingPopupObj.get();
    rt::ScrollRect* scroll = popup ? rt::findComponent<rt::ScrollRect>(*popup, "ScrollRect") : nullptr;
    rt::GameObject* row = keyPopupRows[static_cast<std::size_t>(keyPopupRowIndex)].get();
    if (!scroll || !row || !scroll->content()) return;
    rt::RectTransform* view = scroll->viewport() ? scroll->viewport() : rt::rectOf(scroll->gameObject());
    rt::RectTransform* rowRect = rt::rectOf(*row);
    if (!view || !rowRect) return;
    view->forceRebuildLayout();
    const float scrollable = scroll->content()->rect().height - view->rect().height;
    if (scrollable <= 0.0f) return;
    // The row's and the viewport's top and bottom in world space, then in the viewport's units.
    const auto rowCorners = rowRect->worldCorners();
    const auto viewCorners = view->worldCorners();
    // World height over local height gives the canvas scale: 800 over 400 is 2. Dividing the
    // corners by it puts them in the same units as the margin and `scrollable`.
    const float unit = view->rect().height > 0.0f
                           ? (viewCorners[1].y - viewCorners[0].y) / view->rect().height
                           : 1.0f;
    if (unit <= 0.0f) return;
    const float rowTop = rowCorners[1].y / unit, rowBottom = rowCorners[0].y / unit;
    const float viewTop = viewCorners[1].y / unit, viewBottom = viewCorners[0].y / unit;
    // Position 1 is the top of the list and 0 the bottom. With 1000 units of content in a view of
    // 400, 600 can scroll; a row whose top is 48 above the view needs 48 + 12 = 60, so the
    // position rises by 0.1.
    float pos = scroll->verticalNormalizedPosition();
    if (rowTop > viewTop - 12.0f)
        pos += (rowTop - (viewTop - 12.0f)) / scrollable;
    else if (rowBottom < viewBottom + 12.0f)
        pos -= ((viewBottom + 12.0f) - rowBottom) / scrollable;
    else
        return;
    scroll->setVerticalNormalizedPosition(std::clamp(pos, 0.0f, 1.0f));
}

void ControllerSettingUI::InitializeKeyPopupNavigation() {
    ClearKeyPopupRepeat();
    keyPopupRowIndex = 0;
    keyPopupButtonIndex = 0;
    keyPopupSelectingButtons = false;
    EnsureKeyPopupNavigation();
    rt::GameObject* popup = keySettingPopupObj.get();
    if (rt::ScrollRect* scroll = popup ? rt::findComponent<rt::ScrollRect>(*popup, "ScrollRect") : nullptr) {
        // The scroll position is a fraction of the content's overhang, so the layout is brought up
        // to date before it is set.
        if (rt::RectTransform* r = rt::rectOf(scroll->gameObject())) r->forceRebuildLayout();
        scroll->setVerticalNormalizedPosition(1.0f);
    }
    RefreshKeyPopupNavigationVisual();
    ScrollKeyPopupRowIntoView();
    keyPopupNavigationInitialized = true;
}

// Prepares the popup at once and again one frame later, when the layout has had a frame to settle.
// The second pass also returns the selection to row 0. Stopping the old routine first leaves a
// single pending pass after a quick reopening.
void ControllerSettingUI::BeginKeyPopupNavigationInitialization() {
    stopRoutine("KeyPopupInit");
    InitializeKeyPopupNavigation();
    if (gameObject().activeInHierarchy() && enabled()) startRoutine("KeyPopupInit", KeyPopupInitRoutine());
}

rt::Routine ControllerSettingUI::KeyPopupInitRoutine() {
    co_await rt::NextFrame{};
    if (controllerSettingPanelOn && IsKeyPopupVisible()) InitializeKeyPopupNavigation();
}

// Call this while the popup is still shown: EnsureKeyPopupNavigation lists rows that are active in
// the hierarchy, so afterwards no row cursor would be reached.
void ControllerSettingUI::HideKeyPopupNavigationVisual() {
    stopRoutine("KeyPopupInit");
    EnsureKeyPopupNavigation();
    for (const rt::Ref<rt::GameObject>& c : keyPopupRowCursors)
        if (c) c->setActive(false);
    if (rt::GameObject* c = keyPopupOkCursor.get()) c->setActive(false);
    if (rt::GameObject* c = keyPopupCancelCursor.get()) c->setActive(false);
    ClearKeyPopupRepeat();
    keyPopupNavigationInitialized = false;
}

}  // namespace game
