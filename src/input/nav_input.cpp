/*
 * Answers menu queries by polling the keyboard first and the gamepad second, with the attack key
 * cached between reads of the preferences. A navigator's GetDirection turns held input into single
 * steps and keeps separate repeat state for keys and stick. The two timers run in opposite
 * directions: the key timer counts down to zero, the stick timer counts up to the delay. Call
 * GetDirection once per frame, since each call that finds a direction held advances a timer by the
 * frame's time.
 */
#include "input/nav_input.h"

#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/key_prefs.h"
#include "input/new_input.h"
#include "platform/core/time.h"
#include "platform/input/gamepad.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

bool Down(rt::Key a, rt::Key b) { return NewInput::KDown(a) || NewInput::KDown(b); }
bool Held(rt::Key a, rt::Key b) { return NewInput::KHeld(a) || NewInput::KHeld(b); }

// The bounds are strict: exactly 0.5 or -0.5 still counts as centred.
int Axis(float v) { return v < -0.5f ? -1 : (v > 0.5f ? 1 : 0); }

bool IsZero(rt::Vec2i v) { return v.x == 0 && v.y == 0; }

// Frame deltas summed in float miss a deadline they meet exactly (0.1 s after four frames of
// 0.025 s) by a rounding step; a deadline counts as met within this much.
constexpr float kTimerSlack = 1e-5f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// NavInput

int NavInput::GetAttackKey() {
    const float now = rt::Time::realtimeSinceStartup();
    // The starting time of -1 makes the first call read the preferences: at 0 s the difference is
    // already 1, above the 0.5 s interval.
    if (now - cachedAttackKeyTime < attackKeyRefreshInterval) return cachedAttackKey;
    const int key = KeyPrefs::Load("KeyAttackV2", 1);
    cachedAttackKey = key == 0 ? 1 : key;
    cachedAttackKeyTime = now;
    return cachedAttackKey;
}

bool NavInput::ConfirmPressed() {
    if (TutorialUIHelpers::IsAnyModalOpen()) return false;
    if (NewInput::KDown(static_cast<rt::Key>(GetAttackKey()))) return true;
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetButtonDown(pads->buttonMapping.attack);
}

bool NavInput::CancelPressed() {
    if (TutorialUIHelpers::IsAnyModalOpen()) return false;
    if (NewInput::KDown(KeyCode::Escape)) return true;
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetButtonDown(pads->buttonMapping.cancel);
}

float NavInput::GetRepeatInterval(int repeatCount) {
    if (repeatCount < 5) return 0.1f;
    if (repeatCount < 15) return 0.05f;
    return 0.025f;
}

bool NavInput::IsWasdMode() {
    const InputManager* inputs = InputManager::Instance();
    return inputs && inputs->GetCurrentScheme() == InputManager::MovementScheme::WASD;
}

// ---------------------------------------------------------------------------------------------
// NavDirectionInput

rt::Vec2i NavDirectionInput::GetDirection() {
    if (TutorialUIHelpers::IsAnyModalOpen()) return {};
    if (NewInput::KB()) {
        rt::Vec2i step{};
        if (Down(rt::Key::A, rt::Key::LeftArrow)) step.x = -1;
        else if (Down(rt::Key::D, rt::Key::RightArrow)) step.x = 1;
        if (Down(rt::Key::W, rt::Key::UpArrow)) step.y = 1;
        else if (Down(rt::Key::S, rt::Key::DownArrow)) step.y = -1;
        // A new press replaces the held direction with just the axes pressed in this frame.
        // Holding A and then pressing W steps (0, 1), and from then on only up repeats.
        if (!IsZero(step)) {
            lastKeyDir = step;
            keyHeld = true;
            keyRepeatTimer = keyRepeatDelay;
            keyRepeatCount = 0;
            return step;
        }
        if (keyHeld) {
            const bool lasts = (lastKeyDir.x < 0 && Held(rt::Key::A, rt::Key::LeftArrow)) ||
                               (lastKeyDir.x > 0 && Held(rt::Key::D, rt::Key::RightArrow)) ||
                               (lastKeyDir.y > 0 && Held(rt::Key::W, rt::Key::UpArrow)) ||
                               (lastKeyDir.y < 0 && Held(rt::Key::S, rt::Key::DownArrow));
            if (lasts) {
                keyRepeatTimer -= rt::Time::unscaledDeltaTime();
                if (keyRepeatTimer <= kTimerSlack) {
                    ++keyRepeatCount;
                    // The count is raised before the lookup, so repeats 1 to 4 each set 0.1 s and
                    // the fifth sets 0.05 s. Time past the deadline is dropped, as the timer is
                    // set afresh.
                    keyRepeatTimer = NavInput::GetRepeatInterval(keyRepeatCount);
                    return lastKeyDir;
                }
            } else {
                keyHeld = false;
                keyRepeatCount = 0;
                lastKeyDir = {};
            }
        }
    }
    // Also reached while a held key waits for its next repeat, so the pad can step in those
    // frames.
    return PadDirection();
}

rt::Vec2i NavDirectionInput::PadDirection() {
    const GamepadManager* pads = GamepadManager::Instance();
    const rt::Gamepad* pad = pads ? pads->GetGamepad() : nullptr;
    if (!pad) return {};
    const rt::Vec2 stick = pad->leftStick();
    rt::Vec2i step{Axis(stick.x), Axis(stick.y)};
    // A d-pad press overrides the stick on its axis. With the stick centred, the next frame has no
    // direction and clears the repeat state, so a held d-pad does not repeat.
    if (pad->wasPressedThisFrame(rt::GamepadButton::DpadLeft)) step.x = -1;
    else if (pad->wasPressedThisFrame(rt::GamepadButton::DpadRight)) step.x = 1;
    if (pad->wasPressedThisFrame(rt::GamepadButton::DpadUp)) step.y = 1;
    else if (pad->wasPressedThisFrame(rt::GamepadButton::DpadDown)) step.y = -1;

    if (IsZero(step)) {
        stickHeld = false;
        stickRepeatCount = 0;
        lastStickDir = {};
        return {};
    }
    if (stickHeld && step == lastStickDir) {
        stickRepeatTimer += rt::Time::unscaledDeltaTime();
        if (stickRepeatTimer < keyRepeatDelay - kTimerSlack) return {};
        ++stickRepeatCount;
        // Subtracting keeps the time past the deadline. After the first repeat at 0.35 s the timer
        // falls to 0.25 s, so the next one comes 0.1 s later.
        stickRepeatTimer -= NavInput::GetRepeatInterval(stickRepeatCount);
        return step;
    }
    // A first or changed direction steps at once and must wait the full delay again.
    stickRepeatTimer = 0.0f;
    stickHeld = true;
    stickRepeatCount = 0;
    lastStickDir = step;
    return step;
}

}  // namespace game
