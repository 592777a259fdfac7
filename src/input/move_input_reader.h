// The movement direction of the keyboard and the gamepad, read every frame by the player's
// controller.
//
// Keyboard and gamepad movement come through one small action map "Player" built in code:
// "Move_WASD" and "Move_Arrows" (2DVector composites), "Move_Gamepad_LeftStick",
// "Move_Gamepad_RightStick" and "Move_Gamepad_DPad"; every move event of an enabled action sets
// the direction (the latest event of any of them decides it).
//
// Still partial: there is no input manager yet, so the movement schemes are those of its
// absence: WASD, the arrow keys and the left stick move, the right stick and the d-pad do not;
// scheme changes, the tutorial-modal and menu-hub checks are not built yet. Until the floating
// joystick is built, an on-screen touch stick can steer here too: set touchStickDirection to
// its reading (a vector of length 0..1); while it is off centre it moves the player at full
// strength, like the joystick.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace rt {
class InputActionMap;
struct InputActionContext;
}  // namespace rt

namespace game {

class MoveInputReader : public rt::Component {
public:
    MoveInputReader();
    ~MoveInputReader() override;

    // The reading of an on-screen touch stick (none: no touch steering).
    static inline rt::Vec2 (*touchStickDirection)() = nullptr;

    // The direction: zero while the demon gate blocks input; the touch stick while it is off
    // centre, else the last keyboard or gamepad direction.
    rt::Vec2 Read();
    // The last keyboard or gamepad direction, without the demon-gate test.
    rt::Vec2 Direction() const { return _direction; }

    // Applies the keyboard and gamepad movement schemes.
    void RefreshInputScheme();
    void RefreshGamepadInputScheme();
    // The callback of every phase of every move action.
    void OnMove(const rt::InputActionContext& context);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void MakeControls();
    // The touch stick's direction at full strength; zero while it is centred or absent.
    static rt::Vec2 TouchDirection();

    std::unique_ptr<rt::InputActionMap> _controls;
    rt::Vec2 _direction{};
    bool touchSteering_ = false;  // the touch stick steered in the last Read

    // The scene builder sets the touch stick again after each reset.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("MoveInputReader", rt::StaticSpan::Scene, touchStickDirection);
};

}  // namespace game
