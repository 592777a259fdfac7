/*
 * Moves one flame through its states by switching colliders, body, particles and routines together
 * at each change. Launch arms the orb, and from then on the physics step and the trigger callback
 * compete to end the flight; both ways meet in Explode. The same circle collider serves as flight
 * hit box and as blast area, with its radius swapped between the two. Explode hands over to a
 * timed routine that ends in SetInactiveImmediate, where the object is switched off. State and the
 * object's active flag are separate: a fading orb is already Inactive while still visible.
 */
#include "demonrealm/bosses/real_tower_fire_orb.h"

#include <algorithm>

#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderer.h"
#include "player/player_info.h"

namespace game {

void RealTowerFireOrb::awake() {
    // The player references are static, so once one orb has found the player the others skip the
    // search. Without a "Pivot" child the player object itself becomes the default target.
    if (!pInfo) {
        rt::GameObject* player = scene().find("Player");
        if (player) {
            rt::GameObject* pivot = player->find("Pivot");
            pTf = pivot ? pivot : player;
            pInfo = player->getComponent<PlayerInfo>();
        }
    }
    thisTf = &transform();
    rt::GameObject* visual = gameObject().find("Visual");
    visualTf = visual;
    endEffectObj = gameObject().find("EndEffect");
    visualParticles = fire_parts::ParticlesUnder(visual);
    smokeParticles = fire_parts::ParticlesUnder(gameObject().find("Smoke"));
    endParticles = fire_parts::ParticlesUnder(endEffectObj.get());
    hitCol = getComponent<rt::CircleCollider2D>();
    wallChkCol = rt::findComponent<rt::Collider2D>(gameObject(), "WallChk");
    rig = getComponent<rt::Rigidbody2D>();
    sortingGroup = getComponent<rt::SortingGroup>();
    if (hitCol) {
        hitCol->setTrigger(true);
        // Read here, before any explosion has widened the collider, so that Launch can put the
        // flight size back.
        flightRadius = hitCol->radius();
    }
    if (wallChkCol) wallChkCol->setTrigger(true);
    // Default blast size, at least 1: a flight radius of 0.2 gives 0.7 and is raised to 1, while
    // 0.4 gives 1.4.
    explosionRadius = std::max(1.0f, 3.5f * flightRadius);
    if (rig) {
        rig->setGravityScale(0.0f);
        rig->setFreezeRotation(true);
        rig->setSimulated(false);
    }
    SetInactiveImmediate();
}

bool RealTowerFireOrb::IsOrbiting() const { return state == Orbiting && gameObject().activeSelf(); }

bool RealTowerFireOrb::IsInactive() const { return state == Inactive || !gameObject().activeSelf(); }

void RealTowerFireOrb::StopRoutines() {
    stopAllRoutines();
    // Dropping the handle as well keeps Explode from stopping a routine that has already ended
    // here.
    scaleRoutine = {};
}

// Leaves state alone, so each caller sets it next to this call. Clearing the target also drops the
// hold on whatever the last launch was chasing.
void RealTowerFireOrb::CommonReset() {
    targetTf.reset();
    exploding = false;
    attackedColList.clear();
    maxFlightTime = 0.0f;
    flightTimer = 0.0f;
}

void RealTowerFireOrb::SetColliders(bool hit, bool wall) {
    if (hitCol) hitCol->setEnabled(hit);
    if (wallChkCol) wallChkCol->setEnabled(wall);
}

// Explode passes true because the blast still needs a simulated body for its trigger contacts; the
// other callers take the orb out of physics.
void RealTowerFireOrb::StopBody(bool keepSimulated) {
    if (!rig) return;
    rig->setVelocity({});
    rig->setAngularVelocity(0.0f);
    if (!keepSimulated) rig->setSimulated(false);
}

void RealTowerFireOrb::SetLayer(const char* layer, int order) {
    if (!sortingGroup) return;
    sortingGroup->setSortingLayerName(layer);
    sortingGroup->setSortingOrder(order);
}

void RealTowerFireOrb::SetInactiveImmediate() {
    StopRoutines();
    CommonReset();
    state = Inactive;
    SetColliders(false, false);
    StopBody(false);
    fire_parts::StopAndClear(smokeParticles);
    fire_parts::StopAndClear(endParticles);
    fire_parts::Show(endEffectObj.get(), false);
    // Explode hides the flame, so it is shown again for the next use.
    fire_parts::Show(visualTf.get(), true);
    gameObject().setActive(false);
}

void RealTowerFireOrb::EnterOrbit(rt::Transform* parent) {
    StopRoutines();
    gameObject().setActive(true);
    CommonReset();
    state = Orbiting;
    gameObject().setParent(nullptr, true);
    if (parent) thisTf->setPosition(parent->position());
    SetLayer(CharacterLayer, 0);
    // A circling flame hurts nobody: both colliders are off and the body is not simulated until
    // Launch.
    SetColliders(false, false);
    StopBody(false);
    fire_parts::Show(endEffectObj.get(), false);
    fire_parts::Show(visualTf.get(), true);
    fire_parts::StopAndClear(smokeParticles);
    fire_parts::StopAndClear(endParticles);
    fire_parts::ClearAndRestart(visualParticles);
}

void RealTowerFireOrb::UpdateOrbitPose(rt::Vec2 worldPosition, float scale, int sortingOrder) {
    // Once launched, the orb ignores late pose calls, which would otherwise pull it out of its
    // flight.
    if (state != Orbiting) return;
    thisTf->setPosition(worldPosition);
    thisTf->setLocalScale({scale, scale});
    SetLayer(CharacterLayer, sortingOrder);
    fire_parts::KeepPlaying(visualParticles);
}

void RealTowerFireOrb::Launch(const rt::BigInt& dam, rt::Transform* target, rt::Vec2 fallbackDir, float speed, float homing,
                              float flightTime, float distance, float push, float frozenTime, float endRadius,
                              std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    // Cancels whatever the orb was doing, including a pending switch-off from a fade or explosion
    // that would end the new flight early.
    StopRoutines();
    gameObject().setActive(true);
    exploding = false;
    state = Flying;

    damage = dam;
    demonDamageFloor = std::move(minimumDamage);
    if (target) targetTf = &target->gameObject();
    else targetTf = pTf;
    launchSpeed = speed;
    homingWeight = homing;
    maxFlightTime = flightTime;
    flightTimer = 0.0f;
    maxDistance = distance;
    pushPower = push;
    bindTime = frozenTime;
    if (endRadius > 0.0f) explosionRadius = endRadius;

    launchStartPos = thisTf->position();
    attackedColList.clear();
    gameObject().setParent(nullptr, true);
    SetLayer(SkillLayer, 0);

    // The fallback direction counts only when there is no target or the target sits on the orb. A
    // target at offset (3, 4) gives (0.6, 0.8).
    attackDir = fire_parts::NormalisedOr(fallbackDir, {1.0f, 0.0f});
    if (rt::GameObject* t = targetTf.get()) {
        const rt::Vec2 offset = t->transform().position() - thisTf->position();
        if (!fire_parts::NearlyZero(offset)) attackDir = offset.normalized();
    }

    if (hitCol) {
        // The last explosion left the collider at blast size, so the radius is restored before
        // contacts are enabled.
        hitCol->setRadius(flightRadius);
        hitCol->setEnabled(true);
    }
    if (wallChkCol) wallChkCol->setEnabled(true);
    if (rig) {
        rig->setSimulated(true);
        rig->setVelocity(attackDir * launchSpeed);
    }

    // An orb taken mid-explosion flies with its flame again.
    fire_parts::Show(visualTf.get(), true);
    fire_parts::Show(endEffectObj.get(), false);
    fire_parts::StopAndClear(endParticles);
    fire_parts::ClearAndRestart(smokeParticles);
    fire_parts::ClearAndRestart(visualParticles);
    scaleRoutine = startRoutine(ScaleUp());
}

// Grows from whatever scale the orbit pose left. Starting at 0.4, the scale is 0.7 after 0.09 s;
// the clamp on a keeps a long frame from overshooting 1.
rt::Routine RealTowerFireOrb::ScaleUp() {
    const rt::Vec2 from = thisTf->localScale();
    const rt::Vec2 to{1.0f, 1.0f};
    float elapsed = 0.0f;
    while (elapsed < kScaleUpTime) {
        elapsed += rt::Time::deltaTime();
        const float a = std::min(1.0f, elapsed / kScaleUpTime);
        thisTf->setLocalScale(from + (to - from) * a);
        co_await rt::NextFrame{};
    }
    thisTf->setLocalScale(to);
    scaleRoutine = {};
}

void RealTowerFireOrb::fixedUpdate() {
    if (state != Flying || exploding) return;
    const float step = rt::Time::fixedDeltaTime();
    flightTimer += step;
    if (maxFlightTime > 0.0f && flightTimer >= maxFlightTime) {
        Explode();
        return;
    }
    if (rt::GameObject* t = targetTf.get()) {
        const rt::Vec2 offset = t->transform().position() - thisTf->position();
        if (!fire_parts::NearlyZero(offset)) attackDir = fire_parts::Steer(attackDir, offset.normalized(), homingWeight, step);
    }
    if (rig) rig->setVelocity(attackDir * launchSpeed);
    // Measures the straight line from the launch point, so a curved flight may cover a longer
    // path. Unlike the flight time, 0 does not mean unlimited: the orb would explode on its first
    // step.
    if ((thisTf->position() - launchStartPos).length() >= maxDistance) Explode();
}

void RealTowerFireOrb::onTriggerEnter2D(rt::Collider2D& other) {
    // Exploding is let through as well, because the widened collider reports the blast's victims
    // here.
    if (state != Flying && state != Exploding) return;
    if (other.compareTag(MonsterAttack::kPlayerHitBoxTag)) Hurt(other, true);
    else if (other.compareTag(MonsterAttack::kNpcHitBoxTag)) Hurt(other, false);
    else if (!other.compareTag(fire_parts::kWorldTag)) return;
    // Comes after Hurt on purpose: the direct hit is pushed along the flight direction and is
    // already listed when the blast opens, so it is not hurt twice.
    if (state == Flying) Explode();
}

void RealTowerFireOrb::Hurt(rt::Collider2D& other, bool player) {
    const std::uint64_t id = other.instanceId();
    if (fire_parts::Listed(attackedColList, id)) return;
    PlayerInfo* p = player ? pInfo.get() : nullptr;
    MonsterInfo* ally = player ? nullptr : fire_parts::AllyOf(other);
    // With nobody to receive the hit, the collider stays unlisted.
    if (player ? !p : !ally) return;
    rt::Vec2 dir = attackDir;
    // The blast pushes outward from its centre: a victim 2 units straight above with pushPower 5
    // gets (0, 5). If both positions coincide, the flight direction is used.
    if (state == Exploding) dir = fire_parts::NormalisedOr(other.transform().position() - thisTf->position(), attackDir);
    if (p) FireProjectileHits::Get().HurtPlayer(*p, damage, dir * pushPower, true, bindTime, false, demonDamageFloor.get());
    else FireProjectileHits::Get().HurtAlly(*ally, damage, dir * pushPower, bindTime > 0.0f);
    attackedColList.push_back(id);
}

void RealTowerFireOrb::Explode() {
    // Time limit, distance and contact can all ask for the explosion; the first one wins and later
    // calls do nothing.
    if (exploding) return;
    exploding = true;
    if (scaleRoutine) {
        stopRoutine(scaleRoutine);
        scaleRoutine = {};
    }
    state = Exploding;
    StopBody(true);
    if (wallChkCol) wallChkCol->setEnabled(false);
    fire_parts::StopAndClear(smokeParticles);
    fire_parts::Show(visualTf.get(), false);
    fire_parts::Show(endEffectObj.get(), true);
    fire_parts::ClearAndRestart(endParticles);
    if (hitCol) {
        // Widening the live trigger brings nearby colliders into contact, and they arrive through
        // onTriggerEnter2D while state is Exploding.
        hitCol->setRadius(explosionRadius);
        hitCol->setEnabled(true);
    }
    startRoutine(ExplosionRoutine());
}

rt::Routine RealTowerFireOrb::ExplosionRoutine() {
    co_await rt::WaitForSeconds(kBlastWindow);
    // Ends the damage while the end effect plays on, so latecomers walk through unhurt. The orb
    // stays out of the pool until both waits are over, 0.18 + 1.1 = 1.28 s after the explosion
    // began.
    if (hitCol) hitCol->setEnabled(false);
    co_await rt::WaitForSeconds(kEndEffectTime);
    SetInactiveImmediate();
}

void RealTowerFireOrb::StopSkillEffectAndDisable(float delay) {
    if (!gameObject().activeSelf()) {
        SetInactiveImmediate();
        return;
    }
    StopRoutines();
    startRoutine(SoftStopRoutine(delay));
}

rt::Routine RealTowerFireOrb::SoftStopRoutine(float delay) {
    // Free for the pool at once; the flame keeps what it has emitted and fades out.
    CommonReset();
    state = Inactive;
    SetColliders(false, false);
    StopBody(false);
    // A stop during an explosion finds the flame hidden, so it is shown again before emission
    // ends.
    fire_parts::Show(visualTf.get(), true);
    fire_parts::StopEmitting(visualParticles);
    fire_parts::StopEmitting(smokeParticles);
    fire_parts::StopEmitting(endParticles);
    const float wait = std::max(0.0f, delay);
    // The orb may be launched or put into orbit during this wait; both stop the routine, so the
    // switch-off below does not reach the new use. A delay of 0 or less switches off without
    // waiting.
    if (wait > 0.0f) co_await rt::WaitForSeconds(wait);
    SetInactiveImmediate();
}

}  // namespace game
