// The slime dungeon's entry panel, on the host object "GameManager".
//
// A floor clear that brings a slime portal stores its offer here (FirstSetSlimeDungeonNum: a
// slime world, floor 1, at the tower's difficulty); using the portal opens the panel
// ("Canvas"/"SlimeDungeonPopup", built in code on the first opening) with the game and its music
// paused. It previews the world (name, art, three monsters and the boss variant, drawn once per
// offered type: offering the same world again keeps the boss variant and the drop list), lists
// what drops there, and offers four option slots filled from the item picker.
//
// The picker ("PopupInventory") lists the bag's unlocked materials and the slime jellies of every
// available storage page (read by page index; the storage's selected page never moves). Touching
// an entry puts one unit into the first empty slot and reserves it; a bottom slot gives its unit
// back; cancel (or closing without confirming) restores the slots and reservations it opened with.
//
// Entering checks first that every slotted unit is still there (bag or page), then removes them
// all in one save commit; a refusal spends nothing and leaves the panel open with the error sound.
// The totals then fixed are what the run reads (GetPlusDungeonOption).
//
// dungeonBossType is the boss of the offered world: 0 or 1 pick one of the world's two slime
// bosses and their artifacts. Variant 1 comes one time in four, drawn from the panel's own
// generator, so that opening the panel leaves the game's random sequence (the run's waves and
// drops) where it was. The drop preview (MonsterDropItemInfo::GetDropItemList of the
// slime world, on the same host) reads it for its boss row, and the room monster placement places
// that boss.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "dungeon/stage_manager.h"
#include "items/monster_drop_item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/random.h"

namespace rt {
class GameObject;
}

namespace game {

class ItemInfo;
class ItemGrid;
class InventoryManager;
class StorageManager;

class SlimeDungeonPopupUI : public rt::Component {
public:
    enum class PlusDungeonOption { Exp = 0, Gold = 1, Drop = 2, Time = 3, Zirl = 4, None = 5 };

    // Where a slotted or listed unit comes from: the bag, or storage page `storageIndex`.
    struct ItemSource {
        bool isInventory = true;
        int storageIndex = -1;
        int itemIndex = -1;
        bool operator==(const ItemSource&) const = default;
    };

    static constexpr int selectedSlotMaxNum = 4;
    static constexpr int maxDropItemListNum = 32;
    static constexpr int expMax = 160, goldMax = 160, dropMax = 60, zirlMax = 5, timeMax = 60;
    static constexpr const char* kPickerTemplate = "Prefabs/UI/ItemInSlime";

    static constexpr const char* kPanelName = "SlimeDungeonPopup";
    static constexpr const char* kLatestOtherWorldTypeKey = "LatestOtherWorldType";

    SlimeDungeonPopupUI();
    ~SlimeDungeonPopupUI() override;
    void awake() override;

    // The offer of a floor clear: the slime world (floor 1) and its difficulty; ready to enter.
    void FirstSetSlimeDungeonNum(StageManager::OtherWorld world);
    // Opens or closes the panel; nothing without an offered world. Open: the game and its music
    // paused, the world's name and difficulty shown. Closed: time running again.
    void SetSlimeDungeonPopup(bool on);
    // The option total fixed at entry (0 for any other value).
    int GetPlusDungeonOption(PlusDungeonOption option) const;
    // The enter button: nothing without an offer; else the panel closes, the world is stored as
    // the latest other world and the stage changes to it; the portal panel forgets its hand-over.
    void EnterDungeon();
    int GetDungeonBossType() const { return dungeonBossType; }
    int GetSlimeDungeonNumUI() const { return nowSetSlimeUI; }

    // --- The option values ---
    static bool IsSlimeJellyItem(int id);
    // A jelly's option kind by its kind digit; every other item counts toward Exp.
    static PlusDungeonOption GetPlusValueType(const ItemInfo& item);
    // A jelly's value by tier and kind; any other item its rarity value (3, 6, 10, 15, else 5).
    static int GetPlusValue(const ItemInfo& item);
    // The total is at most 640 for Exp and Gold, 240 for Drop and Time, 20 for Zirl.
    static bool CheckOverValue(PlusDungeonOption option, int total);
    // The sum over the filled slots of that option.
    int GetAmountOptionValue(PlusDungeonOption option) const;

    // --- The slots and the picker ---
    // A panel slot was touched: opens the picker.
    void ClickOptionItemButton(int slot);
    void InventoryPopupOn(bool on);
    // Grid entry n was touched: shows its box and slots one unit (error sound when all four slots
    // are filled or no unit is left).
    void TouchIcon(int n);
    void ClickInvenBottomSlot(int slot);
    void ClickConfirmSelection();
    void ClickCancelSelection();
    // The item of a source, read in place (nothing for a source that holds no item).
    std::shared_ptr<ItemInfo> ItemOf(const ItemSource& source) const;
    // The units of `item` reserved in slots.
    int ReservedOf(const ItemInfo* item) const;
    // The units `item` holds (a stack's count).
    static int UnitsOf(const ItemInfo& item);
    // Lists the picker's entries into itemSources and iconRarity.
    void ListEntries();

    // --- The info box ---
    void SetItemInfoBox(const ItemInfo& item, const rt::GameObject& target);
    void SetItemInfoBox(int row);
    void OnInventoryScroll(float position);

    StageManager::OtherWorld otherWorld{static_cast<int>(StageManager::OtherWorldType::None), 0, 0};
    bool setAndEnterOk = false;
    int nowSetSlimeUI = -1;
    bool panelOn = false;
    bool inventoryPopupOn = false;
    int dungeonBossType = 0;
    std::array<std::shared_ptr<ItemInfo>, selectedSlotMaxNum> selectedSlotItemInfos{};
    std::array<ItemSource, selectedSlotMaxNum> selectedSlotSources{};
    std::array<std::shared_ptr<ItemInfo>, selectedSlotMaxNum> backupSlotItemInfos{};
    std::array<ItemSource, selectedSlotMaxNum> backupSlotSources{};
    bool inventoryConfirmed = false;
    std::map<const ItemInfo*, int> virtualConsumedItems;
    std::vector<ItemSource> itemSources;
    std::vector<int> iconRarity;
    // The picker's grid: its cells are reused from build to build.
    std::unique_ptr<ItemGrid> grid;
    int updateBatchSize = 25;
    std::vector<MonsterDropItemInfo::MonsterDropItem> dropItemList;
    float lastScrollPosition = 0.0f;
    bool isTrackingScroll = false;
    static constexpr float scrollThreshold = 0.002f;

    // The option totals fixed at entry.
    int expPer = 0;
    int goldPer = 0;
    int zirlLv = 0;
    int dropPer = 0;
    int timeNum = 0;

private:
    rt::GameObject* Panel();
    void ShowTexts(rt::GameObject& panel);
    void BuildPreview(rt::GameObject& panel);
    void BuildDropList(rt::GameObject& panel);
    void ClearSlots();
    void RestoreBackups();
    void DrawSlot(rt::GameObject* slot, int n);
    void DrawBottomSlots();
    void DrawPanelSlots();
    void SetSlotOption(int slot);
    void RefreshFocusMarks();
    bool DrawCell(rt::GameObject& cell, int entry);
    void HideInfoBox();
    // Every slotted unit is still where its source says.
    bool SlotUnitsPresent() const;
    void Sound(int kind);
    InventoryManager* Bag() const;
    StorageManager* Storage() const;

    rt::Ref<StageManager> stageManager;
    rt::Ref<rt::GameObject> panel;
    rt::GeneratorSource bossDraws{0x51D1B055u};
};

// Builds "SlimeDungeonPopup" below `canvas` (hidden): "Popup" (title, world art with its monsters
// and boss, the four slots, the enter and close buttons), "SlotOptionPopup", "DropItemPopup" with
// rows "0" to "31", "PopupInventory" (the picker) and "ItemInfoBox".
void BuildSlimeDungeonPopup(rt::GameObject& canvas);
// Registers the picker's cell template "Prefabs/UI/ItemInSlime".
void RegisterSlimePickerTemplate();

// The picker's cell: forwards its touch to SlimeDungeonPopupUI::TouchIcon with its index.
class ItemIconInSlimeItemUI : public rt::Component {
public:
    void SetItemIconInfo(int n) { thisNum = n; }
    void TouchIcon();
    int thisNum = 0;
};

}  // namespace game
