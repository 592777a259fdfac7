// The pools of short-lived effects, dropped items and currency balls.
//
// Dropped items (effect_manager_drops.cpp): CreateDropItem_2 places a copy of an item record on
// the floor as a pooled drop object (see DropItemInfo), CreateDropItem a new record made from an
// item id, a level (clamped into the drop item levels 1..650) and a count; an id that names no
// item is refused with a warning, so no record of an unknown item is ever made. A drop is free
// when it is inactive and not in `inUseDropItems` (the pool skips it while reserved), so a drop
// hidden with its room is never reused. Each item of rarity 0, 1, 2, 3 or 5 gets a glow of its
// rarity's pool, likewise reserved while in `inUseItemEffects`; any other rarity (an upgraded
// legendary, 4) gets none. Drops by id can be taken after 0.6 s, from unique on after 1.2 s; a
// unique drop plays the unique-drop sound, a legendary or red one the legend-drop sound, and only
// a drop by id plays the generic drop sound.
//
// Currency balls (CreateGoldBall, CreateZirlBall) are pooled CurrencyBall objects under "Effects"
// that fly to the player and pay on arrival through PlayerInfo (GetGoldsWithMonster for a
// monster's gold, GetGolds for a chest's, GetZirls); with more than kMaxAliveBalls balls alive
// the amount is paid at once instead. The death effects (CreateDeathMonEffect,
// CreateDeathBigMonEffect) are pooled MonsterDeathEffect puffs under "Effects".
//
// Still partial: the player's hit, armour-hit and normal hit effects, the chain-lightning and
// explosion procs, the mana vestige and the bleed judgment only count their calls (nothing is
// shown, no proc deals damage, no pool exists yet).
//
// Rooms' drops: every drop is listed under the room it lies in (dropItemsInRoom, and its glow in
// dropItemEffectsInRoom) from its landing to its release; SetActiveItems shows or hides a room's
// drops and glows with the room, which keeps them in use. AllDisableEffectsWithStageEnd releases
// every drop in use with its glow, hidden rooms included, and switches off every ball and puff. Of the ball rules only the
// limit of 60 alive exists: the second limit (over 16 half the time), the gold explosion of the
// equipment option and the Zirl sound are not built yet.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/room_key.h"
#include "effects/currency_ball.h"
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

class DropItemInfo;
class DungeonGenerationSystem;
class PlayerInfo;
class SoundEffectManager;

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

    // --- Dropped items and their glows (effect_manager_drops.cpp) ---
    // Drop objects made before the first frame.
    static constexpr int kDropItemsMadeAhead = 30;
    // Delays before an item dropped by id can be taken: below unique, and from unique on.
    static constexpr float kDropDelayCommon = 0.6f;
    static constexpr float kDropDelayUnique = 1.2f;
    // The pick-up delay of an item of `rarity` dropped by id.
    static float DropDelayForRarity(int rarity);
    // The glow pool of `rarity` (0 normal, 1 rare, 2 unique, 3 legend, 5 red); none for any other
    // rarity.
    rt::ObjectPool* GlowPoolForRarity(int rarity);

    // Drops a copy of `item` (with its own count; `num` is not used) in `room` at `position`,
    // collectable after `dropDelay` seconds (callers pass 2 s), with the glow and extra sound of
    // its rarity; `isReward` marks a side-dungeon reward. Remembered as the last added drop for
    // RollbackLastDropItem. False only when no drop object could be had (the record is then not
    // on the ground).
    bool CreateDropItem_2(rt::Vec2i room, rt::Vec2 position, const ItemInfo& item, int num, float dropDelay,
                          bool isReward);
    // Drops `count` of item `itemId` at item level `level` (clamped into 1..650) in `room` at
    // (x, y), with the glow, delay and extra sound of its rarity, and the drop sound; `isReward`
    // marks a side-dungeon reward. The world has no depth, so z is not used. False when the id
    // names no item (logged) or no drop object could be had.
    bool CreateDropItem(rt::Vec2i room, float x, float y, float z, int level, int itemId, int count, bool isReward);
    // Takes back the last item dropped with CreateDropItem_2 while it still lies active (for a
    // bag whose deletion failed after the item was placed); then forgets it. A drop released in
    // between is forgotten then, so a reused object is never taken back.
    void RollbackLastDropItem();
    // A glow of `pool` at `position`, listed in `room` and reserved in `inUseItemEffects`: the
    // first free one, or a new one from the pool's template under "Effects".
    rt::GameObject* CreateItemEffect(rt::ObjectPool& pool, rt::Vec2i room, rt::Vec2 position);
    // --- Currency balls ---
    // More alive balls than this and a new amount is paid at once.
    static constexpr int kMaxAliveBalls = 60;
    // A gold ball at (x, y) that pays `amount` when it reaches the player (`treasure`: a chest's
    // gold, without the monster gold bonus). Nothing for an amount of 0 or less.
    void CreateGoldBall(float x, float y, float z, const rt::BigInt& amount, bool treasure);
    // A Zirl ball at `position` that pays `amount` Zirl. Nothing for an amount of 0 or less.
    void CreateZirlBall(rt::Vec2 position, std::int32_t amount, bool treasure);
    // Where balls fly: the player's position; false without a player.
    bool BallTarget(rt::Vec2& out);
    // Pays what a ball carries to the player (nothing without one).
    void PayBall(CurrencyBall::Kind kind, const rt::BigInt& gold, std::int32_t zirl, bool treasure);
    // A ball has paid or was switched off.
    void BallEnded() {
        if (aliveBallNum > 0) --aliveBallNum;
    }
    // Balls launched and not yet ended.
    int aliveBallNum = 0;

    // --- Death effects ---
    // The puff of a monster's death at (x, y) with the monster's scale (z and scale_z unused).
    void CreateDeathMonEffect(float x, float y, float z, float scale_x, float scale_y, float scale_z);
    // The bigger puff of a boss's death at `position` with its scale.
    void CreateDeathBigMonEffect(rt::Vec2 position, rt::Vec2 scale);

    // Releases a drop object: it leaves the drops in use and its room's list, and goes inactive.
    void DeleteItemInRoomData(rt::Vec2i room, rt::GameObject* dropObj);
    // Releases a glow likewise: out of its room's list and `inUseItemEffects`, unbound, inactive.
    void DeleteItemEffectInRoomData(rt::Vec2i room, rt::GameObject* glow);
    // Fresh empty lists of drops, and of their glow effects, for every room of the current floor
    // (DungeonGenerationSystem on "GameManager"; none without it).
    void SetRoomDropItemList();
    void SetRoomDropItemEffectList();
    // Shows (on) or hides every drop and glow effect listed for room (w, h), skipping those
    // already in that state, then the room's magic circle
    // (DungeonGenerationSystem::SetActiveMagicCircle). What is hidden stays in use.
    void SetActiveItems(int w, int h, bool on);
    // At a stage end: every drop in use is released (ForceDisable, hidden rooms included) with its
    // glow, and every currency ball and death puff switched off; no glow stays shown.
    void AllDisableEffectsWithStageEnd();
    // The drops that hold an item, shown or hidden.
    int GetActiveDropItemCount() const;
    using RoomObjects = std::map<rt::Vec2i, std::vector<rt::Ref<rt::GameObject>>, RoomKeyLess>;
    const RoomObjects& GetDropItemsInRoom() const { return dropItemsInRoom; }

    // The pools of drop objects and of the rarity glows.
    rt::ObjectPool dropItems;
    rt::ObjectPool itemNormals;
    rt::ObjectPool itemRares;
    rt::ObjectPool itemPurples;
    rt::ObjectPool itemOranges;
    rt::ObjectPool itemReds;
    // The drops that hold an item and the glows that belong to one, shown or hidden.
    std::vector<rt::Ref<rt::GameObject>> inUseDropItems;
    std::vector<rt::Ref<rt::GameObject>> inUseItemEffects;
    RoomObjects dropItemsInRoom;
    RoomObjects dropItemEffectsInRoom;
    // The object and component of the last record dropped.
    rt::Ref<rt::GameObject> lastAddedDropItem;
    rt::Ref<DropItemInfo> lastAddedDropItemInfo;

    int hitEffectCount = 0;
    int playerHitEffectCount = 0;
    int playerArmorHitEffectCount = 0;
    int chainLightningCount = 0;
    int explosionCount = 0;
    int manaVestigeCount = 0;
    int bleedJudgmentCount = 0;
    rt::Vec2 lastBleedJudgmentPosition{};

    // The pools of balls and death puffs (objects under "Effects", made on first use).
    rt::ObjectPool currencyBalls;
    rt::ObjectPool deathMonEffects;
    rt::ObjectPool deathBigMonEffects;
    // Found when first needed on "Player".
    rt::Ref<PlayerInfo> playerInfo;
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

    // --- Dropped items and their glows (effect_manager_drops.cpp) ---
    // Gives the drop and glow pools their templates (once; before the first drop at the latest).
    void SetUpDropPools();
    // A free drop object, active, reserved and in use; none when none can be had.
    DropItemInfo* TakeDropObject(bool isReward, rt::Vec2 position);
    // The rarity's glow at `position` in `room` bound to `dropObj`, and its extra sound.
    rt::GameObject* GlowAndSound(rt::GameObject& dropObj, int rarity, rt::Vec2i room, rt::Vec2 position);
    DungeonGenerationSystem* Dungeon();
    // Empties `lists` and gives every room of the current floor an empty list.
    void ResetRoomLists(RoomObjects& lists);
    SoundEffectManager* Sounds();
    bool dropPoolsSetUp_ = false;
    rt::Ref<SoundEffectManager> soundEffectManager_;

    // --- Balls (effect_manager_balls.cpp) ---
    PlayerInfo* Player();
    void LaunchBall(CurrencyBall::Kind kind, rt::Vec2 at, const rt::BigInt& gold, std::int32_t zirl, bool treasure);

    // --- Pools and effects (effect_manager.cpp) ---
    void PlayDeathEffect(rt::ObjectPool& pool, rt::Vec2 at, rt::Vec2 scale);
};

}  // namespace game
