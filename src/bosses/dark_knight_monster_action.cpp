/*
 * Pairs a boss with the flying swords it conjures and launches. The skill coroutine only turns the
 * boss and holds the skill frame open; animation events do the rest, first placing the swords and
 * then launching them two at a time, with SwordCnt as the step between calls. Once placed, a sword
 * runs its own routines: it follows the player until SetAttack freezes its direction, then draws
 * back, dashes and switches itself off. fireSwords holds the components of the pool's objects
 * under the same indices, so the two are filled together and emptied together.
 */
#include "bosses/dark_knight_monster_action.h"

#include <cmath>

#include "bosses/boss_vectors.h"
#include "bosses/shield_boss_templates.h"
#include "monsters/monster_info.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// EnemyFireSword

void EnemyFireSword::awake() {
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    thisPS = getComponent<rt::ParticleSystem2D>();
    sound = getComponent<rt::AudioSource>();
    if (rt::GameObject* burst = gameObject().find("MoveOnEffect")) moveOnPS = burst->getComponent<rt::ParticleSystem2D>();
    targetLazerObj = gameObject().find("TargetLazer");
    ShieldBossShared::Player(scene());
    ShieldBossShared::PlayerObject(scene());
}

void EnemyFireSword::Aim() {
    rt::GameObject* player = ShieldBossShared::PlayerObject(scene());
    // Without a player the last attackDir and rotation stay as they are.
    if (!player) return;
    attackDir = Normalised(player->transform().position() - transform().position());
    const float deg = std::atan2(attackDir.y, attackDir.x) * 57.29578f;
    // The added 90 degrees fit a sword that points down when unrotated: a player straight below
    // gives -90 + 90 = 0, one straight to the right gives 0 + 90 = 90.
    transform().setLocalRotation(deg + 90.0f);
}

void EnemyFireSword::SetTargeting() {
    if (myCol) myCol->setEnabled(false);
    // Stopped by name before it is started, so a sword that is conjured again while aiming does
    // not run two aiming loops.
    stopRoutine(kTargetingRoutine);
    startRoutine(kTargetingRoutine, TargetingRoutine());
}

rt::Routine EnemyFireSword::TargetingRoutine() {
    if (moveOnPS) moveOnPS->stop();
    if (thisPS) thisPS->play();
    if (rt::GameObject* line = targetLazerObj.get()) line->setActive(true);
    // The loop has no exit of its own; SetAttack ends it by the routine's name.
    while (true) {
        Aim();
        co_await rt::NextFrame{};
    }
}

void EnemyFireSword::SetAttack(const rt::BigInt& dam) {
    // Stopping the aim first freezes attackDir, so the draw-back, the dash and the push on a hit
    // all use the last direction aimed at, even if the player moves away.
    stopRoutine(kTargetingRoutine);
    damage = dam;
    if (myCol) myCol->setEnabled(false);
    // Emptied at each launch, since the sword is reused from the pool and must be able to hit the
    // same colliders again.
    attackedColList.Clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

// AttackRoutine switches the collider on just before the dash and off right after it, so the
// collider's state doubles as the flag.
bool EnemyFireSword::Dashing() const { return myCol && myCol->enabled(); }

rt::Routine EnemyFireSword::AttackRoutine() {
    for (int i = 0; i < 5; ++i) {
        // The minus sign pushes the sword away from the player, and the push fades step by step:
        // 26, 23, 20, 17, 14.
        if (rig) rig->addForce(attackDir * -static_cast<float>((2 - i) * 3 + 20));
        co_await rt::WaitForSeconds(0.04f);
    }
    if (rt::GameObject* line = targetLazerObj.get()) line->setActive(false);
    if (moveOnPS) moveOnPS->play();
    co_await rt::WaitForSeconds(0.3f);
    if (sound) sound->play();
    if (myCol) myCol->setEnabled(true);
    for (int i = 0; i < kDashSteps; ++i) {
        // Twenty pushes 0.05 s apart make the dash last 1 s, so changing kDashSteps changes both
        // its length and how long the sword can hit.
        if (rig) rig->addForce(attackDir * kDashForce);
        co_await rt::WaitForSeconds(0.05f);
    }
    if (myCol) myCol->setEnabled(false);
    if (thisPS) thisPS->stop();
    co_await rt::WaitForSeconds(1.5f);
    // AttackFireSwords tests this state and passes over a sword that is switched off.
    gameObject().setActive(false);
}

void EnemyFireSword::onTriggerEnter2D(rt::Collider2D& col) {
    // The push follows the flight direction, not the line from the sword to the collider it
    // touched.
    StrikePartyOnce(col, attackedColList, damage, attackDir * kPush, scene());
}

// ---------------------------------------------------------------------------------------------
// DarkKnightMonsterAction

std::shared_ptr<const rt::AnimatorController> DarkKnightMonsterAction::DarkKnightAnimatorController() {
    // Built on the first call and shared by all later ones, so it must hold nothing that belongs
    // to a single boss.
    static const std::shared_ptr<const rt::AnimatorController> ctl = MakeBossAnimatorController(
        "DarkKnight",
        {
            {"SkillAni", 0.4f, kConjureEvent, 0},
            {"SkillAni", 1.9f, kLaunchEvent, 0},
            {"SkillAni", 2.6f, kLaunchEvent, 0},
            {"SkillAni", 3.3f, kLaunchEvent, 0},
        },
        3.5f);
    return ctl;
}

void DarkKnightMonsterAction::awake() {
    BossMonsterAction::awake();
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    skillOnEffect = gameObject().find("SkillOnEffect");
    RegisterShieldBossProjectileTemplates();
    // The fan addresses swords 0 to 5: a smaller pool is logged and raised to six.
    fireSwordObjs.Create(scene(), EnemyFireSword::kTemplatePath, fireSwordNum, kSwords, 1.0f, gameObject().name());
    fireSwordNum = fireSwordObjs.Size();
    fireSwords.clear();
    for (int i = 0; i < fireSwordObjs.Size(); ++i) {
        rt::GameObject* obj = fireSwordObjs.At(i);
        // A missing object or component still adds an empty entry, which keeps index i the same
        // sword here and in the pool.
        fireSwords.emplace_back(obj ? obj->getComponent<EnemyFireSword>() : nullptr);
    }
    if (rt::GameObject* hit = gameObject().find("HitBox")) hitBoxTf = &hit->transform();
    otherWorldBossMonsterInfo = getComponent<OtherWorldBossMonsterInfo>();
    if (ani) {
        // The handlers are registered under the same constants that name the events in the
        // controller, so a renamed event has to change there.
        ani->addEventHandler(kConjureEvent, [this](const rt::AnimationEvent&) { SetFireSworbs(); }, this);
        ani->addEventHandler(kLaunchEvent, [this](const rt::AnimationEvent&) { AttackFireSwords(); }, this);
    }
}

void DarkKnightMonsterAction::onDestroy() {
    fireSwords.clear();
    fireSwordObjs.Destroy(scene());
}

void DarkKnightMonsterAction::DisableSkill() {
    if (skillOn) {
        stopRoutine(kSkillRoutine);
        skillOn = false;
    }
    // Done even when no skill is running, because conjured swords can outlast the skill that
    // called for them.
    fireSwordObjs.DisableAll();
}

BossDecision DarkKnightMonsterAction::DecideOnce() {
    // Asked before the decision step, so while the shield holds that step does not run at all.
    if (ShieldHolds(otherWorldBossMonsterInfo.get())) return BossDecision::None;
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<DarkKnightMonsterAction&>(self).FireSwordAttack();
    });
}

rt::Routine DarkKnightMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine DarkKnightMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

rt::Routine DarkKnightMonsterAction::AttackToPlayer() { return BossMelee(kWindUp, kRecovery, &attackVec); }

void DarkKnightMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine DarkKnightMonsterAction::AttackBoxRoutine() {
    return BossAttackBox(kImpulse, kPush, &attackVec, attackSound, attackPS);
}

void DarkKnightMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

rt::Routine DarkKnightMonsterAction::FireSwordAttack() {
    OpenSkillFrame(skillOnEffect.get());
    if (pPivotTf && pivotTf) {
        const rt::Vec2 v = pPivotTf->transform().position() - pivotTf->position();
        // Closer than 0.00001 units (1e-10 squared) there is no usable direction, and the facing
        // is kept.
        if (v.sqrLength() >= 1e-10f) FaceToward(v.x, 0.0f);
    }
    co_await rt::WaitForSeconds(kSkillWait);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(aniSpeedFixValue);
    skillOn = false;
}

// Started without a name, so stopping kSkillRoutine does not reach it.
void DarkKnightMonsterAction::SetFireSworbs() { startRoutine(SetFIreSwordsRoutine()); }

rt::Routine DarkKnightMonsterAction::SetFIreSwordsRoutine() {
    // Worked out once, so the fan keeps its place even if the boss is moved during the 0.3 s of
    // placing. With the hit box at (10, 0) the base is (10, 3), and sword 4 stands at (5.6, 0.6).
    const rt::Vec2 base = (hitBoxTf ? hitBoxTf->position() : thisTf->position()) + rt::Vec2{0.0f, 3.0f};
    // Restarts the launch order, so the first launch after a conjuring takes the outermost pair.
    SwordCnt = 0;
    for (int i = 0; i < kSwords; ++i) {
        rt::GameObject* obj = fireSwordObjs.At(i);
        EnemyFireSword* sword = fireSwords.size() > static_cast<std::size_t>(i) ? fireSwords[static_cast<std::size_t>(i)].get() : nullptr;
        if (obj && sword) {
            const rt::Vec2 at = base + kSwordOffsets[static_cast<std::size_t>(i)];
            if (sword->rig) {
                // Clears the speed left over from an earlier dash. Body and transform both get the
                // new position before the sword is switched on, so it does not show up at its old
                // place.
                sword->rig->setVelocity({});
                sword->rig->setPosition(at);
            }
            obj->transform().setPosition(at);
            obj->transform().setZ(0.0f);
            obj->setActive(true);
            sword->SetTargeting();
        }
        co_await rt::WaitForSeconds(0.05f);
        ShakeBossCamera(scene(), 0);
    }
}

void DarkKnightMonsterAction::AttackFireSwords() {
    static constexpr int kPairs[3][2] = {{5, 4}, {3, 2}, {1, 0}};
    // Keeps the index inside kPairs. SwordCnt goes on rising after the third pair, so a fourth
    // call still shakes the camera but launches nothing.
    if (SwordCnt >= 0 && SwordCnt < 3) {
        // Read at each launch, so a change in attack power between two pairs counts for the later
        // one.
        const rt::BigInt damage = PowerTimes(mInfo, kSwordDamage);
        for (int i : kPairs[SwordCnt]) {
            EnemyFireSword* sword = fireSwords.size() > static_cast<std::size_t>(i) ? fireSwords[static_cast<std::size_t>(i)].get() : nullptr;
            if (sword && sword->gameObject().activeSelf()) sword->SetAttack(damage);
        }
    }
    ShakeBossCamera(scene(), 1);
    ++SwordCnt;
}

}  // namespace game
