/*
 * Drives a boss that walks, swings and casts a skill, and the shock collider that this skill sets
 * off. awake fills two stores of inactive objects, shocks and shooters; PurpleShakeAttack takes
 * one from each, and an object is free again once it is inactive. DecideOnce passes the skill on
 * under the name kSkillRoutine, which DisableSkill and PushPlusOffOption also use to end it. A
 * shock runs on its own timer, apart from the skill routine.
 */
#include "bosses/unknown_being_monster_action.h"

#include "bosses/boss_vectors.h"
#include "bosses/enemy_ground_hazard.h"
#include "bosses/shield_boss_templates.h"
#include "monsters/caster_monster_actions.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_templates.h"
#include "otherworld/other_world_boss_monster_info.h"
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

// ---------------------------------------------------------------------------------------------
// EnemyPurpleShake

void EnemyPurpleShake::awake() {
    myCol = getComponent<rt::Collider2D>();
    sound = getComponent<rt::AudioSource>();
    ShieldBossShared::Player(scene());
}

void EnemyPurpleShake::SetAttack(const rt::BigInt& dam) {
    // A pooled shock may carry traces of its last run: clearing the list lets a first touch hurt
    // again, and stopping the old routine keeps it from switching the object off during the new
    // run.
    damage = dam;
    if (myCol) myCol->setEnabled(false);
    attackedColList.Clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

bool EnemyPurpleShake::Live() const { return myCol && myCol->enabled(); }

// The collider goes on at 0.6 s, is re-armed at 0.7, 0.8, 0.9, 1.0, 1.1 and 1.2 s and goes off at
// 1.3 s. A target that stays inside can thus be reported seven times: once for damage, six times
// for the push.
rt::Routine EnemyPurpleShake::AttackRoutine() {
    co_await rt::WaitForSeconds(0.4f);
    if (sound) sound->play();
    co_await rt::WaitForSeconds(0.2f);
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(0.1f);
    for (int i = 0; i < kRearms; ++i) {
        // Switched off and on, the shock reports everything inside it as a new contact.
        if (myCol) {
            myCol->setEnabled(false);
            myCol->setEnabled(true);
        }
        co_await rt::WaitForSeconds(0.1f);
    }
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(1.8f);
    gameObject().setActive(false);
}

void EnemyPurpleShake::onTriggerEnter2D(rt::Collider2D& col) {
    const HitParty party = PartyOf(col, ShieldBossShared::pInfo, scene());
    if (!party.Any()) return;
    // Read before the Add at the end; asked after it, even a first touch would look like a repeat.
    const bool listed = attackedColList.Has(col);
    const rt::Vec2 push = Normalised(col.transform().position() - transform().position()) * kPush;
    if (party.player) {
        // On a repeat the player gets -1 and the ally 0 in place of the damage, with the same
        // push.
        if (listed) party.player->TakenDamage(rt::BigInt(-1), push, true, -1.0f, false, nullptr);
        else party.player->TakenDamage(damage, push, true, -1.0f, isStrong, nullptr);
    } else {
        party.ally->TakenDamage(listed ? rt::BigInt() : damage, push, false, false, nullptr, PlayerDamageElement::None);
    }
    attackedColList.Add(col);
}

// ---------------------------------------------------------------------------------------------
// UnknownBeingMonsterAction

void UnknownBeingMonsterAction::awake() {
    BossMonsterAction::awake();
    monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    skillOnEffect = gameObject().find("SkillOnEffect");
    RegisterShieldBossProjectileTemplates();
    purpleShakeObjs.Create(scene(), EnemyPurpleShake::kTemplatePath, purpleShakeNum, 1, 1.0f, gameObject().name());
    purpleShakeNum = purpleShakeObjs.Size();
    purpleShooterObjs.clear();
    rt::GameObject* parent = scene().find("Monsters");
    for (int i = 0; i < purpleShooterNum; ++i) {
        rt::GameObject* shooter = scene().instantiate(kPurpleShooterPath, parent);
        // A shooter that could not be made leaves no gap, so the list can be shorter than
        // purpleShooterNum.
        if (!shooter) continue;
        if (MonsterManager* manager = monsterManager.get()) manager->PlusSummonMonsterObject(shooter);
        shooter->setActive(false);
        purpleShooterObjs.emplace_back(shooter);
    }
    if (rt::GameObject* pos = gameObject().find("SkillPos")) skillPos = &pos->transform();
    otherWorldBossMonsterInfo = getComponent<OtherWorldBossMonsterInfo>();
}

void UnknownBeingMonsterAction::onDestroy() { purpleShakeObjs.Destroy(scene()); }

void UnknownBeingMonsterAction::DisableSkill() {
    // A stopped routine does not reach its own last line, so skillOn has to be cleared here.
    if (skillOn) {
        stopRoutine(kSkillRoutine);
        skillOn = false;
    }
    purpleShakeObjs.DisableAll();
}

BossDecision UnknownBeingMonsterAction::DecideOnce() {
    if (ShieldHolds(otherWorldBossMonsterInfo.get())) return BossDecision::None;
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<UnknownBeingMonsterAction&>(self).PurpleShakeAttack();
    });
}

rt::Routine UnknownBeingMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine UnknownBeingMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

// attackVec goes by address both here and to BossAttackBox, so the two share one vector.
rt::Routine UnknownBeingMonsterAction::AttackToPlayer() { return BossMelee(kWindUp, kRecovery, &attackVec); }

void UnknownBeingMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine UnknownBeingMonsterAction::AttackBoxRoutine() {
    return BossAttackBox(kImpulse, kPush, &attackVec, attackSound, attackPS);
}

void UnknownBeingMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

void UnknownBeingMonsterAction::SetOffShock() {
    rt::GameObject* obj = purpleShakeObjs.FirstInactive();
    if (!obj) return;
    // Placed while still inactive, so the shock does not appear at its previous spot first.
    EnemyGroundHazard::PlaceAt(*obj, thisTf->position());
    obj->setActive(true);
    if (auto* shock = obj->getComponent<EnemyPurpleShake>()) shock->SetAttack(PowerTimes(mInfo, kShockDamage));
}

// Wakes at most one shooter per call. Null references and shooters still active are passed over;
// if none is left, summonCount stays as it is.
void UnknownBeingMonsterAction::Summon() {
    for (rt::Ref<rt::GameObject>& ref : purpleShooterObjs) {
        rt::GameObject* shooter = ref.get();
        if (!shooter || shooter->activeSelf()) continue;
        // A reused body could still carry its old speed.
        if (auto* body = shooter->getComponent<rt::Rigidbody2D>()) body->setVelocity({});
        EnemyGroundHazard::PlaceAt(*shooter, thisTf->position());
        shooter->setActive(true);
        if (auto* info = shooter->getComponent<PurpleShooterMonsterInfo>()) {
            // A maximum health of 10000 and a power of 200 give the shooter about 300 and 220;
            // without mInfo both are 0.
            const double hp = mInfo ? mInfo->maxHP.toDouble() : 0.0;
            const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
            info->SetMonster(rt::BigInt::fromDouble(hp * kShooterHealth), rt::BigInt::fromDouble(power * kShooterPower));
            if (mInfo) info->SetRoom(mInfo->nowRoom.x, mInfo->nowRoom.y);
        }
        ++summonCount;
        return;
    }
}

// The shock is set off at 2.85 s and the shooter comes at 3.25 s, before the shock goes live at
// 3.45 s. skillOn falls at 5.05 s, but the shock holds its pool slot until 5.95 s.
rt::Routine UnknownBeingMonsterAction::PurpleShakeAttack() {
    OpenSkillFrame(skillOnEffect.get());
    if (pPivotTf && pivotTf) {
        const rt::Vec2 v = pPivotTf->transform().position() - pivotTf->position();
        // Closer than 0.00001 (squared, 1e-10) there is no usable direction, so the boss keeps its
        // facing.
        if (v.sqrLength() >= 1e-10f) FaceToward(v.x, 0.0f);
    }
    co_await rt::WaitForSeconds(2.85f);
    SetOffShock();
    co_await rt::WaitForSeconds(0.4f);
    Summon();
    co_await rt::WaitForSeconds(1.1f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.7f);
    skillOn = false;
}

}  // namespace game
