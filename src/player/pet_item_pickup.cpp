/*
 * Lets a pet pull in and collect dropped items through two triggers. The magnet and the collector
 * put each drop through JudgePetPickUp; the magnet only sets the drop moving, while the collector
 * sells it or puts it in the bag and then retires it. Time pickups skip that verdict and go to the
 * slime dungeon's clock instead. Verdicts are given only when something enters a trigger, and
 * Retrigger exists to bring about new entries.
 */
#include "player/pet_item_pickup.h"

#include <algorithm>
#include <cstdint>

#include "dungeon/plus_second_item.h"
#include "dungeon/slime_monster_regen_system.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/drop_item_info.h"
#include "hud/char_control_ui.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "settings/environment_set.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

template <class T>
T* OnHost(const rt::Component& self, std::string_view host, rt::Ref<T>& cache) {
    // Repeats the lookup only while the cache is empty, so a host missing during awake can still
    // be found later.
    if (!cache) cache = rt::findComponent<T>(self.scene(), host);
    return cache.get();
}

// The pet a trigger child belongs to: the child's parent.
rt::GameObject* PetOf(rt::GameObject& child) { return child.parent() ? child.parent() : &child; }

// Leaves the collider enabled whatever its state was before; an object without one is skipped.
void Toggle(rt::GameObject* obj) {
    rt::Collider2D* col = obj ? obj->getComponent<rt::Collider2D>() : nullptr;
    if (!col) return;
    col->setEnabled(false);
    col->setEnabled(true);
}

}  // namespace

bool BagHasRoomFor(const InventoryManager& bag, const ItemInfo& item) {
    if (!item.ItemSetOk() || !ItemInfo::IsDefinedItem(item.id())) return false;
    // Equipment takes one bag entry per piece, so one more entry must fit.
    if (item.IsEquipment()) return bag.GetCurInvenNum() + 1 <= bag.GetMaxInvenNum();
    const int count = InventoryManager::GetEntryCount(item);
    if (count < 1) return false;
    // An overfull bag counts as having no free entries, and the 64-bit type keeps the product
    // below from overflowing int.
    const std::int64_t freeEntries = std::max(0, bag.GetMaxInvenNum() - bag.GetCurInvenNum());
    // If an entry held 100, two free entries plus 30 from GetRemainPossibleItemNum would make room
    // for 230, so a stack of 231 is refused.
    return freeEntries * InventoryManager::maxItemNum + bag.GetRemainPossibleItemNum(item.id()) >= count;
}

// The order of the checks decides the result. The rarity setting comes first, so equipment
// switched off there is left even if auto-sell would take it; selling comes before the full-bag
// check because a sold item needs no room.
PetPickUp JudgePetPickUp(const ItemInfo& item, bool droppedById, const InventoryManager* bag,
                         const AutoSellRatingUI* autoSell, bool forMagnet) {
    if (!bag || !item.ItemSetOk()) return PetPickUp::Leave;
    const bool equipment = item.IsEquipment();
    if (equipment) {
        const int rarity = item.ThisItemRarity();
        // A rarity outside 0..3 has no setting here and passes on to the later checks.
        if (rarity >= 0 && rarity <= 3 && EnvironmentSet::smartDropOfRarity(rarity) == 0) return PetPickUp::Leave;
    } else if (item.GetItemInfo() == ItemInfo::Item::TreasureChest) {
        return PetPickUp::Leave;
    }
    const bool sell = equipment && droppedById && autoSell && autoSell->GetAutoSellRating(item.ThisItemRarity());
    if (sell) return PetPickUp::Sell;
    if (bag->IsFull()) {
        if (equipment) return PetPickUp::Leave;
        // The magnet asks for room for one unit, the collector for the whole stack. In a full bag
        // with room for 3 more, a stack of 5 is pulled closer but not collected.
        const int need = forMagnet ? 1 : InventoryManager::GetEntryCount(item);
        if (bag->GetRemainPossibleItemNum(item.id()) < need) return PetPickUp::Leave;
    }
    return PetPickUp::Take;
}

// ---------------------------------------------------------------------------------------------
// The magnet

void PetMagnetItemRadar::awake() {
    inventoryManager = rt::findComponent<InventoryManager>(scene(), "GameManager");
    autoSellRatingUI = rt::findComponent<AutoSellRatingUI>(scene(), "GameManager");
}

void PetMagnetItemRadar::onTriggerEnter2D(rt::Collider2D& other) {
    rt::GameObject& obj = other.gameObject();
    if (other.compareTag(PlusSecondItem::kTag)) {
        if (PlusSecondItem* pickup = obj.getComponent<PlusSecondItem>()) pickup->MagnetItem(PetOf(gameObject()));
        return;
    }
    if (!other.compareTag(DropItemInfo::kTag)) return;
    DropItemInfo* drop = obj.getComponent<DropItemInfo>();
    if (!drop || !drop->GetItemInfo().ItemSetOk()) return;
    dropItemInfo = drop;
    tempInfo = drop->GetItemInfo().ItemInfoClone();
    const PetPickUp verdict = JudgePetPickUp(tempInfo, drop->IsDroppedById(), OnHost(*this, "GameManager", inventoryManager),
                                             OnHost(*this, "GameManager", autoSellRatingUI), true);
    // Items to be sold are pulled in as well, since the collector does the selling.
    if (verdict != PetPickUp::Leave) drop->MagnetItem(PetOf(gameObject()));
}

// ---------------------------------------------------------------------------------------------
// The collector

void NearItemDropHelper::awake() {
    inventoryManager = rt::findComponent<InventoryManager>(scene(), "GameManager");
    charControlUI = rt::findComponent<CharControlUI>(scene(), "GameManager");
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    autoSellRatingUI = rt::findComponent<AutoSellRatingUI>(scene(), "GameManager");
}

void NearItemDropHelper::onTriggerEnter2D(rt::Collider2D& other) {
    rt::GameObject& obj = other.gameObject();
    if (other.compareTag(PlusSecondItem::kTag)) {
        CollectTime(obj);
        return;
    }
    if (!other.compareTag(DropItemInfo::kTag)) return;
    if (DropItemInfo* drop = obj.getComponent<DropItemInfo>()) Collect(*drop);
}

void NearItemDropHelper::Collect(DropItemInfo& drop) {
    if (!drop.GetItemInfo().ItemSetOk()) return;
    InventoryManager* bag = OnHost(*this, "GameManager", inventoryManager);
    const PetPickUp verdict =
        JudgePetPickUp(drop.GetItemInfo(), drop.IsDroppedById(), bag, OnHost(*this, "GameManager", autoSellRatingUI), false);
    // A missing bag also gives Leave, so bag can be used without a check from here on.
    if (verdict == PetPickUp::Leave) return;

    // Lives until the function returns, so the sale or grant, the dungeon tally and the retiring
    // of the drop share one scope.
    rt::SaveScope scope;
    dropItemInfo = &drop;
    // The rest works on a copy, because the drop's own item record is reset at the end.
    tempInfo = drop.GetItemInfo().ItemInfoClone();
    SoundEffectManager* sounds = OnHost(*this, "FxManager", soundEffectManager);
    if (verdict == PetPickUp::Sell) {
        bag->QuickSellEquipmentItem(tempInfo);
        if (sounds) sounds->UseGoldSound();
    } else {
        // Taken only whole and only with room: a refused item would be put back at the player's
        // feet, so one without room stays where it lies instead.
        if (!BagHasRoomFor(*bag, tempInfo) || !bag->GetItem(tempInfo, true)) return;
        if (CharControlUI* ui = OnHost(*this, "GameManager", charControlUI)) ui->GetItemInfoView(tempInfo);
        if (sounds) sounds->UseGetItemSound();
    }
    // Reached only after a sale or a successful grant, so refused items are not tallied, while
    // sold ones are.
    if (drop.IsDungeonReward())
        if (auto* slime = rt::findComponent<SlimeMonsterRegenSystem>(scene(), SlimeMonsterRegenSystem::kObjectName))
            slime->AddEarnedItem(tempInfo.id(), InventoryManager::GetEntryUnits(tempInfo));
    drop.itemInfo.ItemGetOkInitSetting();
    drop.DisableItem();
}

// TryGetItem comes first, and an empty result ends the call. Once a grant is held, each path
// settles it: DisableItem if the dungeon accepts the seconds, RestoreItem if it refuses them or
// there is no slime system.
void NearItemDropHelper::CollectTime(rt::GameObject& obj) {
    PlusSecondItem* pickup = obj.getComponent<PlusSecondItem>();
    if (!pickup) return;
    const std::optional<PlusSecondItem::Grant> grant = pickup->TryGetItem();
    if (!grant) return;
    auto* slime = rt::findComponent<SlimeMonsterRegenSystem>(scene(), SlimeMonsterRegenSystem::kObjectName);
    if (slime && slime->ValidateAndAddTime(grant->seconds)) pickup->DisableItem(true);
    else pickup->RestoreItem();
}

// ---------------------------------------------------------------------------------------------

void PetDropSystemSupporter::Retrigger() {
    // An item left lying because the bag was full gets a new verdict only by entering a trigger
    // again, even after room has been made.
    Toggle(magnet.get());
    Toggle(itemDrop.get());
}

}  // namespace game
