/*
 * Handles a reaper's arming, hits and death on top of BossMonsterInfo. A hit is first tested
 * against the next health line and may make the monster manager create another reaper; only then
 * does the base class apply the damage. A static flag raised around that create call is read by
 * SetMonster, so the newcomer knows it came from a split. A death cut short by a disable is
 * finished from onDisable.
 */
#include "bosses/red_grim_reaper_monster_info.h"

#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "hud/main_center_ui.h"
#include "monsters/monster_action.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "settings/environment_set.h"

namespace game {

namespace {

constexpr float kDeathStep = 1.0f;

}  // namespace

// The range check keeps splitCnt inside kThresholds. With max 1000 and no split yet, a hit of 60
// at 800 leaves 740, below 750, and splits; a hit of 50 leaves exactly 750 and does not.
bool RedGrimReaperMonsterInfo::SplitsOn(const rt::BigInt& cur, const rt::BigInt& max, const rt::BigInt& dam, int splitCnt) {
    if (splitCnt < 0 || splitCnt >= kMaxSplits) return false;
    const rt::BigInt left = cur - dam;
    if (left.sign() <= 0) return false;
    const rt::BigInt line = rt::BigInt::fromDouble(max.toDouble() * kThresholds[splitCnt]);
    return left < line;
}

void RedGrimReaperMonsterInfo::SetMonster(bool elite, bool haveItem) {
    BossMonsterInfo::SetMonster(elite, haveItem);
    fromSplit = splitSpawning_;
    splitCnt = 0;
    splitsSpawned = 0;
}

void RedGrimReaperMonsterInfo::SetHealthBarInfo() {
    mainCenterUI = rt::findComponent<MainCenterUI>(scene(), "GameManager");
}

void RedGrimReaperMonsterInfo::SetBossName() {
    bossName = StageManager::StageText("OtherWorldBoss" + std::to_string(bossNameNum));
}

void RedGrimReaperMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/,
                                           rt::GameObject* /*obj*/, PlayerDamageElement element) {
    if (!fromSplit && isAlive && SplitsOn(curHP, maxHP, dam, splitCnt)) {
        // Counted before the spawn and whatever its outcome, so each line is used up once. A hit
        // from 1000 to 200 passes all three lines but brings forth one reaper; the next survived
        // hit is tested against 50 %.
        ++splitCnt;
        if (MonsterManager* manager = monsterManager.get()) {
            splitSpawning_ = true;
            const rt::Vec2 at = manager->CreateGrimReaperBossMonster(nowRoom, transform().position(),
                                                                    transform().localScale(), girmReaperType);
            splitSpawning_ = false;
            if (at.x != 0.0f || at.y != 0.0f) ++splitsSpawned;
        }
    }
    BossMonsterInfo::TakenDamage(dam, direc, skill, false, nullptr, element);
}

rt::Routine RedGrimReaperMonsterInfo::DeathRoutine() {
    deathRoutineIng = true;
    StopDamageFlash();
    if (mAction) mAction->SetAniDeath();
    co_await rt::WaitForSeconds(kDeathStep);

    CreateScaledDeathEffect();
    ActivateBossDeathEffect();
    if (mAction) mAction->ForceSetAniDeath();
    if (clearCondition) {
        // Cleared before the call so that this death lowers the clear count only once.
        clearCondition = false;
        if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
    if (MonsterManager* manager = monsterManager.get()) manager->UnregisterMonster(&gameObject());
    co_await rt::WaitForSeconds(kDeathStep);

    // Lowered before the room is told: a disable from here on must not finish the death a second
    // time.
    deathRoutineIng = false;
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    if (mAction) mAction->ForceSetAniDeath();
    EnvironmentSet::VibrateDevice(scene());
    if (mAction) mAction->DisableSkill();
}

void RedGrimReaperMonsterInfo::FinishDeathAtOnce() { FinishCutShortDeath(); }

void RedGrimReaperMonsterInfo::onDisable() {
    StopOnDisable();
    if (deathRoutineIng) FinishDeathAtOnce();
}

}  // namespace game
