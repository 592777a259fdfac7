/*
 * Lays a row of pooled hazards in front of the monster and lets them share one hit list. awake
 * gives each hazard a reference back to its monster, through which HitList reaches
 * attackedColList; ShockGroundAttack empties that list, then places and arms the hazards one by
 * one.
 */
#include "bosses/special/sp_shock_ground_monster_action.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void EnemyShockGround::SetSpShockGroundMonsterAction(SpShockGroundMonsterAction* owner) {
    spShockGroundMonsterAction = owner;
}

// The list belongs to the monster, so the returned pointer is good only while the monster lives.
std::vector<std::uint64_t>* EnemyShockGround::HitList() {
    SpShockGroundMonsterAction* owner = spShockGroundMonsterAction.get();
    return owner ? &owner->attackedColList : nullptr;
}

void SpShockGroundMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    shockGroundObjs.Create(scene(), EnemyShockGround::kTemplatePath, shockGroundNum, 0, variantType >= 103 ? 1.15f : 1.0f,
                           gameObject().name());
    for (int i = 0; i < shockGroundObjs.Size(); ++i)
        if (rt::GameObject* obj = shockGroundObjs.At(i))
            if (auto* hazard = obj->getComponent<EnemyShockGround>()) hazard->SetSpShockGroundMonsterAction(this);
    attackedColList.clear();
}

void SpShockGroundMonsterAction::onDestroy() {
    attackedColList.clear();
    shockGroundObjs.Destroy(scene());
}

void SpShockGroundMonsterAction::DisableSkill() { shockGroundObjs.DisableAll(); }

SpecialSkill SpShockGroundMonsterAction::Skill() const {
    return {7.5f, 11, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SpShockGroundMonsterAction&>(self).ShockGroundAttack();
            }};
}

rt::Routine SpShockGroundMonsterAction::ShockGroundAttack() {
    OpenSkill();
    co_await Scaled(0.1f);
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    if (rig) rig->addForce(aim * (1000.0f * mulMoveSpeed * mulMoveMass));
    // Must come before the first hazard is switched on, or targets struck in the last cast would
    // take no damage in this one.
    attackedColList.clear();
    rt::Vec2 p = thisTf->position() + aim * 0.5f;
    const rt::BigInt damage = PowerTimes(variantType >= 103 ? 1.56 : 1.5);
    for (int i = 0; i < shockGroundObjs.Size(); ++i) {
        // The step is added before placing, so with a unit aim six hazards stand 2.3, 4.1, 5.9,
        // 7.7, 9.5 and 11.3 from where the monster stood; an empty slot leaves a gap.
        p = p + aim * 1.8f;
        if (rt::GameObject* obj = shockGroundObjs.At(i)) {
            EnemyGroundHazard::PlaceAt(*obj, p);
            obj->setActive(true);
            if (auto* hazard = obj->getComponent<EnemyShockGround>()) hazard->SetAttack(damage, aim * 2200.0f);
        }
        co_await rt::WaitForSeconds(0.06f);
    }
    co_await Scaled(0.2f);
    co_await CloseSkill();
}

}  // namespace game
