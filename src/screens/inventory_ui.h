// The inventory tab of the menu and the HUD's quick item slots.
//
// Still partial: only the component type (PlayerInfo finds and caches it), the open flag and the
// item-type view that the menu sets, the choice of the HUD button group, the forced potion use
// and the quick-slot queries of the inventory exist, and they answer as for two empty quick
// slots that take nothing: ForceUsePotionType never uses a potion, CheckAndSetQuickItemNum and
// QuickSlotIsSetFull are false, SetQuickItemWithDropItem does nothing and UseQuickItem is always
// refused, without feedback yet. The item grid, the quick slots with their HUD buttons (and so
// their refresh after KeyboardSet), the weapon tabs and the jewel screen are not built yet.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class InventoryUI : public rt::Component {
public:
    // Uses one potion of the type (0 HP, 1 MP) from a quick slot; false when the type is above
    // 1, potions are sealed or no slot can serve. Virtual so that a test can record the call.
    virtual bool ForceUsePotionType(int /*type*/) { return false; }
    // True when a quick slot holds that item id (its count is then refreshed).
    bool CheckAndSetQuickItemNum(int /*item*/) { return false; }
    // True when both quick slots hold an item.
    bool QuickSlotIsSetFull() const { return false; }
    // Uses quick item slot `n` (0 or 1); refused when it is empty or potions are sealed.
    void UseQuickItem(int /*n*/) {}
    // Puts a newly gained HP potion, MP potion or elixir into a free quick slot of its kind.
    void SetQuickItemWithDropItem(int /*item*/) {}

    // Chooses the HUD button group: "Canvas"/"NormalPanel"/"RightBottom"/"Pc" while a keyboard
    // is in use (KeyboardChecker::keyboardOn), else its "Mob". Called when the component is made
    // and when the input mode switches between keyboard and touch.
    void KeyboardSet();

    void awake() override { KeyboardSet(); }

    // The menu opens (on) or closes the inventory tab; the screen's root is the menu's.
    void SetInventoryPanel(bool on) { inventoryPanelOn = on; }
    // Selects the item-type filter of the item grid (0: every item).
    void SetInvenItemTypeView(int view) { invenItemTypeView = view; }

    // The screen's popups; each closes by its own operation (no popup is built yet, so the
    // operations only change the flags; SetQuickThisItem records the slot asked for).
    void CancelItemDetailPopup() { itemDetailPopupOn = false; }
    void CancelJewelPopup() { jewelPopupOn = false; }
    void SetGradeInfoPanelOn(bool on) { gradeInfoPanelOn = on; }
    void SetItemGradeResetPopupOff() { itemGradeResetPopupOn = false; }
    // Toggles the slot expansion popup.
    void SetPlusSlotPopupOn() { plusSlotPopupOn = !plusSlotPopupOn; }
    // Puts the item of the detail popup into quick slot 1 (false) or 2 (true).
    void SetQuickThisItem(bool second) {
        if (itemDetailPopupOn) quickThisItemSlot = second ? 1 : 0;
    }
    bool itemDetailPopupOn = false;
    bool jewelPopupOn = false;
    bool gradeInfoPanelOn = false;
    bool itemGradeResetPopupOn = false;
    bool plusSlotPopupOn = false;
    // The quick slot SetQuickThisItem last put the detail popup's item into; -1 none.
    int quickThisItemSlot = -1;

    bool inventoryPanelOn = false;
    int invenItemTypeView = 0;

    rt::Ref<rt::GameObject> nowPlatformRightBottomTf;

    // The background colour and the frame picture of an item icon per rarity 0..5 (item rows of
    // the popups: the death panel's gatekeeper drops, ...).
    static constexpr int rarityNum = 6;
    std::array<rt::Color, rarityNum> iconBackColor{};
    std::array<rt::Sprite, rarityNum> iconFrame{};
};

}  // namespace game
