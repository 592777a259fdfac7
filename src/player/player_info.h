// The player's state: health, mana, level, experience, gold, Zirl and the derived combat
// statistics. One component on the host object "Player".
//
// When created it caches the components and HUD widgets the state drives and loads gold, Zirl,
// level and experience from the protected store (with the older keys migrated); before the first
// frame it sets maximum health and mana, fills both and computes power and recovery; after a
// cloud load SetInfoWithCloud re-reads everything. Every change of gold, Zirl, level or
// experience is written through to the store and shown on the HUD at once; each change is one
// commit (an rt::SaveScope), so a level-up's level and remaining experience land together.
//
// Statistics are recomputed on change: every source of a bonus calls the setter of the
// statistic it feeds, and each setter recomputes its statistic from all of its sources.
//
// Damage reaches the player only through TakenDamage, which decides in a fixed order whether a
// hit is ignored, absorbed, evaded or blocked and turns the raw damage into the damage taken
// (defence, reduction, spread, per-hit cap, demon-realm floor), then reacts (hit flash or freeze,
// push or mana wave, automatic potions) and at zero health revives or kills the player. Health
// and mana regenerate every 3 s each, in turn; healing, life steal with its bloodlust stacks and
// overheal, mana use, the criticals and procs of the player's hits, and revival with its
// per-floor arming and counters are here too. All their times are game time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/player_damage_element.h"
#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
class Transform;
class Text;
class Slider;
class SpriteRenderer;
class Material;
}  // namespace rt

namespace game {

class CharController;
class EffectManager;
class EquipmentManager;
class CharSkillManager;
class SoundEffectManager;
class InAppPurchaseManager;
class DamageExpression;
class ArtifactManager;
class PetManager;
class SkillManager;
class PlayerDeath;
class AutoUsePotion;
class InventoryUI;
class DurationSystem;
class LevelUpAttack;
class ManaWaveCharSkill;
class RedCounterAttackSkill;
class HyperArmorHelper;
class DemonBossDamageFloor;
class MonsterInfo;

class PlayerInfo : public rt::Component {
public:
    // Storage keys of the protected store.
    static constexpr const char* HaveGoldsStrKey = "HaveGoldsStr";
    static constexpr const char* HaveGoldsLongKey = "HaveGoldsLong";
    static constexpr const char* HaveZirlsKey = "HaveZirls";
    static constexpr const char* PlayerLevelKey = "PlayerLevel";
    static constexpr const char* CurExpsStrKey = "CurExpsStr";
    static constexpr const char* CurExpsKey = "CurExps";
    // A stored value that could not be used at load is kept under its key plus this suffix.
    static constexpr const char* DamagedKeySuffix = "_Damaged";

    static constexpr std::int32_t maxZirls = 2'000'000'000;
    static constexpr std::int32_t maxLevel = 600;

    // A raw damage of this value leaves the player at 1 health (and kills at 1 health).
    static constexpr std::int64_t oneHpHitDamage = INT64_MAX;
    static constexpr const char* UrpMatPath = "Materials/UrpMaterial";
    static constexpr const char* HitMatPath = "Materials/PlayerHitMat";
    static constexpr const char* FrozenMatPath = "Materials/FrozenMat";

    PlayerInfo();

    // --- Lifecycle ---
    void awake() override;  // creation: references, widgets, stored progress, HUD texts
    void start() override;  // first frame: full health and mana, power, recovery
    void onDestroy() override;  // an experience waiting for its commit is written

    // --- State and persistence ---
    // Loads, converts and normalises experience and level, writes them back, sets the level text.
    void LoadExperienceProgress();
    // maxExps = the current curve's requirement of the level.
    void SetLevelMaxExp();
    // Re-reads gold, Zirl, level and experience after a cloud load; refills health and mana.
    void SetInfoWithCloud();
    // Writes the HP and MP texts (a missing widget is skipped).
    void RefreshHpMpText();
    // One HP or MP amount in the chosen display format.
    std::string FormatHpMpValue(std::int64_t value) const;
    // Current and maximum joined by " / ", with thousands separators (information panel).
    std::string GetHpString() const;
    std::string GetMpString() const;
    // Recompute the maximum and adjust the current value and the bars.
    void SetChangedHp();
    void SetChangedMp();
    // Chooses the bottom-right button group for the input mode.
    void KeyboardSet();
    bool IsDead() const { return isDead; }

    // --- Damage intake ---
    // The only way the player is hurt. dam <= 0 is a push without damage; direc's direction is
    // the push direction and its length the push force; powerPush interrupts an attack and
    // pushes even a walking player; fTime is a freeze time (-1 none); isStrong skips the per-hit
    // cap; demonDamageFloor is the minimum of a demon boss attack (none otherwise).
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool powerPush, float fTime, bool isStrong,
                     DemonBossDamageFloor* demonDamageFloor = nullptr);
    bool TryBlockDamageWithRedCounter(const rt::BigInt& dam, rt::Vec2 direc, bool powerPush);
    void TryTriggerCounterBuff();
    void TryConsumeCounterBuff();
    bool IsCounterBuffActive() const;
    void SetHpLessPerDamageUpEffect();
    void FrozenPlayer(bool on, float time, bool useMaterial, bool useEndEffect);
    void FrozenShakeAni() {}
    void SetDivine(bool on);
    bool GetDivine() const { return divineOn; }
    bool IsEnemyHitImmune() const;
    void SetHyperArmorHelper(HyperArmorHelper* overlay);
    // Seals: 1 weapon skills, 2 potions, 3 both.
    void SetSealStatus(int type);
    void UnsetSealStatus(int type);
    bool GetSealStatus(int type) const;
    void ResetSealCnt();
    void SetAttackBtSeal(bool on);
    void SetSkillBtSeal(bool on);
    void SetPotionBtSeal(bool on);
    void SetFireArmor();
    bool GetTookDamageThisStage() const { return tookDamageThisStage; }
    void ResetStageDamageFlag() { tookDamageThisStage = false; }
    void SetRoomPos(rt::Vec2i cell) { nowPos = cell; }
    rt::Vec2i GetRoomPos() const { return nowPos; }
    void SetVelocityZero();

    // --- Recovery, mana and revival ---
    void RecoveryHP(std::int64_t healHP, bool effectOn);
    void RecoveryMP(std::int32_t healMP, bool effectOn);
    void RecoveryBothHpMp(std::int64_t healHP, std::int32_t healMP);
    void RecoveryHpFromHpSteal(std::int64_t healHP, bool effectOn);
    std::int64_t GetMaxHpPer(float per) const;
    std::int32_t GetMaxMpPer(float per) const;
    bool CheckFullHpMax() const { return curHP >= maxHP; }
    bool CheckFullMpMax() const { return curMP >= maxMP; }
    // Spends the mana of a weapon skill (less the skill mana reduction, at least 1); false
    // without any change when it is not covered.
    bool UseMana(std::int32_t useMp);
    void SetDecreaseSkillMp();
    float GetDecreaseSkillMp() const { return decreaseSkillMP; }
    std::int32_t GetBloodlustVampireCount() const;
    void RefreshBloodlustBudget();
    void TryGainBloodlustStack();
    std::int32_t GetActiveBloodlustStacks();
    std::int32_t GetBloodlustStacksForUI() const { return bloodlustStacks; }
    double GetVampireMul() const;
    double GetBloodlustDamagePercent() const;
    float GetBloodlustRemainSec() const;
    void RollOnHitEffect();
    void RefreshPendingTraitProcs();
    void TryConsumePendingProc(MonsterInfo* target, const rt::BigInt& dam);
    // Critical and bloodlust applied to an outgoing hit.
    rt::BigInt ApplyCritical(const rt::BigInt& dam, bool& isCrit);
    void SetBerserkerOn();
    void Resurrection(bool immediately);
    void ResurrectionCharSkillSet();
    void ResurrectionEquipmentSet();
    void ResetUsedResurrection();
    void SecondChanceSet();
    bool GetUsedAdsResurrection() const { return usedAdsResurrection; }
    void SetUsedAdsResurrectionOk() { usedAdsResurrection = true; }
    void ResetResurrectionCnt() { curResurrectionCnt = 0; }
    std::int32_t GetResurrectionCnt() const { return curResurrectionCnt; }
    void PlusRessurectCnt() { ++curResurrectionCnt; }
    void ResetResurrectionEquipmentCnt() { curResurrectionEquipmentCnt = 0; }
    std::int32_t GetResurrectionEquipmentCnt() const { return curResurrectionEquipmentCnt; }
    void PlusRessurectEquipmentCnt() { ++curResurrectionEquipmentCnt; }

    // --- Statistics: setters (each recomputes from all its sources) ---
    void SetAmountHP();
    void SetAmountMP();
    void SetAmountPower();
    void SetAmountCritical();
    void SetAmountEvasion();
    void SetAmountSkillDelayDown();
    void SetAmountHpStealChancePer();
    void SetAmountHpStealPercent();
    void SetAmountMpStealChancePer();
    void SetAmountMpStealPercent();
    void SetBleedingProc();
    void SetAmountDefence();
    void SetAmountDecreaseDamagePer();
    void RecoverySet();

    // --- Statistics: getters ---
    rt::BigInt GetAmountPower(int slot) const;
    rt::BigInt GetAmountSkillPower(int slot) const;
    rt::BigInt GetAmountAttackPower(int slot) const;
    rt::BigInt GetBestSkillLevelScaledPower() const;
    float GetAmountSkillDelayDown() const { return skillDelayDown; }
    float GetAmountHpStealChancePer() const { return hpStealChance; }
    float GetAmountHpStealPercent() const { return hpStealPercent; }
    float GetAmountMpStealChancePer() const { return mpStealChance; }
    float GetAmountMpStealPercent() const { return mpStealPercent; }
    float GetBleedingChance() const { return bleedingChance; }
    std::int32_t GetBleedingDuration() const { return bleedingDuration; }
    std::int32_t GetExecutionerCount() const;
    const rt::BigInt& GetAmountDefence() const { return amountDefence; }
    float GetAmountDecreaseDamagePer() const { return amountDecreaseDamagePer; }
    rt::BigInt ApplyFinalDamageBonuses(const rt::BigInt& damage, PlayerDamageElement element,
                                       bool targetWasBleeding) const;
    std::string GetSkillUpPer() const;
    std::string GetEvasionString() const;
    float GetEvasion() const { return evation; }
    float GetCriticalPer() const { return criticalPer; }
    float GetCriticalMul() const { return criticalMul; }
    std::int32_t GetHpRecovery() const { return hpRecovery; }
    std::int32_t GetMpRecovery() const { return mpRecovery; }
    std::int64_t GetMaxHP() const { return maxHP; }
    std::int64_t GetCurHP() const { return curHP; }
    std::int32_t GetMaxMP() const { return maxMP; }
    std::int32_t GetCurMP() const { return curMP; }
    std::int64_t GetCharPower() const { return charPower; }

    // --- Currencies, experience and levels ---
    const rt::BigInt& GetHaveGolds() const { return haveGolds; }
    std::int32_t GetHaveZirls() const { return haveZirls; }
    // Gold of a picked-up gold ball, times the gold multiplier.
    void GetGoldsWithMonster(const rt::BigInt& g);
    // Gold added unchanged. A negative amount lowers the gold, never below 0.
    void GetGolds(const rt::BigInt& g);
    bool CheckGold(const rt::BigInt& g) const { return haveGolds >= g; }
    // Spends g when 0 < g <= gold; false without any change otherwise.
    bool UseGold(const rt::BigInt& g);
    // Gives back gold spent on something that then did not happen: added and shown like GetGolds,
    // but not counted as gold earned. Nothing for g <= 0.
    void RefundGolds(const rt::BigInt& g);
    // Zirl added, capped at 2,000,000,000 (and never below 0).
    void GetZirls(std::int32_t j);
    bool CheckZirl(std::int32_t j) const { return haveZirls >= j; }
    // Spends j when 1 <= j <= Zirl; false without any change otherwise.
    bool UseZirl(std::int32_t j);
    void SetMulExp();
    void SetMulGold();
    std::string GetMulExpString() const;
    std::string GetMulGoldString() const;
    float GetMulExp() const { return mulExp; }
    double GetMulGold() const { return mulGold; }
    // Experience of a killed monster, times the experience multiplier; levels up. Inside a save
    // scope "CurExpsStr" is written once, just before the scope's commit, with the experience of
    // that moment (forty kills of one frame write it once); outside a scope at once.
    void GetExps(const rt::BigInt& e);
    // Writes an experience still waiting for its commit now (readers of the store call it).
    static void StorePendingExperience();
    // Applies every level the gathered experience covers.
    void LevelUp();
    const rt::BigInt& GetNowExp() const { return curExps; }
    const rt::BigInt& GetMaxExp() const { return maxExps; }
    float GetExpPer() const;
    std::string GetExpPerString() const;
    std::int32_t GetLevel() const { return level; }

    // The level's base power (a table of level bands).
    static std::int64_t CharPowerForLevel(std::int32_t level);
    // The level's base maximum health and mana before any bonus.
    static std::int64_t BaseHpForLevel(std::int32_t level);
    static std::int32_t BaseMpForLevel(std::int32_t level);

    // ------------------------------------------------------------------------------------------
    // Data. Other subsystems read and write these fields by name.

    // Looks: the current model's sprites (filled by the controller) and their materials.
    std::vector<rt::SpriteRenderer*> sprs;
    std::shared_ptr<rt::Material> UrpMat;
    std::shared_ptr<rt::Material> HitMat;
    std::shared_ptr<rt::Material> FrozenMat;
    rt::Ref<HyperArmorHelper> hyperArmorHelper;

    // Vitals.
    std::int64_t maxHP = 0;
    std::int64_t curHP = 0;
    std::int32_t maxMP = 0;
    std::int32_t curMP = 0;

    // Chances and fractions.
    float evation = 0.0f;
    float skillDelayDown = 0.0f;
    float hpStealChance = 0.0f;
    float mpStealChance = 0.0f;
    float hpStealPercent = 0.0f;
    float mpStealPercent = 0.0f;
    float bleedingChance = 0.0f;
    std::int32_t bleedingDuration = 0;

    // Bloodlust.
    static constexpr std::int32_t bloodlustMaxVampireCount = 3;
    static constexpr std::int32_t bloodlustStacksPerVampire = 100;
    static constexpr double bloodlustDamagePerStack = 0.005;
    static constexpr float bloodlustBudgetRechargePerSec = 20.0f;
    static constexpr float bloodlustMaxBudget = 10.0f;
    static constexpr float bloodlustHoldSecPerVampire = 6.0f;
    std::int32_t bloodlustStacks = 0;
    float bloodlustStackBudget = 10.0f;
    float bloodlustBudgetLastTime = -1.0f;
    float bloodlustExpireTime = -999.0f;

    // Power, defence and damage reduction.
    std::int64_t charPower = 0;
    std::array<rt::BigInt, 3> amountPower{};
    std::array<rt::BigInt, 3> amountSkillPower{};
    std::array<rt::BigInt, 3> amountAttackPower{};
    rt::BigInt amountDefence;
    float amountDecreaseDamagePer = 0.0f;

    // Currencies, level and experience.
    rt::BigInt haveGolds;
    std::int32_t haveZirls = 0;
    std::int32_t level = 1;
    rt::BigInt maxExps = 100;
    rt::BigInt curExps;
    float expPer = 0.0f;
    bool isDead = false;

    // Components, cached when created.
    rt::Ref<CharController> charController;
    rt::Ref<EffectManager> effectManager;
    rt::Ref<EquipmentManager> equipmentManager;
    rt::Ref<CharSkillManager> charSkillManager;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<InAppPurchaseManager> inAppPurchaseManager;
    rt::Ref<DamageExpression> dExpress;
    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<PetManager> petManager;
    rt::Ref<SkillManager> skillManager;
    rt::Ref<PlayerDeath> playerDeath;
    rt::Ref<AutoUsePotion> autoUsePotion;
    rt::Ref<InventoryUI> inventoryUI;
    rt::Ref<DurationSystem> durationSystem;

    // HUD widgets below "Canvas".
    rt::Ref<rt::Slider> sliderHealthOrange;
    rt::Ref<rt::Slider> sliderHealthRed;
    rt::Ref<rt::Slider> sliderMana;
    rt::Ref<rt::Text> healthTx;
    rt::Ref<rt::Text> manaTx;
    rt::Ref<rt::Text> levelTx;
    rt::Ref<rt::Text> goldsTx;
    rt::Ref<rt::Text> zirlsTx;
    rt::Ref<rt::GameObject> expTf;  // its horizontal scale is the experience bar's fill
    rt::Ref<rt::Text> expTx;

    // Recovery and revival.
    std::int32_t hpRecovery = 0;
    std::int32_t mpRecovery = 0;
    bool resurrectionCharSkill = false;
    bool resurrectionEquipment = false;
    bool usedCharResurrection = false;
    bool usedAdsResurrection = false;
    bool usedEquipmentResurrection = false;
    std::int32_t secondChanceLv = 0;

    // Skill and option effects.
    float decreaseSkillMP = 0.0f;
    bool hpLessPerDamageUpEffectOn = false;
    rt::Ref<rt::GameObject> hpLessPerDamageUpEffectObj;
    bool avengerOn = false;
    float criticalMul = 1.5f;
    float criticalPer = 0.05f;
    static constexpr std::int32_t manaWaveMaxNum = 2;
    std::int32_t manaWaveCnt = 0;
    std::array<rt::Ref<rt::GameObject>, 2> manaWaveObj{};
    std::array<rt::Ref<ManaWaveCharSkill>, 2> manaWaveCharSkill{};
    static constexpr std::int32_t redCounterAttackMaxNum = 2;
    std::int32_t redCounterAttackCnt = 0;
    std::array<rt::Ref<rt::GameObject>, 2> redCounterAttackObj{};
    std::array<rt::Ref<RedCounterAttackSkill>, 2> redCounterAttackSkill{};
    float redCounterInvincibleUntil = -999.0f;
    rt::Ref<rt::GameObject> fireArmorObj;

    // Effect objects, children of "Player".
    std::array<rt::Ref<rt::GameObject>, 3> hpHealEffect{};
    std::int32_t hpHealCnt = 0;
    std::array<rt::Ref<rt::GameObject>, 3> mpHealEffect{};
    std::int32_t mpHealCnt = 0;
    std::array<rt::Ref<rt::GameObject>, 3> bothHealEffect{};
    std::int32_t bothHealCnt = 0;
    rt::Ref<rt::GameObject> resurrectionEff;
    rt::Ref<rt::GameObject> levelUpAttackObj;
    rt::Ref<LevelUpAttack> levelUpAttack;

    // States of the body.
    bool divineOn = false;
    std::array<rt::Ref<rt::GameObject>, 2> frozenEndEffect{};
    bool damagIng = false;
    rt::Ref<rt::GameObject> petDivineShield;
    std::array<rt::Ref<rt::GameObject>, 2> petDivineOnEffect{};
    std::int32_t curResurrectionCnt = 0;
    std::int32_t curResurrectionEquipmentCnt = 0;
    rt::Ref<rt::GameObject> nowPlatformRightBottomTf;
    bool beAttackedDamageUp = false;
    std::int32_t petDivineTime = 0;
    bool petDivineOn = false;
    std::int32_t petDivineCnt = 0;

    // Bar animation.
    float nowHpLerp = 1.0f;
    float pastHpLerp = 1.0f;
    std::int32_t hpLerpCnt = 0;
    float nowHpOrangeLerp = 1.0f;
    float pastHpOrangeLerp = 1.0f;
    std::int32_t hpOrangeLerpCnt = 0;
    float nowMpLerp = 1.0f;
    float pastMpLerp = 1.0f;
    std::int32_t mpLerpCnt = 0;
    bool lessMpAlert = false;

    // Multipliers, procs, position, freeze and seals.
    float mulExp = 1.0f;
    double mulGold = 1.0;
    bool recoveryOn = false;
    bool pendingChainProc = false;
    bool pendingExplosionProc = false;
    float nextProcRollTime = 0.0f;
    static constexpr float procCooldownSec = 0.3f;
    static constexpr float procChancePerOption = 0.06f;
    static constexpr double counterBuffMul = 1.4;
    bool tookDamageThisStage = false;
    rt::Vec2i nowPos{0, 0};
    float frozenTime = 0.0f;
    bool frozenUseMaterial = true;
    bool frozenUseEndEffect = true;
    std::int32_t sealSkillCnt = 0;
    std::int32_t sealPotionCnt = 0;

private:
    // The player whose experience waits for the commit (the owner of that wait).
    static inline rt::Ref<PlayerInfo> pendingExpsPlayer_;
    static inline const char pendingExpsOwner_ = 0;
    void StoreExpsAtCommit();
    static void WritePendingExps();
    // Gold, Zirl, level, experience and the experience display, from the store.
    void LoadStoredProgress();
    void LoadGolds();
    void LoadZirls();
    void LoadLevel();
    void ShowExperience();
    void RefillAfterLoad();

    // Gold changes: the new amount is stored and shown.
    void ApplyGoldDelta(const rt::BigInt& amount);
    void StoreAndShowGolds();
    void StoreAndShowZirls();

    // Bar animation.
    rt::Routine HpLerp();
    rt::Routine HpOrangeLerp();
    rt::Routine MpLerp();
    // Eases a bar's shown value `past` toward `now` by `rate` a step, every `interval` seconds,
    // for `steps` - 1 steps, then shows `now` exactly; `count` holds the step (0 when done).
    rt::Routine BarLerp(rt::Ref<rt::Slider>& slider, float& past, const float& now, int& count, float rate, int steps,
                        float interval);
    rt::Routine RecoveryRoutine();
    rt::Routine RaiseLevelUpTutorialDelayed();
    rt::Routine DamagedRoutine();
    rt::Routine FrozenRoutine();
    rt::Routine PetDivineTimer();
    rt::Routine DivineCheckRoutine();
    rt::Routine BeAttackedDamageUpRoutine();
    rt::Routine LessMpAlertRoutine();
    rt::Routine ResurrectionRoutine();
    void StartHpOrangeLerp();
    void NudgeHpBarsAfterDamage();
    void NudgeHpBarsAfterHeal();
    void NudgeMpBar();
    void StopDamagedRoutine();
    void HitReaction(float fTime);
    void SetModelMaterial(const std::shared_ptr<rt::Material>& material);
    void ShowFrozenEndEffect();
    void EndFreezeLooks();
    rt::Vec2 EffectPosition(rt::Vec2 direc) const;
    void ReviveAfterLethalHit();
    void Die();
    void ShowLock(const char* path, bool on);
    // The health share below which the low-health damage-up is on (0 for no skill level).
    float LowHealthShare(int lv) const;
    void StartHpLerp();
    // The health bar follows a new health share: an easing under way is moved on towards it,
    // otherwise a new one starts.
    void EaseHpBarToNewValue();
    void StartMpLerp();
    void NudgeBarsAfterLevelUp();
    float HpRatio() const;
    float MpRatio() const;

    // Sources.
    int SkillLv(int skill) const;
    std::int64_t EquipOption(ItemInfo::ItemOption option) const;
    float TitleBonus(int type) const;
    int CounterBuffSeconds() const;
    double LowHealthFactor() const;
    int SkillLevelIndex(int slot) const;
};

}  // namespace game
