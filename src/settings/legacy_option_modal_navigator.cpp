/*
 * Runs the highlight and the input of an open option dialog. Each update rescans the controls,
 * adopts a selection changed from outside, then acts on at most one of cancel, submit and
 * direction. The lists selectables and cursors run in parallel, with currentIndex pointing into
 * both, so Rebuild replaces them together. The active count and the suppression limits are static
 * and shared by the navigators, which lets a panel beneath ask about them without knowing which
 * dialog is open. Activate and Deactivate frame this cycle: the first remembers the outside
 * selection, the second gives it back.
 */
#include "settings/legacy_option_modal_navigator.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "input/gamepad_manager.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/nav_toolkit.h"
#include "navigation/navigation_cursor_policy.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_builder.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/settings_focus_manager.h"
#include "settings/settings_rows.h"

namespace game {

namespace {

bool IsBackdropName(std::string_view name) {
    return name == "ScreenDimmed" || name == "Background" || name == "Dimmed" || name == "Dimmer";
}

bool CursorsAllowed() { return NavigationCursorPolicy::IsAllowed(); }

}  // namespace

// ------------------------------------------------------------------------- the guard

bool LegacyOptionModalNavigator::ConsumedCancelThisFrame() {
    const std::int64_t frame = rt::Time::frameCount();
    return frame == lastConsumedCancelFrame || suppressParentInputUntilFrame >= frame ||
           rt::Time::realtimeAsDouble() <= suppressParentInputUntilTime;
}

bool LegacyOptionModalNavigator::AnyActive() { return activeNavigatorCount > 0; }

void LegacyOptionModalNavigator::SuppressParentInput(float seconds) {
    const std::int64_t frame = rt::Time::frameCount();
    // With 0.18 seconds in frame 100, frames 100 to 102 count as consumed however long they take,
    // and later frames do too until the 0.18 seconds are over. The two max calls keep a longer
    // suppression that already runs.
    lastConsumedCancelFrame = frame;
    suppressParentInputUntilFrame = std::max(suppressParentInputUntilFrame, frame + kSuppressedFrames);
    suppressParentInputUntilTime =
        std::max(suppressParentInputUntilTime, rt::Time::realtimeAsDouble() + static_cast<double>(seconds));
}

void LegacyOptionModalNavigator::SetActiveFor(rt::GameObject* root, bool active,
                                              std::function<void()> onCloseRequested) {
    if (!root) return;
    LegacyOptionModalNavigator* nav = root->getComponent<LegacyOptionModalNavigator>();
    if (active) {
        if (!nav) nav = root->addComponent<LegacyOptionModalNavigator>();
        nav->Activate(std::move(onCloseRequested));
    } else if (nav) {
        nav->Deactivate();
    }
}

// ------------------------------------------------------------------------- life

void LegacyOptionModalNavigator::Activate(std::function<void()> onCloseRequested) {
    rt::EventSystem* events = rt::EventSystem::current();
    // Read before Rebuild(true) below, which moves the selection to the dialog's first control;
    // afterwards the outside selection would be lost.
    previousSelection = rt::Ref<rt::GameObject>(ResolveRestoreTarget(events ? events->selected() : nullptr));
    closeRequested = std::move(onCloseRequested);
    restoredPreviousSelection = false;
    soundInitialized = false;
    lastSoundIndex = -1;
    activatedFrame = rt::Time::frameCount();
    // The flag makes a navigator count once, so activating it again while it is active leaves the
    // count unchanged.
    if (!registeredActive) {
        registeredActive = true;
        ++activeNavigatorCount;
    }
    setEnabled(true);
    Rebuild(true);
    RefreshCursor();
}

void LegacyOptionModalNavigator::Deactivate() {
    // onDisable asks for the same restore again, through the disable call or the direct call
    // below; restoredPreviousSelection turns the repeat into a no-op, and registeredActive does
    // the same for the count.
    RestorePreviousSelection();
    closeRequested = {};
    HideCursors();
    setEnabled(false);
    // A navigator on an inactive object gets no disable call; the count still drops.
    onDisable();
}

void LegacyOptionModalNavigator::onDisable() {
    RestorePreviousSelection();
    HideCursors();
    if (registeredActive) {
        registeredActive = false;
        activeNavigatorCount = std::max(0, activeNavigatorCount - 1);
    }
}

// ------------------------------------------------------------------------- the frame

void LegacyOptionModalNavigator::update() {
    if (!registeredActive) return;
    // The rescan comes first because the sync searches the list of controls it leaves behind.
    Rebuild(false);
    SyncFromEventSystem();
    const double now = rt::Time::realtimeAsDouble();
    // Passing no press but the held direction records that direction and starts its delay. A key
    // still down from before the dialog opened therefore moves the highlight only after 0.32 s.
    if (rt::Time::frameCount() == activatedFrame) {
        // The press that opened the dialog is not also read inside it.
        RepeatedDirection({}, DirectionHeld(), now);
        return;
    }
    // A cancel ends the frame even when it was already consumed, so a submit or direction pressed
    // together with it has no effect here.
    if (CancelPressed()) {
        if (!ConsumedCancelThisFrame()) RequestClose();
        return;
    }
    if (SubmitPressed()) {
        SubmitCurrent();
        return;
    }
    const rt::Vec2i dir = RepeatedDirection(DirectionPressed(), DirectionHeld(), now);
    if (dir != rt::Vec2i{}) Move(dir);
}

rt::Vec2i LegacyOptionModalNavigator::RepeatedDirection(rt::Vec2i pressed, rt::Vec2i held, double now) {
    // A fresh press moves at once and restarts the delay. Pressed at 10.00 s and held, a key moves
    // at 10.00, 10.32 and 10.395, or in the first frame after each of these times.
    if (pressed != rt::Vec2i{}) {
        repeatDirection = pressed;
        repeatTimer = now + RepeatDelay;
        return pressed;
    }
    if (held != rt::Vec2i{} && held == repeatDirection) {
        // A hair of slack: frame times sum up in floats.
        if (now + 1e-6 >= repeatTimer) {
            repeatTimer = now + RepeatInterval;
            return held;
        }
        return {};
    }
    // Held input that changed without a press, such as a tilted stick, only starts the delay. On
    // release this stores the zero direction, so holding the same direction later starts a new
    // delay.
    repeatDirection = held;
    repeatTimer = now + RepeatDelay;
    return {};
}

// ------------------------------------------------------------------------- scope and order

bool LegacyOptionModalNavigator::IsBackdrop(const rt::GameObject* go) {
    // The walk goes up through the parents to the top, past the dialog's root, so a backdrop name
    // on an ancestor rules out the controls below it.
    for (const rt::GameObject* g = go; g; g = g->parent())
        if (IsBackdropName(g->name())) return true;
    return false;
}

bool LegacyOptionModalNavigator::IsUsable(const rt::Selectable* control) {
    if (!control || !control->enabled()) return false;
    const rt::GameObject& go = control->gameObject();
    if (!go.activeInHierarchy() || !control->isInteractable() || IsBackdrop(&go)) return false;
    return rt::CanvasGroup::interactableAt(go) && rt::CanvasGroup::blocksRaycastsAt(go);
}

void LegacyOptionModalNavigator::Collect(rt::GameObject* go, std::vector<rt::Selectable*>& out) const {
    if (!go || !go->activeInHierarchy()) return;
    // An object's own controls are added before those of its children. This order decides between
    // controls that the later sort treats as equal.
    for (const auto& c : go->components())
        if (auto* s = dynamic_cast<rt::Selectable*>(c.get()); s && IsUsable(s)) out.push_back(s);
    for (rt::GameObject* child : go->children()) Collect(child, out);
}

bool LegacyOptionModalNavigator::HoldsUsable(rt::GameObject* go) {
    // This scratch list is separate from nextSelectables and holds only the result of the latest
    // scan. Clearing a vector keeps its capacity, so repeated scans can reuse the memory.
    scannedSelectables.clear();
    Collect(go, scannedSelectables);
    return !scannedSelectables.empty();
}

rt::GameObject* LegacyOptionModalNavigator::GetNavigationScope() {
    rt::GameObject& self = gameObject();
    const auto& children = self.children();
    // Runs backwards because later siblings are drawn on top, so the uppermost usable child
    // becomes the scope and controls beneath it stay out of reach.
    for (std::size_t i = children.size(); i-- > 0;) {
        rt::GameObject* child = children[i];
        if (!child->activeInHierarchy() || IsBackdrop(child) || child->name() == "Popup") continue;
        if (HoldsUsable(child)) return child;
    }
    // Only the first child named "Popup" is considered; if it is inactive or has no usable
    // control, the search ends and the root is the scope.
    for (rt::GameObject* child : children)
        if (child->name() == "Popup") {
            if (child->activeInHierarchy() && HoldsUsable(child)) return child;
            break;
        }
    return &self;
}

rt::Vec2 LegacyOptionModalNavigator::CenterOf(const rt::Selectable* control) {
    const rt::RectTransform* rect = control ? rt::rectOf(control->gameObject()) : nullptr;
    if (!rect) return {};
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 50) and
    // (300, 90) give (200, 70).
    const auto corners = rect->worldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

bool LegacyOptionModalNavigator::ReadsBefore(const rt::Selectable* a, const rt::Selectable* b) {
    const rt::Vec2 ca = CenterOf(a);
    const rt::Vec2 cb = CenterOf(b);
    // Greater y is higher on screen. Centres (10, 100) and (200, 105) differ by 5 in height and
    // are read left to right; with heights 100 and 120 the one at 120 comes first.
    if (std::fabs(ca.y - cb.y) <= kSameRowTolerance) return ca.x < cb.x;
    return ca.y > cb.y;
}

int LegacyOptionModalNavigator::FindIndexFor(const rt::GameObject* selected) const {
    if (!selected) return -1;
    for (std::size_t i = 0; i < selectables.size(); ++i) {
        const rt::GameObject* control = &selectables[i]->gameObject();
        if (control == selected || selected->isChildOf(control)) return static_cast<int>(i);
    }
    return -1;
}

// ------------------------------------------------------------------------- rescan

void LegacyOptionModalNavigator::Rebuild(bool forceSelectFirst) {
    rt::GameObject* scope = GetNavigationScope();
    nextSelectables.clear();
    Collect(scope, nextSelectables);
    // Insertion sort: stable and without allocation, for a handful of controls.
    for (std::size_t i = 1; i < nextSelectables.size(); ++i) {
        rt::Selectable* s = nextSelectables[i];
        std::size_t j = i;
        while (j > 0 && ReadsBefore(s, nextSelectables[j - 1])) {
            nextSelectables[j] = nextSelectables[j - 1];
            --j;
        }
        nextSelectables[j] = s;
    }
    // The same controls in the same order keep the selection as it is. The cursors are still
    // refreshed, since the cursor policy can change between frames.
    if (!forceSelectFirst && nextSelectables == selectables) {
        RefreshCursor();
        return;
    }
    // Taken before the swap, because Current reads selectables. Below, the pointer is only
    // compared and not followed, so the control need not be usable any more.
    rt::Selectable* remembered = Current();
    // Hidden while the old cursor list is still there; a control that drops out of the list would
    // otherwise keep its frame showing.
    HideCursors();
    selectables.swap(nextSelectables);
    cursors.clear();
    for (rt::Selectable* s : selectables) cursors.push_back(EnsureCursor(s));
    if (selectables.empty()) {
        currentIndex = 0;
        return;
    }
    // After a change the highlight stays on the remembered control wherever it moved in the list.
    // Failing that it takes the event system's selection, and last the old index, limited to the
    // list: index 4 with three controls left becomes 2.
    int index = -1;
    if (forceSelectFirst) {
        index = 0;
    } else {
        for (std::size_t i = 0; i < selectables.size() && remembered; ++i)
            if (selectables[i] == remembered) index = static_cast<int>(i);
        if (index < 0) {
            rt::EventSystem* events = rt::EventSystem::current();
            index = FindIndexFor(events ? events->selected() : nullptr);
        }
        if (index < 0) index = std::clamp(currentIndex, 0, static_cast<int>(selectables.size()) - 1);
    }
    currentIndex = index;
    SelectCurrent(true);
}

void LegacyOptionModalNavigator::SyncFromEventSystem() {
    rt::EventSystem* events = rt::EventSystem::current();
    const int index = FindIndexFor(events ? events->selected() : nullptr);
    // A selection outside the list is ignored, so the highlight stays where it was. One inside it,
    // such as a control picked with the pointer, only moves the highlight; the event system
    // already holds it.
    if (index < 0 || index == currentIndex) return;
    currentIndex = index;
    RefreshCursor();
}

rt::Selectable* LegacyOptionModalNavigator::Current() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(selectables.size())) return nullptr;
    return selectables[static_cast<std::size_t>(currentIndex)];
}

rt::GameObject* LegacyOptionModalNavigator::CursorOf(int index) const {
    if (index < 0 || index >= static_cast<int>(cursors.size())) return nullptr;
    return cursors[static_cast<std::size_t>(index)];
}

// ------------------------------------------------------------------------- selection

void LegacyOptionModalNavigator::SelectCurrent(bool setEventSystem) {
    if (selectables.empty()) {
        HideCursors();
        return;
    }
    currentIndex = std::clamp(currentIndex, 0, static_cast<int>(selectables.size()) - 1);
    rt::Selectable* control = Current();
    rt::EventSystem* events = rt::EventSystem::current();
    if (setEventSystem && events && control) {
        events->setSelected(&control->gameObject());
        // The sound needs an earlier selection in this activation and a different index, so
        // opening a dialog is silent, and so is a rebuild that ends on the same index.
        if (soundInitialized && currentIndex != lastSoundIndex)
            if (SoundEffectManager* sfx = Sfx(scene())) sfx->UseButtonSound();
        lastSoundIndex = currentIndex;
        soundInitialized = true;
    }
    RefreshCursor();
}

void LegacyOptionModalNavigator::Move(rt::Vec2i direction) {
    if (selectables.empty()) return;
    const int best = FindBestNeighbor(direction);
    if (best < 0 || best >= static_cast<int>(selectables.size()) || best == currentIndex) return;
    currentIndex = best;
    SelectCurrent(true);
}

int LegacyOptionModalNavigator::FindBestNeighbor(rt::Vec2i direction) const {
    const rt::Selectable* current = Current();
    // With no valid current control the first one is the answer, or -1 for an empty list, which
    // Move ignores.
    if (!current) return selectables.empty() ? -1 : 0;
    const rt::Vec2 origin = CenterOf(current);
    rt::Vec2 d{static_cast<float>(direction.x), static_cast<float>(direction.y)};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0.0f) return -1;
    d = {d.x / length, d.y / length};
    int best = -1;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < selectables.size(); ++i) {
        if (static_cast<int>(i) == currentIndex) continue;
        const rt::Vec2 c = CenterOf(selectables[i]);
        const rt::Vec2 delta{c.x - origin.x, c.y - origin.y};
        const float along = d.x * delta.x + d.y * delta.y;
        // Controls less than or exactly 1 unit ahead are skipped, which leaves out those behind
        // and those level with the current one across the direction.
        if (along <= 1.0f) continue;
        const float perp = d.y * delta.x - d.x * delta.y;
        // Lower is better: squared distance plus a penalty for lying off the line. Going right, a
        // control at (100, 0) scores 10000. One at (60, 40) is nearer but scores 3600 + 1600 +
        // 6400 + about 17 = 11617, so the straight one wins.
        const float score = delta.x * delta.x + delta.y * delta.y + 4.0f * perp * perp +
                            25.0f * std::fabs(perp) / std::max(along, 1.0f);
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

void LegacyOptionModalNavigator::SubmitCurrent() {
    rt::Selectable* control = Current();
    rt::EventSystem* events = rt::EventSystem::current();
    if (!control || !events) return;
    // The event system may hold a selection outside the dialog, which the sync ignores. Selecting
    // the highlighted control first aims the submit at it.
    events->setSelected(&control->gameObject());
    events->sendSubmit();
}

void LegacyOptionModalNavigator::RequestClose() {
    // Comes before the close step, so whatever that step or a later update asks in this frame
    // already sees the cancel as taken.
    SuppressParentInput(0.18f);
    if (closeRequested) {
        // The close step may deactivate this navigator; it runs on a copy.
        const std::function<void()> close = closeRequested;
        close();
        return;
    }
    Deactivate();
    gameObject().setActive(false);
}

void LegacyOptionModalNavigator::RestorePreviousSelection() {
    // Runs once per activation, as Activate clears the flag. A second run would find
    // previousSelection empty and move the focus to the settings tab instead.
    if (restoredPreviousSelection) return;
    restoredPreviousSelection = true;
    rt::GameObject* target = previousSelection.get();
    previousSelection = {};
    rt::EventSystem* events = rt::EventSystem::current();
    if (!events) return;
    // A target inside the dialog is refused, because it is about to be closed and the selection
    // would end on a hidden control.
    if (target && target->activeInHierarchy() && target != &gameObject() && !target->isChildOf(&gameObject())) {
        events->setSelected(target);
        // A settings row is also told of its selection directly, besides the event system's own
        // change.
        if (SettingsRowBase* row = target->getComponent<SettingsRowBase>()) {
            rt::BaseEventData e(events);
            row->onSelect(e);
        }
        return;
    }
    // The object to return to is gone: the settings screen's first row of its current tab.
    SettingsFocusManager* focus = scene().findObjectOfType<SettingsFocusManager>(true);
    if (focus && focus->gameObject().activeInHierarchy()) focus->RefocusCurrentTab();
}

rt::GameObject* LegacyOptionModalNavigator::ResolveRestoreTarget(rt::GameObject* selected) {
    if (!selected) return nullptr;
    // The selected object can be a part inside a settings row. Returning the nearest row makes the
    // whole row get the focus back; without a row above it, the object itself is kept.
    for (rt::GameObject* g = selected; g; g = g->parent())
        if (g->getComponent<SettingsRowBase>()) return g;
    return selected;
}

// ------------------------------------------------------------------------- highlights

void LegacyOptionModalNavigator::RefreshCursor() {
    const bool allowed = CursorsAllowed();
    for (std::size_t i = 0; i < cursors.size(); ++i) {
        rt::GameObject* c = cursors[i];
        if (!c) continue;
        const bool show = allowed && static_cast<int>(i) == currentIndex;
        // This runs in each frame of an active dialog, so setActive is called only where the state
        // differs.
        if (c->activeSelf() != show) c->setActive(show);
    }
}

void LegacyOptionModalNavigator::HideCursors() {
    for (rt::GameObject* c : cursors)
        if (c && c->activeSelf()) c->setActive(false);
}

rt::GameObject* LegacyOptionModalNavigator::EnsureCursor(rt::Selectable* control) {
    rt::GameObject& go = control->gameObject();
    // An existing cursor is found by its name, so opening the dialog again adds no second one. It
    // is moved behind its siblings in the list to stay drawn on top of children added since.
    for (rt::GameObject* child : go.children())
        if (child->name() == CursorName) {
            if (child != go.children().back()) child->setAsLastSibling();
            return child;
        }
    rt::GameObject* cursor = rt::ui::createObject(go, CursorName);
    rt::RectTransform* rect = rt::rectOf(*cursor);
    // The anchors span the control and the offsets push each edge out by 6, so the frame follows
    // the control's size: 200 by 60 gives 212 by 72.
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->setPivot({0.5f, 0.5f});
    rect->setOffsetMin({-kCursorMargin, -kCursorMargin});
    rect->setOffsetMax({kCursorMargin, kCursorMargin});
    rt::Image* image = cursor->addComponent<rt::Image>();
    image->setType(rt::Image::Type::Sliced);
    image->setColor(rt::Color::white());
    // The frame covers the whole control, so it must let pointer hits through.
    image->setRaycastTarget(false);
    image->setSprite(GetCursorSprite());
    cursor->setActive(false);
    return cursor;
}

const rt::Sprite& LegacyOptionModalNavigator::GetCursorSprite() {
    if (!cursorSpriteLoaded) {
        // Set before loading, so a sprite missing under both names is not looked up again for each
        // new cursor.
        cursorSpriteLoaded = true;
        cursorSprite = rt::Art::sprite("Images/UI/Cursor");
        if (!cursorSprite.valid()) cursorSprite = rt::Art::sprite("Cursor");
    }
    return cursorSprite;
}

SoundEffectManager* LegacyOptionModalNavigator::Sfx(rt::Scene& scene) {
    // The lookup is repeated while the reference is empty, and the result may be null, which the
    // caller checks before playing.
    if (!s_sfx) s_sfx = rt::Ref<SoundEffectManager>(rt::findComponent<SoundEffectManager>(scene, "FxManager"));
    return s_sfx.get();
}

// ------------------------------------------------------------------------- input

bool LegacyOptionModalNavigator::CancelPressed() {
    if (NavInput::CancelPressed()) return true;
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetButtonDown(pads->buttonMapping.cancel);
}

bool LegacyOptionModalNavigator::SubmitPressed() {
    using rt::Key;
    if (NewInput::KDown(Key::Enter) || NewInput::KDown(Key::NumpadEnter) || NewInput::KDown(Key::Space)) return true;
    const int attack = NavInput::GetAttackKey();
    // Space was already tested above, so an attack key bound to it needs no second read.
    if (attack != static_cast<int>(Key::Space) && NewInput::KDown(static_cast<Key>(attack))) return true;
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetButtonDown(pads->buttonMapping.attack);
}

rt::Vec2i LegacyOptionModalNavigator::DirectionPressed() {
    const rt::Vec2i keys = nav::FirstDirection(nav::KeysPressed());
    if (keys != rt::Vec2i{}) return keys;
    return nav::FirstDirection(nav::DpadPressed());
}

rt::Vec2i LegacyOptionModalNavigator::DirectionHeld() {
    const rt::Vec2i keys = nav::FirstDirection(nav::KeysHeld());
    if (keys != rt::Vec2i{}) return keys;
    const rt::Vec2i dpad = nav::FirstDirection(nav::DpadHeld());
    if (dpad != rt::Vec2i{}) return dpad;
    const rt::Vec2 stick = nav::LeftStick();
    const float ax = std::fabs(stick.x);
    const float ay = std::fabs(stick.y);
    // The stronger axis decides and yields one step: (0.2, -0.9) gives down if 0.9 passes the
    // threshold. Equal axes fall to the horizontal test, and below the threshold the result is no
    // direction.
    if (ay > ax && ay > nav::kStickThreshold) return {0, stick.y > 0.0f ? 1 : -1};
    if (ax > nav::kStickThreshold) return {stick.x > 0.0f ? 1 : -1, 0};
    return {};
}

}  // namespace game
