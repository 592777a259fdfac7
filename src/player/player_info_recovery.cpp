// PlayerInfo: healing, life steal with bloodlust and overheal, mana use, criticals and procs of
// the player's hits, the Avenger switch and revival.
#include <algorithm>
#include <cmath>
#include <limits>

#include "artifacts/artifact_manager.h"
#include "effects/auto_use_potion.h"
#include "effects/effect_manager.h"
#include "effects/hyper_armor_helper.h"
#include "items/equipment_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/random.h"
#include "platform/render/particle_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "player/player_info_helpers.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "screens/inventory_ui.h"
#include "skills/char_skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using CS = CharSkillManager::CharSkill;
using Opt = ItemInfo::ItemOption;

constexpr rt::Color kLessMpColor{0.9245283f, 0.09303422f, 0.09303422f, 0.9019608f};
constexpr rt::Color kMpTextColor{1.0f, 1.0f, 1.0f, 0.9019608f};

using player_info_files::Scale;
using player_info_files::ShowSlider;
using player_info_files::TruncateToInt64;

// Steps round a ring of three effect objects, so heals in quick succession can overlap on screen
// instead of cutting each other short. An empty slot still uses up its turn.
void ShowNext(std::array<rt::Ref<rt::GameObject>, 3>& effects, std::int32_t& cnt) {
    cnt = (cnt + 1) % 3;
    if (rt::GameObject* e = effects[static_cast<std::size_t>(cnt)].get()) {
        // An object that is still active from an earlier turn is switched off first. Setting an
        // active object active again would change nothing, so the effect would not start over.
        if (e->activeSelf()) e->setActive(false);
        e->setActive(true);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Healing

void PlayerInfo::NudgeHpBarsAfterHeal() {
    // A non-zero count means the bar animation is already running. It is then wound back and given
    // a new target, not started a second time.
    if (hpLerpCnt != 0) {
        // Taking 5 only from 6 upwards keeps the count at 1 or more (6 becomes 1). A count of 0
        // would read as no animation running.
        if (hpLerpCnt >= 6) hpLerpCnt -= 5;
        RefreshHpMpText();
        nowHpLerp = HpRatio();
    } else {
        StartHpLerp();
    }
    // The orange bar follows the same rule with a longer step: 11 becomes 1, while 10 stays as it
    // is.
    if (hpOrangeLerpCnt >= 11) hpOrangeLerpCnt -= 10;
    nowHpOrangeLerp = HpRatio();
}

// Mana counterpart of NudgeHpBarsAfterHeal, with one bar instead of two. It relies on the same
// rule that a running count must not drop to 0.
void PlayerInfo::NudgeMpBar() {
    if (mpLerpCnt != 0) {
        if (mpLerpCnt >= 6) mpLerpCnt -= 5;
        RefreshHpMpText();
        nowMpLerp = MpRatio();
    } else {
        StartMpLerp();
    }
}

// Heals up to maxHP and no further. Health already above the maximum, as life steal can leave it,
// is kept and not cut back, because the method returns before changing anything.
void PlayerInfo::RecoveryHP(std::int64_t healHP, bool effectOn) {
    if (healHP < 1 || curHP >= maxHP) return;
    // Comparing with the missing health, not with the sum, avoids overflow for huge heals. With
    // 480 of 500 health a heal of 50 adds 20.
    curHP += std::min(healHP, maxHP - curHP);
    if (effectOn) ShowNext(hpHealEffect, hpHealCnt);
    NudgeHpBarsAfterHeal();
    if (hpLessPerDamageUpEffectOn) {
        const float share = LowHealthShare(charSkillManager ? charSkillManager->GetCharSkillLv(CS::HpLessPerDamageUp) : 0);
        // The low-health effect ends only when health is strictly above the threshold. The
        // threshold is rounded up as in LowHealthFactor, where health equal to it still earns the
        // bonus.
        if (share > 0.0f && curHP > static_cast<std::int64_t>(std::ceil(static_cast<float>(maxHP) * share))) {
            hpLessPerDamageUpEffectOn = false;
            if (rt::GameObject* e = hpLessPerDamageUpEffectObj.get()) e->setActive(false);
        }
    }
}

void PlayerInfo::RecoveryMP(std::int32_t healMP, bool effectOn) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp. A negative healMP
    // lowers mana, but not below 0.
    const std::int64_t mp = static_cast<std::int64_t>(curMP) + healMP;
    curMP = static_cast<std::int32_t>(std::clamp<std::int64_t>(mp, 0, maxMP));
    // Unlike RecoveryHP there is no early return, so the effect and the bar update run even when
    // mana is already full. Callers that don't want this must test first, as RecoveryRoutine does.
    if (effectOn) ShowNext(mpHealEffect, mpHealCnt);
    NudgeMpBar();
}

void PlayerInfo::RecoveryBothHpMp(std::int64_t healHP, std::int32_t healMP) {
    // Both single effects are held back so that one combined effect plays in their place. It plays
    // even if neither value could rise.
    RecoveryHP(healHP, false);
    RecoveryMP(healMP, false);
    ShowNext(bothHealEffect, bothHealCnt);
}

void PlayerInfo::RecoveryHpFromHpSteal(std::int64_t healHP, bool effectOn) {
    // The stack attempt comes before any test of the heal, so a steal at full health, or of 0, can
    // still build bloodlust.
    TryGainBloodlustStack();
    const EquipmentManager* eq = equipmentManager.get();
    const int v = eq ? eq->vampire : 0;
    if (v >= 1 && healHP > 0 && curHP + healHP > maxHP) {
        // Each vampire point lets stolen health go 30% of maxHP above the maximum. With maxHP
        // 1000, one point and 950 health, a steal of 100 gives 1050, and the limit is 1300.
        // Without the trait it would stop at 1000.
        const std::int64_t limit = TruncateToInt64(static_cast<double>(maxHP) * (1.0 + 0.3 * v));
        // Needed because health can already exceed the limit, for instance after the trait count
        // has dropped. The min below would then lower health instead of raising it.
        if (curHP >= limit) return;
        curHP = std::min(curHP + healHP, limit);
        if (effectOn) ShowNext(hpHealEffect, hpHealCnt);
        NudgeHpBarsAfterHeal();
        return;
    }
    // Reached without the trait or when the steal fits under maxHP. Only this path runs RecoveryHP
    // and its check for ending the low-health effect.
    RecoveryHP(healHP, effectOn);
}

// per is a fraction, not a percentage: 0.25 of 1000 health gives 250. Working in double keeps
// large health values from being rounded to float precision.
std::int64_t PlayerInfo::GetMaxHpPer(float per) const {
    return TruncateToInt64(static_cast<double>(per) * static_cast<double>(maxHP));
}

std::int32_t PlayerInfo::GetMaxMpPer(float per) const {
    const std::int64_t v = TruncateToInt64(static_cast<double>(per) * static_cast<double>(maxMP));
    // The clamp comes before the narrowing, so a large fraction ends at the 32-bit limit instead
    // of wrapping round.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// ---------------------------------------------------------------------------------------------
// Mana

void PlayerInfo::SetDecreaseSkillMp() {
    // Adds up the sources as fractions: skill level 2 gives 0.06 and 5 equipment points give 0.05,
    // so 0.11 in all. The sum is stored for UseMana, so this must run again whenever a source
    // changes.
    float v = 0.03f * static_cast<float>(charSkillManager ? charSkillManager->GetCharSkillLv(CS::DecreaseSkillMp) : 0);
    if (const EquipmentManager* eq = equipmentManager.get())
        v += 0.01f * static_cast<float>(eq->GetEquipmentOption(Opt::DecreaseMP));
    if (const ArtifactManager* art = artifactManager.get()) v += art->amountDecreaseMpPer;
    decreaseSkillMP = std::clamp(v, 0.0f, 0.99f);
}

bool PlayerInfo::UseMana(std::int32_t useMp) {
    // The discount is rounded up in the player's favour. With a reduction of 0.15, a cost of 30
    // saves 4.5, taken as 5, and leaves 25.
    std::int32_t cost = useMp - static_cast<std::int32_t>(std::ceil(decreaseSkillMP * static_cast<float>(useMp)));
    // Every successful use costs at least 1 mana, even when the rounded discount eats the whole
    // price or useMp is 0.
    if (cost <= 1) cost = 1;
    if (curMP < cost) {
        // The flag keeps repeated failed attempts from starting the flash again while it is
        // showing. Nothing has been deducted at this point.
        if (!lessMpAlert) startRoutine("LessMpAlertRoutine", LessMpAlertRoutine());
        return false;
    }
    curMP -= cost;
    // The 64-bit product avoids overflow for large mana values. The event is raised on each use
    // that leaves mana at half or less.
    if (maxMP > 0 && 2LL * curMP <= maxMP) TutorialManager::Raise(TutorialEvent::MpLow);
    StartMpLerp();
    const AutoUsePotion* autoPotion = autoUsePotion.get();
    InventoryUI* inv = inventoryUI.get();
    const std::int64_t targetMp = autoPotion ? autoPotion->GetTargetMp() : -1;
    if (inv && targetMp > 0) {
        // Drinks potions until mana is above the target. The loop ends early when no potion could
        // be used, or when mana is full, since a target at or above maxMP could otherwise never be
        // passed.
        while (static_cast<std::int64_t>(curMP) <= targetMp) {
            if (!inv->ForceUsePotionType(1)) break;
            if (curMP == maxMP) break;
        }
    }
    return true;
}

rt::Routine PlayerInfo::LessMpAlertRoutine() {
    lessMpAlert = true;
    if (rt::Text* t = manaTx.get()) t->setColor(kLessMpColor);
    co_await rt::WaitForSeconds(0.08f);
    // The text is looked up again after the wait because the reference may have become empty in
    // the meantime.
    if (rt::Text* t = manaTx.get()) t->setColor(kMpTextColor);
    lessMpAlert = false;
}

// ---------------------------------------------------------------------------------------------
// Bloodlust

std::int32_t PlayerInfo::GetBloodlustVampireCount() const {
    const EquipmentManager* eq = equipmentManager.get();
    // The equipped count is capped here, so stack limits, hold time and stacks per gain all work
    // from the same bounded number. The overheal limit in RecoveryHpFromHpSteal uses the uncapped
    // one.
    return eq ? std::clamp(eq->vampire, 0, bloodlustMaxVampireCount) : 0;
}

void PlayerInfo::RefreshBloodlustBudget() {
    const float now = rt::Time::time();
    // A negative time marks a budget that has not been used yet. It starts full, with no recharge
    // for the time before.
    if (bloodlustBudgetLastTime < 0.0f) {
        bloodlustBudgetLastTime = now;
        bloodlustStackBudget = bloodlustMaxBudget;
        return;
    }
    if (now > bloodlustBudgetLastTime) {
        // The budget refills with elapsed time up to its maximum. This limits how fast stacks can
        // be gained however many hits land, yet permits a short burst after a pause.
        bloodlustStackBudget =
            std::min(bloodlustStackBudget + (now - bloodlustBudgetLastTime) * bloodlustBudgetRechargePerSec, bloodlustMaxBudget);
        bloodlustBudgetLastTime = now;
    }
}

// Tidies the stored count before returning it: stacks go when the trait is gone or their time is
// up, and are trimmed when fewer vampire points are worn. Code that needs the current number
// should call this instead of reading the field.
std::int32_t PlayerInfo::GetActiveBloodlustStacks() {
    const std::int32_t v = GetBloodlustVampireCount();
    if (v < 1) {
        bloodlustStacks = 0;
        return 0;
    }
    if (bloodlustStacks > 0 && rt::Time::time() > bloodlustExpireTime) bloodlustStacks = 0;
    if (bloodlustStacks > v * bloodlustStacksPerVampire) bloodlustStacks = v * bloodlustStacksPerVampire;
    return bloodlustStacks;
}

void PlayerInfo::TryGainBloodlustStack() {
    const std::int32_t v = GetBloodlustVampireCount();
    if (v < 1) return;
    // Expired stacks must be dropped before the expiry time is moved on below. Otherwise the new
    // time would bring them back to life.
    GetActiveBloodlustStacks();
    RefreshBloodlustBudget();
    // The hold time is renewed even if no stack is gained, so steady life steal keeps full stacks
    // alive.
    bloodlustExpireTime = rt::Time::time() + bloodlustHoldSecPerVampire * static_cast<float>(v);
    const std::int32_t cap = v * bloodlustStacksPerVampire;
    // At the cap the budget is left untouched and goes on refilling for later gains.
    if (bloodlustStacks >= cap || bloodlustStackBudget < 1.0f) return;
    bloodlustStackBudget -= 1.0f;
    // One point of budget buys v stacks, so two vampire points gain two stacks at a time. The min
    // trims a gain that would pass the cap.
    bloodlustStacks = std::min(bloodlustStacks + v, cap);
}

// Reads the stored count as it is, without testing expiry. That test belongs to
// GetActiveBloodlustStacks.
double PlayerInfo::GetVampireMul() const {
    return bloodlustStacks < 1 ? 1.0 : 1.0 + bloodlustDamagePerStack * bloodlustStacks;
}

double PlayerInfo::GetBloodlustDamagePercent() const { return bloodlustStacks * bloodlustDamagePerStack * 100.0; }

float PlayerInfo::GetBloodlustRemainSec() const {
    if (bloodlustStacks < 1) return 0.0f;
    return std::max(bloodlustExpireTime - rt::Time::time(), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Criticals and procs of the player's hits

rt::BigInt PlayerInfo::ApplyCritical(const rt::BigInt& dam, bool& isCrit) {
    rt::BigInt out = dam;
    if (rt::Random::value() < criticalPer) {
        isCrit = true;
        out = Scale(out, static_cast<double>(criticalMul));
        const EquipmentManager* eq = equipmentManager.get();
        const int over = eq ? eq->overCritical : 0;
        // Critical chance above 1 becomes the chance of a second multiplier. At 1.2 the second
        // roll succeeds about 20% of the time. With criticalMul 1.5 and one point, 200 damage then
        // becomes 300 and finally 525.
        if (over >= 1 && criticalPer > 1.0f && rt::Random::value() < std::min(criticalPer - 1.0f, 1.0f))
            out = Scale(out, over == 1 ? 1.75 : over == 2 ? 2.5 : 3.5);
    } else {
        isCrit = false;
    }
    // Applied to critical and normal hits alike. The call drops expired stacks first, so old ones
    // add no damage.
    const std::int32_t stacks = GetActiveBloodlustStacks();
    if (stacks > 0) out = Scale(out, 1.0 + bloodlustDamagePerStack * stacks);
    return out;
}

void PlayerInfo::RollOnHitEffect() {
    const float now = rt::Time::time();
    // While one proc waits, the other can still be rolled, but not before the shared cooldown has
    // passed.
    if ((pendingChainProc && pendingExplosionProc) || now < nextProcRollTime) return;
    const EquipmentManager* eq = equipmentManager.get();
    bool armed = false;
    const int chain = eq ? eq->chainLightning : 0;
    // A proc already waiting is not rolled again, so procs do not pile up. The chance grows in
    // proportion to the equipped count.
    if (chain >= 1 && !pendingChainProc && rt::Random::value() < static_cast<float>(chain) * procChancePerOption) {
        pendingChainProc = true;
        armed = true;
    }
    const int explosion = eq ? eq->explosion : 0;
    if (explosion >= 1 && !pendingExplosionProc &&
        rt::Random::value() < static_cast<float>(explosion) * procChancePerOption) {
        pendingExplosionProc = true;
        armed = true;
    }
    // Only a successful roll starts the cooldown. After a miss the next hit may roll at once.
    if (armed) nextProcRollTime = now + procCooldownSec;
}

void PlayerInfo::RefreshPendingTraitProcs() {
    const EquipmentManager* eq = equipmentManager.get();
    if (!eq || eq->chainLightning < 1) pendingChainProc = false;
    if (!eq || eq->explosion < 1) pendingExplosionProc = false;
}

void PlayerInfo::TryConsumePendingProc(MonsterInfo* target, const rt::BigInt& dam) {
    // Runs first so that a proc armed before an equipment change is dropped if its trait is no
    // longer worn.
    RefreshPendingTraitProcs();
    if (!pendingChainProc && !pendingExplosionProc) return;
    // With no living target the procs stay armed for a later hit.
    if (!target || !target->isAlive) return;
    const bool chain = pendingChainProc;
    const bool explosion = pendingExplosionProc;
    // Both flags are copied and cleared before any effect is created, so a nested call during
    // creation would not release the same proc twice.
    pendingChainProc = false;
    pendingExplosionProc = false;
    EffectManager* fx = effectManager.get();
    if (!fx) return;
    const rt::Vec2 at = target->transform().position();
    if (chain) fx->CreateChainLightning(at.x, at.y, target->transform().z(), dam);
    if (explosion) fx->CreateExplosion(at.x, at.y, target->transform().z(), dam);
}

// ---------------------------------------------------------------------------------------------
// Avenger, revival

void PlayerInfo::SetBerserkerOn() {
    const int lv = charSkillManager ? charSkillManager->GetCharSkillLv(CS::Avenger) : 0;
    // Set before SetAmountPower at the end of this method, which applies the Avenger multiplier
    // only when the flag is on.
    avengerOn = lv >= 1 && lv <= 3;
    if (rt::GameObject* aura = gameObject().find("Avenger"))
        if (rt::ParticleSystem2D* ps = aura->getComponent<rt::ParticleSystem2D>()) {
            if (avengerOn) ps->play();
            else ps->stop();
        }
    SetChangedHp();
    SetAmountPower();
}

void PlayerInfo::ResurrectionCharSkillSet() {
    const int lv = charSkillManager ? charSkillManager->GetCharSkillLv(CS::Resurrection) : 0;
    // Having the skill is not enough: the revival must also be unused. This result is stored, so
    // it has to be worked out again after the level or the used flag changes.
    resurrectionCharSkill = lv >= 1 && !usedCharResurrection;
}

void PlayerInfo::ResurrectionEquipmentSet() {
    const EquipmentManager* eq = equipmentManager.get();
    resurrectionEquipment = eq && eq->GetEquipmentOption(Opt::Resurrection) >= 1 && !usedEquipmentResurrection;
}

// Clears only the used flags. The availability flags keep their old values until
// ResurrectionCharSkillSet and ResurrectionEquipmentSet run.
void PlayerInfo::ResetUsedResurrection() {
    usedCharResurrection = false;
    usedAdsResurrection = false;
    usedEquipmentResurrection = false;
}

void PlayerInfo::SecondChanceSet() {
    secondChanceLv = charSkillManager ? charSkillManager->GetCharSkillLv(CS::SecondChance) : 0;
}

void PlayerInfo::Resurrection(bool immediately) {
    // Makes a second call harmless: a living player is not refilled, and the revival signals are
    // sent once per death.
    if (!isDead) return;
    isDead = false;
    curHP = maxHP;
    curMP = maxMP;
    NpcChatterSignals::Revived();
    if (TitleManager* titles = TitleManager::Instance()) titles->OnPlayerReborn();
    // The bar animations are stopped before their state is reset, so none can carry on from values
    // left over from before death. Counts of 0 let the next change start a fresh animation.
    stopRoutine("HpLerp");
    stopRoutine("HpOrangeLerp");
    stopRoutine("MpLerp");
    hpLerpCnt = hpOrangeLerpCnt = mpLerpCnt = 0;
    nowHpLerp = pastHpLerp = nowHpOrangeLerp = pastHpOrangeLerp = nowMpLerp = pastMpLerp = 1.0f;
    ShowSlider(sliderHealthRed.get(), 1.0f);
    ShowSlider(sliderHealthOrange.get(), 1.0f);
    ShowSlider(sliderMana.get(), 1.0f);
    RefreshHpMpText();
    if (PlayerDeath* death = playerDeath.get()) death->SetDeathPanelOn(false);
    FrozenPlayer(false, 0.0f, true, true);
    StopDamagedRoutine();
    if (immediately) {
        // Stops a flash that may still be running, so the new one plays in full and two never
        // share damagIng.
        stopRoutine("ResurrectionRoutine");
        startRoutine("ResurrectionRoutine", ResurrectionRoutine());
    }
}

rt::Routine PlayerInfo::ResurrectionRoutine() {
    // Stays set for the whole routine: five rounds of 0.1 s on and 0.3 s off plus 0.1 s, about 2.1
    // s. Without sprites it lasts only 0.1 s.
    damagIng = true;
    if (sprs.empty()) {
        co_await rt::WaitForSeconds(0.1f);
    } else {
        for (int i = 0; i < 5; ++i) {
            if (HyperArmorHelper* overlay = hyperArmorHelper.get()) overlay->SetHyperArmor(true);
            co_await rt::WaitForSeconds(0.1f);
            if (HyperArmorHelper* overlay = hyperArmorHelper.get()) overlay->SetHyperArmor(false);
            co_await rt::WaitForSeconds(0.3f);
        }
        co_await rt::WaitForSeconds(0.1f);
    }
    damagIng = false;
}

}  // namespace game
