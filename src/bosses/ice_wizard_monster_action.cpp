/*
 * Runs a boss that fights at range with pooled ice waves and one reusable snow field. Each
 * decision tick may start the swing or the skill; animation events then call back into
 * ReleaseWave, which takes an idle wave from the pool, aims it and arms it. The waves and the
 * field run on their own timed routines, open and close their colliders, and switch themselves off
 * when done, which is what makes them available again. Both keep a list of colliders already
 * touched, so a repeat contact is told apart from a first one. SetAttack has to be called on every
 * release, as it resets that list and restarts the routine.
 */
#include "bosses/ice_wizard_monster_action.h"

#include <cmath>

#include "bosses/boss_vectors.h"
#include "bosses/enemy_ground_hazard.h"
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
#include "player/player_info.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// EnemyIceGeomgi

void EnemyIceGeomgi::awake() {
    // The result is dropped here; onTriggerEnter2D reads the shared pInfo instead.
    ShieldBossShared::Player(scene());
    rig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::CircleCollider2D>();
    sound = getComponent<rt::AudioSource>();
}

// Re-arms a pooled wave. The collider goes off before the list is cleared, so contacts left from
// the last run are not recorded in the new one, and both routine names are stopped because the
// earlier run may have used either.
void EnemyIceGeomgi::SetAttack(const rt::BigInt& dam, rt::Vec2 dir, bool move) {
    damage = dam;
    attackDir = dir;
    if (myCol) myCol->setEnabled(false);
    attackedColList.Clear();
    stopRoutine(kAttackRoutine);
    stopRoutine(kMoveRoutine);
    startRoutine(move ? kMoveRoutine : kAttackRoutine, AttackRoutine(move));
}

// Moves the hit circle forward while resizing it. At step 0 it spans -0.7 to 1.7 on the local up
// axis (0.5 -/+ 1.2), at step 6 0.45 to 3.15 (1.8 -/+ 1.35), so the near edge leaves the origin as
// the far edge advances. The step must lie in 0 to 6; the arrays are indexed without a check.
void EnemyIceGeomgi::Grow(int step) {
    if (!myCol) return;
    // The offset runs along the wave's local up axis (the collider's offset is local).
    myCol->setOffset({0.0f, kOffsets[static_cast<std::size_t>(step)]});
    myCol->setRadius(kRadii[static_cast<std::size_t>(step)]);
}

// With move false the wave lives 1.3 s: 0.35 s of warning, seven steps of 0.05 s with the collider
// on, then 0.1 s and 0.5 s with it off. With move true the last wait is 0.6 s, which makes 1.4 s.
rt::Routine EnemyIceGeomgi::AttackRoutine(bool move) {
    Grow(0);
    co_await rt::WaitForSeconds(0.35f);
    if (sound) sound->play();
    if (myCol) myCol->setEnabled(true);
    ShakeBossCamera(scene(), 1);
    if (move && rig) rig->addForce(attackDir * 200.0f);
    const float impulse = move ? 60.0f : 33.0f;
    for (int k = 0; k < kGrowthSteps; ++k) {
        // attackDir already carries the speed factor, so a factor of 1.6 turns the 33 into 52.8 a
        // step.
        if (rig) rig->addForce(attackDir * impulse);
        Grow(k);
        co_await rt::WaitForSeconds(0.05f);
    }
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(0.1f);
    if (move && rig) rig->setVelocity({});
    co_await rt::WaitForSeconds(move ? 0.6f : 0.5f);
    // Switching off is what returns the wave to the pool, since ReleaseWave looks for an inactive
    // one.
    gameObject().setActive(false);
}

void EnemyIceGeomgi::onTriggerEnter2D(rt::Collider2D& col) {
    const HitParty party = PartyOf(col, ShieldBossShared::pInfo, scene());
    // The list is checked before any damage, so a collider that leaves and re-enters the circle
    // during one release is not hit twice.
    if (!party.Any() || attackedColList.Has(col)) return;
    // The push scales with the speed factor too: a plain wave pushes with 4000, a strong one with
    // 1.6 x 4000 = 6400.
    const rt::Vec2 push = attackDir * kPush;
    if (party.player) party.player->TakenDamage(damage, push, true, kFreeze, false, nullptr);
    else party.ally->TakenDamage(damage, push, false, true, nullptr, PlayerDamageElement::None);
    attackedColList.Add(col);
}

// ---------------------------------------------------------------------------------------------
// EnemySnowField

void EnemySnowField::awake() {
    ShieldBossShared::Player(scene());
    ShieldBossShared::PlayerObject(scene());
    myCol = getComponent<rt::Collider2D>();
}

// The collider stays off until the routine opens it 0.3 s later. Stopping the old routine first
// keeps two runs from toggling the same collider.
void EnemySnowField::SetAttack(const rt::BigInt& dam) {
    damage = dam;
    if (myCol) myCol->setEnabled(false);
    attackedColList.Clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemySnowField::AttackRoutine() {
    co_await rt::WaitForSeconds(0.3f);
    for (int pulse = 0; pulse < kPulses; ++pulse) {
        for (int tick = 0; tick < kSubTicks; ++tick) {
            // Switched on anew, the field reports everything standing in it as a new contact.
            if (myCol) myCol->setEnabled(true);
            co_await rt::WaitForSeconds(0.2f);
            if (myCol) myCol->setEnabled(false);
        }
        // Clearing after six sub-ticks, not after each one, is what limits full damage to one hit
        // per collider and pulse; the next pulse starts with an empty list.
        attackedColList.Clear();
    }
    co_await rt::WaitForSeconds(1.4f);
    gameObject().setActive(false);
}

void EnemySnowField::onTriggerEnter2D(rt::Collider2D& col) {
    const HitParty party = PartyOf(col, ShieldBossShared::pInfo, scene());
    if (!party.Any()) return;
    // Read before the Add at the end, otherwise the first contact would already count as a repeat.
    const bool listed = attackedColList.Has(col);
    const rt::Vec2 from = transform().position();
    if (party.player) {
        rt::GameObject* player = ShieldBossShared::PlayerObject(scene());
        // The push is measured from the player object's own position; the touched collider's
        // position is the fallback when that object is gone.
        const rt::Vec2 at = player ? player->transform().position() : col.transform().position();
        const rt::Vec2 push = Normalised(at - from) * kPush;
        // A repeat contact still goes through TakenDamage so that the push is applied, but with -1
        // in place of the damage; the ally branch passes a default BigInt instead.
        party.player->TakenDamage(listed ? rt::BigInt(-1) : damage, push, true, kFreeze, false, nullptr);
    } else {
        const rt::Vec2 push = Normalised(col.transform().position() - from) * kPush;
        party.ally->TakenDamage(listed ? rt::BigInt() : damage, push, false, true, nullptr, PlayerDamageElement::None);
    }
    attackedColList.Add(col);
}

// ---------------------------------------------------------------------------------------------
// IceWizardMonsterAction

std::shared_ptr<const rt::AnimatorController> IceWizardMonsterAction::IceWizardAnimatorController() {
    // Built on the first call and shared by later ones. The event name in these entries must match
    // the one awake registers a handler for, or the skill releases no waves.
    static const std::shared_ptr<const rt::AnimatorController> ctl = MakeBossAnimatorController(
        "IceWizard", {
                         {"SkillAni", 1.2f, kChainEvent, 0},
                         {"SkillAni", 1.7f, kChainEvent, 0},
                         {"SkillAni", 2.2f, kChainEvent, 0},
                     });
    return ctl;
}

void IceWizardMonsterAction::awake() {
    BossMonsterAction::awake();
    skillOnEffect = gameObject().find("SkillOnEffect");
    RegisterShieldBossProjectileTemplates();
    rt::GameObject* effects = scene().find("Effects");
    snowField = scene().instantiate(EnemySnowField::kTemplatePath, effects);
    if (rt::GameObject* field = snowField.get()) field->setActive(false);
    iceGeomgiObjs.Create(scene(), EnemyIceGeomgi::kTemplatePath, iceGeomgiNum, 1, 1.0f, gameObject().name());
    // The count is taken back from the pool, so it states how many waves really exist.
    iceGeomgiNum = iceGeomgiObjs.Size();
    // The template's own scale is kept because ReleaseWave sets the scale outright from it.
    // Multiplying a wave's current scale instead would let 1.25 build up with each reuse.
    if (rt::GameObject* first = iceGeomgiObjs.At(0)) iceGeomgiScale = first->transform().localScale();
    otherWorldBossMonsterInfo = getComponent<OtherWorldBossMonsterInfo>();
    if (ani) ani->addEventHandler(kChainEvent, [this](const rt::AnimationEvent&) { SetChainAttackBox(); }, this);
}

// The waves and the field are created through the scene rather than as part of the boss, so the
// boss has to destroy them itself.
void IceWizardMonsterAction::onDestroy() {
    iceGeomgiObjs.Destroy(scene());
    if (rt::GameObject* field = snowField.get()) scene().destroy(field);
    snowField = nullptr;
}

void IceWizardMonsterAction::DisableSkill() {
    iceGeomgiObjs.DisableAll();
    if (rt::GameObject* field = snowField.get(); field && field->activeSelf()) field->setActive(false);
}

BossDecision IceWizardMonsterAction::DecideOnce() {
    if (ShieldHolds(otherWorldBossMonsterInfo.get())) return BossDecision::None;
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<IceWizardMonsterAction&>(self).ChainIceGeomgiAttack();
    });
}

rt::Routine IceWizardMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine IceWizardMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

void IceWizardMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

// Returns the raw offset to the target, not a unit vector, so callers that need a direction
// normalise it. The limit is on the squared length: anything closer than 0.00001 units counts as
// being on the target.
rt::Vec2 IceWizardMonsterAction::Facing() {
    rt::Vec2 target;
    rt::Vec2 v;
    if (TargetPosition(target) && pivotTf) v = target - pivotTf->position();
    if (v.sqrLength() < 1e-10f) return {};
    FaceToward(v.x, 0.0f);
    return v;
}

rt::Routine IceWizardMonsterAction::AttackToPlayer() {
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    Facing();
    co_await rt::WaitForSeconds(1.0f);
    // The first call to Facing only turns the boss; this second one, 1 s later, fixes the lunge.
    // Movement of the target in the remaining 0.12 s no longer changes the direction.
    const rt::Vec2 v = Normalised(Facing());
    co_await rt::WaitForSeconds(0.12f);
    const rt::Vec2 lunge = v * (mulMoveSpeed * mulMoveMass * kLunge);
    if (rig) rig->addForce(lunge);
    co_await rt::WaitForSeconds(0.02f);
    if (rig) rig->addForce(lunge);
    co_await rt::WaitForSeconds(0.02f);
    co_await rt::WaitForSeconds(0.8f);
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.7f);
    attackOn = false;
}

// Aims at the target's position at the moment of the event, not at the start of the animation.
// When no wave is idle the release is dropped and running waves are left alone.
void IceWizardMonsterAction::ReleaseWave(float scale, float out, double damageFactor, float speed) {
    rt::Vec2 target;
    rt::Vec2 d;
    if (TargetPosition(target) && pivotTf) d = Normalised(target - pivotTf->position());
    int index = 0;
    rt::GameObject* obj = iceGeomgiObjs.FirstInactive(0, &index);
    if (!obj) return;
    auto* wave = obj->getComponent<EnemyIceGeomgi>();
    if (!wave) return;
    // The wave's forward side is its local up axis, hence the quarter turn: a target straight to
    // the right gives atan2 = 0 and a rotation of -90 degrees.
    const float deg = std::atan2(d.y, d.x) * 57.29578f - 90.0f;
    obj->transform().setLocalRotation(deg);
    obj->transform().setLocalScale(iceGeomgiScale * scale);
    const rt::Vec2 at = thisTf->position() + d * out;
    // A wave released with move false is not stopped by its own routine, so speed from its last
    // flight is cleared before it is placed.
    if (wave->rig) wave->rig->setVelocity({});
    EnemyGroundHazard::PlaceAt(*obj, at);
    obj->transform().setZ(thisTf->z());
    obj->setActive(true);
    wave->SetAttack(PowerTimes(mInfo, damageFactor), d * speed, false);
}

void IceWizardMonsterAction::SetAttackBox() { ReleaseWave(1.0f, 1.0f, 1.0, 1.0f); }

void IceWizardMonsterAction::SetChainAttackBox() { ReleaseWave(kStrongScale, kStrongStart, kStrongDamage, kStrongSpeed); }

rt::Routine IceWizardMonsterAction::ChainIceGeomgiAttack() {
    OpenSkillFrame(skillOnEffect.get());
    Facing();
    co_await rt::WaitForSeconds(1.1f);
    // Laid after 1.1 s and running for 6.5 s, the field ends at about 7.6 s, just before the skill
    // itself ends at 7.8 s. A field still active is switched off first so that it starts over at
    // the new place.
    if (rt::GameObject* field = snowField.get()) {
        if (field->activeSelf()) field->setActive(false);
        EnemyGroundHazard::PlaceAt(*field, thisTf->position());
        field->setActive(true);
        if (auto* snow = field->getComponent<EnemySnowField>()) snow->SetAttack(PowerTimes(mInfo, kFieldDamage));
    }
    co_await rt::WaitForSeconds(5.6f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(1.1f);
    skillOn = false;
}

}  // namespace game
