// The detail popup's actions on the shown item: equip, use, release, drop and lock.
#include <algorithm>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "effects/effect_manager.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "monsters/monster_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/data/format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/player_lookup.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "screens/screen_lookups.h"
#include "screens/storage_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"

namespace game {

namespace {

using ScreenLookups::ScreenOn;

using Item = ItemInfo::Item;
using Slot = EquipmentManager::EquipmentSlot;

// Splits a stone's offset into the two indexes the quest call takes. Offset 28 gives 28 / 13 = 2
// and 28 % 13 = 2.
constexpr int kEvilStoneTowers = 13;
constexpr int kUnknownTokenFirst = static_cast<int>(Item::OtherWorldItem);
// The range is inclusive and spans ten consecutive ids from OtherWorldItem on, so it relies on the
// enum keeping those ids together.
constexpr int kUnknownTokenLast = kUnknownTokenFirst + 9;
constexpr int kSwordEmblem = static_cast<int>(Item::SwordEmblem);
constexpr int kBowEmblem = static_cast<int>(Item::BowEmblem);

// The room's corners are widened by these before a drop is brought inside, and an overshoot up
// to kMirrorReach is mirrored back instead of clamped.
constexpr float kRoomLowMargin = 0.5f;
constexpr float kRoomHighMargin = 1.5f;
constexpr float kMirrorReach = 2.0f;
constexpr float kDropJitter = 1.0f;

// A null root, a missing child and a child without a Text all give null, so a caller can pass an
// unchecked lookup straight in and test the result once.
rt::Text* TextOfChild(rt::GameObject* root, const char* path) {
    rt::GameObject* go = root ? root->find(path) : nullptr;
    return go ? go->getComponent<rt::Text>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- shared pieces

SoundEffectManager* InventoryUI::Sounds() const {
    // The manager is looked up on first need and the handle kept. While the handle is empty each
    // call searches again, so a button pressed before the manager exists does no harm to later
    // presses.
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    return soundEffectManager.get();
}

// Without a MessagePopupUI on the manager object the message is dropped silently. TARGET0 in the
// localized text is the place for an item name; with an empty target the text is shown as it
// stands.
void InventoryUI::ActionToast(const char* key, const std::string& target) {
    MessagePopupUI* toast = rt::findComponent<MessagePopupUI>(scene(), "GameManager");
    if (!toast) return;
    std::string text = LocalizationManager::GetLocalizedString(kTextTable, key);
    if (!target.empty()) text = rt::Format::replace(text, "TARGET0", target);
    toast->SetMessagePopup(text, 2);
}

// The reference is found again when it is empty, so this works before the popup has been filled
// once. p indexes the per-panel arrays directly and must be 0 for the main panel or 1 for the
// comparison.
rt::GameObject* InventoryUI::DetailLockButton(int p) {
    if (!itemDetailLockIcon[static_cast<std::size_t>(p)]) FindDetailPopup();
    return itemDetailLockIcon[static_cast<std::size_t>(p)].get();
}

rt::GameObject* InventoryUI::DetailItemBox(int p) {
    if (!itemDetailIconParent[static_cast<std::size_t>(p)]) FindDetailPopup();
    return itemDetailIconParent[static_cast<std::size_t>(p)].get();
}

// Used when the lock has just changed: besides swapping the picture it fires the animator's
// trigger. SetDetailLock sets the same picture without the animation when a panel is merely
// filled.
void InventoryUI::ShowLockState(int p, bool locked) {
    rt::GameObject* button = DetailLockButton(p);
    if (!button) return;
    if (rt::Image* image = button->getComponent<rt::Image>()) image->setSprite(rt::Art::sprite(locked ? kLockIconPath : kUnlockIconPath));
    if (rt::Animator* animator = button->getComponent<rt::Animator>()) animator->setTrigger(kLockTrigger);
}

// Finds the holder of an item by its address and writes that holder alone. The bag is asked first,
// then the storage boxes, then the equipment, and the first match ends the search. The item must
// therefore be the held object itself; a copy of it would match nowhere and nothing would be
// saved.
void InventoryUI::SaveContainerOf(const ItemInfo& item) {
    if (InventoryManager* bag = Bag(); bag && bag->GetItemInfoIndex(&item) >= 0) {
        bag->SaveInventory(false);
        return;
    }
    if (StorageManager* storage = rt::findComponent<StorageManager>(scene(), "GameManager")) {
        for (int box = 0; box < StorageManager::maxStorageNum; ++box) {
            const auto& entries = storage->storageItemInfos[static_cast<std::size_t>(box)];
            // Addresses are compared because two entries may well have the same id and options,
            // and the wrong box would then be saved.
            const bool held = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == &item; });
            if (held) {
                storage->SaveStorage(box, false);
                return;
            }
        }
    }
    if (EquipmentManager* equipment = Equipment()) {
        // Every preset is searched, so an item worn in a preset other than the current one is
        // found as well.
        for (const auto& preset : equipment->equipItemInfos)
            for (const EquipmentClass& worn : preset)
                if (worn.itemInfo.get() == &item) {
                    equipment->SaveEquipment(false);
                    return;
                }
    }
    // A shop's own stock is kept by no file: nothing to write.
}

// ---------------------------------------------------------------- the use button

void InventoryUI::EquipThisItem() {
    // One button serves several screens. A shop that is open handles the press itself, with its
    // own selection, and nothing below runs. Otherwise touchInvenIcon decides: a bag item is used
    // or put on, and a slot's item is taken off. The status flags are tested in the same order as
    // in GetDisplayedItem, so that the button acts on the item the popup shows.
    if (nowShopStatus) {
        if (ShopUI* shop = ScreenOn<ShopUI>(*this)) shop->EquipThisItem();
        return;
    }
    if (nowDarkShopStatus) {
        if (DarkShopUI* shop = ScreenOn<DarkShopUI>(*this)) shop->EquipThisItem();
        return;
    }
    // The storage screen has no equip or use action, so the press ends here without a sound.
    if (nowStorageStatus) return;
    if (nowEventShopStatus) {
        if (EventShopUI* shop = ScreenOn<EventShopUI>(*this)) shop->EquipThisItem();
        return;
    }

    rt::SaveScope scope;
    SoundEffectManager* sounds = Sounds();
    InventoryManager* bag = Bag();
    EquipmentManager* equipment = Equipment();

    if (touchInvenIcon) {
        // The entry is read again after the bag may have taken it out, so this local handle has to
        // keep the item alive until the method ends.
        const InventoryManager::Entry entry = bag ? bag->GetItemInfo(nowSelectItem) : nullptr;
        if (entry && entry->GetItemType() == ItemInfo::ItemType::UsingItem) {
            const int id = entry->id();
            // The resurrection potion cannot be used by hand. Returning before UseInventoryItem
            // leaves its count untouched.
            if (id == kResurrectionPotionId) {
                ActionToast(kImpossibleUseKey, entry->GetItemName());
                return;
            }
            if (!bag->UseInventoryItem(entry)) {
                if (sounds) sounds->UseErrorSound();
            } else if (ItemInfo::IsOtherWorldTicket(id)) {
                // A used ticket closes the popup, the inventory panel and the option panel in
                // turn. The count and cell updates below are skipped because the widgets they
                // would write to are being closed.
                CancelItemDetailPopup();
                SetInventoryPanel(false);
                if (MainCenterUI* menu = CachedSibling(*this, mainCenterUI)) menu->SetOptionPanelOn(false);
                return;
            } else {
                // The bag takes the last unit's entry out and leaves its count as it was, so an
                // entry no longer in the bag has none left.
                const int left = bag->GetItemInfoIndex(entry.get()) >= 0 ? InventoryManager::GetEntryCount(*entry) : 0;
                // The popup's own number is refreshed first, while the popup is still open; the
                // branches below may close it.
                if (rt::Text* count = TextOfChild(DetailItemBox(0), "NumberArea/Text")) count->setText(std::to_string(std::max(left, 0)));
                const auto& cells = invenGrid.iconObjs;
                // nowSelectItemSortNum is a position in the grid and not an item id. Outside the
                // built cells it gives a null cell, which TextOfChild accepts, so the text update
                // is just skipped.
                rt::GameObject* cell = nowSelectItemSortNum >= 0 && nowSelectItemSortNum < static_cast<int>(cells.size())
                                           ? cells[static_cast<std::size_t>(nowSelectItemSortNum)].get()
                                           : nullptr;
                // A cell shows its number from two units up. With 3 left it reads "3", with 1 left
                // it is blank, and with 0 left the entry is gone and the whole grid has to be laid
                // out again.
                if (left > 1) {
                    if (rt::Text* t = TextOfChild(cell, "Text")) t->setText(std::to_string(left));
                } else if (left == 1) {
                    if (rt::Text* t = TextOfChild(cell, "Text")) t->setText("");
                } else {
                    CancelItemDetailPopup();
                    SettingInventoryIconObjects();
                    changeInvenItemOn = true;
                }
                // Some items close the popup on use even though units remain. The test for left >
                // 0 keeps this from closing it a second time after the empty case above has done
                // so.
                if (left > 0 && std::find(kUseClosesPopupIds.begin(), kUseClosesPopupIds.end(), id) != kUseClosesPopupIds.end()) {
                    CancelItemDetailPopup();
                    changeInvenItemOn = true;
                }
                // The quick slots are refreshed by id after the bag has changed, so that they show
                // the new count, also when the last unit is gone.
                CheckAndSetQuickItemNum(id);
                if (sounds) {
                    // Potion kinds 0 and 1 share the ordinary potion sound. Every other result,
                    // including that of an item which is no potion, takes the special one.
                    const int potion = ItemInfo::IsPotionType(id);
                    if (potion == 0 || potion == 1) sounds->UsePotionSound();
                    else sounds->UseSpecialPotionSound();
                }
            }
        } else if (entry && entry->IsEquipment()) {
            // Equipping needs a target slot chosen beforehand. Without one, or without the
            // manager, the press ends in the error sound and the bag stays as it is.
            if (equipSlot == Slot::None || !equipment) {
                if (sounds) sounds->UseErrorSound();
            } else {
                // A ring goes to the slot GetEquipPossibleSlot offers when that differs from the
                // chosen one. If Ring0 is chosen and Ring1 is offered, Ring1 is used; when None
                // comes back, the chosen slot stands and its ring is the one replaced.
                if (entry->GetItemEquipmentType() == ItemInfo::EquipmentType::Ring) {
                    const Slot free = equipment->GetEquipPossibleSlot(ItemInfo::EquipmentType::Ring);
                    if (free != Slot::None && free != equipSlot) equipSlot = free;
                }
                // EquipItem decides whether the change happens. The popup, grid and slot are
                // redrawn after it has succeeded, so a refusal leaves the screen as it was.
                if (!equipment->EquipItem(equipSlot, entry)) {
                    if (sounds) sounds->UseErrorSound();
                } else {
                    CancelItemDetailPopup();
                    SettingInventoryIconObjects();
                    ChangeEquipItemUI(equipSlot);
                    // A change of the first weapon also updates the player's model, and the
                    // Weapon1 slot is redrawn along with it.
                    if (equipSlot == Slot::Weapon0) {
                        equipment->ChangePlayerModelWeapon(0, false);
                        ChangeEquipItemUI(Slot::Weapon1);
                    }
                    if (sounds) sounds->UseEquipSound();
                    changeInvenItemOn = true;
                }
            }
        }
    } else if (selectEquipSlot != Slot::None) {
        // The item taken off has to go back into the bag, so a full bag is refused with a message
        // before the slot is touched.
        if (bag && bag->IsFull()) {
            ActionToast(kInventoryIsFullKey, {});
        } else if (equipment && equipment->EquipItem(selectEquipSlot, nullptr)) {
            CancelItemDetailPopup();
            SettingInventoryIconObjects();
            ChangeEquipItemUI(selectEquipSlot);
            if (selectEquipSlot == Slot::Weapon0) equipment->ChangePlayerModelWeapon(0, false);
        }
    }
    if (sounds) sounds->UseButtonSound();
}

// ---------------------------------------------------------------- the drop button

void InventoryUI::DropThisItem() {
    // Moves the selected bag entry to the floor. The order is a small transaction: the drop is
    // created first, then the entry is deleted, and a failed deletion takes the drop back. An item
    // is thus neither lost nor doubled when one of the two steps fails. The quick slots, emblem
    // keys and quest counts follow once both have succeeded.
    InventoryManager* bag = Bag();
    const InventoryManager::Entry entry = bag ? bag->GetItemInfo(nowSelectItem) : nullptr;
    if (!entry) return;
    SoundEffectManager* sounds = Sounds();
    // A locked item is refused before anything changes. The lock button's animation points the
    // player to the reason.
    if (entry->isLock) {
        ActionToast(kImpossibleDropLockItemKey, {});
        if (rt::GameObject* lock = DetailLockButton(0))
            if (rt::Animator* animator = lock->getComponent<rt::Animator>()) animator->setTrigger(kLockTrigger);
        return;
    }

    rt::SaveScope scope;
    const int id = entry->id();
    // The whole stack is dropped at once. Equipment counts as one piece, since its entry has no
    // unit count to read.
    const int count = entry->IsEquipment() ? 1 : InventoryManager::GetEntryCount(*entry);
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    // Without a player the room falls back to (0, 0), and RandomItemDropPosition then scatters the
    // drop around the origin.
    const rt::Vec2i room = player ? player->GetRoomPos() : rt::Vec2i{0, 0};
    const rt::Vec2 position = RandomItemDropPosition(room);
    EffectManager* effects = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (effects && effects->CreateDropItem_2(room, position, *entry, count, kDropDelay, false)) {
        if (!bag->DeleteItem(entry.get())) {
            effects->RollbackLastDropItem();
        } else {
            CancelItemDetailPopup();
            SettingInventoryIconObjects();
            if (entry->GetItemType() == ItemInfo::ItemType::UsingItem) {
                CheckAndSetQuickItemNum(id);
                // An emblem has a stored key besides its bag entry, so the key has to be cleared
                // when the emblem leaves the bag.
                if (id == kSwordEmblem) rt::SecurePrefs::setInt(InventoryManager::GetSwordEmblemKey, 0);
                if (id == kBowEmblem) rt::SecurePrefs::setInt(InventoryManager::GetBowEmblemKey, 0);
            } else if (id >= ItemInfo::kEvilStoneFirst && id <= ItemInfo::kEvilStoneLast) {
                // The stones held count over the bag and the open storage boxes, as every other
                // report of this quest does.
                if (QuestManager* quests = rt::findComponent<QuestManager>(scene(), "GameManager")) {
                    const int d = id - ItemInfo::kEvilStoneFirst;
                    // The total is asked for after the deletion, so the dropped stone is no longer
                    // among those counted in the bag.
                    quests->SetQuestCurNum(d / kEvilStoneTowers, d % kEvilStoneTowers, QuestManager::QuestType::gettedEvilStone,
                                           quests->GetTotalEvilStoneNum(id));
                }
            } else if (id >= kUnknownTokenFirst && id <= kUnknownTokenLast) {
                if (DungeonGenerationSystem* dungeon = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager"))
                    dungeon->GoddessNpcMarkCheckAndSet();
            }
        }
    }
    if (sounds) sounds->UseButtonSound();
    changeInvenItemOn = true;
}

// Brings one coordinate between lo and hi. A small overshoot is reflected, which keeps drops from
// piling up on the wall: with lo = 0 and hi = 10, -0.5 becomes 0.5 and 11 becomes 9. An overshoot
// of more than 2, such as -3, is set on the edge at 0. The range should be at least kMirrorReach
// wide, or a reflected value could pass the other edge.
float InventoryUI::DropAxisIntoRoom(float v, float lo, float hi) {
    if (v < lo) return lo - v > kMirrorReach ? lo : lo + (lo - v);
    if (v > hi) return v - hi > kMirrorReach ? hi : hi - (v - hi);
    return v;
}

// Picks a point within one unit of the player on each axis, then bends it back into the room. The
// two axes are handled apart, so a drop near a corner may be reflected on both.
rt::Vec2 InventoryUI::RandomItemDropPosition(rt::Vec2i room) {
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    const rt::Vec2 p = player ? player->gameObject().transform().position() : rt::Vec2{};
    const MonsterManager* monsters = rt::findComponent<MonsterManager>(scene(), "GameManager");
    const rt::Vec2 min = monsters ? monsters->GetRoomMinPos(room) : rt::Vec2{};
    const rt::Vec2 max = monsters ? monsters->GetRoomMaxPos(room) : rt::Vec2{};
    const float x = p.x + rt::Random::range(-kDropJitter, kDropJitter);
    const float y = p.y + rt::Random::range(-kDropJitter, kDropJitter);
    // Corners of (0, 0) and (0, 0) mean the room is not known: the drop stays by the player
    // rather than being pulled to the floor's origin.
    if (min == rt::Vec2{} && max == rt::Vec2{}) return {x, y};
    // Corners at x = 10 and x = 20 allow 9.5 to 21.5. A player at 21 with a jitter of 0.8 gives
    // 21.8, which is 0.3 too far and comes back as 21.2.
    return {DropAxisIntoRoom(x, min.x - kRoomLowMargin, max.x + kRoomHighMargin),
            DropAxisIntoRoom(y, min.y - kRoomLowMargin, max.y + kRoomHighMargin)};
}

// ---------------------------------------------------------------- the lock buttons

void InventoryUI::ChangeLockThisItem() {
    // Toggles the lock on the object GetDisplayedItem returns, then redraws the screen that shows
    // it and saves its holder. The item is changed in place, so the container sees the new state
    // without a copy being written back.
    SoundEffectManager* sounds = Sounds();
    ItemInfo* item = GetDisplayedItem();
    if (!item) {
        if (sounds) sounds->UseErrorSound();
        return;
    }
    rt::SaveScope scope;
    item->isLock = !item->isLock;
    ShowLockState(0, item->isLock);
    if (sounds) sounds->UseButtonSound();

    // The branches follow the order of GetDisplayedItem. On the shop and storage screens the
    // selection may lie in the bag, a box or a shop's stock, so SaveContainerOf has to find the
    // holder first.
    if (nowShopStatus) {
        if (ShopUI* shop = ScreenOn<ShopUI>(*this)) shop->SettingInventoryIconObjects();
        SaveContainerOf(*item);
    } else if (nowDarkShopStatus) {
        if (DarkShopUI* shop = ScreenOn<DarkShopUI>(*this)) shop->SettingInventoryIconObjects();
        SaveContainerOf(*item);
    } else if (nowStorageStatus) {
        if (StorageUI* storage = ScreenOn<StorageUI>(*this)) storage->SettingNowSelectPenelIconObjects();
        SaveContainerOf(*item);
    } else if (nowEventShopStatus) {
        if (EventShopUI* shop = ScreenOn<EventShopUI>(*this)) shop->SettingInventoryIconObjects();
        SaveContainerOf(*item);
    } else if (touchInvenIcon) {
        // Here the item is known to come from the bag, so the bag can be saved without a search.
        SettingInventoryIconObjects();
        if (InventoryManager* bag = Bag()) bag->SaveInventory(false);
    } else {
        ChangeEquipItemUI(selectEquipSlot);
        if (EquipmentManager* equipment = Equipment()) equipment->SaveEquipment(false);
    }
}

// The lock of the comparison panel. It works on equipSlot, the slot being compared, and not on
// selectEquipSlot, which belongs to an item opened from its slot.
void InventoryUI::ChangeLockThisLeftEquipItem() {
    EquipmentManager* equipment = Equipment();
    const EquipmentManager::ItemPtr item = equipment ? equipment->GetItemWithEquipSlot(equipSlot) : nullptr;
    if (!item) return;
    SoundEffectManager* sounds = Sounds();
    if (!item->IsEquipment()) {
        if (sounds) sounds->UseErrorSound();
        return;
    }
    rt::SaveScope scope;
    item->isLock = !item->isLock;
    ShowLockState(1, item->isLock);
    ChangeEquipItemUI(equipSlot);
    if (sounds) sounds->UseButtonSound();
    equipment->SaveEquipment(false);
}

}  // namespace game
