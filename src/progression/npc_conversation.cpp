#include "progression/npc_conversation.h"

#include "hud/char_control_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"

namespace game {

void NpcConversation::awake() { Hud(); }

CharControlUI* NpcConversation::Hud() {
    if (!charControlUI) charControlUI = rt::findComponent<CharControlUI>(scene(), "GameManager", true);
    return charControlUI.get();
}

void NpcConversation::onTriggerEnter2D(rt::Collider2D& other) {
    if (applicationQuitting || !other.compareTag(kPlayerTag)) return;
    CharControlUI* hud = Hud();
    if (!hud) return;
    ++playerContacts_;
    hud->SetConversationType(conversationType);
    hud->SettingConversationBt(true);
}

void NpcConversation::onTriggerExit2D(rt::Collider2D& other) {
    if (applicationQuitting || !other.compareTag(kPlayerTag)) return;
    CharControlUI* hud = Hud();
    if (!hud || playerContacts_ == 0) return;
    --playerContacts_;
    hud->SettingConversationBt(false);
}

void NpcConversation::onDisable() {
    const int owed = playerContacts_;
    playerContacts_ = 0;
    if (applicationQuitting) return;
    if (CharControlUI* hud = charControlUI.get())
        for (int i = 0; i < owed; ++i) hud->SettingConversationBt(false);
}

}  // namespace game
