// The keyboard and pad cursors of the panels, one component per panel on "GameManager". The
// HUD's router (CharControlUI) calls a panel's navigator once per frame while that panel is open
// and reads cancelConsumed right after: a navigator that used this frame's confirm or cancel
// sets it, and the router then leaves the frame's Escape alone, so one press closes one thing.
//
// The contract of every navigator: HandleNavigation clears cancelConsumed, counts the call and
// runs the panel's step (Step); Activate and Deactivate show and hide its cursor.
//
// The shared operations (repeat, scoring, grids, edge gestures, pressing widgets, the highlight
// frame) are in nav_toolkit.h; the inventory tab's full cursor is InventoryNavigation.
//
// Still partial: the other panels have no cursor yet, so their steps move nothing and consume
// nothing, except where a class below says otherwise (the menu's tabs) and the portal, storage,
// treasure chest, goddess and quest panels (their own headers, included at the end).
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace game {

class PanelNavigation : public rt::Component {
public:
    // One frame of the panel's input (see above).
    void HandleNavigation();
    // Starts the cursor on the panel's first zone / hides it and stops handling.
    void Activate() { active = true; }
    void Deactivate() { active = false; }

    // cancelConsumed as set by a call in this frame: a flag left from an earlier frame (the
    // navigator not called since) never counts.
    bool ConsumedThisFrame() const;

    bool cancelConsumed = false;
    bool active = false;
    // The per-frame calls so far, and the frame of the last one (-1 never).
    int handleCount = 0;
    std::int64_t handledFrame = -1;

protected:
    // The panel's own step; sets cancelConsumed when it used confirm or cancel.
    virtual void Step() {}
};

// The death panel's keys, without a highlight cursor yet (the directions move nothing): confirm
// (the bound attack key, Enter or the pad's attack button) presses the open popup's use or retry
// button, or in the panel itself the retry button, or the tower select where no retry is
// possible; cancel closes the open popup, or in the panel itself opens the tower select. Either
// sets cancelConsumed. The portal panel opened over it has the keys; nothing answers while a
// tutorial modal is open. The buttons are pressed as a tap would, so a button that is not
// interactable does nothing.
class PlayerDeathNavigation : public PanelNavigation {
protected:
    void Step() override;
};
// The slime dungeon's entry and result panels, without a highlight cursor yet: on the entry
// panel confirm (the bound attack key, Enter or the pad's attack button) enters and cancel closes
// it; on the result panel either returns to the tower. Either sets cancelConsumed.
class SlimeDungeonNavigation : public PanelNavigation {
protected:
    void Step() override;
};

// The shops' cursor is ShopNavigation (navigation/shop_navigation.h), the Zirl shop's
// CashShopNavigation (navigation/cash_shop_navigation.h).

}  // namespace game

// The treasure chest's, the goddess panel's and the quest panel's cursors.
#include "navigation/goddess_navigation.h"
#include "navigation/quest_navigation.h"
#include "navigation/treasure_chest_navigation.h"
// The storage panel's cursor.
#include "navigation/storage_navigation.h"  // IWYU pragma: export
// The blacksmith's cursor and the option filter's, each in its own header.
#include "navigation/equipments_filter_navigation.h"  // IWYU pragma: export
#include "navigation/upgrade_item_navigation.h"      // IWYU pragma: export
