/*
 * Turns touches on a screen area into a direction vector and draws the stick that shows it. A
 * press sets the centre `joyPosition`, drags measure the finger from it to fill `input`, and a
 * release zeroes `input` and stores the base's place. `latestPos` carries the rest position from
 * one touch to the next. Two routines run beside the touches, one bringing back the idle image and
 * one letting the base follow the finger; their flags must be reset by whoever stops them, since a
 * stopped routine does not reach its own last lines.
 */
#include "input/floating_joy_stick.h"

#include <algorithm>
#include <string>

#include "hud/viewport_coordinates.h"
#include "input/keyboard_checker.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "settings/environment_set.h"

namespace game {

namespace {

constexpr const char* kArrowNames[4] = {"Arrow0", "Arrow1", "Arrow2", "Arrow3"};

// A stored number outside the three modes is pulled to the nearest: 7 becomes 2 and -1 becomes 0.
int ClampMode(int mode) { return std::clamp(mode, 0, 2); }

}  // namespace

void FloatingJoyStick::awake() { FindWidgets(); }

// Fills empty references and leaves set ones alone, so onEnable can repeat the search and widgets
// assigned beforehand are kept.
void FloatingJoyStick::FindWidgets() {
    rt::GameObject& self = gameObject();
    if (!illusion) illusion = self.find("illusion");
    if (!Background)
        if (rt::GameObject* b = self.find("Background")) Background = rt::rectOf(*b);
    if (!Handle)
        if (rt::GameObject* h = self.find("Background/Handle")) Handle = rt::rectOf(*h);
    for (int i = 0; i < 4; ++i)
        if (!arrowObjs[static_cast<std::size_t>(i)])
            arrowObjs[static_cast<std::size_t>(i)] = self.find(std::string("Background/") + kArrowNames[i]);
}

float FloatingJoyStick::Radius() const {
    const rt::RectTransform* b = Background.get();
    return b ? b->rect().width * 0.5f : 0.0f;
}

// Without a base the last known position stands in, so callers get a usable place either way.
rt::Vec2 FloatingJoyStick::BasePosition() const {
    const rt::RectTransform* b = Background.get();
    return b ? b->anchoredPosition() : latestPos;
}

void FloatingJoyStick::PlaceBase(rt::Vec2 pos) {
    if (rt::RectTransform* b = Background.get()) b->setAnchoredPosition(pos);
}

void FloatingJoyStick::PlaceIllusion(rt::Vec2 pos, bool shown) {
    rt::GameObject* idle = illusion.get();
    if (!idle) return;
    if (rt::RectTransform* r = rt::rectOf(*idle)) r->setAnchoredPosition(pos);
    idle->setActive(shown);
}

void FloatingJoyStick::CentreHandle() {
    if (rt::RectTransform* h = Handle.get()) h->setAnchoredPosition({});
}

void FloatingJoyStick::ShowBase(bool shown) {
    if (rt::RectTransform* b = Background.get()) b->gameObject().setActive(shown);
}

void FloatingJoyStick::StoreRest(rt::Vec2 pos) {
    // The store may be closed while a scene is torn down without a data folder.
    if (!rt::SecurePrefs::isOpen()) return;
    rt::SecurePrefs::setVector2(KEY_JOYPOS, pos);  // persisted by the store itself
}

// ---------------------------------------------------------------------------------------------
// Enable and disable

void FloatingJoyStick::onEnable() {
    if (KeyboardChecker::isPC) {
        input = {};
        // Switching the object off leads to onDisable, which returns early for isPC and so leaves
        // the stored mode and position untouched.
        gameObject().setActive(false);
        return;
    }
    FindWidgets();
    // The stored mode wins over the one in the settings, which serves as the default when nothing
    // is stored. The settings are then brought in line if they differ.
    const int settingsMode = ClampMode(EnvironmentSet::fixedJoystick());
    const int stored = rt::SecurePrefs::isOpen() ? rt::SecurePrefs::getInt(KEY_FIXED_MODE, settingsMode) : settingsMode;
    fixedJoystick = ClampMode(stored);
    if (EnvironmentSet::fixedJoystick() != fixedJoystick) EnvironmentSet::setFixedJoystick(fixedJoystick);

    rt::Vec2 pos = GetPlatformDefaultPos();
    if (rt::SecurePrefs::isOpen() && rt::SecurePrefs::hasKey(KEY_JOYPOS))
        pos = rt::SecurePrefs::getVector2(KEY_JOYPOS, pos);
    else
        StoreRest(pos);
    // Both start at the rest position: mode 1 takes its centre from latestPos at the next press.
    latestPos = joyPosition = pos;
    input = {};
    PlaceBase(pos);
    ShowBase(false);
    PlaceIllusion(pos, true);
    CentreHandle();
    SetArrows(-1);
}

void FloatingJoyStick::onDisable() {
    stopAllRoutines();
    // stopAllRoutines cuts the routines off before they clear their flags. A focusingOn left true
    // would keep onDrag from ever starting FocusRoutine again.
    joyStickCountRoutineOn = false;
    focusingOn = false;
    input = {};
    if (KeyboardChecker::isPC || !rt::SecurePrefs::isOpen()) return;
    rt::SaveScope scope;  // mode and position in one commit
    rt::SecurePrefs::setInt(KEY_FIXED_MODE, fixedJoystick);
    if (Background) rt::SecurePrefs::setVector2(KEY_JOYPOS, BasePosition());
}

// ---------------------------------------------------------------------------------------------
// Touch

void FloatingJoyStick::onPointerDown(rt::PointerData& e) {
    // A countdown from the previous release would otherwise bring up the idle image in the middle
    // of this touch.
    if (joyStickCountRoutineOn) {
        stopRoutine("JoyStickInputCount");
        joyStickCountRoutineOn = false;
    }
    if (rt::GameObject* idle = illusion.get()) idle->setActive(false);
    ShowBase(true);
    if (fixedJoystick == 1) {
        joyPosition = latestPos;
    } else {
        rt::Vec2 point;
        // If the touch cannot be converted, the centre stays where it was and later drags are
        // measured from there.
        if (!ViewportCoordinates::TryGetAnchoredPosition(Background.get(), &e, point)) return;
        joyPosition = latestPos = point;
    }
    PlaceBase(joyPosition);
    CentreHandle();
    // A touch away from the fixed centre steers at once.
    if (fixedJoystick == 1) onDrag(e);
}

// Up to one radius the input is the distance as a share of it, beyond that a unit vector. With a
// base 240 wide r is 120: a finger 60 to the right gives (0.5, 0), one 240 to the right gives (1,
// 0). The knob is placed from the clamped input, so with a HandleLimit of 1 its centre stays
// within the radius.
void FloatingJoyStick::onDrag(rt::PointerData& e) {
    rt::Vec2 point;
    if (!ViewportCoordinates::TryGetAnchoredPosition(Background.get(), &e, point)) return;
    joyDirection = point - joyPosition;
    const float d = joyDirection.length();
    const float r = Radius();
    if (fixedJoystick == 2 && d > kFollowRadii * r && !focusingOn) startRoutine("FocusRoutine", FocusRoutine());
    // Without a base or a width there is nothing to divide by; any offset then counts as full
    // tilt.
    if (r <= 0.0f) {
        input = d > 0.0f ? joyDirection.normalized() : rt::Vec2{};
    } else {
        input = d > r ? joyDirection.normalized() : joyDirection / r;
    }
    if (rt::RectTransform* h = Handle.get()) h->setAnchoredPosition(input * r * HandleLimit);
    UpdateArrowByInput(input.x, input.y);
}

// The base is hidden but not moved, so in modes 0 and 2 the place of this touch becomes the new
// rest and the idle image is put there. In mode 1 the base has not moved, and the image already
// stands right.
void FloatingJoyStick::onPointerUp(rt::PointerData&) {
    stopRoutine("JoyStickInputCount");
    joyStickCountRoutineOn = true;
    startRoutine("JoyStickInputCount", JoyStickInputCount());
    ShowBase(false);
    input = {};
    CentreHandle();
    SetArrows(-1);
    stopRoutine("FocusRoutine");
    focusingOn = false;
    if (fixedJoystick != 1)
        if (rt::GameObject* idle = illusion.get())
            if (rt::RectTransform* r = rt::rectOf(*idle)) r->setAnchoredPosition(BasePosition());
    if (Background) StoreRest(BasePosition());
}

// ---------------------------------------------------------------------------------------------
// Routines

rt::Routine FloatingJoyStick::JoyStickInputCount() {
    joyStickCountRoutineOn = true;
    co_await rt::WaitForSeconds(kIdleSeconds);
    if (rt::GameObject* idle = illusion.get()) idle->setActive(true);
    joyStickCountRoutineOn = false;
}

// Moves the centre towards the finger and shortens joyDirection by the same step, so their sum,
// the finger's position, stays the same. `input` needs no update here: beyond the threshold it is
// already a unit vector, and the direction does not change.
rt::Routine FloatingJoyStick::FocusRoutine() {
    focusingOn = true;
    if (!Background) {
        focusingOn = false;
        co_return;
    }
    const float threshold = kFollowRadii * Radius();
    while (true) {
        const float d = joyDirection.length();
        if (d <= threshold) break;
        // With r = 120 the threshold is 204; a finger at 304 gives (100 + 1) x 0.06 = 6.06,
        // leaving 297.94. The added 1 lets the loop end: without it each step would take 6 % of
        // the rest and approach the threshold without crossing it.
        const float step = (d - threshold + 1.0f) * kFollowRate;
        const rt::Vec2 dir = joyDirection / d;
        joyDirection = joyDirection - dir * step;
        joyPosition = joyPosition + dir * step;
        latestPos = joyPosition;
        PlaceBase(joyPosition);
        co_await rt::NextFrame{};
    }
    focusingOn = false;
}

// ---------------------------------------------------------------------------------------------
// Modes and arrows

void FloatingJoyStick::ChangeFixedJoystick(int newMode) {
    // The scope spans the writes for mode and position, so they are saved together.
    rt::SaveScope scope;
    fixedJoystick = ClampMode(newMode);
    if (EnvironmentSet::fixedJoystick() != fixedJoystick) EnvironmentSet::setFixedJoystick(fixedJoystick);
    if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setInt(KEY_FIXED_MODE, fixedJoystick);
    rt::Vec2 pos = GetPlatformDefaultPos();
    if (fixedJoystick == 1) {
        // Mode 1 fixes the stick where the base stands now; the other modes go back to the default
        // place.
        pos = BasePosition();
    } else {
        PlaceBase(pos);
    }
    latestPos = joyPosition = pos;
    if (rt::GameObject* idle = illusion.get())
        if (rt::RectTransform* r = rt::rectOf(*idle)) r->setAnchoredPosition(pos);
    StoreRest(pos);
}

void FloatingJoyStick::ChangeFixedJoystick() { ChangeFixedJoystick(EnvironmentSet::fixedJoystick()); }

// Moves the base, the idle image and both remembered positions together, so the next touch and the
// next start agree on the default. The mode is kept.
void FloatingJoyStick::SetResetJoyStickBasicPos() {
    const rt::Vec2 pos = GetPlatformDefaultPos();
    PlaceBase(pos);
    if (rt::GameObject* idle = illusion.get())
        if (rt::RectTransform* r = rt::rectOf(*idle)) r->setAnchoredPosition(pos);
    latestPos = joyPosition = pos;
    StoreRest(pos);
}

int FloatingJoyStick::ArrowForInput(float x, float y) {
    // Compares squared lengths, 0.0001 being 0.01 squared. Below, zero counts as positive on both
    // axes: straight up (0, 1) gives arrow 1, straight left (-1, 0) arrow 0 and straight down (0,
    // -1) arrow 2.
    if (x * x + y * y <= 0.0001f) return -1;
    if (x >= 0.0f) return y >= 0.0f ? 1 : 2;
    return y >= 0.0f ? 0 : 3;
}

void FloatingJoyStick::SetArrows(int activeIndex) {
    for (int i = 0; i < 4; ++i)
        if (rt::GameObject* a = arrowObjs[static_cast<std::size_t>(i)].get()) a->setActive(i == activeIndex);
}

// ---------------------------------------------------------------------------------------------
// The widgets

void BuildFloatingJoyStick(rt::GameObject& canvas) {
    rt::GameObject* panel = canvas.find("NormalPanel");
    if (!panel) return;
    // ensureChild and getOrAddComponent reuse what exists, so building again on the same canvas
    // makes no duplicates.
    rt::GameObject* area = rt::ui::ensureChild(*panel, "Player_Joystick_Left");
    area->setAsFirstSibling();
    rt::ui::place(area, {0.0f, 0.0f}, {0.4f, 0.6f});
    // The invisible image gives the area something to be touched; the images below it have
    // raycasts off, so touches go to the object that carries the stick.
    area->getOrAddComponent<rt::Image>()->setColor(rt::Color::clear());

    const rt::Vec2 rest = FloatingJoyStick::GetPlatformDefaultPos();
    rt::GameObject* idle = rt::ui::ensureChild(*area, "illusion");
    // The idle image and the base share anchors, pivot and size, so one stored position puts both
    // on the same spot.
    rt::ui::place(idle, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, rest, {240.0f, 240.0f});
    auto* idleImg = idle->getOrAddComponent<rt::Image>();
    idleImg->setSprite(rt::Art::sprite("Images/UI/JoystickBase"));
    idleImg->setColor(rt::Color{1.0f, 1.0f, 1.0f, 0.45f});
    idleImg->setRaycastTarget(false);

    rt::GameObject* base = rt::ui::ensureChild(*area, "Background");
    rt::ui::place(base, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, rest, {240.0f, 240.0f});
    auto* baseImg = base->getOrAddComponent<rt::Image>();
    baseImg->setSprite(rt::Art::sprite("Images/UI/JoystickBase"));
    baseImg->setRaycastTarget(false);
    rt::GameObject* knob = rt::ui::ensureChild(*base, "Handle");
    rt::ui::place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110.0f, 110.0f});
    auto* knobImg = knob->getOrAddComponent<rt::Image>();
    knobImg->setSprite(rt::Art::sprite("Images/UI/JoystickKnob"));
    knobImg->setRaycastTarget(false);
    // One arrow outside each quadrant's corner of the base.
    constexpr rt::Vec2 kArrowSpots[4] = {{-100.0f, 100.0f}, {100.0f, 100.0f}, {100.0f, -100.0f}, {-100.0f, -100.0f}};
    // The order of names and spots must match the quadrant numbers of ArrowForInput; the first two
    // are the upper ones and take the upward sprite.
    for (int i = 0; i < 4; ++i) {
        rt::GameObject* arrow = rt::ui::ensureChild(*base, kArrowNames[i]);
        rt::ui::place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kArrowSpots[i], {56.0f, 56.0f});
        auto* img = arrow->getOrAddComponent<rt::Image>();
        img->setSprite(rt::Art::sprite(i < 2 ? "Images/UI/ArrowUp" : "Images/UI/ArrowDown"));
        img->setColor(rt::Color{1.0f, 0.92f, 0.6f, 0.9f});
        img->setRaycastTarget(false);
        arrow->setActive(false);
    }
    base->setActive(false);
    // Added last, once the children that FindWidgets looks for exist.
    area->getOrAddComponent<FloatingJoyStick>();
}

}  // namespace game
