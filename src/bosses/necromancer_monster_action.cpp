/*
 * Drives a boss that swings at close range and, as its skill, fills its room with other monsters.
 * The decision tick starts SummonPattern, which lunges and then calls Summon; Summon counts the
 * room, asks PlanSummon what to bring and spawns it in one go without waiting. PlanSummon depends
 * on its two arguments alone, so the numbers can be checked without a scene. The managers are
 * static references held by MonsterInfo and shared beyond this boss, and both awake and Summon
 * look them up when they are empty.
 */
#include "bosses/necromancer_monster_action.h"

#include <string>

#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

// The cap is tested against the count before the summons, not after: a tower room listing 99 still
// gets all 12 monsters, one listing 100 gets none. Above the cap the plan keeps its zero defaults,
// which is a valid result meaning that nothing is spawned.
NecromancerMonsterAction::SummonPlan NecromancerMonsterAction::PlanSummon(bool inOtherWorld, int listed) {
    SummonPlan plan;
    if (inOtherWorld) {
        if (listed <= kOtherWorldCap) plan.elite = 4, plan.ordinary = 16;
    } else if (listed <= kTowerCap) {
        plan.towerBoss = true;
        plan.elite = 2;
        plan.ordinary = 9;
    }
    return plan;
}

void NecromancerMonsterAction::awake() {
    SwingBossAction::awake();
    if (!MonsterInfo::monsterManager) MonsterInfo::monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    if (!MonsterInfo::effectManager) MonsterInfo::effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (!MonsterInfo::stageManager) MonsterInfo::stageManager = rt::findComponent<StageManager>(scene(), "GameManager");
    // Copied once when the boss wakes; Summon uses this copy and does not ask the stage again.
    if (const StageManager* stage = MonsterInfo::stageManager.get()) otherWorld = stage->nowStatusInOtherWorld;
}

BossDecision NecromancerMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<NecromancerMonsterAction&>(self).SummonPattern();
    });
}

rt::Routine NecromancerMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine NecromancerMonsterAction::AttackToPlayer() {
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    // Taken before the 1.3 s wind-up, so the aim is fixed on where the target stood when the swing
    // began.
    attackVec = AimStep();
    co_await rt::WaitForSeconds(0.9f);
    co_await rt::WaitForSeconds(0.4f);
    SetSuperArmour(false);
    if (mAttack) mAttack->UnsetAttack();
    // The two waits above add up to the 1.3 s wind-up in kSwing; with the 0.6 s recovery the swing
    // lasts 1.9 s, during which attackOn stays set.
    co_await rt::WaitForSeconds(Swing().recovery);
    attackOn = false;
}

void NecromancerMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

void NecromancerMonsterAction::Summon() {
    // Played ahead of the checks, so the sound is heard even when the room is full or a manager is
    // missing.
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseSummonSound();
    // Found again when a reload lost them.
    if (!MonsterInfo::monsterManager) MonsterInfo::monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    if (!MonsterInfo::effectManager) MonsterInfo::effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    MonsterManager* manager = MonsterInfo::monsterManager.get();
    if (!manager || !mInfo) return;
    const rt::Vec2i room = mInfo->GetRoom();
    // Counted once before the first spawn; the monsters created below do not change the plan
    // halfway through.
    const int listed = manager->GetNowAmountMonsterNum(room);
    const SummonPlan plan = PlanSummon(otherWorld, listed);
    rt::Log::info("[Necromancer] " + gameObject().name() + " summons " + std::to_string(plan.Total()) +
                  " monsters into room (" + std::to_string(room.x) + ", " + std::to_string(room.y) + "), which listed " +
                  std::to_string(listed));
    // Takes the position returned by the create calls. A missing effect manager costs only the
    // effect, because the spawn has already happened when this runs.
    auto showAt = [](rt::Vec2 q) {
        if (EffectManager* effects = MonsterInfo::effectManager.get()) effects->CreateSummonMonsterEffect(q.x, q.y, 0.0f);
    };
    // Evaluated anew for each spawn. Without a player pivot it falls back to the zero vector.
    auto stand = [] {
        const rt::GameObject* pivot = pPivotTf.get();
        return pivot ? pivot->transform().position() : rt::Vec2{};
    };
    if (plan.towerBoss) showAt(manager->CreateBossMonster(room, stand()));
    // The elite ones come first: with 2 elite and 9 ordinary, i = 0 and 1 are elite and 2 to 10
    // ordinary.
    for (int i = 0; i < plan.elite + plan.ordinary; ++i) showAt(manager->CreateSpecialMonster(room, stand(), i < plan.elite));
}

rt::Routine NecromancerMonsterAction::SummonPattern() {
    OpenSkillFrame(skillOnEffect.get());
    // Aimed before the long wait, so the lunge 3.65 s later goes where the target was at the
    // start.
    const rt::Vec2 lunge = AimStep();
    co_await rt::WaitForSeconds(aniSpeedFixValue * 3.65f);
    if (rig) rig->addForce(lunge * (mulMoveSpeed * mulMoveMass * 750.0f));
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.1f);
    Summon();
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.7f);
    // Closes with -15, a lower delayCnt than the 0 other skills leave behind, so a gate on that
    // counter is further away after a summon.
    CloseSkillFrame(kDelayAfterSummon);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.8f);
    skillOn = false;
}

}  // namespace game
