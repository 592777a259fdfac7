/*
 * Builds the player's movement actions in code and keeps the right ones live for the chosen
 * schemes. The constructor creates five actions inside one map, keeps raw pointers to them, and
 * ends by applying the schemes read from the InputManager singleton. UpdateInputScheme handles the
 * keyboard pair and then hands over to UpdateGamepadInputScheme, so one call after a scheme change
 * covers both devices. SetCallbacks routes the five actions to one listener and remembers the
 * registration ids so that the next call can undo them.
 */
#include "input/game_controls.h"

#include "input/input_manager.h"

namespace game {

namespace {

// Checks the state first, so applying the same scheme again makes no further enable call on an
// action that is already live.
void Enable(rt::InputAction& a) {
    if (!a.enabled()) a.enable();
}

void Disable(rt::InputAction& a) {
    if (a.enabled()) a.disable();
}

}  // namespace

GameControls::GameControls() : m_Player(std::make_unique<rt::InputActionMap>("Player")) {
    // The stored pointers borrow from the map, so they are usable only while m_Player exists.
    m_Player_Move_WASD = &m_Player->addAction("Move_WASD", rt::InputActionType::Vector2);
    m_Player_Move_WASD->addCompositeBinding("2DVector")
        .with("Up", "<Keyboard>/w")
        .with("Down", "<Keyboard>/s")
        .with("Left", "<Keyboard>/a")
        .with("Right", "<Keyboard>/d");
    m_Player_Move_Arrows = &m_Player->addAction("Move_Arrows", rt::InputActionType::Vector2);
    m_Player_Move_Arrows->addCompositeBinding("2DVector")
        .with("Up", "<Keyboard>/upArrow")
        .with("Down", "<Keyboard>/downArrow")
        .with("Left", "<Keyboard>/leftArrow")
        .with("Right", "<Keyboard>/rightArrow");
    m_Player_Move_Gamepad_LeftStick =
        &m_Player->addAction("Move_Gamepad_LeftStick", rt::InputActionType::Vector2, "<Gamepad>/leftStick");
    m_Player_Move_Gamepad_RightStick =
        &m_Player->addAction("Move_Gamepad_RightStick", rt::InputActionType::Vector2, "<Gamepad>/rightStick");
    m_Player_Move_Gamepad_DPad = &m_Player->addAction("Move_Gamepad_DPad", rt::InputActionType::Vector2);
    m_Player_Move_Gamepad_DPad->addCompositeBinding("2DVector")
        .with("Up", "<Gamepad>/dpad/up")
        .with("Down", "<Gamepad>/dpad/down")
        .with("Left", "<Gamepad>/dpad/left")
        .with("Right", "<Gamepad>/dpad/right");
    // Has to come last: the scheme methods dereference all five action pointers, which are null
    // until the lines above have run.
    UpdateInputScheme();
}

GameControls::~GameControls() = default;

void GameControls::UpdateInputScheme() {
    const InputManager* inputs = InputManager::Instance();
    if (!inputs) {
        Enable(*m_Player_Move_Arrows);
    } else if (inputs->currentScheme == InputManager::MovementScheme::WASD) {
        // The outgoing action is switched off before the incoming one is switched on, so the two
        // are not live together during a change. A scheme value that is neither WASD nor Arrows
        // leaves both as they were.
        Disable(*m_Player_Move_Arrows);
        Enable(*m_Player_Move_WASD);
    } else if (inputs->currentScheme == InputManager::MovementScheme::Arrows) {
        Disable(*m_Player_Move_WASD);
        Enable(*m_Player_Move_Arrows);
    }
    UpdateGamepadInputScheme();
}

void GameControls::UpdateGamepadInputScheme() {
    const InputManager* inputs = InputManager::Instance();
    if (!inputs) {
        Enable(*m_Player_Move_Gamepad_LeftStick);
        Disable(*m_Player_Move_Gamepad_RightStick);
        Disable(*m_Player_Move_Gamepad_DPad);
        return;
    }
    switch (inputs->currentGamepadScheme) {
        case InputManager::GamepadMovementScheme::LeftStick:
            EnableOnlyGamepadAction(*m_Player_Move_Gamepad_LeftStick);
            break;
        case InputManager::GamepadMovementScheme::RightStick:
            EnableOnlyGamepadAction(*m_Player_Move_Gamepad_RightStick);
            break;
        case InputManager::GamepadMovementScheme::DPad:
            EnableOnlyGamepadAction(*m_Player_Move_Gamepad_DPad);
            break;
        default:
            break;  // a stored value outside the schemes changes nothing
    }
}

// Compares by address, so the target must be one of the three members for exactly one to stay
// live; another action would be enabled with all three pad actions off.
void GameControls::EnableOnlyGamepadAction(rt::InputAction& targetAction) {
    for (rt::InputAction* a :
         {m_Player_Move_Gamepad_LeftStick, m_Player_Move_Gamepad_RightStick, m_Player_Move_Gamepad_DPad})
        if (a != &targetAction) Disable(*a);
    Enable(targetAction);
}

void GameControls::Dispose() { m_Player->dispose(); }

void GameControls::PlayerActions::SetCallbacks(IPlayerActions* instance) {
    GameControls& w = *wrapper_;
    rt::InputAction* actions[] = {w.m_Player_Move_WASD, w.m_Player_Move_Arrows, w.m_Player_Move_Gamepad_LeftStick,
                                  w.m_Player_Move_Gamepad_RightStick, w.m_Player_Move_Gamepad_DPad};
    // Ids pair with actions by index, so the array order must stay the same from call to call.
    // Before the first registration the list is empty and the loop does nothing.
    for (std::size_t i = 0; i < w.callbackIds_.size(); ++i) actions[i]->removeCallback(w.callbackIds_[i]);
    w.callbackIds_.clear();
    if (!instance) return;
    // The lambda keeps the raw pointer, so the listener must outlive its registration or be
    // removed first with SetCallbacks(nullptr).
    for (rt::InputAction* a : actions)
        w.callbackIds_.push_back(a->addCallbacks([instance](const rt::InputActionContext& c) { instance->OnMove(c); }));
}

}  // namespace game
