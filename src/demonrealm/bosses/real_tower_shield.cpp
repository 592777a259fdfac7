/*
 * Runs one shield cast as a timed routine: the circle pops in, bursts outward, holds, shrinks,
 * then switches its own object off. Activate stores the owner, damage and damage floor before
 * starting the routine, because the push ticks read them later. The routine sets the scale, and
 * PushTick derives its reach from the scale at that moment, so each scale change comes before the
 * tick that should use it. The owner's defence flag stays raised from the routine's start until it
 * ends or the object is disabled.
 */
#include "demonrealm/bosses/real_tower_shield.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_vectors.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "monsters/monster_attack.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/follow_camera.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"
#include "settings/environment_set.h"

namespace game {

void RealTowerShield::awake() {
    myCol = getComponent<rt::CircleCollider2D>();
    ps = getComponent<rt::ParticleSystem2D>();
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    attackedColList.clear();
    overlapHits.reserve(kOverlapCapacity);
    // Every later scale is a multiple of this one, taken once so that repeated casts don't
    // compound.
    baseScale = transform().localScale();
}

// Also covers a shield switched off mid-cast, when the routine never reaches its own lowering of
// the flag.
void RealTowerShield::onDisable() {
    SetOwnerFlag(false);
    if (myCol) myCol->setEnabled(false);
}

void RealTowerShield::SetOwnerFlag(bool on) {
    if (RealTowerBossMonsterInfo* owner = ownerInfo.get()) owner->SetShieldDefense(on);
}

// A cast still running is stopped first, so two routines never drive the same scale and hit list.
void RealTowerShield::Activate(RealTowerBossMonsterInfo* info, const rt::BigInt& expandDmg) {
    ownerInfo = info;
    demonDamageFloor = DemonBossDamageFloor::ForBoss(info, kShieldFloorBasisPoints);
    expandDamage = expandDmg;
    stopRoutine(kShieldRoutine);
    startRoutine(kShieldRoutine, ShieldRoutine());
}

// Gives 0 at x = 0 and 1 at x = 1, but passes 1 on the way when s is positive: with s = 1, x =
// 0.75 gives 1.03125.
float RealTowerShield::EaseOutBack(float x, float s) {
    const float y = x - 1.0f;
    return 1.0f + (s + 1.0f) * y * y * y + s * y * y;
}

void RealTowerShield::SetScale(float mul) { transform().setLocalScale(baseScale * mul); }

// The larger axis decides and its sign is dropped: radius 0.5 at scale (-2, 1) gives 1.0.
float RealTowerShield::PushRadius() const {
    if (!myCol) return 0.0f;
    const rt::Vec2 scale = transform().lossyScale();
    return myCol->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
}

void RealTowerShield::Shake() {
    if (!cameraShake || EnvironmentSet::shake() != 1) return;
    if (rt::FollowCamera* cam = rt::findComponent<rt::FollowCamera>(scene(), "Main Camera", true)) {
        cam->shake(kShakePreset);
        ++shakes;
    }
}

// A long frame catches up and the remainder carries over: 0.5 s at an interval of 0.2 runs two
// ticks and leaves 0.1. An interval of zero or less runs none, which also keeps the loop finite.
void RealTowerShield::RunDueTicks(float& accumulator) {
    while (pushTickInterval > 0.0f && accumulator >= pushTickInterval) {
        PushTick();
        accumulator -= pushTickInterval;
    }
}

rt::Routine RealTowerShield::ShieldRoutine() {
    SetOwnerFlag(true);
    attackedColList.clear();
    // The collider only supplies a radius here; hits come from the overlap query in PushTick.
    if (myCol) myCol->setEnabled(false);
    if (ps) {
        ps->clear();
        ps->play();
    }
    // Pop-in from half size.
    float t = 0.0f;
    do {
        t += rt::Time::deltaTime();
        SetScale(createMul * 0.5f + (createMul - createMul * 0.5f) * std::min(1.0f, t / CREATE_POP));
        co_await rt::NextFrame{};
    } while (t < CREATE_POP);
    SetScale(createMul);
    // The pop-in counts towards expandDelay; if the delay is no longer than the pop-in, the burst
    // follows at once.
    if (expandDelay - CREATE_POP > 0.0f) co_await rt::WaitForSeconds(expandDelay - CREATE_POP);

    // Burst.
    attackedColList.clear();
    Shake();
    // The first push lands at the pre-burst size, and the next is due one full interval later.
    PushTick();
    float te = 0.0f;
    float accumulator = 0.0f;
    while (te < expandTime) {
        const float dt = rt::Time::deltaTime();
        te += dt;
        const float b = std::clamp(expandTime > 0.0f ? te / expandTime : 1.0f, 0.0f, 1.0f);
        SetScale(createMul + (expandMul - createMul) * EaseOutBack(b, overshootBack));
        accumulator += dt;
        RunDueTicks(accumulator);
        co_await rt::NextFrame{};
    }
    // Hold.
    SetScale(expandMul);
    // The accumulator isn't reset, so the tick rhythm runs on from the burst into the hold.
    float th = 0.0f;
    while (th < expandHoldTime) {
        const float dt = rt::Time::deltaTime();
        th += dt;
        accumulator += dt;
        RunDueTicks(accumulator);
        co_await rt::NextFrame{};
    }
    // Shrink, no pushes.
    t = 0.0f;
    while (t < shrinkTime) {
        t += rt::Time::deltaTime();
        const float a = std::clamp(shrinkTime > 0.0f ? t / shrinkTime : 1.0f, 0.0f, 1.0f);
        SetScale(expandMul + (createMul - expandMul) * a);
        co_await rt::NextFrame{};
    }
    SetScale(createMul);
    const float planned =
        std::max(0.0f, expandDelay - CREATE_POP) + CREATE_POP + expandTime + expandHoldTime + shrinkTime;
    // Particles stop no earlier than the end of the shrink. With planned 3, particleStopTime 3.5
    // and shieldDuration 5, the waits are 0.5 and then 1.5 s.
    const float stopAt = std::max(planned, particleStopTime);
    if (stopAt - planned > 0.0f) co_await rt::WaitForSeconds(stopAt - planned);
    if (ps) ps->stop();
    if (shieldDuration - stopAt > 0.0f) co_await rt::WaitForSeconds(shieldDuration - stopAt);
    SetOwnerFlag(false);
    gameObject().setActive(false);
}

void RealTowerShield::PushTick() {
    ++pushTicks;
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    PlayerInfo* player = pInfo.get();
    if (!player || !myCol || player->IsDead()) return;
    rt::PhysicsWorld& world = rt::PhysicsWorld::of(scene());
    world.syncTransforms();
    const float r = PushRadius();
    if (r <= 0.0f) return;
    const rt::Vec2 centre = transform().position();
    world.overlapCircleAll(centre, r, overlapHits, rt::QueryFilter(rt::PhysicsLayers::kDefaultQuery));
    for (rt::Collider2D* col : overlapHits) {
        // An earlier hit in this same pass may have killed the player.
        if (player->IsDead()) break;
        if (!col || !col->compareTag(MonsterAttack::kPlayerHitBoxTag)) continue;
        rt::Vec2 dir = col->transform().position() - centre;
        // A hit box on the centre has no usable direction, so it is pushed straight up instead of
        // dividing by a near-zero length.
        dir = dir.sqrLength() < kTinySqr ? rt::Vec2{0.0f, 1.0f} : dir * (1.0f / dir.length());
        const bool listed =
            std::find(attackedColList.begin(), attackedColList.end(), col->instanceId()) != attackedColList.end();
        // Colliders already hurt in this cast are pushed with zero damage and no floor, so the
        // damage lands once per collider however many ticks reach it.
        if (listed) {
            player->TakenDamage(rt::BigInt(), dir * pushPower, true, -1.0f, false, nullptr);
            ++pushes;
        } else {
            player->TakenDamage(expandDamage, dir * pushPower, true, -1.0f, true, demonDamageFloor.get());
            attackedColList.push_back(col->instanceId());
            ++hurts;
        }
    }
}

}  // namespace game
