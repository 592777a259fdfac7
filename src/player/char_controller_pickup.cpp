// CharController: the pick-up key.
#include "dungeon/slime_monster_regen_system.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/drop_item_info.h"
#include "effects/item_radar.h"
#include "hud/char_control_ui.h"
#include "items/inventory_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/char_controller.h"
#include "screens/treasure_chest_ui.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// Pick-up key

template <class T>
T* CharController::OnGameManager(rt::Ref<T>& ref) {
    // The component is looked up while the reference is empty and kept afterwards; the result is
    // null when there is none, so callers test it.
    if (!ref) ref = rt::findComponent<T>(scene(), "GameManager");
    return ref.get();
}

// Searched from the player's own object rather than through the scene.
ItemRadar* CharController::Radar() {
    if (!itemRadar) itemRadar = rt::findComponent<ItemRadar>(&gameObject(), "ItemRadar");
    return itemRadar.get();
}

void CharController::GetItemFunc() {
    ItemRadar* radar = Radar();
    rt::GameObject* obj = radar ? radar->GetItemTfInRadar(0) : nullptr;
    DropItemInfo* drop = obj ? obj->getComponent<DropItemInfo>() : nullptr;
    // Covers an empty radar, an object that is no drop and a drop whose item is not set: the key
    // then does nothing.
    if (!drop || !drop->itemInfo.ItemSetOk()) return;

    if (drop->itemInfo.GetItemInfo() == ItemInfo::Item::TreasureChest) {
        // A chest opens its panel and returns at once; it does not go through the bag.
        if (TreasureChestUI* chest = OnGameManager(treasureChestUI)) chest->SetTreasureContentsAndOpnePanel();
        return;
    }

    // The drop's own data is reset below, so the sale, the bag and the notice all work from this
    // copy.
    const ItemInfo copy = drop->itemInfo.ItemInfoClone();
    if (!copy.ItemSetOk()) return;
    InventoryManager* bag = OnGameManager(inventoryManager);
    // The bag would refuse an id it does not know without putting it back: it stays on the floor.
    if (!bag || !ItemInfo::IsDefinedItem(copy.id())) return;
    const bool equipment = copy.GetItemType() == ItemInfo::ItemType::Equipment;

    if (bag->IsFull()) {
        // A full bag can still take a stackable item if the whole amount fits: with room for 3, a
        // drop of 5 stays on the floor and replays its animation.
        if (equipment || bag->GetRemainPossibleItemNum(copy.id()) < InventoryManager::GetEntryCount(copy)) {
            drop->ReplayAnimator();
            return;
        }
        drop->itemInfo.ItemGetOkInitSetting();
        drop->DisableItem();
    } else {
        if (drop->IsDungeonReward()) {
            if (auto* slime = rt::findComponent<SlimeMonsterRegenSystem>(scene(), SlimeMonsterRegenSystem::kObjectName))
                slime->AddEarnedItem(copy.id(), InventoryManager::GetEntryUnits(copy));
        }
        // From here the item has left the floor, so it must end up sold, in the bag or put back.
        drop->itemInfo.ItemGetOkInitSetting();
        drop->DisableItem();
        const AutoSellRatingUI* autoSell = OnGameManager(autoSellRatingUI);
        // Equipment of a rarity chosen for automatic sale is sold from the copy without entering
        // the bag, and the notice and sound below are skipped.
        if (equipment && autoSell && autoSell->GetAutoSellRating(copy.ThisItemRarity())) {
            bag->QuickSellEquipmentItem(copy);
            return;
        }
    }

    // A refusal here has put the item back at the player's feet: no notice, no sound.
    if (!bag->GetItem(copy, true)) return;
    if (CharControlUI* ui = OnGameManager(charControlUI)) ui->GetItemInfoView(copy);
    if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UseGetItemSound();
}

}  // namespace game
