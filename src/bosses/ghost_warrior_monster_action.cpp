/*
 * Runs a boss's sword skill and the sword itself. The decision tick may start ExcaliburAttack,
 * which aims once, takes a free sword from the boss's pool, places and turns it, then arms it
 * through SetAttack. From there the sword runs on its own routine: it warns, opens its collider,
 * closes it, and switches itself off, which returns it to the pool. Hits arrive through the
 * trigger callback and are filtered by a list cleared at each arming.
 */
#include "bosses/ghost_warrior_monster_action.h"

#include <algorithm>
#include <cmath>

#include "bosses/enemy_ground_hazard.h"
#include "bosses/signature_boss_templates.h"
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

void GhostWarriorMonsterAction::awake() {
    SwingBossAction::awake();
    // Without this child hitBoxTf stays null and the skill measures from the boss's own position
    // instead.
    if (rt::GameObject* hit = gameObject().find(MonsterInfo::kHitBoxName)) hitBoxTf = &hit->transform();
    RegisterSignatureBossProjectileTemplates();
    excaliburObjs.Create(scene(), EnemyExcalibur::kTemplatePath, excaliburNum, 1, 1.0f, gameObject().name());
    // Takes over the size the pool really has, which need not be the number asked for.
    excaliburNum = excaliburObjs.Size();
}

void GhostWarriorMonsterAction::onDestroy() { excaliburObjs.Destroy(scene()); }

void GhostWarriorMonsterAction::DisableSkill() { excaliburObjs.DisableAll(); }

BossDecision GhostWarriorMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<GhostWarriorMonsterAction&>(self).ExcaliburAttack();
    });
}

rt::Routine GhostWarriorMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

// Only the skill routine and its aura are handed over; a sword already thrown is not touched here.
void GhostWarriorMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

rt::Routine GhostWarriorMonsterAction::ExcaliburAttack() {
    OpenSkillFrame(skillOnEffect.get());
    // The only aim of the cast: sword, push and lunge all use this v, so a target that moves
    // during the waits is not followed.
    const rt::Vec2 v = AimStep();
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.46f);

    // With every sword still in use the throw is skipped, but the waits and the lunge run as
    // usual.
    if (rt::GameObject* sword = excaliburObjs.FirstInactive()) {
        rt::Transform& tf = sword->transform();
        rt::Vec2 s = tf.localScale();
        const float bossX = thisTf->localScale().x;
        // Gives s.y the sign of the boss's x scale: at bossX -1 a y scale of 1 becomes -1, and a
        // sword already matching is left alone. Needed because a pooled sword keeps the flip of
        // its last throw.
        if ((bossX > 0.0f && s.y < 0.0f) || (bossX < 0.0f && s.y > 0.0f)) {
            s.y = -s.y;
            tf.setLocalScale(s);
        }
        // Radians to degrees plus a half turn: with s.x 1, an aim of (1, 0) gives 180 and (0, 1)
        // gives 270. A negative s.x mirrors the angle.
        const float degrees = std::atan2(v.y, v.x * s.x) * 57.29578f + 180.0f;
        tf.setLocalRotation(degrees);
        const rt::Vec2 from = hitBoxTf ? hitBoxTf->position() : thisTf->position();
        EnemyGroundHazard::PlaceAt(*sword, from + v * kSwordDistance);
        if (auto* body = sword->getComponent<rt::Rigidbody2D>()) body->setRotation(tf.rotation());
        sword->setActive(true);
        if (auto* blade = sword->getComponent<EnemyExcalibur>()) {
            const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
            // A power of 1000 gives 1520 damage; without mInfo the sword still flies but carries
            // 0.
            blade->SetAttack(rt::BigInt::fromDouble(power * kSwordDamageFactor), v * kSwordPush);
        }
    }
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.79f);

    for (int i = 0; i < 2; ++i) {
        if (rig) rig->addForce(v * (mulMoveSpeed * mulMoveMass * kLunge));
        co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);
    }
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.8f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.9f);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// The sword

void EnemyExcalibur::FindPlayer() {
    // pInfo is static, so one sword's lookup serves the others until the reference empties.
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemyExcalibur::awake() {
    FindPlayer();
    myCol = getComponent<rt::Collider2D>();
    sound = getComponent<rt::AudioSource>();
    attackedColList.clear();
}

bool EnemyExcalibur::Striking() const { return myCol && myCol->enabled(); }

void EnemyExcalibur::SetAttack(const rt::BigInt& dam, rt::Vec2 dir) {
    FindPlayer();
    damage = dam;
    attackDir = dir;
    // Closed before the list is cleared, so a sword armed again cannot strike during its new
    // warning.
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    // Stops a run left from an earlier arming; otherwise its later steps could close the collider
    // or switch the sword off in the middle of the new one.
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyExcalibur::AttackRoutine() {
    co_await rt::WaitForSeconds(kWarning);
    if (sound) sound->play();
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(kStrike);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(kFade);
    // Being inactive is what lets FirstInactive pick this sword again, 3.3 s after arming.
    gameObject().setActive(false);
}

void EnemyExcalibur::onTriggerEnter2D(rt::Collider2D& col) {
    const bool player = col.compareTag(MonsterAttack::kPlayerHitBoxTag);
    if (!player && !col.compareTag(MonsterAttack::kNpcHitBoxTag)) return;
    // Ids belong to colliders, not characters, so two hit boxes on one character would count
    // separately.
    if (std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end()) return;
    if (player) {
        FindPlayer();
        PlayerInfo* p = pInfo.get();
        // Returning before the id is stored leaves the hit box free to be struck on a later entry;
        // the ally branch does the same.
        if (!p) return;
        attackedColList.push_back(col.instanceId());
        p->TakenDamage(damage, attackDir, true, kFreeze, false, nullptr);
    } else {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        attackedColList.push_back(col.instanceId());
        ally->TakenDamage(damage, attackDir, false, true, nullptr, PlayerDamageElement::None);
    }
}

}  // namespace game
