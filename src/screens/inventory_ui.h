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
// iconBackColor and iconFrame hold, per rarity 0..5, the background colour of an item cell or
// slot (ItemRarityTables) and the frame picture "Images/UI/ItemFrame" + rarity of every item
// icon; they are filled when the component is made. Every reader indexes them through
// ItemRarityTables::ClampRarity.
//
// The inventory tab (inventory_ui_grid.cpp, its block below): the menu's tab 2 opens and closes
// it, its grid shows the bag in one of three orders under five filter tabs, and a touched cell
// opens the item detail popup.
//
// Still partial: the quick slots' pictures, count texts, sounds and failure animations
// (RefreshQuickItemTexts has no text to rewrite), the weapon tabs (SetWeaponIconNumber has no
// slots to lay out), the expansion popup, the option filter's highlight and the jewel screen
// are not built yet; the detail popup shows only the item's name and item box, and the
// comparison popup the same of the worn item.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "screens/item_grid.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class EquipmentManager;
class InventoryManager;
class InventoryNavigation;
class NotifyManager;
class PlayerInfo;
class SoundEffectManager;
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

    // Chooses the HUD group, fills the rarity colours and frames, registers the grid's cell
    // template and finds the tab's widgets.
    void awake() override;
    // Adds the tab's navigator to the host when no one has by now.
    void start() override;

    // The screen's popups; each closes by its own operation (no popup is built yet, so the
    // operations only change the flags; SetQuickThisItem records the slot asked for).
    void CancelItemDetailPopup();
    void CancelJewelPopup() { jewelPopupOn = false; }
    void SetGradeInfoPanelOn(bool on) { gradeInfoPanelOn = on; }
    void SetItemGradeResetPopupOff() { itemGradeResetPopupOn = false; }
    // Toggles the slot expansion popup.
    void SetPlusSlotPopupOn() { plusSlotPopupOn = !plusSlotPopupOn; }
    // Closes the slot expansion popup when it is open.
    void ClosePlusSlotPopup();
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

    rt::Ref<rt::GameObject> nowPlatformRightBottomTf;

    // The background colour and the frame picture of an item icon per rarity 0..5 (the grid's
    // cells, item rows of the popups: the death panel's gatekeeper drops, ...).
    static constexpr int rarityNum = ItemRarityTables::rarityNum;
    std::array<rt::Color, rarityNum> iconBackColor{};
    std::array<rt::Sprite, rarityNum> iconFrame{};

    // Looked up when first needed.
    mutable rt::Ref<InventoryManager> inventoryManager;
    mutable rt::Ref<StageManager> stageManager;
    mutable rt::Ref<PlayerInfo> pInfo;


    // ---------------------------------------------------------------- inventory tab and grid
    // (inventory_ui_grid.cpp) The tab "Canvas"/"OptionPanel"/"InvenPanel": its "Panel" holds the
    // equipment panel "Left_Panel" (the equipment block), the grid side "Right_Panel" ("TapMenu"
    // with the five filter tabs "TapMenu_Button" and the marker "TabFocus", "ScrollRect" with the
    // cells under "Contents") and the bottom bar "Right_Bottom" ("Count" with "Text" and
    // "Button_Add"/"PlusIcon", "Sort" with "Text", "EquipmentsFilter"). The menu pauses the game
    // while it is open, so the tab runs on real time and frames.
public:
    static constexpr const char* kInvenPanelPath = "Canvas/OptionPanel/InvenPanel";
    static constexpr const char* kTextTable = "Inventory";
    // The label of filter tab 0.
    static constexpr const char* kAllTabKey = "AllItem";
    static constexpr const char* kOrderTypeKey = "InvenOrderType";
    static constexpr int kOrderTypeNum = 3;
    static constexpr int kFilterTabNum = 5;
    static constexpr const char* kTabFocusRoutine = "FirstOneFrameLaterTabFocus";

    // The text key of sort order `order` ("GetOrder", "RarityOrder", "TypeOrder"); an order
    // outside 0..2 reads as 0.
    static const char* OrderTextKey(int order);
    // The stored sort order: "InvenOrderType", where the cloud load may have written anything;
    // outside 0..2 reads as 0.
    static int ReadStoredOrderType();
    // The count text: "12 / 30", or red "<color=#FD4949>30 / 30</color>" for a full bag.
    static std::string CountText(int entries, int capacity);

    // The menu opens (on) or closes the tab.
    void SetInventoryPanel(bool on);
    // Stops a running grid build and starts a new one.
    void SettingInventoryIconObjects();
    // The sort button: the next order, stored, the grid rebuilt, the button sound.
    void ChangeInventoryItemSorting();
    // Selects filter tab n (nothing when it is selected already).
    void SetInvenItemTypeView(int n);
    // Shows exactly the cells whose entry the filter tab admits.
    void FilterInventoryItems();
    // Selects the entry at display position n and opens its detail popup.
    void TouchIcon(int n);
    // The cloud load wrote the records back: the next opening redraws the equipment panel.
    void SetInfoWithCloud();

    // The orders, run on the grid's tables.
    void SettingRarityAndItemTypeOrderIcon();
    void SettingItemTypeAndRarityAndItemLevelOrderIcon();
    void SettingRarityOrderIcon();

    int GetInvenItemType() const { return invenItemType; }
    const std::vector<rt::Ref<rt::GameObject>>& GetInvenIconObjs() const { return invenGrid.iconObjs; }
    const std::vector<int>& GetIconNum() const { return invenGrid.iconNum; }
    const std::vector<int>& GetIconRarity() const { return invenGrid.iconRarity; }
    rt::GameObject* GetInvenIconParentTf() const { return invenIconParentTf.get(); }
    rt::GameObject* GetItemDetailMenuBtParent() const { return itemDetailMenuBtParent.get(); }
    const ItemGrid& GetInvenGrid() const { return invenGrid; }

    // The line colour per rarity, shared by the detail popup and the storage.
    static rt::Color lineColor(int rarity) { return ItemRarityTables::LineColor(rarity); }
    // The filter tabs' colours.
    static constexpr rt::Color invenSelectTxColor{0.8962264f, 0.8324383f, 0.6228492f, 1.0f};
    static constexpr rt::Color invenUnselectTxColor{0.6886792f, 0.6886792f, 0.6886792f, 1.0f};
    static constexpr rt::Color invenSelectIconColor{1.0f, 0.9770145f, 0.6572326f, 1.0f};

    int updateBatchSize = 50;
    int invenOrderType = 0;
    int invenItemType = 0;
    int nowSelectItem = 0;
    int nowSelectItemSortNum = 0;
    bool touchInvenIcon = false;
    bool firstSet = true;
    bool changeInvenItemOn = false;
    int useJewelCnt = 0;
    bool nowShopStatus = false;
    bool nowDarkShopStatus = false;
    bool nowStorageStatus = false;
    bool nowEventShopStatus = false;

    rt::Ref<rt::GameObject> invenPanelObj;
    rt::Ref<rt::GameObject> invenTf;
    rt::Ref<rt::GameObject> invenIconParentTf;
    rt::Ref<rt::GameObject> rightBottomTf;
    rt::Ref<rt::GameObject> plusSlotPopupObj;
    rt::Ref<rt::GameObject> popupItemDetailObj;
    rt::Ref<rt::GameObject> itemDetailSecondPopupObj;
    rt::Ref<rt::GameObject> itemDetailMenuBtParent;
    mutable rt::Ref<EquipmentManager> equipmentManager;
    mutable rt::Ref<NotifyManager> notifyManager;
    mutable rt::Ref<InventoryNavigation> inventoryNavigation;
    mutable rt::Ref<SoundEffectManager> soundEffectManager;

    // The detail popup's fill for an entry (popup 0) and the comparison popup's for the worn item
    // of equipSlot; for now the name and the item box only.
    void SetDetailItemInfo(int popupType, const ItemInfo& item, bool invenItem);
    void SubDetailItemInfoSet();

private:
    // Finds the tab's widgets, building them below "Canvas"/"OptionPanel" when missing.
    bool EnsureInvenPanel();
    void FindDetailPopup();
    // The grid's set-up for the inventory tab.
    ItemGridSpec InventoryGridSpec();
    bool DrawInventoryCell(rt::GameObject& cell, int index);
    void SetCountText();
    void SetSortText();
    // "TabFocus" under filter tab n's button (x only).
    void MoveTabFocus(int n);
    void DrawFilterTab(int n, bool selected);
    void UseButtonSound();
    rt::Routine FirstOneFrameLaterTabFocus();
    InventoryNavigation* Navigation();
    NotifyManager* Notify();

    ItemGrid invenGrid;
    // ---------------------------------------------------------------- end of inventory tab

    // ---------------------------------------------------------------- equipment panel stand-ins
    // (inventory_ui_equipment_standins.cpp) What the tab's opening and TouchIcon ask of the
    // equipment panel (slots, presets, weapon tabs, the artifact slot), which is built in its own
    // block: until then the slot of a touched item is the first slot of its type, weapon tab 0 is
    // the only one and the panel's redraws do nothing.
public:
    // The equipment panel's part of the opening: the whole panel on the first opening (slots,
    // preset labels, the artifact slot), else the sub-weapon badges; the artifact badge always.
    void RefreshEquipmentPanelOnOpen(bool firstOpening);
    // Selects weapon tab 0 when another one is selected.
    void SelectFirstWeaponTab();
    // The slot the shown item is compared with and would go into (1 .. 10; 0 none).
    void SetEquipmentSlot();
    int GetSelectWeaponSlot() const { return selectWeaponSlot; }
    int equipSlot = 0;
    int selectWeaponSlot = 0;
    int equipmentPanelRedraws = 0;
    // ---------------------------------------------------------------- end of equipment stand-ins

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

// Builds the inventory tab's widgets under the menu's "OptionPanel" (objects that exist already are
// found and placed again): "InvenPanel"/"Panel" over the menu's screen area with its grid side
// "Right_Panel" and bottom bar "Right_Bottom", closed; the equipment panel "Left_Panel" is the
// equipment block's. Registers the cell template "Prefabs/UI/Item".
void BuildInventoryTabPanel(rt::GameObject& optionPanel);
// Builds the item detail popup "Popup_ItemDetail" below `overlay` ("Canvas2"), closed, with its main
// panel "Popup" (name, item box, "MenuButtons") and the comparison panel "Popup_Second"; a tap
// beside the panels closes it. Nothing when it exists.
void BuildItemDetailPopup(rt::GameObject& overlay);

}  // namespace game
