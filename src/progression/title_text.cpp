/*
 * Builds the strings and colours that describe a title from its definition, its star count and the
 * progress values the manager reports. Lookups in the "Titles" table go through Loc, which turns a
 * failed or unusable lookup into the caller's fallback, so a missing table entry still yields
 * text. Callers pass an empty fallback when they want to detect a miss and try another source, as
 * Name and Hint do. The replaceable lookup function is the one piece of mutable state, and Raw
 * reads it on each call, so a change takes effect with the next text requested.
 */
#include "progression/title_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "hud/localization_manager.h"
#include "platform/data/format.h"
#include "platform/text/localization.h"
#include "progression/title/title_database.h"
#include "progression/title_manager.h"

namespace game {
namespace {

// Holds the replacement lookup in a function-local static, so it is constructed on first use and
// does not depend on the initialisation order of other files. It starts empty, which Raw reads as
// "use the game's lookup".
TitleText::Lookup& CustomLookup() {
    static TitleText::Lookup lookup;
    return lookup;
}

// One bonus type with its string-table key and the text shown when that key gives nothing usable.
// BonusLabel and ShownTextKeys read the same rows, so a new row is both displayed and checked.
struct BonusLabelRow {
    TitleBonusType type;
    const char* key;
    const char* fallback;
};

// MpStealChancePer is not here: its label lives in "Informations".
constexpr BonusLabelRow kBonusLabels[] = {
    {TitleBonusType::AttackPer, "Title_B_Attack", "공격력"},
    {TitleBonusType::DefencePer, "Title_B_Defence", "방어력"},
    {TitleBonusType::HpPer, "Title_B_Hp", "최대 체력"},
    {TitleBonusType::MpPer, "Title_B_Mp", "최대 마나"},
    {TitleBonusType::HpRegenPer, "Title_B_HpRegen", "체력 재생"},
    {TitleBonusType::MpRegenPer, "Title_B_MpRegen", "마나 재생"},
    {TitleBonusType::ExpPer, "Title_B_Exp", "경험치"},
    {TitleBonusType::GoldPer, "Title_B_Gold", "골드"},
    {TitleBonusType::DropPer, "Title_B_Drop", "드랍률"},
    {TitleBonusType::MoveSpeedPer, "Title_B_MoveSpeed", "이동속도"},
    {TitleBonusType::CritChancePer, "Title_B_CritChance", "치명타 확률"},
    {TitleBonusType::CritDamagePer, "Title_B_CritDamage", "치명타 피해"},
    {TitleBonusType::AllAttributeDamagePer, "Title_B_AllAttr", "모든 속성 피해"},
    {TitleBonusType::FireDamagePer, "Title_B_Fire", "화염 마법 피해"},
    {TitleBonusType::IceDamagePer, "Title_B_Ice", "얼음 마법 피해"},
    {TitleBonusType::LightningDamagePer, "Title_B_Lightning", "전기 마법 피해"},
    {TitleBonusType::SoulDamagePer, "Title_B_Soul", "일반 마법 피해"},
    {TitleBonusType::SkillDamagePer, "Title_B_Skill", "스킬 피해"},
    {TitleBonusType::NormalAttackDamagePer, "Title_B_NormalAtk", "강타 피해"},
    {TitleBonusType::HpStealChancePer, "Title_B_HpSteal", "흡혈 확률"},
    {TitleBonusType::SkillDelayDownPer, "Title_B_SkillDelay", "재사용 감소"},
    {TitleBonusType::ReviveOnDeath, "Title_B_Revive", "부활 확률"},
    {TitleBonusType::ExecutionThresholdHp, "Title_B_Execute", "처형 임계 HP"},
    {TitleBonusType::SlimeDungeonExpPer, "Title_B_SlimeExp", "슬라임 던전 경험치"},
    {TitleBonusType::DarkShopExtraDiscountPer, "Title_B_DarkShop", "암상인 할인"},
    {TitleBonusType::OtherWorldDungeonGoldPer, "Title_B_OtherGold", "증표 던전 골드"},
    {TitleBonusType::TreasureChestBonusItem, "Title_B_Chest", "보물상자 보상"},
};

// The MP steal label's own table and key, with a built-in text like the other labels.
constexpr const char* kMpStealTable = "Informations";
constexpr const char* kMpStealKey = "MpStealChance";
constexpr const char* kMpStealFallback = "마나 흡수 확률";

// One unlock condition with its hint. Hint and ShownTextKeys both append the name to
// "Title_Hint_", so changing a name here changes the key that must exist in the string table.
struct HintRow {
    TitleCondition condition;
    const char* name;  // completes the key "Title_Hint_"
    const char* fallback;
};

// Hint scans this table from the top and takes the first row whose condition matches. A condition
// without a row gets the generic "Title_Locked" text instead.
constexpr HintRow kHints[] = {
    {TitleCondition::PlayTimeMinutes, "PlayTimeMinutes", "플레이 시간"},
    {TitleCondition::KilledMonster, "KilledMonster", "몬스터 처치"},
    {TitleCondition::GoldEarnedTotal, "GoldEarnedTotal", "골드 획득"},
    {TitleCondition::SpecialLegendaryCount, "SpecialLegendaryCount", "특성 전설 장비 보유"},
    {TitleCondition::DifficultyTier, "DifficultyTier", "높은 난이도 클리어"},
    {TitleCondition::FirstStepProgress, "FirstStepProgress", "탑 보스 처치"},
    {TitleCondition::ArtifactCollectedTypes, "ArtifactCollectedTypes", "유물 종류 수집"},
    {TitleCondition::PlayerLevel, "PlayerLevel", "캐릭터 레벨"},
    {TitleCondition::MaxMP, "MaxMP", "최대 마나"},
    {TitleCondition::FireDamagePercent, "FireDamagePercent", "화염 마법 피해 수치"},
    {TitleCondition::IceDamagePercent, "IceDamagePercent", "얼음 마법 피해 수치"},
    {TitleCondition::LightningDamagePercent, "LightningDamagePercent", "전기 마법 피해 수치"},
    {TitleCondition::NormalDamagePercent, "NormalDamagePercent", "일반 마법 피해 수치"},
    {TitleCondition::MoveSpeedMul, "MoveSpeedMul", "이동 속도"},
    {TitleCondition::RebornCount, "RebornCount", "부활 횟수"},
    {TitleCondition::DeathCount, "DeathCount", "사망 횟수"},
    {TitleCondition::SkillUsed, "SkillUsed", "스킬 사용"},
    {TitleCondition::TreasureChestBroken, "TreasureChestBroken", "보물상자 개봉"},
    {TitleCondition::SlimeDungeonKilled, "SlimeDungeonKilled", "슬라임 던전 처치"},
    {TitleCondition::BossKilledFast30s, "BossKilledFast30s", "보스 빠른 처치 (30/15/5초)"},
    {TitleCondition::NoDamageClearCount, "NoDamageClearCount", "무피해 클리어"},
    {TitleCondition::MeditationSeconds, "MeditationSeconds", "마을 체류"},
    {TitleCondition::OtherWorldDungeonCleared, "OtherWorldDungeonCleared", "증표 던전 클리어"},
    {TitleCondition::DarkShopPurchaseCount, "DarkShopPurchaseCount", "암시장 구매"},
    {TitleCondition::NormalAttackBossKill, "NormalAttackBossKill", "일반 공격으로 보스 처치"},
    {TitleCondition::SecretRoomFound, "SecretRoomFound", "비밀방 발견"},
    {TitleCondition::NpcDialogueSeenCount, "NpcDialogueSeenCount", "NPC 대화"},
    {TitleCondition::AncientRoomVisited, "AncientRoomVisited", "고대의 방 방문"},
    {TitleCondition::GoddessTokenAllOwned, "GoddessTokenAllOwned", "여신의 증표 모두 수집"},
    {TitleCondition::FirstLegendaryFound, "FirstLegendaryFound", "전설 장비 첫 발견"},
    {TitleCondition::DawnLogin, "DawnLogin", "새벽 4~5시 접속"},
    {TitleCondition::NoTitleEquippedHours, "NoTitleEquippedHours", "칭호 미장착 플레이"},
    {TitleCondition::DemonBossDefeated, "DemonBossDefeated", "마계 보스 처치 (신화)"},
    {TitleCondition::AlwaysTrue, "AlwaysTrue", "게임 시작"},
    {TitleCondition::ChallengeCleared, "ChallengeCleared", "도전 난이도 클리어"},
    {TitleCondition::MythicCleared, "MythicCleared", "신화 난이도 클리어"},
    {TitleCondition::VillageReturned, "VillageReturned", "마을 귀환"},
    {TitleCondition::AnyBossKilled, "AnyBossKilled", "보스 처치"},
    {TitleCondition::FlameSkillBossKill, "FlameSkillBossKill", "화염 스킬로 보스 처치"},
    {TitleCondition::FrostSkillBossKill, "FrostSkillBossKill", "빙결 스킬로 보스 처치"},
    {TitleCondition::LightningSkillBossKill, "LightningSkillBossKill", "번개 스킬로 보스 처치"},
    {TitleCondition::SoulSkillBossKill, "SoulSkillBossKill", "일반 스킬로 보스 처치"},
    {TitleCondition::DemonBossesUnlocked, "DemonBossesUnlocked", "마계 보스 다수 처치"},
};

// A lookup can report a missing entry as ordinary text beginning with "No translation", so a
// non-empty result alone does not prove that a translation was found.
bool Unusable(std::string_view text) {
    return text.empty() || text.starts_with("No translation");
}

}  // namespace

// These keys are written out by hand because they are passed to Loc as literals; a new literal key
// has to be added here as well. The bonus and hint keys are derived from their tables below. The
// MP steal key is left out because it belongs to another table.
std::vector<std::string> TitleText::ShownTextKeys() {
    std::vector<std::string> keys = {"Title_Cat_Journey", "Title_Cat_Training", "Title_Cat_Special", "Title_Cat_Hidden",
                                     "Title_Cat_Demon", "Title_Effect_None", "Title_Locked", "Title_Btn_List",
                                     "Title_Btn_Equip", "Title_Btn_Unequip", "Title_Btn_Locked", "Title_Tab_All",
                                     "Title_Label_Effect", "Title_Label_Condition", "Title_Label_Progress",
                                     "Title_Equipped_Label", "Title_NoneEquipped", "Title_Celebrate_Get",
                                     "Title_Celebrate_Up", "Title_Celebrate_Congrats"};
    for (const BonusLabelRow& row : kBonusLabels) keys.emplace_back(row.key);
    for (const HintRow& row : kHints) keys.push_back(std::string("Title_Hint_") + row.name);
    return keys;
}

void TitleText::SetLookup(Lookup lookup) { CustomLookup() = std::move(lookup); }

std::string TitleText::Raw(std::string_view table, std::string_view key) {
    // Exceptions from either lookup pass through here; Loc and BonusLabel catch those derived from
    // std::exception and use their fallback.
    if (CustomLookup()) return CustomLookup()(table, key);
    return LocalizationManager::GetLocalizedString(table, key);
}

std::string TitleText::Loc(std::string_view key, std::string_view fallback) {
    std::string text;
    try {
        text = Raw(kTable, key);
    } catch (const std::exception&) {
        text.clear();
    }
    return Unusable(text) ? std::string(fallback) : text;
}

std::string TitleText::Name(const TitleDefinition& def) {
    // The empty fallback makes a missing translation visible as an empty string, which lets the
    // next two sources be tried in turn.
    std::string name = Loc(def.nameKey, "");
    if (!name.empty()) return name;
    if (!def.fallbackName.empty()) return def.fallbackName;
    return TitleDatabase::IdName(def.id);
}

std::string TitleText::CatName(TitleCategory category) {
    switch (category) {
    case TitleCategory::Journey: return Loc("Title_Cat_Journey", "여정");
    case TitleCategory::Training: return Loc("Title_Cat_Training", "수련");
    case TitleCategory::Special: return Loc("Title_Cat_Special", "특수");
    case TitleCategory::Hidden: return Loc("Title_Cat_Hidden", "히든");
    case TitleCategory::DemonRealm: return Loc("Title_Cat_Demon", "마계");
    }
    // Reached for a value outside the listed categories. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a category is added.
    return {};
}

rt::Color TitleText::CatColor(TitleCategory category) {
    switch (category) {
    case TitleCategory::Journey: return {0.55f, 0.8f, 1.0f, 1.0f};
    case TitleCategory::Training: return {0.6f, 0.95f, 0.7f, 1.0f};
    case TitleCategory::Special: return {1.0f, 0.82f, 0.45f, 1.0f};
    case TitleCategory::Hidden: return {0.82f, 0.66f, 1.0f, 1.0f};
    case TitleCategory::DemonRealm: return {1.0f, 0.5f, 0.5f, 1.0f};
    }
    return rt::Color::white();
}

// The stars are appended as strings because each one takes several bytes in UTF-8, so the result's
// size() is not its number of symbols. With three tiers, 2 gives "★★☆", values above 3 give three
// full stars and negative values three empty ones. With oneOnly, any count from 1 up gives a
// single "★".
std::string TitleText::Stars(int stars, bool oneOnly) {
    static constexpr std::string_view kFull = "★";
    static constexpr std::string_view kEmpty = "☆";
    if (oneOnly) return std::string(stars < 1 ? kEmpty : kFull);
    std::string s;
    for (int i = 0; i < 3; ++i) s += i < stars ? kFull : kEmpty;
    return s;
}

std::string TitleText::BonusLabel(TitleBonusType type) {
    // Loc is tied to the "Titles" table, so this label repeats its handling of exceptions and
    // unusable text around a direct Raw call.
    if (type == TitleBonusType::MpStealChancePer) {
        std::string text;
        try {
            text = Raw(kMpStealTable, kMpStealKey);
        } catch (const std::exception&) {
            text.clear();
        }
        return Unusable(text) ? std::string(kMpStealFallback) : text;
    }
    for (const BonusLabelRow& row : kBonusLabels) {
        if (row.type == type) return Loc(row.key, row.fallback);
    }
    return {};
}

// Takes most values as fractions and shows them as percentages: 0.06 becomes p = 6 and ends in
// "+6%". The label comes from BonusLabel, so it is already localised when the number is attached.
std::string TitleText::BonusText(TitleBonusType type, double value) {
    if (type == TitleBonusType::None) return {};
    const std::string label = BonusLabel(type);
    const double p = value * 100.0;
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    auto nearest = [](double x) { return static_cast<std::int64_t>(std::nearbyint(x)); };
    switch (type) {
    case TitleBonusType::HpStealChancePer:
    case TitleBonusType::MpStealChancePer:
        // Steal chances can be smaller than one percent, so decimals are kept: 0.005 shows as
        // "+0.5%", where the whole-number format would show 0.
        return label + " +" + rt::Format::number(p, "0.##") + "%";
    case TitleBonusType::ExecutionThresholdHp:
        // A threshold is a level rather than an increase, so it carries no plus sign: 0.1 shows as
        // "10%".
        return label + " " + rt::Format::number(nearest(p), "0") + "%";
    case TitleBonusType::TreasureChestBonusItem:
        // This value is a count, so it is rounded directly without the factor of 100, and no
        // percent sign follows: 1 shows as "+1".
        return label + " +" + rt::Format::number(nearest(value), "0");
    default:
        return label + " +" + rt::Format::number(nearest(p), "0") + "%";
    }
}

std::string TitleText::EffectSummary(const TitleDefinition& def, int stars) {
    // Raising the star count to at least 1 gives a locked title its first-star multiplier. The
    // same multiplier then scales both the main and the sub bonus.
    const double m = TitleManager::GetStageMultiplier(std::max(stars, 1), def.stageOneOnly);
    std::string text = BonusText(def.mainBonus, m * def.mainValue);
    if (def.subBonus != TitleBonusType::None) {
        const std::string sub = BonusText(def.subBonus, m * def.subValue);
        if (!sub.empty()) text += "   " + sub;
    }
    // Text is still empty here when neither bonus produced a line, for example when both types are
    // None.
    if (text.empty()) text = Loc("Title_Effect_None", "특수 효과");
    return text;
}

std::string TitleText::ProgressText(TitleManager* manager, const TitleDefinition& def) {
    if (manager == nullptr) return {};
    std::int64_t need = 0;
    int nextStar = 0;
    if (manager->TryGetNextThreshold(def, need, nextStar)) {
        // Progress beyond the threshold is capped, so 3,200 toward 3,000 reads "3,000 / 3,000",
        // and a negative value reads 0. The inner max keeps the upper bound at 0 or more, because
        // std::clamp has undefined behaviour when the upper bound is below the lower one.
        const std::int64_t cur = std::clamp<std::int64_t>(manager->GetCurrentProgressValue(def), 0, std::max<std::int64_t>(need, 0));
        return rt::Format::number(cur, "N0") + " / " + rt::Format::number(need, "N0");
    }
    // With no next threshold the last one stands on both sides, whatever the current value is. An
    // empty threshold list gives "0 / 0" and avoids calling back() on an empty container.
    const std::int64_t last = def.thresholds.empty() ? 0 : def.thresholds.back();
    const std::string n = rt::Format::number(last, "N0");
    return n + " / " + n;
}

std::string TitleText::Hint(const TitleDefinition& def) {
    // A description in the string table takes precedence; the condition's shared hint is used only
    // when that lookup comes back empty.
    std::string desc = Loc(def.descKey, "");
    if (!desc.empty()) return desc;
    for (const HintRow& row : kHints) {
        if (row.condition == def.condition) return Loc(std::string("Title_Hint_") + row.name, row.fallback);
    }
    return Loc("Title_Locked", "조건 달성");
}

// Decides whether the condition may be shown. Missing arguments, an unlocked title, no further
// threshold and a threshold below 1 all count as revealed, so the text is hidden only when there
// is measurable progress still to make.
bool TitleText::IsHintRevealed(TitleManager* manager, const TitleDefinition* def) {
    if (manager == nullptr || def == nullptr) return true;
    if (manager->IsUnlocked(def->id)) return true;
    std::int64_t need = 0;
    int nextStar = 0;
    if (!manager->TryGetNextThreshold(*def, need, nextStar)) return true;
    if (need < 1) return true;
    // Comparing as doubles keeps the half exact for odd thresholds: with need = 5 the limit is
    // 2.5, so a value of 2 stays hidden and 3 reveals the hint. Reaching the limit exactly is
    // enough, as 50 of 100 is.
    return static_cast<double>(need) * kHintRevealRatio <= static_cast<double>(manager->GetCurrentProgressValue(*def));
}

std::string TitleText::HintOrHidden(TitleManager* manager, const TitleDefinition& def) {
    return IsHintRevealed(manager, &def) ? Hint(def) : std::string(kHiddenHint);
}

}  // namespace game
