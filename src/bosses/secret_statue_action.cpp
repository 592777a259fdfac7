/*
 * Runs the sword statue's fight as a set of timed coroutines on top of the shared boss behaviour.
 * WakeUp shows the fighting body and starts a wake routine; until that sets isAwake, the decision
 * loop keeps running but chooses nothing. Afterwards each decision can lead to an approach, a
 * strike or a skill, whose waits are all multiplied by berserkTimeScale. The flags moveOn,
 * attackOn and skillOn mark the running action, and a blade object created once in awake is reused
 * by every skill.
 */
#include "bosses/secret_statue_action.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_monster_attack.h"
#include "bosses/boss_vectors.h"
#include "bosses/enemy_statue_geomgi.h"
#include "bosses/secret_statue_info.h"
#include "bosses/shield_boss_parts.h"
#include "bosses/shield_boss_templates.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/path/seeker.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Cleared on waking, because a trigger left pending from the dormant time, such as "Hit", could
// otherwise pull the animator out of "AwakeAni".
constexpr const char* kStatueTriggers[] = {"Idle", "Hit", "Attack", "Run", "Skill"};
constexpr int kImpulses = 5;
// Counted from 0, so 3 is the fourth push. At scale 1 the box is armed at 0.06 s, the pushes end
// at 0.10 s and it is disarmed at 0.25 s, which leaves it armed for 0.19 s.
constexpr int kArmAt = 3;
constexpr float kImpulseSeconds = 0.02f;
constexpr float kArmedTailSeconds = 0.15f;
constexpr float kAuraRise = 0.4f;
constexpr float kAuraHold = 1.35f;
constexpr float kAuraStart = 0.7f;
constexpr float kAuraOpacity = 0.8f;

// A zero vector comes back as zero instead of being divided by its length, so no NaN reaches the
// rigidbody.
rt::Vec2 Unit(rt::Vec2 v) {
    const float l = std::sqrt(v.sqrLength());
    return l > 0.0f ? rt::Vec2{v.x / l, v.y / l} : rt::Vec2{};
}

}  // namespace

void SecretStatueAction::awake() {
    BossMonsterAction::awake();
    isAwake = false;
    isBerserk = false;
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    // Registration has to come before the lookup below, or the blade's template might not exist
    // yet and the statue would have no blade.
    RegisterShieldBossProjectileTemplates();
    if (rt::Scene::hasTemplate(kGeomgiPath)) {
        if (rt::GameObject* blade = scene().instantiate(kGeomgiPath)) {
            blade->setActive(false);
            // The blade is instantiated in the scene rather than found among the statue's
            // children, so onDestroy has to destroy it explicitly.
            enemyStatueGeomgi = blade;
        }
    }
    skillOnEffect = gameObject().find("SkillOnEffect");
    if (rt::GameObject* hit = gameObject().find("HitBox")) hitBoxTf = &hit->transform();
    rt::GameObject* node = gameObject().find("body");
    // Walks body, Img, Weapon, Hand, Weapon; the sprite sits on the inner of the two nodes named
    // "Weapon". One missing link turns node null and the remaining steps keep it null.
    for (const char* name : {"Img", "Weapon", "Hand", "Weapon"}) node = node ? node->find(name) : nullptr;
    weaponSpr = node ? node->getComponent<rt::SpriteRenderer>() : nullptr;
    purpleAuraMat = rt::Material::load(kPurpleAuraMatPath);
    // Remembered before any aura or berserk material is applied, so RestoreWeaponMaterial has the
    // plain look to go back to.
    if (weaponSpr) weaponOrigMat = weaponSpr->sharedMaterial();
    berserkMat = rt::Material::load(SecretStatueInfo::BerserkMatPath);
}

void SecretStatueAction::onDestroy() {
    if (rt::GameObject* blade = enemyStatueGeomgi.get()) scene().destroy(blade);
    enemyStatueGeomgi = nullptr;
}

// Hides a flying blade without stopping the skill routine or changing its flags.
void SecretStatueAction::DisableSkill() {
    if (rt::GameObject* blade = enemyStatueGeomgi.get(); blade && blade->activeSelf()) blade->setActive(false);
}

void SecretStatueAction::ShowBody(bool fighting) {
    if (rt::GameObject* body = gameObject().find("body")) body->setActive(fighting);
    if (rt::GameObject* stone = gameObject().find("Statue")) stone->setActive(!fighting);
}

// The approach has no stop call here: clearing moveOn ends its loop at the next check.
// SecretStatueInfo calls this before it sets a statue up as stone again.
void SecretStatueAction::ResetStatueState() {
    stopRoutine(kWakeRoutine);
    stopRoutine(kSkillRoutine);
    stopRoutine(kAuraRoutine);
    isAwake = false;
    isBerserk = false;
    attackOn = false;
    moveOn = false;
    skillOn = false;
    berserkTimeScale = 1.0f;
    if (ani) ani->setSpeed(1.0f);
    ShowBody(false);
}

// Call it before WakeUp, which reads isBerserk for the animator speed and berserkTimeScale for its
// wait. The two factors cancel out, 0.714 x 1.4 being about 1, so the waits stay aligned with the
// faster animation.
void SecretStatueAction::SetBerserk(bool berserk) {
    isBerserk = berserk;
    berserkTimeScale = berserk ? kBerserkTimeScale : 1.0f;
}

void SecretStatueAction::WakeUp() {
    attackOn = false;
    moveOn = false;
    skillOn = false;
    if (mAttack) mAttack->UnsetAttack();
    ShowBody(true);
    if (const rt::GameObject* pivot = pPivotTf.get(); pivot && thisTf)
        FaceToward(pivot->transform().position().x - thisTf->position().x, 0.0f);
    if (ani) {
        if (isBerserk) ani->setSpeed(kBerserkAnimatorSpeed);
        ani->setBool("MonsterMode", true);
        for (const char* t : kStatueTriggers) ani->resetTrigger(t);
        if (ani->hasState("AwakeAni")) ani->play("AwakeAni");
    }
    stopRoutine(kWakeRoutine);
    startRoutine(kWakeRoutine, WakeUpRoutine());
}

// Two flags guard this time: the model's isWakingUp makes it ignore hits, and isAwake, set last,
// holds back decisions. A berserk statue needs 1.2 x 0.714, about 0.86 s.
rt::Routine SecretStatueAction::WakeUpRoutine() {
    SetSuperArmour(true);
    auto* info = dynamic_cast<SecretStatueInfo*>(mInfo);
    if (info) info->SetWakingUp(true);
    co_await rt::WaitForSeconds(kWakeSeconds * berserkTimeScale);
    SetSuperArmour(false);
    if (info) info->SetWakingUp(false);
    isAwake = true;
}

BossDecision SecretStatueAction::DecideOnce() {
    if (!isAwake || !mInfo || mInfo->frozenStatus) return BossDecision::None;
    // "More than 7 (3)" and "below 4" are the shared gate's "at least 8 (4)" and "at most 3".
    const BossDecisionValues v{2.0f, isBerserk ? 4 : 8, 3, isBerserk ? 9 : 13, 7, 2.0f};
    return BossDecisionStep(v, kSkillRoutine,
                            [](BossMonsterAction& self) { return static_cast<SecretStatueAction&>(self).SkillToPlayer(); });
}

// The loop never ends by itself. It may run while the statue is dormant since DecideOnce returns
// None then, and the scale is read again on each pass, so turning berserk shortens the next wait
// to about 0.36 s.
rt::Routine SecretStatueAction::CheckPattern() {
    patternOn = true;
    co_await rt::NextFrame{};
    while (true) {
        DecideOnce();
        co_await rt::WaitForSeconds(kDecisionWait * berserkTimeScale);
    }
}

rt::Routine SecretStatueAction::MoveToPlayer() {
    moveOn = true;
    rt::Vec2 target;
    if (TargetPosition(target)) RequestPath(target);
    SetTrigger("Run");
    const float sideX = FindPathAndGetDirec().x;
    moveOn = true;
    // Aims beside the target on the side the statue comes from: walking left (x below 0) it heads
    // for a point to the target's right, so it stops in front instead of running through.
    const rt::Vec2 side = sideX < 0.0f ? rt::Vec2{Reach(0), 0.0f} : rt::Vec2{-Reach(0), 0.0f};
    int step = 0;
    while (moveOn) {
        // Requests a new path at steps 8, 18, 28 and so on, about every 0.4 ts, and skips the
        // request if the seeker is still working on the last one.
        if (step % 10 == 8 && seeker && seeker->isDone() && TargetPosition(target)) RequestPath(target + side);
        ++step;
        const rt::Vec2 v = FindPathAndGetDirec();
        if (v.sqrLength() < kTinySqr) break;
        FaceToward(v.x, 1.0f);
        // mulMoveMass is set to the body's mass on waking, so the force grows with the mass and
        // the acceleration stays the same when the mass is tuned.
        if (rig) rig->addForce(Unit(v) * (mulMoveSpeed * mulMoveMass * kApproachForce));
        co_await rt::WaitForSeconds(0.04f * berserkTimeScale);
    }
    moveOn = false;
    SetAniIdle();
}

rt::Routine SecretStatueAction::AttackToPlayer() {
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    // The aim is fixed here and used later by AttackBoxRoutine, so a target that moves during the
    // swing can step out of its line.
    attackVec = AimStep();
    co_await rt::WaitForSeconds(0.9f * berserkTimeScale);
    co_await rt::WaitForSeconds(0.8f * berserkTimeScale);
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.4f * berserkTimeScale);
    attackOn = false;
}

// Started as its own routine because the pushes and the armed time are spread over several waits,
// while this call returns at once.
void SecretStatueAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine SecretStatueAction::AttackBoxRoutine() {
    if (attackSound) attackSound->play();
    if (attackPS) attackPS->play();
    for (int i = 0; i < kImpulses; ++i) {
        if (rig) rig->addForce(attackVec * (mulMoveSpeed * mulMoveMass * kStrikeImpulse));
        if (i == kArmAt && mAttack) {
            if (auto* bossBox = dynamic_cast<BossMonsterAttack*>(mAttack)) bossBox->AimAlong(attackVec);
            mAttack->SetAttack();
            mAttack->SetAttackDirec(attackVec * kStrikePush);
        }
        co_await rt::WaitForSeconds(kImpulseSeconds * berserkTimeScale);
    }
    co_await rt::WaitForSeconds(kArmedTailSeconds * berserkTimeScale);
    if (mAttack) mAttack->UnsetAttack();
}

rt::Routine SecretStatueAction::SkillToPlayer() {
    OpenSkillFrame(skillOnEffect.get());
    stopRoutine(kAuraRoutine);
    startRoutine(kAuraRoutine, WeaponPurpleAuraEffect());
    rt::Vec2 a = AimStep();
    co_await rt::WaitForSeconds(kSkillThrow * berserkTimeScale);
    // Aimed again after the wait, so the blade and the pushes follow where the target is at the
    // throw, not where it was when the skill began.
    a = AimStep();
    if (rt::GameObject* blade = enemyStatueGeomgi.get()) {
        if (blade->activeSelf()) blade->setActive(false);
        // 57.29578 turns radians into degrees: a direction of (0, 1) gives 90. The blade is then
        // placed 1.5 units along that direction, with old velocity cleared and body and transform
        // both moved before it is activated.
        blade->transform().setLocalRotation(std::atan2(a.y, a.x) * 57.29578f);
        const rt::Vec2 from = hitBoxTf ? hitBoxTf->position() : thisTf->position();
        const rt::Vec2 at = from + a * 1.5f;
        if (auto* body = blade->getComponent<rt::Rigidbody2D>()) {
            body->setVelocity({});
            body->setPosition(at);
        }
        blade->transform().setPosition(at);
        blade->setActive(true);
        if (auto* wave = blade->getComponent<EnemyStatueGeomgi>()) wave->SetAttack(PowerTimes(mInfo, kBladeDamage), a);
    }
    for (int i = 0; i < kImpulses; ++i) {
        if (rig) rig->addForce(a * (mulMoveSpeed * mulMoveMass * kSkillImpulse));
        co_await rt::WaitForSeconds(kImpulseSeconds * berserkTimeScale);
    }
    co_await rt::WaitForSeconds(kSkillArmour * berserkTimeScale);
    // skillOn stays true through the tail that follows. That gap, with the armour off, is when
    // PushPlusOffOption can cancel the skill.
    CloseSkillFrame();
    co_await rt::WaitForSeconds(kSkillTail * berserkTimeScale);
    skillOn = false;
}

rt::Routine SecretStatueAction::WeaponPurpleAuraEffect() {
    if (!weaponSpr || !purpleAuraMat) co_return;
    // Copied once so that all phases of one aura use the same scale even if berserk changes
    // midway.
    const float ts = berserkTimeScale;
    co_await rt::WaitForSeconds(kAuraStart * ts);
    // A clone is used so that changing the opacity does not alter the loaded material. Halfway
    // through the rise, at 0.2 s with scale 1, the opacity is 0.8 x 0.5 = 0.4.
    weaponSpr->setMaterial(purpleAuraMat->clone());
    rt::Material& mat = weaponSpr->material();
    mat.setFloat("_AuraOpacity", 0.0f);
    float t = 0.0f;
    while (t < kAuraRise * ts) {
        mat.setFloat("_AuraOpacity", kAuraOpacity * std::min(t / (kAuraRise * ts), 1.0f));
        co_await rt::NextFrame{};
        t += rt::Time::deltaTime();
    }
    mat.setFloat("_AuraOpacity", kAuraOpacity);
    co_await rt::WaitForSeconds(kAuraHold * ts);
    t = 0.0f;
    while (t < kAuraRise * ts) {
        mat.setFloat("_AuraOpacity", kAuraOpacity - kAuraOpacity * std::min(t / (kAuraRise * ts), 1.0f));
        co_await rt::NextFrame{};
        t += rt::Time::deltaTime();
    }
    RestoreWeaponMaterial();
}

void SecretStatueAction::RestoreWeaponMaterial() {
    if (!weaponSpr) return;
    weaponSpr->setMaterial(isBerserk ? berserkMat : weaponOrigMat);
}

// Does nothing while super armour holds or no skill runs. The stopped routine never reaches its
// last line, so skillOn is cleared here, and the aura is stopped before the material is restored
// so it cannot write over it.
void SecretStatueAction::PushPlusOffOption() {
    if (nowSuperArmor || !skillOn) return;
    skillOn = false;
    stopRoutine(kSkillRoutine);
    stopRoutine(kAuraRoutine);
    RestoreWeaponMaterial();
    Play("IdleAni");
    if (rt::GameObject* aura = skillOnEffect.get(); aura && aura->activeSelf()) aura->setActive(false);
}

}  // namespace game
