/*
 * Runs the snowball as two routines in turn, the roll and the burst, with attackStep telling the
 * trigger handler which rules apply. SetAttack resets everything and starts the roll; the roll's
 * last step or a wall contact starts the burst, which ends by deactivating the object. Both phases
 * share one circle collider, resized for each, and one hit list, which decides whether a touch
 * still does damage.
 */
#include "bosses/special/enemy_snow_ball.h"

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
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

namespace {

using special_missiles::kWallTag;
using special_missiles::Play;
using special_missiles::Stop;

// Null when either the child or its component is missing; the users of these pointers test for
// that.
template <class T>
T* Child(rt::GameObject& root, const char* name) {
    rt::GameObject* child = root.find(name);
    return child ? child->getComponent<T>() : nullptr;
}

}  // namespace

void EnemySnowBall::awake() {
    rig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::CircleCollider2D>();
    wallChkCol = Child<rt::Collider2D>(gameObject(), "WallChk");
    ballEffect = Child<rt::ParticleSystem2D>(gameObject(), "Ball");
    explosionEffect = Child<rt::ParticleSystem2D>(gameObject(), "Explosion");
    sound = getComponent<rt::AudioSource>();
    exAudio = Child<rt::AudioSource>(gameObject(), "Explosion");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemySnowBall::SetAttack(const rt::BigInt& dam, rt::Vec2 dir) {
    damage = dam;
    attackDir = dir;
    if (myCol) myCol->setEnabled(false);
    if (wallChkCol) wallChkCol->setEnabled(false);
    attackStep = 0;
    Stop(ballEffect);
    Stop(explosionEffect);
    attackedColList.clear();
    // A burst left over from the last throw would otherwise deactivate the ball during its new
    // flight.
    stopRoutine(kExplosionRoutine);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemySnowBall::AttackRoutine() {
    Play(ballEffect);
    if (sound) sound->play();
    co_await rt::WaitForSeconds(kWindUp);
    // Until this is set, hit box and wall contacts alike are ignored.
    attackStep = 1;
    if (myCol) myCol->setRadius(kRollRadius);
    if (wallChkCol) wallChkCol->setEnabled(true);
    for (int step = 1; step <= kRollSteps; ++step) {
        if (rig) rig->addForce(attackDir * (step <= 10 ? 90.0f : 30.0f));
        if (myCol) myCol->setEnabled(true);
        co_await wait005;
        if (myCol) myCol->setEnabled(false);
    }
    startRoutine(kExplosionRoutine, ExplosionRoutine());
}

rt::Routine EnemySnowBall::ExplosionRoutine() {
    // Targets hurt by the roll become unlisted, so the burst can damage them again.
    attackedColList.clear();
    attackStep = 2;
    if (rig) rig->setVelocity({});
    if (myCol) {
        // A wall hit can come in the middle of a roll step with the circle still on. Switching it
        // off first gives a new enter for what already overlaps it.
        myCol->setEnabled(false);
        myCol->setEnabled(true);
    }
    if (wallChkCol) wallChkCol->setEnabled(false);
    if (myCol) myCol->setRadius(kBurstRadius);
    Stop(ballEffect);
    Play(explosionEffect);
    if (exAudio) exAudio->play();
    co_await rt::WaitForSeconds(0.2f);
    // The circle goes off after 0.2 s, but the object stays active 1.2 s longer so that the
    // explosion effect and sound can play on.
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(1.2f);
    gameObject().setActive(false);
}

bool EnemySnowBall::Listed(const rt::Collider2D& col) const {
    return std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end();
}

void EnemySnowBall::onTriggerEnter2D(rt::Collider2D& col) {
    if (col.compareTag(kWallTag)) {
        if (attackStep == 1) {
            // The roll must stop here; left running, it would go on pushing the ball and start a
            // second burst at its end.
            stopRoutine(kAttackRoutine);
            startRoutine(kExplosionRoutine, ExplosionRoutine());
        }
        return;
    }
    const bool player = col.compareTag(MonsterAttack::kPlayerHitBoxTag);
    const bool ally = col.compareTag(MonsterAttack::kNpcHitBoxTag);
    if ((!player && !ally) || (attackStep != 1 && attackStep != 2)) return;
    const bool listed = Listed(col);
    // The burst hits each listed collider no more than once, whereas a rolling ball goes on to
    // push it with no further damage.
    if (attackStep == 2 && listed) return;
    rt::Vec2 push;
    if (attackStep == 1) {
        push = (rig ? rig->velocity() : rt::Vec2{}) * kRollPush;
    } else {
        // Away from the ball, measured in three dimensions.
        const rt::Vec2 d2 = col.transform().position() - transform().position();
        // Depth counts in the length but not in the push, so a difference in z weakens it: d2 =
        // (3, 0) with dz = 4 gives len 5 and a push of 3 x 3000 / 5 = 1800.
        const float dz = col.transform().z() - transform().z();
        const float len = std::sqrt(d2.x * d2.x + d2.y * d2.y + dz * dz);
        // A nearly zero length would make the division blow up, so a target at the ball's centre
        // gets no push.
        push = len >= kTinyLength ? d2 * (kBurstPush / len) : rt::Vec2{};
    }
    if (player) {
        if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
        PlayerInfo* p = pInfo.get();
        if (!p) return;
        if (attackStep == 1) {
            p->TakenDamage(listed ? rt::BigInt() : damage, push, true, kRollFreeze, false, nullptr);
        } else {
            // The factor is applied as a double and turned back into a big integer: damage 100
            // becomes 130.
            p->TakenDamage(rt::BigInt::fromDouble(damage.toDouble() * kBurstFactor), push, true, kBurstFreeze, false,
                           nullptr);
        }
    } else {
        MonsterInfo* m = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!m) return;
        // In the burst, listed is always false here, so an ally takes the plain damage.
        m->TakenDamage(listed ? rt::BigInt(-1) : damage, push, false, true, nullptr, PlayerDamageElement::None);
    }
    // Reached only after the damage call, so a touch whose owner was not found leaves the collider
    // unlisted.
    if (!listed) attackedColList.push_back(col.instanceId());
}

}  // namespace game
