// The storage keeper's panel, on the host object "GameManager": the player's bag (an item grid
// with five filter tabs, the sort button and a count) beside one page of the storage (an item
// grid of up to 60 entries and a count), the bar of the ten page buttons, the shared detail
// popup with its store or retrieve button and count buttons, and the offer that sells pages 1
// and 2 for Zirl. The storage itself is StorageManager's; the open panel pauses the game and the
// music.
//
// The panel (storage_ui.cpp, widgets in storage_ui_panel.cpp): opening and closing, page change
// and the page bar, the page purchase (paid and unlocked in one save commit), counts, tabs and
// the popup's storage fill. The transfers (storage_ui_transfer.cpp): the slots a selection needs
// with the target's stack limit, the store and retrieve selection modes, select-all by kind, the
// moves of a selection and of one entry from the popup; every move of an entry between the bag
// and the page is one save commit round both containers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "screens/item_grid.h"

namespace rt {
class GameObject;
class Material;
}  // namespace rt

namespace game {

class InventoryManager;
class InventoryUI;
class PlayerInfo;
class QuestManager;
class SoundEffectManager;
class StorageManager;

class StorageUI : public rt::Component {
public:
    using Entry = std::shared_ptr<ItemInfo>;

    static constexpr const char* kPanelPath = "Canvas/StoragePanel";
    static constexpr const char* kTextTable = "ShopUI";
    static constexpr const char* kInventoryTable = "Inventory";
    static constexpr const char* kOrderTypeKey = "InvenOrderType";
    static constexpr const char* kSelectStorageKey = "SelectStorage";
    static constexpr int kTabNum = 5;
    static constexpr int kPageNum = 10;
    static constexpr int kKindNum = 4;
    static constexpr int kStorageStackLimit = 20000;
    static constexpr int kInventoryStackLimit = 9999;
    static constexpr int kPage1Price = 5000;
    static constexpr int kPage2Price = 25000;
    static constexpr const char* kFullColorOpen = "<color=#FD4949>";

    static constexpr rt::Color invenSelectTxColor{0.8962264f, 0.8324383f, 0.6228492f, 1.0f};
    static constexpr rt::Color invenUnselectTxColor{0.6886792f, 0.6886792f, 0.6886792f, 1.0f};
    static constexpr rt::Color invenSelectIconColor{1.0f, 0.9770145f, 0.6572326f, 1.0f};
    static constexpr rt::Color onStorageColor{0.0f, 0.0f, 0.0f, 0.6980392f};
    static constexpr rt::Color onStorageTxColor{0.85f, 0.85f, 0.85f, 1.0f};
    static constexpr rt::Color offStorageColor{0.0f, 0.0f, 0.0f, 0.5490196f};
    static constexpr rt::Color offStorageTxColor{0.45f, 0.45f, 0.45f, 1.0f};
    static constexpr rt::Color disStorageColor{0.0f, 0.0f, 0.0f, 0.2980392f};
    static constexpr rt::Color disStorageTxColor{0.3529412f, 0.3529412f, 0.3529412f, 0.6980392f};

    void awake() override;
    void start() override;

    // ------------------------------------------------------------ the panel (storage_ui.cpp)
    void SetStoragePanel(bool on);
    void SetInfoWithCloud();
    void SetInvenItemTypeView(int n);
    void ChangeInventoryItemSorting();
    // A touch on cell n of the bag grid or of the page grid.
    void TouchIcon(int n);
    void TouchIconWithStoragePanel(int n);
    // Fills the shared popup with the storage's variant (none hides it).
    void SetDetailItemInfo(int popupType, const ItemInfo* item, bool invenItem);
    void CancelItemDetailPopup();
    // A page button: ChangeStorageNumber(sn, false).
    void ClickChangeStorageNumber(int sn);
    void ChangeStorageNumber(int sn, bool force);
    void SetBuyStoragePopup(int sn);
    void CancelBuyStoragePopup();
    // Pays for and unlocks the offered page; false when nothing happened.
    bool BuyStorageZirlOk();
    int GetBuyTargetNum() const { return buyTargetNum; }
    // The selected entry: the bag's at nowSelectItem when nowSelectType is 1, else the page's.
    ItemInfo* GetSelectItemInfo() const;
    // Rebuilds the grid of the selected entry's side.
    void SettingNowSelectPenelIconObjects();
    int GetCurrentStorageNumber() const;
    int GetMaxStorageCount() const;
    void SettingInventoryIconObjects();
    void SettingStorageIconObjects();
    void SetItemCount();
    void SetStorageCount();
    void ChangeStorageSlotButtonsColor();
    // The count texts: n " / " m, red once n reaches m.
    static std::string CountText(int used, int capacity);
    // The price of page sn (0 for a page that is not sold).
    static int PagePrice(int sn);
    // The count buttons of the popup: pressed (+1 or -1) and released.
    void ClickChangeItemNum(int plusNum);
    void EndChangeItemNum();

    // ------------------------------------------------------------ transfers (storage_ui_transfer.cpp)
    // The free slots that moving every entry of the list into the target needs.
    int CalculateTotalRequiredSlots(const std::vector<Entry>& selectedItems, bool toStorage) const;
    // The same computed on plain data: the selection's entries and the target's entries.
    static int RequiredSlots(const std::vector<Entry>& selection, const std::vector<Entry>& target, int stackLimit);
    std::int64_t GetStoragePossibleItemNum(const ItemInfo& item) const;
    std::int64_t GetInventoryPossibleItemNum(const ItemInfo& item) const;
    void SetSelectedModeWithInventory();
    void SetSelectedModeWithStorage();
    void ClickStoreItems();
    void ClickRetrieveItems();
    void ClickSelectAll();
    void ClickSelectItemTypePanelOn(bool on);
    void ClickSelectItemType(int n);
    void StorageFunctionThisItem();
    void UpdateSelectedCountWithInventory();
    void UpdateSelectedCountWithStorage();
    void SetAllFocusOffWithInventory();
    void SetAllFocusOffWithStorage();
    void AllChangeFocusItemsWithInventory();
    void AllChangeFocusItemsWithStorage();

    const ItemGrid& GetInvenGrid() const { return invenGrid; }
    const ItemGrid& GetStorageGrid() const { return storageGrid; }
    rt::GameObject* GetStoragePanelObj() const { return storagePanelObj.get(); }

    // ------------------------------------------------------------ state
    int nowSelectType = 0;
    int nowSelectItem = -1;
    int selectOneItemNum = 0;
    bool selectedModeOnWithStorage = false;
    bool selectedModeOnWithInventory = false;
    std::vector<Entry> retrieveSelectItems;
    std::vector<Entry> storeSelectItems;
    std::array<bool, kKindNum> autoSelectItemTypes{false, false, false, true};
    bool selectAllOn = false;
    bool buyStoragePopupOn = false;
    bool itemDetailPopupOn = false;
    int updateBatchSize = 40;
    std::shared_ptr<rt::Material> itemShineMat;
    bool panelOn = false;
    int invenOrderType = 0;
    int invenItemType = 0;
    int buyTargetNum = 0;
    int changeItemPlusNum = 0;
    // The page last asked for by a page button or key (0 to 9), and the calls of the store and
    // select-all operations made in store mode; the input tests read them.
    int nowStorageNumber = 0;
    int storeItemsCount = 0;
    int selectAllCount = 0;
    // The redraws the popup's actions asked for through SettingNowSelectPenelIconObjects.
    int settingNowSelectPenelIconObjectsCount = 0;

private:
    StorageManager* Storage() const;
    InventoryManager* Bag() const;
    InventoryUI* Inventory() const;
    PlayerInfo* Player() const;
    SoundEffectManager* Sounds() const;
    QuestManager* Quests() const;
    void PlayButtonSound();
    void PlayErrorSound();
    void PlayPopupSound();
    void Toast(const char* table, const char* key, int type);
    void ShowToast(const std::string& text, int type);
    void FindWidgets();
    rt::GameObject* DetailPopupObj() const;
    Entry PageEntry(int index) const;
    Entry BagEntry(int index) const;
    ItemGridSpec InventoryGridSpec();
    ItemGridSpec StorageGridSpec();
    bool DrawCell(rt::GameObject& cell, const ItemInfo& entry, int rarity, bool focused);
    void FilterInventoryItems();
    void DrawTab(int n, bool selected);
    void HideBuyPopup();
    void ShowChosenCount(const ItemInfo& entry);
    // After a move of an entry of this id: the quick slots, the evil-stone quest and the goddess's mark.
    void AfterTransfer(int id, bool retrieved);
    // The selection toggles of one side; true when the entry changed the list.
    void SelectOnSide(const Entry& entry, std::vector<Entry>& list, bool toStorage, int cell);
    void ShowFocus(const ItemGrid& grid, const ItemInfo* entry, bool on, bool bagSide);
    void RefreshKindToggle(int n);

    ItemGrid invenGrid;
    ItemGrid storageGrid;
    rt::Ref<rt::GameObject> storagePanelObj;
    rt::Ref<rt::GameObject> invenTf;
    rt::Ref<rt::GameObject> invenIconParentTf;
    rt::Ref<rt::GameObject> storageTf;
    rt::Ref<rt::GameObject> storageIconParentTf;
    rt::Ref<rt::GameObject> selectItemTypeObj;
    rt::Ref<rt::GameObject> selectItemTypePanelObj;
    mutable rt::Ref<StorageManager> storageManager;
    mutable rt::Ref<InventoryManager> inventoryManager;
    mutable rt::Ref<InventoryUI> inventoryUI;
    mutable rt::Ref<QuestManager> questManager;
    mutable rt::Ref<SoundEffectManager> soundEffectManager;
    mutable rt::Ref<PlayerInfo> playerInfo;
};

// Builds "StoragePanel" under the canvas (closed) and registers the cell template
// "Prefabs/UI/ItemInStorage"; again is harmless.
void BuildStoragePanel(rt::GameObject& canvas);

}  // namespace game
