// The inventory tab of the menu and the HUD's quick item slots.
//
// The two quick slots follow the bag: no screen to fill them by hand exists, so slot 0 always
// holds the best HP potion in the bag (the highest tier, 13 down to 0) and slot 1 the best MP
// potion; without HP potions slot 0 holds the best elixir (21008 down to 21000), and without MP
// potions slot 1 does, unless slot 0 holds it (one slot per kind). Nothing of them is stored ("QuickItemSlot0" and "QuickItemSlot1"
// are left alone). The HUD's quick-item buttons and keys use a slot's item by hand
// (UseQuickItem), the automatic potion use draws from them (ForceUsePotionType), and the bag's
// receipt asks them (CheckAndSetQuickItemNum, QuickSlotIsSetFull, SetQuickItemWithDropItem,
// which has nothing to place: the slots already show what the bag holds).
//
// iconBackColor and iconFrame hold, per rarity 0..5, the rarity colour and the frame picture
// "Images/UI/ItemFrame" + rarity of every item icon; they are filled when the component is made.
//
// Still partial: the item grid, the quick slots' pictures, count texts, sounds and failure
// animations (RefreshQuickItemTexts has no text to rewrite), the weapon tabs (SetWeaponIconNumber
// has no slots to lay out) and the jewel screen are not built yet.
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

class InventoryManager;
class PlayerInfo;
class StageManager;

class InventoryUI : public rt::Component {
public:
    static constexpr int quickSlotNum = 2;

    // Uses potions of the type (0 HP, 1 MP) through the bag's automatic use: from the quick slot
    // of that kind, else from a slot holding an elixir, when the bag holds it and the demon realm
    // allows a use; false when the type is above 1, potions are sealed or no slot can serve.
    // Virtual so that a test can record the call.
    virtual bool ForceUsePotionType(int type);
    // True when a quick slot holds that item id.
    bool CheckAndSetQuickItemNum(int item) const;
    // True when both quick slots hold an item.
    bool QuickSlotIsSetFull() const;
    // Uses one unit of quick slot `n`'s item (0 or 1) through the bag; nothing when the slot is
    // empty or potions are sealed.
    void UseQuickItem(int n);
    // The quick slots follow the bag, so a newly gained potion needs no placing.
    void SetQuickItemWithDropItem(int /*item*/) {}
    // The item id quick slot `n` holds now; 0 when empty or n is not 0 or 1.
    int GetQuickItem(int n) const;
    // The quick slots' count texts (none are built yet).
    void RefreshQuickItemTexts() {}
    // Lays out the equipment screen's weapon slots for EquipmentManager::weaponNum (none are
    // built yet).
    void SetWeaponIconNumber() {}

    // Chooses the HUD button group: "Canvas"/"NormalPanel"/"RightBottom"/"Pc" while a keyboard
    // is in use (KeyboardChecker::keyboardOn), else its "Mob". Called when the component is made
    // and when the input mode switches between keyboard and touch.
    void KeyboardSet();

    // Chooses the HUD group and fills the rarity colours and frames.
    void awake() override;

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

    // Looked up when first needed.
    mutable rt::Ref<InventoryManager> inventoryManager;
    mutable rt::Ref<StageManager> stageManager;
    mutable rt::Ref<PlayerInfo> pInfo;

private:
    using QuickItems = std::array<int, quickSlotNum>;
    // What both quick slots hold now, worked out in one pass over the bag's potions.
    static QuickItems QuickItemsOf(const InventoryManager& bag);
    // Whether the automatic use may draw on a slot's item: the bag holds it and the demon realm
    // allows one use of it.
    bool CanAutoUseQuickPotion(const InventoryManager& bag, int item) const;
    InventoryManager* Bag() const;
    bool PotionsSealed() const;
};

}  // namespace game
