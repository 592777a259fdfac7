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
// Currency balls (CreateGoldBall, CreateZirlBall) are pooled BallItem objects under "Effects"
// that fly to the player and pay when it collects them (see BallItem); over the ball cap the
// amount is paid at once with its sound, and with the gold-explosion option a monster's gold
// becomes a gold explosion. The demon realm's life orbs (CreateDemonRealmLifeOrb) are pooled
// DemonRealmLifeOrb objects. aliveBallNum counts the balls and orbs alive.
//
// Effect pools: every other short-lived effect is a copy of its template (effect_templates.h)
// under "Effects", and goes back to its pool by switching itself off when it has played. List
// pools (death effects, procs, bullets, summons, mana vestiges, fire-dash spots, level-up hits,
// bleed judgments) reuse their first inactive copy and otherwise grow by one; the pools marked
// as needing their template are filled and grow only while it is registered, so without it their
// requests do nothing. The per-skill hit pools (hitEffects, indexed by SkillManager::SkillName,
// 0 the plain attack) and the player's two hit flashes are fixed arrays that never grow: a
// request that finds every copy busy shows nothing, and a burst of hits allocates nothing.
//
// Still partial: the procs, mana vestiges and fire-dash spots show without dealing damage (see
// their classes).
//
// Rooms' drops: every drop is listed under the room it lies in (dropItemsInRoom, and its glow in
// dropItemEffectsInRoom) from its landing to its release; SetActiveItems shows or hides a room's
// drops and glows with the room, which keeps them in use. AllDisableEffectsWithStageEnd releases
// every drop in use with its glow, hidden rooms included, and switches off every ball and pooled
// effect but the player's hit flashes and the bleed judgments.
#pragma once

#include <array>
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

class CharSkillManager;
class BallItem;
class DropItemInfo;
class DungeonGenerationSystem;
class EquipmentManager;
class PlayerInfo;
class SoundEffectManager;

class EffectManager : public rt::Component {
public:
    // --- Pools (effect_manager.cpp) ---
    // One skill's fixed pool of hit effects: `num` copies, absent (not built) until first needed.
    struct HitEffect {
        std::int32_t num = 0;
        bool built = false;
        std::vector<rt::Ref<rt::GameObject>> pool;
        // The copies showing now.
        int activeCount() const {
            int n = 0;
            for (const rt::Ref<rt::GameObject>& r : pool)
                if (r && r->activeSelf()) ++n;
            return n;
        }
    };
    // A list pool: copies of the template at templatePath under "Effects", initialCopies made
    // before the first frame. With needsTemplate, the pool is filled and grows only while the
    // template is registered.
    struct ListPool {
        std::string templatePath;
        int initialCopies = 0;
        bool needsTemplate = false;
        rt::ObjectPool pool;
    };
    static constexpr int hitEffectLength = 56;
    static constexpr int kPlayerHitCopies = 3;
    static constexpr const char* kNormalHitPath = "Prefabs/Skill/NormalHit";
    static constexpr const char* kPlayerHitPath = "Prefabs/Skill/PlayerHit";
    static constexpr const char* kPlayerArmorHitPath = "Prefabs/Skill/PlayerArmorHit";
    // The hit template of weapon skill `skill`: "Prefabs/Skill/" + its name with every "Up"
    // removed + "Hit" (FireSlashUp shares FireSlash's); NormalHit for 0 or no defined skill.
    static std::string HitEffectPath(int skill);
    // Copies in the fixed pool of `skill`: 40, 50 or 30 (0 outside the table).
    static std::int32_t HitEffectPoolSize(int skill);

    // Shows one hit effect of weapon skill `skill` (0: the plain attack) at (x, y, z), building
    // its pool first if needed; nothing for an index outside 0..55 or when every copy is busy.
    void UseHitEffect(float x, float y, float z, int skill);
    // The player's hit flash and armour-hit (blocked or immune hit) flash; nothing when all 3
    // copies are busy.
    void UsePlayerHitEffect(float x, float y, float z);
    void UsePlayerArmorHitEffect(float x, float y, float z);
    // Builds (again) the fixed pool of `skill`, its copies inactive under "Effects"; the copies
    // of an earlier build of that index are destroyed first. Nothing outside 0..55.
    void CreateHitEffectPool(int skill);
    // Destroys the copies of the pool of `skill` (1..55; the plain hit pool stays) and forgets it.
    void DestroyHitEffectPool(int skill);

    // Procs around the player's hits; each computes its own damage when triggered (the hit's
    // damage is not passed on). The gold explosion is also what a monster's gold ball becomes
    // while the worn equipment carries the gold-explosion option.
    void CreateGoldExplosion(float x, float y, float z);
    void CreateChainLightning(float x, float y, float z, const rt::BigInt& dam);
    void CreateExplosion(float x, float y, float z, const rt::BigInt& dam);
    // The bleed-judgment burst on a monster.
    void CreateBleedJudgment(float x, float y, float z);
    // Death effects in three sizes with the monster's local scale (its mirroring ignored).
    void CreateDeathMonEffect(float x, float y, float z, float scale_x, float scale_y, float scale_z);
    void CreateDeathBigMonEffect(float x, float y, float z, float scale_x, float scale_y, float scale_z);
    void CreateDeathBigBigMonEffect(float x, float y, float z, float scale_x, float scale_y, float scale_z);
    // Enemy bullets (BulletScript; the ice one IceBulletScript) shot from a shooter standing at
    // (x, y) along `direction` (normalised here; zero: the bullet stays where it starts): each
    // starts at the muzzle, kBulletMuzzleDistance along the direction, at depth z, and carries
    // `dam`, the shooter's attack power.
    static constexpr float kBulletMuzzleDistance = 0.8f;
    void CreateBullet(float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam);
    // The same bullet, whose speed and push scale with the length of `direction` (a boss's
    // faster bullets: a direction of length 3.4 flies 3.4 times as fast).
    void CreateScaledBullet(float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam);
    void CreateIceBullet(float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam);
    void CreatePurpleBullet(float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam);
    void CreateSummonMonsterEffect(float x, float y, float z);
    // The mana vestige pool follows the character skill ManaVestige when the character skills
    // are re-applied: 20 copies made when its level is above 0 and the pool is empty, every copy
    // destroyed when its level is 0 (the pool is also filled before the first frame).
    void ResetCreateManaVestige();
    void ReleaseManaVestige();
    // One mana vestige (it places itself at the player, flying to the nearest monster).
    void CreateManaVestige();
    void CreateLevelUpHitEffect(float x, float y, float z);
    // A burning spot of the fire dash; `skill` is the casting fire dash's object.
    void CreateSubFireDotSpot(float x, float y, float z, const rt::BigInt& dam, rt::GameObject* skill);

    std::array<HitEffect, hitEffectLength> hitEffects{};
    HitEffect playerHitEffect;
    HitEffect playerArmorHitEffect;
    ListPool goldExplosions{"Prefabs/GoldExplosion", 20, true, {}};
    ListPool chainLightnings{"Prefabs/ChainLightning", 10, true, {}};
    ListPool explosions{"Prefabs/Explosion", 8, true, {}};
    ListPool deathMonEffects{"Prefabs/DeathMonsterEffect", 30, false, {}};
    ListPool deathBigMonEffects{"Prefabs/DeathBigMonsterEffect", 3, false, {}};
    ListPool deathBigBigMonEffects{"Prefabs/DeathBigBigMonsterEffect", 3, false, {}};
    ListPool bullets{"Prefabs/Bullet", 6, false, {}};
    ListPool iceBullets{"Prefabs/IceBullet", 6, false, {}};
    ListPool purpleBullets{"Prefabs/PurpleBullet", 6, false, {}};
    ListPool summonMonsterEffects{"Prefabs/SummonMonsterEffect", 10, false, {}};
    ListPool manaVestiges{"Prefabs/CharSkill/ManaVestige", 20, false, {}};
    ListPool levelUpHitEffects{"Prefabs/CharSkill/LevelUpHitEffect", 15, false, {}};
    ListPool bleedJudgmentEffects{"Prefabs/BleedJudgment", 0, true, {}};
    ListPool subFireDotSpots{"Prefabs/Skill/SubFireDotSpot", 0, false, {}};
    // True while the player's soul-sword system is enabled; that system is to set and clear it
    // (it does not yet, so the stage end's sword step does not run).
    bool geomsungOn = false;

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
    // At a stage end: every flying ball pays and goes, every drop in use is released
    // (ForceDisable, hidden rooms included) with its glow, and every pooled effect is switched
    // off but the player's hit flashes and the bleed judgments; no glow stays shown.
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
    EquipmentManager* Equipment();
    // Gives the ball pools their templates (once).
    void MakeBallPools();
    // Takes a free ball of `pool`, places it at `at` and activates it; none when no copy can
    // be made.
    BallItem* TakeBall(rt::ObjectPool& pool, rt::Vec2 at);
    bool ballPoolsMade = false;

    // --- Pools (effect_manager.cpp) ---
    rt::GameObject* EffectsParent();
    // A copy of the template under "Effects"; nullptr when it is not registered.
    rt::GameObject* MakeCopy(const std::string& path);
    // A pool whose new objects are copies of the template at `path` under "Effects".
    rt::ObjectPool TemplatePool(const char* path);
    void InitListPool(ListPool& p);
    void FillListPool(ListPool& p);
    // The first inactive copy, else one more (nullptr when none can be had), placed at
    // (x, y, z) and active.
    rt::GameObject* TakeFromListPool(ListPool& p, float x, float y, float z);
    void DestroyListPoolCopies(ListPool& p);
    void BuildFixedPool(HitEffect& record, const std::string& path);
    void PlayFixed(HitEffect& record, float x, float y, float z);
    void PlayDeathEffect(ListPool& p, float x, float y, float z, float scale_x, float scale_y);
    void LaunchBullet(ListPool& p, float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam,
                      float speedScale = 1.0f);
    CharSkillManager* CharSkills();

    rt::Ref<rt::GameObject> effectParent;
    rt::Ref<CharSkillManager> charSkillManager;
};

}  // namespace game
