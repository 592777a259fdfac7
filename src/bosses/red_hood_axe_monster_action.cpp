/*
 * Runs the axe boss's attacks together with the pooled orbs and explosions its skill uses. FireOrb
 * takes an idle orb, places it at an emitter and calls its SetAttack; the orb then steers itself
 * in MoveRoutine until a hit or its step limit calls End. AttackEndRoutine hands damage, direction
 * and damage floor to the paired explosion, which opens its collider for a short window. Orbs and
 * explosions return to their pools by switching themselves off, so each SetAttack has to reset
 * whatever the last use left behind.
 */
#include "bosses/red_hood_axe_monster_action.h"

#include <algorithm>

#include "bosses/boss_vectors.h"
#include "bosses/enemy_ground_hazard.h"
#include "bosses/shield_boss_templates.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_info.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// EnemyRedFallower

float EnemyRedFallower::HomingWeight(bool launched, int step) {
    // The weight is the player's share of the new heading. A launched orb gets 0.04 at step 0,
    // 0.112 at step 11 and 0.40 from step 55 on, where the min holds it, so it keeps its launch
    // line at first and bends later.
    if (!launched) return 0.6f;
    return 0.04f + 0.36f * std::min(1.0f, static_cast<float>(step) / 55.0f);
}

int EnemyRedFallower::StepLimit(bool launched) { return launched ? 60 : 50; }

// A launched orb gets half the push of a boss orb at every step. A boss orb climbs from 50 to 92
// at step 14, then stays at 98; a launched one climbs from 25 to 46, then stays at 49.
float EnemyRedFallower::StepForce(bool launched, int step) {
    if (step < 15) return launched ? 25.0f + 1.5f * static_cast<float>(step) : 50.0f + 3.0f * static_cast<float>(step);
    return launched ? 49.0f : 98.0f;
}

void EnemyRedFallower::awake() {
    rig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::Collider2D>();
    if (rt::GameObject* chk = gameObject().find("WallChk")) wallChkCol = chk->getComponent<rt::Collider2D>();
    ShieldBossShared::PlayerObject(scene());
}

void EnemyRedFallower::SetRedExplosionObj(rt::GameObject* obj) { redExplosionObj = obj; }

void EnemyRedFallower::SetAttack(const rt::BigInt& dam) {
    // A pooled orb may still hold the launch direction and floor of an earlier flight, so both are
    // cleared here.
    hasLaunch = false;
    launchDir = {};
    demonDamageFloor.reset();
    damage = dam;
    SetupAndRun();
}

void EnemyRedFallower::SetAttack(const rt::BigInt& dam, rt::Vec2 dir, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    hasLaunch = true;
    launchDir = Normalised(dir);
    demonDamageFloor = std::move(minimumDamage);
    damage = dam;
    SetupAndRun();
}

void EnemyRedFallower::SetupAndRun() {
    if (myCol) myCol->setEnabled(false);
    if (wallChkCol) wallChkCol->setEnabled(false);
    attackComplete = false;
    steps = 0;
    // An end routine left from the last flight would switch the reused orb off in the middle of
    // its new one, so it is stopped before the flight starts.
    stopRoutine(kEndRoutine);
    stopRoutine(kMoveRoutine);
    startRoutine(kMoveRoutine, MoveRoutine());
}

rt::Routine EnemyRedFallower::MoveRoutine() {
    if (myCol) myCol->setEnabled(true);
    if (wallChkCol) wallChkCol->setEnabled(true);
    // From a zero heading the first blend is only the player's share, so a boss orb sets off
    // straight at the player; a launched orb starts 96 % along its launch direction.
    attackDir = hasLaunch ? launchDir : rt::Vec2{};
    const int limit = StepLimit(hasLaunch);
    while (!attackComplete) {
        const float w = HomingWeight(hasLaunch, steps);
        rt::GameObject* player = ShieldBossShared::PlayerObject(scene());
        const rt::Vec2 toPlayer = player ? Normalised(player->transform().position() - transform().position()) : rt::Vec2{};
        attackDir = Normalised(attackDir * (1.0f - w) + toPlayer * w);
        // Tested after the heading is updated, so the explosion pushes along the latest direction.
        // At 0.05 s a step the limits come to about 2.5 s for a boss orb and 3 s for a launched
        // one.
        if (steps >= limit) {
            End();
            co_return;
        }
        if (rig) rig->addForce(attackDir * StepForce(hasLaunch, steps));
        ++steps;
        co_await rt::WaitForSeconds(0.05f);
    }
}

void EnemyRedFallower::End() {
    // An orb can touch the player and a wall in the same flight, or reach its last step just after
    // a hit; the flag lets only the first of these start the burst. It also ends the loop in
    // MoveRoutine.
    if (attackComplete) return;
    attackComplete = true;
    startRoutine(kEndRoutine, AttackEndRoutine());
}

rt::Routine EnemyRedFallower::AttackEndRoutine() {
    attackComplete = true;
    co_await rt::WaitForSeconds(0.05f);
    if (rig) rig->setVelocity({});
    if (myCol) myCol->setEnabled(false);
    if (wallChkCol) wallChkCol->setEnabled(false);
    if (rt::GameObject* burst = redExplosionObj.get()) {
        // The explosion runs about 1.35 s but its orb is free again after 1 s, so a quickly reused
        // orb can find it still active. Switching it off first gives it a fresh start at the new
        // place.
        if (burst->activeSelf()) burst->setActive(false);
        EnemyGroundHazard::PlaceAt(*burst, transform().position());
        burst->setActive(true);
        if (auto* explosion = burst->getComponent<EnemyRedExplosion>()) explosion->SetAttack(damage, attackDir, demonDamageFloor);
    }
    // The orb stays active for this second, which keeps FireOrb from picking it again too early.
    co_await rt::WaitForSeconds(1.0f);
    gameObject().setActive(false);
}

void EnemyRedFallower::onTriggerEnter2D(rt::Collider2D& col) {
    if (!col.compareTag("PlayerHitBox") && !col.compareTag(kWorldTag)) return;
    End();
}

// ---------------------------------------------------------------------------------------------
// EnemyRedExplosion

void EnemyRedExplosion::awake() {
    myCol = getComponent<rt::Collider2D>();
    ShieldBossShared::Player(scene());
}

void EnemyRedExplosion::SetAttack(const rt::BigInt& dam, rt::Vec2 dir, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    damage = dam;
    attackDir = dir;
    demonDamageFloor = std::move(minimumDamage);
    if (myCol) myCol->setEnabled(false);
    // The list holds the colliders already struck. Without the clear, a reused explosion would
    // pass over those it hit last time.
    attackedColList.Clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

bool EnemyRedExplosion::Bursting() const { return myCol && myCol->enabled(); }

// The collider is open from about 0.05 s to 0.25 s after SetAttack; the rest of the time only
// keeps the object active before it returns to the pool.
rt::Routine EnemyRedExplosion::AttackRoutine() {
    co_await rt::WaitForSeconds(0.05f);
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(0.2f);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(1.1f);
    gameObject().setActive(false);
}

void EnemyRedExplosion::onTriggerEnter2D(rt::Collider2D& col) {
    StrikePartyOnce(col, attackedColList, damage, attackDir * kPush, scene(), isStrong, demonDamageFloor.get());
}

// ---------------------------------------------------------------------------------------------
// RedHoodAxeMonsterAction

void RedHoodAxeMonsterAction::awake() {
    BossMonsterAction::awake();
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    skillOnEffect = gameObject().find("SkillOnEffect");
    for (std::size_t i = 0; i < 2; ++i) {
        rt::GameObject* emitter = gameObject().find(i == 0 ? "SkillSubEffect0" : "SkillSubEffect1");
        skillOnSubEffectObjs[i] = emitter;
        skillOnSubEffect[i] = emitter ? emitter->getComponent<rt::ParticleSystem2D>() : nullptr;
    }
    RegisterShieldBossProjectileTemplates();
    // The skill searches the first ten entries: smaller pools are logged and raised to ten.
    redFallowerObjs.Create(scene(), EnemyRedFallower::kTemplatePath, skillNum, kOrbs, 1.0f, gameObject().name());
    // Sized from the orb pool as it was really made, since orb i is tied to explosion i in the
    // loop below; skillNum then takes the same size.
    redExplosionObjs.Create(scene(), EnemyRedExplosion::kTemplatePath, redFallowerObjs.Size(), kOrbs, 1.0f, gameObject().name());
    skillNum = redFallowerObjs.Size();
    for (int i = 0; i < skillNum; ++i)
        if (rt::GameObject* orb = redFallowerObjs.At(i))
            if (auto* f = orb->getComponent<EnemyRedFallower>()) f->SetRedExplosionObj(redExplosionObjs.At(i));
    otherWorldBossMonsterInfo = getComponent<OtherWorldBossMonsterInfo>();
}

void RedHoodAxeMonsterAction::onDestroy() {
    redFallowerObjs.Destroy(scene());
    redExplosionObjs.Destroy(scene());
}

void RedHoodAxeMonsterAction::DisableSkill() {
    // skillOn stays set through the skill's last wait, so a skill in its recovery is stopped here
    // as well.
    if (skillOn) {
        stopRoutine(kSkillRoutine);
        skillOn = false;
    }
    redFallowerObjs.DisableAll();
    redExplosionObjs.DisableAll();
    for (rt::ParticleSystem2D* ps : skillOnSubEffect)
        if (ps) ps->stop();
}

BossDecision RedHoodAxeMonsterAction::DecideOnce() {
    if (ShieldHolds(otherWorldBossMonsterInfo.get())) return BossDecision::None;
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<RedHoodAxeMonsterAction&>(self).FiveRedExplosionAttack();
    });
}

rt::Routine RedHoodAxeMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine RedHoodAxeMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

rt::Routine RedHoodAxeMonsterAction::AttackToPlayer() { return BossMelee(kWindUp, kRecovery, &attackVec); }

void RedHoodAxeMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

// Uses the same attackVec that AttackToPlayer passes to the melee routine, so both halves of a
// swing work on one vector.
rt::Routine RedHoodAxeMonsterAction::AttackBoxRoutine() {
    return BossAttackBox(kImpulse, kPush, &attackVec, attackSound, attackPS);
}

void RedHoodAxeMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

void RedHoodAxeMonsterAction::FireOrb() {
    int index = 0;
    rt::GameObject* orb = redFallowerObjs.FirstInactive(0, &index);
    // The pool can hold more than kOrbs, but only the first ten entries are used. Returning before
    // the counter moves means a shot that finds no orb does not use up an emitter's turn.
    if (!orb || index >= kOrbs) return;
    skillOnSUbEffectCount = (skillOnSUbEffectCount + 1) % 2;
    const std::size_t e = static_cast<std::size_t>(skillOnSUbEffectCount);
    if (skillOnSubEffect[e]) skillOnSubEffect[e]->play();
    const rt::Vec2 at = skillOnSubEffectObjs[e] ? skillOnSubEffectObjs[e]->transform().position() : thisTf->position();
    auto* fallower = orb->getComponent<EnemyRedFallower>();
    // Speed left from the last flight is removed and the orb is placed before it is activated;
    // SetAttack comes last because it starts the flight routine.
    if (fallower && fallower->rig) fallower->rig->setVelocity({});
    EnemyGroundHazard::PlaceAt(*orb, at);
    orb->setActive(true);
    if (fallower) fallower->SetAttack(PowerTimes(mInfo, kOrbDamage));
    ++orbsFired;
}

// Orbs leave at about 2.65, 3.70, 4.75, 5.80 and 6.85 s. Each is busy for at most about 3.55 s
// (2.5 s of flight, 0.05 s, 1 s), so no more than four of one skill are out at once and ten are
// enough.
rt::Routine RedHoodAxeMonsterAction::FiveRedExplosionAttack() {
    OpenSkillFrame(skillOnEffect.get());
    AimStep();
    co_await rt::WaitForSeconds(1.6f);
    co_await rt::WaitForSeconds(0.55f);
    for (int i = 0; i < 5; ++i) {
        if (pPivotTf && pivotTf) {
            const rt::Vec2 v = pPivotTf->transform().position() - pivotTf->position();
            // When the two pivots practically coincide there is no direction to face, so the boss
            // keeps its present one.
            if (v.sqrLength() >= 1e-10f) FaceToward(v.x, 0.0f);
        }
        co_await rt::WaitForSeconds(i == 0 ? 0.5f : 0.4f);
        FireOrb();
        co_await rt::WaitForSeconds(i < 4 ? 0.65f : 0.6f);
    }
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.9f);
    skillOn = false;
}

}  // namespace game
