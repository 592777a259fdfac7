/*
 * Flies a reusable homing bolt, and on a player hit leaves behind a root, a burn and an attached
 * effect that no longer depend on the bolt. Launch stores the cast's values and switches physics
 * on, fixedUpdate steers, and a contact or the distance limit leads to End, whose timed routine
 * calls SetInactiveImmediate. The state field gates steering and contacts, so a bolt that has
 * begun to end hits nothing more. The burn handle, its host and the effect object are static: a
 * bind from one bolt replaces what another bolt started.
 */
#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"

#include <algorithm>

#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "player/player_info.h"

namespace game {

namespace {

// Switched off at once (so it is gone from this frame on) and destroyed at the end of the frame.
void RemoveEffect(rt::GameObject* obj) {
    // The shared effect reference is passed in unchecked and is empty when no bind is up, so null
    // is a normal input here.
    if (!obj) return;
    obj->setActive(false);
    obj->scene().destroy(obj);
}

}  // namespace

void RealTowerFireBindProjectile::awake() {
    thisTf = &transform();
    rt::GameObject* visual = gameObject().find("Visual");
    visualTf = visual;
    endEffectObj = gameObject().find("EndEffect");
    visualParticles = fire_parts::ParticlesUnder(visual);
    endParticles = fire_parts::ParticlesUnder(endEffectObj.get());
    hitCol = getComponent<rt::CircleCollider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    sortingGroup = getComponent<rt::SortingGroup>();
    if (hitCol) {
        hitCol->setTrigger(true);
        // The template's own radius is kept before anything can change it; Launch and
        // SetInactiveImmediate put it back.
        baseRadius = hitCol->radius();
        hitCol->setEnabled(false);
    }
    if (rig) {
        rig->setGravityScale(0.0f);
        rig->setFreezeRotation(true);
        rig->setSimulated(false);
    }
    LookUpPlayer();
    if (!bindEffectPrefabLoaded) {
        bindEffectPrefab = rt::Scene::hasTemplate(kBindEffectPath);
        bindEffectPrefabLoaded = true;
    }
    // The object switches itself off at the end of its setup, so a new bolt starts out in the same
    // idle state as a returned one.
    SetInactiveImmediate();
}

// Fills the shared references once and returns early while pInfo is alive. The "Pivot" child is
// preferred as the aiming point, with the player object itself as the fallback. HitPlayer calls
// this again, so a player that did not exist during awake is still found.
void RealTowerFireBindProjectile::LookUpPlayer() {
    if (pInfo) return;
    rt::GameObject* player = scene().find("Player");
    if (!player) return;
    rt::GameObject* pivot = player->find("Pivot");
    pTf = pivot ? pivot : player;
    pInfo = player->getComponent<PlayerInfo>();
}

// A bolt whose object was switched off from outside counts as free too, even if its state still
// says Flying.
bool RealTowerFireBindProjectile::IsInactive() const { return state == Inactive || !gameObject().activeSelf(); }

// Cancels flight or ending at any point and makes the bolt reusable. The burn and the bind effect
// are left alone on purpose: they belong to the player's side and must run on after the bolt is
// back in the pool.
void RealTowerFireBindProjectile::SetInactiveImmediate() {
    stopAllRoutines();
    state = Inactive;
    targetTf.reset();
    // The shared list belongs to the cast, so the pointer is dropped and the list itself is not
    // cleared.
    sharedHitList = nullptr;
    ownHitList.clear();
    if (hitCol) {
        hitCol->setRadius(baseRadius);
        hitCol->setEnabled(false);
    }
    if (rig) {
        rig->setVelocity({});
        rig->setAngularVelocity(0.0f);
        rig->setSimulated(false);
    }
    fire_parts::StopAndClear(endParticles);
    fire_parts::Show(endEffectObj.get(), false);
    fire_parts::Show(visualTf.get(), true);
    gameObject().setActive(false);
}

// Restarts the bolt from any state. The sharedHits list is not owned: it must stay alive while the
// bolt can still hit something. A null target means the player's aiming point.
void RealTowerFireBindProjectile::Launch(const rt::BigInt& dam, rt::Transform* target, rt::Vec2 spawnPosition,
                                         rt::Vec2 fallbackDir, float moveSpeed, float homing, float distance, float push,
                                         float rootTime, float hpDotPer, int dotTickCount, float dotTickInterval,
                                         float scale, int sortingOrder, FireHitList* sharedHits,
                                         std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    stopAllRoutines();
    gameObject().setActive(true);
    state = Flying;

    damage = dam;
    demonDamageFloor = std::move(minimumDamage);
    if (target) targetTf = &target->gameObject();
    else targetTf = pTf;
    sharedHitList = sharedHits;
    speed = moveSpeed;
    homingWeight = homing;
    maxDistance = distance;
    pushPower = push;
    bindTime = rootTime;
    dotHpPer = hpDotPer;
    dotCount = dotTickCount;
    dotInterval = dotTickInterval;
    ownHitList.clear();

    // Detached from its parent first, so that the position and scale set next are not relative to
    // a moving owner.
    gameObject().setParent(nullptr, true);
    thisTf->setPosition(spawnPosition);
    thisTf->setLocalScale({scale, scale});
    if (sortingGroup) {
        sortingGroup->setSortingLayerName(SkillLayer);
        sortingGroup->setSortingOrder(sortingOrder);
    }

    // The fallback direction is used when there is no target or the target sits on the spawn
    // point; if that is zero as well, the bolt flies to the right. The position must already be
    // set here, because the offset is measured from it.
    attackDir = fire_parts::NormalisedOr(fallbackDir, {1.0f, 0.0f});
    if (rt::GameObject* t = targetTf.get()) {
        const rt::Vec2 offset = t->transform().position() - thisTf->position();
        if (!fire_parts::NearlyZero(offset)) attackDir = offset.normalized();
    }

    startPos = thisTf->position();
    if (hitCol) {
        hitCol->setRadius(baseRadius);
        hitCol->setEnabled(true);
    }
    if (rig) {
        rig->setSimulated(true);
        rig->setVelocity(attackDir * speed);
    }
    fire_parts::Show(endEffectObj.get(), false);
    fire_parts::Show(visualTf.get(), true);
    fire_parts::StopAndClear(endParticles);
    fire_parts::ClearAndRestart(visualParticles);
}

void RealTowerFireBindProjectile::fixedUpdate() {
    if (state != Flying) return;
    // When the target has been destroyed the reference is empty, and the bolt flies straight on in
    // its last direction.
    if (rt::GameObject* t = targetTf.get()) {
        const rt::Vec2 offset = t->transform().position() - thisTf->position();
        if (!fire_parts::NearlyZero(offset))
            attackDir = fire_parts::Steer(attackDir, offset.normalized(), homingWeight, rt::Time::fixedDeltaTime());
    }
    if (rig) rig->setVelocity(attackDir * speed);
    // The limit is the straight distance from the launch point, not the length of the path. With a
    // limit of 10, a bolt that has curved along 12 units but is 9 away from its start keeps
    // flying.
    if ((thisTf->position() - startPos).length() >= maxDistance) End();
}

void RealTowerFireBindProjectile::onTriggerEnter2D(rt::Collider2D& other) {
    if (state != Flying) return;
    if (other.compareTag(MonsterAttack::kPlayerHitBoxTag)) HitPlayer(other);
    else if (other.compareTag(MonsterAttack::kNpcHitBoxTag)) HitAlly(other);
    else if (!other.compareTag(fire_parts::kWorldTag)) return;
    // Reached for a player, ally or wall contact even when the hit itself was refused, for example
    // by immunity or because the collider was already listed. Colliders with other tags are passed
    // through.
    End();
}

void RealTowerFireBindProjectile::End() {
    if (state == Ending) return;
    // Set before the rest, so that a further contact or physics step finds the bolt no longer
    // flying.
    state = Ending;
    if (rig) {
        rig->setVelocity({});
        rig->setAngularVelocity(0.0f);
        rig->setSimulated(false);
    }
    if (hitCol) hitCol->setEnabled(false);
    fire_parts::Show(visualTf.get(), false);
    fire_parts::Show(endEffectObj.get(), true);
    fire_parts::ClearAndRestart(endParticles);
    startRoutine(EndRoutine());
}

rt::Routine RealTowerFireBindProjectile::EndRoutine() {
    co_await rt::WaitForSeconds(kEndTime);
    SetInactiveImmediate();
}

void RealTowerFireBindProjectile::HitPlayer(rt::Collider2D& col) {
    LookUpPlayer();
    PlayerInfo* p = pInfo.get();
    FireHitList& list = HitList();
    if (!p || fire_parts::Listed(list, col.instanceId())) return;
    const rt::Vec2 dir = fire_parts::NormalisedOr(col.transform().position() - thisTf->position(), attackDir);
    // Read before the damage call, so the decision to bind rests on the player's condition before
    // this hit and not on anything the hit changes.
    const bool immune = p->IsEnemyHitImmune();
    FireProjectileHits::Get().HurtPlayer(*p, damage, dir * pushPower, true, -1.0f, false, demonDamageFloor.get());
    // An immune player is not bound and not marked: a later bolt of the cast may still bind.
    if (immune) return;
    p->FrozenPlayer(true, bindTime, false, false);
    RestartBurn(*p);
    RestartBindEffect(p->transform());
    // Listed only after a full bind; the later bolts sharing this list then skip this collider.
    list.push_back(col.instanceId());
}

void RealTowerFireBindProjectile::HitAlly(rt::Collider2D& col) {
    FireHitList& list = HitList();
    if (fire_parts::Listed(list, col.instanceId())) return;
    MonsterInfo* ally = fire_parts::AllyOf(col);
    // A collider without a resolved ally is not listed, though the bolt still ends in the caller.
    if (!ally) return;
    const rt::Vec2 dir = fire_parts::NormalisedOr(col.transform().position() - thisTf->position(), attackDir);
    FireProjectileHits::Get().HurtAlly(*ally, damage, dir * pushPower, true);
    list.push_back(col.instanceId());
}

// Stops the old burn on the component that hosts it, then starts a new one on the struck player.
// Ticks left over from the old burn are lost, not added.
void RealTowerFireBindProjectile::RestartBurn(PlayerInfo& p) {
    if (PlayerInfo* host = activeBindDotTarget.get(); host && activeBindDotRoutine) host->stopRoutine(activeBindDotRoutine);
    activeBindDotTarget = &p;
    std::shared_ptr<DemonBossDamageFloor> floor;
    // Integer division spreads the floor: 5 ticks get 900 basis points each, 7 ticks get 642,
    // which adds up to 4494. The lower bound of 1 avoids dividing by zero when the count is 0;
    // BurnRoutine then deals no tick.
    if (demonDamageFloor) floor = demonDamageFloor->WithPerHit(kBurnFloorBasisPoints / std::max(1, dotCount));
    activeBindDotRoutine = {};
    activeBindDotRoutine = p.startRoutine(BurnRoutine(rt::Ref<PlayerInfo>(&p), dotHpPer, dotCount, dotInterval, std::move(floor)));
}

// Static and fed by value, because the bolt may be relaunched with other numbers while the burn
// still runs. The wait comes before the damage: 3 ticks at 0.5 s land at 0.5, 1.0 and 1.5 s.
rt::Routine RealTowerFireBindProjectile::BurnRoutine(rt::Ref<PlayerInfo> target, float hpPer, int count, float interval,
                                                     std::shared_ptr<DemonBossDamageFloor> floor) {
    if (!target || hpPer <= 0.0f || count < 1) co_return;
    for (int i = 0; i < count; ++i) {
        co_await rt::WaitForSeconds(interval);
        // Fetched anew after each wait, since the player may have been destroyed in the meantime.
        PlayerInfo* p = target.get();
        if (!p || p->IsDead()) co_return;
        // At least 1 damage per tick, even when the share of maximum health comes out as 0.
        const std::int64_t dam = std::max<std::int64_t>(1, p->GetMaxHpPer(hpPer));
        FireProjectileHits::Get().HurtPlayer(*p, rt::BigInt(dam), {}, false, -1.0f, false, floor.get());
    }
    // After the last tick the shared handle is released, so that a later bind or clear does not
    // try to stop a finished routine.
    if (activeBindDotTarget == target.get()) {
        activeBindDotRoutine = {};
        activeBindDotTarget.reset();
    }
}

void RealTowerFireBindProjectile::RestartBindEffect(rt::Transform& t) {
    if (!bindEffectPrefabLoaded) {
        bindEffectPrefab = rt::Scene::hasTemplate(kBindEffectPath);
        bindEffectPrefabLoaded = true;
    }
    if (!bindEffectPrefab) return;
    // The old effect goes before the new one is made, so two binds in a row never show two rings.
    RemoveEffect(activeBindEffectObj.get());
    activeBindEffectObj.reset();
    rt::GameObject* effect = scene().instantiate(kBindEffectPath, &t.gameObject());
    if (!effect) return;
    // As a child of the player with zero offset and rotation and unit scale, the effect follows
    // the player without inheriting anything from the bolt.
    effect->transform().setLocalPosition({});
    effect->transform().setLocalRotation(0.0f);
    effect->transform().setLocalScale({1.0f, 1.0f});
    activeBindEffectObj = effect;
    effect->setActive(true);
    fire_parts::ClearAndRestart(effect->getComponentsInChildren<rt::ParticleSystem2D>(true));
    // The delay counts from the bind: a root of 2 s removes the effect after 2.35 s.
    scene().destroy(effect, bindTime + kEffectExtraLife);
}

// Needs no bolt, and does nothing when no bind is active. Bolts in flight are not touched and can
// bind again afterwards.
void RealTowerFireBindProjectile::ClearActivePlayerBinding() {
    if (PlayerInfo* host = activeBindDotTarget.get(); host && activeBindDotRoutine) host->stopRoutine(activeBindDotRoutine);
    activeBindDotTarget.reset();
    activeBindDotRoutine = {};
    RemoveEffect(activeBindEffectObj.get());
    activeBindEffectObj.reset();
}

}  // namespace game
