/*
 * Keeps the drops within reach in the first nowItemNumInRadar slots of itemInRadars, a vector
 * sized once in awake; the slots behind them stay blank. Trigger contacts add and remove entries,
 * while the routine started in awake runs CheckItems to drop dead ones and, without automatic
 * pick-up, to sort the rest. The pick-up takes entry 0, so the order of the list decides which
 * item goes next. Every change of the count ends in ReportReach, which calls the HUD only when the
 * answer differs from the last one sent.
 */
#include "effects/item_radar.h"

#include <string>
#include <utility>

#include "dungeon/plus_second_item.h"
#include "dungeon/slime_monster_regen_system.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/drop_item_info.h"
#include "effects/effect_file_helpers.h"
#include "hud/char_control_ui.h"
#include "hud/world_view_ui.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "settings/environment_set.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// An entry stops counting in two ways: its object or drop is gone, or the object lives on with an
// emptied record. Code that dereferences tf or info relies on this test having passed.
bool HoldsItem(const ItemRadar::ItemDistInfo& e) {
    const DropItemInfo* drop = e.info.get();
    return e.tf && drop && drop->GetItemInfo().ItemSetOk();
}

bool IsChest(const ItemInfo& item) { return item.GetItemInfo() == ItemInfo::Item::TreasureChest; }

bool IsChestEntry(const ItemRadar::ItemDistInfo& e) { return HoldsItem(e) && IsChest(e.info->GetItemInfo()); }

using effect_files::OnHost;

}  // namespace

std::string ItemRadar::PlateText(const ItemInfo& item) {
    const std::string name = item.GetItemName();
    if (item.GetItemType() == ItemInfo::ItemType::Equipment) return name;
    const int count = InventoryManager::GetEntryCount(item);
    return count > 1 ? name + " (" + std::to_string(count) + ")" : name;
}

void ItemRadar::awake() {
    // playerTf has to be set before awake runs. Without it the list keeps size zero, which
    // onTriggerEnter2D takes as the sign to ignore contacts.
    if (!playerTf) {
        gameObject().setActive(false);
        return;
    }
    charControlUI = rt::findComponent<CharControlUI>(scene(), "GameManager");
    autoSellRatingUI = rt::findComponent<AutoSellRatingUI>(scene(), "GameManager");
    inventoryManager = rt::findComponent<InventoryManager>(scene(), "GameManager");
    worldVIewUI = rt::findComponent<WorldVIewUI>(scene(), "GameManager");
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    itemInRadars.assign(static_cast<std::size_t>(maxItemNumInRadar), ItemDistInfo{});
    nowItemNumInRadar = 0;
    startRoutine("CheckLoopRoutine", CheckLoopRoutine());
}

void ItemRadar::start() { ChangeSmartDrop(); }

void ItemRadar::ChangeSmartDrop() {
    autoGetDropItem = EnvironmentSet::smartDrop();
    // The entries stay listed across the change, but the same list can give another answer: a lone
    // potion lights the button without automatic pick-up and not with it.
    ReportReach();
}

rt::Routine ItemRadar::CheckLoopRoutine() {
    while (true) {
        co_await rt::WaitForSeconds(kCheckInterval);
        CheckItems();
    }
}

float ItemRadar::DistanceTo(const rt::GameObject& obj) const {
    const rt::GameObject* me = playerTf.get();
    return me ? rt::Vec2::distance(me->transform().position(), obj.transform().position()) : 0.0f;
}

WorldVIewUI* ItemRadar::Plates() { return OnHost(scene(), "GameManager", worldVIewUI); }

void ItemRadar::ShowPlate(const rt::GameObject& obj, const ItemInfo& item) {
    if (WorldVIewUI* plates = Plates()) {
        const rt::Vec2 at = obj.transform().position();
        plates->SetDropItemTextUI(at.x, at.y, PlateText(item));
    }
}

bool ItemRadar::FrontIsChest() const {
    return nowItemNumInRadar > 0 && IsChestEntry(itemInRadars[0]);
}

bool ItemRadar::AnyChestListed() const {
    for (int i = 0; i < nowItemNumInRadar; ++i)
        if (IsChestEntry(itemInRadars[static_cast<std::size_t>(i)])) return true;
    return false;
}

// Needs i below nowItemNumInRadar. The later entries move up one place and keep their order, and
// the freed slot is blanked: removing entry 1 of 4 moves 2 and 3 to 1 and 2 and clears slot 3. A
// loop that removes must look at index i again, since the next entry now sits there.
void ItemRadar::RemoveEntryAt(int i) {
    for (int k = i; k + 1 < nowItemNumInRadar; ++k)
        itemInRadars[static_cast<std::size_t>(k)] = std::move(itemInRadars[static_cast<std::size_t>(k + 1)]);
    itemInRadars[static_cast<std::size_t>(nowItemNumInRadar - 1)] = ItemDistInfo{};
    --nowItemNumInRadar;
    if (nowItemNumInRadar == 0)
        if (WorldVIewUI* plates = Plates()) plates->DisableDropItemTextUI();
    ReportReach();
}

void ItemRadar::ReportReach() {
    // With automatic pick-up the whole list is searched, because newer drops are put in front and
    // can push a chest back from slot 0.
    const bool inReach = nowItemNumInRadar > 0 && (!autoGetDropItem || AnyChestListed());
    if (inReach == reportedInReach) return;
    reportedInReach = inReach;
    if (CharControlUI* ui = OnHost(scene(), "GameManager", charControlUI)) ui->SettingGetItemBt(inReach);
}

void ItemRadar::PressPickUp() {
    if (CharControlUI* ui = OnHost(scene(), "GameManager", charControlUI)) ui->ClickGetItemBt();
}

void ItemRadar::CheckItems() {
    for (int i = 0; i < nowItemNumInRadar;) {
        ItemDistInfo& e = itemInRadars[static_cast<std::size_t>(i)];
        if (!HoldsItem(e)) {
            RemoveEntryAt(i);
            continue;
        }
        if (!autoGetDropItem) e.dist = DistanceTo(*e.tf);
        ++i;
    }

    if (autoGetDropItem) {
        for (int i = 0; i < nowItemNumInRadar; ++i) {
            const ItemDistInfo& e = itemInRadars[static_cast<std::size_t>(i)];
            if (IsChestEntry(e)) ShowPlate(*e.tf, e.info->GetItemInfo());
        }
        // The counter runs from 0 to 7 and back to 0, and EnterItem resets it after its own press,
        // so a retry comes eight checks after that press. A chest in front blocks the press, since
        // entry 0 is what it would take.
        autoTimeChkCnt = (autoTimeChkCnt + 1) % kAutoRetryChecks;
        if (autoTimeChkCnt == 0 && nowItemNumInRadar > 0 && !FrontIsChest()) PressPickUp();
        return;
    }

    if (nowItemNumInRadar == 0) return;
    // Each slot in turn takes the nearest of the entries from it onward.
    for (int j = 0; j + 1 < nowItemNumInRadar; ++j)
        for (int k = j + 1; k < nowItemNumInRadar; ++k)
            if (itemInRadars[static_cast<std::size_t>(j)].dist > itemInRadars[static_cast<std::size_t>(k)].dist)
                std::swap(itemInRadars[static_cast<std::size_t>(j)], itemInRadars[static_cast<std::size_t>(k)]);
    // The removal loop above has just tested every entry, so the front one can be dereferenced
    // without another check.
    const ItemDistInfo& front = itemInRadars[0];
    ShowPlate(*front.tf, front.info->GetItemInfo());
}

rt::GameObject* ItemRadar::GetItemTfInRadar(int n) {
    if (n < 0 || n >= nowItemNumInRadar) return nullptr;
    const ItemDistInfo& e = itemInRadars[static_cast<std::size_t>(n)];
    if (HoldsItem(e)) return e.tf.get();
    // The call returns none even if a good entry has just moved into slot n; that one is found by
    // the next call.
    RemoveEntryAt(n);
    return nullptr;
}

// Every reason to refuse is tested before anything is changed, so after false the drop is
// untouched and EnterItem can go on to list it.
bool ItemRadar::TrySellOnEntry(DropItemInfo& drop) {
    const ItemInfo& item = drop.GetItemInfo();
    if (item.GetItemType() != ItemInfo::ItemType::Equipment || !drop.IsDroppedById()) return false;
    const AutoSellRatingUI* autoSell = OnHost(scene(), "GameManager", autoSellRatingUI);
    InventoryManager* bag = OnHost(scene(), "GameManager", inventoryManager);
    if (!autoSell || !bag || !autoSell->GetAutoSellRating(item.ThisItemRarity())) return false;

    // The sale and the slime run's tally work from this clone, so neither depends on what the
    // drop's record holds once ItemGetOkInitSetting and DisableItem have run.
    const ItemInfo copy = item.ItemInfoClone();
    if (drop.IsDungeonReward())
        if (auto* slime = rt::findComponent<SlimeMonsterRegenSystem>(scene(), SlimeMonsterRegenSystem::kObjectName))
            slime->AddEarnedItem(copy.id(), InventoryManager::GetEntryUnits(copy));
    drop.itemInfo.ItemGetOkInitSetting();
    drop.DisableItem();
    bag->QuickSellEquipmentItem(copy);
    if (SoundEffectManager* sounds = OnHost(scene(), "FxManager", soundEffectManager)) sounds->UseGoldSound();
    return true;
}

void ItemRadar::EnterItem(rt::GameObject& obj, DropItemInfo& drop) {
    tempInfo = drop.GetItemInfo().ItemInfoClone();
    if (!tempInfo.ItemSetOk()) return;
    if (TrySellOnEntry(drop)) return;
    const bool equipment = tempInfo.GetItemType() == ItemInfo::ItemType::Equipment;
    if (equipment && EnvironmentSet::smartDropOfRarity(tempInfo.ThisItemRarity()) == 0) return;
    // An object may hold one slot only: onTriggerExit2D removes the first match and stops, so a
    // second entry would stay behind after the item left reach.
    for (int i = 0; i < nowItemNumInRadar; ++i)
        if (itemInRadars[static_cast<std::size_t>(i)].tf.get() == &obj) return;

    if (!autoGetDropItem) {
        if (nowItemNumInRadar < maxItemNumInRadar) {
            ItemDistInfo& e = itemInRadars[static_cast<std::size_t>(nowItemNumInRadar)];
            e.tf = rt::Ref<rt::GameObject>(&obj);
            e.info = rt::Ref<DropItemInfo>(&drop);
            e.dist = DistanceTo(obj);
            ++nowItemNumInRadar;
            ReportReach();
        } else {
            // After a sort the last slot holds the farthest entry. If that is 1.4 away, a newcomer
            // at 0.9 takes its place and one at 1.4 is left out. The count does not change, so the
            // HUD needs no report.
            ItemDistInfo& last = itemInRadars[static_cast<std::size_t>(nowItemNumInRadar - 1)];
            const float d = DistanceTo(obj);
            if (!(last.dist > d)) return;
            last.tf = rt::Ref<rt::GameObject>(&obj);
            last.info = rt::Ref<DropItemInfo>(&drop);
            last.dist = d;
        }
        // Sorts and updates the plate at once instead of leaving the newcomer at the end until the
        // next timed check.
        CheckItems();
        return;
    }

    if (nowItemNumInRadar < maxItemNumInRadar) {
        // Runs from the back so that no entry is overwritten before it has moved: with three
        // listed, slot 2 goes to 3, 1 to 2 and 0 to 1, which frees slot 0.
        for (int k = nowItemNumInRadar; k > 0; --k)
            itemInRadars[static_cast<std::size_t>(k)] = std::move(itemInRadars[static_cast<std::size_t>(k - 1)]);
        ItemDistInfo& front = itemInRadars[0];
        front.tf = rt::Ref<rt::GameObject>(&obj);
        front.info = rt::Ref<DropItemInfo>(&drop);
        front.dist = DistanceTo(obj);
        ++nowItemNumInRadar;
        ReportReach();
        if (FrontIsChest()) ShowPlate(obj, tempInfo);
    }
    if (!FrontIsChest()) {
        PressPickUp();
        autoTimeChkCnt = 0;
    }
}

void ItemRadar::EnterTimePickup(rt::GameObject& obj) {
    PlusSecondItem* pickup = obj.getComponent<PlusSecondItem>();
    if (!pickup) return;
    auto* slime = rt::findComponent<SlimeMonsterRegenSystem>(scene(), SlimeMonsterRegenSystem::kObjectName);
    if (!slime) return;
    // The dungeon is looked up first, so without one the pick-up is not taken at all. From here on
    // a grant must end in either DisableItem or RestoreItem.
    const std::optional<PlusSecondItem::Grant> grant = pickup->TryGetItem();
    if (!grant) return;
    if (slime->ValidateAndAddTime(grant->seconds)) pickup->DisableItem(true);
    else pickup->RestoreItem();
}

void ItemRadar::onTriggerEnter2D(rt::Collider2D& other) {
    // EnterItem indexes the slots without a bounds check of its own, so contacts must wait until
    // awake has sized the vector.
    if (itemInRadars.empty()) return;
    rt::GameObject& obj = other.gameObject();
    if (other.compareTag(PlusSecondItem::kTag)) {
        EnterTimePickup(obj);
        return;
    }
    if (!other.compareTag(DropItemInfo::kTag)) return;
    if (DropItemInfo* drop = obj.getComponent<DropItemInfo>()) EnterItem(obj, *drop);
}

void ItemRadar::onTriggerExit2D(rt::Collider2D& other) {
    // Time pick-ups are never listed, so their leaving needs no work.
    if (!other.compareTag(DropItemInfo::kTag) || nowItemNumInRadar <= 0) return;
    const rt::GameObject* obj = &other.gameObject();
    for (int i = 0; i < nowItemNumInRadar; ++i) {
        if (itemInRadars[static_cast<std::size_t>(i)].tf.get() != obj) continue;
        RemoveEntryAt(i);
        return;
    }
}

}  // namespace game
