/*
 * Runs a boss skill as two routines that meet through shared fields. DecideOnce picks
 * IceSlashAttack, which paces the skill and writes the lunge direction to iceDirec; the animation
 * event then starts IceSlashRoutine, which arms the blade and pushes the body along that
 * direction. The event therefore has to fire after the second AimStep, or the lunge uses the
 * direction of an earlier skill. The blade opens its collider for a short window, and contacts
 * reach it through IceSlashFire on its child object, ending in TakenDamage on the player or an
 * ally.
 */
#include "bosses/skeleton_knight_monster_action.h"

#include <algorithm>
#include <cmath>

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

void SkeletonKnightMonsterAction::awake() {
    SwingBossAction::awake();
    if (ani) {
        ani->addEventHandler(kSlashEvent, [this](const rt::AnimationEvent&) { SetEnemyIceSlash(); }, this);
        ani->addEventHandler(kFireStopEvent, [this](const rt::AnimationEvent&) { FireAnimationStop(); }, this);
    }
}

void SkeletonKnightMonsterAction::onEnable() {
    SwingBossAction::onEnable();
    // Emptied first, so that a blade not found this time leaves an empty reference instead of the
    // one from an earlier activation. Its users test get() before each call.
    enemyIceSlash = {};
    if (rt::GameObject* blade = gameObject().find(kBladePath)) {
        if (auto* slash = blade->getComponent<EnemyIceSlash>()) {
            // BaseSetting finds the collider and the effect. Without it SetAttack would run its
            // timing with nothing to switch on.
            slash->BaseSetting();
            enemyIceSlash = slash;
        }
    }
    // Undoes the speed 0 left by FireAnimationStop, which would otherwise last into the next
    // activation. A knight that is not alive keeps the speed it had.
    if (mInfo && mInfo->isAlive)
        if (rt::Animator* flame = Flame()) flame->setSpeed(1.0f);
}

void SkeletonKnightMonsterAction::DisableSkill() {
    if (EnemyIceSlash* slash = enemyIceSlash.get()) slash->UnsetAttack();
}

rt::Animator* SkeletonKnightMonsterAction::Flame() {
    rt::GameObject* fire = gameObject().find(kFlamePath);
    return fire ? fire->getComponent<rt::Animator>() : nullptr;
}

void SkeletonKnightMonsterAction::FireAnimationStop() {
    if (rt::Animator* flame = Flame()) flame->setSpeed(0.0f);
}

void SkeletonKnightMonsterAction::SetEnemyIceSlash() { startRoutine(kSlashRoutine, IceSlashRoutine()); }

BossDecision SkeletonKnightMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        // The cast is valid only while the action handed to the lambda is a
        // SkeletonKnightMonsterAction, as no type check is made here.
        return static_cast<SkeletonKnightMonsterAction&>(self).IceSlashAttack();
    });
}

rt::Routine SkeletonKnightMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

// Does nothing while super armour holds or no skill is running. Stopping the skill routine means
// its last line is not reached, so skillOn has to be cleared here as well.
void SkeletonKnightMonsterAction::PushPlusOffOption() {
    if (nowSuperArmor || !skillOn) return;
    skillOn = false;
    stopRoutine(kSkillRoutine);
    if (EnemyIceSlash* slash = enemyIceSlash.get()) slash->UnsetAttack();
}

rt::Routine SkeletonKnightMonsterAction::IceSlashAttack() {
    OpenSkillFrame(skillOnEffect.get());
    // The result is dropped here: this call only serves the turn. The direction that counts is
    // taken 1.8 s later.
    AimStep();
    co_await rt::WaitForSeconds(1.8f);
    // Fixed from here on, so the lunge goes to where the target stood at this moment, even if it
    // moves during the next 1.3 s.
    iceDirec = AimStep();
    co_await rt::WaitForSeconds(1.3f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.8f);
    // Cleared only after the closing wait, so that PushPlusOffOption still sees a running skill
    // during those 0.8 s.
    skillOn = false;
}

rt::Routine SkeletonKnightMonsterAction::IceSlashRoutine() {
    if (EnemyIceSlash* slash = enemyIceSlash.get()) {
        // Without monster info the power is 0 and the slash still plays. A power of 1000 arms the
        // blade with 1480.
        const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
        slash->SetAttack(rt::BigInt::fromDouble(power * kSlashDamageFactor));
    }
    // Counted from the arming, the forces come at about 0.05, 0.07 and 0.09 s, and the blade turns
    // live at 0.1 s, so the body is already lunging when the first hit can land.
    co_await rt::WaitForSeconds(0.05f);
    const float m = mulMoveSpeed * mulMoveMass;
    if (rig) rig->addForce(iceDirec * (m * 900.0f));
    co_await rt::WaitForSeconds(0.02f);
    if (rig) rig->addForce(iceDirec * (m * 1200.0f));
    co_await rt::WaitForSeconds(0.02f);
    if (rig) rig->addForce(iceDirec * (m * 1500.0f));
    co_await rt::WaitForSeconds(1.6f);
}

// ---------------------------------------------------------------------------------------------
// The blade

void EnemyIceSlash::BaseSetting() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    thisTf = &transform();
    if (rt::GameObject* fire = gameObject().find(kFireName)) {
        myCol = fire->getComponent<rt::Collider2D>();
        attackPs = fire->getComponent<rt::ParticleSystem2D>();
    }
    audioSource = getComponent<rt::AudioSource>();
    attackedColList.clear();
    if (attackPs) attackPs->stop();
}

bool EnemyIceSlash::Burning() const { return myCol && myCol->enabled(); }

// Restarts the burn from any state: a slash still running is cut off, its collider closed and its
// hit list emptied, so a hit box struck by the last slash can be struck again by this one.
void EnemyIceSlash::SetAttack(const rt::BigInt& dam) {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    damage = dam;
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    if (attackPs) attackPs->stop();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

// The routine is stopped first. If it were left in its 0.1 s lead-in, it would open the collider
// again after this call, and once stopped it no longer reaches its own clean-up, so that is done
// here.
void EnemyIceSlash::UnsetAttack() {
    stopRoutine(kAttackRoutine);
    ShowLook(false);
    if (myCol) myCol->setEnabled(false);
    if (attackPs) attackPs->stop();
}

void EnemyIceSlash::ShowLook(bool on) {
    if (rt::GameObject* look = gameObject().find(kLookPath); look && look->activeSelf() != on) look->setActive(on);
}

rt::Routine EnemyIceSlash::AttackRoutine() {
    co_await rt::WaitForSeconds(0.1f);
    // Look, effect, sound and collider start together, so the burn that is seen matches the time
    // it hurts, from 0.1 s to 0.4 s after the arming.
    ShowLook(true);
    if (attackPs) attackPs->play();
    if (audioSource) audioSource->play();
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(0.3f);
    ShowLook(false);
    if (attackPs) attackPs->stop();
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(1.6f);
}

void EnemyIceSlash::onTriggerEnter2D(rt::Collider2D& col) {
    const bool player = col.compareTag(MonsterAttack::kPlayerHitBoxTag);
    if (!player && !col.compareTag(MonsterAttack::kNpcHitBoxTag)) return;
    if (std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end()) return;
    // Away from the blade, the depth counted in the length.
    const rt::Vec2 d = col.transform().position() - transform().position();
    const float dz = col.transform().z() - transform().z();
    // Depth only lengthens the divisor, so it weakens the push in the plane. With d = (3, 0) and
    // dz = 4 the length is 5 and the push is (2160, 0) instead of (3600, 0). At nearly no distance
    // the push is zero, which avoids a division by zero.
    const float len = std::sqrt(d.x * d.x + d.y * d.y + dz * dz);
    const rt::Vec2 push = len > 1e-5f ? d * (kPush / len) : rt::Vec2{};
    if (player) {
        if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
        PlayerInfo* p = pInfo.get();
        if (!p) return;
        // Listed only once a receiver is known, so a contact that finds none does not use up the
        // hit box's one hit.
        attackedColList.push_back(col.instanceId());
        p->TakenDamage(damage, push, true, kFreeze, false, nullptr);
    } else {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        attackedColList.push_back(col.instanceId());
        ally->TakenDamage(damage, push, false, true, nullptr, PlayerDamageElement::None);
    }
}

// The collider sits on the child, while damage, hit list and push origin belong to the parent. A
// parent without an EnemyIceSlash lets the contact drop.
void IceSlashFire::onTriggerEnter2D(rt::Collider2D& col) {
    if (rt::GameObject* parent = gameObject().parent())
        if (auto* slash = parent->getComponent<EnemyIceSlash>()) slash->onTriggerEnter2D(col);
}

}  // namespace game
