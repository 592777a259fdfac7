// Keyboard and pad control of the older option dialogs (the language panel, the settings screen's
// small popups), added to a dialog's root while it is open, and the guard that keeps the panels
// beneath a dialog from taking the same press.
//
// An opener registers the dialog's root with SetActiveFor(root, true, close) when it opens and
// with SetActiveFor(root, false, {}) when it closes (its close step begins with
// SuppressParentInput). While active, every frame the navigator:
//   - rescans the dialog's usable controls (buttons, toggles, sliders, settings rows) inside its
//     scope: the last active direct child of the root that is no backdrop ("ScreenDimmed",
//     "Background", "Dimmed", "Dimmer" or below one), is not named "Popup" and holds a usable
//     control; else an active "Popup" child with one; else the root itself;
//   - orders them by their centre on screen: rows from top to bottom (centres within 8 units of
//     height share a row), left to right within a row;
//   - on cancel (NavInput: Escape or the pad's cancel) runs the close step, or without one hides
//     the root; on submit (Enter, keypad Enter, Space, the bound attack key, the pad's attack
//     button) sends submit to the highlighted control; on a direction (arrows, W A S D, d-pad:
//     at once, again after 0.32 s, then every 0.075 s of real time; the left stick first after
//     0.32 s) moves the highlight to the best-scored control that way.
// The highlight is a "NavCursor" child of each control (made once: a sliced frame 6 units beyond
// its edges, drawn on top), shown only while NavigationCursorPolicy allows cursors. The first
// selection of an activation is silent; every later move to another control plays the button
// sound. On deactivation the selection goes back to what was selected when the dialog opened.
//
// One Escape closes one thing: a navigator takes a cancel only when none was taken in this frame
// and parent input is not suppressed. ConsumedCancelThisFrame is what the panels beneath ask:
// true in the frame of a SuppressParentInput and while it holds (the next two frames and the
// given seconds of real time, whichever ends later). AnyActive: a navigator is activated and not
// yet disabled. The frame in which a dialog is activated takes no input of the navigator, so the
// press that opened it does not also act inside it.
//
// The rescan reuses the lists the component made; an unchanged control list only refreshes the
// highlights.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/render/sprite.h"

namespace rt {
class GameObject;
class Selectable;
class CanvasGroup;
}  // namespace rt

namespace game {

class SoundEffectManager;

class LegacyOptionModalNavigator : public rt::Component {
public:
    static constexpr const char* CursorName = "NavCursor";
    static constexpr float RepeatDelay = 0.32f;
    static constexpr float RepeatInterval = 0.075f;
    static constexpr std::int64_t kSuppressedFrames = 2;
    // Centres closer than this in height read as one row.
    static constexpr float kSameRowTolerance = 8.0f;
    // How far the highlight reaches beyond a control's edges.
    static constexpr float kCursorMargin = 6.0f;

    // --- The guard of the panels beneath ---

    // True in the frame of the last SuppressParentInput and while it holds.
    static bool ConsumedCancelThisFrame();
    // True while any navigator is activated and not yet disabled.
    static bool AnyActive();
    // The panels beneath ignore cancel and navigation up to two frames on and for `seconds` of
    // real time, whichever ends later; a shorter call never shortens a longer one.
    static void SuppressParentInput(float seconds);
    // Activates the navigator on `root` (adding one when missing) with `onCloseRequested`, or
    // deactivates it; nothing when root is none. Activating an active one replaces its close step.
    static void SetActiveFor(rt::GameObject* root, bool active, std::function<void()> onCloseRequested);

    // --- One navigator ---

    void Activate(std::function<void()> onCloseRequested);
    void Deactivate();

    void update() override;
    void onDisable() override;

    // Rescans the scope (see above); forceSelectFirst selects the first control.
    void Rebuild(bool forceSelectFirst);
    // Moves the highlight one step in a direction (x right, y up).
    void Move(rt::Vec2i direction);
    // The best control from the current one in a direction, or -1.
    int FindBestNeighbor(rt::Vec2i direction) const;
    void SubmitCurrent();
    // The cancel: parent input suppressed, then the close step, or without one the navigator and
    // its root switched off.
    void RequestClose();

    // The direction to move this frame after the repeat (zero: none); `now` in real seconds.
    rt::Vec2i RepeatedDirection(rt::Vec2i pressed, rt::Vec2i held, double now);

    // The scope of the usable controls.
    rt::GameObject* GetNavigationScope();
    static bool IsBackdrop(const rt::GameObject* go);
    static bool IsUsable(const rt::Selectable* control);
    // The order of the list: true when a reads before b.
    static bool ReadsBefore(const rt::Selectable* a, const rt::Selectable* b);
    // A control's rectangle centre in world space ((0, 0) without a rectangle).
    static rt::Vec2 CenterOf(const rt::Selectable* control);
    // The index whose control's object is `selected` or an ancestor of it, or -1.
    int FindIndexFor(const rt::GameObject* selected) const;

    const std::vector<rt::Selectable*>& Controls() const { return selectables; }
    rt::Selectable* Current() const;
    rt::GameObject* CursorOf(int index) const;
    bool IsActivated() const { return registeredActive; }

    std::vector<rt::Selectable*> selectables;
    std::vector<rt::GameObject*> cursors;
    int currentIndex = 0;
    rt::Vec2i repeatDirection{};
    double repeatTimer = 0.0;
    bool registeredActive = false;
    std::function<void()> closeRequested;
    rt::Ref<rt::GameObject> previousSelection;
    bool restoredPreviousSelection = false;
    int lastSoundIndex = -1;
    bool soundInitialized = false;
    std::int64_t activatedFrame = -1;

    static inline int activeNavigatorCount = 0;
    static inline std::int64_t lastConsumedCancelFrame = -1;
    static inline std::int64_t suppressParentInputUntilFrame = -1;
    static inline double suppressParentInputUntilTime = -1.0;

private:
    void Collect(rt::GameObject* go, std::vector<rt::Selectable*>& out) const;
    bool HoldsUsable(rt::GameObject* go);
    void SyncFromEventSystem();
    void SelectCurrent(bool setEventSystem);
    void RefreshCursor();
    void HideCursors();
    rt::GameObject* EnsureCursor(rt::Selectable* control);
    void RestorePreviousSelection();
    static rt::GameObject* ResolveRestoreTarget(rt::GameObject* selected);
    static const rt::Sprite& GetCursorSprite();
    static SoundEffectManager* Sfx(rt::Scene& scene);
    static bool CancelPressed();
    static bool SubmitPressed();
    static rt::Vec2i DirectionPressed();
    static rt::Vec2i DirectionHeld();

    std::vector<rt::Selectable*> scannedSelectables;
    std::vector<rt::Selectable*> nextSelectables;
    std::vector<rt::GameObject*> cursorScratch;

    static inline rt::Ref<SoundEffectManager> s_sfx{};
    static inline rt::Sprite cursorSprite{};
    static inline bool cursorSpriteLoaded = false;
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "LegacyOptionModalNavigator", rt::StaticSpan::Scene, activeNavigatorCount, lastConsumedCancelFrame,
        suppressParentInputUntilFrame, suppressParentInputUntilTime, s_sfx, cursorSprite, cursorSpriteLoaded);
};

}  // namespace game
