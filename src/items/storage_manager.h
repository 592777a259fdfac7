// The ten storage boxes beside the bag, on the host object "GameManager". Each box is an
// ordered list of item entries with room for 60 entries and stacks of up to 20000 units; an
// entry's index is its cell in the storage screen. One box is selected at a time: items are
// stored into and taken from it by the storage screen, while materials are counted and consumed
// across every available box by the bag, the quests and the artifacts. Box 0 and boxes 3 to 9
// are always available; boxes 1 and 2 once the storage screen has unlocked them.
//
// Each box has its own protected file ("VRK-StorageData" for box 0, "VRK-StorageData1" ..
// "VRK-StorageData9"), rewritten after every change of that box with rotating backups, through
// the save-integrity guard of the scope "Storage" + n (the same rules as the bag's file). Each
// method that changes saved state is one commit (an rt::SaveScope); a screen that moves an entry
// between the bag and a box opens one scope around both calls.
#pragma once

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
class QuestManager;
class EffectManager;
class DungeonGenerationSystem;

class StorageManager : public rt::Component {
public:
    using Entry = std::shared_ptr<ItemInfo>;

    static constexpr int maxItemNum = 20000;
    static constexpr int maxStorageNum = 10;
    static constexpr int boxCapacity = 60;

    // Protected store keys ("StorageNum" and "StorageSaveOn" are followed by the box number).
    static constexpr const char* NowSelectStorageNumKey = "NowSelectStorageNum";
    static constexpr const char* StorageNumKey = "StorageNum";
    static constexpr const char* StorageSaveOnKey = "StorageSaveOn";
    static constexpr const char* FileNameStem = "VRK-StorageData";

    // The value that the protected key "StorageNum" + n holds once box n (0 to 9) is unlocked:
    // one fixed rule, a different value for every box. Any other value, or no key, is locked.
    static constexpr std::int32_t GetStorageUnlockMarker(int n) {
        return static_cast<std::int32_t>(0x3C6EF372u ^ (0x9E3779B1u * static_cast<std::uint32_t>(n + 1)));
    }
    // "VRK-StorageData" for box 0, "VRK-StorageData" + n for boxes 1 to 9.
    static std::string GetStorageFileName(int n);
    // "Storage" + n: the integrity scope of box n.
    static std::string GetStorageScope(int n);

    // Creation: references, the selected box, the boxes' availability, empty boxes, the files.
    void awake() override;

    // --- Availability and selection ---
    // Boxes 3 to 9 are available; boxes 1 and 2 when their unlock marker is stored.
    void SetStorageNumbers();
    // Reads box sn's availability again (after the storage screen unlocked it).
    void SetStoragePossible(int sn);
    bool GetStoragePossible(int sn) const;
    int GetNowBuyStorageNum() const;
    int GetNowSelectedStorageNum() const { return nowSelectStorageNum; }
    // False for a box outside 0 to 9, not available or already selected; the choice is not stored.
    bool ChangeNowSelectedStorageNum(int sn);

    int GetPlusSlotLv(int n) const { return ValidBox(n) ? plusSlotLv[static_cast<std::size_t>(n)] : 0; }
    int GetMaxInvenNum(int n) const { return ValidBox(n) ? maxInvenNum[static_cast<std::size_t>(n)] : 0; }
    int GetCurInvenNum(int n) const { return ValidBox(n) ? curInvenNum[static_cast<std::size_t>(n)] : 0; }
    bool IsFull(int n) const { return GetCurInvenNum(n) >= GetMaxInvenNum(n); }
    int GetNowSelectedPlusSlotLv() const { return GetPlusSlotLv(nowSelectStorageNum); }
    int GetNowSelectedMaxInvenNum() const { return GetMaxInvenNum(nowSelectStorageNum); }
    int GetNowSelectedCurInvenNum() const { return GetCurInvenNum(nowSelectStorageNum); }
    bool NowSelectedStorageIsFull() const { return IsFull(nowSelectStorageNum); }

    // --- The selected box ---
    // Stores an item in the selected box: a piece of equipment as itself, a stack into existing
    // stacks of its id and then new ones. What does not fit is refused whole and put back on the
    // ground at the player's feet (the box and its file unchanged). True when it was stored.
    bool GetItem(const Entry& getItemInfo);
    // The same with a copy of the record.
    bool GetItem(const ItemInfo& getItemInfo) { return GetItem(std::make_shared<ItemInfo>(getItemInfo)); }
    int GetRemainPossibleItemNum(int targetItem) const;
    // Removes the entry (the same object) from the selected box and saves it.
    bool DeleteItem(const ItemInfo* itemInfo);
    // Removes n units of the entry (all of it removes the entry) and saves the box.
    bool DeleteItem(const ItemInfo* itemInfo, int n);
    int GetItemRarity(int n) const;
    std::string GetItemPath(int n) const;
    Entry GetItemInfo(int n) const;
    int GetItemInfoIndex(const ItemInfo* itemInfo) const;

    // --- Any box ---
    bool ExistsStorageItem(int item, int sn) const;
    bool ExistsStorageSword(int sn) const;
    // The units of that id in box sn: a stack by its count, each piece of equipment as 1.
    int GetItemAmountNum(int item, int sn) const;
    // Removes deleteNum units of an id from box storageNum in list order; nothing when the box
    // holds fewer (false). Asked for 0: true, nothing changes.
    bool DeleteItemByType(int itemType, int deleteNum, int storageNum);
    // The same for materials (no quest count update).
    bool DeleteMaterialItem(int itemType, int deleteNum, int storageNum);
    // Puts units of a material that one operation took from box storageNum back into it: its
    // stacks of that id first, then new stacks at its end. Never refused for room (the units came
    // out of this box within the same operation), so nothing is lost; saves the box. False only
    // for a box outside 0 to 9, an equipment id or a count below 1.
    bool ReturnMaterialItem(int itemType, int returnNum, int storageNum);
    void DeleteAllDatas();

    // --- The box files and cloud texts ---
    // Writes box sn's file (unless forced, only while the guard allows it); true when written or
    // handed to the save writer.
    bool SaveStorage(int sn, bool forceWrite);
    // Loads the ten box files with recovery; runs when the component is created.
    void LoadStorage();
    static bool TryParseStorageBytes(const std::vector<std::uint8_t>& data, std::vector<Entry>& loadedItems,
                                     std::string& error);
    bool TryApplyRestoredStorage(const rt::ProtectedFile& safeFile, int sn, const std::string& restoreReason);
    std::string GetSaveStorageStringWithCloud(int n) const;
    void LoadStorageWithCloud(std::string_view jsonTx, int sn);
    // The cloud record "StorageItems" (box 0) or "StorageItems" + n; empty for a box outside 0 to 9.
    std::string GetSaveStorageStringWithNimbusCloud(int sn) const;
    void LoadStorageWithNimbusCloud(std::string_view jsonTx, int sn);

    // The names and messages of box n's file.
    static ItemCollectionFile::Texts FileTexts(int n);

    // ------------------------------------------------------------------------------------------
    static inline rt::Ref<PlayerInfo> pInfo;

    std::array<std::vector<Entry>, maxStorageNum> storageItemInfos{};
    std::array<int, maxStorageNum> maxInvenNum{};
    std::array<int, maxStorageNum> curInvenNum{};
    std::array<int, maxStorageNum> plusSlotLv{};
    int nowSelectStorageNum = 0;
    std::array<bool, maxStorageNum> storagePossible{};

    // Components of the same host, cached when created (or looked up when first needed).
    mutable rt::Ref<QuestManager> questManager;
    mutable rt::Ref<EffectManager> effectManager;
    mutable rt::Ref<DungeonGenerationSystem> dungeonGenerationSystem;

private:
    static bool ValidBox(int n) { return n >= 0 && n < maxStorageNum; }
    static bool UnlockedByRule(int n);
    template <class T>
    T* Cached(rt::Ref<T>& ref) const;
    PlayerInfo* Player() const;

    std::vector<Entry>& Box(int n) { return storageItemInfos[static_cast<std::size_t>(n)]; }
    const std::vector<Entry>& Box(int n) const { return storageItemInfos[static_cast<std::size_t>(n)]; }
    int IndexOf(int box, const ItemInfo* itemInfo) const;
    void RemoveAt(int box, int index);
    // Takes deleteNum units of an id from a box when it holds them all; whether the box changed.
    bool TakeUnits(int itemType, int deleteNum, int box);
    void DropBack(const ItemInfo& item);
    void UpdateEvilStoneQuest(int item);
    void SetBox(int n, std::vector<Entry> entries);
    void ReplaceFromCloud(std::string_view jsonTx, int sn, bool compact);

    static inline const bool staticResets_ =
        rt::StaticResets::keep("StorageManager", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
