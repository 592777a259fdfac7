// The toasts: short messages shown above the play screen and the panels that go away by
// themselves, on the host object "GameManager". Type 0 normal, 1 special (success), 2 error.
//
// Widgets (built by BuildMessagePopups, below "Canvas2"): the container "Messages", a column laid
// out by a vertical layout group, and its three slots "Message0" to "Message2". The container is
// the overlay's last child, drawn over the HUD, the screens and their popups. A slot has a canvas
// group (its opacity), the image "BackGlow"
// (the plate), the image "Line" (the accent line along its lower edge), the rich-text label
// "Text", an animator whose trigger "on" plays "Show" from its start and then returns to "Hidden",
// and a MessagePopupSlotMotion that turns the animator's state into opacity and scale.
//
// Where the column stands follows whether a screen holds the game (ColumnPlacementNow), checked
// when a toast is shown and every frame:
//   InPlay       the game runs: a column under the HUD's top bars, between the buff icons on
//                the left and the pick-up list on the right (at most 1000 units wide, in the
//                middle of that space); the newest toast stands at its bottom and the older ones
//                move up.
//   OverScreens  a screen holds the game (the time scale is 0.1 or below: the menu and its tabs,
//                the shops, the blacksmith, the storage, the start and death panels): the band
//                along the top edge of the screen, from 40 units off the left edge, 1000 units
//                wide but ending at least 850 units off the right edge (left of the menu's
//                balances and close button), where the screens have only their top bar and tab
//                rows; the newest toast stands at the
//                top of the band and the older ones below it. The screens' rows (a cost row, a
//                price, the stock, a level label, an artifact's name) stand below the band, so
//                the toast that answers a tap never lies over what it names.
// A toast takes the slot after the one used last (the first toast of a run takes slot 1), makes
// it the container's last child and restarts its show, drawn over the others; a fourth toast
// while three are shown takes over the oldest one's slot. There is no queue.
//
// Colours by type: 0 the normal colours, 1 the special ones with the mission-clear sound, 2 the
// error ones with the error sound (played every time, also for a repeated text); any other type
// keeps the colours the slot had from its last use and plays nothing.
//
// When created it also becomes the receiver of the save-integrity guard's local-write notices:
// a save file write that the guard refuses, or that fails, is told to the player as an error
// toast ("recovery_blocked" of the built-in texts), once per scope and reason.
//
// Every toast is also written to the log and kept in `shownMessages`, the scene's record of the
// latest 64 told (the slots show only the last three).
#pragma once

#include <array>
#include <memory>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class AnimatorController;
class GameObject;
}  // namespace rt

namespace game {

class SoundEffectManager;

class MessagePopupUI : public rt::Component {
public:
    struct ShownMessage {
        std::string text;
        int type = 0;
    };

    // Finds "Canvas2"/"Messages" and its slots "Message0".."Message2", the SoundEffectManager on
    // "FxManager", and gives the save guard its listener. A missing slot shows nothing; a missing
    // sound manager plays nothing (it is looked up again at the next toast).
    void awake() override;
    // Moves the column when the game starts or stops being held by a screen while toasts show,
    // so that a toast raised over a screen does not stay over the HUD's bars in play.
    void update() override;
    void onDestroy() override;

    // Shows `str` as a toast of kind `type`. Never fails for the caller.
    void SetMessagePopup(std::string_view str, int type);

    enum class ColumnPlacement { InPlay, OverScreens };
    // The placement for the current time scale.
    static ColumnPlacement ColumnPlacementNow();
    // Lays out "Messages" and its slots for `placement` (see above).
    static void PlaceColumn(rt::GameObject& messages, ColumnPlacement placement);
    // The placements' measures, in the overlay's 1920 x 1080 reference units.
    static constexpr float kSlotWidth = 1000.0f;
    static constexpr float kSlotHeight = 84.0f;
    static constexpr float kSlotSpacing = 10.0f;
    static constexpr float kInPlayTop = 150.0f;    // under the HUD's top bars
    static constexpr float kInPlayLeft = 320.0f;   // right of the buff icons under the health bars
    static constexpr float kInPlayRight = 730.0f;  // left of the pick-up list ("GetItemPanel")
    static constexpr float kBandTop = 4.0f;
    static constexpr float kBandSlotHeight = 72.0f;
    static constexpr float kBandLeft = 40.0f;
    static constexpr float kBandRight = 850.0f;
    static constexpr float kBandMinWidth = 400.0f;

    static constexpr int messageMaxNum = 3;
    // The slot used last; the first toast of a run goes to slot 1.
    int nowNum = 0;

    rt::Ref<rt::GameObject> messageParent;
    std::array<rt::Ref<rt::GameObject>, messageMaxNum> messageObjs;

    // The colours of type 0, which the slots are also built with.
    static constexpr rt::Color kNormalBackColor = rt::Color::rgb8(0x21, 0x19, 0x1E);
    static constexpr rt::Color kNormalLineColor = rt::Color::rgb8(0x64, 0x4E, 0x63);
    static constexpr rt::Color kNormalTextColor = rt::Color::rgb8(0xFF, 0xFF, 0xFF);

    rt::Color normalBackColor = kNormalBackColor;
    rt::Color normalLineColor = kNormalLineColor;
    rt::Color normalTextColor = kNormalTextColor;
    rt::Color specialBackColor = rt::Color::rgb8(0x1C, 0x1A, 0x26);
    rt::Color specialLineColor = rt::Color::rgb8(0xB6, 0x93, 0x39);
    rt::Color specialTextColor = rt::Color::rgb8(0xFF, 0xFF, 0xFF);
    rt::Color errorBackColor = rt::Color::rgb8(0x24, 0x08, 0x0D);
    rt::Color errorLineColor = rt::Color::rgb8(0x6C, 0x1B, 0x22);
    rt::Color errorTextColor = rt::Color::rgb8(0xF9, 0x71, 0x7B);

    rt::Ref<SoundEffectManager> soundEffectManager;
    // Where the column was placed last.
    ColumnPlacement placement = ColumnPlacement::InPlay;

    // The scene's latest toasts (at most kShownMessagesKept), oldest first.
    static constexpr std::size_t kShownMessagesKept = 64;
    std::vector<ShownMessage> shownMessages;

    // The slots' animation, shared by the three: "Hidden" (looping, the default), and "Show",
    // played once, entered from any state (itself included) on the trigger "on", back to
    // "Hidden" when it has played out.
    static std::shared_ptr<const rt::AnimatorController> SlotController();

    // The show's timing, in seconds of real time.
    static constexpr float kPopInSeconds = 0.15f;
    static constexpr float kVisibleSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.4f;
    static constexpr float kShowSeconds = kPopInSeconds + kVisibleSeconds + kFadeOutSeconds;

    // A slot's look `seconds` into "Show": the opacity rises from 0 to 1 while the scale grows
    // from 0.9 to 1 (easing out) during the pop-in, stays at 1 while visible, and falls to 0
    // during the fade-out; 0 opacity after the end.
    struct SlotLook {
        float alpha = 0.0f;
        float scale = 1.0f;
    };
    static SlotLook ShowLook(float seconds);

private:
    SoundEffectManager* Sounds();
};

// Applies a slot's show to its canvas group and scale after the animator has stepped (the
// animator runs in real time: toasts come from panels that pause the game, such as the shops,
// the storage and the settings, and must appear and go away there too).
class MessagePopupSlotMotion : public rt::Component {
public:
    void lateUpdate() override;
};

// Creates "Messages" and its three slots below `canvas2` (objects that exist already are reused),
// the container as the canvas's last child at the time of the call, so it is drawn over the
// children made before it. Call within the scene's build: MessagePopupUI's awake finds them.
void BuildMessagePopups(rt::GameObject& canvas2);

}  // namespace game
