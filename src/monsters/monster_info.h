// The state of one monster in the world, shared by every enemy, chest, statue, training dummy
// and allied fighter: its kind, the tower position and level it was set up for, its big-integer
// health, attack power and rewards, its room, its health bar and its transient state (alive,
// flashing, frozen, bleeding, dying), with the two class-wide strength tables.
//
// Monsters are pooled: SetMonster sets a monster up for the current stage every time it is placed
// again and rebuilds every per-life state (stats, rewards, bleed stacks and budget, health). The
// position comes from the stage manager (stage level, difficulty, tower, other world), or from
// `stagePositionOverride` when one is set.
//
// TakenDamage is the only way damage reaches a monster: criticals and procs, the pet bonus
// against middle bosses, magic resistance by difficulty, a 2 % spread, the final damage bonuses
// and the per-hit limits, then the damage number, the steals, the bleeding proc, and either the
// death or the hit reaction (bar, flash, wider noticing range, knock-back, hit animation or
// freezing). Bleeding keeps five stacks that tick once a second within the bleed budget (at most
// 2 % of the maximum health in any second); the executioner's judgment clears them at once.
//
// DeadMonster ends a life once: the slime-dungeon kill record, then (only for a monster that
// carries items) the gold and Zirl balls, the experience, the drop multiplier and item level of
// the death, the boss hook and the band's loot (MonsterLoot, whose drops land at
// RandomItemDropPosition in the monster's room), then "DeathRoutine": the monster leaves the
// manager's registries, dies on screen with its death effect, counts for the floor's clear
// condition and for "KilledMonster", and after 1 s of game time is reported to the monster
// manager and deactivated. A monster disabled during that second is reported by the disable hook
// instead, so every death is reported exactly once.
//
// Timed routines, started and stopped by name: "DamagedRoutine", "FrozenRoutine",
// "BleedingRoutine", "HealthBarCount", "HealthBarFadeRoutine", "DeathRoutine".
//
// Still partial: the loot tables of the bands are filled in by their own files (monster_loot_*),
// and the quest progress they report changes nothing until quests exist.
//
// The hit box is the child "HitBox" with a trigger collider tagged "MonsterHitBox", cached when
// the monster is created.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/player_damage_element.h"
#include "dungeon/stage_manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
class Material;
class SpriteRenderer;
class Transform;
}  // namespace rt

namespace game {

class ArtifactManager;
class BleedingAura;
class CharSkillManager;
class DamageExpression;
class DurationSystem;
class EffectManager;
class EquipmentManager;
class InAppPurchaseManager;
class InventoryManager;
class MonsterAction;
class MonsterManager;
class PetManager;
class PlayerInfo;
class QuestManager;
class SoundEffectManager;
struct LootRoll;

namespace monster_tables {
inline constexpr int kLevelValueCount = 2000;
inline constexpr int kTowerValueCount = 330;

constexpr std::array<double, kLevelValueCount> buildLevelValues() {
    std::array<double, kLevelValueCount> v{};
    double f = 1.0;
    for (auto& e : v) e = (f *= 1.02);
    return v;
}
constexpr double towerStep(int i) { return i <= 35 ? 1.25 : i <= 37 ? 1.2 : i <= 39 ? 1.15 : i <= 41 ? 1.1 : 1.05; }
constexpr std::array<double, kTowerValueCount> buildTowerValues() {
    std::array<double, kTowerValueCount> v{};
    v[0] = 1.0;
    for (int i = 1; i < kTowerValueCount; ++i)
        v[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i - 1)] * towerStep(i);
    return v;
}
}  // namespace monster_tables

class MonsterInfo : public rt::Component {
public:
    static constexpr int kLevelValueCount = monster_tables::kLevelValueCount;
    static constexpr int kTowerValueCount = monster_tables::kTowerValueCount;

    // Strength factor of level L: 1.02^(L+1). Built at compile time, so it is ready before any
    // other static data is.
    static constexpr std::array<double, kLevelValueCount> levelValue = monster_tables::buildLevelValues();
    // Strength factor of a tower index (difficulty x towerNum + tower): 1 at index 0, then each
    // entry the one before times 1.25 up to index 35, 1.2 for 36-37, 1.15 for 38-39, 1.1 for
    // 40-41 and 1.05 from 42 on.
    static constexpr std::array<double, kTowerValueCount> towerValue = monster_tables::buildTowerValues();

    // The hit box: a direct child of this name whose trigger collider carries the tag.
    static constexpr const char* kHitBoxName = "HitBox";
    static constexpr const char* kHitBoxTag = "MonsterHitBox";
    // The health bar: a direct child with its gauge below it; a monster without it has no bar.
    static constexpr const char* kHealthBarName = "HealthBar";
    static constexpr const char* kHealthBarGaugeName = "Gauge";
    // The sprite root below the object when both exist (else the object itself).
    static constexpr const char* kSpriteRootPath = "body/Img";

    static constexpr const char* NormalMatPath = "Materials/UrpMaterial";
    static constexpr const char* EliteMatPath = "Materials/EliteMat";
    static constexpr const char* HitMatPath = "Materials/HitMat";
    static constexpr const char* FrozenMatPath = "Materials/FrozenMat";

    static constexpr int SpecialDungeonBossLevelBonus = 5;
    static constexpr int DemonRealmBossLevelBonus = 40;
    // The stacks of bleeding a monster keeps.
    static constexpr int kBleedStacks = 5;

    // Fixed waits, game time: the hit flash, the bar's hide countdown, the death's despawn.
    static constexpr float damageFlashWait = 0.1f;
    static constexpr float healthBarHideWait = 5.0f;
    static constexpr float deathDespawnWait = 1.0f;
    // Freezing: the shake after 1.7 s, the thaw 0.7 s later, the loop back 0.1 s after that.
    static constexpr float frozenShakeWait = 1.7f;
    static constexpr float frozenThawWait = 0.7f;
    static constexpr float frozenRestartWait = 0.1f;
    // The bar's fade at death.
    static constexpr float healthBarFadeSeconds = 0.35f;
    // The protected store's count of every monster killed (an int, 0 when missing).
    static constexpr const char* KilledMonsterKey = "KilledMonster";
    // "KilledMonster" + 1 as part of the open save commit. The kills of one commit are added to
    // the store together, once, just before the commit is made (forty monsters dying in one frame
    // write the store once, not forty times); outside any save scope at once. The count stops at
    // the largest int rather than wrapping round; a negative stored count starts again from 0.
    static void CountKill();
    // The total of "KilledMonster", the kills not yet added included (they are added first).
    static std::int32_t KilledMonsterTotal();
    // The chance in percent that a death's item level is that of one level lower.
    static constexpr float kLowerItemLevelChance = 80.0f;

    // Where SetMonster sets a monster up.
    struct StagePosition {
        int stageLevel = 1;     // the current stage level (an other world's level inside one)
        int difficulty = 0;     // the current difficulty
        int towerType = 0;      // the current tower (types 203 and 204 take it as theirs)
        bool inOtherWorld = false;
    };

    MonsterInfo();
    ~MonsterInfo() override;

    MonsterInfo(const MonsterInfo&) = delete;
    MonsterInfo& operator=(const MonsterInfo&) = delete;

    // --- Virtual operations, in slot order ---
    // Creation: caches the shared services and materials (while still empty), the behaviour, the
    // sprites, the vertical scale and the hit box, then SetHealthBarInfo().
    void awake() override;
    // Disabling: stops every routine, hides the bar, resets flashing and freezing, ends the
    // bleeding aura, and finishes a death cut short in its one-second wait: the monster manager
    // is told (DeadMonster(nowRoom, object)) and the object is deactivated.
    void onDisable() override;
    // What every disable does: the routines and the bleed aura end, the health bar hides and a
    // hit or freeze look returns to normal.
    void StopOnDisable();
    // Finds the bar: the child "HealthBar" and its child "Gauge".
    virtual void SetHealthBarInfo();
    // Set-up for the current stage, in twelve steps by monType band (see the .cpp files).
    virtual void SetMonster(bool elite, bool haveItem);
    // True makes the death skip the loot tables.
    virtual bool UsesExclusiveBossDrops() const { return false; }
    // Called by the death before the loot tables; nothing here.
    virtual void DropAdditionalBossReward(int /*itemLevel*/, float /*dropMultiplier*/) {}
    // Ends this life; runs at most once per life (nothing unless isAlive, which it clears first),
    // as one save commit: ends the bleeding aura, RecordSlimeDungeonKill; only with itemDrop the
    // gold ball, the Zirl ball and the experience (each when above 0), then the drop multiplier m
    // (RealTowerWeaponDrop::GetMultiplier) and item level v (GetDropItemLevel of level - 1 when a
    // roll in [0, 100) is below 80, else of level) are fixed, DropAdditionalBossReward(v, m)
    // runs and, unless UsesExclusiveBossDrops, the band's loot; then bleeding and freezing stop
    // and "DeathRoutine" starts.
    virtual void DeadMonster();
    // The timed death: deathRoutineIng while it runs; the flash reset and the bar's fade; the
    // manager's UnregisterMonster, the death animation and the death effect; a clear-condition
    // monster counts the floor's condition down (once: the flag clears); "KilledMonster" + 1; after
    // 1 s of game time the monster manager's DeadMonster(nowRoom, object) and the object is
    // deactivated.
    virtual rt::Routine DeathRoutine();
    // The hit entry of every monster. dam <= -1 is a push without damage; direc is the
    // knock-back (zero: none); skill makes magic resistance apply; frozen freezes monsters below
    // type 100; obj is the allied fighter that hits (none for the player and what it owns).
    virtual void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                             PlayerDamageElement element);
    // Shows and refills the bar, then hides it after 5 s without another call.
    virtual void SetHealthBar();
    // The damage unchanged; bosses cap it.
    virtual rt::BigInt ApplyIncomingDamageLimit(const rt::BigInt& damage);
    // A hit made by bleeding takes what the bleed budget allows; other hits pass unchanged.
    virtual rt::BigInt ApplyBleedDamageLimit(const rt::BigInt& damage);

    // --- Operations ---
    // The room the monster stands in; (-100, -100) until placed.
    void SetRoom(int x, int y) { nowRoom = {x, y}; }
    rt::Vec2i GetRoom() const { return nowRoom; }
    // The allied fighter that hit this monster last, while it is active; a set but inactive
    // target is forgotten. Behaviours attack it instead of the player.
    rt::GameObject* GetTargetObj();
    // Only while alive and active: curHP += trunc(maxHP x per), at most maxHP; then the bar.
    void HealMonster(double per);
    double GetCurHpPercent() const;
    void SetClearConditionMon() { clearCondition = true; }
    bool GetClearConditionMon() const { return clearCondition; }
    int GetMonsterType() const { return monType; }
    bool IsAlive() const { return isAlive; }
    bool GetFrozenStatus() const { return frozenStatus; }
    bool GetEliteMonster() const { return eliteMonster; }
    const rt::BigInt& GetMaxHP() const { return maxHP; }
    const rt::BigInt& GetAmountPower() const { return amountPower; }
    // The position SetMonster uses: the override when set, else the stage manager's.
    StagePosition GetStagePosition() const;

    // Where a drop of this monster lands: per axis the position plus a roll in [-1, 1], kept in
    // the room's area as the monster manager gives it (GetRoomMinPos - 0.5 to GetRoomMaxPos + 1.5):
    // a point beyond a bound by at most 2 is mirrored back inside, one further out sits on the
    // bound. In a room the manager does not list (no floor placed) there is no area to keep the
    // point in, and it stays where the rolls put it. Draws x first, then y.
    rt::Vec2 RandomItemDropPosition();
    // The values fixed for this death's loot with the multiplier m and item level v: the
    // monster's kind, tower, elite flag and difficulty; the current difficulty and whether this is
    // an other world (GetStagePosition); the potion tier and tower position of its level; the
    // stage's other world and tower floor; the equipment's weapon slots and whether the bag holds
    // a SwordEmblem.
    LootRoll MakeLootRoll(float m, int v) const;

    // Adds a bleed stack of cnt ticks in the slot after the last one written (a sixth replaces
    // the oldest), starts the ticking, attaches the aura, and fires the executioner's judgment
    // when enough stacks are active. Nothing on a dead monster.
    void Bleeding(int cnt);
    // Stacks with at least one tick left.
    int CountActiveBleedStacks() const;
    // Fades the bar out over `duration` seconds (smoothstep), then hides it with its colours
    // restored; without renderers the bar is hidden at once.
    void FadeOutHealthBar(float duration);
    // Whether the bar is showing.
    bool HealthBarShowing() const;

    // --- Item levels of drops (shops, quests, portals and drop previews call them too) ---
    static int GetStageDropItemLevel(int stageLevel, int difficulty, int monsterLevelOffset);
    static int GetSpecialDungeonDropItemLevel(int stageLevel, int difficulty, int type);
    static int GetTowerDropItemLevel(int stageLevel, int difficulty);
    static int GetDemonRealmDropItemLevel(int stageLevel, int difficulty);
    static int GetDropItemLevel(int monsterLevel);
    static int GetDropItemLevel(int monsterLevel, int difficulty);

    // --- Kind ---
    int monType = 0;
    int monTower = 0;
    // Height of the body: damage numbers appear this far above the position; the bleeding aura's
    // size.
    float monTall = 1.0f;
    bool eliteMonster = false;
    bool itemDrop = false;
    bool clearCondition = false;

    // --- Position ---
    // The tower position (type, floor, difficult) of the current stage level.
    StageManager::Tower nowTowerStatus{};
    int level = 1;
    int difficultItem = 0;
    rt::Vec2i nowRoom{-100, -100};
    std::optional<StagePosition> stagePositionOverride;

    // --- Stats ---
    rt::BigInt maxHP = 50;
    rt::BigInt curHP = 50;
    // Attack power, read by the monster's hit boxes.
    rt::BigInt amountPower = 3;
    rt::BigInt haveGolds;
    rt::BigInt haveExps;
    int haveZirls = 0;

    // --- State ---
    bool isAlive = false;
    bool deathRoutineIng = false;
    bool damagIng = false;
    bool frozenStatus = false;
    bool criOn = false;
    rt::Ref<rt::GameObject> targetObj;
    // Where the last damage number was placed.
    rt::Vec2 tempThisPos{};

    // --- Bleeding ---
    bool bleedingRoutineOn = false;
    rt::Ref<BleedingAura> bleedAura;
    bool bleedInternalHit = false;
    bool bleedJudgmentHit = false;
    int bleedingNum = 0;
    std::array<int, kBleedStacks> bleedingCnt{};
    std::array<rt::BigInt, kBleedStacks> bleedingDamage{};
    // The window that limits bleed damage (BleedDamageRules::DamageBudget, held behind a pointer
    // so that this header needs none of the player's).
    struct BleedBudget;
    std::unique_ptr<BleedBudget> bleedDamageBudget;

    // --- Presentation ---
    // The behaviour on the same object (none for objects without one).
    MonsterAction* mAction = nullptr;
    // Every sprite of the body (the bar's are not among them).
    std::vector<rt::SpriteRenderer*> sprs;
    float thisScaleY = 1.0f;
    rt::Ref<rt::GameObject> healthBar;
    // The health bar's transform (none without a bar): the behaviour keeps it readable when
    // the body turns.
    rt::Transform* healthBarTf = nullptr;
    rt::Transform* healthBarGaugeTf = nullptr;
    rt::Vec2 healthBarSize{1.0f, 1.0f};
    rt::Ref<rt::GameObject> cachedHealthBar;
    std::vector<rt::SpriteRenderer*> healthBarRenderers;
    std::vector<rt::Color> healthBarOriginalColors;
    rt::Ref<rt::Collider2D> hitBoxCol;

    // --- Shared by all monsters: services (cached by the first monster created) and materials ---
    static inline rt::Ref<DamageExpression> dExpress;
    static inline rt::Ref<PlayerInfo> pInfo;
    static inline rt::Ref<EffectManager> effectManager;
    static inline rt::Ref<StageManager> stageManager;
    static inline rt::Ref<CharSkillManager> charSkillManager;
    static inline rt::Ref<QuestManager> questManager;
    static inline rt::Ref<DurationSystem> durationSystem;
    static inline rt::Ref<SoundEffectManager> soundEffectManager;
    static inline rt::Ref<ArtifactManager> artifactManager;
    static inline rt::Ref<PetManager> petManager;
    static inline rt::Ref<EquipmentManager> equipmentManagerCached;
    static inline rt::Ref<MonsterManager> monsterManager;
    static inline rt::Ref<InventoryManager> inventoryManager;
    // The holder of the skeleton-knight costume flag.
    static inline rt::Ref<InAppPurchaseManager> inAppPurchaseManager;
    static inline std::shared_ptr<rt::Material> NormalMat;
    static inline std::shared_ptr<rt::Material> EliteMat;
    static inline std::shared_ptr<rt::Material> HitMat;
    static inline std::shared_ptr<rt::Material> FrozenMat;

protected:
    // The first steps of every set-up: a new life (elite and drop flags, alive, a death cut short
    // is stopped), then the stage position's level, difficulty and the tower position of that
    // level. Returns the position.
    StagePosition BeginNewLife(bool elite, bool haveItem);
    // Inside a slime world (other worlds 11 to 20) the title manager counts the kill; elsewhere
    // nothing.
    void RecordSlimeDungeonKill();
    // The level a stage level is raised to at a difficulty (clamped to at most 1999, no lower
    // clamp) and the experience factor of the raise (from the unclamped level).
    static int GetScaledMonsterLevel(int level, int difficulty, double& expMul);
    static int GetScaledMonsterLevel(int level, int difficulty);
    // The boss soft cap: a hit above the share t0 of maxHP counts 30 % of its excess up to a
    // share of 0.4, 10 % of it up to 1.5 and 3 % beyond.
    static rt::BigInt ApplyBossSoftCap(const rt::BigInt& dam, const rt::BigInt& maxHP, double t0);
    void ResetBleedDamageBudget();
    // The damage number at tempThisPos, critical when criOn, sized against `sizeReference` (the
    // monster's maxHP unless given; 0 for none).
    void ShowNumber(const rt::BigInt& dam, int source) { ShowNumber(dam, source, maxHP); }
    void ShowNumber(const rt::BigInt& dam, int source, const rt::BigInt& sizeReference);
    // A hit that leaves the monster alive: the bar, the hit flash (restarted), the wider noticing
    // range.
    void HitReaction();
    // What a hit by the player draws after its damage is taken: a chance to steal health, one to
    // steal mana (each with its streak from tempThisPos to the player), and while alive one to
    // start bleeding, in that order.
    void DrawPlayerHitSteals(PlayerInfo& player);
    // A hit by the player before its other bonuses: a bleeding hit is never critical; else the
    // player's critical roll (criOn set) and pending procs apply to dam.
    void ApplyPlayerCritical(PlayerInfo* player, rt::BigInt& dam);

    // Routines.
    rt::Routine DamagedRoutine();
    rt::Routine FrozenRoutine();
    rt::Routine BleedingRoutine();
    rt::Routine HealthBarCount();
    rt::Routine HealthBarFadeRoutine(float duration);

    // Every body sprite gets `material`.
    void SetSpritesMaterial(const std::shared_ptr<rt::Material>& material);
    // Ends the aura when it is still this monster's, and forgets it.
    void EndBleedAura();
    // The last step of every DeadMonster: bleeding and freezing stop (each when on), then
    // "DeathRoutine" starts.
    void StopStatusesAndStartDeath();

private:
    void CacheSharedServices();
    // The material the body returns to: elite or normal.
    const std::shared_ptr<rt::Material>& RestingMaterial() const;
    void SetUpBaseValues(const StagePosition& at);
    void DeathHandOff();
    void StartFreezing();
    void Judgment(int stacks);
    bool BleedAuraIsMine() const;
    const std::vector<rt::SpriteRenderer*>& HealthBarRenderers();

    // Kills counted by CountKill and not yet added to the store.
    static inline std::int64_t pendingKills_ = 0;
    static void AddPendingKills();
    static inline const bool pendingKillResets_ =
        rt::StaticResets::keep("MonsterInfo kills", rt::StaticSpan::Program, pendingKills_);

    static inline const bool staticResets_ = rt::StaticResets::keep(
        "MonsterInfo", rt::StaticSpan::Scene, dExpress, pInfo, effectManager, stageManager, charSkillManager,
        questManager, durationSystem, soundEffectManager, artifactManager, petManager, equipmentManagerCached,
        inAppPurchaseManager, monsterManager, inventoryManager, NormalMat, EliteMat, HitMat, FrozenMat);
};

}  // namespace game
