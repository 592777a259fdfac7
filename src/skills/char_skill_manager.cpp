/*
 * The skill tables near the top fix what a level costs and what must be learned first, and the
 * checks, purchases and preset validation all read them. Each preset keeps one balance: spent
 * points equal the cost sum of its levels, and spent plus free points equal the player level minus
 * one. A preset that breaks this balance is emptied and refunded. Purchases, refunds and preset
 * changes update memory and the protected store, then call ResetCharSkillAbility, which has the
 * player, controller or a manager recompute what the skill affects. Titles and descriptions use a
 * preview level, which can be one above the learned level.
 */
#include "skills/char_skill_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "effects/effect_manager.h"
#include "hud/localization_manager.h"
#include "hud/notify_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "player/lifesteal_recovery_curve.h"
#include "player/player_info.h"
#include "settings/environment_set.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using CS = CharSkillManager::CharSkill;
constexpr int kSkills = CharSkillManager::charSkillTypeNum;
// Marks table slots past a skill's maximum. It also ends up in neadsSkillPoint, so a maxed
// three-level skill answers 999 as its next cost.
constexpr int kX = 999;  // no such level

// Indexed by the enum value, so the order must follow CharSkill. The names are also part of the
// stored keys and the localization keys: renaming one would orphan saved levels and lose its
// texts.
constexpr std::array<std::string_view, kSkills + 1> kNames = {
    "HpUp",          "HpRecovery",        "DamageUp",           "CriticalUp",        "AttackPowerUp",
    "SecondChance",  "Resurrection",      "AttackCountUp",      "AttackDashUp",      "HpDownDamageUp",
    "HpLessPerDamageUp", "BeAttackedDamageUp", "Bleeding",      "BleedingUp",        "StealHp",
    "Avenger",       "MpUp",              "MpRecovery",         "DecreaseSkillMp",   "IncreaseSkillDamage",
    "DecreaseSkillDelay", "SupportOrb",   "ManaVestige",        "ManaWave",          "DamagePerUp",
    "DefencePerUp",  "HpPerUp",           "MpPerUp",            "AllSkillUp",        "End",
};

// Per skill: its highest level and its first three levels' costs (the skills of more levels
// repeat their one cost); which skills must be learned first (-1: none).
struct SkillRow {
    int max;
    // The third entry serves level 3 and every level after it, so DamagePerUp costs 3 at each step
    // and AllSkillUp 30.
    std::array<int, 3> cost;
    std::array<int, 2> needs;
};

// Rows are found by position, so each must stand at its enum value; the numbers in needs are enum
// values too. AttackPowerUp's {1, 3} means that HpRecovery and CriticalUp must both be learned.
constexpr std::array<SkillRow, kSkills> kRows = {{
    {3, {1, 2, 3}, {-1, -1}},   // HpUp
    {3, {1, 2, 3}, {0, -1}},    // HpRecovery
    {3, {1, 2, 3}, {-1, -1}},   // DamageUp
    {3, {1, 2, 3}, {2, -1}},    // CriticalUp
    {3, {3, 3, 3}, {1, 3}},     // AttackPowerUp
    {3, {4, 5, 6}, {4, -1}},    // SecondChance
    {1, {8, kX, kX}, {5, -1}},  // Resurrection
    {1, {5, kX, kX}, {4, -1}},  // AttackCountUp
    {1, {6, kX, kX}, {7, -1}},  // AttackDashUp
    {3, {1, 2, 3}, {-1, -1}},   // HpDownDamageUp
    {3, {1, 2, 3}, {9, -1}},    // HpLessPerDamageUp
    {3, {2, 3, 3}, {10, -1}},   // BeAttackedDamageUp
    {1, {4, kX, kX}, {11, -1}}, // Bleeding
    {2, {6, 6, kX}, {12, -1}},  // BleedingUp
    {3, {4, 7, 8}, {11, -1}},   // StealHp
    {3, {4, 5, 6}, {14, -1}},   // Avenger
    {3, {1, 2, 3}, {-1, -1}},   // MpUp
    {3, {1, 2, 3}, {16, -1}},   // MpRecovery
    {3, {1, 2, 3}, {-1, -1}},   // DecreaseSkillMp
    {3, {1, 2, 3}, {18, -1}},   // IncreaseSkillDamage
    {3, {2, 4, 4}, {17, 19}},   // DecreaseSkillDelay
    {1, {5, kX, kX}, {20, -1}}, // SupportOrb
    {2, {5, 5, kX}, {21, -1}},  // ManaVestige
    {1, {7, kX, kX}, {21, -1}}, // ManaWave
    {40, {3, 3, 3}, {-1, -1}},  // DamagePerUp
    {40, {3, 3, 3}, {-1, -1}},  // DefencePerUp
    {40, {3, 3, 3}, {-1, -1}},  // HpPerUp
    {40, {3, 3, 3}, {-1, -1}},  // MpPerUp
    {10, {30, 30, 30}, {-1, -1}},  // AllSkillUp
}};

// IsPerUp tests a plain range between these two bounds, so the four percentage skills must stay
// adjacent in the enum.
constexpr int kPerUpFirst = static_cast<int>(CS::DamagePerUp);
constexpr int kPerUpLast = static_cast<int>(CS::MpPerUp);
constexpr int kAllSkillUp = static_cast<int>(CS::AllSkillUp);
// Skills 24 to 27 and AllSkillUp open at this player level.
constexpr int kHighSkillPlayerLevel = 100;

bool IsSkill(int cs) { return cs >= 0 && cs < kSkills; }
bool IsPerUp(int cs) { return cs >= kPerUpFirst && cs <= kPerUpLast; }
// A negative value would wrap to a huge index, so the range has to be checked before an index goes
// through here.
std::size_t U(int v) { return static_cast<std::size_t>(v); }

std::string Roman(int l) {
    static constexpr std::array<const char*, 10> kRoman = {"I", "II", "III", "IV", "V",
                                                           "VI", "VII", "VIII", "IX", "X"};
    // The leading space is part of the result, so a level outside 1 to 10 leaves the title with no
    // trailing blank.
    return l >= 1 && l <= 10 ? std::string(" ") + kRoman[U(l - 1)] : std::string();
}

void ReplaceAll(std::string& text, std::string_view token, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the token is not
    // replaced again and the loop ends.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// Fills the placeholder (braced or bare) with `value`.
void Fill(std::string& text, std::string_view name, const std::string& value) {
    // The braced form goes first. Filling the bare name first would turn "{TARGET0}" into "{50}"
    // and leave the braces in the text.
    ReplaceAll(text, "{" + std::string(name) + "}", value);
    ReplaceAll(text, name, value);
}

// The word of level l among three fixed words; "?" for another level.
std::string Word(int l, const std::array<const char*, 3>& words) {
    // The words are strings because a skill can change unit between levels: HpUp shows "50", "120"
    // and then "10%".
    return l >= 1 && l <= 3 ? words[U(l - 1)] : "?";
}

// At most one decimal, without a trailing ".0".
std::string AtMostOneDecimal(double v) {
    char buf[32];
    // Rounding happens before formatting and takes halves away from zero, so 0.25 gives "0.3". A
    // whole result such as 2.96 is printed as "3.0" and then cut to "3".
    std::snprintf(buf, sizeof buf, "%.1f", std::round(v * 10.0) / 10.0);
    std::string s(buf);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

}  // namespace

// Built from kRows, which is constexpr and therefore ready before this initializer runs. The End
// column keeps the 0 of the empty array.
const std::array<int, CharSkillManager::charSkillTypeNum + 1> CharSkillManager::skillMaxLv = [] {
    std::array<int, charSkillTypeNum + 1> out{};
    for (int s = 0; s < kSkills; ++s) out[U(s)] = kRows[U(s)].max;
    return out;
}();

const std::array<std::array<int, CharSkillManager::charSkillTypeNum + 1>, CharSkillManager::maxSkillLv>
    CharSkillManager::neadsSkillPoint = [] {
        std::array<std::array<int, charSkillTypeNum + 1>, maxSkillLv> out{};
        for (int i = 0; i < maxSkillLv; ++i) {
            for (int s = 0; s <= kSkills; ++s) {
                int cost = kX;
                // Example: ManaVestige has two levels, so its column reads 5, 5 and then 999 for
                // the remaining eight entries. The End column has no row and stays at 999
                // throughout.
                if (s < kSkills && i < kRows[U(s)].max) cost = kRows[U(s)].cost[U(std::min(i, 2))];
                out[U(i)][U(s)] = cost;
            }
        }
        return out;
    }();

std::string_view CharSkillManager::CharSkillName(CharSkill cs) {
    const int v = static_cast<int>(cs);
    return v >= 0 && v <= charSkillTypeNum ? kNames[U(v)] : std::string_view{};
}

std::optional<CharSkillManager::CharSkill> CharSkillManager::ParseCharSkill(std::string_view name) {
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    // The position in kNames is the enum value, which holds as long as both lists share one order.
    return static_cast<CharSkill>(it - kNames.begin());
}

// Takes the first bound that is not below cs, so skillArea must stay ascending. With bounds 8, 15,
// 23 and 28, skill 8 falls in group 0 and skill 9 in group 1.
int CharSkillManager::GroupOf(int cs) {
    if (!IsSkill(cs)) return -1;
    for (std::size_t g = 0; g < skillArea.size(); ++g)
        if (skillArea[g] >= cs) return static_cast<int>(g);
    return -1;
}

std::string CharSkillManager::LevelKey(int cs, int preset) {
    // The clamp only keeps the index inside the table: a negative value yields the HpUp key and a
    // too large one the End key. Skill 16 in preset 2 gives "MpUpCharLv2".
    return std::string(kNames[U(std::clamp(cs, 0, kSkills))]) + "CharLv" + std::to_string(preset);
}
std::string CharSkillManager::UseKey(int preset) { return "UseCharSkillPoint" + std::to_string(preset); }
std::string CharSkillManager::HaveKey(int preset) { return "HaveCharSkillPoint" + std::to_string(preset); }

int CharSkillManager::AllSkillUpNeededPlayerLevel(int level) {
    if (level < 3) return kHighSkillPlayerLevel;
    // Levels 0 to 2 need player level 100. Going on from level 3 needs 300, from level 4 350, and
    // so on up to 600 from level 9, where the min stops the growth.
    return 300 + 50 * (std::min(level, 9) - 3);
}

// This sum is what a preset's spent points are compared with, so it has to agree with what
// UpgradeCharSkill charges. HpUp at level 3 gives 1 + 2 + 3 = 6.
int CharSkillManager::LevelCostSum(int cs, int level) {
    if (!IsSkill(cs) || level <= 0) return 0;
    if (level <= maxSkillLv && level <= skillMaxLv[U(cs)]) {
        int sum = 0;
        for (int i = 0; i < level; ++i) sum += neadsSkillPoint[U(i)][U(cs)];
        return sum;
    }
    // The table ends at level 10, but the percentage skills cost 3 at each level, so one product
    // covers the whole climb: level 12 gives 36.
    if (IsPerUp(cs) && level > maxSkillLv) return kPerUpLevelCost * level;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void CharSkillManager::awake() {
    // These lookups expect the managers on this component's own game object. Where a handle is
    // empty at its time of use, it is looked up again by the name "GameManager".
    effectManager = rt::Ref<EffectManager>(gameObject().getComponent<EffectManager>());
    skillManager = rt::Ref<SkillManager>(gameObject().getComponent<SkillManager>());
    notifyManager = rt::Ref<NotifyManager>(gameObject().getComponent<NotifyManager>());
}

void CharSkillManager::start() {
    nowCharSkillPreset = rt::SecurePrefs::getInt(kPresetKey, 0);
    if (!ValidPreset()) nowCharSkillPreset = 0;  // a damaged store: the first preset
    for (int p = 0; p < maxPresetNum; ++p) LoadAndValidatePreset(p);
    // Runs after the loads because it reads the validated levels of the current preset. Refunds
    // made during loading run no pushes themselves.
    RunLearnedPushes();
    startRoutine("LateCheckRoutine", LateCheckRoutine());
}

// Repeats the balance check one frame later. If PlayerLevel answers differently by then, the
// current preset no longer adds up and is refunded.
rt::Routine CharSkillManager::LateCheckRoutine() {
    co_await rt::NextFrame{};
    CheckCurrentPreset();
}

void CharSkillManager::SetInfoWithCloud() {
    // Opened before the loads so that the refunds they may write fall inside the scope.
    rt::SaveScope scope;
    for (int p = 0; p < maxPresetNum; ++p) LoadAndValidatePreset(p);
    nowCharSkillPreset = rt::SecurePrefs::getInt(kPresetKey, 0);
    if (!ValidPreset()) nowCharSkillPreset = 0;
    CheckCurrentPreset();
}

// ---------------------------------------------------------------------------------------------
// Lookups

PlayerInfo* CharSkillManager::Player() const {
    // The handle is cached in a mutable member, which lets const queries such as PlayerLevel
    // refresh it. The result can still be null, so callers test it.
    if (!playerInfo) playerInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    return playerInfo.get();
}

CharController* CharSkillManager::Controller() const {
    if (!charController) charController = rt::findComponent<CharController>(scene(), "Player");
    return charController.get();
}

// The points owed to a preset derive from this value. The live player wins over the stored level,
// and the floor of 1 keeps the owed points from going below 0.
int CharSkillManager::PlayerLevel() const {
    if (const PlayerInfo* p = Player()) return std::max(1, p->GetLevel());
    return std::max(1, rt::SecurePrefs::getInt("PlayerLevel", 1));
}

// ---------------------------------------------------------------------------------------------
// Validation

bool CharSkillManager::SumPreset(int p, int& sum) const {
    sum = 0;
    bool inRange = true;
    for (int s = 0; s < kSkills; ++s) {
        const int lv = charSkillLv[U(p)][U(s)];
        // A level below 0 or above the skill's maximum is never written by the game.
        if (lv < 0 || lv > skillMaxLv[U(s)]) inRange = false;
        // Adding goes on after a bad level. The caller then gets a sum too, but it means something
        // only when the result is true.
        sum += LevelCostSum(s, lv);
    }
    return inRange;
}

void CharSkillManager::LoadAndValidatePreset(int p) {
    const auto pi = U(p);
    useCharSkillPoint[pi] = rt::SecurePrefs::getInt(UseKey(p), 0);
    haveCharSkillPoint[pi] = rt::SecurePrefs::getInt(HaveKey(p), 0);
    for (int s = 0; s < kSkills; ++s) charSkillLv[pi][U(s)] = rt::SecurePrefs::getInt(LevelKey(s, p), 0);
    // Added as 64-bit, since two large stored counts could overflow an int.
    const long long total = static_cast<long long>(useCharSkillPoint[pi]) + haveCharSkillPoint[pi];
    int sum = 0;
    const bool inRange = SumPreset(p, sum);
    charSkillLvSum[pi] = sum;
    const int owed = PlayerLevel() - 1;
    const bool countsSound = useCharSkillPoint[pi] >= 0 && haveCharSkillPoint[pi] >= 0;
    // Out-of-range levels or negative counts cannot be repaired by granting points, so the preset
    // is refunded at once; RefundPreset sets all four totals itself.
    if (!inRange || !countsSound) {
        RefundPreset(p);
        return;
    }
    // The cap keeps an oversized total within int. Such a total then fails the player-level
    // comparison in PresetConsistent, before that method adds both counts as plain ints.
    amountCharSkillPoint[pi] = static_cast<int>(std::min<long long>(total, 1'000'000'000));
    // Only a shortfall is topped up, and only when the spent points match the levels. At player
    // level 12 with 6 spent and 3 free, 11 are owed, so the free points become 5. A total above
    // the owed points is left for the check below, which refunds it.
    if (useCharSkillPoint[pi] == sum && total < owed) {
        // Points of levels gained while the tree was not told: granted, written with the next change.
        haveCharSkillPoint[pi] = owed - useCharSkillPoint[pi];
        amountCharSkillPoint[pi] = owed;
    }
    if (!PresetConsistent(p)) RefundPreset(p);
}

// Not a pure check: it also refreshes charSkillLvSum. It works on the values in memory and does
// not read the store again.
bool CharSkillManager::PresetConsistent(int p) {
    const auto pi = U(p);
    int sum = 0;
    const bool inRange = SumPreset(p, sum);
    charSkillLvSum[pi] = sum;
    return inRange && useCharSkillPoint[pi] >= 0 && haveCharSkillPoint[pi] >= 0 &&
           PlayerLevel() == amountCharSkillPoint[pi] + 1 &&
           useCharSkillPoint[pi] + haveCharSkillPoint[pi] == amountCharSkillPoint[pi] && sum == useCharSkillPoint[pi];
}

// Callers that load presets leave pushCleared false, because the preset may not be the current one
// and the pushes read current levels. ResetAllCharSkills passes true, as it refunds the current
// preset.
void CharSkillManager::RefundPreset(int p, bool pushCleared) {
    const auto pi = U(p);
    const int owed = PlayerLevel() - 1;
    useCharSkillPoint[pi] = 0;
    haveCharSkillPoint[pi] = owed;
    amountCharSkillPoint[pi] = owed;
    charSkillLvSum[pi] = 0;
    WritePoints(p);
    for (int s = 0; s < kSkills; ++s) {
        // Any level not 0 (a negative one too) is cleared in the store.
        if (charSkillLv[pi][U(s)] == 0) continue;
        // The level is cleared before the push, so a GetCharSkillLv call made during the push
        // already sees 0.
        charSkillLv[pi][U(s)] = 0;
        rt::SecurePrefs::setInt(LevelKey(s, p), 0);
        if (pushCleared) ResetCharSkillAbility(s);
    }
}

void CharSkillManager::WritePoints(int p) {
    rt::SecurePrefs::setInt(UseKey(p), useCharSkillPoint[U(p)]);
    rt::SecurePrefs::setInt(HaveKey(p), haveCharSkillPoint[U(p)]);
}

void CharSkillManager::CheckCurrentPreset() {
    if (!ValidPreset()) return;
    if (PresetConsistent(nowCharSkillPreset)) RunLearnedPushes();
    else ResetAllCharSkills();
}

// Skills at level 0 are skipped. That fits a start, where nothing is applied yet, whereas
// ChangePreset has to push all skills.
void CharSkillManager::RunLearnedPushes() {
    for (int s = 0; s < kSkills; ++s)
        if (GetCharSkillLv(s) > 0) ResetCharSkillAbility(s);
}

// ---------------------------------------------------------------------------------------------
// Status, costs and changes

int CharSkillManager::GetHaveCharSkillPoint() const {
    return ValidPreset() ? haveCharSkillPoint[U(nowCharSkillPreset)] : 0;
}

bool CharSkillManager::SkillLevelIsMax(int cs) const {
    return !IsSkill(cs) || GetCharSkillLv(cs) >= skillMaxLv[U(cs)];
}

int CharSkillManager::GetNeadsSkillPoint(int cs) const {
    if (!IsSkill(cs)) return kNotASkillCost;
    // The table row is the level already reached: at level 1 the entry read is the cost of going
    // to level 2.
    const int lv = std::max(0, GetCharSkillLv(cs));
    if (lv < maxSkillLv) return neadsSkillPoint[U(lv)][U(cs)];
    return IsPerUp(cs) ? kPerUpLevelCost : kNoMoreLevelCost;
}

// The order of the tests decides the answer: the maximum comes first, then prerequisites, then
// player level, and points last. A skill that is both locked and unaffordable therefore reports 1,
// not 2.
int CharSkillManager::CheckUpgradeSkillStatus(int cs) const {
    if (!IsSkill(cs)) return 0;
    const int lv = GetCharSkillLv(cs);
    if (lv >= skillMaxLv[U(cs)]) return 0;
    for (const int need : kRows[U(cs)].needs)
        if (need >= 0 && GetCharSkillLv(need) < 1) return 1;
    if (IsPerUp(cs) && PlayerLevel() < kHighSkillPlayerLevel) return 1;
    if (cs == kAllSkillUp) {
        const int needed = AllSkillUpNeededPlayerLevel(lv);
        // The first three levels count as locked, while later ones count as finished for now. At
        // player level 250, AllSkillUp at level 3 needs 300 and answers 0.
        if (PlayerLevel() < needed) return lv < 3 ? 1 : 0;
    }
    const int free = GetHaveCharSkillPoint();
    if (lv < maxSkillLv) return free >= neadsSkillPoint[U(lv)][U(cs)] ? 3 : 2;
    if (IsPerUp(cs)) return free >= kPerUpLevelCost ? 3 : 2;
    return 3;
}

bool CharSkillManager::UpgradeCharSkill(int cs) {
    if (!IsSkill(cs) || !ValidPreset() || CheckUpgradeSkillStatus(cs) != 3) return false;
    const int p = nowCharSkillPreset;
    const auto pi = U(p);
    const int lv = GetCharSkillLv(cs);
    // Past level 10 only the percentage skills go on.
    if (lv >= maxSkillLv && !IsPerUp(cs)) return false;
    const int cost = GetNeadsSkillPoint(cs);
    if (cost < 0 || cost > haveCharSkillPoint[pi]) return false;
    rt::SaveScope scope;  // the points and the level: one commit
    // The cost moves between the two counts, so their total stays equal to the points owed, and
    // the level sum grows by the same amount. With 5 free and 1 spent on HpUp level 1, the next
    // level costs 2 and leaves 3 free, 3 spent and a sum of 3.
    haveCharSkillPoint[pi] -= cost;
    useCharSkillPoint[pi] += cost;
    charSkillLv[pi][U(cs)] = lv + 1;
    charSkillLvSum[pi] += cost;
    rt::SecurePrefs::setInt(LevelKey(cs, p), lv + 1);
    WritePoints(p);
    // Comes last because the push should find the new level already in memory.
    ResetCharSkillAbility(cs);
    return true;
}

void CharSkillManager::ResetAllCharSkills() {
    if (!ValidPreset()) return;
    rt::SaveScope scope;
    RefundPreset(nowCharSkillPreset, true);
}

bool CharSkillManager::ChangePreset(int n) {
    if (n < 0 || n >= maxPresetNum || n == nowCharSkillPreset) return false;
    rt::SaveScope scope;
    // Must be set before the check and the pushes, since ResetAllCharSkills and GetCharSkillLv
    // both work on the current preset.
    nowCharSkillPreset = n;
    rt::SecurePrefs::setInt(kPresetKey, n);
    if (!PresetConsistent(n)) ResetAllCharSkills();
    // Includes skills at level 0: one learned in the previous preset but not in this one must have
    // its effect recomputed too.
    for (int s = 0; s < kSkills; ++s) ResetCharSkillAbility(s);
    return true;
}

void CharSkillManager::LevelUpSetSkillPoint() {
    ++levelUpSkillPointCalls;
    rt::SaveScope scope;
    const int owed = PlayerLevel() - 1;
    for (int p = 0; p < maxPresetNum; ++p) {
        const auto pi = U(p);
        // Grants only the difference, so calling this twice for one level-up adds nothing the
        // second time, and a jump over several levels is covered. With 9 points recorded and
        // player level 12, 11 are owed and 2 are added.
        if (amountCharSkillPoint[pi] >= owed) continue;
        haveCharSkillPoint[pi] += owed - amountCharSkillPoint[pi];
        amountCharSkillPoint[pi] = owed;
        rt::SecurePrefs::setInt(HaveKey(p), haveCharSkillPoint[pi]);
    }
    if (EnvironmentSet::skillPointNotify() == 1) CheckSkillPointBadge();
}

void CharSkillManager::CheckSkillPointBadge() {
    if (!notifyManager) notifyManager = rt::findComponent<NotifyManager>(scene(), "GameManager");
    if (NotifyManager* n = notifyManager.get()) n->CheckSkillPoint();
}

// Nothing is passed to the targets but the request to recompute. A missing player, controller or
// manager simply skips the push.
void CharSkillManager::ResetCharSkillAbility(int cs) {
    PlayerInfo* p = Player();
    switch (static_cast<CS>(cs)) {
        case CS::HpUp:
        case CS::HpPerUp:
            if (p) p->SetChangedHp();
            break;
        case CS::HpRecovery:
        case CS::MpRecovery:
            if (p) p->RecoverySet();
            break;
        case CS::DamageUp:
        case CS::AttackPowerUp:
        case CS::IncreaseSkillDamage:
        case CS::DamagePerUp:
            if (p) p->SetAmountPower();
            break;
        case CS::CriticalUp:
            if (p) p->SetAmountCritical();
            break;
        case CS::SecondChance:
            if (p) p->SecondChanceSet();
            break;
        case CS::Resurrection:
            if (p) p->ResurrectionCharSkillSet();
            break;
        case CS::AttackCountUp:
            if (CharController* c = Controller()) c->SetMaxAttackStep();
            break;
        case CS::HpDownDamageUp:
            // This skill changes both attack power and health, so both are recomputed.
            if (p) {
                p->SetAmountPower();
                p->SetChangedHp();
            }
            break;
        case CS::HpLessPerDamageUp:
            if (p) p->SetHpLessPerDamageUpEffect();
            break;
        case CS::Bleeding:
        case CS::BleedingUp:
            if (p) p->SetBleedingProc();
            break;
        case CS::StealHp:
            if (p) {
                p->SetAmountHpStealChancePer();
                p->SetAmountHpStealPercent();
            }
            break;
        case CS::Avenger:
            if (p) p->SetBerserkerOn();
            break;
        case CS::MpUp:
        case CS::MpPerUp:
            if (p) p->SetChangedMp();
            break;
        case CS::DecreaseSkillMp:
            if (p) p->SetDecreaseSkillMp();
            break;
        case CS::DecreaseSkillDelay:
            if (p) p->SetAmountSkillDelayDown();
            break;
        case CS::SupportOrb:
            if (CharController* c = Controller()) c->SetManaOrb();
            break;
        case CS::ManaVestige:
            if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
            if (EffectManager* fx = effectManager.get()) fx->ResetCreateManaVestige();
            break;
        case CS::DefencePerUp:
            if (p) p->SetAmountDefence();
            break;
        case CS::AllSkillUp:
            if (!skillManager) skillManager = rt::findComponent<SkillManager>(scene(), "GameManager");
            if (SkillManager* sm = skillManager.get()) sm->AllResetSkillLevels();
            break;
        default:  // AttackDashUp, BeAttackedDamageUp, ManaWave: read where they act
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

int CharSkillManager::PreviewLevel(int cs) const {
    if (!IsSkill(cs)) return 0;
    const int lv = GetCharSkillLv(cs);
    const int max = skillMaxLv[U(cs)];
    // One-level skills show their single level whether learned or not.
    if (max == 1) return 1;
    if (lv >= max) return lv;
    const int free = GetHaveCharSkillPoint();
    // Only percentage skills get here, because the others are already at their maximum by level
    // 10.
    if (lv >= maxSkillLv) return free >= kPerUpLevelCost ? lv + 1 : lv;
    // Applies to learned skills only. An unlearned one previews level 1 even without the points,
    // so its description has real values instead of "?".
    if (lv > 0 && free < neadsSkillPoint[U(lv)][U(cs)]) return lv;
    // AllSkillUp previews the next level only when it can be bought now, so it can show level 0
    // while it is locked.
    if (cs == kAllSkillUp) return CheckUpgradeSkillStatus(cs) == 3 ? lv + 1 : lv;
    return lv + 1;
}

std::string CharSkillManager::GetCharSkillTitle(int cs, bool viewLv) const {
    if (!IsSkill(cs)) return "???";
    std::string title = LocalizationManager::GetLocalizedString(kTitleTable, kNames[U(cs)]);
    if (!viewLv || skillMaxLv[U(cs)] == 1) return title;
    const int l = PreviewLevel(cs);
    // Skills below 24 have at most three levels and take Roman numerals; the later ones go up to
    // 40, beyond what Roman covers.
    if (cs < kPerUpFirst) return title + Roman(l);
    return title + " Lv." + std::to_string(l);
}

std::string CharSkillManager::GetCharSkillMent(int cs) const {
    if (!IsSkill(cs)) return "???";
    std::string text = LocalizationManager::GetLocalizedString(kContentsTable, kNames[U(cs)]);
    const int l = PreviewLevel(cs);
    const std::string n = std::to_string(l);
    auto times = [l](int k) { return std::to_string(k * l); };
    auto fill2 = [&](const std::string& a, const std::string& b) {
        Fill(text, "TARGET0", a);
        // An empty second value leaves TARGET1 untouched in the text, so skills with one number
        // pass "".
        if (!b.empty()) Fill(text, "TARGET1", b);
    };
    // The numbers below are display text only. Changing one here does not change the skill's
    // effect, so both have to be kept in step.
    switch (static_cast<CS>(cs)) {
        case CS::HpUp: fill2(Word(l, {"50", "120", "10%"}), ""); break;
        case CS::HpRecovery: fill2(Word(l, {"10", "25", "50"}), ""); break;
        case CS::DamageUp: fill2(Word(l, {"2", "5", "5%"}), ""); break;
        case CS::CriticalUp: fill2(times(5), ""); break;
        case CS::AttackPowerUp: fill2(times(20), ""); break;
        case CS::SecondChance: fill2(times(2), ""); break;
        case CS::HpDownDamageUp: fill2(Word(l, {"40", "100", "20%"}), Word(l, {"4", "10", "10%"})); break;
        // Levels 1 to 3 give 10, 30 and 50 for the first value, and 5, 10 and 15 for the second.
        case CS::HpLessPerDamageUp: fill2(std::to_string(20 * l - 10), times(5)); break;
        case CS::BeAttackedDamageUp: fill2(times(10), ""); break;
        case CS::StealHp: {
            // The level 3 figure is computed from the recovery curve, so the text follows the
            // curve; the fraction is turned into a percentage first.
            const std::string third = AtMostOneDecimal(static_cast<double>(LifestealRecoveryCurve::TraitFraction(3)) * 100.0);
            fill2(Word(l, {"5", "10", "10"}), l == 3 ? third : Word(l, {"1", "1", "?"}));
            break;
        }
        case CS::Avenger: fill2(Word(l, {"500", "40", "3"}), Word(l, {"1.3", "1.6", "2"})); break;
        case CS::MpUp: fill2(Word(l, {"30", "70", "10%"}), ""); break;
        case CS::MpRecovery: fill2(Word(l, {"5", "15", "30"}), ""); break;
        case CS::DecreaseSkillMp: fill2(times(3), ""); break;
        case CS::IncreaseSkillDamage: fill2(Word(l, {"5", "10", "20"}), ""); break;
        case CS::DecreaseSkillDelay: fill2(times(5), ""); break;
        case CS::DamagePerUp:
        case CS::DefencePerUp:
        case CS::HpPerUp:
        case CS::MpPerUp: fill2(times(3), ""); break;
        // This text uses the braced token without a digit, so Fill with TARGET0 would not match
        // it. Levels 1 and 2 show 25 and 50.
        case CS::ManaVestige: ReplaceAll(text, "{TARGET}", times(25)); break;
        case CS::AllSkillUp: Fill(text, "TARGET0", n); break;
        default: break;
    }
    return text;
}

}  // namespace game
