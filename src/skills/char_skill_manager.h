// The passive character-skill tree: 29 skills bought with skill points, in three presets that each
// keep their own levels and points. Every preset gets one point per player level above 1.
//
// The tree lives in the protected store, written through on every change: "NowCharSkillPreset",
// "UseCharSkillPoint" + p and "HaveCharSkillPoint" + p (spent and free points of preset p) and the
// skill's name + "CharLv" + p (its level, e.g. "HpUpCharLv0"); the cloud record CharSkillDatas
// carries the same keys. At start (and after a cloud load, SetInfoWithCloud) every preset is
// validated: missing points are granted in memory; a preset whose numbers do not add up, or that
// holds a level outside its skill's range or a negative count (a damaged store or cloud copy), is
// refunded and written. Every change runs the skill's push (ResetCharSkillAbility): the player's
// numbers, the support orb, the mana-vestige pool or the weapon-skill levels.
//
// Shared references (the player's stats and controller, the managers on "GameManager") are handles
// looked up again once their target is gone, so a reloaded scene finds the new ones.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace game {

class CharController;
class EffectManager;
class NotifyManager;
class PlayerInfo;
class SkillManager;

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
    static constexpr int maxSkillLv = 10;
    static constexpr int skillAreaNum = 4;
    // The highest skill value of each of the skill tab's four icon groups.
    static constexpr std::array<int, skillAreaNum> skillArea{8, 15, 23, 28};
    // The string tables of the skills' titles and descriptions (keyed by the skill's name).
    static constexpr const char* kTitleTable = "MagicPassiveTitle";
    static constexpr const char* kContentsTable = "MagicPassiveContents";
    static constexpr const char* kPresetKey = "NowCharSkillPreset";
    // The percentage skills (24 to 27) go on past level 10 for this many points a level.
    static constexpr int kPerUpLevelCost = 3;
    // The cost a skill answers past level 10 when it cannot go on.
    static constexpr int kNoMoreLevelCost = 10000;
    // Points and titles answered for a value that is not a skill.
    static constexpr int kNotASkillCost = 9999;

    // Each skill's highest level (the End column 0).
    static const std::array<int, charSkillTypeNum + 1> skillMaxLv;
    // neadsSkillPoint[i][s]: the points skill s costs to go from level i to i + 1 (999 beyond the
    // skill's maximum and for End).
    static const std::array<std::array<int, charSkillTypeNum + 1>, maxSkillLv> neadsSkillPoint;

    // The enumerator's name ("HpUp", ..., "AllSkillUp", "End"); empty for any other value.
    static std::string_view CharSkillName(CharSkill cs);
    // The value named `name` (the names above, "End" included); none for any other text.
    static std::optional<CharSkill> ParseCharSkill(std::string_view name);
    // The skill tab's group of skill `cs`: the first group whose bound is at least `cs`; -1 for a
    // value that is not a skill.
    static int GroupOf(int cs);
    // The stored keys of preset p.
    static std::string LevelKey(int cs, int preset);
    static std::string UseKey(int preset);
    static std::string HaveKey(int preset);
    // The player level AllSkillUp needs to go on from `level` (0 to 9).
    static int AllSkillUpNeededPlayerLevel(int level);
    // The points that learning skill `cs` up to `level` has cost: the table's costs up to level
    // 10, 3 a level for skills 24 to 27 above it; none for a level out of the skill's range.
    static int LevelCostSum(int cs, int level);

    void awake() override;
    // Validates the three presets and runs the pushes of the current one; a frame later checks
    // the current preset once more.
    void start() override;

    // Level of `cs` in the current preset; 0 for a value that is not a skill.
    int GetCharSkillLv(CharSkill cs) const { return GetCharSkillLv(static_cast<int>(cs)); }
    int GetCharSkillLv(int cs) const {
        if (cs < 0 || cs >= charSkillTypeNum) return 0;
        if (!ValidPreset()) return 0;
        return charSkillLv[static_cast<std::size_t>(nowCharSkillPreset)][static_cast<std::size_t>(cs)];
    }

    // Whether skill `cs` can be raised: 0 at its highest level (or not a skill, or AllSkillUp
    // past level 2 below its player level), 1 locked, 2 open without enough points, 3 upgradable
    // now. Virtual so that a test of the skill tab can answer it.
    virtual int CheckUpgradeSkillStatus(int cs) const;
    // Points the next level of `cs` costs: the table's entry for its level; from level 10 on 3
    // for skills 24 to 27 and 10000 for the others; 9999 for a value that is not a skill.
    virtual int GetNeadsSkillPoint(int cs) const;
    // Whether `cs` is at its highest level (true for a value that is not a skill).
    bool SkillLevelIsMax(int cs) const;
    // Free points of the current preset.
    int GetHaveCharSkillPoint() const;
    int GetNowCharSkillPreset() const { return nowCharSkillPreset; }
    // Raises `cs` one level in the current preset when its status is 3, moving the cost from the
    // free to the spent points, writing the level and the points and running the push; false
    // otherwise.
    bool UpgradeCharSkill(int cs);
    // Refunds the whole current preset: spent 0, free the player level - 1, every learned skill
    // back to 0 with its push.
    void ResetAllCharSkills();
    // Makes preset `n` (0 to 2) current, refunding it when its numbers do not add up, and runs
    // the push of every skill; false, changing nothing, when it is current already or outside
    // 0 to 2.
    bool ChangePreset(int n);
    // After a level-up: every preset gets the points of the new level; the skill-point badge is
    // checked when its setting is on.
    void LevelUpSetSkillPoint();
    // Re-reads and validates the tree after a cloud load has written the stored keys back.
    void SetInfoWithCloud();

    // The title of `cs` ("MagicPassiveTitle", key: its name); with `viewLv` and a skill of more
    // than one level, the preview level appended (" I" .. " X", or " Lv." and the number for
    // skills 24 to 28). "???" for a value that is not a skill.
    std::string GetCharSkillTitle(int cs, bool viewLv) const;
    // The description of `cs` ("MagicPassiveContents", key: its name) with the preview level's
    // values in its placeholders; "???" for a value that is not a skill.
    std::string GetCharSkillMent(int cs) const;
    // The level that the title and the description show for `cs`.
    int PreviewLevel(int cs) const;

    // The player level (the player's, else the stored "PlayerLevel", at least 1).
    int PlayerLevel() const;

    std::array<std::array<int, charSkillTypeNum>, maxPresetNum> charSkillLv{};
    // Free, spent and total points of each preset, and the working cost sum of its levels.
    std::array<int, maxPresetNum> haveCharSkillPoint{};
    std::array<int, maxPresetNum> useCharSkillPoint{};
    std::array<int, maxPresetNum> amountCharSkillPoint{};
    std::array<int, maxPresetNum> charSkillLvSum{};
    int nowCharSkillPreset = 0;
    int levelUpSkillPointCalls = 0;

protected:
    // The push of skill `cs`: what a change of its level updates.
    virtual void ResetCharSkillAbility(int cs);
    // The skill-point badge's check (NotifyManager::CheckSkillPoint).
    virtual void CheckSkillPointBadge();

private:
    bool ValidPreset() const { return nowCharSkillPreset >= 0 && nowCharSkillPreset < maxPresetNum; }
    // Reads preset p from the store and validates it (refunding and writing it when damaged).
    void LoadAndValidatePreset(int p);
    // The cost sum of preset p's levels; false when a level is out of its skill's range.
    bool SumPreset(int p, int& sum) const;
    // Whether preset p's numbers add up for the current player level.
    bool PresetConsistent(int p);
    // Refunds preset p in memory and in the store; `pushCleared` runs the push of every skill it
    // clears, right after clearing it.
    void RefundPreset(int p, bool pushCleared = false);
    // The current preset once more: its pushes when it adds up, else a refund.
    void CheckCurrentPreset();
    void RunLearnedPushes();
    void WritePoints(int p);
    rt::Routine LateCheckRoutine();

    PlayerInfo* Player() const;
    CharController* Controller() const;

    mutable rt::Ref<PlayerInfo> playerInfo;
    mutable rt::Ref<CharController> charController;
    rt::Ref<EffectManager> effectManager;
    rt::Ref<SkillManager> skillManager;
    rt::Ref<NotifyManager> notifyManager;
};

}  // namespace game
