// The hit pipeline: TakenDamage, the two limits, the boss soft cap, the hit flash and freezing.
#include <algorithm>

#include "artifacts/artifact_manager.h"
#include "effects/damage_expression.h"
#include "effects/lifesteal_streak.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/render/material.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"

namespace game {

namespace {

// A push vector counts when its squared length is at least this.
constexpr float kPushEpsilon = 1e-10f;

// Comparing the squared length avoids a square root; the limit equals a length of 0.00001, so the
// empty vector passed by bleeding hits is no push.
bool IsPush(rt::Vec2 direc) { return direc.x * direc.x + direc.y * direc.y >= kPushEpsilon; }

// The share of a skill hit that a monster resists at a difficulty, given the unresisted base b.
double ResistedShare(int difficultItem, double b) {
    // With b = 0.9, difficulty 2 resists 0.45 of the hit. From 5 to 10 all of b is resisted, so b
    // = 1 leaves no damage; other values resist nothing.
    switch (difficultItem) {
        case 0: return 0.1 * b;
        case 1: return 0.3 * b;
        case 2: return 0.5 * b;
        case 3: return 0.7 * b;
        case 4: return 0.9 * b;
        case 5: case 6: case 7: case 8: case 9: case 10: return b;
        default: return 0.0;
    }
}

}  // namespace

// A hit takes one of three paths: a push without damage returns early, an allied hit skips every
// player bonus, and a player or bleeding hit runs the full chain. Bleeding re-enters here from its
// routine, even from inside a player's hit, so state changed by DrawPlayerHitSteals has to be read
// again afterwards.
void MonsterInfo::TakenDamage(const rt::BigInt& damIn, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                              PlayerDamageElement element) {
    if (!isAlive) return;
    // The flag is needed beside the count: a stack's last tick and the judgment both bring the
    // counters to 0 before their damage arrives here.
    const bool targetWasBleeding = bleedInternalHit || CountActiveBleedStacks() > 0;
    // Set on every hit, so one from the player or from bleeding, which passes no object, makes the
    // monster forget its allied attacker.
    targetObj = obj;
    const bool push = IsPush(direc);

    // A push without damage.
    if (damIn <= rt::BigInt(-1)) {
        if (push && mAction) {
            mAction->PushMonster(direc);
            if (monType <= 199) mAction->SetPattern(true);
        }
        if (frozen && monType <= 99) StartFreezing();
        return;
    }

    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    using Source = DamageExpression::DamageSource;
    // The judgment is tested first because bleedInternalHit is also on while it hits.
    const Source source = bleedJudgmentHit  ? Source::Trait
                          : bleedInternalHit ? Source::Tick
                          : skill            ? Source::Skill
                                             : Source::Normal;
    rt::BigInt dam = damIn;
    const rt::Vec2 numberAt = transform().position() + rt::Vec2{0.0f, monTall};

    // An allied fighter's hit: only the incoming limit applies.
    if (obj) {
        tempThisPos = numberAt;
        dam = ApplyIncomingDamageLimit(dam);
        ShowNumber(dam, static_cast<int>(source));
        curHP -= dam;
        if (curHP < rt::BigInt(1)) {
            DeathHandOff();
            return;
        }
        if (push && mAction) mAction->PushMonster(direc);
        HitReaction();
        if (frozen && monType <= 99) {
            StartFreezing();
        } else if (push && mAction) {
            mAction->SetPattern(true);
            mAction->SetAniHit();
        }
        return;
    }

    // The player's hit (and everything the player owns, bleeding included).
    PlayerInfo* player = pInfo.get();
    ApplyPlayerCritical(player, dam);
    // The bonus is a fraction: 0.25 turns 1000 into 1250. Bleeding hits on these types get it too.
    if (monType >= 100 && monType <= 199) {
        const PetManager* pets = petManager.get();
        const double bonus = pets ? static_cast<double>(pets->GetBossDamagePlusPer()) : 0.0;
        dam = rt::BigInt::fromDouble(dam.toDouble() * (1.0 + bonus));
    }
    tempThisPos = numberAt;
    if (skill) {
        // b, from the single-precision shares; the resisted share and the product in double.
        float b = 1.0f;
        if (const ArtifactManager* art = artifactManager.get()) b -= art->amountMagicResistanceIgnorePlusPer;
        if (const InAppPurchaseManager* shop = inAppPurchaseManager.get(); shop && shop->haveSkeletonKnight) b -= 0.1f;
        // With 0.2 ignored and the costume flag set, b is 0.7; at difficulty 2 the resisted share
        // is 0.35, so 1000 becomes about 650. At b of 0 or less the hit passes whole, without a
        // gain.
        if (b > 0.0f)
            dam = rt::BigInt::fromDouble((1.0 - ResistedShare(difficultItem, static_cast<double>(b))) * dam.toDouble());
    }
    if (dam > rt::BigInt(100)) dam = rt::BigInt::fromDouble(dam.toDouble() * static_cast<double>(rt::Random::range(0.98f, 1.02f)));
    if (player) dam = player->ApplyFinalDamageBonuses(dam, element, targetWasBleeding);
    // The incoming limit comes last, so a boss's cap sees the damage after all bonuses and the
    // bleed budget.
    dam = ApplyIncomingDamageLimit(ApplyBleedDamageLimit(dam));
    // A bleeding hit with no budget left ends without number, bar or flash; a direct hit of 0
    // still goes on and shows its reaction.
    if (bleedInternalHit && dam.sign() <= 0) return;

    ShowNumber(dam, static_cast<int>(source));
    curHP -= dam;

    // Drawn before the death check, so a killing blow can still steal health and mana. Bleeding
    // hits are left out, which keeps ticks from starting more bleeding.
    if (!bleedInternalHit && player) DrawPlayerHitSteals(*player);

    // A bleed begun just above ticks at once and may already have killed the monster; DeadMonster
    // then does nothing the second time.
    if (curHP < rt::BigInt(1)) {
        DeathHandOff();
        return;
    }
    HitReaction();
    if (push && mAction) mAction->PushMonster(direc);
    if (frozen && monType <= 99) {
        StartFreezing();
    } else if (mAction) {
        // Unlike an allied hit, a player's hit plays the hit animation even without a push.
        mAction->SetAniHit();
    }
}

void MonsterInfo::ShowNumber(const rt::BigInt& dam, int source, const rt::BigInt& sizeReference) {
    DamageExpression* numbers = dExpress.get();
    if (!numbers) return;
    numbers->SettingNumbers(tempThisPos, transform().z(), dam,
                            criOn ? DamageExpression::ExpressStyle::critical : DamageExpression::ExpressStyle::normal,
                            sizeReference, static_cast<DamageExpression::DamageSource>(source), &gameObject());
}

void MonsterInfo::DeathHandOff() {
    DeadMonster();
    if (monType >= 201 && monType != 390) SetHealthBar();
}

void MonsterInfo::HitReaction() {
    SetHealthBar();
    // The old flash is stopped so that it cannot end the new one early: a second hit after 0.06 s
    // still flashes for its full 0.1 s.
    if (damagIng) stopRoutine("DamagedRoutine");
    startRoutine("DamagedRoutine", DamagedRoutine());
    if (mAction) mAction->UpgradeScanDist();
}

void MonsterInfo::StartFreezing() {
    // A new freeze during an old one restarts the count, so the thaw comes 2.4 s after the latest
    // freezing hit.
    if (frozenStatus) stopRoutine("FrozenRoutine");
    startRoutine("FrozenRoutine", FrozenRoutine());
}

rt::BigInt MonsterInfo::ApplyIncomingDamageLimit(const rt::BigInt& damage) { return damage; }

// With maxHP 1000 and t0 = 0.1, a hit of 300 becomes about 160, one of 1000 about 250 and one of
// 2000 about 315. The bands join without a jump as long as t0 is at most 0.4. The first test also
// prevents a division by zero.
rt::BigInt MonsterInfo::ApplyBossSoftCap(const rt::BigInt& dam, const rt::BigInt& maxHP, double t0) {
    if (dam.sign() <= 0 || maxHP.sign() <= 0) return dam;
    const double x = dam.toDouble() / maxHP.toDouble();
    if (x <= t0) return dam;
    double c = 0.0;
    if (x <= 0.4) c = t0 + (x - t0) * 0.3;
    else if (x <= 1.5) c = t0 + (0.4 - t0) * 0.3 + (x - 0.4) * 0.1;
    else c = t0 + (0.4 - t0) * 0.3 + 0.11 + (x - 1.5) * 0.03;
    return rt::BigInt::fromDouble(maxHP.toDouble() * c);
}

rt::Routine MonsterInfo::DamagedRoutine() {
    damagIng = true;
    SetSpritesMaterial(HitMat);
    co_await rt::WaitForSeconds(damageFlashWait);
    // The look is chosen when the flash ends, since freezing may have begun meanwhile: TakenDamage
    // calls HitReaction before StartFreezing, so a freezing hit flashes first and then turns to
    // FrozenMat here.
    SetSpritesMaterial(frozenStatus ? FrozenMat : RestingMaterial());
    damagIng = false;
}

rt::Routine MonsterInfo::FrozenRoutine() {
    frozenStatus = true;
    if (mAction) mAction->FrozenMonster(true);
    co_await rt::WaitForSeconds(frozenShakeWait);
    if (mAction) mAction->FrozenShakeAni();
    co_await rt::WaitForSeconds(frozenThawWait);
    // Cleared before the behaviour is released, so for the last 0.1 s GetFrozenStatus is already
    // false while FrozenMonster(false) is still to come.
    frozenStatus = false;
    SetSpritesMaterial(RestingMaterial());
    co_await rt::WaitForSeconds(frozenRestartWait);
    if (mAction) mAction->FrozenMonster(false);
}

void MonsterInfo::ApplyPlayerCritical(PlayerInfo* player, rt::BigInt& dam) {
    if (bleedInternalHit) {
        criOn = false;
    } else if (player) {
        dam = player->ApplyCritical(dam, criOn);
        // Runs after the critical, so the proc works on damage already raised by it. Bleeding hits
        // never get here and leave a pending proc for the next direct hit.
        player->TryConsumePendingProc(this, dam);
    }
}

void MonsterInfo::DrawPlayerHitSteals(PlayerInfo& player) {
    const rt::Transform& playerTf = player.transform();
    // The chance is a fraction, so 0.05 succeeds on about one hit in twenty; at 0.001 or below no
    // random number is drawn. The amount restored comes from the player's own values, not from the
    // damage dealt.
    if (const float chance = player.GetAmountHpStealChancePer(); chance > 0.001f && rt::Random::value() < chance) {
        player.RecoveryHpFromHpSteal(player.GetMaxHpPer(player.GetAmountHpStealPercent()), true);
        LifestealStreak::Fire(tempThisPos.x, tempThisPos.y, transform().z(), &playerTf, 1.0f, 0.18f, 0.12f, 1.0f);
    }
    if (const float chance = player.GetAmountMpStealChancePer(); chance > 0.001f && rt::Random::value() < chance) {
        player.RecoveryMP(player.GetMaxMpPer(player.GetAmountMpStealPercent()), true);
        LifestealStreak::Fire(tempThisPos.x, tempThisPos.y, transform().z(), &playerTf, 0.25f, 0.5f, 1.0f, 1.0f);
    }
    // Health is tested because isAlive is still true here after a killing blow, so the check
    // inside Bleeding would not stop a stack on a monster about to die.
    if (curHP >= rt::BigInt(1)) {
        if (const float chance = player.GetBleedingChance(); chance > 0.001f && rt::Random::value() < chance)
            Bleeding(player.GetBleedingDuration());
    }
}

}  // namespace game
