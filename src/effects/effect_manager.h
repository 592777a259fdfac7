// The pools of short-lived effects, dropped items and currency balls.
//
// Dropped items: CreateDropItem_2 places a copy of an item record on the floor as a pooled drop
// object (see DropItemInfo): the first free drop of `dropItems` is reused, otherwise a new one is
// made under "Effects" (or at the top of the scene without that host). Every record handed to the
// ground this way is also noted in `keptDropItems` with where and how it was to lie.
// CreateDropItem makes that record from an item id, a level (clamped into the drop item levels
// 1..650) and a count; an id that names no item is refused with a warning, so no record of an
// unknown item is ever made.
//
// Currency balls (CreateGoldBall, CreateZirlBall) are pooled BallItem objects under "Effects"
// that fly to the player and pay when it collects them (see BallItem); over the ball cap the
// amount is paid at once with its sound, and with the gold-explosion option a monster's gold
// becomes a gold explosion. The demon realm's life orbs (CreateDemonRealmLifeOrb) are pooled
// DemonRealmLifeOrb objects. aliveBallNum counts the balls and orbs alive. The death effects
// (CreateDeathMonEffect, CreateDeathBigMonEffect) are pooled MonsterDeathEffect puffs under
// "Effects".
//
// Still partial: the player's hit, armour-hit and normal hit effects, the chain-lightning and
// explosion procs, the mana vestige and the bleed judgment only count their calls (nothing is
// shown, no proc deals damage, no pool exists yet). Drops get no rarity glow and no extra sound;
// RollbackLastDropItem is not built yet.
//
// Rooms' drops: every drop is listed under the room it lies in (dropItemsInRoom, and its glow
// effects in dropItemEffectsInRoom, empty until drops get a glow) from its landing to its
// release; SetActiveItems shows or hides a room's drops with the room, which keeps them in use.
// AllDisableEffectsWithStageEnd pays every flying currency ball, switches off every ball, orb and
// puff and releases every drop.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/room_key.h"
#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/pool.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class BallItem;
class DropItemInfo;
class DungeonGenerationSystem;
class EquipmentManager;
class PlayerInfo;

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
    // The gold explosion proc at (x, y); a monster's gold ball becomes one when the worn
    // equipment carries the gold-explosion option.
    void CreateGoldExplosion(float x, float y, float z);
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
    // Drops `count` of item `itemId` at item level `level` (clamped into 1..650) in `room` at
    // (x, y), collectable after DropItemInfo::kDefaultDropDelay; `isReward` marks a side-dungeon
    // reward. The world has no depth, so z is not used. False when the id names no item
    // (logged) or no drop object could be had.
    bool CreateDropItem(rt::Vec2i room, float x, float y, float z, int level, int itemId, int count, bool isReward);
    // --- Currency balls ---
    static constexpr const char* DemonRealmLifeOrbPrefabPath = "Prefabs/BossDropHpHealBall";
    // With more balls alive than this a new amount is paid at once (and no life orb is made);
    // with more than kThinAliveBalls about half the gold amounts are.
    static constexpr int kMaxAliveBalls = 60;
    static constexpr int kThinAliveBalls = 16;
    // Copies made before the first frame.
    static constexpr int kCurrencyBallPoolSize = 25;
    static constexpr int kLifeOrbPoolSize = 8;
    // A gold ball at (x, y) carrying `amount` (z unused: the world has no depth); `treasure`: a
    // treasure room's ball, which pops and bobs until the player is near. A monster's ball
    // (not treasure) with the worn gold-explosion option becomes a gold explosion at (x, y, z)
    // and pays nothing. Over the cap (more than kMaxAliveBalls alive, or more than
    // kThinAliveBalls alive and a draw from {0, 1} giving 0) the amount is paid at once with the
    // gold sound. Nothing for an amount of 0 or less.
    void CreateGoldBall(float x, float y, float z, const rt::BigInt& amount, bool treasure);
    // A Zirl ball at `position` carrying `amount` Zirl; more than kMaxAliveBalls alive: paid at
    // once with the Zirl sound. Nothing for an amount of 0 or less.
    void CreateZirlBall(rt::Vec2 position, std::int32_t amount, bool treasure);
    // A healing orb at `position` (nothing with more than kMaxAliveBalls alive). A negative
    // share takes the default of the orb's size: of the maximum health 1.0 big, 0.2 small; of
    // the missing health 0.0 big, 0.2 small. A big orb has scale 2, a small one 1.
    void CreateDemonRealmLifeOrb(rt::Vec2 position, bool big, float maxHpPer, float missingHpPer);
    // A ball, heal ball or life orb has ended: one fewer alive (never below 0).
    void BallEnded() {
        if (aliveBallNum > 0) --aliveBallNum;
    }
    // Gold balls, Zirl balls, heal balls and life orbs alive.
    int aliveBallNum = 0;
    // The ball pools under "Effects": a free (inactive) object is reused, else one more is made.
    rt::ObjectPool goldBalls;
    rt::ObjectPool zirlBalls;
    rt::ObjectPool demonRealmLifeOrbs;

    // --- Death effects ---
    // The puff of a monster's death at (x, y) with the monster's scale (z and scale_z unused).
    void CreateDeathMonEffect(float x, float y, float z, float scale_x, float scale_y, float scale_z);
    // The bigger puff of a boss's death at `position` with its scale.
    void CreateDeathBigMonEffect(rt::Vec2 position, rt::Vec2 scale);

    // Releases a drop object: it leaves the drops in use and its room's list, and goes inactive.
    void DeleteItemInRoomData(rt::Vec2i room, rt::GameObject* dropObj);
    // Fresh empty lists of drops, and of their glow effects, for every room of the current floor
    // (DungeonGenerationSystem on "GameManager"; none without it).
    void SetRoomDropItemList();
    void SetRoomDropItemEffectList();
    // Shows (on) or hides every drop and glow effect listed for room (w, h), skipping those
    // already in that state, then the room's magic circle
    // (DungeonGenerationSystem::SetActiveMagicCircle).
    void SetActiveItems(int w, int h, bool on);
    // At a stage end: every drop is released (its record emptied, no longer in use, out of
    // every room list) and every currency ball and death puff switched off.
    void AllDisableEffectsWithStageEnd();
    // The drops that hold an item.
    int GetActiveDropItemCount() const;

    // The pool of drop objects (free ones are inactive and not in use) and those in use.
    std::vector<rt::Ref<rt::GameObject>> dropItems;
    std::vector<rt::Ref<rt::GameObject>> inUseDropItems;
    // The object and component of the last record dropped.
    rt::Ref<rt::GameObject> lastAddedDropItem;
    rt::Ref<DropItemInfo> lastAddedDropItemInfo;
    std::vector<KeptDropItem> keptDropItems;
    using RoomObjects = std::map<rt::Vec2i, std::vector<rt::Ref<rt::GameObject>>, RoomKeyLess>;
    RoomObjects dropItemsInRoom;
    RoomObjects dropItemEffectsInRoom;

    int hitEffectCount = 0;
    int playerHitEffectCount = 0;
    int playerArmorHitEffectCount = 0;
    int chainLightningCount = 0;
    int explosionCount = 0;
    int manaVestigeCount = 0;
    int bleedJudgmentCount = 0;
    rt::Vec2 lastBleedJudgmentPosition{};

    // The pools of death puffs (objects under "Effects", made on first use).
    rt::ObjectPool deathMonEffects;
    rt::ObjectPool deathBigMonEffects;
    // Found when first needed on "Player".
    rt::Ref<PlayerInfo> playerInfo;
    // Found when first needed on "GameManager" (the gold-explosion option).
    rt::Ref<EquipmentManager> equipmentManager;
    // Found when first needed on "GameManager".
    rt::Ref<DungeonGenerationSystem> dungeonGeneration;

    void awake() override;
    void start() override;

private:
    // Fill the ball pools and the drop and glow pools before the first frame
    // (effect_manager_balls.cpp, effect_manager_drops.cpp); start() calls both.
    void PrepareBallPools();
    void PrepareDropPools();

    // Parts of the stage end, in this order: the balls pay and go (effect_manager_balls.cpp),
    // the drops are released (effect_manager_drops.cpp), then, after every other effect, the
    // glows in use are forgotten (effect_manager_drops.cpp).
    void StageEndBalls();
    void StageEndDrops();
    void StageEndItemEffects();

    // --- Drops (effect_manager_drops.cpp) ---
    bool InUse(const rt::GameObject* obj) const;
    rt::GameObject* TakeFreeDropObject();
    rt::GameObject* MakeDropObject();
    DungeonGenerationSystem* Dungeon();
    // Empties `lists` and gives every room of the current floor an empty list.
    void ResetRoomLists(RoomObjects& lists);

    // --- Balls (effect_manager_balls.cpp) ---
    EquipmentManager* Equipment();
    // Gives the ball pools their templates (once).
    void MakeBallPools();
    // Takes a free ball of `pool`, places it at `at` and activates it; none when no copy can
    // be made.
    BallItem* TakeBall(rt::ObjectPool& pool, rt::Vec2 at);
    bool ballPoolsMade = false;

    // --- Pools and effects (effect_manager.cpp) ---
    void PlayDeathEffect(rt::ObjectPool& pool, rt::Vec2 at, rt::Vec2 scale);
};

}  // namespace game
