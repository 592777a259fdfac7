// The storage panel's transfers: the room a selection needs, the store and retrieve selection
// modes, select-all by kind and the moves themselves. Every move is tested against the target's
// room first; each one is a single save commit round both containers.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "hud/localization_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "screens/screen_lookups.h"
#include "screens/storage_ui.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using ScreenLookups::SetShown;
using ScreenLookups::SetTextAt;

// The range is inclusive at both ends. Moving one of these ids makes AfterTransfer refresh the
// goddess NPC's mark.
constexpr int kTicketFirst = 12900;
constexpr int kTicketLast = 12909;

// Compares addresses, not item ids, so two stacks of the same item count as different entries.
bool Holds(const std::vector<StorageUI::Entry>& list, const ItemInfo* entry) {
    return std::any_of(list.begin(), list.end(), [entry](const StorageUI::Entry& e) { return e.get() == entry; });
}

// The kind select-all takes an entry by: 0 weapons, 1 other equipment, 2 usable, 3 materials;
// -1 never.
int KindOf(const ItemInfo& entry) {
    // The result indexes autoSelectItemTypes and matches the toggle order in the kind panel. A
    // caller must test for -1 before using it as an index.
    switch (entry.itemType) {
        case ItemInfo::ItemType::Material: return 3;
        case ItemInfo::ItemType::UsingItem: return 2;
        case ItemInfo::ItemType::Equipment: return entry.equipType == ItemInfo::EquipmentType::Weapon ? 0 : 1;
        default: return -1;
    }
}

}  // namespace

// ---------------------------------------------------------------- room

int StorageUI::RequiredSlots(const std::vector<Entry>& selection, const std::vector<Entry>& target, int stackLimit) {
    // Counts the new slots a selection takes: one for each piece of equipment, and for stackable
    // items only what does not fit into stacks the target already has. With a limit of 100,
    // selected stacks of 60 and 70 and a target stack of 80: total 130, room 20, 110 left over, so
    // 2 slots.
    int slots = 0;
    // Stacks are summed by id first because they share the same room in the target. Measuring them
    // one by one would count that room again for each stack.
    std::map<int, std::int64_t> totals;
    for (const Entry& e : selection) {
        if (!e) continue;
        if (e->IsEquipment()) ++slots;
        else totals[e->id()] += InventoryManager::GetEntryCount(*e);
    }
    for (const auto& [id, total] : totals) {
        std::int64_t room = 0;
        for (const Entry& t : target) {
            if (!t || t->IsEquipment() || t->id() != id) continue;
            const int have = InventoryManager::GetEntryCount(*t);
            // Only stacks holding 1 to stackLimit - 1 offer room. A full or overfull stack adds
            // nothing, and so cannot make the sum smaller.
            if (have >= 1 && have <= stackLimit - 1) room += stackLimit - have;
        }
        // A total that just equals the room needs no slot. Otherwise the rest is rounded up,
        // because a partly filled stack still takes a whole slot.
        if (total > room)
            slots += static_cast<int>(std::ceil(static_cast<float>(total - room) / static_cast<float>(stackLimit)));
    }
    return slots;
}

// Chooses target and stack limit by direction. A result of 0 means either that everything fits
// into existing stacks or that the manager is absent, so both bulk moves check their managers
// before asking.
int StorageUI::CalculateTotalRequiredSlots(const std::vector<Entry>& selectedItems, bool toStorage) const {
    if (toStorage) {
        const StorageManager* storage = Storage();
        if (!storage) return 0;
        // Only the page selected now is the target; the other pages' stacks offer no room here.
        return RequiredSlots(selectedItems,
                             storage->storageItemInfos[static_cast<std::size_t>(storage->GetNowSelectedStorageNum())],
                             kStorageStackLimit);
    }
    const InventoryManager* bag = Bag();
    return bag ? RequiredSlots(selectedItems, bag->invenItemInfos, kInventoryStackLimit) : 0;
}

// Gives the number of pieces, not slots, that the current page can take. With 3 free slots, a
// limit of 100 and 20 reported by GetRemainPossibleItemNum, the result is 3 * 100 + 20 = 320.
std::int64_t StorageUI::GetStoragePossibleItemNum(const ItemInfo& item) const {
    const StorageManager* storage = Storage();
    if (!storage) return 0;
    // Clamped so that a page holding more than its maximum counts as having no free slots. The
    // 64-bit type also widens the multiplication below.
    const std::int64_t free = std::max(0, storage->GetNowSelectedMaxInvenNum() - storage->GetNowSelectedCurInvenNum());
    return free * kStorageStackLimit + storage->GetRemainPossibleItemNum(item.id());
}

// The bag's counterpart, with the bag's own stack limit.
std::int64_t StorageUI::GetInventoryPossibleItemNum(const ItemInfo& item) const {
    const InventoryManager* bag = Bag();
    if (!bag) return 0;
    const std::int64_t free = std::max(0, bag->GetMaxInvenNum() - bag->GetCurInvenNum());
    return free * kInventoryStackLimit + bag->GetRemainPossibleItemNum(item.id());
}

// ---------------------------------------------------------------- modes and marks

void StorageUI::SetSelectedModeWithInventory() {
    // The widgets are looked up on first use. The lookup may still leave invenTf null, hence the
    // tests below.
    if (!invenTf) FindWidgets();
    // One method both enters and leaves the mode, so a caller that wants it off must know that it
    // is on.
    selectedModeOnWithInventory = !selectedModeOnWithInventory;
    const bool on = selectedModeOnWithInventory;
    for (const char* name : {"StoreItem", "SelectItemType", "SelectAll", "SelectNum"})
        SetShown(invenTf ? invenTf->find(name) : nullptr, on);
    // The kind panel is closed in both directions, so the mode neither starts nor ends with it
    // open.
    SetShown(selectItemTypePanelObj.get(), false);
    if (on) {
        SetTextAt(invenTf.get(), "SelectNum/Text", "0");
    } else {
        // Leaving drops the selection and the select-all state, so the next entry into the mode
        // can start its count at 0.
        storeSelectItems.clear();
        selectAllOn = false;
    }
    PlayButtonSound();
}

// The page's counterpart of the store mode. It has no select-all or kind panel to reset, so
// leaving only clears the list.
void StorageUI::SetSelectedModeWithStorage() {
    if (!storageTf) FindWidgets();
    selectedModeOnWithStorage = !selectedModeOnWithStorage;
    const bool on = selectedModeOnWithStorage;
    for (const char* name : {"RetrieveItem", "SelectNum"}) SetShown(storageTf ? storageTf->find(name) : nullptr, on);
    if (on) SetTextAt(storageTf.get(), "SelectNum/Text", "0");
    else retrieveSelectItems.clear();
    PlayButtonSound();
}

void StorageUI::UpdateSelectedCountWithInventory() {
    // The number counts selected entries, not pieces: two stacks of 50 show 2.
    if (selectedModeOnWithInventory) SetTextAt(invenTf.get(), "SelectNum/Text", std::to_string(storeSelectItems.size()));
}

void StorageUI::UpdateSelectedCountWithStorage() {
    if (selectedModeOnWithStorage) SetTextAt(storageTf.get(), "SelectNum/Text", std::to_string(retrieveSelectItems.size()));
}

void StorageUI::SetAllFocusOffWithInventory() {
    const InventoryManager* bag = Bag();
    // Taking the smaller of cell count and held count keeps the loop inside the vector, and a
    // missing bag gives no cells to visit.
    const std::size_t n = std::min(invenGrid.iconObjs.size(), static_cast<std::size_t>(bag ? bag->GetCurInvenNum() : 0));
    for (std::size_t i = 0; i < n; ++i)
        if (rt::GameObject* cell = invenGrid.iconObjs[i].get()) SetShown(cell->find("Focus"), false);
}

void StorageUI::SetAllFocusOffWithStorage() {
    const StorageManager* storage = Storage();
    // Same bound as for the bag, using the number of entries on the current page.
    const std::size_t n =
        std::min(storageGrid.iconObjs.size(), static_cast<std::size_t>(storage ? storage->GetNowSelectedCurInvenNum() : 0));
    for (std::size_t i = 0; i < n; ++i)
        if (rt::GameObject* cell = storageGrid.iconObjs[i].get()) SetShown(cell->find("Focus"), false);
}

// Redraws every mark from the selection list. A cell shows whichever entry iconNum gives it, so
// the mark has to follow the entry and not the cell's position.
void StorageUI::AllChangeFocusItemsWithInventory() {
    if (!selectedModeOnWithInventory) return;
    for (std::size_t i = 0; i < invenGrid.iconObjs.size(); ++i) {
        rt::GameObject* cell = invenGrid.iconObjs[i].get();
        if (!cell) continue;
        // A cell without an index gets a null entry, which turns its mark off.
        const Entry entry = i < invenGrid.iconNum.size() ? BagEntry(invenGrid.iconNum[i]) : nullptr;
        SetShown(cell->find("Focus"), entry && Holds(storeSelectItems, entry.get()));
    }
}

void StorageUI::AllChangeFocusItemsWithStorage() {
    if (!selectedModeOnWithStorage) return;
    for (std::size_t i = 0; i < storageGrid.iconObjs.size(); ++i) {
        rt::GameObject* cell = storageGrid.iconObjs[i].get();
        if (!cell) continue;
        // The index refers to the current page here, so PageEntry resolves it instead of BagEntry.
        const Entry entry = i < storageGrid.iconNum.size() ? PageEntry(storageGrid.iconNum[i]) : nullptr;
        SetShown(cell->find("Focus"), entry && Holds(retrieveSelectItems, entry.get()));
    }
}

// Sets the mark of one entry by searching the grid for the cell that shows it. If no cell shows
// the entry, nothing changes on screen, although the selection list may still hold it.
void StorageUI::ShowFocus(const ItemGrid& grid, const ItemInfo* entry, bool on, bool bagSide) {
    for (std::size_t i = 0; i < grid.iconObjs.size() && i < grid.iconNum.size(); ++i) {
        const Entry at = bagSide ? BagEntry(grid.iconNum[i]) : PageEntry(grid.iconNum[i]);
        if (at.get() != entry) continue;
        if (rt::GameObject* cell = grid.iconObjs[i].get()) SetShown(cell->find("Focus"), on);
    }
}

// ---------------------------------------------------------------- selecting

void StorageUI::SelectOnSide(const Entry& entry, std::vector<Entry>& list, bool toStorage, int cell) {
    (void)cell;
    if (!entry) return;
    const bool bagSide = toStorage;
    const ItemGrid& grid = bagSide ? invenGrid : storageGrid;
    const auto at = std::find(list.begin(), list.end(), entry);
    // Picking a selected entry again removes it. No room test is needed, since a smaller selection
    // never needs more slots.
    if (at != list.end()) {
        list.erase(at);
        ShowFocus(grid, entry.get(), false, bagSide);
    } else {
        // The entry is added only for the measurement and taken out again, so a refusal leaves the
        // list as it was. The whole list is measured because entries of the same id share room.
        list.push_back(entry);
        const int need = CalculateTotalRequiredSlots(list, toStorage);
        list.pop_back();
        int capacity = 0;
        int used = 0;
        if (toStorage) {
            const StorageManager* storage = Storage();
            capacity = storage ? storage->GetNowSelectedMaxInvenNum() : 0;
            used = storage ? storage->GetNowSelectedCurInvenNum() : 0;
        } else {
            const InventoryManager* bag = Bag();
            capacity = bag ? bag->GetMaxInvenNum() : 0;
            used = bag ? bag->GetCurInvenNum() : 0;
        }
        // An exact fit is allowed: with capacity 50 and 48 used, a need of 2 passes and 3 is
        // refused. The refusal returns before the count update and the button sound.
        if (capacity < used + need) {
            PlayErrorSound();
            return;
        }
        list.push_back(entry);
        ShowFocus(grid, entry.get(), true, bagSide);
    }
    if (toStorage) UpdateSelectedCountWithInventory();
    else UpdateSelectedCountWithStorage();
    PlayButtonSound();
}

// Each press switches between selecting and clearing. Selecting goes through the grid in order and
// takes every entry of an enabled kind that still fits, keeping entries already picked by hand.
void StorageUI::ClickSelectAll() {
    if (!selectedModeOnWithInventory) return;
    ++selectAllCount;
    selectAllOn = !selectAllOn;
    if (!selectAllOn) {
        SetAllFocusOffWithInventory();
        storeSelectItems.clear();
    } else {
        const StorageManager* storage = Storage();
        const int capacity = storage ? storage->GetNowSelectedMaxInvenNum() : 0;
        const int used = storage ? storage->GetNowSelectedCurInvenNum() : 0;
        for (std::size_t i = 0; i < invenGrid.iconNum.size(); ++i) {
            const Entry entry = BagEntry(invenGrid.iconNum[i]);
            // Entries already in the list are skipped, because adding one twice would count its
            // pieces twice in the room test.
            if (!entry || Holds(storeSelectItems, entry.get())) continue;
            const int kind = KindOf(*entry);
            if (kind < 0 || !autoSelectItemTypes[static_cast<std::size_t>(kind)]) continue;
            storeSelectItems.push_back(entry);
            const int need = CalculateTotalRequiredSlots(storeSelectItems, true);
            storeSelectItems.pop_back();
            // Goes on to the next entry instead of stopping, since a later one may need no slot.
            // On a full page a sword needs 1 and is passed over, while potions that fit into an
            // existing stack need 0 and are taken.
            if (used + need > capacity) continue;
            storeSelectItems.push_back(entry);
            // The entry stays selected even when it has no cell to mark.
            if (i < invenGrid.iconObjs.size())
                if (rt::GameObject* cell = invenGrid.iconObjs[i].get()) SetShown(cell->find("Focus"), true);
        }
    }
    UpdateSelectedCountWithInventory();
    PlayButtonSound();
}

void StorageUI::RefreshKindToggle(int n) {
    rt::GameObject* toggle = selectItemTypePanelObj ? selectItemTypePanelObj->find(std::to_string(n)) : nullptr;
    if (!toggle) return;
    // The index is not checked here; both callers pass 0 to kKindNum - 1.
    const bool on = autoSelectItemTypes[static_cast<std::size_t>(n)];
    // The settings screen's switch pictures.
    if (rt::Image* image = rt::findComponent<rt::Image>(*toggle, "Toggle"))
        image->setSprite(rt::Art::sprite(on ? "Images/UI/Toggle_On" : "Images/UI/Toggle_Off"));
}

void StorageUI::ClickSelectItemTypePanelOn(bool on) {
    if (!invenTf) FindWidgets();
    // The button that opens the panel is hidden while the panel is open and comes back when it
    // closes.
    SetShown(selectItemTypeObj.get(), !on);
    SetShown(selectItemTypePanelObj.get(), on);
    // The toggles were built with the off picture, so their pictures are brought in line with the
    // stored choices on opening.
    if (on)
        for (int n = 0; n < kKindNum; ++n) RefreshKindToggle(n);
    PlayButtonSound();
}

void StorageUI::ClickSelectItemType(int n) {
    if (n < 0 || n >= kKindNum) return;
    // A select-all made under the old kinds no longer matches the toggles, so it is undone,
    // including any entries picked by hand. The next press of select-all then selects afresh.
    if (selectAllOn) {
        selectAllOn = false;
        SetAllFocusOffWithInventory();
        storeSelectItems.clear();
        UpdateSelectedCountWithInventory();
    }
    auto& kind = autoSelectItemTypes[static_cast<std::size_t>(n)];
    kind = !kind;
    // Each kind has its own key, the prefix followed by its number, and is written as soon as it
    // changes.
    rt::SecurePrefs::setBool(kSelectStorageKey + std::to_string(n), kind);
    RefreshKindToggle(n);
    PlayButtonSound();
}

// ---------------------------------------------------------------- moves

void StorageUI::AfterTransfer(int id, bool retrieved) {
    // The type is asked for only when the id is defined; other ids count as Unknown and skip the
    // quick slot step.
    const ItemInfo::ItemType type = ItemInfo::IsDefinedItem(id) ? ItemInfo::GetItemType(id) : ItemInfo::ItemType::Unknown;
    if (type == ItemInfo::ItemType::UsingItem) {
        if (InventoryUI* inventory = Inventory()) {
            // A stored item, or one retrieved while the quick slots are full, only has its quick
            // slot number checked. A retrieved item with a slot still open goes through the same
            // call as a dropped item.
            if (!retrieved || inventory->QuickSlotIsSetFull()) inventory->CheckAndSetQuickItemNum(id);
            else inventory->SetQuickItemWithDropItem(id);
        }
    }
    if (id >= ItemInfo::kEvilStoneFirst && id <= ItemInfo::kEvilStoneLast) {
        // The count over the bag and every usable page, as the containers report it.
        if (QuestManager* quests = Quests()) {
            // The offset is split into groups of 13: offset 30 gives group 2 and position 4.
            const int k = id - ItemInfo::kEvilStoneFirst;
            quests->SetQuestCurNum(k / 13, k % 13, QuestManager::QuestType::gettedEvilStone, quests->GetTotalEvilStoneNum(id));
        }
    } else if (id >= kTicketFirst && id <= kTicketLast) {
        // The dungeon system is looked up on the same game object as this screen, and the step is
        // skipped if it is absent.
        if (DungeonGenerationSystem* dungeon = gameObject().getComponent<DungeonGenerationSystem>())
            dungeon->GoddessNpcMarkCheckAndSet();
    }
}

void StorageUI::ClickStoreItems() {
    if (!selectedModeOnWithInventory) return;
    ++storeItemsCount;
    StorageManager* storage = Storage();
    InventoryManager* bag = Bag();
    if (!storage || !bag) return;
    if (!storeSelectItems.empty()) {
        const int free = storage->GetNowSelectedMaxInvenNum() - storage->GetNowSelectedCurInvenNum();
        // Room is tested again for the whole selection, because it was last measured when entries
        // were picked. On refusal the mode and the selection stay on, so the player can deselect
        // some.
        if (free < CalculateTotalRequiredSlots(storeSelectItems, true)) {
            Toast(kTextTable, "StorageIsFull", 2);
            PlayErrorSound();
            return;
        }
        // One sound per entry, at most three: a single item plays it once, ten items play it three
        // times.
        for (std::size_t i = 0; i < std::min<std::size_t>(storeSelectItems.size(), 3); ++i) PlayButtonSound();
        std::vector<int> moved;
        {
            // The inner braces end the save scope before the follow-up work and the redraw below.
            rt::SaveScope scope;
            // Goes from the last picked entry to the first.
            for (auto it = storeSelectItems.rbegin(); it != storeSelectItems.rend(); ++it) {
                const Entry entry = *it;
                // The entry must still be in the bag and its removal must succeed before the page
                // receives it. Adding it after a failed removal would leave the item in both
                // containers.
                if (!entry || bag->GetItemInfoIndex(entry.get()) < 0 || !bag->DeleteItem(entry.get())) continue;
                storage->GetItem(entry);
                moved.push_back(entry->id());
            }
        }
        // Runs once all moves are done, so totals such as the quest count see the final contents
        // and not a state halfway through.
        for (int id : moved) AfterTransfer(id, false);
        SettingInventoryIconObjects();
        SettingStorageIconObjects();
        SetItemCount();
        SetStorageCount();
    }
    // The marks go off first, because leaving the mode clears the list but does not touch them. An
    // empty selection arrives here directly, so the button then just ends the mode.
    SetAllFocusOffWithInventory();
    SetSelectedModeWithInventory();
}

// The mirror of ClickStoreItems, from the current page to the bag: same room test, same order of
// removal before adding, and the same exit through the mode's toggle.
void StorageUI::ClickRetrieveItems() {
    if (!selectedModeOnWithStorage) return;
    StorageManager* storage = Storage();
    InventoryManager* bag = Bag();
    if (!storage || !bag) return;
    if (!retrieveSelectItems.empty()) {
        const int free = bag->GetMaxInvenNum() - bag->GetCurInvenNum();
        // Room is measured against the bag and its stack limit this time, and a refusal again
        // keeps the selection.
        if (free < CalculateTotalRequiredSlots(retrieveSelectItems, false)) {
            Toast(kInventoryTable, "InventoryIsFull", 2);
            PlayErrorSound();
            return;
        }
        for (std::size_t i = 0; i < std::min<std::size_t>(retrieveSelectItems.size(), 3); ++i) PlayButtonSound();
        std::vector<int> moved;
        {
            rt::SaveScope scope;
            for (auto it = retrieveSelectItems.rbegin(); it != retrieveSelectItems.rend(); ++it) {
                const Entry entry = *it;
                // As when storing, an entry that has left the page or cannot be removed is skipped
                // and gets no follow-up.
                if (!entry || storage->GetItemInfoIndex(entry.get()) < 0 || !storage->DeleteItem(entry.get())) continue;
                bag->GetItem(entry, false);
                moved.push_back(entry->id());
            }
        }
        // Passing true lets a retrieved usable item take an open quick slot.
        for (int id : moved) AfterTransfer(id, true);
        SettingInventoryIconObjects();
        SettingStorageIconObjects();
        SetItemCount();
        SetStorageCount();
    }
    SetAllFocusOffWithStorage();
    SetSelectedModeWithStorage();
}

// Moves the single item of the detail popup. nowSelectType 1 means it came from the bag and goes
// to the page; any other value means the opposite direction.
void StorageUI::StorageFunctionThisItem() {
    StorageManager* storage = Storage();
    InventoryManager* bag = Bag();
    InventoryUI* inventory = Inventory();
    const bool toStorage = nowSelectType == 1;
    const Entry entry = toStorage ? BagEntry(nowSelectItem) : PageEntry(nowSelectItem);
    // Shared ending for a completed move and for a missing item: it closes the detail popup and
    // refreshes both counts.
    const auto finish = [&] {
        if (inventory) inventory->CancelItemDetailPopup();
        itemDetailPopupOn = false;
        SetItemCount();
        SetStorageCount();
    };
    if (!entry || !storage || !bag) {
        PlayErrorSound();
        finish();
        return;
    }
    PlayButtonSound();
    // The refusals return without finish(), so the detail popup stays open and a smaller number
    // can be chosen.
    const auto refuse = [&] {
        if (toStorage) Toast(kTextTable, "StorageIsFull", 2);
        else Toast(kInventoryTable, "InventoryIsFull", 2);
    };
    if (entry->IsEquipment()) {
        // Equipment does not stack, so it needs a free slot and the full test is enough.
        if (toStorage ? storage->NowSelectedStorageIsFull() : bag->IsFull()) {
            refuse();
            return;
        }
        {
            rt::SaveScope scope;
            if (toStorage ? bag->DeleteItem(entry.get()) : storage->DeleteItem(entry.get())) {
                if (toStorage) storage->GetItem(entry);
                else bag->GetItem(entry, false);
            }
        }
    } else {
        const int count = InventoryManager::GetEntryCount(*entry);
        // The chosen number is capped at what the stack holds: 10 chosen from a stack of 7 moves
        // 7, which then counts as the whole stack.
        const int move = std::min(selectOneItemNum, count);
        const std::int64_t room = toStorage ? GetStoragePossibleItemNum(*entry) : GetInventoryPossibleItemNum(*entry);
        if (move < 1 || room < move) {
            refuse();
            return;
        }
        {
            rt::SaveScope scope;
            if (move < count) {
                // Part of the stack: the source keeps the rest, the target takes a new stack.
                if (entry->UseItemNumber(count, move)) {
                    // The new stack is made only after the source gave up its pieces. Moving 5 of
                    // 20 leaves 15 behind and creates a stack of 5 with the same id and level.
                    ItemInfo part;
                    part.SettingItem(entry->GetItemLevel(), entry->id(), move);
                    if (toStorage) {
                        storage->GetItem(part);
                        // The source entry was reduced in place and not removed through its
                        // container, so the container is saved explicitly, inside the same scope.
                        // The other direction does the same for the page.
                        bag->SaveInventory(false);
                    } else {
                        bag->GetItem(part, false);
                        storage->SaveStorage(storage->GetNowSelectedStorageNum(), false);
                    }
                }
            } else if (toStorage ? bag->DeleteItem(entry.get()) : storage->DeleteItem(entry.get())) {
                // The whole stack moves as the same entry, and only if its removal from the source
                // succeeded.
                if (toStorage) storage->GetItem(entry);
                else bag->GetItem(entry, false);
            }
        }
    }
    // Both grids are rebuilt before the popup closes, as either move changes what the source and
    // the target show.
    SettingInventoryIconObjects();
    SettingStorageIconObjects();
    finish();
}

}  // namespace game
