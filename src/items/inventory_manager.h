// The player's bag, on the host object "GameManager": one ordered list of item entries, each
// either one piece of equipment or one stack of a stackable item (up to 9999 units). An entry's
// index is its slot in the item screens and in the new-item badge list.
//
// The bag holds 30 entries, 5 more per expansion level (0 to 54, bought with Zirl). Items are
// added with stacking; what does not fit is refused whole and put back on the ground at the
// player's feet. Materials are counted and consumed across the bag and the available storage
// boxes, the bag first; a consumption takes nothing unless every unit asked for exists.
//
// Every change of the bag rewrites the protected file "InventoryData" (except where a method
// says otherwise), with rotating backups, through the save-integrity guard of the scope
// "Inventory": after a failed load the guard refuses ordinary writes, so the damaged file and
// its copies stay for a recovery from the cloud; the change then lives in memory only and the
// player is told (the toast layer receives the guard's notice). Each method that changes saved
// state is one commit (an rt::SaveScope): the bag's file, the boxes it touched and the store
// values it set (Zirl, "InvenPlusSlot", ...) are written all together or not at all.
//
// Item use (inventory_item_use.cpp): a manual use takes one unit of an entry and applies the
// item's effect (HP and MP potions by tier, percentage potions, elixirs, the four buff potions,
// the sword emblem, the other-world items that open a portal beside the player, the resurrection
// potion whose revival is the death panel's); the automatic use takes as many units of an HP or
// MP potion or an elixir as bring the value past the automatic-use threshold. An item whose use
// would do nothing is refused and keeps its unit: the resurrection potion while the player is
// alive, a second sword emblem (the mark already set), other-world items of difficulty 8 and 9,
// the bow emblem and using items without an effect (30000). Every use is one commit and saves the bag, also when the entry keeps units.
// Inside the demon realm and most other worlds HP and MP potions cool down for 0.5 s of game
// time (elixirs wait for both), and the demon realm's rule limits the HP recovery items.
#pragma once

#include <algorithm>
#include <array>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_collection_file.h"
#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/protected_files.h"

namespace game {

class PlayerInfo;
class InventoryUI;
class QuestManager;
class StorageManager;
class NotifyManager;
class EffectManager;
class MessagePopupUI;
class EquipmentManager;
class StageManager;
class DurationSystem;
class MainCenterUI;
class DungeonGenerationSystem;
class AutoUsePotion;

class InventoryManager : public rt::Component {
public:
    using Entry = std::shared_ptr<ItemInfo>;

    static constexpr int maxItemNum = 9999;
    static constexpr int maxPlusSlot = 54;
    static constexpr int baseInvenNum = 30;
    static constexpr int slotsPerPlusLevel = 5;

    // Protected store keys.
    static constexpr const char* InvenPlusSlotKey = "InvenPlusSlot";
    static constexpr const char* GetSwordEmblemKey = "GetSwordEmblem";
    static constexpr const char* GetBowEmblemKey = "GetBowEmblem";
    // The bag's file, its integrity scope and the key of its cloud-load records.
    static constexpr const char* FileName = "InventoryData";
    static constexpr const char* Scope = "Inventory";
    static constexpr const char* CloudKey = "Cloud:InventoryItems";

    // Creation: references, an empty bag, the expansion level, the bag's file.
    void awake() override;

    // --- Capacity and expansion ---
    // Reads "InvenPlusSlot": when stored, the level (0 to 54) and the capacity follow it; when
    // not, the capacity is 30 and the level is left alone.
    void SetPlusSlotLvWithPP();
    // Buys one expansion level for Zirl; toasts the outcome. Entries are not moved and the file
    // is not written.
    bool UpgradePlusSlotLv();
    // The Zirl price of the expansion from level `lv` to lv + 1 (lv 0 to 53).
    static std::int32_t GetPlusSlotPrice(int lv);
    int GetPlusSlotLv() const { return plusSlotLv; }
    int GetMaxInvenNum() const { return maxInvenNum; }
    int GetCurInvenNum() const { return curInvenNum; }
    bool IsFull() const { return curInvenNum >= maxInvenNum; }

    // --- Adding ---
    // Adds a piece of equipment (the object itself joins the bag) or a stack (its id and count
    // go into existing stacks of that id, then into new stacks). `getNew` allows the new-item
    // badge. What does not fit is refused whole and put back on the ground at the player's feet;
    // the bag and its file are then unchanged. True when the item entered the bag.
    bool GetItem(const Entry& getItemInfo, bool getNew);
    // The same with a copy of the record (a piece of equipment joins as that copy).
    bool GetItem(const ItemInfo& getItemInfo, bool getNew) {
        return GetItem(std::make_shared<ItemInfo>(getItemInfo), getNew);
    }
    // The units of that id that the existing stacks can still take (free entries not counted).
    int GetRemainPossibleItemNum(int targetItem) const;

    // --- Removing ---
    // Removes the entry (the same object) and its badge; does not save (the selling screens do).
    bool DeleteMoreNumSellItem(const ItemInfo* itemInfo);
    // Removes the entry and its badge, reports the evil-stone quest of an evil stone (the count
    // over the bag and the open storage boxes) and saves; false when it is not in the bag.
    // Virtual so that a test can refuse it.
    virtual bool DeleteItem(const ItemInfo* itemInfo);
    // Removes n units of the entry (the whole entry when n is all of it; a piece of equipment is
    // one unit) and saves; false for none, an entry not in the bag, n below 1 or more than it holds.
    bool DeleteItem(const ItemInfo* itemInfo, int n);
    void DeleteAllDatas();

    // --- Entries ---
    int GetItemRarity(int n) const;
    std::string GetItemPath(int n) const;
    Entry GetItemInfo(int n) const;
    // Puts info at index n (same condition as GetItemInfo); nothing is saved.
    void SetItemInfo(int n, Entry info);
    void ClearNotificationAt(int n);
    // index = the position of `expected` (-1 when absent); puts `replacement` there. Not saved.
    virtual bool TryReplaceItemInfo(const ItemInfo* expected, Entry replacement, int& index);
    int GetItemInfoIndex(const ItemInfo* itemInfo) const;
    int GetItemFirstIndex(int item) const;
    bool ExistsInventoryItem(int item) const;
    bool ExistsInventorySword() const;
    bool ExistsInventoryBow() const;

    // --- Counting and consuming ---
    // The units of that id in the bag: a stack by its count, each piece of equipment as 1.
    int GetItemAmountNum(int item) const;
    // Consumes num units of that id from the bag, in list order; nothing when the bag holds
    // fewer (false). Asked for 0: true, nothing changes.
    bool UseMaterialItem(int item, int num);
    // The bag's units plus those of every available storage box.
    int GetItemNumFromInventoryAndStorage(int item) const;
    // Consumes useNum units, the bag first, then the available boxes 0 to 9; nothing unless all
    // of them exist (false).
    bool UseItemFromInventoryAndStorage(int item, int useNum);
    // Exchanges ten goddess tokens of difficulty targetDif - 1 for one of targetDif, targetNum times.
    void UpgradeToken(int targetDif, int targetNum);
    // Pays the quick-sale share of a picked-up piece of equipment that is not kept.
    void QuickSellEquipmentItem(const ItemInfo& tempInfo);

    // --- The bag's file and cloud texts ---
    // Writes "InventoryData" (unless forced, only while the guard allows it); true when written
    // or handed to the save writer.
    bool SaveInventory(bool forceWrite);
    // Loads "InventoryData" with recovery from its copies; runs when the component is created.
    void LoadInventory();
    static bool TryParseInventoryBytes(const std::vector<std::uint8_t>& data, std::vector<Entry>& loadedItems,
                                       std::string& error);
    bool TryApplyRestoredInventory(const rt::ProtectedFile& safeFile, const std::string& restoreReason);
    // The file's text (the older cloud text).
    std::string GetSaveInventoryStringWithCloud() const;
    // Replaces the bag from an older cloud text and writes the file (forced).
    void LoadInventoryWithCloud(std::string_view jsonTx);
    // The cloud record "InventoryItems".
    std::string GetSaveInventoryStringWithNimbusCloud() const;
    // Replaces the bag from the cloud record "InventoryItems" and writes the file (forced).
    void LoadInventoryWithNimbusCloud(std::string_view jsonTx);

    // --- Item use (inventory_item_use.cpp) ---
    static constexpr std::array<int, 9> hpRecovery = {50, 140, 360, 850, 1800, 4000, 9000, 20000, 50000};
    static constexpr std::array<int, 9> mpRecovery = {30, 70, 160, 360, 800, 2000, 4500, 10000, 25000};
    static constexpr float potionCooldownTime = 0.5f;
    // Toast of a buff potion refused while more than RestartBuffAtOrBelow seconds of its buff run.
    static constexpr const char* AlreadyUsedPotionKey = "AlreadyUsedPotion";
    static constexpr int RestartBuffAtOrBelow = 60;
    // An other-world item's portal stands this far above the player.
    static constexpr float OtherWorldPortalRise = 0.5f;
    // Uses one unit of the first entry with that id (the entry version below); for an id the bag
    // has none of: false, with the demon realm's toast when the realm refuses it and potions are
    // not sealed.
    bool UseInventoryItem(int item);
    // Uses one unit of that entry (in the bag) and applies its effect; false, with nothing
    // changed, when potions are sealed (except the resurrection potion), it is not a using item,
    // the demon realm refuses it (toast), the player is dead (except the resurrection potion) or
    // alive (the resurrection potion), its cooldown runs, it has no effect (a second sword
    // emblem included), or it is a buff
    // potion whose buff still runs more than 60 s ("AlreadyUsedPotion" toast).
    bool UseInventoryItem(const Entry& itemInfo);
    // Automatic potion use (recoveryType 0 HP, 1 MP) of the first entry with that id.
    bool UseAutoUsePotion(int item, int recoveryType);
    // Takes n = deficit / amount + 1 units (at most the entry's count, within the demon realm's
    // allowance), the deficit being AutoUsePotion's target less the current value; silent
    // refusals: no entry, another type, no units, a dead player, sealed potions, not a potion or
    // elixir of that kind, the demon realm, the cooldown, the value above the target.
    bool UseAutoUsePotion(const Entry& itemInfo, int recoveryType);
    // The toast for a manual use the demon realm refuses (none for HP recovery items, whose quick
    // slots show the allowance).
    void ShowDemonRealmBlockedMessage(int item);
    // The realm's allowance displays: MainCenterUI's text and the quick slots' counts.
    void RefreshDemonRealmRecoveryUI();
    static bool IsHpCooldownPotion(int it);
    static bool IsMpCooldownPotion(int it);
    static bool IsElixirCooldownItem(int it);
    // The demon realm, and the other worlds but the other way and the slime worlds.
    bool IsPotionCooldownZone() const;
    bool IsPotionOnCooldown(int it) const;
    // Runs after every use, in every zone.
    void StartPotionCooldown(int it);
    float GetHpPotionCooldownRemain() const;
    float GetMpPotionCooldownRemain() const;
    float hpPotionCooldownUntil = 0.0f;
    float mpPotionCooldownUntil = 0.0f;
    // Components of the same host that item use reaches (looked up when first needed).
    mutable rt::Ref<StageManager> stageManager;
    mutable rt::Ref<DurationSystem> durationSystem;
    mutable rt::Ref<MainCenterUI> mainCenterUI;
    mutable rt::Ref<DungeonGenerationSystem> dungeonGenerationSystem;
    mutable rt::Ref<AutoUsePotion> autoUsePotion;

    // The names and messages of the bag's file.
    static const ItemCollectionFile::Texts& FileTexts();

    // A stack's count (its option Number); 0 for a piece of equipment.
    static int GetEntryCount(const ItemInfo& entry);
    // Puts an item that did not fit back on the ground at the player's feet, as a dropped item
    // that can be picked up after a short delay; logs an error naming `container` when there is
    // no ground to put it on.
    static void DropAtPlayersFeet(PlayerInfo* player, EffectManager* effects, const ItemInfo& item,
                                  std::string_view container);
    // Tops up the existing stacks of `id` in `entries`, in order, to at most `maxPerStack` each
    // with up to `count` units; `onFill(i)` runs for every entry that took some. Returns the units
    // left over.
    template <class Entries, class OnFill>
    static int FillExistingStacks(Entries& entries, int id, int count, int maxPerStack, OnFill&& onFill) {
        for (std::size_t i = 0; i < entries.size() && count > 0; ++i) {
            ItemInfo& e = *entries[i];
            if (e.id() != id) continue;
            const int have = GetEntryCount(e);
            if (have < 1 || have >= maxPerStack) continue;
            const int take = std::min(count, maxPerStack - have);
            e.PlusItemNumber(have, take);
            count -= take;
            onFill(i);
        }
        return count;
    }
    // The units an entry stands for: its count, or 1 for a piece of equipment.
    static int GetEntryUnits(const ItemInfo& entry);

    // ------------------------------------------------------------------------------------------
    // The player's state on "Player", found when the component is created.
    static inline rt::Ref<PlayerInfo> pInfo;

    std::vector<Entry> invenItemInfos;
    int maxInvenNum = baseInvenNum;
    int curInvenNum = 0;
    int plusSlotLv = 0;

    // Components of the same host, cached when created (or looked up when first needed, so the
    // order in which the host's components are added does not matter).
    mutable rt::Ref<InventoryUI> inventoryUI;
    mutable rt::Ref<QuestManager> questManager;
    mutable rt::Ref<StorageManager> storageManager;
    mutable rt::Ref<NotifyManager> notifyManager;
    mutable rt::Ref<EffectManager> effectManager;
    mutable rt::Ref<MessagePopupUI> messagePopupUI;
    mutable rt::Ref<EquipmentManager> equipmentManager;

private:
    template <class T>
    T* Cached(rt::Ref<T>& ref) const;
    PlayerInfo* Player() const;

    int IndexOf(const ItemInfo* itemInfo) const;
    // Removes entry `index` and its badge (the badges behind it move up).
    void RemoveAt(int index);
    // The new-item badge of entry `index` when `getNew` and the drop-alert flag of its kind, or
    // the unique flag for a rarity of 2 or more, allow it.
    void MarkNew(int index, bool getNew, bool kindFlag, int rarity);
    void DropBack(const ItemInfo& item);
    void UpdateEvilStoneQuest(int item);
    void Toast(const char* key, int type);
    void ReplaceFromCloud(std::string_view jsonTx, bool compact);
    void SetEntries(std::vector<Entry> entries);

    static inline const bool staticResets_ =
        rt::StaticResets::keep("InventoryManager", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
