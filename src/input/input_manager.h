// The keyboard and gamepad movement schemes, their key and pad button presets, and their stored
// choices ("MovementScheme", "GamepadMovementScheme" in the plain preferences).
//
// One instance lives on its own host object "InputManager" and survives scene reloads; a later
// copy destroys its own host object and changes nothing. The schemes are read from the
// preferences when the instance is made and change only through the two setters, which store
// the new value at once.
//
// The keyboard scheme picks the movement keys (the arrow keys or W A S D) and the preset of the
// 13 action keys; the gamepad scheme picks the moving control (left stick, right stick or d-pad)
// and the preset of the eleven stored pad buttons.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace game {

class InputManager : public rt::Component, public rt::SingleInstance<InputManager> {
public:
    enum class MovementScheme : int { Arrows = 0, WASD = 1 };
    enum class GamepadMovementScheme : int { LeftStick = 0, RightStick = 1, DPad = 2 };

    // The 13 action keys (key numbers) in slot order 1..13.
    struct KeyPreset {
        int attack = 0;
        int skill1 = 0;
        int skill2 = 0;
        int skill3 = 0;
        int potion1 = 0;
        int potion2 = 0;
        int conversation = 0;
        int portal = 0;
        int getItem = 0;
        int changeEquipment = 0;
        int dash = 0;
        int quickShop = 0;
        int inventoryToggle = 0;  // 0 reads as 23 (I)
    };
    // The eleven stored pad buttons (gamepad button numbers); talk, portal and pick-up share
    // `interaction`.
    struct GamepadButtonPreset {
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
        int inventoryToggle = 0;  // 0 reads as 4 (North)
    };

    // Space, Q W E, 1 2, A (talk), S (portal), Z (pick up), C, left shift, 0, I. Also the default
    // of every stored key.
    static constexpr KeyPreset ArrowsPreset{1, 31, 37, 19, 41, 42, 15, 33, 40, 17, 51, 50, 23};
    // Space, J K L, 8 9, T, G, X, C, left shift, 0, I.
    static constexpr KeyPreset WASDPreset{1, 24, 25, 26, 48, 49, 34, 21, 38, 17, 51, 50, 23};
    // East attacks, the shoulders and the left trigger cast, the d-pad's sides use the quick
    // items, West interacts, the right trigger changes the equipment, South dashes, d-pad up
    // opens the quick shop, North the inventory.
    static constexpr GamepadButtonPreset LeftStickPreset{5, 10, 11, 32, 2, 3, 7, 33, 6, 0, 4};
    static constexpr GamepadButtonPreset RightStickPreset{5, 10, 11, 32, 2, 3, 7, 33, 6, 0, 4};
    // The d-pad moves: the quick items go to North and South, the dash to the left stick press,
    // the quick shop to the right stick press, the inventory to Select.
    static constexpr GamepadButtonPreset DPadPreset{5, 10, 11, 32, 4, 6, 7, 33, 8, 9, 13};

    static InputManager* Instance() { return instance(); }

    MovementScheme GetCurrentScheme() const { return currentScheme; }
    GamepadMovementScheme GetCurrentGamepadScheme() const { return currentGamepadScheme; }
    // WASDPreset unless the keyboard scheme is arrows (0).
    const KeyPreset& GetCurrentPreset() const;
    const GamepadButtonPreset& GetCurrentGamepadPreset() const { return GetGamepadPreset(currentGamepadScheme); }
    // DPad (2) and RightStick (1) give their presets, any other value the left-stick preset.
    static const GamepadButtonPreset& GetGamepadPreset(GamepadMovementScheme scheme);
    // "D-Pad", "Right Stick", else "Left Stick".
    static std::string_view GetGamepadSchemeName(GamepadMovementScheme scheme);
    // 0 -> 1 -> 2 -> 0; any other value gives 0.
    static GamepadMovementScheme GetNextGamepadScheme(GamepadMovementScheme current);

    // A change stores the scheme, rewrites the 13 stored keys from its preset (unless the player
    // customised them) and switches the movement keys.
    void SetMovementScheme(MovementScheme scheme);
    // A change stores the scheme, switches the moving control and replaces every pad button by
    // the scheme's preset (stored).
    void SetGamepadMovementScheme(GamepadMovementScheme scheme);

    void awake() override;
    void start() override;

    MovementScheme currentScheme = MovementScheme::Arrows;
    GamepadMovementScheme currentGamepadScheme = GamepadMovementScheme::LeftStick;

private:
    // The movement reader of the scene, if any, applies both schemes again.
    void RefreshMoveReader();
};

}  // namespace game
