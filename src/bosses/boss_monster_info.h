// The boss layer of the monster model: a boss's name for the boss bar, the tower-lord and
// other-world-boss flags that the monster manager sets when the player enters the boss's room,
// the pets' bonus on every hit, and the defeat counters that tell a first encounter from a
// repeat ("BossDialogue_Tower" + (tower + 1, two digits) + "_Defeat" for a tower lord,
// "BossDialogue_Other" + (name number, two digits) + "_Defeat" for an other-world boss).
//
// The tower bosses carry this class unchanged; other-world, bonus, seasonal and demon-realm
// bosses override OtherBossNameNum, StartOtherBossCombat and SetBossName.
//
// Every hit that lowers the boss's health shows it on the play screen's boss bar
// (MainCenterUI::SetBossHealthBar on "GameManager"), the killing hit included.
//
// Still partial: the death effect child, the engagement time, the chatter
// controller, the tower lord's timed combat chatter (StartTowerLordCombat only checks the flag),
// the two-second boss death routine (kill records, titles, tutorial cues, cleared towers) and
// the boss's own disable step (bar and materials) are not built yet: the death is the monster
// model's with the defeat counters and the manager's boss index before it, and disabling is the
// model's disable hook, which reports an unfinished death to the monster manager.
#pragma once

#include <string>

#include "monsters/monster_info.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace game {

class MainCenterUI;

class BossMonsterInfo : public MonsterInfo {
public:
    static constexpr const char* kTowerDefeatKeyPrefix = "BossDialogue_Tower";
    static constexpr const char* kOtherDefeatKeyPrefix = "BossDialogue_Other";
    static constexpr const char* kDefeatKeySuffix = "_Defeat";

    // "BossDialogue_Tower" + (towerIndex + 1, two digits) + "_Defeat".
    static std::string TowerDefeatKey(int towerIndex);
    // "BossDialogue_Other" + (nameNum, two digits) + "_Defeat".
    static std::string OtherDefeatKey(int nameNum);

    // Runs the model's set-up, switches the body's collider and the hit box's on, sets the name
    // and clears the tower-lord and skill-damage flags of the last life.
    void SetMonster(bool elite, bool haveItem) override;
    // Once per life: the defeat counter of a set flag gains 1 (one commit) and the manager forgets
    // this boss as the one being fought; then the model's death.
    void DeadMonster() override;
    // dam x (1 + the pets' boss bonus), truncated, is the latest damage (a skill's positive hit
    // marks damagedBySkill); it goes to the model's hit entry without freezing and without an
    // ally. A hit that lowered the health then goes to the boss bar: (health after) / maximum,
    // (health before) / maximum, this object.
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;

    // -1: not an other-world boss; other-world bosses answer their name number (0 or more).
    virtual int OtherBossNameNum() const { return -1; }
    // Other-world bosses start their combat here; nothing for a tower boss.
    virtual void StartOtherBossCombat() {}
    // The name on the boss bar: the "Stage" text "Owner" with "TARGET0" replaced by the name of
    // the boss's tower at its difficulty. The text tables hold no "Owner" entry yet; while the
    // lookup answers a text without "TARGET0", the name is the tower's name alone.
    virtual void SetBossName();
    // The tower lord's combat (only while isTowerLord; its timed chatter is not built yet).
    void StartTowerLordCombat();

    std::string bossName;
    bool isTowerLord = false;
    bool isOtherBoss = false;
    // The latest hit after the pets' bonus.
    rt::BigInt latestDamage;
    // A skill hit with positive damage landed since SetMonster.
    bool damagedBySkill = false;

private:
    // The boss bar's owner, looked up on "GameManager" while missing.
    static inline rt::Ref<MainCenterUI> mainCenterUI;
    static inline const bool bossStaticResets_ =
        rt::StaticResets::keep("BossMonsterInfo", rt::StaticSpan::Scene, mainCenterUI);
};

}  // namespace game
