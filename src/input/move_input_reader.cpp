/*
 * Turns the action map's move events into a stored direction and a Move event. The map is made on
 * first need, so a scheme refresh may come before awake.
 */
#include "input/move_input_reader.h"

#include "demonrealm/demon_gate_manager.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

MoveInputReader::MoveInputReader() = default;
MoveInputReader::~MoveInputReader() = default;

void MoveInputReader::MakeControls() {
    if (_controls) return;
    _controls = std::make_unique<GameControls>();
    _controls->Player().SetCallbacks(this);
}

void MoveInputReader::RefreshInputScheme() {
    MakeControls();
    _controls->UpdateInputScheme();
}

void MoveInputReader::RefreshGamepadInputScheme() {
    MakeControls();
    _controls->UpdateGamepadInputScheme();
}

void MoveInputReader::awake() {
    MakeControls();
    mainCenterUI = rt::findComponent<MainCenterUI>(scene(), "GameManager");
}

void MoveInputReader::onEnable() {
    MakeControls();
    _controls->Player().Enable();
    _controls->UpdateInputScheme();
}

void MoveInputReader::onDisable() {
    if (!_controls) return;
    disabling_ = true;
    _controls->Player().Disable();
    disabling_ = false;
}

void MoveInputReader::onDestroy() {
    if (_controls) _controls->Dispose();
}

void MoveInputReader::OnMove(const rt::InputActionContext& context) {
    if (disabling_) return;
    if (!mainCenterUI) mainCenterUI = rt::findComponent<MainCenterUI>(scene(), "GameManager");
    const MainCenterUI* menu = mainCenterUI.get();
    const bool open = TutorialUIHelpers::IsAnyModalOpen() || DemonGateManager::BlocksInput() || (menu && menu->panelOn);
    if (open) {
        _direction = rt::Vec2{};
        // Listeners get the zero as well, so one that follows Move does not keep an older
        // direction.
        Move.invoke(_direction);
        return;
    }
    _direction = context.cancelled() ? rt::Vec2{} : context.readValue<rt::Vec2>();
    Move.invoke(_direction);
    // The squared length is compared, so a direction shorter than 0.00001 raises nothing, and
    // neither does a cancelled event.
    if (_direction.sqrLength() >= 1e-10f) TutorialManager::Raise(TutorialEvent::PlayerMovedFirstTime);
}

rt::Vec2 MoveInputReader::Read() {
    // Tested again here because _direction changes only on events: if the gate starts blocking
    // while a key is held, the old direction is still stored.
    if (DemonGateManager::BlocksInput()) return {};
    return _direction;
}

}  // namespace game
