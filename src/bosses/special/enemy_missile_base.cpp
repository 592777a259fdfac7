/*
 * Carries a missile's hit and its end; the flight itself comes from the subclass. Rearm leaves the
 * missile not live with both routines stopped, and the flight must then set attackIng, since
 * contacts and AttackEndFunc do nothing while it is false. A contact that finds its owner deals
 * the damage, then swaps the flight routine for the end routine, which finally deactivates the
 * object.
 */
#include "bosses/special/enemy_missile_base.h"

#include <algorithm>

#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"

namespace game {

void EnemyMissileBase::FindPlayer() {
    if (!pTf) pTf = scene().find("Player");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemyMissileBase::awake() {
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    endEffectObj = gameObject().find("EndEffect");
    thisTf = &transform();
    FindPlayer();
}

void EnemyMissileBase::Rearm(const rt::BigInt& dam) {
    FindPlayer();
    damage = dam;
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(false);
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    // A leftover end routine would deactivate the object in the middle of the new flight.
    stopRoutine(kAttackRoutine);
    stopRoutine(kAttackEndRoutine);
    attackIng = false;
}

rt::Routine EnemyMissileBase::AttackEndRoutine() {
    attackIng = false;
    if (rig) rig->setVelocity({});
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(true);
    co_await rt::WaitForSeconds(kEndShown);
    // The collider may stay on through the burst; attackIng is already false, so contacts are
    // ignored.
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(kEndFade);
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(false);
    gameObject().setActive(false);
}

void EnemyMissileBase::AttackEndFunc() {
    if (!attackIng) return;
    // Stopped first, so that no steering force follows once the end routine has zeroed the
    // velocity.
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

void EnemyMissileBase::onTriggerEnter2D(rt::Collider2D& col) {
    if (!attackIng) return;
    if (std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end()) return;
    // Read before AttackEndFunc, whose routine sets the velocity to zero.
    const rt::Vec2 push = (rig ? rig->velocity() : rt::Vec2{}) * HitPushFactor();
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        FindPlayer();
        PlayerInfo* player = pInfo.get();
        // Leaving here keeps the missile live and the collider unlisted.
        if (!player) return;
        player->TakenDamage(damage, push, HitPowerPush(), -1.0f, false, nullptr);
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        ally->TakenDamage(damage, push, false, false, nullptr, PlayerDamageElement::None);
    } else {
        return;
    }
    attackedColList.push_back(col.instanceId());
    AttackEndFunc();
}

}  // namespace game
