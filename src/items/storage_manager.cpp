/*
 * Keeps the storage boxes in memory, each a list of shared item records with its own file and
 * integrity scope. Storing and deleting by entry act on the selected box, while counting, taking
 * and returning by item type act on a box given by number. awake settles which boxes are open and
 * which one is selected before it loads them, because loading depends on that. Changes go to the
 * entry list first, keep curInvenNum in step with it, and then reach SaveStorage. Replacements
 * from a file, a restore or the cloud pass through SetBox.
 */
#include "items/storage_manager.h"

#include "items/item_file_helpers.h"
#include "player/player_lookup.h"

#include <algorithm>
#include <limits>

#include "dungeon/dungeon_generation_system.h"
#include "effects/effect_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_json.h"
#include "items/storage_json_cloud.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"

namespace game {

namespace {

// Both ends are included; storing an id in this range makes GetItem refresh the goddess mark.
constexpr int kTokenFirst = 12900;
constexpr int kTokenLast = 12909;

// Both counts come from InventoryManager, so a box measures an entry by the same rules as the bag.
int EntryCount(const ItemInfo& e) { return InventoryManager::GetEntryCount(e); }
int EntryUnits(const ItemInfo& e) { return InventoryManager::GetEntryUnits(e); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Names, creation and references

std::string StorageManager::GetStorageFileName(int n) {
    // Box 0 uses the bare stem and the others append their number, whereas the scope names number
    // box 0 as well ("Storage0"). Changing either would lose touch with files already saved.
    return n == 0 ? std::string(FileNameStem) : std::string(FileNameStem) + std::to_string(n);
}

std::string StorageManager::GetStorageScope(int n) { return "Storage" + std::to_string(n); }

template <class T>
T* StorageManager::Cached(rt::Ref<T>& ref) const {
    return CachedSibling(*this, ref);
}

PlayerInfo* StorageManager::Player() const { return FindPlayerInfo(scene(), pInfo); }

void StorageManager::awake() {
    rt::SaveScope scope;
    // Dropped first so that the lookup does not start from a player reference kept from before.
    pInfo.reset();
    Player();
    Cached(questManager);
    Cached(effectManager);
    Cached(dungeonGenerationSystem);

    nowSelectStorageNum = rt::SecurePrefs::getInt(NowSelectStorageNumKey, 0);
    const std::string box0Key = std::string(StorageNumKey) + "0";
    // Written only when the stored value differs, so an ordinary start leaves the key alone.
    if (rt::SecurePrefs::getInt(box0Key, 0) != GetStorageUnlockMarker(0)) {
        rt::SecurePrefs::setInt(box0Key, GetStorageUnlockMarker(0));
    }
    storagePossible.fill(false);
    // Set by hand because SetStorageNumbers starts at box 1.
    storagePossible[0] = true;
    SetStorageNumbers();
    // A stored selection outside the boxes, or of a box that is locked, starts at box 0.
    if (!GetStoragePossible(nowSelectStorageNum)) nowSelectStorageNum = 0;
    // Gives every box its capacity and an empty state before loading; SetBox then replaces the
    // zero counts with the loaded sizes.
    for (int n = 0; n < maxStorageNum; ++n) {
        Box(n).clear();
        maxInvenNum[static_cast<std::size_t>(n)] = boxCapacity;
        curInvenNum[static_cast<std::size_t>(n)] = 0;
        plusSlotLv[static_cast<std::size_t>(n)] = 0;
    }
    // Has to come after the boxes' availability is known, since that decides how a missing file is
    // judged.
    LoadStorage();
}

// ---------------------------------------------------------------------------------------------
// Availability and selection

bool StorageManager::UnlockedByRule(int n) {
    // Only boxes 1 and 2 depend on a stored marker, which must equal the value expected for that
    // very box; the rest are open without one.
    if (n == 0 || n >= 3) return true;
    return rt::SecurePrefs::getInt(std::string(StorageNumKey) + std::to_string(n), 0) == GetStorageUnlockMarker(n);
}

void StorageManager::SetStorageNumbers() {
    for (int n = 1; n < maxStorageNum; ++n) storagePossible[static_cast<std::size_t>(n)] = UnlockedByRule(n);
}

void StorageManager::SetStoragePossible(int sn) {
    // Reads the rule again for a single box, for use after its marker has changed; a number
    // outside the boxes is ignored.
    if (ValidBox(sn)) storagePossible[static_cast<std::size_t>(sn)] = UnlockedByRule(sn);
}

bool StorageManager::GetStoragePossible(int sn) const {
    return ValidBox(sn) && storagePossible[static_cast<std::size_t>(sn)];
}

int StorageManager::GetNowBuyStorageNum() const {
    // A count of open boxes, box 0 included, not the index of one.
    return static_cast<int>(std::count(storagePossible.begin(), storagePossible.end(), true));
}

bool StorageManager::ChangeNowSelectedStorageNum(int sn) {
    // False also when the box is already selected, so true means the selection really changed.
    if (!GetStoragePossible(sn) || sn == nowSelectStorageNum) return false;
    nowSelectStorageNum = sn;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Storing into the selected box

int StorageManager::GetRemainPossibleItemNum(int targetItem) const {
    // Adds up the room left in partly filled stacks. If maxItemNum were 100, stacks of 40 and 100
    // of the item would leave 60.
    int remain = 0;
    for (const Entry& e : Box(nowSelectStorageNum)) {
        if (e->id() != targetItem) continue;
        const int count = EntryCount(*e);
        if (count >= 1 && count < maxItemNum) remain += maxItemNum - count;
    }
    return remain;
}

void StorageManager::DropBack(const ItemInfo& item) {
    // Used when the box has no room: the item goes to the player's feet and GetItem returns false.
    // Its other refusals drop nothing.
    InventoryManager::DropAtPlayersFeet(Player(), Cached(effectManager), item, "storage box");
}

void StorageManager::UpdateEvilStoneQuest(int item) {
    if (item < ItemInfo::kEvilStoneFirst || item > ItemInfo::kEvilStoneLast) return;
    QuestManager* quests = Cached(questManager);
    if (!quests) return;
    // The stones are laid out in groups of 13: an offset of 27 is group 2, position 1. The total
    // is read afresh from the quest manager, so call this after the box has changed.
    const int k = item - ItemInfo::kEvilStoneFirst;
    quests->SetQuestCurNum(k / 13, k % 13, QuestManager::QuestType::gettedEvilStone,
                           quests->GetTotalEvilStoneNum(item));
}

bool StorageManager::GetItem(const Entry& getItemInfo) {
    rt::SaveScope scope;
    if (!getItemInfo || !getItemInfo->ItemSetOk() || !ItemInfo::IsDefinedItem(getItemInfo->id())) {
        rt::Log::warning("[Item] an item without a valid id was not stored");
        return false;
    }
    const int s = nowSelectStorageNum;
    const std::size_t si = static_cast<std::size_t>(s);
    const int id = getItemInfo->id();
    std::vector<Entry>& box = Box(s);

    if (getItemInfo->IsEquipment()) {
        if (curInvenNum[si] + 1 > maxInvenNum[si]) {
            DropBack(*getItemInfo);
            return false;
        }
        // Entries are told apart by address, not by content. The same record listed twice would be
        // one item filling two places, while two separate records with equal values are both
        // accepted.
        if (IndexOf(s, getItemInfo.get()) >= 0) {
            rt::Log::warning("[Item] an entry already in the storage box was offered again: id " + std::to_string(id));
            return false;
        }
        // The box shares the caller's own record, so its options and level stay as they are;
        // stackable items below are added as counts and new stacks instead.
        box.push_back(getItemInfo);
        curInvenNum[si] += 1;
        SaveStorage(s, false);
        return true;
    }

    int c = EntryCount(*getItemInfo);
    if (c < 1) {
        rt::Log::warning("[Item] an empty stack was not stored: id " + std::to_string(id));
        return false;
    }
    // Held at 0 because ReturnMaterialItem adds entries without looking at the capacity, so the
    // count may exceed it. The 64-bit type keeps the product below from overflowing.
    const std::int64_t freeEntries = std::max(0, maxInvenNum[si] - curInvenNum[si]);
    // All or nothing, tested before any stack is touched. With a limit of 100, one free entry and
    // 30 units of room in old stacks, 130 units fit and 131 are dropped back whole.
    if (freeEntries * maxItemNum + GetRemainPossibleItemNum(id) < c) {
        DropBack(*getItemInfo);
        return false;
    }
    // Old stacks are topped up first and the rest comes back in c; no new entry is made when it is
    // 0. With a limit of 100, a rest of 250 becomes stacks of 100, 100 and 50.
    c = InventoryManager::FillExistingStacks(box, id, c, maxItemNum, [](std::size_t) {});
    while (c >= 1) {
        const int n = std::min(c, maxItemNum);
        auto stack = std::make_shared<ItemInfo>();
        stack->SettingItem(0, id, n);
        box.push_back(stack);
        curInvenNum[si] += 1;
        c -= n;
    }
    if (id >= ItemInfo::kEvilStoneFirst && id <= ItemInfo::kEvilStoneLast) {
        UpdateEvilStoneQuest(id);
    } else if (id >= kTokenFirst && id <= kTokenLast) {
        if (DungeonGenerationSystem* dungeon = Cached(dungeonGenerationSystem)) dungeon->GoddessNpcMarkCheckAndSet();
    }
    SaveStorage(s, false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Entries of the selected box

int StorageManager::IndexOf(int box, const ItemInfo* itemInfo) const {
    // Null and invalid boxes give -1, which callers treat as not found. The search compares
    // addresses, so a copy of a record does not match.
    if (!itemInfo || !ValidBox(box)) return -1;
    const std::vector<Entry>& list = Box(box);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == itemInfo) return static_cast<int>(i);
    }
    return -1;
}

void StorageManager::RemoveAt(int box, int index) {
    std::vector<Entry>& list = Box(box);
    // The index must be valid, as it is not checked here. Entry and count go together, which is
    // why removals pass through this method.
    list.erase(list.begin() + index);
    int& count = curInvenNum[static_cast<std::size_t>(box)];
    count = std::max(0, count - 1);
}

bool StorageManager::DeleteItem(const ItemInfo* itemInfo) {
    rt::SaveScope scope;
    const int s = nowSelectStorageNum;
    const int index = IndexOf(s, itemInfo);
    if (index < 0) return false;
    // Read before the removal: the box may hold the last reference, and then itemInfo would point
    // to a destroyed record.
    const int id = itemInfo->id();
    RemoveAt(s, index);
    UpdateEvilStoneQuest(id);
    SaveStorage(s, false);
    return true;
}

bool StorageManager::DeleteItem(const ItemInfo* itemInfo, int n) {
    rt::SaveScope scope;
    const int s = nowSelectStorageNum;
    const int index = IndexOf(s, itemInfo);
    if (index < 0 || n < 1) return false;
    // This copy of the shared pointer keeps the record alive even when RemoveAt takes it out of
    // the box.
    const Entry entry = Box(s)[static_cast<std::size_t>(index)];
    const int units = EntryUnits(*entry);
    if (n > units) return false;
    // Using up all units removes the entry, so no empty stack stays behind; a smaller amount
    // lowers the stack, and a refusal there returns before saving.
    if (n == units) {
        RemoveAt(s, index);
    } else if (!entry->UseItemNumber(EntryCount(*entry), n)) {
        return false;
    }
    SaveStorage(s, false);
    return true;
}

int StorageManager::GetItemRarity(int n) const {
    const std::vector<Entry>& box = Box(nowSelectStorageNum);
    if (n < 0 || n >= static_cast<int>(box.size())) return 0;
    return box[static_cast<std::size_t>(n)]->ThisItemRarity();
}

std::string StorageManager::GetItemPath(int n) const {
    const std::vector<Entry>& box = Box(nowSelectStorageNum);
    if (n < 0 || n >= static_cast<int>(box.size())) return "Unknown/None";
    return box[static_cast<std::size_t>(n)]->GetItemPath();
}

StorageManager::Entry StorageManager::GetItemInfo(int n) const {
    const std::vector<Entry>& box = Box(nowSelectStorageNum);
    // Bounded by the entry count as well as the list size. The result shares the box's record, so
    // changes made through it show in the box.
    if (n < 0 || n >= static_cast<int>(box.size()) || n >= GetNowSelectedCurInvenNum()) return nullptr;
    return box[static_cast<std::size_t>(n)];
}

int StorageManager::GetItemInfoIndex(const ItemInfo* itemInfo) const { return IndexOf(nowSelectStorageNum, itemInfo); }

// ---------------------------------------------------------------------------------------------
// Any box

bool StorageManager::ExistsStorageItem(int item, int sn) const {
    if (!ValidBox(sn)) return false;
    const std::vector<Entry>& box = Box(sn);
    return std::any_of(box.begin(), box.end(), [item](const Entry& e) { return e->id() == item; });
}

bool StorageManager::ExistsStorageSword(int sn) const {
    if (!ValidBox(sn)) return false;
    const std::vector<Entry>& box = Box(sn);
    return std::any_of(box.begin(), box.end(), [](const Entry& e) {
        return e->GetItemEquipmentType() == ItemInfo::EquipmentType::Weapon;
    });
}

int StorageManager::GetItemAmountNum(int item, int sn) const {
    if (!ValidBox(sn)) return 0;
    // Summed in 64 bits and capped at the largest int, so a huge total cannot wrap to a negative
    // number and fail the callers' comparison.
    std::int64_t sum = 0;
    for (const Entry& e : Box(sn)) {
        if (e->id() == item) sum += EntryUnits(*e);
    }
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

bool StorageManager::TakeUnits(int itemType, int deleteNum, int box) {
    std::vector<Entry>& list = Box(box);
    bool changed = false;
    // The index moves on only past entries of other items, because RemoveAt shifts the next entry
    // into the current place. Callers check beforehand that enough units exist.
    for (std::size_t i = 0; i < list.size() && deleteNum > 0;) {
        ItemInfo& e = *list[i];
        if (e.id() != itemType) {
            ++i;
            continue;
        }
        const int units = EntryUnits(e);
        changed = true;
        // Taking 120 from stacks of 100 and 50 units removes the first, leaves 20 to take and
        // lowers the second to 30. An exact match removes the entry.
        if (deleteNum < units) {
            e.UseItemNumber(EntryCount(e), deleteNum);
            deleteNum = 0;
            break;
        }
        deleteNum -= units;
        RemoveAt(box, static_cast<int>(i));
    }
    return changed;
}

bool StorageManager::DeleteItemByType(int itemType, int deleteNum, int storageNum) {
    rt::SaveScope scope;
    if (!ValidBox(storageNum) || deleteNum < 0) return false;
    // Asking for nothing succeeds without a save.
    if (deleteNum == 0) return true;
    // Checked against the whole box first, so a shortfall leaves every stack as it was.
    if (GetItemAmountNum(itemType, storageNum) < deleteNum) return false;
    if (TakeUnits(itemType, deleteNum, storageNum)) SaveStorage(storageNum, false);
    UpdateEvilStoneQuest(itemType);
    return true;
}

// Takes units just as DeleteItemByType does, but leaves the evil stone quest alone.
bool StorageManager::DeleteMaterialItem(int itemType, int deleteNum, int storageNum) {
    rt::SaveScope scope;
    if (!ValidBox(storageNum) || deleteNum < 0) return false;
    if (deleteNum == 0) return true;
    if (GetItemAmountNum(itemType, storageNum) < deleteNum) return false;
    if (TakeUnits(itemType, deleteNum, storageNum)) SaveStorage(storageNum, false);
    return true;
}

bool StorageManager::ReturnMaterialItem(int itemType, int returnNum, int storageNum) {
    rt::SaveScope scope;
    // Equipment is refused because the code below rebuilds items as counted stacks, which would
    // not carry a record's options.
    if (!ValidBox(storageNum) || returnNum < 1 || !ItemInfo::IsDefinedItem(itemType) ||
        ItemInfo::GetItemType(itemType) == ItemInfo::ItemType::Equipment) {
        return false;
    }
    std::vector<Entry>& box = Box(storageNum);
    // There is no capacity check, so returned materials go in even when the box is full, and the
    // entry count may pass maxInvenNum.
    int c = InventoryManager::FillExistingStacks(box, itemType, returnNum, maxItemNum, [](std::size_t) {});
    while (c >= 1) {
        const int n = std::min(c, maxItemNum);
        auto stack = std::make_shared<ItemInfo>();
        stack->SettingItem(0, itemType, n);
        box.push_back(stack);
        curInvenNum[static_cast<std::size_t>(storageNum)] += 1;
        c -= n;
    }
    UpdateEvilStoneQuest(itemType);
    SaveStorage(storageNum, false);
    return true;
}

void StorageManager::DeleteAllDatas() {
    rt::SaveScope scope;
    for (int n = 0; n < maxStorageNum; ++n) {
        // Emptied before saving because SaveStorage writes whatever the box holds at that moment;
        // the write is forced.
        SetBox(n, {});
        SaveStorage(n, true);
    }
}

// ---------------------------------------------------------------------------------------------
// The box files and cloud texts

ItemCollectionFile::Texts StorageManager::FileTexts(int n) {
    const std::string fileName = GetStorageFileName(n);
    std::string path;
    try {
        path = SecureSaveFile::Create(fileName).path().string();
    } catch (const std::exception&) {
        // If the path cannot be worked out, the bare file name takes its place and the texts can
        // still be built.
        path = fileName;
    }
    // Filled by position, so the order must follow the members of Texts; the box's scope goes to
    // two of them.
    return ItemCollectionFile::Texts{
        fileName,
        GetStorageScope(n),
        path,
        GetStorageScope(n),
        StorageJson::field,
        "Storage",
        "Storage file missing",
        "Storage file missing while storage appears available",
        "new or locked storage: no local file",
        "local storage loaded",
        "Storage write failed: ",
        static_cast<std::size_t>(boxCapacity),
    };
}

bool StorageManager::SaveStorage(int sn, bool forceWrite) {
    if (!ValidBox(sn)) return false;
    if (!ItemCollectionFile::Save(FileTexts(sn), Box(sn), forceWrite).accepted()) return false;
    // Set only after the save was accepted, so a rejected one does not mark the box as saved.
    rt::SecurePrefs::setBool(std::string(StorageSaveOnKey) + std::to_string(sn), true);
    return true;
}

void StorageManager::SetBox(int n, std::vector<Entry> entries) {
    Box(n) = std::move(entries);
    // Counted from the box, since the parameter has been moved from.
    curInvenNum[static_cast<std::size_t>(n)] = static_cast<int>(Box(n).size());
}

void StorageManager::LoadStorage() {
    for (int n = 0; n < maxStorageNum; ++n) {
        // Box 0 and open boxes are expected to have a file, so its absence may mean damage; for a
        // locked box a missing file is normal.
        const bool mayBeDamage = n == 0 || GetStoragePossible(n);
        ItemCollectionFile::LoadResult result = ItemCollectionFile::Load(FileTexts(n), mayBeDamage);
        SetBox(n, std::move(result.items));
    }
}

bool StorageManager::TryParseStorageBytes(const std::vector<std::uint8_t>& data, std::vector<Entry>& loadedItems,
                                          std::string& error) {
    // Fills the caller's list and touches no box, under the same member name and entry limit that
    // the box files use.
    return ItemCollectionFile::TryParseBytes(data, StorageJson::field, loadedItems, error,
                                             static_cast<std::size_t>(boxCapacity));
}

bool StorageManager::TryApplyRestoredStorage(const rt::ProtectedFile& safeFile, int sn,
                                             const std::string& restoreReason) {
    if (!ValidBox(sn)) return false;
    std::vector<Entry> restored;
    // Restored entries land in a local list, so a failed restore leaves the box as it was.
    if (!ItemCollectionFile::TryApplyRestored(FileTexts(sn), safeFile, restoreReason, restored)) return false;
    SetBox(sn, std::move(restored));
    return true;
}

std::string StorageManager::GetSaveStorageStringWithCloud(int n) const {
    if (!ValidBox(n)) return {};
    // The list of pointers is copied for the text, but the records themselves are shared with the
    // box.
    return StorageJson{Box(n)}.ToText();
}

std::string StorageManager::GetSaveStorageStringWithNimbusCloud(int sn) const {
    if (!ValidBox(sn)) return {};
    return StorageJsonCloud{Box(sn)}.ToText();
}

void StorageManager::LoadStorageWithCloud(std::string_view jsonTx, int sn) { ReplaceFromCloud(jsonTx, sn, false); }

void StorageManager::LoadStorageWithNimbusCloud(std::string_view jsonTx, int sn) {
    ReplaceFromCloud(jsonTx, sn, true);
}

void StorageManager::ReplaceFromCloud(std::string_view jsonTx, int sn, bool compact) {
    rt::SaveScope scope;
    // Empty text is ignored rather than read as an empty box, so it cannot wipe what is stored.
    if (jsonTx.empty() || !ValidBox(sn)) return;
    const std::string cloudKey = "Cloud:StorageItems" + std::to_string(sn);
    const std::string prefix = compact ? "Nimbus Cloud StorageItems" : "Cloud StorageItems";
    // The flag `compact` alters only the wording of messages; both kinds of text are read by this
    // same call. The count passed here is the one before replacement.
    std::optional<std::vector<Entry>> items =
        ItemCollectionFile::ReadCloudText(FileTexts(sn), cloudKey, jsonTx, prefix + " JSON parse exception: ",
                                          prefix + " parsed to null list", GetCurInvenNum(sn));
    if (!items) return;
    SetBox(sn, std::move(*items));
    // Reported after SetBox, so the count is that of the new contents.
    SaveDataIntegrityGuard::ReportSuccess(GetStorageScope(sn), cloudKey, GetCurInvenNum(sn),
                                          static_cast<std::int32_t>(jsonTx.size()),
                                          compact ? "nimbus cloud storage loaded" : "cloud storage loaded");
    SaveStorage(sn, true);
}

}  // namespace game
