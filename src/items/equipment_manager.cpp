/*
 * Changes what is worn and keeps the option totals, weapon skills, demon set bonuses and saved
 * file in step with it. EquipItem does its checks before it moves an item between the bag and the
 * current preset's list; a successful equip or take-off ends in FinishChange, which updates the
 * skills and bonuses and asks for a save. Entries stand in no fixed slot order, so a slot is found
 * by scanning the list. The totals follow the current list, so the list or nowPresetNum has to
 * change before SetItemOption runs. Operations that touch several stores hold a save scope so that
 * their writes go out together.
 */
#include "items/equipment_manager.h"

#include <iterator>
#include <utility>

#include "artifacts/artifact_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "player/player_lookup.h"
#include "screens/upgrade_item_ui.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using Slot = EquipmentManager::EquipmentSlot;
using EType = ItemInfo::EquipmentType;

constexpr int ToInt(Slot s) { return static_cast<int>(s); }

// The weapon-skill slot a weapon slot feeds; -1 for the other slots.
constexpr int SkillSlotOf(Slot s) {
    // Weapon2 has the value 9, apart from Weapon0 and Weapon1 (1 and 2), so the skill slot cannot
    // be computed by subtracting from the slot value.
    switch (s) {
        case Slot::Weapon0: return 0;
        case Slot::Weapon1: return 1;
        case Slot::Weapon2: return 2;
        default: return -1;
    }
}

// The index of the first entry of `list` worn in `slot`; -1 when none.
int EntryIndex(const EquipmentManager::Preset& list, Slot slot) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].equipSlot == ToInt(slot)) return static_cast<int>(i);
    return -1;
}

// A separate object with the same contents: later changes to the original do not reach the copy,
// and pointer comparisons tell the two apart.
std::shared_ptr<ItemInfo> CopyOf(const ItemInfo& item) { return std::make_shared<ItemInfo>(item.ItemInfoClone()); }

}  // namespace

EquipmentManager::EquipmentManager() = default;

// ---------------------------------------------------------------------------------------------
// Lifecycle

void EquipmentManager::awake() {
    RegisterModelUiTemplates();
    Skills();
    Bag();
    Player();
    Controller();
}

void EquipmentManager::start() {
    rt::SaveScope scope;  // the start's sword and its file: one commit
    ResetModel();
    // The weapon count comes first because the third skill slot below depends on it. The load then
    // sets the current preset and its entries, on which the basic sword test rests.
    SetWeaponNumber();
    LoadEquipment();

    SkillManager* skills = Skills();
    if (IsEquipped(EquipmentSlot::Weapon0)) {
        if (skills) skills->SetSkill(0);
    } else if (nowPresetNum == 0) {
        // Preset 0 never starts without a main weapon: a new basic sword on every such start.
        auto sword = std::make_shared<ItemInfo>();
        sword->SettingBasicNormalSword();
        // The sword goes straight into the list because EquipItem accepts only an item that is
        // already in the bag.
        CurrentList().emplace_back(sword, ToInt(EquipmentSlot::Weapon0));
        SetItemOption(sword.get());
        if (skills) skills->SetSkill(0);
        RequestSave();
    }
    if (skills && IsEquipped(EquipmentSlot::Weapon1)) skills->SetSkill(1);
    if (skills && weaponNum > 2 && IsEquipped(EquipmentSlot::Weapon2)) skills->SetSkill(2);
    ChangePlayerModelWeapon(0, false);
    // Set once the lists are loaded and the sword is in place, just before the first refresh, so
    // that refresh counts the final starting gear.
    demonSetsReady = true;
    RefreshDemonSetBonuses();
}

void EquipmentManager::lateUpdate() { RefreshDemonSetBonuses(); }

// ---------------------------------------------------------------------------------------------
// Queries

const ItemInfo* EquipmentManager::GetItemInfoWithEquipSlot(EquipmentSlot slot) const {
    return GetItemWithEquipSlot(slot).get();
}

EquipmentManager::ItemPtr EquipmentManager::GetItemWithEquipSlot(EquipmentSlot slot) const {
    // None and End are not places to wear an item, so an entry carrying one of these values is not
    // handed out.
    if (slot == EquipmentSlot::None || slot == EquipmentSlot::End) return nullptr;
    const int i = EntryIndex(CurrentPreset(), slot);
    return i < 0 ? nullptr : CurrentPreset()[static_cast<std::size_t>(i)].itemInfo;
}

ItemInfo::EquipmentType EquipmentManager::AcceptedType(EquipmentSlot slot) {
    switch (slot) {
        case Slot::Weapon0:
        case Slot::Weapon1:
        case Slot::Weapon2: return EType::Weapon;
        case Slot::Armor: return EType::Armor;
        case Slot::Head: return EType::Head;
        case Slot::Shoes: return EType::Shoes;
        case Slot::Ring0:
        case Slot::Ring1: return EType::Ring;
        case Slot::Necklace: return EType::Necklace;
        case Slot::Earring: return EType::Earring;
        default: return EType::None;
    }
}

bool EquipmentManager::FitsEquipmentSlot(EquipmentSlot slot, const ItemInfo* item) {
    if (!item || item->GetItemType() != ItemInfo::ItemType::Equipment) return false;
    // AcceptedType answers None for a number outside the wear slots, so without this check an item
    // of equipment type None would fit such a slot.
    if (!IsWearSlot(ToInt(slot))) return false;
    return item->GetItemEquipmentType() == AcceptedType(slot);
}

// Picks the lowest free slot for the types that have several. Every other type gets None even when
// its slot is empty, so None does not by itself mean that the slot is taken.
EquipmentManager::EquipmentSlot EquipmentManager::GetEquipPossibleSlot(ItemInfo::EquipmentType type) const {
    switch (type) {
        case EType::Weapon:
            if (!IsEquipped(EquipmentSlot::Weapon0)) return EquipmentSlot::Weapon0;
            if (!IsEquipped(EquipmentSlot::Weapon1)) return EquipmentSlot::Weapon1;
            if (weaponNum > 2 && !IsEquipped(EquipmentSlot::Weapon2)) return EquipmentSlot::Weapon2;
            return EquipmentSlot::None;
        case EType::Ring:
            if (!IsEquipped(EquipmentSlot::Ring0)) return EquipmentSlot::Ring0;
            if (!IsEquipped(EquipmentSlot::Ring1)) return EquipmentSlot::Ring1;
            return EquipmentSlot::None;
        default: return EquipmentSlot::None;
    }
}

bool EquipmentManager::IsAnySlotOfTypeEquipped(ItemInfo::EquipmentType type) const {
    switch (type) {
        case EType::Weapon:
            return IsEquipped(EquipmentSlot::Weapon0) || IsEquipped(EquipmentSlot::Weapon1) ||
                   IsEquipped(EquipmentSlot::Weapon2);
        case EType::Ring: return IsEquipped(EquipmentSlot::Ring0) || IsEquipped(EquipmentSlot::Ring1);
        case EType::Armor: return IsEquipped(EquipmentSlot::Armor);
        case EType::Head: return IsEquipped(EquipmentSlot::Head);
        case EType::Shoes: return IsEquipped(EquipmentSlot::Shoes);
        case EType::Necklace: return IsEquipped(EquipmentSlot::Necklace);
        case EType::Earring: return IsEquipped(EquipmentSlot::Earring);
        default: return false;
    }
}

// Answers the first match in list order, not slot order. A newly equipped item is appended, so
// with two rings worn the one put on earlier is found, even if it sits in Ring1.
const ItemInfo* EquipmentManager::GetItemInfoWithEquipType(ItemInfo::EquipmentType type) const {
    for (const EquipmentClass& e : CurrentPreset())
        if (e.itemInfo && e.itemInfo->GetItemEquipmentType() == type) return e.itemInfo.get();
    return nullptr;
}

int EquipmentManager::GetItemRarity(int n) const {
    // The range is checked before the cast; None and End pass it, find no item and also give 0.
    if (!IsKnownSlot(n)) return 0;
    const ItemInfo* item = GetItemInfoWithEquipSlot(static_cast<EquipmentSlot>(n));
    return item ? item->ThisItemRarity() : 0;
}

int EquipmentManager::GetEquipedArmorLevel() const {
    const ItemInfo* armor = GetItemInfoWithEquipSlot(EquipmentSlot::Armor);
    return armor ? armor->GetItemLevel() : 0;
}

// Only a stored 1 opens the third weapon slot; a missing key reads as 0 and gives 2 weapons.
void EquipmentManager::SetWeaponNumber() { weaponNum = rt::SecurePrefs::getInt(UsedSwordEmblemKey, 0) == 1 ? 3 : 2; }

// ---------------------------------------------------------------------------------------------
// Equipping

bool EquipmentManager::EquipItem(EquipmentSlot ePos, ItemPtr item) {
    if (!IsWearSlot(ToInt(ePos))) return false;
    InventoryManager* bag = Bag();
    if (!bag) return false;
    Preset& list = CurrentList();
    const int worn = EntryIndex(list, ePos);

    if (!item) {
        // Taking off needs a free place in the bag, unlike a swap, where the old item reuses the
        // place of the new one.
        if (worn < 0 || bag->IsFull()) return false;
        return TakeOff(ePos, static_cast<std::size_t>(worn));
    }
    if (!FitsEquipmentSlot(ePos, item.get())) return false;
    // The position is taken while the item is still in the bag, since the swap below writes the
    // old item to that index.
    const int bagIndex = bag->GetItemInfoIndex(item.get());
    if (bagIndex < 0) return false;

    rt::SaveScope scope;  // the bag's file and the equipment's file: one commit
    SkillManager* skills = Skills();
    if (worn >= 0) {
        // This shared pointer keeps the old item alive after its entry is erased, because its
        // options are recomputed afterwards.
        const ItemPtr old = list[static_cast<std::size_t>(worn)].itemInfo;
        const bool shift = ePos == EquipmentSlot::Weapon0 && EntryIndex(list, EquipmentSlot::Weapon1) < 0 &&
                           EntryIndex(list, EquipmentSlot::Weapon2) < 0;
        // If the bag does not give the item up, control falls to the plain swap below with the
        // list still untouched. When it does, a sword A in Weapon0 and a new sword B end as B in
        // Weapon0 and a copy of A in Weapon1.
        if (shift && bag->DeleteItem(item.get())) {
            // The old main weapon becomes the second weapon instead of going back to the bag.
            list.erase(list.begin() + worn);
            list.emplace_back(item, ToInt(EquipmentSlot::Weapon0));
            list.emplace_back(CopyOf(*old), ToInt(EquipmentSlot::Weapon1));
            SetItemOption(old.get());
            if (skills) skills->SetSkill(1);
        } else {
            // The old item takes the new one's place in the bag: order and count stay.
            bag->SetItemInfo(bagIndex, CopyOf(*old));
            bag->ClearNotificationAt(bagIndex);
            list.erase(list.begin() + worn);
            list.emplace_back(item, ToInt(ePos));
            // The old item may carry options that the new one lacks. Recomputing them after the
            // list has changed drops its share from those totals; FinishChange does the same for
            // the new item.
            SetItemOption(old.get());
            bag->SaveInventory(false);
        }
    } else {
        // The bag gives the item up before the list gains it, so a refusal returns with nothing
        // changed and the item is not held twice.
        if (!bag->DeleteItem(item.get())) return false;
        list.emplace_back(item, ToInt(ePos));
    }
    FinishChange(ePos, item.get());
    return true;
}

bool EquipmentManager::TakeOff(EquipmentSlot ePos, std::size_t worn) {
    rt::SaveScope scope;
    Preset& list = CurrentList();
    // A copy of the entry, not a reference: the erase below would leave a reference pointing at
    // another entry or past the end, and the put-back needs the original values.
    const EquipmentClass entry = list[worn];
    // The entry leaves first, so that what the bag checks on arrival sees the slot empty; a bag
    // that refuses the copy gets the entry back in its old place and nothing has changed.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(worn));
    InventoryManager* bag = Bag();
    if (!entry.itemInfo || !bag || !bag->GetItem(entry.itemInfo->ItemInfoClone(), false)) {
        rt::Log::warning("[Equipment] the bag refused the item taken off slot " + std::to_string(ToInt(ePos)) +
                         "; it stays worn");
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(worn), entry);
        return false;
    }
    // The totals are recomputed only after the bag has accepted the copy, so a refused take-off
    // leaves them as they were.
    SetItemOption(entry.itemInfo.get());
    FinishChange(ePos, nullptr);
    return true;
}

void EquipmentManager::FinishChange(EquipmentSlot ePos, const ItemInfo* equipped) {
    SkillManager* skills = Skills();
    // Armor, rings and the other non-weapon slots give -1 here and leave the weapon skills
    // untouched.
    const int sk = SkillSlotOf(ePos);
    if (equipped) {
        SetItemOption(equipped);
        TutorialManager::Raise(TutorialEvent::EquipmentEquipped);
        if (skills && sk >= 0) skills->SetSkill(sk);
    } else if (skills && sk >= 0) {
        skills->UnsetSkillAndEffects(sk, true);
    }
    RefreshDemonSetBonuses();
    RequestSave();
}

void EquipmentManager::SkillSlotsFollowWeapons(bool clearThirdWithoutSlot) {
    SkillManager* skills = Skills();
    if (!skills) return;
    for (EquipmentSlot s : {EquipmentSlot::Weapon0, EquipmentSlot::Weapon1, EquipmentSlot::Weapon2}) {
        const int sk = SkillSlotOf(s);
        if (sk == 2 && weaponNum <= 2) {
            if (clearThirdWithoutSlot) skills->UnsetSkillAndEffects(sk, true);
            continue;
        }
        if (IsEquipped(s)) skills->SetSkill(sk);
        else skills->UnsetSkillAndEffects(sk, true);
    }
}

void EquipmentManager::RequestSave() {
    // Counted before the save, so a request still counts when the unforced save writes nothing.
    ++equipmentSaveRequests;
    SaveEquipment(false);
}

// ---------------------------------------------------------------------------------------------
// Presets

void EquipmentManager::ChangePreset(int setNum) {
    if (setNum < 0 || setNum >= presetNum || setNum == nowPresetNum) return;
    rt::SaveScope scope;
    const int before = nowPresetNum;
    // The index changes before anything is refreshed, because the totals, the set counts and
    // IsEquipped all read the current preset through it.
    nowPresetNum = setNum;
    // The artifacts' bonuses follow the new preset's main artifact; the demon sets count it.
    if (ArtifactManager* artifacts = Artifacts()) artifacts->RefreshEquipmentPresetBonuses();
    RefreshDemonSetBonuses();
    rt::SecurePrefs::setInt(NowPresetNumKey, setNum);

    // Every total that an item of either preset touches ends computed over the new preset.
    for (int p : {before, setNum})
        for (const EquipmentClass& e : equipItemInfos[static_cast<std::size_t>(p)])
            if (e.itemInfo && IsKnownSlot(e.equipSlot)) SetItemOption(e.itemInfo.get());

    SkillSlotsFollowWeapons(false);
    ChangePlayerModelWeapon(0, false);
}

int EquipmentManager::ChangePossibleOtherPreset() const {
    for (int step : {1, 2}) {
        // The search wraps round: from preset 1 it tries 2 and then 0, and from preset 2 it tries
        // 0 and then 1. The result is -1 when both other presets are empty.
        const int p = (nowPresetNum + step) % presetNum;
        if (!equipItemInfos[static_cast<std::size_t>(p)].empty()) return p;
    }
    return -1;
}

bool EquipmentManager::DeleteAndCreateNewItemInfoWithJewel(EquipmentSlot eSlot, const ItemInfo* originInfo,
                                                           const ItemPtr& newInfo) {
    if (!newInfo || eSlot == EquipmentSlot::None || eSlot == EquipmentSlot::End) return false;
    Preset& list = CurrentList();
    const int i = EntryIndex(list, eSlot);
    // The comparison is by object, not by contents, so a caller holding an item that has since
    // left the slot is refused and the list stays as it is.
    if (i < 0 || list[static_cast<std::size_t>(i)].itemInfo.get() != originInfo) return false;
    list.erase(list.begin() + i);
    // The replacement keeps the slot but moves to the end of the list. Neither the totals nor the
    // file are updated here.
    list.emplace_back(newInfo, ToInt(eSlot));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Upgrade queries

bool EquipmentManager::GetUpgradePossibleEquipment() const {
    const UpgradeItemUI* upgrade = gameObject().getComponent<UpgradeItemUI>();
    if (!upgrade) return false;
    // Slot values run from 1 to 10, so this loop also reaches Weapon2 (9) and the earring (10),
    // which lie beyond the rings.
    for (int s = ToInt(EquipmentSlot::Weapon0); s < equipNum; ++s) {
        const auto slot = static_cast<EquipmentSlot>(s);
        if (slot == EquipmentSlot::Ring0 || slot == EquipmentSlot::Ring1) continue;
        const ItemInfo* item = GetItemInfoWithEquipSlot(slot);
        if (item && upgrade->CheckItemPossible(*item)) return true;
    }
    return false;
}

bool EquipmentManager::GetUpgradePossibleWeapon() const { return GetFirstUpgradableWeaponInfo() != nullptr; }

const ItemInfo* EquipmentManager::GetFirstUpgradableWeaponInfo() const {
    const UpgradeItemUI* upgrade = gameObject().getComponent<UpgradeItemUI>();
    if (!upgrade) return nullptr;
    for (EquipmentSlot s : {EquipmentSlot::Weapon0, EquipmentSlot::Weapon1, EquipmentSlot::Weapon2}) {
        const ItemInfo* item = GetItemInfoWithEquipSlot(s);
        if (item && upgrade->CheckItemPossible(*item)) return item;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Neighbours

EquipmentManager::Preset& EquipmentManager::CurrentList() {
    // The index is not checked here, so nowPresetNum has to stay within 0..2; ChangePreset turns
    // away other values before storing one.
    return equipItemInfos[static_cast<std::size_t>(nowPresetNum)];
}

SkillManager* EquipmentManager::Skills() { return awoken() ? CachedSibling(*this, skillManager) : nullptr; }
InventoryManager* EquipmentManager::Bag() { return awoken() ? CachedSibling(*this, inventoryManager) : nullptr; }
PlayerInfo* EquipmentManager::Player() { return awoken() ? FindPlayerInfo(scene(), pInfo) : nullptr; }
CharController* EquipmentManager::Controller() {
    if (!awoken()) return nullptr;
    // The controller belongs to the player's object and not to this component's host, so it is
    // searched for in the scene by name and then cached.
    if (!charController) charController = rt::findComponent<CharController>(scene(), "Player");
    return charController.get();
}
ArtifactManager* EquipmentManager::Artifacts() const {
    return awoken() ? CachedSibling(*this, demonSetArtifactManager) : nullptr;
}

}  // namespace game
