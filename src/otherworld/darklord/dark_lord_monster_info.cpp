/*
 * Filters every hit on the boss and carries out its death. TakenDamage works out the health phase
 * from the health left before the hit, and only a hit that is not voided goes on, capped, to the
 * base class. The flags that void a hit live in the action component, which SetMonster looks up
 * and resets, so SetMonster has to run before a fight. DeathRoutine spreads the death over timed
 * steps; deathRoutineIng tells onDisable that a death has begun and may need finishing there.
 */
#include "otherworld/darklord/dark_lord_monster_info.h"

#include <algorithm>
#include <cstdint>

#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "hud/main_center_ui.h"
#include "monsters/monster_manager.h"
#include "otherworld/darklord/dark_lord_monster_action.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "shops/in_app_purchase_manager.h"

namespace game {

void DarkLordMonsterInfo::SetMonster(bool elite, bool haveItem) {
    BossMonsterInfo::SetMonster(elite, haveItem);
    darkLordMonsterAction = getComponent<DarkLordMonsterAction>();
    nowPhase = 0;
    phase1Fired = phase2Fired = phase3Fired = false;
    isTowerLord = false;
    // While this stays false, neither the phase signals nor the defeat signal is sent.
    isOtherBoss = false;
    // The health share at the last phase step or dodge; the next one needs health below it.
    targetHpPer = 1.0;
    nowHpPer = 1.0;
    // A boss disabled in the middle of a phase change, a dodge or a whirl ball's guard would
    // otherwise keep the flag into its next fight (a stuck phase change voids every hit).
    if (DarkLordMonsterAction* action = darkLordMonsterAction) {
        action->changePhasing = false;
        action->dodgeOn = false;
        action->whirlBallOn = false;
    }
}

void DarkLordMonsterInfo::SetBossName() { SetOtherWorldBossName(); }

void DarkLordMonsterInfo::SetHealthBar() { ShowOnBossBar(); }

// ---------------------------------------------------------------------------------------------
// Hits and phases

void DarkLordMonsterInfo::VoidHit() {
    // The zero is shown at the boss's head height, and health is left untouched.
    const rt::Vec2 at = transform().position();
    tempThisPos = {at.x, at.y + monTall};
    ShowNumber(rt::BigInt(), 0);
}

void DarkLordMonsterInfo::RaisePhase(int n) {
    NpcChatterSignals::OtherBossPhaseChanged(bossNameNum, n, gameObject().instanceId());
}

void DarkLordMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/,
                                      rt::GameObject* /*obj*/, PlayerDamageElement element) {
    if (!isAlive) return;
    // Signal numbers run one ahead of nowPhase: 1 on the first hit, 2 on entering phase 1, 3 on
    // entering phase 2. Standing before the void checks, this one goes out even for a voided hit.
    if (isOtherBoss && !phase1Fired) {
        phase1Fired = true;
        RaisePhase(1);
    }
    DarkLordMonsterAction* action = darkLordMonsterAction;
    if (action && action->changePhasing) {
        VoidHit();
        return;
    }
    // A maximum of zero gives 0.0 instead of a division by zero. The current hit is not yet
    // subtracted: one that takes health from 76 % to 74 % leaves phase 0 in place, and the next
    // hit moves it to 1.
    const double h = maxHP.sign() > 0 ? curHP.toDouble() / maxHP.toDouble() : 0.0;
    nowHpPer = h;
    if (h < targetHpPer) {
        if (nowPhase == 0 && h < kPhaseOneAt) {
            targetHpPer = h;
            nowPhase = 1;
            if (isOtherBoss && !phase2Fired) {
                phase2Fired = true;
                RaisePhase(2);
            }
        } else if (nowPhase == 1 && h < kPhaseTwoAt) {
            targetHpPer = h;
            nowPhase = 2;
            if (isOtherBoss && !phase3Fired) {
                phase3Fired = true;
                RaisePhase(3);
            }
        } else if (nowPhase == 2 && h < targetHpPer - kDodgeDrop && rt::Random::range(0, 10) <= 5) {
            // With the mark at 0.48, a dodge is considered below 0.455. The mark moves only when
            // the dodge starts, so a failed roll or a refused dodge lets the next hit try again.
            if (action && action->SetDodgeOn()) targetHpPer = nowHpPer;
        }
    }
    // Tested after the block above, since SetDodgeOn may have just begun a dodge that this same
    // hit must respect.
    if (action && action->dodgeOn) {
        VoidHit();
        return;
    }
    // Uses the phase as just updated, so the hit that enters phase 1 is already capped at 0.06.
    const rt::BigInt capped = ApplyBossSoftCap(dam, maxHP, kSoftCaps[std::clamp(nowPhase, 0, 2)]);
    BossMonsterInfo::TakenDamage(capped, direc, skill, false, nullptr, element);
}

// ---------------------------------------------------------------------------------------------
// Death

void DarkLordMonsterInfo::DeadMonster() { MonsterInfo::DeadMonster(); }

// True makes DeathRoutine wait two seconds longer; a missing shop gives false, leaving the unlock
// to a later kill.
bool DarkLordMonsterInfo::CheckCostumeUnlock(int kills) {
    if (kills < InAppPurchaseManager::geomsungKnightKills) return false;
    if (rt::SecurePrefs::getInt(InAppPurchaseManager::HaveGeomsungKnightKey, 0) == InAppPurchaseManager::geomsungKnightOwnedMarker)
        return false;
    InAppPurchaseManager* shop = inAppPurchaseManager.get();
    if (!shop) shop = rt::findComponent<InAppPurchaseManager>(scene(), "GameManager");
    if (!shop) return false;
    shop->BuyGeomsungKnight();
    return true;
}

rt::Routine DarkLordMonsterInfo::DeathRoutine() {
    const std::uint64_t id = gameObject().instanceId();
    // At once.
    deathRoutineIng = true;
    StopDamageFlash();
    if (mAction) mAction->SetAniDeath();
    int kills = 0;
    {
        // The scope closes before the first wait, so the count does not depend on the routine
        // reaching its end.
        rt::SaveScope scope;
        kills = CountUp(KilledDarkLordKey);
    }
    if (isOtherBoss) {
        NpcChatterSignals::OtherBossDefeated(bossNameNum, difficultItem, id);
        MonsterManager::ClearActiveOtherBossNameNum();
    }
    if (MonsterManager* manager = monsterManager.get()) manager->UnregisterMonster(&gameObject());
    co_await rt::WaitForSeconds(kDeathStepWait);

    // One second in.
    OtherBossDeathMidStep(id);
    co_await rt::WaitForSeconds(kDeathStepWait);

    // Two seconds in.
    OtherBossDeathLastStep(&TitleManager::OnDarkLordDefeated);
    if (CheckCostumeUnlock(kills)) co_await rt::WaitForSeconds(2.0f);
}

void DarkLordMonsterInfo::onDisable() {
    StopOnDisable();
    if (!deathRoutineIng) return;
    // A death cut short: the kill was counted at its start; the rest is finished here once. While
    // the stage is ending the clear condition and the room are left alone: they would reach the
    // stage that comes next.
    rt::SaveScope scope;
    FinishCutShortDeath();
    // Reads the stored count, as the routine's own copy is out of reach here; counting again would
    // add a second kill.
    CheckCostumeUnlock(rt::SecurePrefs::getInt(KilledDarkLordKey, 0));
}

}  // namespace game
