// The movement direction of the keyboard and the gamepad, read every frame by the player's
// controller.
//
// Movement comes through the action map of GameControls; only the keyboard action and the
// gamepad action of the input manager's movement schemes are live, and every move event of a
// live action sets the direction (the latest event of either decides it). The direction changes
// only when an event arrives: while a tutorial modal is open, the demon gate blocks input or
// the menu hub is open, every event sets it to zero (and raises no tutorial event), so a key
// held through the menu leaves the direction at zero until the keys change.
// Touch steering is the floating joystick's (FloatingJoyStick), read by the player's controller.
#pragma once

#include <memory>

#include "input/game_controls.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_event.h"

namespace game {

class MainCenterUI;

class MoveInputReader : public rt::Component, public GameControls::IPlayerActions {
public:
    MoveInputReader();
    ~MoveInputReader() override;

    // Raised with every new direction of a move event.
    rt::UiEvent<rt::Vec2> Move;

    // The direction: zero while the demon gate blocks input, else the last keyboard or gamepad
    // direction.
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

    std::unique_ptr<GameControls> _controls;
    rt::Vec2 _direction{};
    rt::Ref<MainCenterUI> mainCenterUI;
    bool disabling_ = false;      // switching the map off: its cancellations keep the direction
};

}  // namespace game
