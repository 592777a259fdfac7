// The movement actions of keyboard and gamepad, as one action map "Player" built in code.
//
//   "Move_WASD"               a 2DVector composite of W (up), S (down), A (left), D (right)
//   "Move_Arrows"             a 2DVector composite of the four arrow keys
//   "Move_Gamepad_LeftStick"  the left stick
//   "Move_Gamepad_RightStick" the right stick
//   "Move_Gamepad_DPad"       a 2DVector composite of the d-pad's four directions
//
// All five are Vector2 actions. Only one keyboard action and one gamepad action are live at a
// time, as the input manager's two movement schemes say: UpdateInputScheme() switches them.
// Without an input manager the arrow keys are switched on (W A S D are left as they are) and
// only the left stick of the pad actions is live.
#pragma once

#include <memory>
#include <vector>

#include "platform/input/input_action.h"

namespace game {

class GameControls {
public:
    // What receives the move events: every phase (started, performed, cancelled) of every
    // action.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const rt::InputActionContext& context) = 0;
    };

    // A light view of the "Player" map.
    class PlayerActions {
    public:
        explicit PlayerActions(GameControls& wrapper) : wrapper_(&wrapper) {}
        rt::InputAction& Move_WASD() const { return *wrapper_->m_Player_Move_WASD; }
        rt::InputAction& Move_Arrows() const { return *wrapper_->m_Player_Move_Arrows; }
        rt::InputAction& Move_Gamepad_LeftStick() const { return *wrapper_->m_Player_Move_Gamepad_LeftStick; }
        rt::InputAction& Move_Gamepad_RightStick() const { return *wrapper_->m_Player_Move_Gamepad_RightStick; }
        rt::InputAction& Move_Gamepad_DPad() const { return *wrapper_->m_Player_Move_Gamepad_DPad; }
        // The left-stick action.
        rt::InputAction& Move_Gamepad() const { return Move_Gamepad_LeftStick(); }
        void Enable() { wrapper_->m_Player->enable(); }
        void Disable() { wrapper_->m_Player->disable(); }
        bool enabled() const { return wrapper_->m_Player->enabled(); }
        // Registers `instance` for every phase of the five actions, in place of the one
        // registered before; none registers nothing.
        void SetCallbacks(IPlayerActions* instance);

    private:
        GameControls* wrapper_;
    };

    // Builds the map and its actions, then applies both movement schemes.
    GameControls();
    ~GameControls();
    GameControls(const GameControls&) = delete;
    GameControls& operator=(const GameControls&) = delete;

    // The keyboard movement scheme, then the gamepad one.
    void UpdateInputScheme();
    void UpdateGamepadInputScheme();
    // Of the three pad actions only `targetAction` stays live.
    void EnableOnlyGamepadAction(rt::InputAction& targetAction);

    PlayerActions Player() { return PlayerActions(*this); }
    // Switches the map off for good: no action is live and no callback is called again.
    void Dispose();

    std::unique_ptr<rt::InputActionMap> m_Player;
    rt::InputAction* m_Player_Move_WASD = nullptr;
    rt::InputAction* m_Player_Move_Arrows = nullptr;
    rt::InputAction* m_Player_Move_Gamepad_LeftStick = nullptr;
    rt::InputAction* m_Player_Move_Gamepad_RightStick = nullptr;
    rt::InputAction* m_Player_Move_Gamepad_DPad = nullptr;

private:
    std::vector<int> callbackIds_;  // per action, in the order of the table above
};

}  // namespace game
