/*
 * Drives short-lived soldiers whose attack is timed by animation events. SetAttack copies the
 * statue's scale, resets the weapon and starts the life routine, which triggers the animation and
 * later deactivates the object. The rotation event stores the aim in attackVec, and the box event
 * starts the lunge, which pushes the body along that stored aim while the trigger collider deals
 * contact hits. The aim event therefore has to come before the box event. The wizard adds a
 * fireball of its own, launched from the point recorded while aiming.
 */
#include "bosses/enemy_illusion_soldier.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_vectors.h"
#include "bosses/enemy_fire_ball.h"
#include "bosses/special/special_projectile_pool.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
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


}  // namespace

// ---------------------------------------------------------------- the base

void EnemyIllusionSoldier::FindPlayer() {
    // Both refs are looked up again when either is empty, so they are refreshed as a pair.
    if (!pTf || !pInfo) {
        pTf = scene().find("Player");
        pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    }
}

void EnemyIllusionSoldier::awake() {
    FindPlayer();
    ani = getComponent<rt::Animator>();
    rig = getComponent<rt::Rigidbody2D>();
    thisTf = &transform();
    attackCol = getComponent<rt::Collider2D>();
    attackPS = getComponent<rt::ParticleSystem2D>();
    attackSound = getComponent<rt::AudioSource>();
    if (rt::GameObject* weapon = gameObject().find(kWeaponName)) weaponTf = &weapon->transform();
    // The contact trigger stays off until a lunge reaches its second step.
    if (attackCol) attackCol->setEnabled(false);
}

void EnemyIllusionSoldier::SetAttack(const rt::BigInt& dam, const rt::Transform& originTf) {
    transform().setLocalScale(originTf.localScale());
    damage = dam;
    attackedColList.clear();
}

// Waits one frame and does nothing else; the lunger overrides it with the real life routine.
rt::Routine EnemyIllusionSoldier::AttackRoutine() { co_await rt::NextFrame{}; }

// ---------------------------------------------------------------- the lunge

void EnemyIllusionLunger::awake() {
    EnemyIllusionSoldier::awake();
    if (rt::GameObject* box = gameObject().find(kAttackBoxName)) attackBoxTf = &box->transform();
    if (ani) {
        // SetAttackRotation is virtual, so this single registration also reaches the wizard's
        // override. The base awake must run first, since it fills in ani.
        ani->addEventHandler(kRotationEvent, [this](const rt::AnimationEvent&) { SetAttackRotation(); }, this);
        ani->addEventHandler(kAttackBoxEvent, [this](const rt::AnimationEvent&) { SetAttackBox(); }, this);
    }
}

void EnemyIllusionLunger::SetAttack(const rt::BigInt& dam, const rt::Transform& originTf) {
    EnemyIllusionSoldier::SetAttack(dam, originTf);
    if (weaponTf) weaponTf->setLocalRotation(0.0f);
    // Stopping a lunge halfway skips the switch-off at its end, so the trigger is turned off here.
    if (attackCol) attackCol->setEnabled(false);
    stopRoutine(kAttackBoxRoutine);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyIllusionLunger::AttackRoutine() {
    if (ani) ani->setTrigger("Attack");
    co_await rt::WaitForSeconds(kLifeSeconds);
    gameObject().setActive(false);
}

void EnemyIllusionLunger::SetAttackRotation() {
    FindPlayer();
    rt::Vec2 d;
    if (const rt::GameObject* player = pTf.get()) d = player->transform().position() - thisTf->position();
    const float len = d.length();
    // The length check avoids dividing by zero when the soldier stands on the player; the lunge
    // then has no direction and adds no force.
    attackVec = len > kTinyLength ? d * (1.0f / len) : rt::Vec2{};
    rt::Vec2 s = thisTf->localScale();
    // Leaves the x scale with the opposite sign to the aim: negative for a player on the right,
    // positive on the left. A zero aim counts as right.
    if ((attackVec.x >= 0.0f && s.x > 0.0f) || (attackVec.x < 0.0f && s.x < 0.0f)) {
        s.x = -s.x;
        thisTf->setLocalScale(s);
    }
    // The flipped s.x makes the second argument zero or negative on both sides, so one formula
    // serves both facings. At scale 1, a level player gives 180 + 180 = 360, no turn; one up and
    // left at 45 degrees gives 135 + 180 = 315.
    weaponAngle_ = std::atan2(attackVec.y, attackVec.x * s.x) * kDegreesPerRadian + 180.0f;
    if (weaponTf) weaponTf->setLocalRotation(weaponAngle_);
    if (lunge_.turnsAttackBox && attackBoxTf) attackBoxTf->setLocalRotation(weaponAngle_ + 90.0f);
}

void EnemyIllusionLunger::SetAttackBox() {
    stopRoutine(kAttackBoxRoutine);
    startRoutine(kAttackBoxRoutine, AttackBoxRoutine());
}

rt::Routine EnemyIllusionLunger::AttackBoxRoutine() {
    // Cleared for each lunge, so a second box event in the same life can hit the same colliders
    // again.
    attackedColList.clear();
    if (attackSound) attackSound->play();
    if (attackPS) attackPS->play();
    for (int i = 0; i < lunge_.steps; ++i) {
        // For the spear soldier the force runs from 3600 at step 0 down to 800 at step 14.
        if (rig) rig->addForce(attackVec * (lunge_.firstForce - lunge_.forceDrop * static_cast<float>(i)));
        // A class needs at least two steps, or the trigger never turns on and OnSecondStep is
        // never called.
        if (i == 1) {
            if (attackCol) attackCol->setEnabled(true);
            OnSecondStep();
        }
        co_await rt::WaitForSeconds(kStepSeconds);
    }
    if (lunge_.endWait > 0.0f) co_await rt::WaitForSeconds(lunge_.endWait);
    if (attackCol) attackCol->setEnabled(false);
}

void EnemyIllusionLunger::onTriggerEnter2D(rt::Collider2D& col) {
    const std::uint64_t id = col.instanceId();
    if (std::find(attackedColList.begin(), attackedColList.end(), id) != attackedColList.end()) return;
    // A factor of 1 skips the conversion through double, which would lose digits on very large
    // damage. With 0.7, a damage of 1000 becomes 700.
    const rt::BigInt dam =
        lunge_.damageFactor == 1.0 ? damage : rt::BigInt::fromDouble(damage.toDouble() * lunge_.damageFactor);
    auto pushTo = [this](rt::Vec2 to) {
        const rt::Vec2 d = to - thisTf->position();
        const float len = d.length();
        // Scales and normalises in one go: offset (3, 4) with push 2800 gives 2800 / 5 = 560, so
        // (1680, 2240).
        return len > kTinyLength ? d * (lunge_.push / len) : rt::Vec2{};
    };
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        FindPlayer();
        PlayerInfo* player = pInfo.get();
        const rt::GameObject* playerObj = pTf.get();
        if (!player || !playerObj) return;
        player->TakenDamage(dam, pushTo(playerObj->transform().position()), true, -1.0f, false, nullptr);
        attackedColList.push_back(id);
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        ally->TakenDamage(dam, pushTo(col.transform().position()), false, false, nullptr, PlayerDamageElement::None);
        attackedColList.push_back(id);
    }
}

// ---------------------------------------------------------------- the wizard

void EnemyIllusionWizard::awake() {
    EnemyIllusionLunger::awake();
    if (rt::GameObject* pos = gameObject().find(kAttackPosName)) attackPosTf = &pos->transform();
    if (rt::Scene::hasTemplate(EnemyFireBall::kBlueTemplatePath)) {
        // Created under "Effects" rather than under the wizard, so the ball keeps flying after the
        // wizard is switched off.
        fireBallObj = scene().instantiate(EnemyFireBall::kBlueTemplatePath, scene().find("Effects"));
        if (rt::GameObject* ball = fireBallObj.get()) ball->setActive(false);
    }
}

void EnemyIllusionWizard::onDestroy() {
    // The ball is not a child of the wizard, so it has to be destroyed explicitly.
    if (rt::GameObject* ball = fireBallObj.get()) scene().destroy(ball);
    fireBallObj = nullptr;
}

void EnemyIllusionWizard::SetAttackRotation() {
    EnemyIllusionLunger::SetAttackRotation();
    // Read after the base call because flipping the scale mirrors child positions. Storing it
    // keeps the launch point where the aim was taken, even though the lunge moves the body.
    attackPos = attackPosTf ? attackPosTf->position() : thisTf->position();
}

void EnemyIllusionWizard::OnSecondStep() {
    rt::GameObject* ball = fireBallObj.get();
    if (!ball) return;
    PlaceAndActivate(*ball, attackPos);
    // The ball carries the full damage, without the contact factor: 1000 armed means 700 by
    // contact and 1000 by fireball. There is one ball per wizard, so a new launch cuts short a
    // flight still running.
    if (auto* fire = ball->getComponent<EnemyFireBall>()) fire->SetAttack(damage);
}

}  // namespace game
