/*
 * Two projectiles with the same build: SetAttack stores the damage and direction, closes the
 * collider, empties the hit list and restarts a timed routine that opens the collider and at the
 * end deactivates the object. Contacts go to OncePerReleaseHits::Hit, which tells player from
 * ally, deals the damage and remembers the hit box. The breath stays where it is placed, while the
 * illusion moves its body during the whole live time.
 */
#include "bosses/special/enemy_ice_dragon_breath.h"

#include <algorithm>

#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"

namespace game {

void OncePerReleaseHits::Hit(rt::Scene& scene, rt::Collider2D& col, const rt::BigInt& damage, rt::Vec2 playerPush,
                             rt::Vec2 allyPush, float playerFreeze, bool allyFrozen) {
    const bool player = col.compareTag(MonsterAttack::kPlayerHitBoxTag);
    if (!player && !col.compareTag(MonsterAttack::kNpcHitBoxTag)) return;
    // Compared by the collider's instance id, so a victim with two tagged hit boxes can be hurt
    // once through each.
    if (std::find(attacked_.begin(), attacked_.end(), col.instanceId()) != attacked_.end()) return;
    if (player) {
        if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene, "Player");
        PlayerInfo* p = pInfo.get();
        if (!p) return;
        p->TakenDamage(damage, playerPush, true, playerFreeze, false, nullptr);
    } else {
        MonsterInfo* m = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!m) return;
        m->TakenDamage(damage, allyPush, false, allyFrozen, nullptr, PlayerDamageElement::None);
    }
    // Listed only after the damage went through; a hit box whose player or monster was not found
    // can be tried again.
    attacked_.push_back(col.instanceId());
}

// ---------------------------------------------------------------------------------------------
// Breath

void EnemyIceDragonBreath::awake() {
    myCol = getComponent<rt::Collider2D>();
    sound = getComponent<rt::AudioSource>();
}

void EnemyIceDragonBreath::SetAttack(const rt::BigInt& dam, rt::Vec2 dir) {
    damage = dam;
    attackDir = dir;
    // A breath released again while still live has to pass through its lead-in first, so the
    // collider is closed before the routine restarts.
    if (myCol) myCol->setEnabled(false);
    attackedColList.Clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyIceDragonBreath::AttackRoutine() {
    if (sound) sound->play();
    co_await rt::WaitForSeconds(kLeadIn);
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(kLive);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(kFade);
    gameObject().setActive(false);
}

void EnemyIceDragonBreath::onTriggerEnter2D(rt::Collider2D& col) {
    // The direction is used unscaled as the push for player and ally alike, so its length sets the
    // strength and the caller has to pass more than a unit vector for a strong push.
    attackedColList.Hit(scene(), col, damage, attackDir, attackDir, kFreezeSeconds, true);
}

// ---------------------------------------------------------------------------------------------
// Illusion

void EnemyIllusionAttack::awake() {
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    sound = getComponent<rt::AudioSource>();
    // A scale of zero would make the image vanish in SetAttack. The squared length is compared, so
    // this catches scales shorter than 0.00001.
    if (imgScaleBase.sqrLength() < 1e-10f) imgScaleBase = {1.0f, 1.0f};
}

void EnemyIllusionAttack::SetAttack(const rt::BigInt& dam, rt::Vec2 direc) {
    damage = dam;
    direcVec = direc;
    // Only a flight with positive x is mirrored: base (1.5, 1.5) becomes (-1.5, 1.5) flying right
    // and stays as it is flying left or straight up.
    transform().setLocalScale({direc.x > 0.0f ? -imgScaleBase.x : imgScaleBase.x, imgScaleBase.y});
    if (myCol) myCol->setEnabled(false);
    attackedColList.Clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyIllusionAttack::AttackRoutine() {
    if (sound) sound->play();
    if (myCol) myCol->setEnabled(true);
    for (int i = 0; i < kFlightSteps; ++i) {
        // Set again at each step, so whatever slows or turns the body is corrected within 0.08 s.
        // Fifteen steps at 24 units/s cover about 28.8 units.
        if (rig) rig->setVelocity(direcVec * kSpeed);
        co_await rt::WaitForSeconds(kStepSeconds);
    }
    // Stopped before the object is switched off, so no speed is left over for its next flight.
    if (rig) rig->setVelocity({});
    if (myCol) myCol->setEnabled(false);
    gameObject().setActive(false);
}

void EnemyIllusionAttack::onTriggerEnter2D(rt::Collider2D& col) {
    attackedColList.Hit(scene(), col, damage, direcVec * kPlayerPush, direcVec * kAllyPush, -1.0f, false);
}

}  // namespace game
