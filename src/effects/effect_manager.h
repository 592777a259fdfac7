// The pools of short-lived effects, dropped items and currency balls.
//
// Still partial: the player's hit, armour-hit and normal hit effects, the chain-lightning and
// explosion procs and the mana vestige only count their calls (nothing is shown, no proc deals
// damage, no pool exists yet). The pools and the other operations (CreateDropItem by id,
// RollbackLastDropItem, currency balls, ...) are not built yet. Dropping a copy of an item record
// (CreateDropItem_2, also reachable as the record overload of CreateDropItem) places no object
// on the ground: the copy is kept in `keptDropItems` with where and how it was to lie, and
// logged, so nothing handed back to the ground is lost before the drop objects exist.
#pragma once

#include <string>
#include <vector>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/big_int.h"
#include "platform/data/log.h"

namespace game {

class EffectManager : public rt::Component {
public:
    // A pooled hit effect of the kind (0 = normal hit) at that position.
    void UseHitEffect(float /*x*/, float /*y*/, float /*z*/, int /*kind*/) { ++hitEffectCount; }
    // The player's hit effect and its armour-hit (blocked or immune hit) effect.
    void UsePlayerHitEffect(rt::Vec2 /*position*/) { ++playerHitEffectCount; }
    void UsePlayerArmorHitEffect(rt::Vec2 /*position*/) { ++playerArmorHitEffectCount; }
    // Procs of the player's hits, started at a position with the hit's damage.
    void CreateChainLightning(rt::Vec2 /*position*/, const rt::BigInt& /*dam*/) { ++chainLightningCount; }
    void CreateExplosion(rt::Vec2 /*position*/, const rt::BigInt& /*dam*/) { ++explosionCount; }
    // The mana vestige of the character skill of that name.
    void CreateManaVestige() { ++manaVestigeCount; }

    // A record handed to the ground, as the drop object would carry it.
    struct KeptDropItem {
        rt::Vec2i room;
        rt::Vec2 position;
        ItemInfo item;  // a copy; its own count is what a pick-up would take
        float dropDelay = 0.0f;
        bool isReward = false;
    };
    // Drops a copy of `item` (with its own count; `num` is not used) in `room` at `position`,
    // collectable after `dropDelay` seconds; `isReward` marks a side-dungeon reward. False only
    // when no drop object could be had.
    bool CreateDropItem_2(rt::Vec2i room, rt::Vec2 position, const ItemInfo& item, int /*num*/, float dropDelay,
                          bool isReward) {
        keptDropItems.push_back({room, position, item.ItemInfoClone(), dropDelay, isReward});
        rt::Log::info("[Item] dropped item kept (no drop objects yet): id " + std::to_string(item.id()) + " count " +
                      std::to_string(item.IsEquipment() ? 1 : item.GetItemOptionValue(ItemInfo::ItemOption::Number)) +
                      " room (" + std::to_string(room.x) + ", " + std::to_string(room.y) + ")");
        return true;
    }
    bool CreateDropItem(rt::Vec2i room, rt::Vec2 position, const ItemInfo& item, int num, float dropDelay,
                        bool isReward) {
        return CreateDropItem_2(room, position, item, num, dropDelay, isReward);
    }
    std::vector<KeptDropItem> keptDropItems;

    int hitEffectCount = 0;
    int playerHitEffectCount = 0;
    int playerArmorHitEffectCount = 0;
    int chainLightningCount = 0;
    int explosionCount = 0;
    int manaVestigeCount = 0;
};

}  // namespace game
