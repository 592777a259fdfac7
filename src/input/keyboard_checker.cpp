/*
 * Keeps the static layout flags in step with the devices present and pushes changes out to the
 * player, HUD, skills and inventory. The poll and the device events both end in SetKeyboardOn,
 * which drops repeated answers and lays the interface out only on a change. At start awake sets
 * the flags directly and lays out once, whatever they were before. UseTouchControls overrides the
 * flags and reaches the layout through the checkers of the current scene.
 */
#include "input/keyboard_checker.h"

#include "hud/char_control_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "player/player_info.h"
#include "screens/inventory_ui.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

bool IsMobilePlatform(const rt::InputSystem* input) { return input && input->isMobile(); }

bool KeyboardAttached(rt::InputSystem* input) { return input && input->keyboard(); }

}  // namespace

bool KeyboardChecker::HasActiveKeyboard() {
    if (PreferTouchControls || IsMobilePlatform(rt::InputSystem::current())) return false;
    return isPC && keyboardOn;
}

void KeyboardChecker::UseTouchControls() {
    PreferTouchControls = true;
    keyboardOn = false;
    isPC = false;
    if (rt::InputSystem* input = rt::InputSystem::current()) input->setCursorLock(rt::CursorLockMode::None);
    if (rt::Scene* scene = rt::Scene::current())
        for (KeyboardChecker* checker : scene->findObjectsOfType<KeyboardChecker>(true)) checker->ApplyUI();
}

void KeyboardChecker::awake() {
    isPC = !IsMobilePlatform(scene().system<rt::InputSystem>()) && !PreferTouchControls;
    keyboardOn = IsAndroidHardwareKeyboardConnected() && !PreferTouchControls;
    ApplyUI();
}

void KeyboardChecker::onEnable() {
    if (rt::InputSystem* input = scene().system<rt::InputSystem>())
        deviceListener_ = input->addDeviceListener(
            [this](rt::InputDevice& device, rt::DeviceChange change) { OnDeviceChange(device, change); });
    startRoutine("KeyboardPollRoutine", KeyboardPollRoutine());
}

void KeyboardChecker::onDisable() {
    // The listener captures this component, so it must be removed before the component goes away;
    // 0 marks that none is held.
    if (rt::InputSystem* input = scene().system<rt::InputSystem>(); input && deviceListener_)
        input->removeDeviceListener(deviceListener_);
    deviceListener_ = 0;
    stopAllRoutines();
}

rt::Routine KeyboardChecker::KeyboardPollRoutine() {
    while (true) {
        const bool on = IsAndroidHardwareKeyboardConnected();
        if (on != keyboardOn) SetKeyboardOn(on, "poll");
        co_await rt::WaitForSecondsRealtime(1.0f);
    }
}

bool KeyboardChecker::IsAndroidHardwareKeyboardConnected() const {
    rt::InputSystem* input = scene().system<rt::InputSystem>();
    if (!input) return false;
    // An empty result means the probe gave no answer. A probed false is an answer and must not
    // fall through to the attached-device test.
    if (const std::optional<bool> probed = input->probeHardwareKeyboard()) return *probed;
    return KeyboardAttached(input);
}

void KeyboardChecker::SetKeyboardOn(bool on, std::string_view /*reason*/) {
    // With touch preferred, a connected keyboard differs from keyboardOn at every poll. Forcing
    // the value to false here makes the next test return, so the layout is not redone each second.
    if (PreferTouchControls) on = false;
    if (on == keyboardOn) return;
    keyboardOn = on;
    ApplyUI();
}

void KeyboardChecker::OnDeviceChange(rt::InputDevice& device, rt::DeviceChange change) {
    if (device.type() != rt::InputDeviceType::Keyboard) return;
    switch (change) {
        case rt::DeviceChange::Added:
        case rt::DeviceChange::Reconnected: SetKeyboardOn(true, "device added"); break;
        case rt::DeviceChange::Removed:
            // On a desktop the keyboard counts as present until the poll says otherwise.
            SetKeyboardOn(isPC || KeyboardAttached(scene().system<rt::InputSystem>()), "device removed");
            break;
    }
}

void KeyboardChecker::ApplyUI() {
    // Set the flags before calling this, because the joystick's visibility is taken from isPC
    // here. Each target is looked up anew and skipped when absent.
    rt::Scene& sc = scene();
    if (rt::GameObject* canvas = sc.find("Canvas"))
        if (rt::GameObject* joystick = canvas->find("NormalPanel/Player_Joystick_Left")) joystick->setActive(!isPC);
    if (PlayerInfo* player = rt::findComponent<PlayerInfo>(sc, "Player")) player->KeyboardSet();
    rt::GameObject& host = gameObject();
    if (CharControlUI* hud = host.getComponent<CharControlUI>()) hud->KeyboardSet();
    if (SkillManager* skills = host.getComponent<SkillManager>()) skills->KeyboardSet();
    if (InventoryUI* inventory = host.getComponent<InventoryUI>()) inventory->KeyboardSet();
}

}  // namespace game
