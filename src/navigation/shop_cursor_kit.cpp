/*
 * Places the shop cursor's frame, scrolls what it stands on into view and plays the two cursor
 * sounds.
 */
#include "navigation/shop_cursor_kit.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/ui/scroll_rect.h"
#include "settings/audio/sound_effect_manager.h"

namespace game::nav {

void ShopCursorKit::Bind(rt::GameObject& host, const char* name) {
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(host.scene(), "FxManager");
    if (!highlight.cursor) highlight.Create(host, name);
}

void ShopCursorKit::MoveCursorTo(rt::GameObject& host, const char* name, rt::GameObject* target, rt::GameObject* scrollRef) {
    // The frame lives under its target: a destroyed target takes it along, so it is made again.
    if (!highlight.cursor) highlight.Create(host, name);
    // Returning here leaves the frame and the scroll position as they were when there is nothing
    // to move to.
    if (!target || !highlight.cursor) return;
    highlight.MoveTo(target);
    rt::GameObject* ref = scrollRef ? scrollRef : target;
    if (rt::GameObject* scroll = ScrollViewOf(ref)) EnsureItemVisible(scroll, ref);
}

void ShopCursorKit::PlayMove() {
    // Counted before the player is looked at, so the count also rises when no sound can be heard.
    ++moveSoundCount;
    if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseButtonSound();
}

void ShopCursorKit::PlayConfirm() {
    ++confirmSoundCount;
    if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseShopButtonSound();
}

rt::GameObject* ScrollViewOf(rt::GameObject* widget) {
    // The search starts at the parent, so a widget that is itself a scroll view yields the one
    // around it, if there is one.
    for (rt::GameObject* at = widget ? widget->parent() : nullptr; at; at = at->parent())
        if (at->getComponent<rt::ScrollRect>()) return at;
    return nullptr;
}

}  // namespace game::nav
