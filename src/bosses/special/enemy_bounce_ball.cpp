/*
 * Carries a ball through one life held in attackStep, which decides what touching a hit box means:
 * nothing at 0, an explosion at 1, damage at 2. SetAttack resets everything and starts
 * MoveRoutine, which ends with the launch. From then on fixedUpdate mirrors the velocity at walls
 * and counts them through WallContact, while onTriggerEnter2D waits for a hit box. Both ways lead
 * to Explode, whose routine runs the blast and finally deactivates the object. awake has to run
 * first, since it finds the parts the rest works on.
 */
#include "bosses/special/enemy_bounce_ball.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_vectors.h"
#include "bosses/special/special_missile_parts.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

namespace {

using special_missiles::kWallTag;
using special_missiles::Play;
using special_missiles::Stop;
constexpr float kWallSkin = 0.02f;

rt::ParticleSystem2D* ChildEffect(rt::GameObject& root, const char* name) {
    rt::GameObject* child = root.find(name);
    return child ? child->getComponent<rt::ParticleSystem2D>() : nullptr;
}

}  // namespace

void EnemyBounceBall::awake() {
    rig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::CircleCollider2D>();
    if (rt::GameObject* chk = gameObject().find("WallChk")) wallChkCol = chk->getComponent<rt::CircleCollider2D>();
    staticEffect = ChildEffect(gameObject(), "StaticEffect");
    startEffect = ChildEffect(gameObject(), "StartEffect");
    explosionEffect = ChildEffect(gameObject(), "ExplosionEffect");
    sound = getComponent<rt::AudioSource>();
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemyBounceBall::SetAttack(const rt::BigInt& dam, rt::Vec2 dir) {
    damage = dam;
    attackDir = dir;
    if (myCol) myCol->setEnabled(false);
    if (wallChkCol) wallChkCol->setEnabled(false);
    attackStep = 0;
    Stop(staticEffect);
    Stop(startEffect);
    Stop(explosionEffect);
    bounceCnt = 0;
    attackedColList.clear();
    // Both routines of an earlier life are stopped, since a blast still fading would otherwise
    // deactivate the ball in the middle of its new flight.
    stopRoutine(kExplosionRoutine);
    stopRoutine(kMoveRoutine);
    startRoutine(kMoveRoutine, MoveRoutine());
}

rt::Routine EnemyBounceBall::MoveRoutine() {
    Play(staticEffect);
    Play(startEffect);
    if (sound) sound->play();
    co_await rt::WaitForSeconds(kChargeSeconds);
    attackStep = 1;
    // An earlier blast leaves the circle at radius 2, so the flight size is set again before the
    // collider is enabled.
    if (myCol) myCol->setRadius(kFlightRadius);
    if (wallChkCol) wallChkCol->setEnabled(true);
    if (rig) rig->addForce(attackDir * kLaunchForce);
    // Enabled last: attackStep is already 1, so a hit box touching the ball at launch sets off the
    // explosion instead of being ignored as in the charge.
    if (myCol) myCol->setEnabled(true);
}

void EnemyBounceBall::Explode() {
    stopRoutine(kMoveRoutine);
    startRoutine(kExplosionRoutine, ExplosionRoutine());
}

rt::Routine EnemyBounceBall::ExplosionRoutine() {
    // Set before the collider is switched on again, so that the contacts this reports reach the
    // damage branch of onTriggerEnter2D.
    attackStep = 2;
    if (rig) rig->setVelocity({});
    // Switched off and on again, so that hit boxes already inside the blast are reported.
    if (myCol) {
        myCol->setEnabled(false);
        myCol->setEnabled(true);
    }
    if (wallChkCol) wallChkCol->setEnabled(false);
    if (myCol) myCol->setRadius(kBlastRadius);
    Stop(staticEffect);
    Stop(startEffect);
    Play(explosionEffect);
    co_await rt::WaitForSeconds(kBlastLive);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(kBlastFade);
    // The collider has been off for 1.5 s by now. The object stays active that long so the
    // explosion effect can play out.
    gameObject().setActive(false);
}

void EnemyBounceBall::WallContact() {
    if (attackStep != 1) return;
    // Tested before counting: bounceCnt goes from 0 to 12 over twelve contacts, and the next one
    // finds 12 >= 12 and explodes.
    if (bounceCnt >= bounceMax) {
        Explode();
        return;
    }
    ++bounceCnt;
}

void EnemyBounceBall::fixedUpdate() {
    if (attackStep != 1 || !rig || !wallChkCol || !wallChkCol->enabled()) return;
    rt::PhysicsWorld* world = scene().system<rt::PhysicsWorld>();
    const rt::Vec2 v = rig->velocity();
    const float speed = v.length();
    // A ball nearly at rest has no direction to cast along, and the division below would be by
    // almost zero.
    if (!world || speed <= kTinyLength) return;
    const rt::Vec2 dir = v * (1.0f / speed);
    const rt::Vec2 scale = transform().lossyScale();
    // The collider's radius is local, so it is scaled by the larger axis, ignoring mirroring:
    // radius 0.5 at scale (-2, 1) casts a circle of 1.0.
    const float radius = wallChkCol->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    std::vector<rt::RaycastHit2D> hits;
    // Looks as far as the coming step will carry the ball, plus the skin. At 10 units/s and a step
    // of 0.02 s that is 0.2 + 0.02 = 0.22 units.
    world->circleCastAll(rig->position(), radius, dir, speed * rt::Time::fixedDeltaTime() + kWallSkin, hits,
                         rt::QueryFilter(rt::PhysicsLayers::kDefaultQuery, false));
    const rt::RaycastHit2D* wall = nullptr;
    for (const rt::RaycastHit2D& h : hits) {
        if (!h.collider || h.collider->isTrigger() || !h.collider->compareTag(kWallTag)) continue;
        // A wall the ball is already leaving is not met again.
        if (rt::Vec2::dot(h.normal, dir) >= 0.0f) continue;
        // Only the nearest wall is answered in a step. In a corner the second wall is left to a
        // later step, with the velocity already mirrored.
        if (!wall || h.distance < wall->distance) wall = &h;
    }
    if (!wall) return;
    const rt::Vec2 n = wall->normal;
    rig->setPosition(wall->centroid);
    // Takes away twice the part of the velocity that runs into the wall, which keeps the speed.
    // With v = (3, -4) and n = (0, 1) the dot product is -4 and the result is (3, 4).
    rig->setVelocity(v - n * (2.0f * rt::Vec2::dot(v, n)));
    // Comes after the rebound, so that on the last contact the velocity cleared by the explosion
    // is not overwritten by the mirrored one.
    WallContact();
}

bool EnemyBounceBall::Listed(const rt::Collider2D& col) const {
    return std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end();
}

void EnemyBounceBall::onTriggerEnter2D(rt::Collider2D& col) {
    const bool player = col.compareTag(MonsterAttack::kPlayerHitBoxTag);
    const bool ally = col.compareTag(MonsterAttack::kNpcHitBoxTag);
    if (!player && !ally) return;
    if (attackStep == 1) {
        // The touch itself does no damage. The hit box is hurt when the blast's collider reports
        // it again at step 2.
        Explode();
        return;
    }
    if (attackStep != 2 || Listed(col)) return;
    rt::Vec2 away = col.transform().position() - transform().position();
    const float len = away.length();
    // A hit box right at the ball's centre gives no direction and is hurt without a push.
    away = len > kTinyLength ? away * (1.0f / len) : rt::Vec2{};
    if (player) {
        if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
        PlayerInfo* p = pInfo.get();
        if (!p) return;
        p->TakenDamage(damage, away * kPlayerPush, true, kFreezeSeconds, false, nullptr);
    } else {
        MonsterInfo* m = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!m) return;
        m->TakenDamage(damage, away * kAllyPush, false, true, nullptr, PlayerDamageElement::None);
    }
    // Reached only after damage was dealt. The early returns above leave the hit box unlisted, so
    // a later contact may still hurt it.
    attackedColList.push_back(col.instanceId());
}

}  // namespace game
