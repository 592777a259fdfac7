/*
 * Handles a boss's hits and its death, whose bookkeeping must be done once whichever way the death
 * ends. DeathRoutine keeps deathRoutineIng set during its two waits; if the object is disabled in
 * that time, onDisable sees the flag and completes the steps itself. After the routine has cleared
 * the flag, onDisable does no more than call StopOnDisable.
 */
#include "bosses/bonus_monster_info.h"

#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/environment_set.h"

namespace game {

void BonusMonsterInfo::SetBossName() { bossName = StageManager::StageText("BonusBoss"); }

void BonusMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen,
                                   rt::GameObject* obj, PlayerDamageElement element) {
    latestDamage = dam;
    BossMonsterInfo::TakenDamage(dam, direc, skill, frozen, obj, element);
}

void BonusMonsterInfo::onDisable() {
    StopOnDisable();
    if (!deathRoutineIng) return;
    // Cleared before the calls below, so a repeated onDisable cannot run them again.
    deathRoutineIng = false;
    const bool ending = StageEnding();
    const bool shown = gameObject().activeInHierarchy() && !gameObject().destroyQueued();
    if (shown)
        if (rt::GameObject* effect = gameObject().find(kDeathEffectName)) effect->setActive(true);
    if (shown && mAction) mAction->ForceSetAniDeath();
    {
        rt::SaveScope scope;
        if (clearCondition) {
            clearCondition = false;
            if (!ending)
                if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
        }
    }
    if (MonsterManager* manager = monsterManager.get()) {
        if (!ending) manager->DeadMonster(nowRoom, &gameObject());
        // Done even while the stage is ending, unlike the room's count.
        manager->UnregisterQuestMonster(&gameObject());
    }
    if (shown && mAction) mAction->ForceSetAniDeath();
    if (mAction) mAction->DisableSkill();
}

rt::Routine BonusMonsterInfo::DeathRoutine() {
    deathRoutineIng = true;
    StopDamageFlash();
    if (mAction) mAction->SetAniDeath();
    StopBodyForDeath();
    co_await rt::WaitForSeconds(kDeathStepWait);

    ShowDeathAndFreeFloor();
    co_await rt::WaitForSeconds(kDeathStepWait);

    // No wait follows, so the remaining steps run in one go and onDisable no longer has to take
    // over.
    deathRoutineIng = false;
    if (MonsterManager* manager = monsterManager.get()) {
        manager->DeadMonster(nowRoom, &gameObject());
        manager->UnregisterQuestMonster(&gameObject());
    }
    if (mAction) mAction->ForceSetAniDeath();
    EnvironmentSet::VibrateDevice(scene());
    if (mAction) mAction->DisableSkill();
}

}  // namespace game
