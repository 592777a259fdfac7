/*
 * Turns the player's contacts with one NPC's trigger area into offers of the HUD's talk button.
 * Each counted enter reports one offer, and an exit or a disable withdraws what was counted, so
 * the offers reported stay balanced. A file-wide sequence number dates the entries, which lets the
 * area being left find the one entered last among those still occupied.
 */
#include "progression/npc_conversation.h"

#include <cstdint>

#include "hud/char_control_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"

namespace game {

namespace {
// Orders the entries into every area: the later an entry, the higher its number.
std::uint64_t s_entrySeq = 0;
}  // namespace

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
    enteredAt_ = ++s_entrySeq;
    hud->SetConversationType(conversationType);
    hud->SettingConversationBt(true);
}

void NpcConversation::onTriggerExit2D(rt::Collider2D& other) {
    if (applicationQuitting || !other.compareTag(kPlayerTag)) return;
    CharControlUI* hud = Hud();
    // A leave with no counted enter is dropped, as after onDisable has already withdrawn the
    // offers.
    if (!hud || playerContacts_ == 0) return;
    --playerContacts_;
    hud->SettingConversationBt(false);
    if (playerContacts_ == 0) HandBackToStillOccupied(*hud);
}

void NpcConversation::HandBackToStillOccupied(CharControlUI& hud) {
    if (!hud.conversationOn) return;
    // The player still stands in another area: its type is that of the area entered last.
    const NpcConversation* latest = nullptr;
    for (const NpcConversation* npc : scene().findObjectsOfType<NpcConversation>(true))
        if (npc != this && npc->playerContacts_ > 0 && npc->charControlUI.get() == &hud &&
            (!latest || npc->enteredAt_ > latest->enteredAt_))
            latest = npc;
    if (latest) hud.SetConversationType(latest->conversationType);
}

void NpcConversation::onDisable() {
    const int owed = playerContacts_;
    // Cleared before the hand-back, so no other area's search picks this one and a late leave
    // withdraws nothing twice.
    playerContacts_ = 0;
    if (applicationQuitting) return;
    if (CharControlUI* hud = charControlUI.get())
        if (owed > 0) {
            for (int i = 0; i < owed; ++i) hud->SettingConversationBt(false);
            HandBackToStillOccupied(*hud);
        }
}

}  // namespace game
