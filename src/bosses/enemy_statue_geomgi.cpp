/*
 * Flies a thrown blade by coroutine: SetAttack stores the throw and starts MoveRoutine, which
 * pushes the body and toggles the trigger, while the touch callback passes the stored damage and
 * hit list to StrikePartyOnce.
 */
#include "bosses/enemy_statue_geomgi.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"

namespace game {

void EnemyStatueGeomgi::awake() {
    ShieldBossShared::Player(scene());
    sound = getComponent<rt::AudioSource>();
    rig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::CircleCollider2D>();
}

void EnemyStatueGeomgi::SetAttack(const rt::BigInt& dam, rt::Vec2 dir) {
    damage = dam;
    attackDir = dir;
    if (myCol) myCol->setEnabled(false);
    attackedColList.Clear();
    // The old flight would otherwise keep pushing the body and deactivate the object in the middle
    // of the new throw.
    stopRoutine(kMoveRoutine);
    startRoutine(kMoveRoutine, MoveRoutine());
}

rt::Routine EnemyStatueGeomgi::MoveRoutine() {
    if (sound) sound->play();
    if (myCol) myCol->setEnabled(true);
    // Over a whole flight the forces add up to 600 + 12 x 60 = 1320 along attackDir.
    if (rig) rig->addForce(attackDir * kLaunchForce);
    for (int i = 0; i < kSteps; ++i) {
        if (rig) rig->addForce(attackDir * kStepForce);
        if (myCol) myCol->setEnabled(true);
        co_await wait005;
        if (myCol) myCol->setEnabled(false);
    }
    if (rig) rig->setVelocity({});
    co_await rt::WaitForSeconds(0.5f);
    gameObject().setActive(false);
}

void EnemyStatueGeomgi::onTriggerEnter2D(rt::Collider2D& col) {
    StrikePartyOnce(col, attackedColList, damage, attackDir * kPush, scene());
}

}  // namespace game
