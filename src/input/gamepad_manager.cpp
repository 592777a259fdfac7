/*
 * Detects the pad, tracks the input mode, and translates between action names, button numbers,
 * stored preferences and printed labels. A routine started in awake polls the connected devices,
 * and only a change of pad moves the mode, the label family and the HUD hints. The button mapping
 * is driven by two tables of member pointers, one for lookup by name and one for storage, so
 * loading, saving and preset copies walk the same rows. Presets come from InputManager, which
 * calls back into ApplyButtonPreset when the pad movement scheme changes.
 */
#include "input/gamepad_manager.h"
#include "platform/data/ascii.h"

#include <array>
#include <optional>

#include "hud/char_control_ui.h"
#include "input/keyboard_checker.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/player_prefs.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_system.h"

namespace game {

namespace {

using Mapping = GamepadManager::GamepadButtonMapping;

// The actions by name, in the order FindActionByButton searches them.
struct ActionField {
    std::string_view name;
    // A pointer to member, so one table serves reads and writes on whichever mapping object it is
    // applied to.
    int Mapping::*field;
};
// Order decides ties. In DefaultMapping button 33 is both changeEquipment and cancel; cancel has
// no row here, so looking up 33 gives "changeEquipment". A new action needs a row here before it
// can be found by name.
constexpr std::array<ActionField, 12> kActions{{
    {"attack", &Mapping::attack},
    {"skill1", &Mapping::skill1},
    {"skill2", &Mapping::skill2},
    {"skill3", &Mapping::skill3},
    {"potion1", &Mapping::potion1},
    {"potion2", &Mapping::potion2},
    {"interaction", &Mapping::interaction},
    {"changeEquipment", &Mapping::changeEquipment},
    {"dash", &Mapping::dash},
    {"quickShop", &Mapping::quickShop},
    {"menu", &Mapping::menu},
    {"inventoryToggle", &Mapping::inventoryToggle},
}};

// The stored form: eleven entries, neither menu nor cancel.
struct StoredField {
    std::string_view key;
    int Mapping::*field;
    // The same action's field in a preset, so one row links the preference key, the live mapping
    // and the preset value.
    int InputManager::GamepadButtonPreset::*preset;
};
using Preset = InputManager::GamepadButtonPreset;
// The keys are the saved format: renaming one makes the player's stored value unreachable and its
// preset value is used instead. "GP_Attack" also serves as the sign that a mapping was saved
// before.
constexpr std::array<StoredField, 11> kStored{{
    {"GP_Attack", &Mapping::attack, &Preset::attack},
    {"GP_Skill1", &Mapping::skill1, &Preset::skill1},
    {"GP_Skill2", &Mapping::skill2, &Preset::skill2},
    {"GP_Skill3", &Mapping::skill3, &Preset::skill3},
    {"GP_Potion1", &Mapping::potion1, &Preset::potion1},
    {"GP_Potion2", &Mapping::potion2, &Preset::potion2},
    {"GP_Interaction", &Mapping::interaction, &Preset::interaction},
    {"GP_ChangeEquipment", &Mapping::changeEquipment, &Preset::changeEquipment},
    {"GP_Dash", &Mapping::dash, &Preset::dash},
    {"GP_QuickShop", &Mapping::quickShop, &Preset::quickShop},
    {"GP_InventoryToggle", &Mapping::inventoryToggle, &Preset::inventoryToggle},
}};

// A preset's 0 counts as unset here, although 0 is otherwise the number of d-pad up. A preset
// therefore cannot place the inventory on that button.
int InventoryOf(const Preset& p) { return p.inventoryToggle == 0 ? 4 : p.inventoryToggle; }

Mapping FromPreset(const Preset& p) {
    Mapping m;
    for (const StoredField& f : kStored) m.*f.field = p.*f.preset;
    // Overwrites the raw value the loop has just copied, so a preset with 0 ends up with 4.
    m.inventoryToggle = InventoryOf(p);
    m.menu = GamepadManager::kMenuButton;
    m.cancel = GamepadManager::kCancelButton;
    return m;
}

// The match is exact and case-sensitive. The result points into the constant table, so it stays
// valid; callers must handle null for an unknown name.
const ActionField* FindAction(std::string_view name) {
    for (const ActionField& a : kActions)
        if (a.name == name) return &a;
    return nullptr;
}


template <class Words>
bool ContainsAny(const std::string& lowered, const Words& words) {
    // Plain substring search: the text must already be lower case, and the word lists must be kept
    // in lower case too, or a word never matches.
    for (std::string_view w : words)
        if (lowered.find(w) != std::string::npos) return true;
    return false;
}

// Matched anywhere in a device's texts, so a short or general word added here can shut out real
// pads whose names contain it.
constexpr std::array<std::string_view, 14> kFakeGamepadKeywords = {
    "uinput-fpc", "uinput-goodix", "uinput-synaptics", "uinput-elan", "uinput-vfs", "uinput-atrus", "uinput-egis",
    "virtual",    "accelerometer", "gyroscope",        "sensor",      "gpio-keys",  "qpnp_pon",     "hall-switch",
};
// Consulted only for devices that report neither product nor manufacturer.
constexpr std::array<std::string_view, 13> kPadMakerWords = {
    "xbox",  "playstation", "dualshock", "dualsense", "switch", "nintendo", "8bitdo",
    "razer", "steelseries", "gamesir",   "ipega",     "moga",   "nimbus",
};

// The labels shared by every family, else nullopt.
std::optional<std::string> CommonButtonName(int button) {
    switch (button) {
        case 0:
            return "D-Up";
        case 1:
            return "D-Down";
        case 2:
            return "D-Left";
        case 3:
            return "D-Right";
        default:
            return std::nullopt;
    }
}

// Labels in button order 4..13, then the triggers 32 and 33.
std::string FamilyButtonName(int button, const std::array<const char*, 12>& labels) {
    if (auto common = CommonButtonName(button)) return *common;
    // The label array is packed: button 12 reads labels[8], which is "Menu" for Xbox, and 13 reads
    // labels[9]. The triggers 32 and 33 follow at 10 and 11, and numbers between 14 and 31 fall
    // through to their decimal text.
    if (button >= 4 && button <= 13) return labels[static_cast<std::size_t>(button - 4)];
    if (button == 32) return labels[10];
    if (button == 33) return labels[11];
    return std::to_string(button);
}

void Store(std::string_view key, int value) { rt::PlayerPrefs::setInt(key, value); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

void GamepadManager::awake() {
    // A copy that fails to claim the instance stops here, so it neither loads nor saves a mapping
    // and starts no second polling routine.
    if (!claimInstance(this, true)) return;
    LoadButtonMapping();
    startRoutine("DetectGamepadRoutine", DetectGamepadRoutine());
}

rt::Routine GamepadManager::DetectGamepadRoutine() {
    while (true) {
        // Runs before the first wait, so a pad that is already connected is picked up without the
        // half-second delay.
        DetectGamepad();
        co_await rt::WaitForSecondsRealtime(0.5f);
    }
}

// Acts on transitions only. While the first real pad equals the current one, or both are null,
// nothing is stored or repainted. This also lets a mode set by ToggleDebugGamepadMode persist
// until a pad appears, changes or goes away. Without an input system the result is the same as
// having no pad.
void GamepadManager::DetectGamepad() {
    rt::InputSystem* input = scene().system<rt::InputSystem>();
    rt::Gamepad* found = nullptr;
    if (input)
        for (rt::Gamepad* pad : input->gamepads())
            if (IsRealGamepad(pad)) {
                found = pad;
                break;
            }
    if (found && found != currentGamepad) {
        // Pad, family and mode are all set before the repaint, so key hints drawn from them show
        // the new state.
        currentGamepad = found;
        currentGamepadType = DetectGamepadType(*found);
        SwitchToGamepadMode();
        RefreshKeyUI();
    } else if (!found && currentGamepad) {
        // The label family is left at its last value; only the pad and the mode are reset.
        currentGamepad = nullptr;
        SwitchToKeyboardMode();
        RefreshKeyUI();
    }
}

bool GamepadManager::IsRealGamepad(const rt::Gamepad* gamepad) {
    if (!gamepad) return false;
    const std::string name = rt::asciiLower(gamepad->name());
    const std::string product = rt::asciiLower(gamepad->product());
    const std::string display = rt::asciiLower(gamepad->displayName());
    // The exclusion words win over everything below: a device called "Virtual Xbox Pad" is refused
    // even though it names a maker.
    for (const std::string* s : {&name, &product, &display})
        if (ContainsAny(*s, kFakeGamepadKeywords)) return false;
    // The product is known to be empty here, so the name is the only text checked for a maker.
    if (gamepad->product().empty() && gamepad->manufacturer().empty()) return ContainsAny(name, kPadMakerWords);
    return true;
}

GamepadManager::GamepadType GamepadManager::DetectGamepadType(const rt::Gamepad& gamepad) {
    const std::string name = rt::asciiLower(gamepad.name());
    constexpr std::array<std::string_view, 3> kPlayStation = {"playstation", "dualshock", "dualsense"};
    constexpr std::array<std::string_view, 2> kSwitch = {"switch", "nintendo"};
    // Words in the name take precedence over the platform's family, so a name containing
    // "dualsense" gives PlayStation whatever family is reported.
    if (ContainsAny(name, kPlayStation)) return GamepadType::PlayStation;
    if (ContainsAny(name, kSwitch)) return GamepadType::Switch;
    // SDL's own controller names ("PS4 Controller", "Joy-Con (L)") hold none of these words:
    // the family the platform read from the controller type decides then.
    switch (gamepad.family()) {
        case rt::GamepadFamily::PlayStation:
            return GamepadType::PlayStation;
        case rt::GamepadFamily::Nintendo:
            return GamepadType::Switch;
        case rt::GamepadFamily::Xbox:
        case rt::GamepadFamily::Other:
            break;
    }
    // Xbox is the fallback, so a pad of unknown family still gets a full set of labels.
    return GamepadType::Xbox;
}

void GamepadManager::SwitchToGamepadMode() {
    currentMode = InputMode::Gamepad;
    Store("InputMode", 1);
}

void GamepadManager::SwitchToKeyboardMode() {
    currentMode = InputMode::Keyboard;
    Store("InputMode", 0);
}

void GamepadManager::RefreshKeyUI() {
    // The HUD belongs to the scene, which a reload replaces: looked up each time.
    if (CharControlUI* hud = rt::findComponent<CharControlUI>(scene(), "GameManager")) hud->SetShortBasicKeyBox();
}

void GamepadManager::ToggleDebugGamepadMode() {
    if (currentMode == InputMode::Keyboard) {
        // No pad may be connected here, so the family is set outright instead of detected;
        // CycleGamepadType can then step through the others.
        currentGamepadType = GamepadType::Xbox;
        SwitchToGamepadMode();
    } else {
        SwitchToKeyboardMode();
    }
    RefreshKeyUI();
}

void GamepadManager::CycleGamepadType() {
    // Wraps 2 (Switch) back to 0 (Xbox). The 3 must match the number of families, whose values
    // must stay consecutive from 0.
    currentGamepadType = static_cast<GamepadType>((static_cast<int>(currentGamepadType) + 1) % 3);
    RefreshKeyUI();
}

// ---------------------------------------------------------------------------------------------
// Queries

GamepadManager::InputMode GamepadManager::GetCurrentMode() const {
    // Masks the mode without changing it, so detection carries on and the detected mode shows
    // again once the preference is off.
    return KeyboardChecker::PreferTouchControls ? InputMode::Keyboard : currentMode;
}

rt::Gamepad* GamepadManager::GetGamepad() const {
    // Reached when the debug toggle turned gamepad mode on without a detected pad. In keyboard
    // mode the detected pad is still returned if there is one.
    if (currentMode == InputMode::Gamepad && !currentGamepad) {
        const rt::InputSystem* input = scene().system<rt::InputSystem>();
        return input ? input->gamepad() : nullptr;
    }
    return currentGamepad;
}

bool GamepadManager::GetButtonDown(int button) const {
    const auto b = rt::gamepadButtonFromNumber(button);
    // The checks short-circuit in order: neither a null pad nor an empty button is ever
    // dereferenced. The pad from GetGamepad's fallback is not read here.
    return currentGamepad && b && currentGamepad->wasPressedThisFrame(*b);
}

bool GamepadManager::GetButton(int button) const {
    const auto b = rt::gamepadButtonFromNumber(button);
    return currentGamepad && b && currentGamepad->isPressed(*b);
}

bool GamepadManager::GetButtonUp(int button) const {
    const auto b = rt::gamepadButtonFromNumber(button);
    return currentGamepad && b && currentGamepad->wasReleasedThisFrame(*b);
}

// ---------------------------------------------------------------------------------------------
// The mapping

int GamepadManager::GetButtonByAction(std::string_view action) const {
    const ActionField* a = FindAction(action);
    return a ? buttonMapping.*a->field : 6;
}

void GamepadManager::SetButtonByAction(std::string_view action, int button) {
    if (const ActionField* a = FindAction(action)) buttonMapping.*a->field = button;
}

std::string_view GamepadManager::FindActionByButton(int button) const {
    // When several actions share a button only the first row is reported. The returned view refers
    // to a string literal and does not depend on this object.
    for (const ActionField& a : kActions)
        if (buttonMapping.*a.field == button) return a.name;
    return {};
}

void GamepadManager::SetButton(std::string_view action, int newButton) {
    // An unknown name has no button to hand over: the holder would take South for nothing.
    if (!FindAction(action)) return;
    const std::string_view holder = FindActionByButton(newButton);
    // Swaps by giving the holder the action's old button, so this must run before the action is
    // overwritten. From DefaultMapping, SetButton("dash", 6) finds attack on 6, gives attack
    // dash's 5, then sets dash to 6. Choosing the button the action already has skips the swap.
    if (!holder.empty() && holder != action) SetButtonByAction(holder, GetButtonByAction(action));
    SetButtonByAction(action, newButton);
    SaveButtonMapping();
}

void GamepadManager::LoadButtonMapping() {
    const InputManager* inputs = InputManager::Instance();
    // Chosen even when saved values exist, because each missing key falls back separately to the
    // preset of the current pad scheme.
    const Preset& fallback = inputs ? inputs->GetCurrentGamepadPreset() : InputManager::LeftStickPreset;
    if (rt::PlayerPrefs::hasKey("GP_Attack")) {
        for (const StoredField& f : kStored)
            buttonMapping.*f.field = rt::PlayerPrefs::getInt(f.key, fallback.*f.preset);
        // Reads the inventory key again because the loop used the preset's raw value as its
        // fallback. With the key missing and a preset value of 0, the loop leaves 0 and this line
        // makes it 4; a stored value is returned unchanged.
        buttonMapping.inventoryToggle = rt::PlayerPrefs::getInt("GP_InventoryToggle", InventoryOf(fallback));
    } else {
        buttonMapping = FromPreset(fallback);
        // Writes the keys at once, so the next load takes the stored branch and keeps these
        // buttons even if the preset in force has changed.
        SaveButtonMapping();
    }
    // These two have no stored keys, so the stored branch would otherwise leave whatever the
    // mapping held before.
    buttonMapping.menu = kMenuButton;
    buttonMapping.cancel = kCancelButton;
}

void GamepadManager::SaveButtonMapping() const {
    for (const StoredField& f : kStored) Store(f.key, buttonMapping.*f.field);
}

void GamepadManager::ApplyButtonPreset(const InputManager::GamepadButtonPreset& preset) {
    // Replaces the whole mapping, including the player's own bindings, and the save below makes
    // that permanent.
    buttonMapping = FromPreset(preset);
    SaveButtonMapping();
}

void GamepadManager::ResetToDefault() {
    // Copied directly, without FromPreset, because this constant already carries its own menu,
    // cancel and inventory buttons.
    buttonMapping = DefaultMapping;
    SaveButtonMapping();
}

void GamepadManager::ResetToDefaultWithScheme() {
    const InputManager* inputs = InputManager::Instance();
    buttonMapping = FromPreset(inputs ? inputs->GetCurrentGamepadPreset() : InputManager::LeftStickPreset);
    SaveButtonMapping();
    Store("GamepadButtonsCustomized", 0);
}

// ---------------------------------------------------------------------------------------------
// Labels

std::string GamepadManager::GetButtonName(int button, GamepadType type) {
    switch (type) {
        case GamepadType::Switch:
            return GamepadManagerHelpers::GetSwitchButtonName(button);
        case GamepadType::PlayStation:
            return GetPSButtonName(button);
        default:
            return GetXboxButtonName(button);
    }
}

std::string GamepadManager::GetXboxButtonName(int button) {
    // Labels follow the button numbers: 4 is "Y", 5 "B", 6 "A", 7 "X". The other families must
    // keep the same order.
    return FamilyButtonName(button, {"Y", "B", "A", "X", "LS", "RS", "LB", "RB", "Menu", "View", "LT", "RT"});
}

std::string GamepadManager::GetPSButtonName(int button) {
    // North a triangle, West the Hangul letter mieum (U+3141) that reads as a square.
    return FamilyButtonName(button,
                            {"\u25B3", "O", "X", "\u3141", "L3", "R3", "L1", "R1", "Options", "Share", "L2", "R2"});
}

std::string GamepadManagerHelpers::GetSwitchButtonName(int button) {
    // Numbers stand for positions, not letters: button 6 reads "B" here, "A" on Xbox and "X" on
    // PlayStation.
    return FamilyButtonName(button, {"X", "A", "B", "Y", "LS", "RS", "L", "R", "+", "-", "ZL", "ZR"});
}

// The codes do not rise with the button numbers (4 gives 333 but 6 gives 330, and 12 gives 339 but
// 13 gives 338), so a table is needed instead of an offset.
int GamepadManager::GetAndroidKeyCode(int button) {
    switch (button) {
        case 4:
            return 333;
        case 5:
            return 331;
        case 6:
            return 330;
        case 7:
            return 332;
        case 8:
            return 340;
        case 9:
            return 341;
        case 10:
            return 334;
        case 11:
            return 335;
        case 12:
            return 339;
        case 13:
            return 338;
        case 32:
            return 336;
        case 33:
            return 337;
        default:
            return 0;
    }
}

}  // namespace game
