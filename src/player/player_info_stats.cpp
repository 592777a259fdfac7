// PlayerInfo: the statistics (health, mana, power, criticals, evasion, steal chances, bleeding,
// defence, recovery) and their sources and level tables.
#include <algorithm>
#include <cmath>
#include <limits>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_equipment_sets.h"
#include "effects/damage_number_set.h"
#include "items/equipment_manager.h"
#include "platform/data/format.h"
#include "player/duration_system.h"
#include "player/lifesteal_recovery_curve.h"
#include "player/player_damage_modifiers.h"
#include "player/player_info.h"
#include "player/player_info_helpers.h"
#include "progression/title_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using CS = CharSkillManager::CharSkill;

using Opt = ItemInfo::ItemOption;

using player_info_files::Nearest;
using player_info_files::Scale;
using player_info_files::TruncateToInt64;

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode (2.5 gives 2). NaN and infinity give 0.
std::int32_t NearestFloat(float x) {
    if (!std::isfinite(x)) return 0;
    const double r = std::nearbyint(static_cast<double>(x));
    // The clamp must come before the cast, since converting a double outside the 32-bit range is
    // undefined behaviour.
    return static_cast<std::int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

// Stops at the 32-bit limits instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
std::int32_t ToInt32Saturated(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sources

int PlayerInfo::SkillLv(int skill) const {
    const CharSkillManager* m = charSkillManager.get();
    // A missing manager counts as level 0, the same as a skill not learned, so the statistics
    // below need no null test for skills.
    return m ? m->GetCharSkillLv(skill) : 0;
}

// Like SkillLv, gives 0 when there is no manager. Most callers treat one point as one percent and
// multiply by 0.01, while flat options such as HP are added as they are.
std::int64_t PlayerInfo::EquipOption(ItemInfo::ItemOption option) const {
    const EquipmentManager* m = equipmentManager.get();
    return m ? m->GetEquipmentOption(option) : 0;
}

float PlayerInfo::TitleBonus(int type) const { return TitleManager::Bonus(static_cast<TitleBonusType>(type)); }

int PlayerInfo::CounterBuffSeconds() const {
    const DurationSystem* d = durationSystem.get();
    return d ? d->GetValueDuration(DurationSystem::CheckType::CounterBuff) : 0;
}

// ---------------------------------------------------------------------------------------------
// Level tables

std::int64_t PlayerInfo::CharPowerForLevel(std::int32_t lv) {
    struct Band {
        int first;
        std::int64_t base;
        std::int64_t step;
    };
    static constexpr Band bands[] = {
        {510, 15'359'050, 512'000}, {480, 7'679'050, 256'000}, {450, 3'839'050, 128'000}, {420, 1'919'050, 64'000},
        {390, 959'050, 32'000},     {360, 479'050, 16'000},    {330, 239'050, 8'000},     {300, 119'050, 4'000},
        {270, 59'050, 2'000},       {240, 29'050, 1'000},      {210, 14'050, 500},        {180, 6'850, 240},
        {150, 3'250, 120},          {120, 1'450, 60},          {90, 550, 30},             {60, 190, 12},
        {30, 40, 5},
    };
    // The bands run from the highest level down and the first match wins, so the order of rows
    // matters. Level 75 skips to the row starting at 60 and gives 190 + 12 * 15 = 370.
    for (const Band& b : bands)
        if (lv >= b.first) return b.base + b.step * (lv - b.first);
    return 2LL * lv;
}

std::int64_t PlayerInfo::BaseHpForLevel(std::int32_t lv) {
    // Level 1 gives 90 and level 20 gives 280. The first band then carries on with 290 at level
    // 21.
    if (lv <= 20) return 90 + 10LL * (lv - 1);
    struct Band {
        int first;
        std::int64_t base;
        std::int64_t step;
    };
    static constexpr Band bands[] = {
        {561, 240'190, 1'520}, {541, 212'790, 1'370}, {521, 188'190, 1'230}, {501, 166'190, 1'100},
        {481, 146'590, 980},   {461, 129'190, 870},   {441, 113'790, 770},   {421, 100'190, 680},
        {401, 88'190, 600},    {381, 77'590, 530},    {361, 67'990, 480},    {341, 59'190, 440},
        {321, 51'190, 400},    {301, 43'990, 360},    {281, 37'390, 330},    {261, 31'390, 300},
        {241, 25'990, 270},    {221, 21'190, 240},    {201, 16'990, 210},    {181, 13'390, 180},
        {161, 10'390, 150},    {141, 7'790, 130},     {121, 5'590, 110},     {101, 3'790, 90},
        {81, 2'390, 70},       {61, 1'390, 50},       {41, 690, 35},         {21, 290, 20},
    };
    // Each band spans 20 levels and ends exactly where the next one begins: 690 + 20 * 35 = 1,390,
    // the base at level 61. Changing a step therefore means changing every base above it. Level 50
    // gives 690 + 35 * 9 = 1,005.
    for (const Band& b : bands)
        if (lv >= b.first) return b.base + b.step * (lv - b.first);
    return 90;
}

std::int32_t PlayerInfo::BaseMpForLevel(std::int32_t lv) {
    struct Band {
        int last;
        std::int32_t perLevel;
        std::int32_t offset;
    };
    static constexpr Band bands[] = {
        {40, 4, 46},          {80, 6, -36},         {120, 12, -522},      {160, 24, -1'974},
        {200, 48, -5'838},    {240, 96, -15'486},   {280, 192, -38'622},  {320, 384, -92'574},
        {360, 768, -215'838}, {400, 1'536, -493'086}, {440, 3'000, -1'080'150}, {480, 6'000, -2'403'150},
        {520, 12'000, -5'289'150}, {560, 24'000, -11'541'150},
    };
    // Here the bands run upwards and are matched by their last level, the reverse of the other two
    // tables. Level 100 falls in the row ending at 120 and gives 12 * 100 - 522 = 678. The offsets
    // make the rows join without a jump.
    for (const Band& b : bands)
        if (lv <= b.last) return b.perLevel * lv + b.offset;
    // Covers every level above 560. The product is made in 32 bits, which holds for levels up to
    // 44,739.
    return 48'000 * lv - 25'005'150;
}

// ---------------------------------------------------------------------------------------------
// Statistics

void PlayerInfo::SetAmountHP() {
    const int avenger = SkillLv(static_cast<int>(CS::Avenger));
    // Avenger replaces the whole calculation. Maximum health becomes 500, 40 or 3 by level, and no
    // equipment, artifact or title can raise it.
    if (avenger >= 1 && avenger <= 3) {
        static constexpr std::int64_t pinned[] = {500, 40, 3};
        maxHP = pinned[avenger - 1];
        return;
    }

    std::int64_t hp = BaseHpForLevel(level);
    double m = 1.0;
    const int hpDown = SkillLv(static_cast<int>(CS::HpDownDamageUp));
    if (hpDown == 1 || hpDown == 2) {
        // Levels 1 and 2 take a fixed amount off the base, while level 3 lowers the multiplier
        // instead. The floor of 1 matters early on: at level 1, 90 - 100 would leave -10.
        hp -= hpDown == 1 ? 40 : 100;
        if (hp < 1) hp = 1;
    } else if (hpDown == 3) {
        m = 0.8;
    }
    const int hpUp = SkillLv(static_cast<int>(CS::HpUp));
    if (hpUp == 1) hp += 50;
    else if (hpUp == 2) hp += 120;
    else if (hpUp == 3) m += 0.1;

    const ArtifactManager* art = artifactManager.get();
    hp += EquipOption(Opt::HP);
    if (art) hp += Nearest(static_cast<double>(art->amountHpPlusValue));

    const EquipmentManager* eq = equipmentManager.get();
    // Percentage bonuses are summed, not compounded. At level 21, HpUp 2 gives 290 + 120 = 410,
    // and HpPerUp 3 makes the multiplier 1.09, so maxHP is 446 after truncation.
    double M = m + 0.03 * SkillLv(static_cast<int>(CS::HpPerUp));
    if (art) M += static_cast<double>(art->amountHpPlusPer);
    M += DemonEquipmentSets::MaxHpBonus(eq ? eq->GetDemonSetCount(0) : 0);
    if (TitleManager::Instance()) M += static_cast<double>(TitleBonus(static_cast<int>(TitleBonusType::HpPer)));
    // Only the maximum is written. curHP is not adjusted here, so it may end up above the new
    // value.
    maxHP = TruncateToInt64(M * static_cast<double>(hp));
}

void PlayerInfo::SetAmountMP() {
    // Only the level part is cut to 90%, before the other sources are added. Level 1 has 50 from
    // the table and so starts from 45.
    std::int64_t mp = TruncateToInt64(static_cast<double>(BaseMpForLevel(level)) * 0.9);
    float m = 1.0f;
    const int mpUp = SkillLv(static_cast<int>(CS::MpUp));
    if (mpUp == 1) mp += 30;
    else if (mpUp == 2) mp += 70;
    else if (mpUp == 3) m = 1.1f;

    const ArtifactManager* art = artifactManager.get();
    mp += ToInt32Saturated(EquipOption(Opt::MP));
    if (art) mp += Nearest(static_cast<double>(art->amountMpPlusValue));

    float M = m + 0.03f * static_cast<float>(SkillLv(static_cast<int>(CS::MpPerUp)));
    if (art) M += art->amountMpPlusPer;
    if (TitleManager::Instance()) M += TitleBonus(static_cast<int>(TitleBonusType::MpPer));
    // The sum is brought into 32 bits before the multiplication, and the product again afterwards.
    // Float holds whole numbers exactly only up to 16,777,216, so larger results are approximate.
    const float product = M * static_cast<float>(ToInt32Saturated(mp));
    maxMP = ToInt32Saturated(TruncateToInt64(static_cast<double>(product)));
}

void PlayerInfo::SetAmountPower() {
    const ArtifactManager* art = artifactManager.get();
    const EquipmentManager* eq = equipmentManager.get();
    const InAppPurchaseManager* shop = inAppPurchaseManager.get();

    const int damageUp = SkillLv(static_cast<int>(CS::DamageUp));
    const int hpDown = SkillLv(static_cast<int>(CS::HpDownDamageUp));
    const int avenger = SkillLv(static_cast<int>(CS::Avenger));

    // The multiplier is the same for every slot.
    double m = 1.0;
    // Flat bonuses are collected apart from the multiplier and join the slot power before scaling,
    // so the multiplier raises them too.
    std::int64_t flat = 0;
    if (damageUp == 1) flat += 2;
    else if (damageUp == 2) flat += 5;
    else if (damageUp == 3) m = 1.05;
    if (hpDown == 1) flat += 4;
    else if (hpDown == 2) flat += 10;
    else if (hpDown == 3) m += 0.1;
    if (art && art->amountPowerPlusPer > 0.001f) m += static_cast<double>(art->amountPowerPlusPer);
    m += 0.03 * SkillLv(static_cast<int>(CS::DamagePerUp));
    // Order matters from here on. Avenger multiplies everything gathered so far, the title bonus
    // is added after it, and the counter buff multiplies the whole. With 1.11 gathered, Avenger 3
    // gives 2.22, and a title bonus of 0.1 then makes 2.32.
    if (avengerOn) {
        if (avenger == 1) m *= 1.3;
        else if (avenger == 2) m *= 1.6;
        else if (avenger == 3) m *= 2.0;
        if (avenger >= 1 && avenger <= 3 && shop && shop->haveBerserkerKnight) m *= 1.2;
    }
    if (TitleManager::Instance()) m += static_cast<double>(TitleBonus(static_cast<int>(TitleBonusType::AttackPer)));
    if (CounterBuffSeconds() >= 1) m *= counterBuffMul;

    const int skillDamage = SkillLv(static_cast<int>(CS::IncreaseSkillDamage));
    // Multiplier for skill damage only, built as a sum: level 2, haveGoldKnight1 and 7 equipment
    // points give 1.1 + 0.2 + 0.07 = 1.37. GetSkillUpPer shows the same sources as text, so the
    // two must change together.
    double k = skillDamage == 1 ? 1.05 : skillDamage == 2 ? 1.1 : skillDamage == 3 ? 1.2 : 1.0;
    if (shop && shop->haveGoldKnight1) k += 0.2;
    if (art) k += static_cast<double>(art->amountMagicAttackPlusPer);
    k += static_cast<double>(TitleManager::Bonus(TitleBonusType::SkillDamagePer));
    k += 0.01 * static_cast<double>(EquipOption(Opt::SkillAtacck));

    // Separate multiplier for normal attacks. Like the skill one it works on power that m has
    // already scaled, so neither affects the other.
    double n = 0.2 * SkillLv(static_cast<int>(CS::AttackPowerUp)) + 1.0;
    if (art) n += static_cast<double>(art->amountNormalAttackPlusPer);
    n += static_cast<double>(TitleManager::Bonus(TitleBonusType::NormalAttackDamagePer));
    n += 0.01 * static_cast<double>(EquipOption(Opt::NormalAttack));

    for (int s = 0; s < 3; ++s) {
        rt::BigInt p(charPower);
        // The equipment power is the only part that differs from slot to slot.
        if (eq) p += rt::BigInt(eq->GetEquipmentPower(Opt::Attack, s));
        if (art) p += rt::BigInt(Nearest(static_cast<double>(art->amountPowerPlusValue)));
        p += rt::BigInt(flat);
        p = Scale(p, m);
        amountPower[s] = p;
        // Skill and attack power both derive from the scaled p. With p at 1000, a k of 1.1 gives
        // 1100 and an n of 1.2 gives 1200.
        amountSkillPower[s] = Scale(p, k);
        amountAttackPower[s] = Scale(p, n);
    }
    // Publishes slot 0 without the low-health and skill-level factors, which are applied only when
    // the getters are called.
    DamageNumberSet::playerNormalHit = amountAttackPower[0].toDouble();
}

// Worked out on each read, not stored in SetAmountPower, because it depends on curHP, which can
// change without the power being recalculated.
double PlayerInfo::LowHealthFactor() const {
    double x = 1.0;
    const int lv = SkillLv(static_cast<int>(CS::HpLessPerDamageUp));
    if (lv >= 1 && lv <= 3) {
        static constexpr float share[] = {0.1f, 0.3f, 0.5f};
        static constexpr double bonus[] = {1.05, 1.1, 1.15};
        // Rounding up keeps the bonus reachable with very little health. At maxHP 3 and level 3
        // the threshold is 2, not 1.
        const auto threshold = static_cast<std::int64_t>(std::ceil(static_cast<float>(maxHP) * share[lv - 1]));
        if (curHP <= threshold) x = bonus[lv - 1];
    }
    // Multiplies the low-health bonus instead of adding to it. Both at level 3 give 1.15 * 1.3,
    // about 1.5.
    if (beAttackedDamageUp) x *= 1.0 + 0.1 * SkillLv(static_cast<int>(CS::BeAttackedDamageUp));
    return x;
}

int PlayerInfo::SkillLevelIndex(int slot) const {
    int i = 0;
    if (const SkillManager* sm = skillManager.get()) i = sm->GetSkillFinalLvIndex(slot);
    // Keeps the index inside the multiplier table: negative values become 0 and values past the
    // end become the last entry. An empty table gives 0, which SkillLevelMul handles.
    if (i < 0) i = 0;
    const int last = static_cast<int>(SkillManager::skillLvMul.size()) - 1;
    if (last < 0) return 0;
    return std::min(i, last);
}

namespace {
// Checks only for an empty table, not the index itself, so the index must come from
// SkillLevelIndex.
double SkillLevelMul(int index) {
    if (SkillManager::skillLvMul.empty()) return 1.0;
    return static_cast<double>(SkillManager::skillLvMul[static_cast<std::size_t>(index)]);
}
bool ValidSlot(int slot) { return slot >= 0 && slot < 3; }
}  // namespace

rt::BigInt PlayerInfo::GetAmountPower(int slot) const {
    // A slot outside 0 to 2 gives a default value instead of reading past the array.
    if (!ValidSlot(slot)) return rt::BigInt();
    return Scale(amountPower[slot], LowHealthFactor());
}

rt::BigInt PlayerInfo::GetAmountSkillPower(int slot) const {
    if (!ValidSlot(slot)) return rt::BigInt();
    return Scale(amountSkillPower[slot], LowHealthFactor());
}

rt::BigInt PlayerInfo::GetAmountAttackPower(int slot) const {
    if (!ValidSlot(slot)) return rt::BigInt();
    // Normal attacks get 80% of the gain from the skill level: a table value of 2.0 counts as 1.8,
    // and 1.0 stays 1.0.
    const double lvMul = 1.0 + (SkillLevelMul(SkillLevelIndex(slot)) - 1.0) * 0.8;
    return Scale(amountAttackPower[slot], LowHealthFactor() * lvMul);
}

rt::BigInt PlayerInfo::GetBestSkillLevelScaledPower() const {
    int bestIndex = SkillLevelIndex(0);
    double bestValue = GetAmountSkillPower(0).toDouble();
    for (int slot = 1; slot < 3; ++slot) {
        const int i = SkillLevelIndex(slot);
        const double v = GetAmountSkillPower(slot).toDouble();
        // The level index decides and power only breaks ties. A slot with index 3 and power 100
        // therefore beats one with index 2 and power 500.
        if (i > bestIndex || (i == bestIndex && v > bestValue)) {
            bestIndex = i;
            bestValue = v;
        }
    }
    // Comparison and result pass through double, so very large powers lose their last digits.
    return rt::BigInt::fromDouble(bestValue * SkillLevelMul(bestIndex));
}

void PlayerInfo::SetAmountCritical() {
    const ArtifactManager* art = artifactManager.get();
    const InAppPurchaseManager* shop = inAppPurchaseManager.get();
    const bool titles = TitleManager::Instance() != nullptr;

    float per = 0.0f;
    const int lv = SkillLv(static_cast<int>(CS::CriticalUp));
    if (lv == 1) per += 0.05f;
    else if (lv == 2) per += 0.1f;
    else if (lv == 3) per += 0.15f;
    per += 0.01f * static_cast<float>(EquipOption(Opt::Critical));
    if (shop && shop->haveDarkKnight0) per += 0.15f;
    if (art) per += art->amountCriChancePlusPer;
    if (titles) per += TitleBonus(static_cast<int>(TitleBonusType::CritChancePer));
    // Stored without a cap on purpose of use: ApplyCritical turns the part above 1 into the chance
    // of a second multiplier. Capping it here would disable that.
    criticalPer = per;

    // A critical hit does 1.5 times the damage before bonuses, and each bonus adds to that factor:
    // 0.2 more makes 1.7.
    float mul = 1.5f;
    if (shop && shop->haveDarkKnight1) mul += 0.2f;
    if (art) mul += art->amountCriDamagePlusPer;
    if (titles) mul += TitleBonus(static_cast<int>(TitleBonusType::CritDamagePer));
    criticalMul = mul;
}

void PlayerInfo::SetAmountEvasion() {
    // Evasion comes from equipment alone, one percent per point, and stops at 0.9, so 95 points
    // count as 90.
    evation = std::min(0.9f, 0.01f * static_cast<float>(EquipOption(Opt::Evasion)));
}

void PlayerInfo::SetAmountSkillDelayDown() {
    const ArtifactManager* art = artifactManager.get();
    const InAppPurchaseManager* shop = inAppPurchaseManager.get();
    float v = 0.05f * static_cast<float>(SkillLv(static_cast<int>(CS::DecreaseSkillDelay)));
    v += 0.01f * static_cast<float>(EquipOption(Opt::SkillDelay));
    if (art) v += art->amountCoolDownTimeMinusPer;
    if (shop && shop->haveGoldKnight1) v += 0.1f;
    if (TitleManager::Instance()) v += TitleBonus(static_cast<int>(TitleBonusType::SkillDelayDownPer));
    // Only the upper end is limited. The value is stored before the skill manager is told, so that
    // the new reduction is already in place during that call.
    skillDelayDown = std::min(v, 1.0f);
    if (SkillManager* sm = skillManager.get()) sm->SetDecreaseSkillDelay();
}

void PlayerInfo::SetAmountHpStealChancePer() {
    const ArtifactManager* art = artifactManager.get();
    const EquipmentManager* eq = equipmentManager.get();
    float v = 0.01f * static_cast<float>(EquipOption(Opt::HpStealChance));
    if (art) v += art->amountHpStealChancePlusPer;
    // The vampire trait adds 2.5 points of chance per count, on top of its overheal and bloodlust.
    if (eq) v += 0.025f * static_cast<float>(eq->vampire);
    const int steal = SkillLv(static_cast<int>(CS::StealHp));
    if (steal == 1) v += 0.05f;
    else if (steal == 2 || steal == 3) v += 0.1f;
    if (TitleManager::Instance()) v += TitleBonus(static_cast<int>(TitleBonusType::HpStealChancePer));
    hpStealChance = v;
}

void PlayerInfo::SetAmountHpStealPercent() {
    const ArtifactManager* art = artifactManager.get();
    const EquipmentManager* eq = equipmentManager.get();
    float v = LifestealRecoveryCurve::TraitFraction(SkillLv(static_cast<int>(CS::StealHp)));
    if (eq) v += 0.01f * eq->GetHpStealRecoveryPercent();
    const bool anyChance = EquipOption(Opt::HpStealChance) > 0 || (eq && eq->vampire > 0) ||
                           (art && art->amountHpStealChancePlusPer > 0.0f);
    // A chance to steal without any amount would restore nothing, so it is given at least 1%. The
    // artifact amount comes after this floor and adds to it: 0 with an artifact amount of 0.02
    // ends at 0.03.
    if (anyChance && v < 0.01f) v = 0.01f;
    if (art) v += art->amountHpStealAmountPlusPer;
    hpStealPercent = v;
}

void PlayerInfo::SetAmountMpStealChancePer() {
    const ArtifactManager* art = artifactManager.get();
    float v = 0.01f * static_cast<float>(EquipOption(Opt::MpStealChance));
    if (art) v += art->amountMpStealChancePlusPer;
    // Asks TitleManager directly, without the test for an instance that several other statistics
    // make first.
    v += TitleManager::Bonus(TitleBonusType::MpStealChancePer);
    mpStealChance = v;
}

void PlayerInfo::SetAmountMpStealPercent() {
    const ArtifactManager* art = artifactManager.get();
    const EquipmentManager* eq = equipmentManager.get();
    float v = eq ? 0.01f * eq->GetMpStealRecoveryPercent() : 0.0f;
    const bool anyChance = EquipOption(Opt::MpStealChance) > 0 || (art && art->amountMpStealChancePlusPer > 0.0f) ||
                           TitleManager::Bonus(TitleBonusType::MpStealChancePer) > 0.0f;
    // Same floor as for health, but the title chance counts as a source here and no artifact
    // amount is added afterwards.
    if (anyChance && v < 0.01f) v = 0.01f;
    mpStealPercent = v;
}

void PlayerInfo::SetBleedingProc() {
    const int up = SkillLv(static_cast<int>(CS::BleedingUp));
    const int bleeding = SkillLv(static_cast<int>(CS::Bleeding));
    float base = 0.0f;
    // Two durations are kept because a chance can come from equipment or artifacts alone. With no
    // skill, 8 equipment points give a chance of 0.08 and a duration of 3, while no chance at all
    // gives 0.
    int durationPositive = 3;
    int durationOther = 0;
    // BleedingUp takes the place of Bleeding, and the two are not added together. Bleeding counts
    // only while BleedingUp is at 0.
    if (up >= 2) {
        base = 0.1f;
        durationPositive = durationOther = 5;
    } else if (up == 1) {
        base = 0.07f;
        durationPositive = durationOther = 4;
    } else if (bleeding >= 1) {
        base = 0.04f;
        durationPositive = durationOther = 3;
    }
    float f = base + 0.01f * static_cast<float>(EquipOption(Opt::BleedingChance));
    if (const ArtifactManager* art = artifactManager.get()) f += art->amountBleedingChancePlusPer;
    // Only the chance is capped at 0.6. The duration below depends on whether the uncapped sum is
    // above 0.
    bleedingChance = std::min(f, 0.6f);
    bleedingDuration = f > 0.0f ? durationPositive : durationOther;
}

std::int32_t PlayerInfo::GetExecutionerCount() const {
    if (!equipmentManager) return 0;
    return ToInt32Saturated(EquipOption(Opt::Executioner));
}

void PlayerInfo::SetAmountDefence() {
    rt::BigInt d(EquipOption(Opt::Defence));
    // With no defence from equipment the result is zero, whatever the percentage bonuses, as they
    // only scale what is worn.
    if (d < rt::BigInt(1)) {
        amountDefence = rt::BigInt();
        return;
    }
    double mul = 1.0 + 0.03 * SkillLv(static_cast<int>(CS::DefencePerUp));
    if (const ArtifactManager* art = artifactManager.get()) mul += static_cast<double>(art->amountDefencePlusPer);
    if (TitleManager::Instance()) mul += static_cast<double>(TitleBonus(static_cast<int>(TitleBonusType::DefencePer)));
    amountDefence = Scale(d, mul);
}

void PlayerInfo::SetAmountDecreaseDamagePer() {
    float v = 0.0f;
    if (const ArtifactManager* art = artifactManager.get()) v += art->amountDecreaseDamagePlusPer;
    if (const EquipmentManager* eq = equipmentManager.get()) v += static_cast<float>(eq->decreaseDamagePer);
    // Capped just below 1, so the stored reduction never reaches the full damage.
    amountDecreaseDamagePer = std::min(v, 0.99f);
}

rt::BigInt PlayerInfo::ApplyFinalDamageBonuses(const rt::BigInt& damage, PlayerDamageElement element,
                                               bool targetWasBleeding) const {
    // Without equipment there are no set counts to apply, so the damage goes back unchanged.
    // Otherwise the counts of sets 0, 1 and 2 are passed on in that order.
    const EquipmentManager* eq = equipmentManager.get();
    if (!eq) return damage;
    return PlayerDamageModifiers::ApplyDemonSets(damage, element, targetWasBleeding, eq->GetDemonSetCount(0),
                                                 eq->GetDemonSetCount(1), eq->GetDemonSetCount(2));
}

void PlayerInfo::RecoverySet() {
    const ArtifactManager* art = artifactManager.get();

    // Recovery starts from 1 before any bonus. Level 2 and 14 equipment points give 1 + 25 + 14 =
    // 40, which a title bonus of 0.1 raises to 44.
    std::int64_t hp = 1;
    const int hpLv = SkillLv(static_cast<int>(CS::HpRecovery));
    if (hpLv == 1) hp += 10;
    else if (hpLv == 2) hp += 25;
    else if (hpLv == 3) hp += 50;
    hp += EquipOption(Opt::HpRecovery);
    if (art) hp += Nearest(static_cast<double>(art->amountHpRecoveryPlusValue));
    hpRecovery = NearestFloat((TitleManager::Bonus(TitleBonusType::HpRegenPer) + 1.0f) *
                              static_cast<float>(ToInt32Saturated(hp)));

    std::int64_t mp = 1;
    const int mpLv = SkillLv(static_cast<int>(CS::MpRecovery));
    if (mpLv == 1) mp += 5;
    else if (mpLv == 2) mp += 15;
    else if (mpLv == 3) mp += 30;
    mp += EquipOption(Opt::MpRecovery);
    if (art) mp += Nearest(static_cast<double>(art->amountMpRecoveryPlusValue));
    mpRecovery = NearestFloat((TitleManager::Bonus(TitleBonusType::MpRegenPer) + 1.0f) *
                              static_cast<float>(ToInt32Saturated(mp)));

    // The routine stops only when neither value recovers anything. recoveryOn keeps a second copy
    // from starting each time the statistics are recalculated.
    if (hpRecovery < 1 && mpRecovery < 1) {
        if (recoveryOn) {
            stopRoutine("RecoveryRoutine");
            recoveryOn = false;
        }
    } else if (!recoveryOn) {
        recoveryOn = true;
        startRoutine("RecoveryRoutine", RecoveryRoutine());
    }
}

rt::Routine PlayerInfo::RecoveryRoutine() {
    // Health and mana in turn, each every 3 s.
    recoveryOn = true;
    co_await rt::WaitForSeconds(1.5f);
    while (true) {
        // The amounts are read afresh each round, so changes made by RecoverySet take effect
        // without a restart. Health comes first after 1.5 s, then mana at 3 s, health at 4.5 s and
        // so on.
        if (hpRecovery > 0 && curHP < maxHP) RecoveryHP(hpRecovery, true);
        co_await rt::WaitForSeconds(1.5f);
        // Tested here because RecoveryMP itself would still show its effect with mana full.
        if (mpRecovery >= 1 && curMP < maxMP) RecoveryMP(mpRecovery, true);
        co_await rt::WaitForSeconds(1.5f);
    }
}

// Rebuilds the skill bonus from SetAmountPower as a whole percentage, leaving out the base of 1.
// Level 2, haveGoldKnight1 and 7 equipment points give "37%".
std::string PlayerInfo::GetSkillUpPer() const {
    std::int64_t n = 0;
    const int lv = SkillLv(static_cast<int>(CS::IncreaseSkillDamage));
    if (lv == 1) n = 5;
    else if (lv == 2) n = 10;
    else if (lv == 3) n = 20;
    if (const InAppPurchaseManager* shop = inAppPurchaseManager.get(); shop && shop->haveGoldKnight1) n += 20;
    if (const ArtifactManager* art = artifactManager.get(); art && art->amountMagicAttackPlusPer > 0.0f)
        n += Nearest(100.0 * static_cast<double>(art->amountMagicAttackPlusPer));
    n += EquipOption(Opt::SkillAtacck);
    n += Nearest(100.0 * static_cast<double>(TitleManager::Bonus(TitleBonusType::SkillDamagePer)));
    return std::to_string(n) + "%";
}

std::string PlayerInfo::GetEvasionString() const {
    // Rounds before formatting, so an evasion of 0.9 is shown as "90%" even if the float product
    // is slightly off.
    return rt::Format::number(NearestFloat(100.0f * evation), "N0") + "%";
}

}  // namespace game
