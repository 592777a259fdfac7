// The gamepad layer: whether the game is played with a pad (the input mode), which pad and of
// which family, the player's pad button for each action with its stored form, and the button
// labels of each family.
//
// One instance lives on its own host object "GamepadManager" and survives scene reloads; a later
// copy destroys its own host object. Every 0.5 s of real time (also while the game is paused) it
// looks for the first real pad among the connected ones, in the input system's order: a device
// whose name, product or display name marks it as a fingerprint reader, a sensor, a power or
// cover switch or a virtual device is not a pad, nor is one that reports neither product nor
// manufacturer unless its name names a pad maker. A pad found switches the mode to Gamepad, its
// loss back to Keyboard; each switch stores "InputMode" (1 or 0), which is never read back:
// every start begins in keyboard mode and follows the detection.
//
// The eleven stored buttons live under "GP_Attack" .. "GP_InventoryToggle"; menu and cancel are
// fixed to Start (12) and the right trigger (33) and never stored. Button numbers are those of
// rt::GamepadButton; a number that names no button never reads as pressed.
#pragma once

#include <string>
#include <string_view>

#include "input/input_manager.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace rt {
class Gamepad;
}  // namespace rt

namespace game {

class GamepadManager : public rt::Component, public rt::SingleInstance<GamepadManager> {
public:
    enum class InputMode : int { Keyboard = 0, Gamepad = 1 };
    enum class GamepadType : int { Xbox = 0, PlayStation = 1, Switch = 2 };

    struct GamepadButtonMapping {
        int attack = 0;
        int skill1 = 0;
        int skill2 = 0;
        int skill3 = 0;
        int potion1 = 0;
        int potion2 = 0;
        int interaction = 0;
        int changeEquipment = 0;
        int dash = 0;
        int quickShop = 0;
        int menu = 0;
        int cancel = 0;
        int inventoryToggle = 0;
    };
    // The menus' buttons, for the navigators that read them themselves.
    struct UIButtonMapping {
        int confirm = 0;
        int cancel = 0;
        int subTabLeft = 0;
        int subTabRight = 0;
        int mainTabLeft = 0;
        int mainTabRight = 0;
        int zoneSwitch = 0;
        int action = 0;
    };

    static constexpr UIButtonMapping DefaultUIMapping{6, 5, 32, 33, 10, 11, 4, 7};
    // The reset without a movement scheme. The quick shop stands on d-pad up, as in the
    // stick presets: the gameplay pad path tests every button in one frame, so a quick shop
    // sharing North with the inventory would open both with one press.
    static constexpr GamepadButtonMapping DefaultMapping{6, 10, 11, 32, 2, 3, 7, 33, 5, 0, 12, 33, 4};
    static constexpr int kMenuButton = 12;
    static constexpr int kCancelButton = 33;

    static GamepadManager* Instance() { return instance(); }

    // Keyboard while the player prefers touch controls, else the detected mode.
    InputMode GetCurrentMode() const;
    GamepadType GetGamepadType() const { return currentGamepadType; }
    // The detected pad; in gamepad mode without one, the input system's current pad.
    rt::Gamepad* GetGamepad() const;

    // The detected pad's button pressed this frame / held / released this frame; false without
    // a detected pad or for a number that names no button.
    bool GetButtonDown(int button) const;
    bool GetButton(int button) const;
    bool GetButtonUp(int button) const;

    GamepadButtonMapping GetButtonMapping() const { return buttonMapping; }
    UIButtonMapping GetUIMapping() const { return DefaultUIMapping; }
    // Action names: attack, skill1, skill2, skill3, potion1, potion2, interaction,
    // changeEquipment, dash, quickShop, menu, inventoryToggle ("cancel" is not one). Another name
    // reads as 6 (South) and sets nothing.
    int GetButtonByAction(std::string_view action) const;
    // Sets without storing.
    void SetButtonByAction(std::string_view action, int button);
    // The first action (in the order above) on that button; empty for none.
    std::string_view FindActionByButton(int button) const;
    // Binds `newButton` to `action`; the action that held it takes `action`'s old button. Stored.
    void SetButton(std::string_view action, int newButton);

    void LoadButtonMapping();
    void SaveButtonMapping() const;
    // The preset's buttons, menu 12, cancel 33 (inventory 4 when the preset says 0); stored.
    void ApplyButtonPreset(const InputManager::GamepadButtonPreset& preset);
    // DefaultMapping, stored.
    void ResetToDefault();
    // The input manager's current pad preset (the left-stick preset without one), stored;
    // "GamepadButtonsCustomized" = 0.
    void ResetToDefaultWithScheme();

    // The label of a button on a pad of that family; the decimal number for a number that
    // names no button.
    static std::string GetButtonName(int button, GamepadType type);
    static std::string GetXboxButtonName(int button);
    static std::string GetPSButtonName(int button);
    // The legacy joystick key code of a button (330 + n for joystick button n); 0 for the d-pad
    // and any other number.
    static int GetAndroidKeyCode(int button);

    // Whether a connected device is a pad (see above), and the family its name says (the pad's
    // own family when the name says none).
    static bool IsRealGamepad(const rt::Gamepad* gamepad);
    static GamepadType DetectGamepadType(const rt::Gamepad& gamepad);
    // One detection step.
    void DetectGamepad();
    // Asks the HUD controls to repaint their key hint boxes.
    void RefreshKeyUI();

    // Debugging aids: switch between the modes without a pad, cycle the label family.
    void ToggleDebugGamepadMode();
    void CycleGamepadType();

    void awake() override;

    InputMode currentMode = InputMode::Keyboard;
    GamepadType currentGamepadType = GamepadType::Xbox;
    rt::Gamepad* currentGamepad = nullptr;  // owned by the input system, which keeps every pad it saw
    GamepadButtonMapping buttonMapping{};

private:
    void SwitchToGamepadMode();
    void SwitchToKeyboardMode();
    rt::Routine DetectGamepadRoutine();
};

class GamepadManagerHelpers {
public:
    static std::string GetSwitchButtonName(int button);
};

}  // namespace game
