// The inventory tab of the menu and the HUD's quick item slots.
//
// One component on "GameManager" carries the tab (the item grid on the right, the equipment
// panel on the left) and the two quick-item slots of the HUD. The operations are split by part:
// the shared start (inventory_ui.cpp), the tab's opening, grid, sorts and filters
// (inventory_ui_grid.cpp), the equipment panel with its slots, weapon tabs and presets
// (inventory_ui_equipment.cpp) and the quick slots (inventory_ui_quick.cpp).
//
// iconBackColor and iconFrame hold, per rarity 0..5, the background colour of an item cell or
// slot (ItemRarityTables) and the frame picture "Images/UI/ItemFrame" + rarity of every item
// icon; they are filled when the component is made. Every reader indexes them through
// ItemRarityTables::ClampRarity.
//
// The menu's tab 2 opens and closes the tab; its grid shows the bag in one of three orders under
// five filter tabs, and a touched cell opens the item detail popup.
//
// Still partial: the expansion popup and the option filter's highlight are not built yet (see
// docs/architecture.md).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "items/equipment_manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "screens/item_grid.h"

namespace rt {
class Animator;
class GameObject;
class Text;
}  // namespace rt

namespace game {

class ArtifactManager;
class ArtifactUI;
class CharControlUI;
class InventoryManager;
class InventoryNavigation;
class ItemInfo;
class MainCenterUI;
class NotifyManager;
class PlayerInfo;
class SoundEffectManager;
class StageManager;

class InventoryUI : public rt::Component {
public:
    // Chooses the HUD button group: "Canvas"/"NormalPanel"/"RightBottom"/"Pc" while a keyboard
    // is in use (KeyboardChecker::keyboardOn), else its "Mob". One frame later the quick slots
    // are read again and bound to that group, the sort order is read again from the store and
    // the weapon tabs are laid out. Called when the component is made, after a cloud load and
    // when the input mode switches.
    void KeyboardSet();

    // Chooses the HUD group, fills the rarity colours and frames, builds the equipment panel and
    // the quick buttons' widgets when missing, registers the grid's cell template and reads the
    // stored sort order.
    void awake() override;
    // Adds the tab's navigator to the host when no one has by now.
    void start() override;

    // The screen's popups; each closes by its own operation (the jewel popup and the grade panel
    // in inventory_ui_jewel.cpp and inventory_ui_grade.cpp).
    void CancelItemDetailPopup();
    void CancelJewelPopup();
    void SetGradeInfoPanelOn(bool on);
    void SetItemGradeResetPopupOff();
    // ------------------------------------------------------------ bag expansion
    // (inventory_ui_expansion.cpp) The popup "Right_Panel"/"PlusSlotPopup" ("ContentsTx", the buy
    // button "BuyItem" with "CostBar"/"Text") offers the next 5 slots for Zirl; the bag
    // (InventoryManager::UpgradePlusSlotLv) charges, stores and toasts. A refused purchase
    // changes nothing here and leaves the popup open.
    // Opens the popup (level 53 or below) or closes it when open; the button sound either way.
    void SetPlusSlotPopupOn();
    // The popup's buy button: one level bought, the count controls and the menu's Zirl redrawn
    // and the popup closed; nothing more when the bag refuses.
    void ClickPlusSlot();
    // The plus button shows below level 54; the count text is at x -30, 170 wide, or at x 0,
    // 240 wide at the top level.
    void UpdateMaxSlotUI();
    // Closes the popup when it is open, without sound.
    void ResetPlusSlotPopup();
    void ClosePlusSlotPopup() { ResetPlusSlotPopup(); }
    // The popup's description: "ExpansionInventory", a line break, "30 -> 35" for level 0.
    static std::string PlusSlotPopupText(int level);
    // The price text of level `level`'s step with thousands separators ("1,900").
    static std::string PlusSlotPriceText(int level);
    bool itemDetailPopupOn = false;
    bool jewelPopupOn = false;
    bool gradeInfoPanelOn = false;
    bool itemGradeResetPopupOn = false;
    bool plusSlotPopupOn = false;

    bool inventoryPanelOn = false;

    rt::Ref<rt::GameObject> nowPlatformRightBottomTf;

    // The background colour and the frame picture of an item icon per rarity 0..5 (the grid's
    // cells, item rows of the popups: the death panel's gatekeeper drops, ...).
    static constexpr int rarityNum = ItemRarityTables::rarityNum;
    std::array<rt::Color, rarityNum> iconBackColor{};
    std::array<rt::Sprite, rarityNum> iconFrame{};
    // A rarity as an index of the rarity tables: clamped to 0..5.
    static std::size_t RarityIndex(int rarity);

    // Looked up when first needed.
    mutable rt::Ref<InventoryManager> inventoryManager;
    mutable rt::Ref<StageManager> stageManager;
    mutable rt::Ref<PlayerInfo> pInfo;
    mutable rt::Ref<SoundEffectManager> soundEffectManager;

    // Fields of the tab that the grid and the panels share (one declaration for the component):
    // the string table of the tab's texts, the bag index of the selected entry (-1 none) and
    // whether the next opening redraws the whole equipment panel.
    static constexpr const char* kTextTable = "Inventory";
    int nowSelectItem = -1;
    bool firstSet = true;

    // ------------------------------------------------------------ equipment panel and presets
    // (inventory_ui_equipment.cpp) The left half of the tab, "Canvas"/"OptionPanel"/"InvenPanel"/
    // "Panel"/"Left_Panel" (equipTf): one slot per equipment slot, named after it ("Weapon0" ..
    // "Earring"; background image with "LineFrame", "Icon", "ItemIcon", "InnerFrame", "Text",
    // "Lock" and, on the weapon slots, "SkillImg"), the weapon tabs "SelectWeapon0".."2" (image,
    // "Text", "LineFrame", "Notify"), the preset buttons "Preset0".."2" (each with a "Text") and
    // the artifact slot "Artifact" (with "Notify"). Only the weapon slot of the selected weapon
    // tab shows. A slot takes iconBackColor and iconFrame of its item's rarity (row 0 when
    // empty); a weapon slot's tab takes the same colours, or black when empty. The worn items and
    // presets are EquipmentManager's: this part reads them and asks it to switch presets.
public:
    using EquipmentSlot = EquipmentManager::EquipmentSlot;
    static constexpr const char* kEquipPanelPath = "Canvas/OptionPanel/InvenPanel/Panel/Left_Panel";
    static constexpr const char* kPresetTitleKey = "EquipPresetTitle";
    static constexpr rt::Color kSelectedLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr rt::Color kUnselectedLabelColor{0.6132076f, 0.6132076f, 0.6132076f, 1.0f};
    // The object name of a slot ("Weapon0" .. "Earring"); empty for None, End and other values.
    static std::string EquipSlotName(EquipmentSlot slot);

    // Builds (or completes) the equipment panel under "Canvas"/"OptionPanel"/"InvenPanel"/
    // "Panel"/"Left_Panel", finding or making each parent; a second call changes nothing.
    static void BuildEquipmentPanel(rt::GameObject& canvas);

    // Redraws one slot from the item worn in it (nothing for None, End or a slot object that does
    // not exist). After Weapon1 (Weapon2) the sub-weapon badge of "SelectWeapon1" ("2") and the
    // menu's inventory-tab badge are refreshed.
    void ChangeEquipItemUI(EquipmentSlot eSlot);
    // Lays the weapon tabs out for EquipmentManager::weaponNum: 3 shows the third tab, the first
    // one wide above the other two; 2 puts the first two side by side and hides the third; any
    // other count changes nothing.
    void SetWeaponIconNumber();
    // Selects weapon tab n (0..2): the old tab's weapon slot hides and its label greys, n's shows
    // and whitens; the button sound plays in every case.
    void ChangeSelectWeaponSlot(int n);
    // The badges of "SelectWeapon1", "SelectWeapon2" and "Artifact" from NotifyManager's facts.
    void SetNotifyBtWithSubWeapon();
    void SetNotifyBtWithSubWeapon2();
    void SetNotifyBtWithArtifact();
    // Switches to preset setNum (0..2; the worn preset changes no equipment but still redraws):
    // labels, EquipmentManager::ChangePreset, slots 1 to 10, weapon tab 0, the artifact slot, the
    // preset's main artifact and the HUD's preset button.
    void ChangeEquipmentPreset(int setNum);
    // Colours the preset labels: white for setNum, grey for the others.
    void SetPresetLabels(int setNum);
    // The slot an item would be compared with and equipped into (equipSlot): None for
    // non-equipment (which also clears equipSubSlotNum), the weapon slot of the selected tab,
    // the ring slot of equipSubSlotNum, the one slot of the other types.
    void SetEquipmentSlot(const ItemInfo* item);
    // For a selected ring: a positive step cycles the ring slot, a negative one picks Ring1, 0
    // keeps it; then the target slot is set again and the comparison popup refilled.
    void ChangeEquipSubSlot(int step);
    // After a shop equipped an item: rebuilds the grid and redraws the slot; after Weapon0 also
    // the model's weapon and slot Weapon1.
    void SetUpdateBecauseShopEquip(EquipmentSlot eSlot);
    // The opening's part of the equipment panel: the first opening (firstSet, cleared here)
    // redraws every slot, the preset labels and the artifact slot; later ones the sub-weapon
    // badges; then the artifact badge. The opening selects weapon tab 0 itself, after the grid.
    void RefreshEquipmentPanelOnOpen();
    int GetSelectWeaponSlot() const { return selectWeaponSlot; }

    rt::Ref<rt::GameObject> equipTf;
    int selectWeaponSlot = 0;
    EquipmentSlot equipSlot = EquipmentSlot::None;
    int equipSubSlotNum = 0;
    rt::Vec2 normalWeaponPos0{148.0f, 51.46062f};
    rt::Vec2 normalWeaponPos1{223.0f, 51.46062f};
    rt::Vec2 plusWeaponPos0{185.5f, 51.46062f};
    rt::Vec2 plusWeaponPos1{148.0f, -168.5394f};
    rt::Vec2 plusWeaponPos2{223.0f, -168.5394f};

    mutable rt::Ref<EquipmentManager> equipmentManager;
    mutable rt::Ref<NotifyManager> notifyManager;
    mutable rt::Ref<ArtifactManager> artifactManager;
    mutable rt::Ref<ArtifactUI> artifactUI;
    mutable rt::Ref<MainCenterUI> mainCenterUI;

private:
    EquipmentManager* Equipment() const;
    NotifyManager* Notify() const;
    void PlayButtonSound() const;
    rt::GameObject* EquipChild(std::string_view name) const;
    void ShowBadge(std::string_view tab, bool on) const;

    // ---------------------------------------------------------------- inventory tab and grid
    // (inventory_ui_grid.cpp) The tab "Canvas"/"OptionPanel"/"InvenPanel": its "Panel" holds the
    // equipment panel "Left_Panel" (the equipment block), the grid side "Right_Panel" ("TapMenu"
    // with the five filter tabs "TapMenu_Button" and the marker "TabFocus", "ScrollRect" with the
    // cells under "Contents") and the bottom bar "Right_Bottom" ("Count" with "Text" and
    // "Button_Add"/"PlusIcon", "Sort" with "Text", "EquipmentsFilter"). The menu pauses the game
    // while it is open, so the tab runs on real time and frames.
public:
    static constexpr const char* kInvenPanelPath = "Canvas/OptionPanel/InvenPanel";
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
    int nowSelectItemSortNum = 0;
    bool touchInvenIcon = false;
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
    mutable rt::Ref<InventoryNavigation> inventoryNavigation;

    // The detail popup's fill for an entry (popup 0) and the comparison popup's for the worn item
    // of equipSlot (inventory_ui_detail.cpp).
    void SetDetailItemInfo(int popupType, const ItemInfo& item, bool invenItem);
    void SubDetailItemInfoSet();

    // ------------------------------------------------------------ item detail popup
    // (inventory_ui_detail.cpp) "Canvas2"/"Popup_ItemDetail": the main panel "Popup" (panel 0)
    // and the comparison panel "Popup_Second" (panel 1) showing the item worn in equipSlot.
    // Opens the popup for the item worn in slot t (1 to 10).
    void TouchEquipedIcon(int t);
    // Compares with the other weapon or ring slot.
    void ClickChangeOtherEquipItem();
    // Shows or hides the weapon skill box of panel popupType.
    void PointDownWeaponSkillInfo(int popupType);
    void PointUpWeaponSkillInfo(int popupType);
    // The screens that use the popup say so when they open (true) and close (false).
    void SetNowDeatilStatusWithShop(bool on) { nowShopStatus = on; }
    void SetNowDeatilStatusWithDarkShop(bool on) { nowDarkShopStatus = on; }
    void SetNowDeatilStatusWithStorage(bool on) { nowStorageStatus = on; }
    void SetNowDeatilStatusWithEventShop(bool on) { nowEventShopStatus = on; }
    // A shop changed its comparison slot.
    void SetEquipSlotInfoWithShopUI(EquipmentSlot equip) { equipSlot = equip; }
    // The item the main panel shows: the open shop's or storage's selection, else the selected
    // bag entry, else the item worn in selectEquipSlot; null when there is none.
    ItemInfo* GetDisplayedItem() const;

    // The slot of the worn item the main panel shows (None: a bag entry or nothing).
    EquipmentSlot selectEquipSlot = EquipmentSlot::None;
    // Per panel (0 main, 1 comparison): option list, item box, skill box, lock button, grade
    // label and level text; found with the popup.
    std::array<rt::Ref<rt::GameObject>, 2> itemDetailOptionParent;
    std::array<rt::Ref<rt::GameObject>, 2> itemDetailIconParent;
    std::array<rt::Ref<rt::GameObject>, 2> itemDetailSkillIcon;
    std::array<rt::Ref<rt::GameObject>, 2> itemDetailLockIcon;
    std::array<rt::Ref<rt::GameObject>, 2> itemDetailGrade;
    std::array<rt::Ref<rt::Text>, 2> itemLvTx;
    rt::Ref<rt::GameObject> itemGradeResetPopupObj;
    rt::Ref<rt::GameObject> jewelPopupObj;

    // The fill of panel popupType; a missing item closes the popup instead.
    void SetDetailItemInfo(int popupType, const ItemInfo* item, bool invenItem);
    // A jewel was used since the popup opened: closing it rebuilds the bag grid.
    bool useJewelOk = false;
    // The material each panel's item picture and frame take (the runtime draws no materials yet,
    // so the choice is only kept): the filter's glow, the shine of a special option, or none.
    std::array<CellMaterial, 2> itemDetailMaterial{};

    // The object names and texts of the popup.
    static constexpr const char* kDetailPopupPath = "Canvas2/Popup_ItemDetail";
    static constexpr const char* kEquipKey = "Equip";
    static constexpr const char* kUseKey = "Use";
    static constexpr const char* kReleaseKey = "Release";
    static constexpr const char* kWeaponSkillIconRoot = "Images/UI/SkillIcon/WeaponSkill/";
    static constexpr const char* kLockIconPath = "Images/UI/Lock";
    static constexpr const char* kUnlockIconPath = "Images/UI/UnLock";
    static constexpr int kOptionRowNum = 10;
    static constexpr int kJewelNum = 6;
    static constexpr int kFirstJewel = 13500;
    // Every (table "Inventory") key the popup's own texts look up: the button labels and the grade
    // words.
    static std::vector<std::string> DetailTextKeys();

    // The texts of one option row.
    struct DetailRowText {
        std::string name;
        std::string value;
        bool operator==(const DetailRowText&) const = default;
    };
    // What a row is drawn against: the worn item of the compared slot (none: no difference),
    // candidate mode, the option filter's answer for a kind of the item's type (empty: no
    // filter) and the weapon skill's display name.
    struct DetailRowContext {
        const ItemInfo* worn = nullptr;
        bool candidate = false;
        std::function<bool(int kind)> inFilter;
        std::function<std::string(int skill)> skillName;
    };
    // Row `row` of an equipment item: the option kind over the basic then the plus options, its
    // class (weapon skill, special, plus, plain) and colours, the short number form for Attack and
    // Defence, the difference to the worn total on the first row of its kind in candidate mode and
    // the filter's underlines. A weapon skill that the skill table does not know reads "???".
    static DetailRowText DetailOptionRow(const ItemInfo& item, int row, const DetailRowContext& context);
    // The grade label's text for the main option's grade; empty for -1 (the label is hidden).
    static std::string GradeLabelText(int grade);
    // The price of a grade reroll, with m = locked options + 1: Zirl z x m for z = a fifth of the
    // whole Zirl price (at most 1: m x (z + level / 2 + 5)); gold a tenth of the whole gold price
    // x m.
    struct RerollPrice {
        std::int64_t zirl = 0;
        std::int64_t gold = 0;
        bool operator==(const RerollPrice&) const = default;
    };
    static RerollPrice ItemRerollPrice(const ItemInfo& item);
    // The reroll badge: shown when the player can pay and the main option's grade is at most 2 on
    // an item of rarity 2 or more, at most 1 below; hidden when the player cannot pay.
    static bool RerollBadgeShown(int rarity, int grade, bool canPay);
    // Jewel shortcut n (jewel 13500 + n) for an item when the player holds `held` of that jewel.
    static bool JewelShortcutShown(int n, const ItemInfo& item, int held);
    // The held count, "999+" above 999.
    static std::string JewelCountText(int held);
    // The slot the comparison button switches to from `from`; None for a slot without another.
    static EquipmentSlot NextCompareSlot(EquipmentSlot from, int weaponNum, bool weapon2Worn);

private:
    rt::GameObject* DetailPanelObj(int popupType) const;
    rt::GameObject* DetailMenuButton(std::string_view name) const;
    const ItemInfo* WornInEquipSlot() const;
    void FillEquipmentDetail(int p, const ItemInfo& item, bool candidate);
    void FillOtherDetail(int p, const ItemInfo& item, bool candidate);
    void FillDetailItemBox(int p, const ItemInfo& item, bool candidate);
    void SetDetailLock(int p, const ItemInfo& item);
    void SetRerollBadge(rt::GameObject& grade, const ItemInfo& item);
    void SetJewelShortcuts(const ItemInfo* item);
    void SetChangeButtons(const ItemInfo& item);
    void ScrollDetailToTop(int p);

public:

    // ------------------------------------------------------------ item actions
    // (inventory_ui_actions.cpp) The popup's use ("UseItem"), drop ("DropItem") and lock buttons.
    // With a shop open the use button is that shop's; with the storage open it does nothing.
    // Equips, uses or releases the shown item, or hands the action to the open shop. A use
    // keeps the popup open while units remain, except for the buff potions and tickets (a used
    // ticket also closes the tab and the menu); an equip or a release closes it.
    void EquipThisItem();
    // Drops the whole selected bag entry on the floor of the player's room (a locked one is
    // refused); when the bag cannot remove it, the dropped object is taken back.
    void DropThisItem();
    // A drop position near the player inside the room: per axis (x, then y) the player's
    // position plus a draw in [-1, 1] (rt::Random), kept within the room's corners widened to
    // min - 0.5 .. max + 1.5 by mirroring a small overshoot (up to 2) and clamping a larger one.
    // A room whose corners the monster manager does not know is not clamped.
    rt::Vec2 RandomItemDropPosition(rt::Vec2i room);
    // One axis of RandomItemDropPosition: v brought into lo .. hi.
    static float DropAxisIntoRoom(float v, float lo, float hi);
    // Toggles the lock of the displayed item, and of the compared worn item; the container that
    // holds the item (bag, storage box, worn equipment) is saved at once.
    void ChangeLockThisItem();
    void ChangeLockThisLeftEquipItem();
    // The ids whose use closes the popup although units remain (the buff potions).
    static constexpr std::array<int, 4> kUseClosesPopupIds = {22000, 22001, 22002, 23000};
    static constexpr int kResurrectionPotionId = 23001;
    static constexpr float kDropDelay = 2.0f;
    static constexpr const char* kImpossibleUseKey = "ImpossibleUse";
    static constexpr const char* kInventoryIsFullKey = "InventoryIsFull";
    static constexpr const char* kImpossibleDropLockItemKey = "ImpossibleDropLockItem";
    static constexpr const char* kLockTrigger = "On";

private:
    SoundEffectManager* Sounds() const;
    void ActionToast(const char* key, const std::string& target);
    // Panel p's lock button and item box (found by path while the popup's arrays are empty).
    rt::GameObject* DetailLockButton(int p);
    rt::GameObject* DetailItemBox(int p);
    void ShowLockState(int p, bool locked);
    // Writes the file of whichever container holds `item` now (bag, a storage box, the worn
    // presets).
    void SaveContainerOf(const ItemInfo& item);

public:
    // ------------------------------------------------------------ grade reroll
    // (inventory_ui_grade.cpp) "ResetGradePanel" over the detail popup: one row per basic option
    // (the weapon skill is never listed) with grade, name, value, range and a lock; the reroll
    // redraws the grades of the unlocked options for gold and Zirl that grow with every lock.
    // The target: the displayed item (changeGradeSelectMainItem) or the item worn in equipSlot.
    void ChangeGradeThisItem();
    void ChangeGradeThisLeftEquipItem();
    void SetItemGradeResetPopupOn();
    void SetGradePanelTxValues(const ItemInfo& itemInfo);
    void SetLockOption(int op);
    void ChangeGradeOkButton();
    void SetWarningLegendPopup(bool on);
    // Pays and rerolls as one game operation: the grades are drawn on a copy, then the payment,
    // the item's new grades and its container's file are one save commit.
    void ChangeGradeOkButton2();
    bool changeGradeSelectMainItem = true;
    // Every (table, key) the grade panel and the jewel popup look up.
    static std::vector<std::pair<std::string, std::string>> GradeAndJewelTextKeys();

    // ------------------------------------------------------------ option jewels
    // (inventory_ui_jewel.cpp) "JewelPopup": the item before and after a jewel, side by side.
    // Jewels 0 to 3 apply their change at once, 4 and 5 propose it (keep or reject). A jewel is
    // spent only when it changes the item; a change that cannot be put in place keeps the jewel.
    void ClickJewelPopup(int n);
    void SetJewelPopupDetailInfos();
    void SetNowJewelPopupHaveJewel(int n);
    void ClickUseJewel();
    void CheckButtonInJewelPopup();
    void ClickSetBeforeOption();
    void ClickSetChangeOption();
    void SetButtonInJewelPopup(int n);
    void SetUpgradeJewelPanel(bool on);
    void SetUpgradeJewelMent();
    void ChangeUpgradeJewelValue();
    void SetUpgradeJewelOkButton();
    // Why jewel n cannot work on an item (None: it can), checked before anything is spent.
    enum class JewelRefusal { None, BelowUnique, NotApplicable, Locked, GradeLocked, NotUnique };
    static JewelRefusal JewelUseRefusal(int n, const ItemInfo& item);
    // Jewel n's operation on `copy`; the changed row (for jewel 3 the new basic option count), or
    // -1 when the copy came out unchanged.
    static int ApplyJewel(int n, ItemInfo& copy, const ItemInfo& original);
    // An independent copy: the item written to its saved JSON form and read back.
    static ItemInfo IndependentCopy(const ItemInfo& item);
    // Where the one-frame-later step puts the before and the after list (anchored y).
    struct JewelScroll {
        float before = 0.0f;
        float after = 0.0f;
        bool operator==(const JewelScroll&) const = default;
    };
    static JewelScroll JewelScrollTargets(int opNum, int changedRow, int jewel);
    // How many advanced jewels `held` basic ones can make (50 each).
    static int JewelExchangeMax(int held) { return held > 0 ? held / kJewelExchangeRate : 0; }
    static constexpr int kJewelExchangeRate = 50;
    static constexpr int kJewelSaveEvery = 20;
    static constexpr float kJewelRowStep = 70.0f;

    int jewelNum = 0;
    std::optional<ItemInfo> jewelBeforeInfo;
    std::optional<ItemInfo> jewelChangeInfo;
    std::shared_ptr<ItemInfo> jewelPendingTarget;
    bool jewelTargetInInventory = false;
    EquipmentSlot jewelTargetSlot = EquipmentSlot::None;
    int optionNum = 0;
    int changeTargetJewelNum = 0;
    std::string jewelName;
    std::string changeJewelName;
    // The last scroll the one-frame-later step made and the row its effect went to.
    JewelScroll lastJewelScroll;
    int lastJewelEffectRow = -1;
    // "BasicEffect" and "PlusEffect": the mark the one-frame-later step puts on the changed row.
    rt::Ref<rt::GameObject> basicEffectPS;
    rt::Ref<rt::GameObject> plusEffectPS;

private:
    ItemInfo* GradeTarget() const;
    void RefreshAfterReroll(ItemInfo& item);
    void ShowTopBarCurrencies();
    void GradeToast(const char* key, int type);
    rt::GameObject* JewelPopupPart(std::string_view path) const;
    void FillJewelColumn(int column, const ItemInfo* item, const ItemInfo* against, int dimRow);
    void ShowJewelButtons(bool use, bool check, bool choice);
    // Puts `copy` in place of the remembered target (bag entry or worn slot) and saves; false
    // when the target is no longer there.
    bool PutJewelCopyInPlace(const ItemInfo& copy);
    int HeldJewels(int n) const;
    rt::Routine JewelOneFrameLaterSet(int opNum, int jewel);
    rt::GameObject* JewelEffect(bool plus);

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
    rt::Routine FirstOneFrameLaterTabFocus();
    InventoryNavigation* Navigation();

    ItemGrid invenGrid;
    // ---------------------------------------------------------------- end of inventory tab

    // ------------------------------------------------------------ quick-item slots
    // (inventory_ui_quick.cpp) Each of the two HUD buttons "Buttons"/"UseItemBt0" and "UseItemBt1"
    // of the HUD group holds one usable item of the bag by id and shows its count ("Img" the
    // item's picture, "Text" the count; animator triggers "on" and "Fail"). The first HP potion or
    // elixir picked up with both slots empty goes to slot 0 and the first MP potion to slot 1;
    // later ones go to an empty slot whose other slot does not hold the same kind. The player
    // sets a slot from the detail popup (SetQuickThisItem: each kind of potion sits in one slot at
    // most, and choosing the slot that already holds the item takes it out). A slot that runs out
    // refills with the best potion of its kind (tier 13 down to 0), then the best elixir. The
    // kind a slot serves (quickItemType: 0 HP, 1 MP, 3 other, 4 none) is set when it takes an
    // item; an elixir serves MP beside a slot of kind 0 and HP otherwise. "QuickItemSlot0" and
    // "QuickItemSlot1" store the ids (0 empty); a stored id that is not a usable item reads as
    // empty. In the demon realm the HP slot shows the realm's allowance, "3 / 10".
public:
    static constexpr int quickSlotNum = 2;
    static constexpr const char* kQuickSlotKey = "QuickItemSlot";
    static constexpr int kKindHp = 0;
    static constexpr int kKindMp = 1;
    static constexpr int kKindOther = 3;
    static constexpr int kKindNone = 4;
    static constexpr rt::Color kRealmCountColor{1.0f, 0.42f, 0.42f, 1.0f};
    static constexpr rt::Color kRealmEmptyColor{1.0f, 0.18f, 0.16f, 1.0f};

    // Gives both HUD groups' quick buttons under `canvas` their "Img", "Text" and animator
    // (idempotent).
    static void BuildQuickItemWidgets(rt::GameObject& canvas);

    // Uses one unit of slot n (0 or 1) by hand: an empty or sealed slot plays "Fail"; a use plays
    // the potion sound, raises PotionUsed and refreshes the slot; a refusal plays "Fail" and
    // empties the slot when the bag holds none of the item any more.
    void UseQuickItem(int n);
    // Puts the selected bag entry into slot n, or takes it out when slot n holds it already.
    void SetQuickThisItem(int n);
    // Shows (or hides again) the detail popup's two quick buttons.
    void SetQuickItemBts();
    // A potion or elixir (kinds 0 to 2) the bag received may go into an empty slot.
    void SetQuickItemWithDropItem(int item);
    // True when both slots hold an item.
    bool QuickSlotIsSetFull() const;
    // Refreshes the first slot holding `item` after the bag changed (emptied when none is left);
    // false when no slot holds it.
    bool CheckAndSetQuickItemNum(int item);
    // Uses potions of the type (0 HP, 1 MP) through the bag's automatic use: from the first slot
    // of that kind, else from a slot holding an elixir, when the slot can be drawn from; false
    // for another type, while potions are sealed or when no slot can serve. Virtual so that a
    // test can record the call.
    virtual bool ForceUsePotionType(int type);
    // The slot holds an item the bag holds and the demon realm allows one use of it.
    bool CanAutoUseQuickPotion(int slot) const;
    // After a use: the count, or a refill by the slot's kind, or the slot emptied; stored.
    void QuickSlotCheckAndSetUI(int n);
    // Writes slot n's count text: the realm form for the HP slot in the demon realm, else
    // "999+", the count, or empty; "on" fires when playAni.
    void SetQuickItemNumText(int n, bool playAni);
    // Both count texts without animation.
    void RefreshQuickItemTexts();
    // Resets "on" and fires "Fail" on slot n's animator.
    void PlayQuickPotionFailure(int n);
    static bool IsElixir(int item) { return item >= 21000 && item <= 21008; }
    // Reads both slots from the store and binds them to the current HUD group.
    void LoadQuickSlots();
    // The item of slot n; 0 when empty or n is not 0 or 1.
    int GetQuickItem(int n) const;

    std::array<int, quickSlotNum> quickItem{};
    std::array<int, quickSlotNum> quickItemNum{};
    std::array<int, quickSlotNum> quickItemType{};
    std::array<rt::Ref<rt::Text>, quickSlotNum> quickItemNumTx;
    std::array<rt::Ref<rt::Animator>, quickSlotNum> quickItemAni;
    std::array<rt::Color, quickSlotNum> quickItemNumDefaultColor{};
    std::array<bool, quickSlotNum> quickItemNumDefaultColorCached{};
    bool inventoryQuickSlotOn = false;
    // The slot the last SetQuickThisItem asked for; -1 none.
    int quickThisItemSlot = -1;
    mutable rt::Ref<CharControlUI> charControlUI;

private:
    static bool ValidSlot(int n) { return n >= 0 && n < quickSlotNum; }
    // The kind slot n serves for `item`, with the elixir rule.
    int KindFor(int n, int item) const;
    // Slot n's count of its item in the bag.
    int CountOf(int item) const;
    void StoreSlot(int n) const;
    // Slot n's "Img" under the HUD group (and under the popup button when `popupToo`) showing the
    // item's picture, or hidden for 0.
    void ShowSlotIcon(int n, int item, bool popupToo) const;
    rt::GameObject* HudButton(int n) const;
    rt::GameObject* PopupQuickButton(int n) const;
    void EmptySlot(int n);
    int RefillFor(int kind) const;
    InventoryManager* Bag() const;
    bool PotionsSealed() const;
    // One frame after KeyboardSet: the quick slots read again, the stored order, the weapon tabs.
    rt::Routine OneFrameLaterSet();
};

// Builds the inventory tab's widgets under the menu's "OptionPanel" (objects that exist already are
// found and placed again): "InvenPanel"/"Panel" over the menu's screen area with its grid side
// "Right_Panel" and bottom bar "Right_Bottom", closed; the equipment panel "Left_Panel" is built
// into the same "Panel" afterwards (InventoryUI::BuildEquipmentPanel). Registers the cell
// template "Prefabs/UI/Item".
void BuildInventoryTabPanel(rt::GameObject& optionPanel);
// The bag expansion popup "PlusSlotPopup" under the grid side "Right_Panel" (hidden).
void BuildPlusSlotPopup(rt::GameObject& right);
// Builds the item detail popup "Popup_ItemDetail" below `overlay` ("Canvas2"), closed, with its main
// panel "Popup" (header, item box, level, lock, grade, skill box, ten option rows, "MenuButtons",
// count buttons, jewel shortcuts, the popup's quick buttons) and the comparison panel
// "Popup_Second" (the same without menu, with "ChangeItemBt" and its shop variants), the closed
// "ResetGradePanel" and "JewelPopup"; its buttons are bound to InventoryUI; a tap beside the
// panels closes it. Nothing when it exists.
void BuildItemDetailPopup(rt::GameObject& overlay);
// The detail popup's grade reset panel "ResetGradePanel" (rows, locks, prices, "GradeInfoPanel",
// "WarningLegendPanel") and jewel popup "JewelPopup" (two columns, the buttons, the held count,
// the effects and "UpgradeJewelPanel"), closed, with their buttons bound to InventoryUI. Nothing
// when they exist.
void BuildGradeResetPanel(rt::GameObject& detailPopup);
void BuildJewelPopup(rt::GameObject& detailPopup);

}  // namespace game
