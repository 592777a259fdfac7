// CharController: the combo attack (swings, attack boxes, attack speed).
#include <algorithm>
#include <cmath>
#include <string>

#include "artifacts/artifact_manager.h"
#include "effects/effect_manager.h"
#include "items/equipment_manager.h"
#include "platform/core/animator.h"
#include "platform/data/format.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "player/char_controller.h"
#include "player/player_attack.h"
#include "player/player_body_math.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/lightning_dance_attack.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using body_math::IsZero;
using body_math::Degrees;
using body_math::PercentN0;

using CS = CharSkillManager::CharSkill;

using Opt = ItemInfo::ItemOption;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Combo attack

void CharController::SetWeaponBox(bool on) {
    // The hit collider and the slash picture switch together, so the slash shows only while the
    // swing can hit.
    if (rt::Collider2D* col = weaponCol.get()) col->setEnabled(on);
    if (rt::SpriteRenderer* slash = weaponSlash.get()) slash->setEnabled(on);
}

// attackStep counts half steps: odd while a swing runs, even in the pause after it. With four
// swings, 1, 3, 5 and 7 are swings and 8 is the pause after the last.
void CharController::AttackFunc() {
    if (skillIng || frozenIng || pushIng || dashIng || IsDead()) return;
    if (!attackIng) {
        startRoutine("AttackRoutine", AttackRoutine());
    } else if (attackStep % 2 == 1 || attackStep >= 2 * attackStepMax) {
        // The press waits for SetNextAttack in the pause. No such call follows the last swing, and
        // the routine's end clears the flag, so a press made then does not carry into a new combo.
        nextAttackSave = true;
    } else {
        stopRoutine("AttackRoutine");
        attackIng = false;
    }
}

// Leaves attackStep as it is, so the new routine continues the combo: from 2 it goes to 3.
void CharController::SetNextAttack() {
    if (!nextAttackSave) return;
    nextAttackSave = false;
    if (IsDead() || attackStep % 2 == 1) return;
    stopRoutine("AttackRoutine");
    attackIng = false;
    if (skillIng || frozenIng || pushIng || dashIng) return;
    startRoutine("AttackRoutine", AttackRoutine());
}

rt::Routine CharController::AttackRoutine() {
    attackIng = true;
    attackStep += 1;
    TutorialManager::Raise(TutorialEvent::PlayerAttackedOnce);
    if (PlayerInfo* p = pInfo.get()) p->RollOnHitEffect();

    const char* state = nullptr;
    // The last swing has its own state, chosen by whether the count is odd or even; the others
    // alternate. Four swings play Attack, Attack2, Attack, Attack4; five play Attack, Attack2,
    // Attack, Attack2, Attack5.
    if (attackStep == 2 * attackStepMax - 1) state = attackStepMax % 2 == 1 ? "Attack5" : "Attack4";
    else state = (attackStep / 2) % 2 == 1 ? "Attack2" : "Attack";
    if (rt::Animator* anim = m_Anim.get()) anim->play(state);
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UsePlayerAttackSound(attackStep % 2);

    if (!IsZero(moveVec)) {
        moveVec = moveVec.normalized();
        if (moveVec.x > 0.0f) SetFacingScale(-1.0f);
        else if (moveVec.x < 0.0f) SetFacingScale(1.0f);
        if (!IsZero(moveVec)) TurnWeapon(Degrees(moveVec.y, moveVec.x * FacingScale()) + 180.0f);
    }
    rt::Vec2 dir = WeaponDirection();
    if (dir.length() > 1.0f) dir = dir.normalized();

    // Walking speed is cleared so that it does not add to the push.
    if (!IsZero(Velocity())) SetVelocity(rt::Vec2{});
    if (rt::Collider2D* col = weaponCol.get()) col->setEnabled(false);

    // The last swing waits 0.05 s before its push and pushes 1.2 times as hard: with the header's
    // 20 and 80, 1920 instead of 1600.
    if (attackStep / 2 + 1 < attackStepMax) {
        attackDirec = dir * (mulAttackPush * attackDashSpeed);
        ApplyForce(attackDirec);
        co_await rt::WaitForSeconds(wait005);
    } else {
        co_await rt::WaitForSeconds(wait005);
        attackDirec = dir * (mulAttackPush * attackDashSpeed * 1.2f);
        ApplyForce(attackDirec);
        co_await rt::WaitForSeconds(wait005);
    }

    ForceSetAttackBox(true);
    // Attack speed shortens the time the box is open from 0.18 s at 0 to 0.05 s at 1. The cap in
    // SetSpeedAttackEquipment keeps this wait positive.
    co_await rt::WaitForSeconds(0.18f - 0.13f * speedAttackMul);
    ForceSetAttackBox(false);
    // Must come before the loop, because SetNextAttack refuses odd steps.
    attackStep += 1;

    if (attackStep < 2 * attackStepMax) {
        // Ten checks 0.02 s apart give about 0.2 s to chain the next swing; after that the combo
        // starts over at step 1.
        for (int i = 0; i < 10; ++i) {
            // A buffered press stops this routine and starts the next swing at once.
            SetNextAttack();
            co_await rt::WaitForSeconds(wait002);
        }
    } else {
        co_await rt::WaitForSeconds(0.28f - 0.15f * speedAttackMul);
    }
    nextAttackSave = false;
    attackIng = false;
    attackStep = 0;
    attackDirec = rt::Vec2{};
}

// Opening is refused for a dead player, but closing always works. The dance box is closed first,
// so the two boxes are not open together.
void CharController::ForceSetAttackBox(bool on) {
    if (on) {
        if (IsDead()) return;
        if (rt::Collider2D* dance = danceCol.get(); dance && dance->enabled()) dance->setEnabled(false);
        SetWeaponBox(true);
        if (PlayerAttack* a = playerAttack.get()) a->SetAttack();
        if (rt::TrailRenderer* t = trail.get()) t->emitting = true;
        if (rt::Random::range(0, 100) < 25 * SkillLv(static_cast<int>(CS::ManaVestige)))
            if (EffectManager* fx = effectManager.get()) fx->CreateManaVestige();
    } else {
        SetWeaponBox(false);
        if (PlayerAttack* a = playerAttack.get()) a->UnsetAttack();
        if (rt::TrailRenderer* t = trail.get()) t->emitting = false;
    }
}

void CharController::ForceSetDanceAttackBox(bool on, const rt::BigInt& dam) {
    if (on) {
        attackStep = 0;
        if (IsDead()) return;
        if (rt::Collider2D* col = weaponCol.get(); col && col->enabled()) SetWeaponBox(false);
        if (rt::Collider2D* dance = danceCol.get()) dance->setEnabled(true);
        if (LightningDanceAttack* d = danceAttack.get()) {
            // The damage is set before SetAttack, so the attack starts with this call's value.
            d->damage = dam;
            d->SetAttack();
        }
    } else {
        if (rt::Collider2D* dance = danceCol.get()) dance->setEnabled(false);
        if (LightningDanceAttack* d = danceAttack.get()) d->UnsetAttack();
    }
}

// Level 0 gives 4 swings and level 2 gives 6, which puts the last swing at step 11.
void CharController::SetMaxAttackStep() { attackStepMax = 4 + SkillLv(static_cast<int>(CS::AttackCountUp)); }

void CharController::SetSpeedAttackEquipment() {
    float v = 0.0f;
    if (const EquipmentManager* eq = equipmentManager.get())
        v += static_cast<float>(eq->GetEquipmentOption(Opt::AttackSpeed)) / 100.0f;
    if (const ArtifactManager* art = artifactManager.get()) v += art->amountAttackSpeedPlusPer;
    speedAttackMul = std::min(1.0f, v);
}

std::string CharController::GetAttackSpeedString() const {
    return PercentN0(static_cast<double>(speedAttackMul) * 100.0);
}

}  // namespace game
