// The pools of short-lived effects, dropped items and currency balls.
//
// Dropped items: CreateDropItem_2 (also reachable as the record overload of CreateDropItem)
// places a copy of an item record on the floor as a pooled drop object (see DropItemInfo): the
// first free drop of `dropItems` is reused, otherwise a new one is made under "Effects" (or at
// the top of the scene without that host). Every record handed to the ground this way is also
// noted in `keptDropItems` with where and how it was to lie.
//
// Still partial: the player's hit, armour-hit and normal hit effects, the chain-lightning and
// explosion procs, the mana vestige and the bleed judgment only count their calls (nothing is
// shown, no proc deals damage, no pool exists yet). Drops get no rarity glow and no extra sound; the rooms' drop
// lists (showing and hiding a room's drops), the drop by id, RollbackLastDropItem, the release
// of every drop at a stage end and the currency balls are not built yet.
#pragma once

#include <string>
#include <vector>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class DropItemInfo;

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
    // The pooled bleed-judgment effect at that position.
    void CreateBleedJudgment(float x, float y, float /*z*/) {
        lastBleedJudgmentPosition = {x, y};
        ++bleedJudgmentCount;
    }

    // A record handed to the ground, as the drop object carries it.
    struct KeptDropItem {
        rt::Vec2i room;
        rt::Vec2 position;
        ItemInfo item;  // a copy; its own count is what a pick-up takes
        float dropDelay = 0.0f;
        bool isReward = false;
    };
    // Drops a copy of `item` (with its own count; `num` is not used) in `room` at `position`,
    // collectable after `dropDelay` seconds; `isReward` marks a side-dungeon reward. False only
    // when no drop object could be had (the record is then not on the ground).
    bool CreateDropItem_2(rt::Vec2i room, rt::Vec2 position, const ItemInfo& item, int num, float dropDelay,
                          bool isReward);
    bool CreateDropItem(rt::Vec2i room, rt::Vec2 position, const ItemInfo& item, int num, float dropDelay,
                        bool isReward) {
        return CreateDropItem_2(room, position, item, num, dropDelay, isReward);
    }
    // Releases a drop object: it leaves the drops in use and goes inactive.
    void DeleteItemInRoomData(rt::Vec2i room, rt::GameObject* dropObj);
    // The drops that hold an item.
    int GetActiveDropItemCount() const;

    // The pool of drop objects (free ones are inactive and not in use) and those in use.
    std::vector<rt::Ref<rt::GameObject>> dropItems;
    std::vector<rt::Ref<rt::GameObject>> inUseDropItems;
    // The object and component of the last record dropped.
    rt::Ref<rt::GameObject> lastAddedDropItem;
    rt::Ref<DropItemInfo> lastAddedDropItemInfo;
    std::vector<KeptDropItem> keptDropItems;

    int hitEffectCount = 0;
    int playerHitEffectCount = 0;
    int playerArmorHitEffectCount = 0;
    int chainLightningCount = 0;
    int explosionCount = 0;
    int manaVestigeCount = 0;
    int bleedJudgmentCount = 0;
    rt::Vec2 lastBleedJudgmentPosition{};

private:
    bool InUse(const rt::GameObject* obj) const;
    rt::GameObject* TakeFreeDropObject();
    rt::GameObject* MakeDropObject();
};

}  // namespace game
