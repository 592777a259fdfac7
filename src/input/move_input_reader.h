// The movement direction of the keyboard and the gamepad, read every frame by the player's
// controller.
//
// Movement comes through the action map of GameControls; only the keyboard action and the
// gamepad action of the input manager's movement schemes are live, and every move event of a
// live action sets the direction (the latest event of either decides it). The direction changes
// only when an event arrives: while a tutorial modal is open, the demon gate blocks input or
// the menu hub is open, every event sets it to zero (and raises no tutorial event), so a key
// held through the menu leaves the direction at zero until the keys change.
//
// Until the floating joystick is built, an on-screen touch stick can steer here too: set
// touchStickDirection to its reading (a vector of length 0..1); while it is off centre it moves
// the player at full strength, like the joystick.
#pragma once

#include <memory>

#include "input/game_controls.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/ui/ui_event.h"

namespace game {

class MainCenterUI;

class MoveInputReader : public rt::Component, public GameControls::IPlayerActions {
public:
    MoveInputReader();
    ~MoveInputReader() override;

    // The reading of an on-screen touch stick (none: no touch steering).
    static inline rt::Vec2 (*touchStickDirection)() = nullptr;

    // Raised with every new direction of a move event.
    rt::UiEvent<rt::Vec2> Move;

    // The direction: zero while the demon gate blocks input; the touch stick while it is off
    // centre, else the last keyboard or gamepad direction.
    rt::Vec2 Read();
    // The last keyboard or gamepad direction, without the demon-gate test.
    rt::Vec2 Direction() const { return _direction; }

    // Applies the keyboard and gamepad movement schemes again (after a scheme change).
    void RefreshInputScheme();
    void RefreshGamepadInputScheme();
    // Every phase of every live move action.
    void OnMove(const rt::InputActionContext& context) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void MakeControls();
    // The touch stick's direction at full strength; zero while it is centred or absent.
    static rt::Vec2 TouchDirection();

    std::unique_ptr<GameControls> _controls;
    rt::Vec2 _direction{};
    rt::Ref<MainCenterUI> mainCenterUI;
    bool touchSteering_ = false;  // the touch stick steered in the last Read
    bool disabling_ = false;      // switching the map off: its cancellations keep the direction

    // The scene builder sets the touch stick again after each reset.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("MoveInputReader", rt::StaticSpan::Scene, touchStickDirection);
};

}  // namespace game
