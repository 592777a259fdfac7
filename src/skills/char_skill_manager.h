// The passive character-skill tree: 29 skills in three presets.
//
// Still partial: only the skill kinds, the level table of the three presets, the current preset,
// the level query and the upgrade status (0 for every skill) exist; every level is 0 until the
// tree is built. Points, upgrades, the
// stored keys, validation, preset changes and the skill tab texts are not built yet, and
// LevelUpSetSkillPoint only counts its calls.
#pragma once

#include <array>

#include "platform/core/component.h"

namespace game {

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

    // After a level-up: tops up the skill points of every preset.
    void LevelUpSetSkillPoint() { ++levelUpSkillPointCalls; }

    std::array<std::array<int, charSkillTypeNum>, maxPresetNum> charSkillLv{};
    int nowCharSkillPreset = 0;
    int levelUpSkillPointCalls = 0;
};

}  // namespace game
