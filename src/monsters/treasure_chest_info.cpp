#include "monsters/treasure_chest_info.h"

#include "effects/damage_expression.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

void TreasureChestInfo::SetMonster(bool elite, bool haveItem) {
    BeginNewLife(elite, haveItem);
    maxHP = kHitPoints;
    amountPower = 0;
    haveExps = 0;
    haveGolds = 0;
    haveZirls = 0;
    curHP = maxHP;
}

void TreasureChestInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 /*direc*/, bool skill, bool /*frozen*/,
                                    rt::GameObject* /*obj*/, PlayerDamageElement /*element*/) {
    if (!isAlive) return;
    // A push without damage: a chest does not move.
    if (dam < rt::BigInt(0)) return;
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    rt::BigInt shown = dam;
    criOn = false;
    if (PlayerInfo* player = pInfo.get()) shown = player->ApplyCritical(dam, criOn);
    if (criOn) curHP -= rt::BigInt(1);
    tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
    ShowNumber(shown, static_cast<int>(DamageExpression::DamageSource::Normal));
    curHP -= rt::BigInt(skill ? 2 : 1);
    if (curHP < rt::BigInt(1)) {
        DeadMonster();
        return;
    }
    HitReaction();
}

void TreasureChestInfo::DeadMonster() {
    if (!isAlive) return;
    isAlive = false;
    if (bleedingRoutineOn) {
        bleedingRoutineOn = false;
        stopRoutine("BleedingRoutine");
    }
    startRoutine("DeathRoutine", DeathRoutine());
}

rt::Routine TreasureChestInfo::DeathRoutine() {
    deathRoutineIng = true;
    if (HealthBarShowing()) {
        stopRoutine("HealthBarCount");
        FadeOutHealthBar(healthBarFadeSeconds);
    }
    co_await rt::WaitForSeconds(deathDespawnWait);
    deathRoutineIng = false;
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    gameObject().setActive(false);
}

rt::Routine TreasureChestAction::CheckPattern() {
    // A chest decides nothing.
    co_return;
}

}  // namespace game
