// The boss layer of the monster model: the state component of every boss.
//
// A boss shows its name on the play screen's boss bar (MainCenterUI on "GameManager") instead of
// a bar over its head; its hit entry adds the pets' bonus against bosses and remembers the latest
// damage for that bar; a tower boss met on its tower's top floor is a tower lord (the monster
// manager's room entry sets isTowerLord and calls StartTowerLordCombat), whose fight raises timed
// combat chatter; and its death runs a fixed two-second routine:
//   at once  the death animation, the lord's defeat signal, colliders off, out of the registries;
//   1 s      the big death effect and the child "BossDeathEffect", the lord's aura signal, the
//            floor's clear condition, "KilledMonster" (once a life), the lord's defeat counter
//            ("BossDialogue_Tower" + (tower + 1, two digits) + "_Defeat"), the boss titles, the
//            tutorial cues and the strong-kill signal;
//   2 s      out of its room, then the clear record: a tower lord raises "LastClearTowerBoss" to
//            tower + 13 x difficulty (an absent record takes any value, the first lord's 0
//            too), and the first clear of the last tower announces the whole
//            difficulty ("ClearAllBoss", then the difficulty's toast 2.5 s later; on Hell the
//            skeleton-knight unlock between them), then the device vibrates when the setting is
//            on.
// The object stays in its death pose until the stage removes it. Deactivating it during the
// routine finishes the bookkeeping once (room, clear condition, kill count, clear record with a
// single toast and no waits); what was done already is not done again.
//
// Three rules differ from a plain reading of the boss's first design, on purpose:
//   - only a tower lord (isTowerLord) raises "LastClearTowerBoss" and announces a clear: the
//     record is read as the last lord beaten (the town, the goddess and the costume unlock), and
//     a gatekeeper or a summoned boss of a later tower must not stand for it;
//   - the kill timer is unset at -1 and counts from game time 0 on: the first floor arms its
//     bosses while the start panel holds the clock at 0;
//   - the gatekeepers' monster types (100, 101) already get the pets' boss bonus in the model's
//     hit entry, so the layer does not add it a second time for them.
// Every hit counts as the player's own (allies' hits roll criticals and procs too), a boss is
// never frozen, and every hit clears the boss's target object.
//
// The tower bosses carry this class unchanged; other-world, bonus, seasonal and demon-realm
// bosses override the slots from OtherBossNameNum on.
#pragma once

#include <cstdint>
#include <string>

#include "monsters/monster_info.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class MainCenterUI;
class MessagePopupUI;
class TitleManager;

class BossMonsterInfo : public MonsterInfo {
public:
    static constexpr const char* kTowerDefeatKeyPrefix = "BossDialogue_Tower";
    static constexpr const char* kOtherDefeatKeyPrefix = "BossDialogue_Other";
    static constexpr const char* kDefeatKeySuffix = "_Defeat";
    static constexpr const char* LastClearTowerBossKey = "LastClearTowerBoss";
    // The protected count of legendary boss items found; 0 raises the no-legend tutorial cue.
    static constexpr const char* GetBossItemKey = "GetBossItem";
    static constexpr const char* kDeathEffectName = "BossDeathEffect";
    static constexpr const char* kChatterPathPrefix = "NpcChatter/BossTower";

    static constexpr float HEAD_Y_HARD_CAP = 6.0f;
    static constexpr int TOWER_LORD_COMBAT_TICK_MAX = 3;
    // The death's steps, game time: the second step one second in, the third one more.
    static constexpr float kDeathStepWait = 1.0f;
    // Between the announcement's toasts.
    static constexpr float kAnnounceWait = 2.5f;
    // The lord's combat lines: the first after 10 s plus 15..25 s, then every 15..25 s.
    static constexpr float kCombatTickFirstWait = 10.0f;
    static constexpr float kCombatTickMinWait = 15.0f;
    static constexpr float kCombatTickMaxWait = 25.0f;
    // The timer's unset value.
    static constexpr float kNoEngagement = -1.0f;

    // "BossDialogue_Tower" + (towerIndex + 1, two digits) + "_Defeat".
    static std::string TowerDefeatKey(int towerIndex);
    // "BossDialogue_Other" + (nameNum, two digits) + "_Defeat".
    static std::string OtherDefeatKey(int nameNum);
    // The "Stage" key of a difficulty's clear toast ("ClearNormal" ... "ClearHero" for 0..5);
    // none for another difficulty.
    static const char* ClearToastKey(int difficult);
    // Adds the parts a boss template carries beside the monster's: the inactive child
    // "BossDeathEffect" (a glow over the body) and the chatter controller.
    static void BuildBossParts(rt::GameObject& root);

    // --- Lifecycle ---
    // Each activation names the boss again (the language may have changed).
    void onEnable() override;
    // Stops every routine, hides a bar over the head, puts the body's material back, and
    // finishes a death cut short (see the top of this file).
    void onDisable() override;

    // --- Slots of the monster model ---
    // Finds the boss bar on "GameManager" and names the boss; a boss has no bar over its head.
    void SetHealthBarInfo() override;
    // (Re)arms the boss for a floor: the kill count's latch clears, the model's set-up, colliders
    // on and the death effect hidden, the name, the skill mark and the lord flag cleared, the
    // kill timer started at the current game time, the chatter path set (the controller added
    // when missing).
    void SetMonster(bool elite, bool haveItem) override;
    // Once a life an other-world boss's defeat counter gains 1 and the manager forgets it as the
    // boss being fought; then the model's death, which starts DeathRoutine.
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    // d = dam x (1 + the pets' boss bonus), truncated, is the latest damage (a skill's positive
    // hit marks damagedBySkill); the model's hit entry gets d without freezing and without an
    // ally. The killing hit shows on the bar too.
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    // With a latest damage above 0: the boss bar gets (health) / max and (health + latest) / max.
    void SetHealthBar() override;
    // The model's limit; a bleed tick's limited amount becomes the latest damage.
    rt::BigInt ApplyBleedDamageLimit(const rt::BigInt& damage) override;

    // --- The boss's own slots ---
    // -1: a tower boss; other-world bosses answer their name number (0 or more).
    virtual int OtherBossNameNum() const { return -1; }
    // Other-world bosses start their combat here; nothing for a tower boss.
    virtual void StartOtherBossCombat() {}
    // "NpcChatter/BossTower" + (tower + 1): 1 for the first tower, 13 for the last.
    virtual std::string GetChatterResourcePath() const;
    // The chatter bubble's height: monTall x |y scale| (a scale below 0.01 counts as 1) + 0.6,
    // at most 6, and at least the definition's own offset.
    virtual float GetChatterHeadYOffset(float fallbackFromSO) const;
    // The name on the boss bar: the "Stage" text "Owner" with "TARGET0" replaced by the plain
    // name of the boss's tower (the name alone while the text table has no "Owner").
    virtual void SetBossName();
    // False: the death effect rises one second into the death.
    virtual bool BossDeathEffectStartsWithAnimation() const { return false; }
    // Called right before the death effect shows; nothing here.
    virtual void BeforeBossDeathEffectActive() {}
    // BeforeBossDeathEffectActive, then the child "BossDeathEffect" is activated.
    virtual void ActivateBossDeathEffect();

    // --- Operations ---
    // For a tower lord only: (re)starts TowerLordCombatTickRoutine.
    void StartTowerLordCombat();
    // Once a life: "KilledMonster" + 1.
    void RecordKillCountOnce();
    int MonTower() const { return monTower; }
    int MonType() const { return monType; }

    std::string bossName;
    bool killCountRecorded = false;
    bool isTowerLord = false;
    bool isOtherBoss = false;
    // Game time when the boss was armed; -1 when unset or used.
    float bossEngagementStartTime = kNoEngagement;
    // The latest hit after the pets' bonus, or the latest bleed tick after its limit.
    rt::BigInt latestDamage;
    // A skill hit with positive damage landed since SetMonster.
    bool damagedBySkill = false;
    // The boss bar's owner, found on "GameManager" (again whenever it is gone).
    rt::Ref<MainCenterUI> mainCenterUI;

protected:
    rt::Routine TowerLordCombatTickRoutine();

protected:
    void SetColliders(bool on);
    bool StageEnding() const;
    // The first step of every boss death: a running hit flash stops and the body's material
    // goes back to normal.
    void StopDamageFlash();
    // The big death effect at the boss's position, sized by its scale.
    void CreateScaledDeathEffect();
    // The death's first step for the body: colliders off, standing still, out of the registries.
    void StopBodyForDeath();
    // The death's second step of a boss that counts and signals nothing (bonus and event
    // bosses): the scaled death effect, the child "BossDeathEffect", the death pose and the
    // floor's clear condition, released in a save commit of its own.
    void ShowDeathAndFreeFloor();
    // The boss bar gets (health) / max and (health + latest) / max, with a latest damage above 0.
    void ShowOnBossBar();
    // Adds one to a protected counter and answers the new count; it stops at the largest int
    // rather than wrapping round, and a negative stored count (the store also takes cloud data)
    // starts again from 0.
    static int CountUp(const std::string& key);
    // For the other-world bosses, which name themselves by their number and count their own
    // defeat in the death's last step:
    //   - the name: the "Stage" text "OtherWorldBoss" + OtherBossNameNum();
    void SetOtherWorldBossName();
    //   - the death's second step: the death effect, the aura signal, the death pose, the
    //     floor's clear condition and the kill count, in one save commit;
    void OtherBossDeathMidStep(std::uint64_t id);
    //   - the death's last step: the room's monster list told, then in one save commit the defeat
    //     of a boss the player met (isOtherBoss) counted and `onDefeated` told to the titles with
    //     its difficulty; then the death pose, the device's vibration and the skills off;
    void OtherBossDeathLastStep(void (TitleManager::*onDefeated)(int difficult));
    //   - a death cut short by a deactivation: the effect and pose (on an object that is not
    //     being destroyed), the clear condition and the room (not while the stage is ending) and
    //     the skills off. The caller opens the save scope where one is wanted.
    void FinishCutShortDeath();

private:
    // The difficulty to announce when this death sets a new clear record of the last tower; -1
    // for none (no record, not a lord, an other world, an other-world boss, no new record, or
    // another tower).
    int UpdateClearRecord();
    rt::Routine AnnounceClearRoutine(int difficult);
    // The cut-short path's announcement: one toast, no waits (Hell: the unlock right after it).
    void AnnounceClearAtOnce(int difficult);
    void Toast(const char* stageKey);
    void BuySkeletonKnight();
    MainCenterUI* BossBar();

    rt::Ref<MessagePopupUI> messagePopupUI;
    // Hits whose bar the model showed (so the killing hit is shown once).
    bool barShownThisHit_ = false;
};

}  // namespace game
