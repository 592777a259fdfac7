// What the two shop cursors share (the item shops' ShopNavigation and the Zirl shop's
// CashShopNavigation): the highlight frame, the direction reader with its repeat, the confirm and
// cancel inputs and the two sounds (the button sound on a move, the shop button sound on a
// confirm). Each navigator owns one kit.
#pragma once

#include "input/nav_input.h"
#include "navigation/nav_toolkit.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class SoundEffectManager;

namespace nav {

struct ShopCursorKit {
    CursorHighlight highlight;
    NavDirectionInput dirInput;
    rt::Ref<SoundEffectManager> soundEffectManager;
    // Move and confirm sounds played (each heard only with a sound player).
    int moveSoundCount = 0;
    int confirmSoundCount = 0;

    // Finds the sound player on "FxManager" (when still missing) and makes the highlight named
    // `name` under `host` (when missing).
    void Bind(rt::GameObject& host, const char* name);
    // The highlight over `target` (made again under `host` when its last target took it along),
    // then `scrollRef` (the target when none) scrolled into view. A missing target is ignored.
    void MoveCursorTo(rt::GameObject& host, const char* name, rt::GameObject* target, rt::GameObject* scrollRef = nullptr);
    void Hide() { highlight.Hide(); }
    rt::GameObject* Target() const { return highlight.target.get(); }
    void PlayMove();
    void PlayConfirm();

    // This frame's inputs: the direction (read once a frame), confirm and cancel.
    rt::Vec2i Direction() { return dirInput.GetDirection(); }
    static bool Confirm() { return NavInput::ConfirmPressed(); }
    static bool Cancel() { return NavInput::CancelPressed(); }
};

// The nearest ancestor of `widget` that carries a scroll view, or null.
rt::GameObject* ScrollViewOf(rt::GameObject* widget);

}  // namespace nav
}  // namespace game
