/*
 * Keeps the player's bag: a list of shared item entries, the number of entries in use and a
 * capacity that can be bought up. GetItem merges units into partial stacks, opens new entries for
 * the rest and puts what does not fit back on the ground. Single entries leave through RemoveAt,
 * which keeps the count and the index-based notifications in step with the list. Loads and cloud
 * texts replace the whole list through SetEntries. RemoveAt, SetEntries and the replacing methods
 * do not save, so their callers have to.
 */
#include "items/inventory_manager.h"

#include "items/item_file_helpers.h"
#include "player/player_lookup.h"

#include <algorithm>
#include <limits>

#include "hud/localization_manager.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_json.h"
#include "items/inventory_json_cloud.h"
#include "items/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/big_int.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "save/save_data_integrity_guard.h"
#include "screens/inventory_ui.h"
#include "settings/environment_set.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using Op = ItemInfo::ItemOption;

// The token of difficulty d has the id kTokenBase + d, which UpgradeToken relies on.
constexpr int kTokenBase = 12900;
constexpr float kDropBackDelay = 2.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and references

template <class T>
T* InventoryManager::Cached(rt::Ref<T>& ref) const {
    return CachedSibling(*this, ref);
}

PlayerInfo* InventoryManager::Player() const { return FindPlayerInfo(scene(), pInfo); }

void InventoryManager::awake() {
    Cached(inventoryUI);
    Cached(questManager);
    Cached(storageManager);
    Cached(notifyManager);
    Cached(effectManager);
    Cached(messagePopupUI);
    Cached(equipmentManager);
    // Dropped first, so that the lookup on the next line does not start from an earlier reference.
    pInfo.reset();
    Player();
    invenItemInfos.clear();
    curInvenNum = 0;
    // The capacity comes from the preferences and not from the bag's file, so it is set separately
    // from the load.
    SetPlusSlotLvWithPP();
    LoadInventory();
}

int InventoryManager::GetEntryCount(const ItemInfo& entry) {
    // Equipment has no stack count and gives 0, not 1; use GetEntryUnits where an entry must count
    // as something.
    if (entry.IsEquipment()) return 0;
    const std::int64_t count = entry.GetItemOptionValue(Op::Number);
    // Limits the stored 64-bit number to an int: -4 becomes 0 and 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
}

int InventoryManager::GetEntryUnits(const ItemInfo& entry) {
    // Equipment and a stack with a count of 0 weigh one unit, so such an entry can still be
    // removed with n = 1; a stack of 7 gives 7.
    const int count = GetEntryCount(entry);
    return count < 2 ? 1 : count;
}

// ---------------------------------------------------------------------------------------------
// Capacity and expansion

void InventoryManager::SetPlusSlotLvWithPP() {
    if (!rt::SecurePrefs::hasKey(InvenPlusSlotKey)) {
        maxInvenNum = baseInvenNum;
        return;
    }
    // A stored level outside 0..maxPlusSlot is pulled back into the range, so the capacity stays
    // between the base and its greatest size.
    plusSlotLv = std::clamp(rt::SecurePrefs::getInt(InvenPlusSlotKey, 0), 0, maxPlusSlot);
    maxInvenNum = baseInvenNum + slotsPerPlusLevel * plusSlotLv;
}

// Price of going from level `lv` to the next, linear within a band: level 9 costs 100 + 200 x 9 =
// 1900, level 10 costs -2000 + 400 x 10 = 2000, level 25 costs -12000 + 900 x 25 = 10500. From
// maxPlusSlot on it returns 0, so the caller must refuse the upgrade before asking.
std::int32_t InventoryManager::GetPlusSlotPrice(int lv) {
    struct Band {
        int below;
        std::int32_t a, b;
    };
    // Sorted by `below`, which is exclusive: the first band above the level wins, so a new band
    // has to keep the order.
    static constexpr Band kBands[] = {{10, 100, 200},      {20, -2000, 400},    {30, -12000, 900},
                                      {40, -45000, 2000},  {50, -165000, 5000}, {maxPlusSlot, -415000, 10000}};
    for (const Band& band : kBands) {
        if (lv < band.below) return band.a + band.b * std::max(lv, 0);
    }
    return 0;
}

bool InventoryManager::UpgradePlusSlotLv() {
    rt::SaveScope scope;
    const int lv = plusSlotLv;
    if (lv >= maxPlusSlot) {
        Toast("ExpansionInventoryFail", 2);
        return false;
    }
    PlayerInfo* player = Player();
    // Pays before the level changes; a refused payment leaves level, capacity and stored value
    // alone. A missing player gives the same toast as too few gems.
    if (!player || !player->UseZirl(GetPlusSlotPrice(lv))) {
        Toast("NotEnoughGem", 2);
        return false;
    }
    plusSlotLv = lv + 1;
    maxInvenNum = baseInvenNum + slotsPerPlusLevel * plusSlotLv;
    // Only the level is stored; SetPlusSlotLvWithPP works the capacity out from it again.
    rt::SecurePrefs::setInt(InvenPlusSlotKey, plusSlotLv);
    Toast("ExpansionInventoryOk", 1);
    return true;
}

void InventoryManager::Toast(const char* key, int type) {
    if (MessagePopupUI* popup = Cached(messagePopupUI)) {
        popup->SetMessagePopup(LocalizationManager::GetLocalizedString("Inventory", key), type);
    }
}

// ---------------------------------------------------------------------------------------------
// Adding

int InventoryManager::GetRemainPossibleItemNum(int targetItem) const {
    int remain = 0;
    for (const Entry& e : invenItemInfos) {
        if (!e || e->id() != targetItem) continue;
        const int count = GetEntryCount(*e);
        // Full stacks and entries without a count offer no room. With a limit of 100, stacks of 40
        // and 100 leave 60.
        if (count >= 1 && count < maxItemNum) remain += maxItemNum - count;
    }
    return remain;
}

void InventoryManager::MarkNew(int index, bool getNew, bool kindFlag, int rarity) {
    if (!getNew) return;
    // `kindFlag` is the notice setting for the item's kind. With it off, an item of rarity 2 or
    // more is still marked when the unique notice is on.
    if (!kindFlag && !(EnvironmentSet::itemUniqueNotify() && rarity >= 2)) return;
    if (NotifyManager* notify = Cached(notifyManager)) notify->SetItemList(index);
}

void InventoryManager::DropAtPlayersFeet(PlayerInfo* player, EffectManager* effects, const ItemInfo& item,
                                         std::string_view container) {
    const rt::Vec2i room = player ? player->nowPos : rt::Vec2i{};
    const rt::Vec2 position = player ? player->transform().position() : rt::Vec2{};
    // GetEntryCount gives 0 for equipment, so a single piece is stated here.
    const int count = item.IsEquipment() ? 1 : GetEntryCount(item);
    if (!effects || !effects->CreateDropItem_2(room, position, item, count, kDropBackDelay, false)) {
        rt::Log::error("[Item] an item that does not fit into the " + std::string(container) +
                       " could not be put back on the ground: id " + std::to_string(item.id()) + " count " +
                       std::to_string(count));
    }
}

void InventoryManager::DropBack(const ItemInfo& item) { DropAtPlayersFeet(Player(), Cached(effectManager), item, "bag"); }

void InventoryManager::UpdateEvilStoneQuest(int item) {
    // Other ids are ignored, so callers can pass whatever item has just changed.
    if (item < ItemInfo::kEvilStoneFirst || item > ItemInfo::kEvilStoneLast) return;
    QuestManager* quests = Cached(questManager);
    if (!quests) return;
    // The stones form groups of 13: a distance of 30 from the first is group 2, position 4.
    const int k = item - ItemInfo::kEvilStoneFirst;
    // Sends the total instead of a difference, so this has to run after the list has changed.
    quests->SetQuestCurNum(k / 13, k % 13, QuestManager::QuestType::gettedEvilStone,
                           quests->GetTotalEvilStoneNum(item));
}

// False means that nothing entered the bag: the item was either refused with a warning or, for
// lack of room, handed to DropBack. On success the bag is saved before the return.
bool InventoryManager::GetItem(const Entry& getItemInfo, bool getNew) {
    rt::SaveScope scope;
    if (!getItemInfo || !getItemInfo->ItemSetOk() || !ItemInfo::IsDefinedItem(getItemInfo->id())) {
        rt::Log::warning("[Item] an item without a valid id was not added to the bag");
        return false;
    }
    const int id = getItemInfo->id();

    if (getItemInfo->IsEquipment()) {
        if (curInvenNum + 1 > maxInvenNum) {
            DropBack(*getItemInfo);
            return false;
        }
        // Entries are found by address, so the same object listed twice would give IndexOf two
        // places and it would find only the first.
        if (IndexOf(getItemInfo.get()) >= 0) {
            rt::Log::warning("[Item] an entry already in the bag was offered again: id " + std::to_string(id));
            return false;
        }
        // Equipment keeps the offered object itself, shared with the caller; stacks below get new
        // objects.
        invenItemInfos.push_back(getItemInfo);
        MarkNew(static_cast<int>(invenItemInfos.size()) - 1, getNew, EnvironmentSet::itemEquipmentNotify(),
                getItemInfo->ThisItemRarity());
        if (getItemInfo->GetItemEquipmentType() == ItemInfo::EquipmentType::Weapon) {
            if (NotifyManager* notify = Cached(notifyManager)) {
                notify->CheckSubWeapon();
                notify->CheckSubWeapon2();
            }
            EquipmentManager* equipment = Cached(equipmentManager);
            // The event is raised when the first weapon slot is worn and the second is still
            // empty, so that the new weapon could go there.
            if (equipment && equipment->IsEquipped(EquipmentManager::EquipmentSlot::Weapon0) &&
                !equipment->IsEquipped(EquipmentManager::EquipmentSlot::Weapon1)) {
                TutorialManager::Raise(TutorialEvent::SecondaryWeaponAvailable);
            }
        }
        curInvenNum += 1;
        SaveInventory(false);
        return true;
    }

    int c = GetEntryCount(*getItemInfo);
    if (c < 1) {
        rt::Log::warning("[Item] an empty stack was not added to the bag: id " + std::to_string(id));
        return false;
    }
    // Refused whole unless every unit finds room in the partial stacks and the free entries.
    const std::int64_t freeEntries = std::max(0, maxInvenNum - curInvenNum);
    // With a limit of 100, two free entries and 60 units of room in partial stacks, 260 units fit
    // and 261 are dropped back whole. The sum is 64-bit because `freeEntries` is.
    if (freeEntries * maxItemNum + GetRemainPossibleItemNum(id) < c) {
        DropBack(*getItemInfo);
        return false;
    }

    const bool etcFlag = EnvironmentSet::itemEtcNotify();
    // Partial stacks are filled first, and the units that found no place come back; with none left
    // the loop below does not run.
    c = FillExistingStacks(invenItemInfos, id, c, maxItemNum, [&](std::size_t i) {
        MarkNew(static_cast<int>(i), getNew, etcFlag, invenItemInfos[i]->ThisItemRarity());
    });
    // Opens a new entry for each full load and one for the rest: with a limit of 100, 230 units
    // become 100, 100 and 30. The room check above has made sure that the entries are free.
    while (c > 0) {
        const int n = std::min(c, maxItemNum);
        // Built from the id and the count alone; nothing else of the offered item is carried over
        // into the stack.
        auto stack = std::make_shared<ItemInfo>();
        stack->SettingItem(0, id, n);
        invenItemInfos.push_back(stack);
        curInvenNum += 1;
        MarkNew(static_cast<int>(invenItemInfos.size()) - 1, getNew, etcFlag, stack->ThisItemRarity());
        c -= n;
    }

    if (id >= ItemInfo::kEvilStoneFirst && id <= ItemInfo::kEvilStoneLast) {
        UpdateEvilStoneQuest(id);
    } else if (id == static_cast<int>(ItemInfo::Item::BowEmblem)) {
        // The emblem marks record that the item was once received; removing it from the bag does
        // not clear them here.
        rt::SecurePrefs::setInt(GetBowEmblemKey, 1);
    } else if (id == static_cast<int>(ItemInfo::Item::SwordEmblem)) {
        rt::SecurePrefs::setInt(GetSwordEmblemKey, 1);
    } else if (InventoryUI* ui = Cached(inventoryUI)) {
        // A quick slot that already holds the item gets its new number. Otherwise a potion or
        // elixir, kinds 0 to 2, takes a quick slot if one is free.
        if (!ui->CheckAndSetQuickItemNum(id) && ItemInfo::IsPotionType(id) <= 2 && !ui->QuickSlotIsSetFull()) {
            ui->SetQuickItemWithDropItem(id);
        }
    }
    SaveInventory(false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Removing

int InventoryManager::IndexOf(const ItemInfo* itemInfo) const {
    // Compares addresses and not ids, so two pieces with the same id stay distinct, and null is
    // never found.
    if (!itemInfo) return -1;
    for (std::size_t i = 0; i < invenItemInfos.size(); ++i) {
        if (invenItemInfos[i].get() == itemInfo) return static_cast<int>(i);
    }
    return -1;
}

// Needs a valid index. List, count and notifications change together here because the
// notifications are kept by index and the entries behind the gap move up by one. Saving and the
// quest number are left to the caller.
void InventoryManager::RemoveAt(int index) {
    invenItemInfos.erase(invenItemInfos.begin() + index);
    curInvenNum = std::max(0, curInvenNum - 1);
    if (NotifyManager* notify = Cached(notifyManager)) notify->RemoveItemListWithDeleteItem(index);
}

// Leaves out the save and the quest update that DeleteItem makes, so a caller removing many
// entries can do both once at the end.
bool InventoryManager::DeleteMoreNumSellItem(const ItemInfo* itemInfo) {
    const int index = IndexOf(itemInfo);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

bool InventoryManager::DeleteItem(const ItemInfo* itemInfo) {
    rt::SaveScope scope;
    const int index = IndexOf(itemInfo);
    if (index < 0) return false;
    // Read before the removal, because the list may hold the last reference and `itemInfo` would
    // then point to a destroyed item.
    const int id = itemInfo->id();
    RemoveAt(index);
    UpdateEvilStoneQuest(id);
    SaveInventory(false);
    return true;
}

bool InventoryManager::DeleteItem(const ItemInfo* itemInfo, int n) {
    rt::SaveScope scope;
    const int index = IndexOf(itemInfo);
    if (index < 0 || n < 1) return false;
    // A copy of the shared pointer, so the item outlives RemoveAt and its id can still be read for
    // the quest.
    const Entry entry = invenItemInfos[static_cast<std::size_t>(index)];
    const int units = GetEntryUnits(*entry);
    // Too large a number is refused whole; no part of the stack is taken.
    if (n > units) return false;
    if (n == units) {
        RemoveAt(index);
    } else if (!entry->UseItemNumber(GetEntryCount(*entry), n)) {
        return false;
    }
    UpdateEvilStoneQuest(entry->id());
    SaveInventory(false);
    return true;
}

void InventoryManager::DeleteAllDatas() {
    rt::SaveScope scope;
    // The purchased capacity stays; only the entries go, and the forced write stores the empty
    // bag.
    invenItemInfos.clear();
    curInvenNum = 0;
    SaveInventory(true);
}

// ---------------------------------------------------------------------------------------------
// Entries

int InventoryManager::GetItemRarity(int n) const {
    if (n < 0 || n >= static_cast<int>(invenItemInfos.size())) return 0;
    return invenItemInfos[static_cast<std::size_t>(n)]->ThisItemRarity();
}

std::string InventoryManager::GetItemPath(int n) const {
    if (n < 0 || n >= static_cast<int>(invenItemInfos.size())) return "Unknown/None";
    return invenItemInfos[static_cast<std::size_t>(n)]->GetItemPath();
}

InventoryManager::Entry InventoryManager::GetItemInfo(int n) const {
    // Bounded by the list and by the count in use; an index outside either gives null, which
    // callers have to check.
    if (n < 0 || n >= static_cast<int>(invenItemInfos.size()) || n >= curInvenNum) return nullptr;
    return invenItemInfos[static_cast<std::size_t>(n)];
}

void InventoryManager::SetItemInfo(int n, Entry info) {
    // The replacement goes into memory only; a caller that wants it kept calls SaveInventory
    // afterwards.
    if (!info || n < 0 || n >= static_cast<int>(invenItemInfos.size()) || n >= curInvenNum) return;
    invenItemInfos[static_cast<std::size_t>(n)] = std::move(info);
}

void InventoryManager::ClearNotificationAt(int n) {
    if (NotifyManager* notify = Cached(notifyManager)) notify->RemoveItemList(n);
}

// Swaps the entry only if the expected object is still in the bag, wherever it has moved since the
// caller looked. `index` is set on failure too: -1 when the object is gone, its place when just
// the replacement was null.
bool InventoryManager::TryReplaceItemInfo(const ItemInfo* expected, Entry replacement, int& index) {
    index = IndexOf(expected);
    if (!replacement || index < 0) return false;
    invenItemInfos[static_cast<std::size_t>(index)] = std::move(replacement);
    return true;
}

int InventoryManager::GetItemInfoIndex(const ItemInfo* itemInfo) const { return IndexOf(itemInfo); }

// The result holds until the list changes, since removals shift the later entries.
int InventoryManager::GetItemFirstIndex(int item) const {
    for (std::size_t i = 0; i < invenItemInfos.size(); ++i) {
        if (invenItemInfos[i]->id() == item) return static_cast<int>(i);
    }
    return -1;
}

bool InventoryManager::ExistsInventoryItem(int item) const { return GetItemFirstIndex(item) >= 0; }

bool InventoryManager::ExistsInventorySword() const {
    return std::any_of(invenItemInfos.begin(), invenItemInfos.end(), [](const Entry& e) {
        return e->GetItemEquipmentType() == ItemInfo::EquipmentType::Weapon;
    });
}

// Gives the same answer as ExistsInventorySword, because the check does not tell kinds of weapon
// apart.
bool InventoryManager::ExistsInventoryBow() const { return ExistsInventorySword(); }

// ---------------------------------------------------------------------------------------------
// Counting and consuming

int InventoryManager::GetItemAmountNum(int item) const {
    // Summed in 64 bits and cut at the end, so many large stacks cannot wrap around. Three pieces
    // of equipment with the same id count as 3.
    std::int64_t sum = 0;
    for (const Entry& e : invenItemInfos) {
        if (e->id() == item) sum += GetEntryUnits(*e);
    }
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

bool InventoryManager::UseMaterialItem(int item, int num) {
    rt::SaveScope scope;
    if (num < 0) return false;
    if (num == 0) return true;
    // Checked before the first entry is touched, so a shortage takes nothing.
    if (GetItemAmountNum(item) < num) return false;
    // Entries are taken in list order; one write for the whole consumption.
    for (std::size_t i = 0; i < invenItemInfos.size() && num > 0;) {
        ItemInfo& e = *invenItemInfos[i];
        if (e.id() != item) {
            // The index moves on only past entries that stay. After RemoveAt the next entry has
            // slid into place i, and advancing would skip it.
            ++i;
            continue;
        }
        // Taking 12 from stacks of 5 and 10 removes the first, leaves 7 to take and shrinks the
        // second to 3.
        const int units = GetEntryUnits(e);
        if (num < units) {
            e.UseItemNumber(GetEntryCount(e), num);
            num = 0;
            break;
        }
        num -= units;
        RemoveAt(static_cast<int>(i));
    }
    UpdateEvilStoneQuest(item);
    SaveInventory(false);
    return num == 0;
}

// Adds up the bag and the storage boxes that are open to the player; without a storage manager the
// bag alone counts.
int InventoryManager::GetItemNumFromInventoryAndStorage(int item) const {
    std::int64_t sum = GetItemAmountNum(item);
    if (StorageManager* storage = Cached(storageManager)) {
        for (int box = 0; box < StorageManager::maxStorageNum; ++box) {
            if (storage->GetStoragePossible(box)) sum += storage->GetItemAmountNum(item, box);
        }
    }
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

bool InventoryManager::UseItemFromInventoryAndStorage(int item, int useNum) {
    rt::SaveScope scope;
    if (useNum < 0) return false;
    if (useNum == 0) return true;
    // The check covers the same bag and boxes that the steps below draw from, so a shortage is
    // noticed before the bag is touched.
    if (GetItemNumFromInventoryAndStorage(item) < useNum) return false;
    const int inBag = GetItemAmountNum(item);
    if (inBag > 0) {
        const int m = std::min(inBag, useNum);
        // Lowers the open number only by what was really taken. For 20 units with 8 in the bag, 5
        // in box 0 and 30 in box 1, it takes 8, 5 and 7.
        if (UseMaterialItem(item, m)) useNum -= m;
    }
    StorageManager* storage = Cached(storageManager);
    for (int box = 0; storage && box < StorageManager::maxStorageNum && useNum > 0; ++box) {
        if (!storage->GetStoragePossible(box)) continue;
        const int inBox = storage->GetItemAmountNum(item, box);
        if (inBox <= 0) continue;
        const int m = std::min(inBox, useNum);
        if (storage->DeleteMaterialItem(item, m, box)) useNum -= m;
    }
    return useNum == 0;
}

void InventoryManager::UpgradeToken(int targetDif, int targetNum) {
    rt::SaveScope scope;
    // Difficulty 0 has no lower token to be made from, and DifficultLvMax itself is already out of
    // range.
    if (targetNum <= 0 || targetDif <= 0 || targetDif >= StageManager::DifficultLvMax) return;
    // Ten tokens of the difficulty below pay for one: for difficulty 3 the source is kTokenBase +
    // 2 and the result kTokenBase + 3.
    const int source = kTokenBase - 1 + targetDif;
    // Dividing the amount keeps 10 * targetNum from overflowing further down, since a number that
    // passes is at most a tenth of an int. With 57 tokens, up to 5 can be made.
    if (GetItemNumFromInventoryAndStorage(source) / 10 < targetNum) return;
    if (!UseItemFromInventoryAndStorage(source, 10 * targetNum)) return;
    ItemInfo token;
    token.SettingItem(1, kTokenBase + targetDif, targetNum);
    // Added after the payment, so entries freed in the bag already count as room. Without room the
    // new tokens land on the ground.
    GetItem(token, false);
}

// Only pays the player; removing the item from the bag is the caller's part.
void InventoryManager::QuickSellEquipmentItem(const ItemInfo& tempInfo) {
    rt::SaveScope scope;
    PlayerInfo* player = Player();
    if (!player) return;
    // The share falls slowly with the item's level: level 1 pays 0.1 of the cost, level 101 pays
    // 0.10005 - 0.00505 = 0.095.
    const double share = 0.10005 - 0.00005 * tempInfo.GetItemLevel();
    const rt::BigInt gold = rt::BigInt::fromDouble(share * static_cast<double>(tempInfo.GetCostGold(0)));
    if (gold > 0) player->GetGolds(gold);
    const double zirl = share * static_cast<double>(tempInfo.GetCostZirl(0));
    // Cut to 2000000000 before the conversion, so the later cast to 32 bits cannot overflow; less
    // than one whole unit pays nothing.
    const std::int64_t z = zirl >= 1.0 ? static_cast<std::int64_t>(std::min(zirl, 2.0e9)) : 0;
    if (z >= 1) player->GetZirls(static_cast<std::int32_t>(z));
}

// ---------------------------------------------------------------------------------------------
// The bag's file and cloud texts

const ItemCollectionFile::Texts& InventoryManager::FileTexts() {
    // The last value is the entry limit for reading and is taken from the greatest capacity that
    // can be bought, not from the current one, so a bag saved at a higher level is still accepted.
    static const ItemCollectionFile::Texts texts{
        FileName,
        Scope,
        FileName,
        FileName,
        InventoryJson::field,
        "InventoryData",
        "InventoryData missing",
        "InventoryData file missing while existing user evidence exists",
        "new user: no local file",
        "local file loaded",
        "InventoryData write failed: ",
        static_cast<std::size_t>(baseInvenNum + slotsPerPlusLevel * maxPlusSlot),
    };
    return texts;
}

bool InventoryManager::SaveInventory(bool forceWrite) {
    return ItemCollectionFile::Save(FileTexts(), invenItemInfos, forceWrite).accepted();
}

// Keeps the count equal to the list's size. The capacity is not applied, so a loaded bag may hold
// more than maxInvenNum; GetItem then sees 0 free entries and not a negative number.
void InventoryManager::SetEntries(std::vector<Entry> entries) {
    invenItemInfos = std::move(entries);
    curInvenNum = static_cast<int>(invenItemInfos.size());
}

void InventoryManager::LoadInventory() {
    ItemCollectionFile::LoadResult result = ItemCollectionFile::Load(FileTexts(), true);
    // The items are taken whatever the outcome, so a load that yields none leaves an empty bag.
    SetEntries(std::move(result.items));
}

// Reads bytes with the same field and entry limit as the bag's own file and does not touch the
// bag, so it can test a file before use.
bool InventoryManager::TryParseInventoryBytes(const std::vector<std::uint8_t>& data, std::vector<Entry>& loadedItems,
                                              std::string& error) {
    return ItemCollectionFile::TryParseBytes(data, InventoryJson::field, loadedItems, error, FileTexts().maxEntries);
}

bool InventoryManager::TryApplyRestoredInventory(const rt::ProtectedFile& safeFile, const std::string& restoreReason) {
    // Collected apart from the bag, which stays as it is when the restore fails.
    std::vector<Entry> restored;
    if (!ItemCollectionFile::TryApplyRestored(FileTexts(), safeFile, restoreReason, restored)) return false;
    SetEntries(std::move(restored));
    return true;
}

std::string InventoryManager::GetSaveInventoryStringWithCloud() const {
    // Copies the list of shared pointers for the writer, not the items themselves.
    return InventoryJson{invenItemInfos}.ToText();
}

std::string InventoryManager::GetSaveInventoryStringWithNimbusCloud() const {
    return InventoryJsonCloud{invenItemInfos}.ToText();
}

void InventoryManager::LoadInventoryWithCloud(std::string_view jsonTx) { ReplaceFromCloud(jsonTx, false); }

void InventoryManager::LoadInventoryWithNimbusCloud(std::string_view jsonTx) { ReplaceFromCloud(jsonTx, true); }

// Both cloud texts are read in the same way; `compact` changes only the wording of the reports and
// whether the size is reported.
void InventoryManager::ReplaceFromCloud(std::string_view jsonTx, bool compact) {
    rt::SaveScope scope;
    if (jsonTx.empty()) return;
    const std::string prefix = compact ? "Nimbus Cloud InventoryItems" : "Cloud InventoryItems";
    std::optional<std::vector<Entry>> items =
        ItemCollectionFile::ReadCloudText(FileTexts(), CloudKey, jsonTx, prefix + " JSON parse exception: ",
                                          prefix + " parsed to null list", curInvenNum);
    // Nothing came back, so the current bag stays and no write follows.
    if (!items) return;
    SetEntries(std::move(*items));
    // Comes after SetEntries, so the count reported is that of the new bag.
    SaveDataIntegrityGuard::ReportSuccess(Scope, CloudKey, curInvenNum,
                                          compact ? static_cast<std::int32_t>(jsonTx.size()) : 0,
                                          compact ? "nimbus cloud inventory loaded" : "cloud inventory loaded");
    // Forced, so that the local file holds the cloud's bag and the next LoadInventory starts from
    // it.
    SaveInventory(true);
}

}  // namespace game
