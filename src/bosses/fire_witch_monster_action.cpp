/*
 * Drives a boss whose attacks set off explosions from a pool filled once in awake. The decision
 * step picks between walking, the close attack and the storm; both attacks are coroutines that
 * take an inactive pool object and hand it to Arm, which sizes, places, activates and powers it.
 * attackOn spans the whole close attack, and skillOn is released as the storm's last act. The pool
 * belongs to this component and is destroyed with it.
 */
#include "bosses/fire_witch_monster_action.h"

#include "bosses/caster_boss_templates.h"
#include "bosses/enemy_ground_hazard.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void FireWitchMonsterAction::awake() {
    BossMonsterAction::awake();
    skillOnEffect = gameObject().find("SkillOnEffect");
    monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    RegisterCasterBossProjectileTemplates();
    fireExplosionObjs.Create(scene(), EnemyExplosionFloor::kTemplatePath, fireExplosionNum, 1, 1.0f, gameObject().name());
    // Takes the size the pool really has, which may differ from the number asked for.
    fireExplosionNum = fireExplosionObjs.Size();
    // Read before Arm has scaled anything, so it is the template's own scale.
    if (rt::GameObject* first = fireExplosionObjs.At(0)) baseFireScale = first->transform().localScale();
}

void FireWitchMonsterAction::onDestroy() { fireExplosionObjs.Destroy(scene()); }

void FireWitchMonsterAction::DisableSkill() { fireExplosionObjs.DisableAll(); }

BossDecision FireWitchMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        // The step hands back the base type; the cast holds because this class passes the callback
        // for itself. kSkillRoutine must stay the same name in PushPlusOffOption, which cancels by
        // it.
        return static_cast<FireWitchMonsterAction&>(self).RoomTenExplosionAttack();
    });
}

rt::Routine FireWitchMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine FireWitchMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

void FireWitchMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

void FireWitchMonsterAction::Arm(rt::GameObject& obj, rt::Vec2 at, float size, double damageFactor) {
    auto* blast = obj.getComponent<EnemyExplosionFloor>();
    if (!blast) return;
    // Multiplies the remembered base and not the current scale, so a reused object does not keep
    // growing: 1.1 in a storm, then exactly 1.0 in a close attack.
    obj.transform().setLocalScale(baseFireScale * size);
    EnemyGroundHazard::PlaceAt(obj, at);
    obj.setActive(true);
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    blast->SetAttack(rt::BigInt::fromDouble(power * damageFactor));
}

rt::Routine FireWitchMonsterAction::AttackToPlayer() {
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    // Fixed here and used for both steps 1.25 s later, while the explosion reads the target's
    // position afresh after 0.55 s. A player who moves in between is met by the blast but not by
    // the steps.
    const rt::Vec2 aim = AimStep();
    co_await rt::WaitForSeconds(0.55f);
    if (rt::GameObject* obj = fireExplosionObjs.FirstInactive()) {
        rt::Vec2 at;
        TargetPosition(at);
        Arm(*obj, at, 1.0f, 1.0);
    }
    co_await rt::WaitForSeconds(0.7f);
    const rt::Vec2 step = aim * (mulMoveSpeed * mulMoveMass * 500.0f);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(0.02f);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(0.02f);
    co_await rt::WaitForSeconds(0.7f);
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.6f);
    attackOn = false;
}

rt::Routine FireWitchMonsterAction::RoomTenExplosionAttack() {
    OpenSkillFrame(skillOnEffect.get());
    // Only the turn: the storm holds no aim.
    if (rt::Vec2 target; TargetPosition(target)) {
        const rt::Vec2 v = target - pivotTf->position();
        // Skips the turn when the target stands practically on the pivot, closer than 0.00001
        // units, where there is no side to face.
        if (v.sqrLength() > 1e-10f) FaceToward(v.x, 0.0f);
    }
    co_await rt::WaitForSeconds(3.5f);
    if (!monsterManager) monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    lastStormSlots.clear();
    int i = 0;
    for (int c = 0; c < kStormBursts; ++c) {
        // Searches from i and writes the found index back to i. If slot 2 is busy, the third burst
        // takes slot 3 and the next search starts at 4. With 15 slots and 13 bursts, two busy
        // slots can be passed over before the storm runs short.
        rt::GameObject* obj = fireExplosionObjs.FirstInactive(i, &i);
        // Leaves the loop and not the routine, so the closing steps below still end the skill.
        if (!obj) break;
        rt::Vec2 at;
        if (c % 4 == 0) {
            TargetPosition(at);
            const float dx = rt::Random::range(-1.0f, 1.0f);
            const float dy = rt::Random::range(-1.0f, 1.0f);
            at = at + rt::Vec2{dx, dy};
        } else {
            // Both references are looked up again for each burst, since either object may go away
            // during the waits.
            const rt::GameObject* pivot = pPivotTf.get();
            const rt::Vec2 stand = pivot ? pivot->transform().position() : rt::Vec2{};
            const MonsterManager* manager = monsterManager.get();
            at = manager && mInfo ? manager->GetRoomRandomPos(mInfo->GetRoom(), stand) : rt::Vec2{};
        }
        Arm(*obj, at, 1.1f, 1.2);
        lastStormSlots.push_back(i);
        co_await rt::WaitForSeconds(0.1f);
        ++i;
    }
    co_await rt::WaitForSeconds(1.3f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.8f);
    skillOn = false;
}

}  // namespace game
