#include "skills/char_skill_manager.h"

#include <algorithm>

#include "hud/localization_manager.h"
#include "player/player_lookup.h"

namespace game {

namespace {

constexpr std::array<std::string_view, CharSkillManager::charSkillTypeNum + 1> kNames = {
    "HpUp",          "HpRecovery",        "DamageUp",           "CriticalUp",        "AttackPowerUp",
    "SecondChance",  "Resurrection",      "AttackCountUp",      "AttackDashUp",      "HpDownDamageUp",
    "HpLessPerDamageUp", "BeAttackedDamageUp", "Bleeding",      "BleedingUp",        "StealHp",
    "Avenger",       "MpUp",              "MpRecovery",         "DecreaseSkillMp",   "IncreaseSkillDamage",
    "DecreaseSkillDelay", "SupportOrb",   "ManaVestige",        "ManaWave",          "DamagePerUp",
    "DefencePerUp",  "HpPerUp",           "MpPerUp",            "AllSkillUp",        "End",
};

bool IsSkill(int cs) { return cs >= 0 && cs < CharSkillManager::charSkillTypeNum; }

}  // namespace

std::string_view CharSkillManager::CharSkillName(CharSkill cs) {
    const int v = static_cast<int>(cs);
    return v >= 0 && v <= charSkillTypeNum ? kNames[static_cast<std::size_t>(v)] : std::string_view{};
}

std::optional<CharSkillManager::CharSkill> CharSkillManager::ParseCharSkill(std::string_view name) {
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    return static_cast<CharSkill>(it - kNames.begin());
}

int CharSkillManager::GroupOf(int cs) {
    if (!IsSkill(cs)) return -1;
    for (std::size_t g = 0; g < skillArea.size(); ++g)
        if (skillArea[g] >= cs) return static_cast<int>(g);
    return -1;
}

int CharSkillManager::GetHaveCharSkillPoint() const {
    return ValidPreset() ? haveCharSkillPoint[static_cast<std::size_t>(nowCharSkillPreset)] : 0;
}

bool CharSkillManager::UpgradeCharSkill(int cs) {
    if (!IsSkill(cs) || !ValidPreset() || CheckUpgradeSkillStatus(cs) != 3) return false;
    const auto p = static_cast<std::size_t>(nowCharSkillPreset);
    const int cost = GetNeadsSkillPoint(cs);
    if (cost < 0 || cost > haveCharSkillPoint[p]) return false;
    haveCharSkillPoint[p] -= cost;
    useCharSkillPoint[p] += cost;
    ++charSkillLv[p][static_cast<std::size_t>(cs)];
    return true;
}

void CharSkillManager::ResetAllCharSkills() {
    if (!ValidPreset()) return;
    const auto p = static_cast<std::size_t>(nowCharSkillPreset);
    const PlayerInfo* player = FindPlayerInfo(scene(), playerInfo);
    charSkillLv[p].fill(0);
    useCharSkillPoint[p] = 0;
    haveCharSkillPoint[p] = player ? std::max(0, player->GetLevel() - 1) : 0;
}

bool CharSkillManager::ChangePreset(int n) {
    if (n < 0 || n >= maxPresetNum || n == nowCharSkillPreset) return false;
    nowCharSkillPreset = n;
    return true;
}

std::string CharSkillManager::GetCharSkillTitle(int cs, bool /*viewLv*/) const {
    if (!IsSkill(cs)) return "???";
    return LocalizationManager::GetLocalizedString(kTitleTable, kNames[static_cast<std::size_t>(cs)]);
}

std::string CharSkillManager::GetCharSkillMent(int cs) const {
    if (!IsSkill(cs)) return "???";
    return LocalizationManager::GetLocalizedString(kContentsTable, kNames[static_cast<std::size_t>(cs)]);
}

}  // namespace game
