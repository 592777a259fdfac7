/*
 * Runs a monster whose life is counted in hits. SetMonster starts a life and works out its
 * rewards, TakenDamage takes points off curHP, and DeadMonster pays the rewards out and starts
 * DeathRoutine, which switches the object off after a wait. isAlive gates both hits and death, so
 * a life ends once. deathRoutineIng tells onDisable that a death was still waiting, so that it can
 * finish the job.
 */
#include "effects/npc_damage_info.h"

#include <algorithm>
#include <array>

#include "dungeon/stage_manager.h"
#include "effects/damage_expression.h"
#include "effects/dummy_damage_meter.h"
#include "effects/effect_manager.h"
#include "items/item_info.h"
#include "monsters/monster_action.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "player/mythic_difficulty_balance.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

// The factors of the tower position's difficulties 1 to 8 (index d - 1).
constexpr std::array<double, 8> kGoldFactors = {1.35, 2.025, 3.24, 5.508, 13.77, 24.786, 12.666249179935177,
                                                7.274331869023138};
constexpr std::array<double, 8> kExperienceFactors = {1.56,     2.808,  6.7392,            21.56544,
                                                      86.26176, 172.5235, 88.16362177652772, 50.63315294582678};

// The range is tested before the subtraction, so d = 0 gives 1.0 instead of wrapping to a huge
// index; d = 8 reads the last entry, index 7.
double FactorOf(const std::array<double, 8>& table, int d) {
    return d >= 1 && d <= 8 ? table[static_cast<std::size_t>(d - 1)] : 1.0;
}

// trunc(v x f), through double.
rt::BigInt Scale(const rt::BigInt& v, double f) { return rt::BigInt::fromDouble(v.toDouble() * f); }

bool IsZero(rt::Vec2 v) { return v.x == 0.0f && v.y == 0.0f; }

}  // namespace

double NpcDamageInfo::GoldFactor(int d) { return FactorOf(kGoldFactors, d); }
double NpcDamageInfo::ExperienceFactor(int d) { return FactorOf(kExperienceFactors, d); }

void NpcDamageInfo::SetMonster(bool elite, bool haveItem) {
    BeginNewLife(elite, haveItem);
    maxHP = kLifePoints;

    const int t = nowTowerStatus.type;
    const int d = nowTowerStatus.difficult;
    // Towers vary fastest within a difficulty: the index is t plus d whole rows of towerNum. The
    // clamp makes a position outside the table use its first or last entry.
    const int towerIndex = std::clamp(t + d * StageManager::towerNum, 0, kTowerValueCount - 1);
    const double towerShare = towerValue[static_cast<std::size_t>(towerIndex)] * kTowerShare;
    const rt::BigInt base = rt::BigInt(level) * rt::BigInt(kRewardPerLevel) + rt::BigInt(kRewardBase);
    // Each Scale truncates before the next one starts, so the order of the factors can change the
    // result. At level 10 the base is 10 x 35 + 105 = 455; with a tower value of 1.0 it becomes
    // 409 (from 409.5), and difficulty 1 then makes the gold 552 (from 552.15).
    haveGolds = Scale(base, towerShare);
    haveExps = Scale(base, towerShare);
    if (d >= 1 && d <= 8) {
        haveGolds = Scale(haveGolds, GoldFactor(d));
        haveExps = Scale(haveExps, ExperienceFactor(d));
    }
    // The last argument selects the reward: false asks for the gold scale, true for the experience
    // scale.
    haveGolds = Scale(haveGolds, MythicDifficultyBalance::RewardTransitionScale(difficultItem, t, level, false));
    haveExps = Scale(haveExps, MythicDifficultyBalance::RewardTransitionScale(difficultItem, t, level, true));

    amountPower = 0;
    curHP = maxHP;
    isAlive = true;
}

void NpcDamageInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/, rt::GameObject* obj,
                                PlayerDamageElement /*element*/) {
    if (!isAlive) return;
    targetObj = obj;
    // A negative amount leaves before the tutorial event, the sound and the life count. Zero does
    // not: it goes on and costs life like any other hit.
    if (dam.sign() < 0) {
        if (!IsZero(direc) && mAction) mAction->PushMonster(direc);
        return;
    }

    TutorialManager::Raise(TutorialEvent::DummyHit);
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    // Cleared first because ApplyCritical is skipped when there is no player; the hit then counts
    // as a normal one with its amount unchanged.
    criOn = false;
    rt::BigInt shown = dam;
    if (PlayerInfo* player = pInfo.get()) shown = player->ApplyCritical(dam, criOn);
    DummyDamageMeter::Report(&gameObject(), shown);
    // ShowNumber is given no position, so the raised point has to be stored before the call.
    tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
    if (criOn) curHP -= rt::BigInt(1);
    ShowNumber(shown, static_cast<int>(DamageExpression::DamageSource::Normal), rt::BigInt(0));
    // With the point already taken for a critical, a critical skill hit costs 3, so 400 becomes
    // 397. Such a hit at 2 points leaves -1, which is why death is tested as below 1 and not as
    // equal to 0.
    curHP -= rt::BigInt(skill ? 2 : 1);
    if (curHP < rt::BigInt(1)) {
        DeadMonster();
        return;
    }
    if (!IsZero(direc) && mAction) mAction->PushMonster(direc);
    HitReaction();
}

void NpcDamageInfo::DeadMonster() {
    if (!isAlive) return;
    // Cleared before anything is paid out, so a second call during the rewards returns at once.
    isAlive = false;
    // The drop, the balls and the experience of one death are one commit.
    rt::SaveScope scope;
    if (itemDrop) {
        if (EffectManager* effects = effectManager.get()) {
            const rt::Vec2 dropAt = RandomItemDropPosition();
            effects->CreateDropItem(nowRoom, dropAt.x, dropAt.y, 0.0f, 1, static_cast<int>(ItemInfo::Item::GoldenTwig), 1,
                                    false);
            const rt::Vec2 at = transform().position();
            if (haveGolds.sign() > 0) effects->CreateGoldBall(at.x, at.y, 0.0f, haveGolds, false);
            if (haveZirls > 0) effects->CreateZirlBall(at, haveZirls, false);
        }
        // Experience goes straight to the player and needs no effect manager, unlike the item and
        // the balls above.
        if (haveExps.sign() > 0)
            if (PlayerInfo* player = pInfo.get()) player->GetExps(haveExps);
    }
    startRoutine("DeathRoutine", DeathRoutine());
}

rt::Routine NpcDamageInfo::DeathRoutine() {
    deathRoutineIng = true;
    damagIng = false;
    if (HealthBarShowing()) {
        stopRoutine("HealthBarCount");
        healthBar->setActive(false);
    }
    // Done before the wait, so the manager no longer lists the dummy while its body is still
    // there.
    if (MonsterManager* manager = monsterManager.get()) manager->UnregisterMonster(&gameObject());
    if (EffectManager* effects = effectManager.get()) {
        const rt::Vec2 at = transform().position();
        const rt::Vec2 scale = transform().localScale();
        effects->CreateDeathMonEffect(at.x, at.y + 1.0f, 0.0f, scale.x, scale.y, 1.0f);
    }
    co_await rt::WaitForSeconds(deathDespawnWait);
    // Cleared before the object is switched off, so onDisable does not take this normal end for an
    // interrupted death.
    deathRoutineIng = false;
    gameObject().setActive(false);
}

void NpcDamageInfo::onDisable() {
    // A stopped routine never reaches its own last lines, so the flags it would have cleared are
    // put right below.
    stopAllRoutines();
    bleedingRoutineOn = false;
    if (HealthBarShowing()) healthBar->setActive(false);
    if (damagIng || frozenStatus) {
        for (rt::SpriteRenderer* r : sprs) r->setMaterial(NormalMat);
        damagIng = false;
        frozenStatus = false;
    }
    // Still set only when DeathRoutine was stopped during its wait; its final switch-off is made
    // here instead.
    if (deathRoutineIng) {
        deathRoutineIng = false;
        gameObject().setActive(false);
    }
}

}  // namespace game
