/*
 * Runs a summoned turret as two routines that share the attacking flag. SetUp stores the boss, the
 * damage factor and the floor, then starts Live, which moves the object every frame and starts
 * AttackOnce at each interval. AttackOnce raises the flag, which halts the movement while Live's
 * timers run on, and lowers it when its rest is over.
 */
#include "demonrealm/bosses/skull_laser_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bosses/enemy_portal_lazer.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void SkullLaserObj::awake() {
    ani = getComponent<rt::Animator>();
    rig = getComponent<rt::Rigidbody2D>();
    if (rig) rig->setBodyType(rt::BodyType::Kinematic);
    if (rt::GameObject* laser = gameObject().find(kLaserChild)) portalLazer = laser->getComponent<EnemyPortalLazer>();
    // The reference is static, so the first skull that finds the player fills it for the others;
    // if none was found, the next awake tries again.
    if (!pTf) {
        if (rt::GameObject* player = scene().find("Player")) pTf = player;
    }
}

void SkullLaserObj::SetUp(RealTowerBossMonsterInfo* info, float mul, int idx,
                          std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    bossInfo = info;
    demonDamageFloor = std::move(minimumDamage);
    damMul = mul;
    angleIndex = idx;
    attacking = false;
    // Ends the routines of an earlier SetUp, so two Live loops never move the same skull. The flag
    // is cleared by hand above because a stopped AttackOnce no longer reaches its last line.
    stopAllRoutines();
    startRoutine(kLiveRoutine, Live());
}

bool SkullLaserObj::BossAlive() const {
    const RealTowerBossMonsterInfo* boss = bossInfo.get();
    return boss && boss->isAlive;
}

rt::BigInt SkullLaserObj::ShotDamage() const {
    const RealTowerBossMonsterInfo* boss = bossInfo.get();
    if (!boss) return {};
    // The product is taken in double: power 1000, damMul 1.5 and a phase factor of 2 give 3000.
    return rt::BigInt::fromDouble(boss->GetAmountPower().toDouble() * static_cast<double>(damMul) *
                                  boss->GetPhaseDamageMul());
}

rt::Routine SkullLaserObj::Live() {
    lived = 0.0f;
    float timer = 0.0f;
    // Consecutive numbers start far apart: 0, 137.5, 275, then 412.5, which is the same direction
    // as 52.5. The angle needs no wrapping, as sine and cosine repeat.
    angle = static_cast<float>(angleIndex) * kStepDegrees;
    while (true) {
        if (lived >= lifeTime || !BossAlive()) {
            gameObject().setActive(false);
            co_return;
        }
        const float dt = rt::Time::deltaTime();
        if (const rt::GameObject* player = pTf.get(); player && !attacking) {
            angle += orbitSpeed * dt;
            const float rad = angle * std::numbers::pi_v<float> / 180.0f;
            const rt::Vec2 orbit = player->transform().position() + rt::Vec2{std::cos(rad), std::sin(rad)} * orbitDist;
            const rt::Vec2 at = transform().position();
            // The clamp stops a long frame from overshooting: 0.5 s would give 1.1 and is cut to
            // 1, which lands on the orbit point.
            const rt::Vec2 next = at + (orbit - at) * std::clamp(moveLerp * dt, 0.0f, 1.0f);
            transform().setPosition(next);
            if (rig) rig->setPosition(next);
        }
        timer += dt;
        if (timer >= attackInterval) {
            // Counted from the start of an attack. One takes about 2.6 s, so the default interval
            // of 3 s leaves roughly 0.4 s of circling.
            timer = 0.0f;
            startRoutine(kAttackRoutine, AttackOnce());
        }
        lived += dt;
        co_await rt::NextFrame{};
    }
}

rt::Routine SkullLaserObj::AttackOnce() {
    attacking = true;
    ++attacks;
    if (ani) ani->setTrigger("On");
    rt::Transform& spin = portalLazer ? portalLazer->transform() : transform();
    for (float t = 0.0f; t < kSpinSeconds;) {
        const float dt = rt::Time::deltaTime();
        spin.setLocalRotation(spin.localRotation() + kSpinDegreesPerSecond * dt);
        t += dt;
        co_await rt::NextFrame{};
    }
    // 720 degrees/s for 0.5 s is one full turn, but the last frame usually runs past it, so the
    // rotation is put back exactly.
    spin.setLocalRotation(0.0f);
    // Asked again because the boss may have died during the spin.
    if (portalLazer && BossAlive()) {
        lastShotDamage = ShotDamage();
        portalLazer->SetAttack(lastShotDamage, kTelegraph, demonDamageFloor);
        co_await rt::WaitForSeconds(1.1f);
        co_await rt::WaitForSeconds(1.0f);
    } else {
        co_await rt::WaitForSeconds(1.0f);
    }
    attacking = false;
}

}  // namespace game
