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
// Every panel's cursor is in its own header, included at the end.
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

// The death panel's cursor is PlayerDeathNavigation (navigation/player_death_navigation.h), the
// slime dungeon's SlimeDungeonNavigation (navigation/slime_dungeon_navigation.h).

// The shops' cursor is ShopNavigation (navigation/shop_navigation.h), the Zirl shop's
// CashShopNavigation (navigation/cash_shop_navigation.h).

}  // namespace game

// The treasure chest's, the goddess panel's and the quest panel's cursors.
#include "navigation/goddess_navigation.h"
#include "navigation/quest_navigation.h"
#include "navigation/treasure_chest_navigation.h"
// The death panel's and the slime dungeon's cursors.
#include "navigation/player_death_navigation.h"  // IWYU pragma: export
#include "navigation/slime_dungeon_navigation.h"  // IWYU pragma: export
// The storage panel's cursor.
#include "navigation/storage_navigation.h"  // IWYU pragma: export
// The blacksmith's cursor and the option filter's, each in its own header.
#include "navigation/equipments_filter_navigation.h"  // IWYU pragma: export
#include "navigation/upgrade_item_navigation.h"      // IWYU pragma: export
