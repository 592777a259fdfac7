/*
 * Moves the knife in one of two ways: update eases it toward its place while it hovers, and
 * DashRoutine takes over for as long as dashing is set. Dash stores the damage and its floor
 * before the routine starts, since onTriggerEnter2D reads them from the members when the blade
 * touches the player. SetUp has to name a followed object first, because update switches off a
 * knife without one.
 */
#include "demonrealm/bosses/enemy_drop_knife.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_vectors.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_attack.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"

namespace game {

void EnemyDropKnife::awake() {
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (rig) rig->setBodyType(rt::BodyType::Kinematic);
    SetCollider(false);
}

void EnemyDropKnife::SetCollider(bool on) {
    if (myCol) myCol->setEnabled(on);
}

// Writes the transform and the body together, so the trigger stays with the drawn knife.
void EnemyDropKnife::MoveTo(rt::Vec2 at) {
    transform().setPosition(at);
    if (rig) rig->setPosition(at);
}

rt::Vec2 EnemyDropKnife::HomePoint() const {
    const rt::GameObject* follow = followTf.get();
    return follow ? follow->transform().position() + homeOffset : dashStart;
}

void EnemyDropKnife::SetUp(rt::GameObject* follow, rt::Vec2 offset) {
    followTf = follow;
    homeOffset = offset;
    dashing = false;
    SetCollider(false);
    if (follow) MoveTo(follow->transform().position() + offset);
}

void EnemyDropKnife::Dash(rt::Vec2 target, const rt::BigInt& dam, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    if (dashing || !gameObject().activeInHierarchy()) return;
    damage = dam;
    demonDamageFloor = std::move(minimumDamage);
    stopRoutine(kDashRoutine);
    startRoutine(kDashRoutine, DashRoutine(target));
}

rt::Vec2 EnemyDropKnife::Bezier(rt::Vec2 a, rt::Vec2 b, rt::Vec2 c, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

void EnemyDropKnife::update() {
    const rt::GameObject* follow = followTf.get();
    if (!follow || !follow->activeInHierarchy()) {
        gameObject().setActive(false);
        return;
    }
    if (dashing) return;
    // At 60 frames a second k is about 0.1; the clamp keeps a frame longer than 1/6 s from
    // throwing the knife past its place.
    const float k = std::clamp(rt::Time::deltaTime() * followLerp, 0.0f, 1.0f);
    const rt::Vec2 at = transform().position();
    MoveTo(at + (HomePoint() - at) * k);
}

rt::Routine EnemyDropKnife::DashRoutine(rt::Vec2 target) {
    // Emptied for each dash, so a collider struck by the last one can be hurt again by this one.
    attackedColList.clear();
    dashing = true;
    dashStart = transform().position();
    rt::Vec2 d = target - dashStart;
    if (d.sqrLength() < kTinySqr) d = {0.0f, -1.0f};
    d = Normalised(d);
    dashDir = d;
    SetCollider(true);
    float travelled = 0.0f;
    // The last step may pass dashDistance: at 0.02 s a frame a step is 0.32, so the run ends after
    // 21 steps at 6.72.
    while (travelled < dashDistance) {
        const float step = dashSpeed * rt::Time::deltaTime();
        MoveTo(transform().position() + d * step);
        travelled += step;
        co_await rt::NextFrame{};
    }
    SetCollider(false);
    const rt::Vec2 p0 = transform().position();
    const rt::Vec2 side = rt::Vec2{-d.y, d.x} * curveSide;
    float t = 0.0f;
    while (true) {
        t += returnTime > 0.0f ? rt::Time::deltaTime() / returnTime : 1.0f;
        const rt::Vec2 h = HomePoint();
        const float u = std::clamp(t, 0.0f, 1.0f);
        // The control point lies 2.5 to the side of the midpoint, which bends the curve itself by
        // half of that, 1.25, at u = 0.5.
        MoveTo(Bezier(p0, (p0 + h) * 0.5f + side, h, u));
        transform().setZ(0.0f);
        co_await rt::NextFrame{};
        // Tested after the wait, so the knife rests at home for a frame before hovering resumes.
        if (t >= 1.0f) break;
    }
    dashing = false;
}

void EnemyDropKnife::onDisable() {
    // A dash cut short by switching off never reaches its own reset, and a flag left set would
    // make Dash refuse every later call.
    dashing = false;
    SetCollider(false);
}

void EnemyDropKnife::onTriggerEnter2D(rt::Collider2D& col) {
    if (!myCol || !myCol->enabled() || !col.compareTag(MonsterAttack::kPlayerHitBoxTag)) return;
    if (std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end()) return;
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    PlayerInfo* player = pInfo.get();
    if (!player) return;
    rt::Vec2 dir = col.transform().position() - transform().position();
    dir = dir.sqrLength() < kTinySqr ? rt::Vec2{0.0f, 1.0f} : Normalised(dir);
    player->TakenDamage(damage, dir * pushPower, true, -1.0f, false, demonDamageFloor.get());
    // Listed only once a player was found, so a touch without one does not use up the hit.
    attackedColList.push_back(col.instanceId());
    ++hits;
}

}  // namespace game
