/*
 * Keeps the health, waking and death of a secret door statue, which begins as immovable stone.
 * SetMonster puts it in that state; a hit then either chips one point off plain stone or, on a
 * mimic, leads through WakeUpMimic to WakeThis. WakeThis makes the body movable, applies the boss
 * set-up and hands over to SecretStatueAction, after which damage goes through the normal boss
 * path. DeadMonster and DeathRoutine serve both forms, with the stone drop and kill count reserved
 * for a woken statue.
 */
#include "bosses/secret_statue_info.h"

#include "bosses/secret_statue_action.h"

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/secret_door_controller.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "effects/neads_attack_view_support.h"
#include "hud/localization_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_manager.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/environment_set.h"

namespace game {

void SecretStatueInfo::awake() {
    BossMonsterInfo::awake();
    if (!berserkMat) berserkMat = rt::Material::load(BerserkMatPath);
}

void SecretStatueInfo::SetHealthBarInfo() {
    // A statue keeps its own bar over its head (the boss bar only once berserk).
    MonsterInfo::SetHealthBarInfo();
}

// Gives null when the action is missing or of another type, so callers test the result.
SecretStatueAction* SecretStatueInfo::StatueAction() const { return dynamic_cast<SecretStatueAction*>(mAction); }

void SecretStatueInfo::SetMonster(bool elite, bool haveItem) {
    if (SecretStatueAction* action = StatueAction()) action->ResetStatueState();
    if (auto* animator = gameObject().getComponent<rt::Animator>()) {
        animator->setBool("MonsterMode", false);
        for (const char* t : {"Idle", "Hit", "Attack", "Run", "Skill", "Death", "Awake"}) animator->resetTrigger(t);
    }
    // The base set-up runs first because the lines below replace some of what it may set: health,
    // rewards, body type and material.
    BossMonsterInfo::SetMonster(elite, haveItem);
    partnerStatue = nullptr;
    // partnerStatue and predeterminedBerserk are wiped here, so a room has to assign them after
    // SetMonster. The controller and isMimic are left alone.
    isAwake = isWakingUp = isBerserk = predeterminedBerserk = false;
    brokenStoneDropCount = 0;
    // Dormant stone does not move: the body stands static until a mimic wakes.
    if (auto* rb = gameObject().getComponent<rt::Rigidbody2D>()) {
        rb->setVelocity({});
        rb->setBodyType(rt::BodyType::Static);
        rb->setConstraints(rt::kFreezeAll);
    }
    // DeathRoutine switches these colliders off, so a statue that is set up again needs them back
    // on.
    for (auto* col : gameObject().getComponents<rt::Collider2D>()) col->setEnabled(true);
    if (hitBoxCol) hitBoxCol->setEnabled(true);
    // Each hit on plain stone costs exactly one point, so this is the number of hits it
    // withstands, whatever the player's power.
    maxHP = kHitPoints;
    curHP = maxHP;
    haveGolds = 0;
    haveZirls = 0;
    haveExps = 0;
    SetSpritesMaterial(NormalMat);
}

void SecretStatueInfo::SetupStatue(SecretDoorController* ctrl, bool mimicFlag) {
    controller = ctrl;
    isMimic = mimicFlag;
}

void SecretStatueInfo::SyncFloor(bool active) {
    if (rt::GameObject* floor = floorObj.get()) floor->setActive(active);
}

// Hits during the wake-up are dropped entirely. For dormant stone the amount matters only by its
// sign: negative damage is ignored, while 0 or 5000 alike shows a 1 and takes one point, or wakes
// a mimic without any loss.
void SecretStatueInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                                   PlayerDamageElement element) {
    if (!isAlive || isWakingUp) return;
    if (isAwake) {
        BossMonsterInfo::TakenDamage(dam, direc, skill, frozen, obj, element);
        return;
    }
    // A dormant statue: skill hits and pushes without damage do nothing.
    if (skill || dam < rt::BigInt(0)) return;
    if (isMimic) {
        WakeUpMimic();
        return;
    }
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    criOn = false;
    tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
    ShowNumber(rt::BigInt(1), static_cast<int>(DamageExpression::DamageSource::Normal), rt::BigInt(0));
    curHP -= rt::BigInt(1);
    // A running flash is stopped before a new one starts, so quick hits do not leave two routines
    // changing the same sprites.
    if (damagIng) stopRoutine("DamagedRoutine");
    startRoutine("DamagedRoutine", DamagedRoutine());
    SetHealthBar();
    if (curHP <= rt::BigInt(0)) {
        DeadMonster();
        return;
    }
    if (mAction) mAction->SetAniHit();
}

// The partner is woken through WakeThis, which never looks at partners, so two linked mimics
// cannot keep waking each other. A partner that is dead, already awake, waking or plain stone is
// left as it is.
void SecretStatueInfo::WakeUpMimic() {
    WakeThis();
    if (SecretStatueInfo* partner = partnerStatue.get(); partner && partner->isMimic && !partner->isAwake &&
                                                          !partner->isWakingUp && partner->isAlive)
        partner->WakeThis();
}

void SecretStatueInfo::EndAttackHint() {
    rt::GameObject* zone = gameObject().find(kAttackHintZoneName);
    if (!zone) return;
    if (auto* hint = zone->getComponent<NeadsAttackViewSupport>()) hint->ForceOffNormalAttackUI();
    zone->setActive(false);
}

void SecretStatueInfo::WakeThis() {
    EndAttackHint();
    const bool b = predeterminedBerserk;
    SecretStatueAction* action = StatueAction();
    if (auto* rb = gameObject().getComponent<rt::Rigidbody2D>()) {
        // The woken statue walks and dashes: a heavy body that only keeps from turning.
        rb->setBodyType(rt::BodyType::Dynamic);
        rb->setGravityScale(0.0f);
        rb->setMass(kAwakeMass);
        rb->setLinearDamping(kAwakeDamping);
        rb->setConstraints(rt::kFreezeRotation);
        // The approach, strike and skill forces are multiplied by this value, so it has to match
        // the mass just given to the body.
        if (action) action->mulMoveMass = rb->mass();
    }
    if (SecretDoorController* ctrl = controller.get()) ctrl->SetUpgradedRoom(b);
    monType = kAwakeMonType;
    // The room is kept across the base set-up so the statue still belongs to it afterwards. The
    // call names BossMonsterInfo on purpose: this class's own SetMonster would turn the statue
    // back into static stone.
    const rt::Vec2i room = nowRoom;
    BossMonsterInfo::SetMonster(false, false);
    nowRoom = room;
    isAwake = true;
    isBerserk = b;
    if (b) {
        // Doubling comes after the base set-up, which would otherwise be free to overwrite it.
        // Health is refilled to the new maximum, so a base of 500 starts at 1000 of 1000.
        maxHP = maxHP * rt::BigInt(2);
        amountPower = amountPower * rt::BigInt(2);
        curHP = maxHP;
    }
    // Gold and zirls are cleared again after the base set-up, but haveExps keeps whatever that
    // set-up gave.
    haveGolds = 0;
    haveZirls = 0;
    const int low = StoneDrawLow(difficultItem);
    const int s = rt::Random::range(low, low + 2);
    brokenStoneDropCount = BrokenStones(s, b);
    if (b) {
        SetSpritesMaterial(berserkMat);
        if (rt::GameObject* bar = healthBar.get()) bar->setActive(false);
        bossName = LocalizationManager::GetLocalizedString("Stage", "BerserkMimic");
    } else {
        MonsterInfo::SetHealthBar();
    }
    // Set before the action starts so there is no moment in which a hit counts. The action's
    // routine clears it, or the routine below does when there is no action.
    isWakingUp = true;
    if (action) {
        action->SetBerserk(b);
        action->WakeUp();  // clears isWakingUp after 1.2 ts
        return;
    }
    startRoutine("WakeUpRoutine", WakeUpRoutine(kWakeSeconds * (b ? kBerserkTimeScale : 1.0f)));
}

rt::Routine SecretStatueInfo::WakeUpRoutine(float seconds) {
    co_await rt::WaitForSeconds(seconds);
    isWakingUp = false;
}

// Stone and ordinary woken statues use the bar over the head; a berserk one moves to the boss bar,
// which is why WakeThis hides the small one.
void SecretStatueInfo::SetHealthBar() {
    if (isAwake && isBerserk) BossMonsterInfo::SetHealthBar();
    else MonsterInfo::SetHealthBar();
}

// The isAlive test keeps a second call from notifying the door or dropping stones twice.
void SecretStatueInfo::DeadMonster() {
    if (!isAlive) return;
    EndAttackHint();
    if (rt::SecurePrefs::getInt(DungeonGenerationSystem::SecretRoomPerKey, 0) > 0)
        rt::SecurePrefs::setInt(DungeonGenerationSystem::SecretRoomPerKey, 0);
    if (SecretDoorController* ctrl = controller.get()) ctrl->OnStatueCleared();
    const bool awake = isAwake || isWakingUp;
    if (awake) {
        if (EffectManager* effects = effectManager.get()) {
            for (int i = 0; i < brokenStoneDropCount; ++i) {
                const rt::Vec2 at = RandomItemDropPosition();
                effects->CreateDropItem(nowRoom, at.x, at.y, 0.0f, 1, kBrokenStone, 1, false);
            }
        }
    }
    // Turned off before the base death handling runs, leaving the broken stones created above as
    // the statue's own drop.
    itemDrop = false;
    MonsterInfo::DeadMonster();
}

rt::Routine SecretStatueInfo::DeathRoutine() {
    deathRoutineIng = true;
    stopRoutine("HealthBarCount");
    if (rt::GameObject* bar = healthBar.get()) bar->setActive(false);
    if (damagIng) {
        stopRoutine("DamagedRoutine");
        // Stopping the flash midway would leave its material on the sprites, so the proper one for
        // the statue's form is put back by hand.
        SetSpritesMaterial(isBerserk ? berserkMat : NormalMat);
        damagIng = false;
    }
    // Taken before the wait, so the start and the end of the routine agree on whether to play the
    // death animation. Plain stone skips it and the kill count but still unregisters and counts
    // towards clearing the room.
    const bool awake = isAwake || isWakingUp;
    if (awake && mAction) mAction->SetAniDeath();
    for (auto* col : gameObject().getComponents<rt::Collider2D>()) col->setEnabled(false);
    if (hitBoxCol) hitBoxCol->setEnabled(false);
    if (auto* rb = gameObject().getComponent<rt::Rigidbody2D>()) rb->setVelocity({});
    if (MonsterManager* manager = monsterManager.get()) manager->UnregisterMonster(&gameObject());
    if (awake) RecordKillCountOnce();
    if (clearCondition) {
        // Cleared before the stage is told, so this statue lowers the room's count once.
        clearCondition = false;
        if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
    co_await rt::WaitForSeconds(kDeathWait);
    if (awake && mAction) mAction->ForceSetAniDeath();
    deathRoutineIng = false;
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    EnvironmentSet::VibrateDevice(scene());
}

}  // namespace game
