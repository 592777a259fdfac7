// The welcome window of the first run: it greets the player, lists the controls of the device in
// use, lets a keyboard player choose arrow keys or WASD for movement (or switch to touch
// controls), holds the game paused while it shows, and calls back once when it is dismissed.
//
// The window is its own object "TutorialIntroModal" at the scene root with its own overlay canvas
// of order 32000 (above the lesson modal's 31500 and the guide overlay's 31000), scaled from
// 1080 x 1920 matching width and height equally. A canvas inside "Canvas2" would draw as part of
// that canvas, at its order, so the window stays a root, like the lesson modal.
//
// Devices, read when it is shown:
//  - only a gamepad (not a phone or handheld, no touch screen, no active keyboard): no window;
//    the pad's movement becomes the left stick and the callback runs at once;
//  - an active keyboard: title, the key list of the current scheme, the two scheme cards, the
//    confirm button and the touch-mode button at the safe area's top-right corner;
//  - otherwise (touch): title, the touch body and the confirm button; 3 s after open a window
//    that still shows the cards on a touch device without a keyboard, or on a phone, closes
//    itself (this is looked at once).
//
// Input, on real time since the game stands still under it: the buttons act at once; the
// window's own polling of keys, pads, taps and clicks starts 0.4 s after open. Left (Left arrow,
// A, d-pad, stick) picks arrows, right (Right arrow, D, ...) WASD; Space, Enter, keypad Enter,
// the pad's south face or Start confirm; on a touch screen any new tap closes (on the touch-mode
// button it switches to touch controls first).
//
// While it is open it is TutorialUIHelpers' current intro modal, which holds every input reader
// of the game back. On release the time scale it found is restored. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "input/input_manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class Button;
class Canvas;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace rt

namespace game {

class TutorialIntroModal : public rt::Component {
public:
    using Action = std::function<void()>;

    static constexpr float INPUT_ARM_DELAY = 0.4f;
    static constexpr float MOBILE_GUARD_SEC = 3.0f;
    static constexpr int kSortOrder = 32000;

    // Shows the window and returns it; none when the gamepad-only rule applies (onDismissed has
    // then already run).
    static TutorialIntroModal* Show(Action onDismissed);

    // Closes an open window, destroys it, then calls the callback.
    void Close();
    // The touch-mode button: touch controls for the rest of the run, then Close.
    void StartWithTouchControls();
    // A card: stores the movement scheme, re-highlights the cards and rebuilds the body.
    void OnPickScheme(InputManager::MovementScheme scheme);

    bool IsOpen() const { return isOpen_; }
    float savedTimeScale() const { return savedTimeScale_; }

    // The "TutorialTable" text of key; the fallback when it is empty, the key itself, the
    // missing-text answer or a failure.
    static std::string Loc(std::string_view key, std::string_view fallback);
    // A key number as the body prints it: "Space", the digits "1", "2", "3", "8", "9", "0",
    // "Shift" for left Shift, else the key's name.
    static std::string KeyName(int key);
    static float EaseOut(float k) { return 1.0f - (1.0f - k) * (1.0f - k); }
    // The body text for the device in use and the current scheme.
    static std::string BodyText(bool keyboard);

    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Built elements.
    rt::Ref<rt::Canvas> rootCanvas;
    rt::Ref<rt::RectTransform> rootRT;
    rt::Ref<rt::Image> backdrop;
    rt::Ref<rt::RectTransform> panelRT;
    rt::Ref<rt::Text> titleTx;
    rt::Ref<rt::Text> bodyTx;
    rt::Ref<rt::Button> nextBt;
    rt::Ref<rt::Text> nextLabel;
    rt::Ref<rt::Button> touchStartBt;
    rt::Ref<rt::Text> touchStartLabel;
    rt::Ref<rt::GameObject> pickerRow;
    rt::Ref<rt::Button> arrowsCard;
    rt::Ref<rt::Button> wasdCard;
    rt::Ref<rt::Text> arrowsCaption;
    rt::Ref<rt::Text> wasdCaption;

private:
    void Build();
    void Open();
    void RefreshBody();
    void HighlightPickedScheme();
    void PlaceTouchButton();
    void Poll();
    void OnLocaleChanged();
    void ReleaseModal();
    // Inside an existing, active, interactable button (screen point from the bottom left).
    static bool IsInside(const rt::Button* button, rt::Vec2 screen);
    static rt::Routine PopIn(TutorialIntroModal* self);
    static rt::Routine MobileGuardWatchdog(TutorialIntroModal* self);

    bool isOpen_ = false;
    float savedTimeScale_ = 1.0f;
    Action onClosed_;
    double openedAtRealtime_ = 0.0;
    bool stickWasLeft_ = false;
    bool stickWasRight_ = false;
    int localeListener_ = 0;
};

}  // namespace game
