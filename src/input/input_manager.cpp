/*
 * Holds the chosen keyboard and pad movement schemes, restores them from the preferences, and
 * passes each change on to the parts that depend on it. The setters update the field, store it,
 * then notify: the keyboard setter informs the HUD and the move reader, the pad setter the move
 * reader and GamepadManager. The remaining methods map a scheme to its preset, name or successor.
 */
#include "input/input_manager.h"

#include "hud/char_control_ui.h"
#include "input/gamepad_manager.h"
#include "input/move_input_reader.h"
#include "platform/core/find_component.h"
#include "platform/data/player_prefs.h"

namespace game {

void InputManager::awake() {
    if (!claimInstance(this, true)) return;
    // The stored number is cast without a range check, so code that reads the schemes must cope
    // with values outside the enum; the lookups below do so through their default cases.
    currentScheme = static_cast<MovementScheme>(rt::PlayerPrefs::getInt("MovementScheme", 0));
    currentGamepadScheme = static_cast<GamepadMovementScheme>(rt::PlayerPrefs::getInt("GamepadMovementScheme", 0));
}

void InputManager::start() {
    // A rejected copy does nothing here. For the claimed instance awake has already loaded the
    // schemes, so the reader refreshes from the stored choice.
    if (Instance() == this) RefreshMoveReader();
}

void InputManager::RefreshMoveReader() {
    // The reader lives on the scene's player, which a reload replaces: looked up each time.
    if (MoveInputReader* reader = scene().findObjectOfType<MoveInputReader>()) reader->RefreshInputScheme();
}

const InputManager::KeyPreset& InputManager::GetCurrentPreset() const {
    // Any value other than Arrows gives the WASD preset, including an unknown one.
    return currentScheme != MovementScheme::Arrows ? WASDPreset : ArrowsPreset;
}

const InputManager::GamepadButtonPreset& InputManager::GetGamepadPreset(GamepadMovementScheme scheme) {
    switch (scheme) {
        case GamepadMovementScheme::DPad: return DPadPreset;
        case GamepadMovementScheme::RightStick: return RightStickPreset;
        default: return LeftStickPreset;
    }
}

std::string_view InputManager::GetGamepadSchemeName(GamepadMovementScheme scheme) {
    switch (scheme) {
        case GamepadMovementScheme::DPad: return "D-Pad";
        case GamepadMovementScheme::RightStick: return "Right Stick";
        default: return "Left Stick";
    }
}

InputManager::GamepadMovementScheme InputManager::GetNextGamepadScheme(GamepadMovementScheme current) {
    switch (current) {
        case GamepadMovementScheme::LeftStick: return GamepadMovementScheme::RightStick;
        case GamepadMovementScheme::RightStick: return GamepadMovementScheme::DPad;
        // Closes the cycle from DPad to LeftStick, and brings an unknown value back into it.
        default: return GamepadMovementScheme::LeftStick;
    }
}

void InputManager::SetMovementScheme(MovementScheme scheme) {
    if (scheme == currentScheme) return;
    // Set before the calls below, so a refresh that reads the current scheme sees the new one.
    currentScheme = scheme;
    rt::PlayerPrefs::setInt("MovementScheme", static_cast<int>(scheme));
    if (CharControlUI* hud = rt::findComponent<CharControlUI>(scene(), "GameManager"))
        hud->ApplyKeyPreset(static_cast<int>(scheme));
    RefreshMoveReader();
}

void InputManager::SetGamepadMovementScheme(GamepadMovementScheme scheme) {
    // Also protects custom buttons: selecting the current scheme again returns before
    // ApplyButtonPreset could overwrite them.
    if (scheme == currentGamepadScheme) return;
    currentGamepadScheme = scheme;
    rt::PlayerPrefs::setInt("GamepadMovementScheme", static_cast<int>(scheme));
    RefreshMoveReader();
    if (GamepadManager* pads = GamepadManager::Instance()) pads->ApplyButtonPreset(GetGamepadPreset(scheme));
}

}  // namespace game
