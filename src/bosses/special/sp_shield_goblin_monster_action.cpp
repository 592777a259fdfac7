/*
 * Keeps a shield cycle that runs across two components of one object. ShieldPattern winds up and
 * sets shieldOn in the model, then leaves ShieldCountRoutine to clear it; in between, TakenDamage
 * turns hits on the living goblin into calls of SetCounterAttack. counterAttackIng marks a running
 * counter and blocks both a second one and the decisions. The routines clear their flags only near
 * their own end, so whatever stops one early must also clear its flag and disarm its box.
 */
#include "bosses/special/sp_shield_goblin_monster_action.h"

#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

void SpShieldGoblinMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    if (rt::GameObject* shield = gameObject().find(kShieldName)) {
        shieldEffect = shield->getComponent<rt::ParticleSystem2D>();
        onSound = shield->getComponent<rt::AudioSource>();
        shieldImg = shield->find("Img");
    }
    spShieldGoblinMonsterInfo = getComponent<SpShieldGoblinMonsterInfo>();
    if (rt::GameObject* box = gameObject().find(kSkillBoxName)) {
        skillAttack = box->getComponent<MonsterAttack>();
        skillAttackPS = box->getComponent<rt::ParticleSystem2D>();
    }
    if (skillAttack) skillAttack->SetMonsterInfo(mInfo);
    if (rt::GameObject* guard = gameObject().find(kGuardSoundName)) guardSound = guard->getComponent<rt::AudioSource>();
    if (shieldEffect) shieldEffect->stop();
    ShowShield(false);
}

void SpShieldGoblinMonsterAction::ShowShield(bool on) {
    if (rt::GameObject* img = shieldImg.get(); img && img->activeSelf() != on) img->setActive(on);
}

void SpShieldGoblinMonsterAction::SetAniDeath() {
    MiddleBossMonsterAction::SetAniDeath();
    if (mInfo && !mInfo->isAlive) ShowShield(false);
}

void SpShieldGoblinMonsterAction::DisableSkill() {
    if (shieldEffect) shieldEffect->stop();
    if (spShieldGoblinMonsterInfo) spShieldGoblinMonsterInfo->shieldOn = false;
    ShowShield(false);
    // A stopped counter never reaches its own last lines, so the flag is cleared and the box
    // disarmed here; otherwise DecisionBlocked would stay true.
    if (counterAttackIng) {
        counterAttackIng = false;
        if (skillAttack) skillAttack->UnsetAttack();
        stopRoutine(kCounterRoutine);
    }
}

SpecialSkill SpShieldGoblinMonsterAction::Skill() const {
    SpecialSkill s{7.0f, 12, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                       return static_cast<SpShieldGoblinMonsterAction&>(self).ShieldPattern();
                   }};
    s.dashRollOnGateFail = false;
    return s;
}

bool SpShieldGoblinMonsterAction::SkillAvailable() const {
    return !spShieldGoblinMonsterInfo || !spShieldGoblinMonsterInfo->shieldOn;
}

rt::Routine SpShieldGoblinMonsterAction::ShieldPattern() {
    RestartAura();
    skillOn = true;
    if (shieldEffect) shieldEffect->stop();
    Play("SkillAni");
    if (onSound) onSound->play();
    SetSuperArmour(true);
    co_await Scaled(0.1f);
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    if (shieldEffect) shieldEffect->play();
    co_await wait050;
    // Up to this point hits still land as ordinary ones. Flag and picture change in the same step,
    // so that what is seen matches what TakenDamage does.
    if (spShieldGoblinMonsterInfo) spShieldGoblinMonsterInfo->shieldOn = true;
    ShowShield(true);
    skillOn = false;
    // Not awaited: this routine ends here, and with skillOn clear the goblin can act during the
    // shield's seconds, while the count has yet to take super armour off.
    startRoutine(kShieldCountRoutine, ShieldCountRoutine());
}

rt::Routine SpShieldGoblinMonsterAction::ShieldCountRoutine() {
    co_await rt::WaitForSeconds(kShieldSeconds);
    if (spShieldGoblinMonsterInfo) spShieldGoblinMonsterInfo->shieldOn = false;
    ShowShield(false);
    delayCnt = 0;
    SetSuperArmour(false);
}

void SpShieldGoblinMonsterAction::SetCounterAttack() {
    if (counterAttackIng) return;
    StopApproach();
    if (attackOn) {
        // The cut attack cannot tidy up after itself, so its flag, hit box and pose are reset by
        // hand.
        stopRoutine(kAttackRoutine);
        attackOn = false;
        if (mAttack) mAttack->UnsetAttack();
        Play("IdleAni");
    }
    startRoutine(kCounterRoutine, CounterAttackRoutine());
}

rt::Routine SpShieldGoblinMonsterAction::CounterAttackRoutine() {
    counterAttackIng = true;
    Play("BodyCounterAni");
    const rt::Vec2 aim = AimStep();
    if (guardSound) guardSound->play();
    if (skillAttackPS) skillAttackPS->play();
    for (int k = 0; k < 9; ++k) {
        // (10 - k) x 30 + 300 gives 600 at k = 0, 510 at k = 3 and 360 at k = 8, 4320 over the
        // nine pushes before the multipliers.
        if (rig) rig->addForce(aim * (((10 - k) * 30.0f + 300.0f) * mulMoveSpeed * mulMoveMass));
        if (skillAttack) {
            if (k == 3) skillAttack->SetAttack();
            // Renewed each pass, so the push follows the body's present speed: velocity (2, 0)
            // gives (660, 0), and no body gives zero.
            skillAttack->SetAttackDirec((rig ? rig->velocity() : rt::Vec2{}) * 330.0f);
        }
        co_await Scaled(0.02f);
    }
    if (skillAttack) skillAttack->UnsetAttack();
    co_await Scaled(0.1f);
    // Cleared only after the 0.1 recovery, so a hit on the shield in that time shows its 0 but
    // starts no new counter.
    counterAttackIng = false;
}

void SpShieldGoblinMonsterAction::PushPlusOffOption() {
    // Under super armour nothing below happens, so a raised shield and a running counter carry on.
    if (nowSuperArmor) return;
    if (skillOn) {
        skillOn = false;
        stopRoutine(kSkillRoutine);
        Play("IdleAni");
        if (shieldEffect) shieldEffect->stop();
    }
    if (spShieldGoblinMonsterInfo) spShieldGoblinMonsterInfo->shieldOn = false;
    ShowShield(false);
    if (counterAttackIng) {
        counterAttackIng = false;
        if (skillAttack) skillAttack->UnsetAttack();
        stopRoutine(kCounterRoutine);
        Play("IdleAni");
    }
    if (rt::GameObject* aura = skillOnEffect.get(); aura && aura->activeSelf()) aura->setActive(false);
}

// ---------------------------------------------------------------------------------------------
// The model

void SpShieldGoblinMonsterInfo::SetMonster(bool elite, bool haveItem) {
    spShieldGoblinMonsterAction = getComponent<SpShieldGoblinMonsterAction>();
    MiddleBossMonsterInfo::SetMonster(elite, haveItem);
}

void SpShieldGoblinMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/,
                                            rt::GameObject* obj, PlayerDamageElement element) {
    if (!shieldOn) {
        MiddleBossMonsterInfo::TakenDamage(dam, direc, skill, false, nullptr, element);
        return;
    }
    if (!isAlive) {
        shieldOn = false;
        return;
    }
    const rt::Vec2 at = transform().position();
    tempThisPos = {at.x, at.y + monTall};
    ShowNumber(rt::BigInt(0), 0, rt::BigInt(0));
    // Looked up here as well, for a hit that finds the pointer still empty; without a behaviour
    // the hit is still swallowed but draws no counter.
    if (!spShieldGoblinMonsterAction) spShieldGoblinMonsterAction = getComponent<SpShieldGoblinMonsterAction>();
    if (SpShieldGoblinMonsterAction* action = spShieldGoblinMonsterAction) {
        action->UpgradeScanDist();
        action->SetCounterAttack();
    }
    targetObj = obj;
}

}  // namespace game
