// The artifacts' summed totals, the readers told of their changes, and the ability text.
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_equipment_sets.h"
#include "hud/localization_manager.h"
#include "items/equipment_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/text/localization.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "skills/skill_manager.h"

namespace game {
namespace {

using A = ArtifactManager::Ability;
using Reader = ArtifactManager::TotalsReader;

// The main artifact counts one and a half times.
constexpr float kMainArtifactWeight = 1.5f;
// A reader runs when the old or the new value of one of its totals lies above this; the steal
// and bleeding totals, which are small fractions, use anything above 0.
constexpr float kNotifyThreshold = 0.001f;

// The three forms of an ability line.
enum class LineForm { Percent, Amount, FinePercent };

// Picks the form of an ability's line, which also decides how its value is scaled. An Amount
// prints the value as it is, so 12 reads "+12", while both percent forms multiply by 100 first, so
// 0.12 reads "+12%". A new flat ability has to be listed here, or the default prints it as a
// percent.
LineForm FormOf(A abil) {
    switch (abil) {
    case A::PowerPlusValue:
    case A::HpPlusValue:
    case A::MpPlusValue:
    case A::HpRecoveryValue:
    case A::MpRecoveryValue:
    case A::PlusAllSkillLevel: return LineForm::Amount;
    case A::HpStealChancePlusPer:
    case A::HpStealAmountPlusPer:
    case A::MpStealChancePlusPer:
    case A::BleedingChancePlusPer: return LineForm::FinePercent;
    default: return LineForm::Percent;
    }
}

// The number pattern of a fine percent line: one decimal for the life-steal kinds, two for the
// mana-steal and bleeding chances.
std::string_view FinePattern(A abil) {
    return abil == A::HpStealChancePlusPer || abil == A::HpStealAmountPlusPer ? "0.#" : "0.##";
}

// Whole numbers shown to the player: nearest, a tie to the even neighbour.
long long Shown(float v) { return static_cast<long long>(std::nearbyint(v)); }

// Every single-precision total (the gold total is a double).
using FloatTotal = float ArtifactManager::*;
using M = ArtifactManager;
// SetAbilitys uses this table to save and clear the totals, and an entry's position is its slot in
// the saved array. A new float total has to be added here, or it keeps its old sum and grows with
// each recalculation. The size has to match the entries: a larger one would leave null member
// pointers at the end, which SetAbilitys would then dereference.
constexpr std::array<FloatTotal, 30> kFloatTotals = {
    &M::amountMoveSpeedPlusPer,      &M::amountPowerPlusValue,           &M::amountPowerPlusPer,
    &M::amountNormalAttackPlusPer,   &M::amountMagicAttackPlusPer,       &M::amountCriChancePlusPer,
    &M::amountCriDamagePlusPer,      &M::amountFireSpDamagePlusPer,      &M::amountIceSpDamagePlusPer,
    &M::amountLightningSpDamagePlusPer, &M::amountNormalSpDamagePlusPer, &M::amountMagicResistanceIgnorePlusPer,
    &M::amountHpStealChancePlusPer,  &M::amountHpStealAmountPlusPer,     &M::amountMpStealChancePlusPer,
    &M::amountBleedingChancePlusPer, &M::amountDefencePlusPer,           &M::amountDecreaseDamagePlusPer,
    &M::amountDropPlusPer,           &M::amountExpPlusPer,               &M::amountHpPlusValue,
    &M::amountMpPlusValue,           &M::amountHpRecoveryPlusValue,      &M::amountMpRecoveryPlusValue,
    &M::amountCoolDownTimeMinusPer,  &M::amountHpPlusPer,                &M::amountMpPlusPer,
    &M::amountAttackSpeedPlusPer,    &M::amountPlusAllSkillLevel,        &M::amountDecreaseMpPer,
};

// Finds the saved slot of a total by comparing member pointers. A field that isn't in the table
// gets slot 0, the move speed, so whatever is passed to the threshold check in SetAbilitys has to
// be in kFloatTotals.
std::size_t IndexOf(FloatTotal f) {
    for (std::size_t i = 0; i < kFloatTotals.size(); ++i)
        if (kFloatTotals[i] == f) return i;
    return 0;
}

}  // namespace

// Gives the localization table and key of an ability's name. The flat and percent kinds of power,
// HP and MP share one label, so only the number after it tells them apart.
ArtifactManager::AbilityLabelKey ArtifactManager::AbilityLabel(Ability abil) {
    static constexpr const char* kInfo = "Informations";
    switch (abil) {
    case A::MoveSpeedPlusPer: return {kInfo, "MoveSpeed"};
    case A::PowerPlusValue:
    case A::PowerPlusPer: return {kInfo, "ATK"};
    case A::NormalAttackPlusPer: return {kInfo, "IncreaseNormalDamage"};
    case A::MagicAttackPlusPer: return {kInfo, "IncreaseMagicDamage"};
    case A::GoldPlusPer: return {kInfo, "Gold"};
    case A::DropPlusPer: return {kInfo, "DropChance"};
    case A::ExpPlusPer: return {kInfo, "EXP"};
    case A::HpPlusValue:
    case A::HpPlusPer: return {kInfo, "HP"};
    case A::MpPlusValue:
    case A::MpPlusPer: return {kInfo, "MP"};
    case A::CoolDownTimeMinusPer: return {kInfo, "CooldownTime"};
    case A::CriChancePlusPer: return {kInfo, "CriticalChance"};
    case A::CriDamagePlusPer: return {kInfo, "CriticalDamage"};
    case A::DecreaseDamagePlusPer: return {kInfo, "DecreaseDamage"};
    case A::FireSpDamagePlusPer: return {kInfo, "IncreaseFireSpDamage"};
    case A::IceSpDamagePlusPer: return {kInfo, "IncreaseIceSpDamage"};
    case A::LightningSpDamagePlusPer: return {kInfo, "IncreaseLightningSpDamage"};
    case A::NormalSpDamagePlusPer: return {kInfo, "IncreaseNormalSpDamage"};
    case A::MagicResistanceIgnorePlusPer: return {kInfo, "MagicResistanceIgnore"};
    case A::DefencePlusPer: return {kInfo, "DEF"};
    case A::HpRecoveryValue: return {kInfo, "HpRecovery"};
    case A::MpRecoveryValue: return {kInfo, "MpRecovery"};
    case A::AttackSpeedPlusPer: return {kInfo, "AttackSpeed"};
    case A::PlusAllSkillLevel: return {kInfo, "AllSkUp"};
    // The one label taken from another table than the rest.
    case A::DecreaseMp: return {"MagicPassiveTitle", "DecreaseSkillMp"};
    case A::HpStealChancePlusPer: return {kInfo, "HpStealChance"};
    case A::HpStealAmountPlusPer: return {kInfo, "HpStealPercent"};
    case A::MpStealChancePlusPer: return {kInfo, "MpStealChance"};
    case A::BleedingChancePlusPer: return {kInfo, "BleedingChance"};
    }
    // Reached only by a value outside the cases above. AbilityLabelText reads the first character
    // of the key, so the default key has to be an empty string and not null.
    return {};
}

// Recalculates the totals from scratch, so it can be called repeatedly without counting an
// artifact twice. The order matters: the old values are saved before they are cleared, and the
// readers run only after the whole sum is finished, so none of them sees a half-built total.
void ArtifactManager::SetAbilitys() {
    // 1. The previous totals.
    std::array<float, kFloatTotals.size()> before{};
    // The old values are needed because a total that falls from 0.2 to 0 must still reach its
    // reader; judged by the new value alone, the reader would keep the old bonus.
    for (std::size_t i = 0; i < kFloatTotals.size(); ++i) before[i] = this->*kFloatTotals[i];
    const double goldBefore = amountGoldPlusPer;

    // 2. Every total from zero.
    for (FloatTotal f : kFloatTotals) this->*f = 0.0f;
    // The gold total is a double and can't be in the table of float members, so it is saved,
    // cleared and compared separately.
    amountGoldPlusPer = 0.0;

    // 3. The sum over the artifacts, the current preset's main artifact weighted. A stored main
    // artifact outside the artifact numbers, or a preset outside 0..2, is no main artifact.
    const int main = GetMainArtifactNum();
    for (int n = 0; n < kArtifactNum; ++n) {
        // The list is a local copy, so the main artifact's weight below changes only what is added
        // here. GetArtifactAbilitys reads the values again and prints them without the weight.
        std::vector<ArtifactAbilInfo> list = GetAbilityValue(n, GetArtifactLevel(n));
        if (list.empty()) continue;
        // For the main artifact, a value of 0.10 adds 0.15 to its total. If the main number
        // matches no artifact in the loop, nothing is weighted.
        if (n == main)
            for (ArtifactAbilInfo& e : list) e.value *= kMainArtifactWeight;
        for (const ArtifactAbilInfo& e : list) AddToTotal(e.abil, e.value);
    }

    // 4. The readers whose totals are or were in use, in this order.
    const auto over = [&](float limit, std::initializer_list<FloatTotal> fields) {
        // True as soon as one listed total was or is above the limit. Old and new aren't compared
        // with each other, so an unchanged bonus of 0.2 still runs its reader. With a limit of
        // 0.001, going from 0.2 to 0 passes through the old value, while going from 0 to 0.0005
        // doesn't.
        for (FloatTotal f : fields) {
            const float old = before[IndexOf(f)];
            if (old > limit || this->*f > limit) return true;
        }
        return false;
    };
    const float t = kNotifyThreshold;
    // The drop total, the four SpDamage totals and the magic resistance total have no check in
    // this list, so a change in one of them alone calls none of these readers.
    if (over(t, {&M::amountMoveSpeedPlusPer})) NotifyTotalsReader(Reader::MoveSpeed);
    if (over(t, {&M::amountAttackSpeedPlusPer})) NotifyTotalsReader(Reader::AttackSpeed);
    // One reader serves all four totals, so it runs once even if several of them are in use.
    if (over(t, {&M::amountPowerPlusValue, &M::amountPowerPlusPer, &M::amountNormalAttackPlusPer,
                 &M::amountMagicAttackPlusPer}))
        NotifyTotalsReader(Reader::Power);
    if (over(t, {&M::amountCriChancePlusPer, &M::amountCriDamagePlusPer})) NotifyTotalsReader(Reader::Critical);
    if (over(t, {&M::amountDefencePlusPer})) NotifyTotalsReader(Reader::Defence);
    if (over(t, {&M::amountDecreaseDamagePlusPer})) NotifyTotalsReader(Reader::DecreaseDamage);
    if (goldBefore > static_cast<double>(t) || amountGoldPlusPer > static_cast<double>(t))
        NotifyTotalsReader(Reader::Gold);
    if (over(t, {&M::amountExpPlusPer})) NotifyTotalsReader(Reader::Exp);
    if (over(t, {&M::amountHpPlusValue, &M::amountHpPlusPer})) NotifyTotalsReader(Reader::Hp);
    if (over(t, {&M::amountMpPlusValue, &M::amountMpPlusPer})) NotifyTotalsReader(Reader::Mp);
    if (over(t, {&M::amountHpRecoveryPlusValue, &M::amountMpRecoveryPlusValue})) NotifyTotalsReader(Reader::Recovery);
    if (over(t, {&M::amountCoolDownTimeMinusPer})) NotifyTotalsReader(Reader::SkillDelay);
    if (over(t, {&M::amountPlusAllSkillLevel})) NotifyTotalsReader(Reader::AllSkillLevel);
    if (over(t, {&M::amountDecreaseMpPer})) NotifyTotalsReader(Reader::DecreaseSkillMp);
    // With the limit at 0, a steal chance of 0.0005 still reaches its reader; the 0.001 limit used
    // above would drop it.
    if (over(0.0f, {&M::amountHpStealChancePlusPer, &M::amountHpStealAmountPlusPer})) NotifyTotalsReader(Reader::HpSteal);
    if (over(0.0f, {&M::amountMpStealChancePlusPer})) NotifyTotalsReader(Reader::MpSteal);
    if (over(0.0f, {&M::amountBleedingChancePlusPer})) NotifyTotalsReader(Reader::Bleeding);

    // 5. Always the demon sets, which count a crafted relic that is the main artifact.
    NotifyTotalsReader(Reader::DemonSets);
}

// Adds one ability value to its total. It only accumulates, so the caller has to clear the totals
// first, as SetAbilitys does. A value outside the cases is ignored.
void ArtifactManager::AddToTotal(Ability abil, float v) {
    switch (abil) {
    case A::MoveSpeedPlusPer: amountMoveSpeedPlusPer += v; break;
    case A::PowerPlusValue: amountPowerPlusValue += v; break;
    case A::PowerPlusPer: amountPowerPlusPer += v; break;
    case A::NormalAttackPlusPer: amountNormalAttackPlusPer += v; break;
    case A::MagicAttackPlusPer: amountMagicAttackPlusPer += v; break;
    case A::GoldPlusPer: amountGoldPlusPer += static_cast<double>(v); break;
    case A::DropPlusPer: amountDropPlusPer += v; break;
    case A::ExpPlusPer: amountExpPlusPer += v; break;
    case A::HpPlusValue: amountHpPlusValue += v; break;
    case A::MpPlusValue: amountMpPlusValue += v; break;
    case A::CoolDownTimeMinusPer: amountCoolDownTimeMinusPer += v; break;
    case A::CriChancePlusPer: amountCriChancePlusPer += v; break;
    case A::CriDamagePlusPer: amountCriDamagePlusPer += v; break;
    case A::DecreaseDamagePlusPer: amountDecreaseDamagePlusPer += v; break;
    case A::FireSpDamagePlusPer: amountFireSpDamagePlusPer += v; break;
    case A::IceSpDamagePlusPer: amountIceSpDamagePlusPer += v; break;
    case A::LightningSpDamagePlusPer: amountLightningSpDamagePlusPer += v; break;
    case A::NormalSpDamagePlusPer: amountNormalSpDamagePlusPer += v; break;
    case A::MagicResistanceIgnorePlusPer: amountMagicResistanceIgnorePlusPer += v; break;
    case A::DefencePlusPer: amountDefencePlusPer += v; break;
    case A::HpRecoveryValue: amountHpRecoveryPlusValue += v; break;
    case A::MpRecoveryValue: amountMpRecoveryPlusValue += v; break;
    case A::HpPlusPer: amountHpPlusPer += v; break;
    case A::MpPlusPer: amountMpPlusPer += v; break;
    case A::AttackSpeedPlusPer: amountAttackSpeedPlusPer += v; break;
    case A::PlusAllSkillLevel: amountPlusAllSkillLevel += v; break;
    case A::DecreaseMp: amountDecreaseMpPer += v; break;
    case A::HpStealChancePlusPer: amountHpStealChancePlusPer += v; break;
    case A::HpStealAmountPlusPer: amountHpStealAmountPlusPer += v; break;
    case A::MpStealChancePlusPer: amountMpStealChancePlusPer += v; break;
    case A::BleedingChancePlusPer: amountBleedingChancePlusPer += v; break;
    }
}

// Passes a change on to the component that uses the total. Each component is looked up on first
// need and kept in a member; if it isn't found, the call does nothing and the next one looks
// again.
void ArtifactManager::NotifyTotalsReader(TotalsReader reader) {
    // Handled before the player lookup, so the demon sets are refreshed even when there is no
    // player in the scene.
    if (reader == Reader::DemonSets) {
        if (!equipmentManager) equipmentManager = gameObject().getComponent<EquipmentManager>();
        if (EquipmentManager* equipment = equipmentManager.get()) equipment->RefreshDemonSetBonuses();
        return;
    }
    if (reader == Reader::MoveSpeed || reader == Reader::AttackSpeed) {
        if (!charController) charController = rt::findComponent<CharController>(scene(), "Player", true);
        CharController* c = charController.get();
        if (!c) return;
        if (reader == Reader::MoveSpeed) {
            c->SetMoveSpeedMul();
        } else {
            c->SetSpeedAttackEquipment();
        }
        return;
    }
    if (reader == Reader::AllSkillLevel) {
        // The skill manager is looked for on this object first and on "GameManager" only if that
        // finds nothing.
        if (!skillManager) skillManager = gameObject().getComponent<SkillManager>();
        if (!skillManager) skillManager = rt::findComponent<SkillManager>(scene(), "GameManager", true);
        if (SkillManager* s = skillManager.get()) s->AllResetSkillLevels();
        return;
    }
    // The remaining readers are all methods of PlayerInfo, so without a player none of them runs.
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player", true);
    PlayerInfo* p = pInfo.get();
    if (!p) return;
    switch (reader) {
    case Reader::Power: p->SetAmountPower(); break;
    case Reader::Critical: p->SetAmountCritical(); break;
    case Reader::Defence: p->SetAmountDefence(); break;
    case Reader::DecreaseDamage: p->SetAmountDecreaseDamagePer(); break;
    case Reader::Gold: p->SetMulGold(); break;
    case Reader::Exp: p->SetMulExp(); break;
    case Reader::Hp: p->SetChangedHp(); break;
    case Reader::Mp: p->SetChangedMp(); break;
    case Reader::Recovery: p->RecoverySet(); break;
    case Reader::SkillDelay: p->SetAmountSkillDelayDown(); break;
    case Reader::DecreaseSkillMp: p->SetDecreaseSkillMp(); break;
    // The chance and the amount of life steal share one reader, so both are refreshed even if only
    // one total is in use.
    case Reader::HpSteal:
        p->SetAmountHpStealChancePer();
        p->SetAmountHpStealPercent();
        break;
    case Reader::MpSteal:
        p->SetAmountMpStealChancePer();
        p->SetAmountMpStealPercent();
        break;
    case Reader::Bleeding: p->SetBleedingProc(); break;
    // Covers the readers that were handled and returned from above.
    default: break;
    }
}

int ArtifactManager::GetAmountPlusAllSkillLevel() const {
    return static_cast<int>(std::nearbyint(amountPlusAllSkillLevel));
}

std::string ArtifactManager::AbilityLabelText(Ability abil) {
    const AbilityLabelKey label = AbilityLabel(abil);
    // An ability without a label returns here, before a lookup with an empty key.
    if (*label.key == '\0') return {};
    const std::string text = LocalizationManager::GetLocalizedString(label.table, label.key);
    // The tables carry every label; a missing one shows nothing. A label may read as its own key
    // ("Gold", "HP" in English), which is a text, not a missing one.
    return text.empty() || text.starts_with("No translation") ? std::string() : text;
}

// Builds an artifact's ability text at level lv, one line for each ability large enough to show.
// With plusValueView, a line also gets its gain over level lv - 1 in green. The values come from
// GetAbilityValue for the level asked for, which need not be the level the artifact has now.
std::string ArtifactManager::GetArtifactAbilitys(int artNum, int lv, bool plusValueView) const {
    // This artifact has one written text per level, for example "MagicGlassesContents3" at level
    // 3. It returns early, so plusValueView has no effect on it and no demon set text is added.
    if (artNum == GetmagicGlassesNum()) {
        const std::string key = "MagicGlassesContents" + std::to_string(lv);
        const std::string text = LocalizationManager::GetLocalizedString("Artifacts", key);
        return rt::Localization::isMissing(text, key) ? std::string() : text;
    }
    const std::vector<ArtifactAbilInfo> cur = GetAbilityValue(artNum, lv);
    // Level 0 has no level before it, so its lines show no gain.
    const bool withPrevious = plusValueView && lv - 1 >= 0;
    const std::vector<ArtifactAbilInfo> prev = withPrevious ? GetAbilityValue(artNum, lv - 1) : std::vector<ArtifactAbilInfo>{};

    std::string out;
    for (std::size_t i = 0; i < cur.size(); ++i) {
        const ArtifactAbilInfo& e = cur[i];
        const LineForm form = FormOf(e.abil);
        // Leaves out lines that would read as zero. A percent of 0.004 becomes 0.4, rounds to 0
        // and is skipped, while 0.006 rounds to 1 and is shown. Fine percents aren't rounded here,
        // so anything above 0 stays.
        if (form == LineForm::FinePercent ? e.value <= 0.0f : Shown(e.value * 100.0f) < 1) continue;
        // The previous value is matched by position, not by ability, so the lists of neighbouring
        // levels must keep their abilities in the same order. An ability added at the end by this
        // level has no partner and shows no gain.
        const ArtifactAbilInfo* before = withPrevious && i < prev.size() ? &prev[i] : nullptr;
        out += AbilityLabelText(e.abil);
        out += " +";
        std::string increase;
        switch (form) {
        case LineForm::Percent: {
            const long long shown = Shown(e.value * 100.0f);
            out += std::to_string(shown) + "%";
            // The gain is the difference of the two rounded numbers, so it agrees with what the
            // player reads at each level. From 0.124 to 0.136 the line goes from 12% to 14% and
            // shows +2, although the exact gain is 1.2.
            if (before && shown - Shown(before->value * 100.0f) >= 1) increase = std::to_string(shown - Shown(before->value * 100.0f));
            break;
        }
        case LineForm::Amount: {
            const long long shown = Shown(e.value);
            out += std::to_string(shown);
            if (before && shown - Shown(before->value) >= 1) increase = std::to_string(shown - Shown(before->value));
            break;
        }
        case LineForm::FinePercent:
            out += rt::Format::number(e.value * 100.0f, FinePattern(e.abil)) + "%";
            // Here the exact values are subtracted and only the result is formatted: from 0.010 to
            // 0.015 the number formatted is 0.5.
            if (before && e.value > before->value)
                increase = rt::Format::number((e.value - before->value) * 100.0f, FinePattern(e.abil));
            break;
        }
        if (!increase.empty()) out += " <color=#26C81C>(+" + increase + ")</color>";
        if (i + 1 < cur.size()) out += "\n";
    }
    // Turns the artifact number into a relic index counted from the first relic. Artifacts
    // numbered below that one give a negative index, which Describe has to accept, as the call is
    // made for them too.
    out += DemonEquipmentSets::Describe(artNum - DemonEquipmentSets::firstRelicArtifact);
    return out;
}

// Counts the abilities the artifact would have one level above its current one, or 0 for a number
// outside the artifacts. It counts list entries, including those GetArtifactAbilitys would leave
// out as too small. The highest level isn't checked here, so GetAbilityValue has to cope with a
// level past it.
int ArtifactManager::GetUpgradeAfterAbilNum(int artNum) const {
    if (artNum < 0 || artNum >= kArtifactNum) return 0;
    return static_cast<int>(GetAbilityValue(artNum, GetArtifactLevel(artNum) + 1).size());
}

}  // namespace game
