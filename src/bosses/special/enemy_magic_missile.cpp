/*
 * Flies a missile that is first kicked away from its aim point and then pulled towards it in short
 * steps. SetAttack reads the target's position once, so the missile heads for that spot and does
 * not follow a moving target. Flight() supplies the forces, waits and step count, and the last
 * step hands over to AttackEndRoutine.
 */
#include "bosses/special/enemy_magic_missile.h"

#include "bosses/boss_vectors.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

namespace {

constexpr float kScatterMin = 0.9f;
constexpr float kScatterMax = 1.1f;

}  // namespace

void EnemyMagicMissile::SetAttack(const rt::BigInt& dam) {
    Rearm(dam);
    // With no target the aim point of the previous attack stays in use.
    if (rt::GameObject* p = pTf.get()) targetPos = p->transform().position();
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyMagicMissile::AttackRoutine() {
    const MissileFlight& f = Flight();
    attackIng = true;
    if (myCol) myCol->setEnabled(true);
    // The kick away from the aim point, its two parts scattered by 0.9..1.1 each.
    const rt::Vec2 from = thisTf->position();
    const float sx = rt::Random::range(kScatterMin, kScatterMax);
    const float sy = rt::Random::range(kScatterMin, kScatterMax);
    const rt::Vec2 away = from - targetPos;
    // Normalised after the scatter, so only the angle varies and not the strength: (3, 4) with 1.1
    // and 0.9 becomes (3.3, 3.6), about 6 degrees off.
    const rt::Vec2 launch = Normalised({away.x * sx, away.y * sy});
    const float kick = f.launchMin == f.launchMax ? f.launchMin : rt::Random::range(f.launchMin, f.launchMax);
    if (rig) rig->addForce(launch * kick);
    co_await rt::WaitForSeconds(f.firstWait);

    rt::Vec2 steer;
    for (int s = 0; s < f.steps; ++s) {
        // After kSteerAgainSteps the last direction is kept, so the missile flies on past the aim
        // point instead of turning back to it.
        if (s < kSteerAgainSteps) steer = Normalised(targetPos - thisTf->position());
        if (rig) {
            // Damped before the new force is added, so with a factor below 1 the kick fades and
            // the steering takes over.
            rig->setVelocity(rig->velocity() * f.velocityKeep);
            rig->addForce(steer * f.steerForce);
        }
        co_await rt::WaitForSeconds(kStepSeconds);
    }
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

}  // namespace game
