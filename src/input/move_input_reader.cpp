#include "input/move_input_reader.h"

#include "demonrealm/demon_gate_manager.h"
#include "platform/input/input_action.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

constexpr const char* kWasd = "Move_WASD";
constexpr const char* kArrows = "Move_Arrows";
constexpr const char* kLeftStick = "Move_Gamepad_LeftStick";
constexpr const char* kRightStick = "Move_Gamepad_RightStick";
constexpr const char* kDPad = "Move_Gamepad_DPad";

void Enable(rt::InputAction* a, bool on) {
    if (!a) return;
    if (on && !a->enabled()) a->enable();
    if (!on && a->enabled()) a->disable();
}

}  // namespace

MoveInputReader::MoveInputReader() = default;
MoveInputReader::~MoveInputReader() = default;

void MoveInputReader::MakeControls() {
    if (_controls) return;
    _controls = std::make_unique<rt::InputActionMap>("Player");
    rt::InputAction& wasd = _controls->addAction(kWasd, rt::InputActionType::Vector2);
    wasd.addCompositeBinding("2DVector")
        .with("Up", "<Keyboard>/w")
        .with("Down", "<Keyboard>/s")
        .with("Left", "<Keyboard>/a")
        .with("Right", "<Keyboard>/d");
    rt::InputAction& arrows = _controls->addAction(kArrows, rt::InputActionType::Vector2);
    arrows.addCompositeBinding("2DVector")
        .with("Up", "<Keyboard>/upArrow")
        .with("Down", "<Keyboard>/downArrow")
        .with("Left", "<Keyboard>/leftArrow")
        .with("Right", "<Keyboard>/rightArrow");
    _controls->addAction(kLeftStick, rt::InputActionType::Vector2, "<Gamepad>/leftStick");
    _controls->addAction(kRightStick, rt::InputActionType::Vector2, "<Gamepad>/rightStick");
    rt::InputAction& dpad = _controls->addAction(kDPad, rt::InputActionType::Vector2);
    dpad.addCompositeBinding("2DVector")
        .with("Up", "<Gamepad>/dpad/up")
        .with("Down", "<Gamepad>/dpad/down")
        .with("Left", "<Gamepad>/dpad/left")
        .with("Right", "<Gamepad>/dpad/right");
    for (const auto& a : _controls->actions())
        a->addCallbacks([this](const rt::InputActionContext& c) { OnMove(c); });
}

void MoveInputReader::RefreshInputScheme() {
    MakeControls();
    // Without an input manager the arrow keys are switched on and WASD is left as it is.
    Enable(_controls->findAction(kArrows), true);
    RefreshGamepadInputScheme();
}

void MoveInputReader::RefreshGamepadInputScheme() {
    MakeControls();
    // Without an input manager only the left stick moves.
    Enable(_controls->findAction(kRightStick), false);
    Enable(_controls->findAction(kDPad), false);
    Enable(_controls->findAction(kLeftStick), true);
}

void MoveInputReader::awake() { MakeControls(); }

void MoveInputReader::onEnable() {
    MakeControls();
    _controls->enable();
    RefreshInputScheme();
}

void MoveInputReader::onDisable() {
    if (_controls) _controls->disable();
}

void MoveInputReader::onDestroy() {
    if (_controls) _controls->dispose();
}

void MoveInputReader::OnMove(const rt::InputActionContext& context) {
    if (DemonGateManager::BlocksInput()) {
        _direction = rt::Vec2{};
        return;
    }
    _direction = context.cancelled() ? rt::Vec2{} : context.readValue<rt::Vec2>();
    if (_direction.sqrLength() >= 1e-10f) TutorialManager::Raise(TutorialEvent::PlayerMovedFirstTime);
}

rt::Vec2 MoveInputReader::TouchDirection() {
    if (!touchStickDirection) return {};
    const rt::Vec2 d = touchStickDirection();
    return d.sqrLength() >= 1e-10f ? d.normalized() : rt::Vec2{};
}

rt::Vec2 MoveInputReader::Read() {
    if (DemonGateManager::BlocksInput()) return {};
    const rt::Vec2 touch = TouchDirection();
    const bool steering = touch.sqrLength() >= 1e-10f;
    if (steering && !touchSteering_) TutorialManager::Raise(TutorialEvent::PlayerMovedFirstTime);
    touchSteering_ = steering;
    return steering ? touch : _direction;
}

}  // namespace game
