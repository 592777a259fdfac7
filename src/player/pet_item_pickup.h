// The pets' item triggers: the magnet pet's "Magnet" circle pulls dropped items and the slime
// dungeon's time pick-ups in (PetMagnetItemRadar), every pet's "ItemDrop" collects what reaches
// it (NearItemDropHelper).
//
// Both leave alone: a treasure chest (12999); equipment of rarity 0 to 3 whose pick-up rarity
// flag is off (EnvironmentSet::smartDropOfRarity; higher rarities are always taken); and what the
// bag has no room for: equipment unless it is to be sold, a stack the existing stacks cannot take
// (the magnet: no unit of room; the collector: not all of its count). Equipment to be sold is
// loot dropped by id whose rarity the automatic sale marks (AutoSellRatingUI::GetAutoSellRating,
// which needs the merchant fairy); what the player put down is never sold this way.
//
// Collecting takes the item first: the copy is sold, or goes into the bag (with the new-item
// mark, the picked-item notice and the pick-up sound) when the bag has room for all of it. Only
// then is the drop released and a side-dungeon reward added to the slime run's earned items; an
// item the bag does not take stays where it lies. A slime time pick-up ("PlusTime") reaching
// "ItemDrop" gives its seconds to the running slime dungeon, or is put back as it was.
#pragma once

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class AutoSellRatingUI;
class CharControlUI;
class DropItemInfo;
class InventoryManager;
class SoundEffectManager;

// What a pet does with a dropped item.
enum class PetPickUp {
    Leave,  // not pulled, not collected
    Take,   // into the bag
    Sell,   // sold at once
};

// The rules above for `item` (`droppedById`: loot dropped by id). `forMagnet` picks the magnet's
// room rule. A null bag leaves everything.
PetPickUp JudgePetPickUp(const ItemInfo& item, bool droppedById, const InventoryManager* bag,
                         const AutoSellRatingUI* autoSell, bool forMagnet);
// The bag takes every unit of `item` (the same room rule as InventoryManager::GetItem).
bool BagHasRoomFor(const InventoryManager& bag, const ItemInfo& item);

class PetMagnetItemRadar : public rt::Component {
public:
    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<AutoSellRatingUI> autoSellRatingUI;
    rt::Ref<DropItemInfo> dropItemInfo;
    ItemInfo tempInfo;
};

class NearItemDropHelper : public rt::Component {
public:
    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<CharControlUI> charControlUI;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<AutoSellRatingUI> autoSellRatingUI;
    rt::Ref<DropItemInfo> dropItemInfo;
    ItemInfo tempInfo;

private:
    void Collect(DropItemInfo& drop);
    void CollectTime(rt::GameObject& obj);
};

// On every pet: its two item children, set on the template.
class PetDropSystemSupporter : public rt::Component {
public:
    // Switches both triggers off and on, so items already inside are noticed again.
    void Retrigger();

    rt::Ref<rt::GameObject> magnet;
    rt::Ref<rt::GameObject> itemDrop;
};

}  // namespace game
