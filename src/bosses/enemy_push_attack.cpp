#include "bosses/enemy_push_attack.h"

#include <algorithm>
#include <cmath>

#include "demonrealm/demon_boss_damage_floor.h"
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
#include "player/player_info.h"

namespace game {

namespace {

// A wall this much beyond the wave's reach in the coming step already stops it: the step may
// also carry the force given just before it.
constexpr float kWallSkin = 0.05f;

// The nearest solid wall along a cast of the circle, none when the way is free. A wall the
// circle already touches where it starts is ahead of it only when its nearest point lies ahead
// (a wall it grazes at its side does not stop it).
rt::RaycastHit2D WallAhead(rt::Scene& scene, rt::Vec2 from, float radius, rt::Vec2 dir, float distance) {
    rt::RaycastHit2D nearest;
    rt::PhysicsWorld* world = scene.system<rt::PhysicsWorld>();
    if (!world || distance <= 0.0f || dir.sqrLength() <= 0.0f) return nearest;
    std::vector<rt::RaycastHit2D> hits;
    world->circleCastAll(from, radius, dir, distance, hits, rt::QueryFilter(rt::PhysicsLayers::kDefaultQuery, false));
    for (const rt::RaycastHit2D& h : hits) {
        if (!h.collider || !h.collider->compareTag(EnemyPushAttack::kWallTag)) continue;
        if (h.distance <= 0.0f && rt::Vec2::dot(h.collider->closestPoint(from) - from, dir) <= 0.5f * radius) continue;
        if (!nearest || h.distance < nearest.distance) nearest = h;
    }
    return nearest;
}

}  // namespace

void EnemyPushAttack::awake() {
    sound = getComponent<rt::AudioSource>();
    rig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::CircleCollider2D>();
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemyPushAttack::SetAttack(const rt::BigInt& dam, rt::Vec2 dir, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    damage = dam;
    attackDir = dir;
    demonDamageFloor = std::move(minimumDamage);
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    pulseCount = 0;
    stoppedAtWall = false;
    // A launch while one still travels starts afresh rather than running two travels at once.
    stopRoutine(kMoveRoutine);
    startRoutine(kMoveRoutine, MoveRoutine());
}

rt::Routine EnemyPushAttack::MoveRoutine() {
    if (sound) sound->play();
    co_await rt::WaitForSeconds(kStandSeconds);
    if (sound) sound->play();
    if (myCol) myCol->setEnabled(true);
    if (rig && !stoppedAtWall) rig->addForce(attackDir * kLaunchForce);
    for (int i = 0; i < kPulses; ++i) {
        if (rig && !stoppedAtWall) rig->addForce(attackDir * kPulseForce);
        if (myCol) myCol->setEnabled(true);
        ++pulseCount;
        co_await wait005;
        if (myCol) myCol->setEnabled(false);
    }
    if (rig) rig->setVelocity({});
    co_await rt::WaitForSeconds(kRestSeconds);
    gameObject().setActive(false);
}

float EnemyPushAttack::Radius() const {
    if (!myCol) return 0.0f;
    const rt::Vec2 scale = transform().lossyScale();
    return myCol->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
}

rt::Vec2 EnemyPushAttack::ClearOfWalls(rt::Scene& scene, rt::Vec2 origin, rt::Vec2 dir, float offset, float radius) {
    const rt::RaycastHit2D wall = WallAhead(scene, origin, radius, dir, offset);
    return origin + dir * (wall ? std::clamp(wall.distance - kWallSkin, 0.0f, offset) : offset);
}

void EnemyPushAttack::StopAt(rt::Vec2 at) {
    stoppedAtWall = true;
    stopAt_ = at;
    if (rig) {
        rig->setPosition(at);
        rig->setVelocity({});
    }
}

void EnemyPushAttack::fixedUpdate() {
    if (!rig) return;
    if (stoppedAtWall) {
        // Held where it met the wall: a force given before the stop must not carry it in.
        StopAt(stopAt_);
        return;
    }
    const rt::Vec2 v = rig->velocity();
    const float dt = rt::Time::fixedDeltaTime();
    const float mass = rig->mass() > 0.0f ? rig->mass() : 1.0f;
    // The farthest the coming step can carry it: its speed now and a launch given this frame.
    const float reach = (v.length() + kLaunchForce * dt / mass) * dt + kWallSkin;
    const rt::Vec2 dir = v.sqrLength() > 1e-8f ? v * (1.0f / v.length()) : attackDir;
    if (const rt::RaycastHit2D wall = WallAhead(scene(), rig->position(), Radius(), dir, reach))
        StopAt(wall.centroid);
}

bool EnemyPushAttack::Listed(const rt::Collider2D& col) const {
    return std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end();
}

void EnemyPushAttack::onTriggerEnter2D(rt::Collider2D& col) {
    const rt::Vec2 push = attackDir * kTouchPush;
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
        PlayerInfo* player = pInfo.get();
        if (!player) return;
        if (Listed(col)) {
            player->TakenDamage(rt::BigInt(), push, true, -1.0f, false, nullptr);
            return;
        }
        player->TakenDamage(damage, push, true, -1.0f, isStrong, demonDamageFloor.get());
        attackedColList.push_back(col.instanceId());
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        if (Listed(col)) {
            ally->TakenDamage(rt::BigInt(-1), push, false, false, nullptr, PlayerDamageElement::None);
            return;
        }
        ally->TakenDamage(damage, push, false, false, nullptr, PlayerDamageElement::None);
        attackedColList.push_back(col.instanceId());
    }
}

}  // namespace game
