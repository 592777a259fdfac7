// Which face of the interface applies: the keyboard layout ("Pc", with key hints) or the touch
// layout (the floating joystick and large on-screen buttons).
//
// A component on "GameManager" whose state is three static flags, read by the HUD, the skill
// buttons, the inventory, the joystick, the menus and the tutorial:
//   isPC                 decided when the checker is made: not a mobile platform, and touch
//                        controls not preferred; only UseTouchControls() clears it later.
//   keyboardOn           a hardware keyboard is present and touch controls are not preferred;
//                        follows a poll every second of real time (also while paused) and the
//                        input system's keyboard events.
//   PreferTouchControls  the player chose touch controls; false at every start, never stored.
// Whenever the answer changes the interface is laid out again (ApplyUI).
//
// Keyboard presence comes from the platform's hardware-keyboard probe
// (rt::InputSystem::probeHardwareKeyboard, a native query on phones); where the platform has no
// probe, or it fails, from whether the input system has an attached keyboard.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/static_resets.h"

namespace rt {
class InputDevice;
enum class DeviceChange;
}  // namespace rt

namespace game {

class KeyboardChecker : public rt::Component {
public:
    static inline bool isPC = false;
    static inline bool keyboardOn = false;
    static inline bool PreferTouchControls = false;

    // False while touch controls are preferred or on a mobile platform; else isPC and keyboardOn.
    static bool HasActiveKeyboard();
    // The player chose touch controls: the flags go off for good (until ResetTouchPreference),
    // the cursor is unlocked and every checker lays the interface out again.
    static void UseTouchControls();
    // Forgets the choice; nothing is laid out again.
    static void ResetTouchPreference() { PreferTouchControls = false; }

    // Lays the interface out for the flags: the HUD's left joystick shows only off PC; the
    // player, the HUD controls, the skill buttons and the inventory choose their button group.
    void ApplyUI();
    // The platform's answer, else whether an attached keyboard exists.
    bool IsAndroidHardwareKeyboardConnected() const;
    // A new presence (never on while touch controls are preferred); a change lays the interface
    // out again. `reason` only names the caller.
    void SetKeyboardOn(bool on, std::string_view reason);
    // The input system's device change, for keyboards.
    void OnDeviceChange(rt::InputDevice& device, rt::DeviceChange change);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    rt::Routine KeyboardPollRoutine();

    int deviceListener_ = 0;

    // The device does not change with the scene: a reload keeps the flags.
    static inline const bool staticResets_ = rt::StaticResets::keep("KeyboardChecker", rt::StaticSpan::Program, isPC,
                                                                    keyboardOn, PreferTouchControls);
};

}  // namespace game
