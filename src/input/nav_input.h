// Menu input: the confirm and cancel presses and the direction steps that every menu driven
// without touch reads. Menus run while the game is paused, so all timing here is real time, and
// nothing answers while a tutorial modal is open.
//
// Confirm is the bound attack key (read again at most every 0.5 s of real time, so a rebinding
// takes effect within half a second; a stored 0 reads as space) or the pad's attack button;
// cancel is escape or the pad's cancel button (the right trigger).
//
// A held direction steps at once, again after 0.35 s, then every 0.1 s for four steps, every
// 0.05 s for ten more and every 0.025 s from then on. Keyboard steps (A / left arrow, D / right
// arrow, W / up arrow, S / down arrow) win over pad steps in the same frame. On the pad the left
// stick past half its travel repeats like a held key, whatever the gamepad movement scheme; a
// d-pad direction counts only in the frame it is pressed.
#pragma once

#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace game {

class NavInput {
public:
    static constexpr float attackKeyRefreshInterval = 0.5f;
    // The confirm key last read (a key number) and when (seconds of real time; -1 never).
    static inline int cachedAttackKey = 1;
    static inline float cachedAttackKeyTime = -1.0f;

    // The key number bound to attack (see above).
    static int GetAttackKey();
    static bool ConfirmPressed();
    static bool CancelPressed();
    // The time to the next repeat after `repeatCount` repeats: 0.1 s below 5, 0.05 s below 15,
    // then 0.025 s.
    static float GetRepeatInterval(int repeatCount);
    // An input manager exists and moves with W A S D.
    static bool IsWasdMode();

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("NavInput", rt::StaticSpan::Program, cachedAttackKey, cachedAttackKeyTime);
};

// The direction steps of one navigator: asked once per frame; x is -1 (left), 0 or +1 (right),
// y is +1 (up), 0 or -1 (down); zero is no step this frame.
class NavDirectionInput {
public:
    static constexpr float keyRepeatDelay = 0.35f;

    rt::Vec2i GetDirection();

    bool keyHeld = false;
    rt::Vec2i lastKeyDir{};
    float keyRepeatTimer = 0.0f;  // seconds left until the next repeat
    int keyRepeatCount = 0;
    bool stickHeld = false;
    rt::Vec2i lastStickDir{};
    float stickRepeatTimer = 0.0f;  // seconds held since the last step
    int stickRepeatCount = 0;

private:
    rt::Vec2i PadDirection();
};

}  // namespace game
