// The on-screen stick with which a touch player moves: "Canvas"/"NormalPanel"/
// "Player_Joystick_Left", whose rectangle is the touch area (press, drag, release).
//
// The stick gives one direction, `input`, read every frame by the player's movement through
// Horizontal and Vertical: zero while nobody touches it, else a vector of length up to 1 that
// grows with the finger's distance from the base's centre up to one base radius r (half the
// base's width); there is no dead zone. Three modes, stored as "FixedJoystick":
//   0 semi-fixed  the base appears where the finger lands and stays there until release
//   1 fixed       the base stays at one stored spot; a touch anywhere in the area steers from it
//   2 floating    as 0, and the base chases a finger that strays beyond 1.7 r, each frame by
//                 (d - 1.7 r + 1) x 0.06 canvas units along the finger's direction
// "JoyStickPos" holds the base's anchored position (in the area's space, from its lower left
// corner) of the last release, disable or mode change; a first run stores (330, 320). After a
// release the stick is invisible until 10 s of game time have passed without a touch, then its
// idle image ("illusion") shows at its rest. Four arrows, one per quadrant (0 up-left, 1
// up-right, 2 down-right, 3 down-left), show the steering quadrant while the input is longer
// than 0.01. On a desktop in the keyboard layout (KeyboardChecker::isPC) the stick switches its
// object off whenever it is enabled, and its axes stay 0.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/event_handlers.h"

namespace rt {
class GameObject;
class RectTransform;
}  // namespace rt

namespace game {

class FloatingJoyStick : public rt::Component,
                         public rt::PointerDownHandler,
                         public rt::DragHandler,
                         public rt::PointerUpHandler {
public:
    static constexpr const char* KEY_FIXED_MODE = "FixedJoystick";
    static constexpr const char* KEY_JOYPOS = "JoyStickPos";
    static constexpr const char* kObjectPath = "NormalPanel/Player_Joystick_Left";
    static constexpr float kFollowRadii = 1.7f;
    static constexpr float kFollowRate = 0.06f;
    static constexpr float kIdleSeconds = 10.0f;

    static rt::Vec2 GetPlatformDefaultPos() { return {330.0f, 320.0f}; }

    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }

    void awake() override;
    // Loads the mode and the rest position and puts the stick at rest (off on a desktop).
    void onEnable() override;
    // Stores the mode and the base's position.
    void onDisable() override;

    void onPointerDown(rt::PointerData& e) override;
    void onDrag(rt::PointerData& e) override;
    void onPointerUp(rt::PointerData& e) override;

    void ChangeFixedJoystick(int newMode);
    // Switches to the settings' joystick mode.
    void ChangeFixedJoystick();
    void SetResetJoyStickBasicPos();
    // Shows arrow `activeIndex` (0..3) and hides the others; -1 hides all.
    void SetArrows(int activeIndex);
    // The arrow of a direction: -1 for a length of 0.01 or less.
    static int ArrowForInput(float x, float y);
    void UpdateArrowByInput(float x, float y) { SetArrows(ArrowForInput(x, y)); }
    // Half the base's width (r); 0 without a base.
    float Radius() const;

    rt::Routine JoyStickInputCount();
    rt::Routine FocusRoutine();

    // Widgets, found by name below the stick's object by awake.
    rt::Ref<rt::GameObject> illusion;
    rt::Ref<rt::RectTransform> Background;
    rt::Ref<rt::RectTransform> Handle;
    std::array<rt::Ref<rt::GameObject>, 4> arrowObjs;
    float HandleLimit = 1.0f;

    rt::Vec2 input{};
    rt::Vec2 joyPosition{};
    rt::Vec2 latestPos{};
    rt::Vec2 joyDirection{};
    int fixedJoystick = 1;
    bool joyStickCountRoutineOn = false;
    bool focusingOn = false;

private:
    void FindWidgets();
    void PlaceBase(rt::Vec2 pos);
    void PlaceIllusion(rt::Vec2 pos, bool shown);
    void CentreHandle();
    void ShowBase(bool shown);
    rt::Vec2 BasePosition() const;
    void StoreRest(rt::Vec2 pos);
};

// Builds the stick below `canvas`'s "NormalPanel" (its first child, so the HUD's buttons take a
// touch first): the touch area over the lower left 40 % x 60 % of the screen, its idle image,
// base (240 wide), knob and four arrows. Call within the scene's build, before the HUD's
// components wake.
void BuildFloatingJoyStick(rt::GameObject& canvas);

}  // namespace game
