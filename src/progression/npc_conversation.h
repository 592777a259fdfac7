// The talk trigger of a town NPC: while the player stands in the NPC's trigger area, the HUD
// (CharControlUI on "GameManager") offers its talk button, which opens the panel of
// conversationType (1 stage shop, 2 quest panel, 3 upgrade panel, 4 dark shop, 5 storage,
// 6 goddess panel; 0 none).
//
// Entering the area with a collider tagged "Player" sets the HUD's conversationType and reports
// the offer (SettingConversationBt(true)); leaving withdraws it. The HUD counts the areas the
// player stands in, so the NPC entered last decides the panel. Anything but the player is
// ignored, and once the application quits nothing is reported. Leaving an area while still
// standing in others hands the talk button to the one of those entered last, so the button never
// opens the panel of an NPC the player has left.
//
// An NPC hidden or switched off while the player stands in its area gets no leave call (an
// inactive object hears no contacts), so it withdraws its own offers when it is disabled: the
// talk button never outlives the NPC it belongs to.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class CharControlUI;

class NpcConversation : public rt::Component {
public:
    static constexpr const char* kPlayerTag = "Player";
    // The stage merchant's: its talk opens the stage shop.
    static constexpr int kShopType = 1;
    // The blacksmith's: its talk opens the upgrade panel.
    static constexpr int kUpgradeType = 3;

    void awake() override;
    void onDisable() override;
    void onApplicationQuit() override { applicationQuitting = true; }
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;

    // How many of the player's colliders stand in the area now (each was reported once).
    int PlayerContacts() const { return playerContacts_; }

    int conversationType = 0;
    rt::Ref<CharControlUI> charControlUI;
    bool applicationQuitting = false;

private:
    CharControlUI* Hud();
    void HandBackToStillOccupied(CharControlUI& hud);
    int playerContacts_ = 0;
    std::uint64_t enteredAt_ = 0;
};

}  // namespace game
