// The passive character-skill tree: 29 skills in three presets.
//
// Still partial: the skill kinds and their names, the groups of the skill tab, the level table
// and the free and spent points of the three presets, the current preset, and what the skill tab
// calls exist: the level query, the upgrade status (0 for every skill), the next level's cost
// (9999 for every skill, there is no cost table yet), upgrading a skill the status allows,
// refunding the current preset, switching presets, and the titles and descriptions (the base
// texts; no level is appended and no value is filled in). Everything lives in memory: the stored
// keys, the level maxima and prerequisites, validation, the skills' effects and the cloud
// re-read are not built yet, and LevelUpSetSkillPoint only counts its calls.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class PlayerInfo;

class CharSkillManager : public rt::Component {
public:
    enum class CharSkill : int {
        HpUp = 0,
        HpRecovery = 1,
        DamageUp = 2,
        CriticalUp = 3,
        AttackPowerUp = 4,
        SecondChance = 5,
        Resurrection = 6,
        AttackCountUp = 7,
        AttackDashUp = 8,
        HpDownDamageUp = 9,
        HpLessPerDamageUp = 10,
        BeAttackedDamageUp = 11,
        Bleeding = 12,
        BleedingUp = 13,
        StealHp = 14,
        Avenger = 15,
        MpUp = 16,
        MpRecovery = 17,
        DecreaseSkillMp = 18,
        IncreaseSkillDamage = 19,
        DecreaseSkillDelay = 20,
        SupportOrb = 21,
        ManaVestige = 22,
        ManaWave = 23,
        DamagePerUp = 24,
        DefencePerUp = 25,
        HpPerUp = 26,
        MpPerUp = 27,
        AllSkillUp = 28,
        End = 29,
    };

    static constexpr int charSkillTypeNum = 29;
    static constexpr int maxPresetNum = 3;
    // The highest skill value of each of the skill tab's four icon groups.
    static constexpr std::array<int, 4> skillArea{8, 15, 23, 28};
    // The string tables of the skills' titles and descriptions (keyed by the skill's name).
    static constexpr const char* kTitleTable = "MagicPassiveTitle";
    static constexpr const char* kContentsTable = "MagicPassiveContents";

    // The enumerator's name ("HpUp", ..., "AllSkillUp", "End"); empty for any other value.
    static std::string_view CharSkillName(CharSkill cs);
    // The value named `name` (the names above, "End" included); none for any other text.
    static std::optional<CharSkill> ParseCharSkill(std::string_view name);
    // The skill tab's group of skill `cs`: the first group whose bound is at least `cs`; -1 for a
    // value that is not a skill.
    static int GroupOf(int cs);

    // Level of `cs` in the current preset; 0 for a value that is not a skill.
    int GetCharSkillLv(CharSkill cs) const { return GetCharSkillLv(static_cast<int>(cs)); }
    int GetCharSkillLv(int cs) const {
        if (cs < 0 || cs >= charSkillTypeNum) return 0;
        if (nowCharSkillPreset < 0 || nowCharSkillPreset >= maxPresetNum) return 0;
        return charSkillLv[static_cast<std::size_t>(nowCharSkillPreset)][static_cast<std::size_t>(cs)];
    }

    // Whether skill `cs` can be raised: 0 at its highest level, 1 locked, 2 open without enough
    // points, 3 upgradable now. Without the tree every skill answers 0. Virtual so that a test
    // can answer it.
    virtual int CheckUpgradeSkillStatus(int /*cs*/) const { return 0; }
    // Points the next level of `cs` costs: 9999 for a value that is not a skill, and for every
    // skill while no cost table exists. Virtual so that a test can answer it.
    virtual int GetNeadsSkillPoint(int /*cs*/) const { return 9999; }
    // Free points of the current preset.
    int GetHaveCharSkillPoint() const;
    // Raises `cs` one level in the current preset when its status is 3 and its cost is within the
    // free points, moving the cost from the free to the spent points; false otherwise.
    bool UpgradeCharSkill(int cs);
    // Every skill of the current preset back to level 0; its spent points 0 and its free points
    // the player's level minus 1 (0 without a player).
    void ResetAllCharSkills();
    // Makes preset `n` (0 to 2) current; false, changing nothing, when it is current already or
    // outside 0 to 2.
    bool ChangePreset(int n);
    // The title of `cs` ("MagicPassiveTitle", key: its name); "???" for a value that is not a
    // skill. `viewLv` would append the preview level, which needs the level maxima: not yet.
    std::string GetCharSkillTitle(int cs, bool viewLv) const;
    // The description of `cs` ("MagicPassiveContents", key: its name); "???" for a value that
    // is not a skill.
    std::string GetCharSkillMent(int cs) const;

    // After a level-up: tops up the skill points of every preset.
    void LevelUpSetSkillPoint() { ++levelUpSkillPointCalls; }

    std::array<std::array<int, charSkillTypeNum>, maxPresetNum> charSkillLv{};
    // Free and spent points of each preset.
    std::array<int, maxPresetNum> haveCharSkillPoint{};
    std::array<int, maxPresetNum> useCharSkillPoint{};
    int nowCharSkillPreset = 0;
    int levelUpSkillPointCalls = 0;

private:
    bool ValidPreset() const { return nowCharSkillPreset >= 0 && nowCharSkillPreset < maxPresetNum; }
    rt::Ref<PlayerInfo> playerInfo;
};

}  // namespace game
