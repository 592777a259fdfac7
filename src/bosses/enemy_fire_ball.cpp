/*
 * Runs a homing ball from launch to burst, with its phase held in two fields: attackIng is true in
 * flight, and attackStep goes from 1 to 2 when the wide burst circle opens. CastFireBall takes an
 * idle ball from the pool and arms it through SetAttack, which starts the flight routine. Running
 * out of steps or touching a target hands over to the burst routine, which finally deactivates the
 * object so that the pool can offer it again. The trigger callback reads attackStep to choose push
 * and freeze.
 */
#include "bosses/enemy_fire_ball.h"

#include <algorithm>

#include "bosses/boss_vectors.h"
#include "bosses/special/special_projectile_pool.h"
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

// Both refs are static, so one successful lookup serves all the balls. Repeating the call on
// arming and on a hit covers a player who was not there at awake.
void EnemyFireBall::FindPlayer() {
    if (!pTf) pTf = scene().find("Player");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemyFireBall::awake() {
    myCol = getComponent<rt::CircleCollider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    if (rt::GameObject* chk = gameObject().find("WallChk")) wallChkCol = chk->getComponent<rt::Collider2D>();
    endEffectObj = gameObject().find("EndEffect");
    thisTf = &transform();
    FindPlayer();
}

// mulSpeed and frozenTime are not touched, so a reused ball keeps its last values unless the
// launcher sets them. Both routines are stopped because a burst left running from the previous
// cast would switch the new flight off.
void EnemyFireBall::SetAttack(const rt::BigInt& dam) {
    FindPlayer();
    damage = dam;
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(false);
    if (myCol) myCol->setEnabled(false);
    if (wallChkCol) wallChkCol->setEnabled(false);
    attackedColList.clear();
    stopRoutine(kAttackRoutine);
    stopRoutine(kAttackEndRoutine);
    attackIng = false;
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyFireBall::AttackRoutine() {
    attackIng = true;
    if (myCol) {
        myCol->setRadius(kFlightRadius);
        myCol->setEnabled(true);
    }
    if (wallChkCol) wallChkCol->setEnabled(true);
    attackStep = 1;
    direcVec = {};
    for (int i = 0; i < kSteps; ++i) {
        rt::Vec2 desired;
        if (const rt::GameObject* p = pTf.get()) desired = Normalised(p->transform().position() - thisTf->position());
        // With direcVec at zero, step 0 takes the player's direction as it is. Later steps blend:
        // heading (1, 0) and desired (0, 1) give (0.4, 0.6), about (0.55, 0.83) once normalised.
        direcVec = Normalised(direcVec * 0.4f + desired * 0.6f);
        // At mulSpeed 1 the force falls from 53 at step 0 to 35.6 at step 29.
        if (rig) rig->addForce(direcVec * SteerForce(i));
        co_await rt::WaitForSeconds(kStepSeconds);
    }
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

void EnemyFireBall::AttackEndFunc() {
    // The burst clears attackIng, so touches during it cannot start it again.
    if (!attackIng) return;
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

rt::Routine EnemyFireBall::AttackEndRoutine() {
    if (wallChkCol) wallChkCol->setEnabled(false);
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(true);
    if (rig) rig->setVelocity({});
    attackIng = false;
    // During this wait attackStep is still 1 and the small circle is still on, so a new touch is
    // handled as a flight hit.
    co_await rt::WaitForSeconds(kBurstShown);
    attackStep = 2;
    if (myCol) {
        myCol->setRadius(kBurstRadius);
        // Switched off and on, so that whatever already stands in the wide circle is touched.
        myCol->setEnabled(false);
        myCol->setEnabled(true);
    }
    co_await rt::WaitForSeconds(kBurstWindow);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(kBurstFade);
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(false);
    gameObject().setActive(false);
}

// At mulSpeed 0.5 a flight hit pushes with 900 along the heading, a burst hit with 1200 away from
// the centre.
rt::Vec2 EnemyFireBall::PushFor(rt::Vec2 at) const {
    if (attackStep == 1) return direcVec * (mulSpeed * kFlightPush);
    return Normalised(at - thisTf->position()) * (mulSpeed * kBurstPush);
}

void EnemyFireBall::onTriggerEnter2D(rt::Collider2D& col) {
    const bool listed = std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end();
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        if (!listed) {
            FindPlayer();
            if (PlayerInfo* player = pInfo.get()) {
                const float freeze = attackStep == 1 ? frozenTime : -1.0f;
                player->TakenDamage(damage, PushFor(col.transform().position()), true, freeze, false, nullptr);
                attackedColList.push_back(col.instanceId());
            }
        }
        // Outside the listed check, so the ball bursts on the player even when no damage was
        // dealt.
        AttackEndFunc();
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        if (listed) return;
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        // An ally box with no MonsterInfo on it or above it does not stop the ball.
        if (!ally) return;
        ally->TakenDamage(damage, PushFor(col.transform().position()), false, frozenTime > 0.0f, nullptr,
                          PlayerDamageElement::None);
        attackedColList.push_back(col.instanceId());
        AttackEndFunc();
    } else if (col.compareTag(kWallTag)) {
        AttackEndFunc();
    }
}

EnemyFireBall* CastFireBall(SpecialProjectilePool& pool, rt::Vec2 at, rt::Vec2 scale, float mulSpeed,
                            const rt::BigInt& damage) {
    rt::GameObject* obj = pool.FirstInactive();
    auto* ball = obj ? obj->getComponent<EnemyFireBall>() : nullptr;
    if (!ball) return nullptr;
    obj->transform().setLocalScale(scale);
    PlaceAndActivate(*obj, at);
    // The flight multiplies its forces by mulSpeed, so it is set before SetAttack starts the
    // steps.
    ball->SetMulSpeed(mulSpeed);
    ball->SetAttack(damage);
    return ball;
}

}  // namespace game
