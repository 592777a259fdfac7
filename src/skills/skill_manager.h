// The weapon skills: the fixed table of the 55 skills, the two level tables, and the three slots
// that the weapons worn in Weapon0, Weapon1 and Weapon2 fill; casting, cooldowns and the three
// HUD skill buttons.
//
// Slots. SetSkill(k) rebuilds slot k from EquipmentManager::GetWeaponSkill(k): the table's
// numbers, the level (character skill AllSkillUp + artifacts + equipment bonus of the element +
// weapon level / 10, clamped to the level tables), a full cooldown, and poolNum inactive copies
// of the skill's template (skillTemplateFolder + the skill's name with every "Up" removed) under
// "Effects". The skill value comes from an item record (a file or the cloud): a value outside
// 1..55 gives the empty slot and a log line, and every path is built from SkillNameText only.
// A missing template leaves an empty pool entry, which is never a free copy: such a slot shows its
// button greyed, starts no cooldown, and refuses every press ("Fail" and the fail sound).
//
// Casting. UseSkill(k) refuses, in this order, a dead player, an empty slot, a running cooldown,
// a busy body, sealed skills, no free copy, and too little mana (each refusal plays "Fail" on the
// button and the fail sound; only the mana test spends, and only on success). A cast hands the
// slot's skill power times its damage multiplier to the first inactive copy (SetAttack) and
// starts the cooldown. One routine "SkillDelayCounter" counts every slot down in game time (so a
// pause holds it), writes the countdown with one decimal only when the shown characters change
// (CooldownTextCache, no allocation per frame) and ends in the first frame all slots are ready.
// Death clears the live copies and the cooldowns (DisableSkills); a stage change only the copies.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class ArtifactManager;
class CharController;
class CharSkillManager;
class EffectManager;
class EquipmentManager;
class PlayerInfo;
class SkillBase;
class SoundEffectManager;

// base^0 .. base^(length - 1), each computed in double precision and stored as a float.
std::vector<float> SkillLevelPowerTable(double base, int length);
// The level tables as the game stores them: the rows whose values are fixed (the first five, 10,
// 49, 99 and 169) hold those values, every other row base^i as a float (each within 0.003 % of
// the power). Damage: base 1.06; mana: base 1.09.
std::vector<float> SkillDamageLevelTable();
std::vector<float> SkillManaLevelTable();

class SkillManager : public rt::Component {
public:
    // The weapon skills; the member names are the skills' identifiers (icon file names).
    enum class SkillName : std::int32_t {
        BigSwing = 1, Smash = 2, Geomgi = 3, ThreeTimesSlash = 4, DashAttack = 5,
        DashPushAttack = 6, DashLightning = 7, DashFire = 8, FireSlashJr = 9, FireSlash = 10, IceSlashJr = 11,
        IceSlash = 12, IceFlower = 13, FireFlower = 14, FireWave = 15, LightningDance = 16,
        LightningDanceJr = 17, BlueExcalibur = 18, YellowExcalibur = 19, RedExcalibur = 20, SunBall = 21,
        SpikeGround = 22, SpikeGroundJr = 23, LightningAttack = 24, LightningAttackJr = 25, IceSpear = 26,
        PowerGeomgi = 27, PowerSlash = 28, FireThreeTimesAttack = 29, MirrorAttack = 30,
        PurpleRandomAttack = 31, IceBlow = 32, FireSword = 33, LightningStorm = 34, IceGeomgi = 35,
        BloodGeomgi = 36, DashPushAttackUp = 37, SpikeGroundUp = 38, FireSlashUp = 39, IceSlashUp = 40,
        LightningAttackUp = 41, LightningDanceUp = 42, FireFlowerUp = 43, DashFireUp = 44, PowerSlashUp = 45,
        YellowExcaliburUp = 46, SunBallUp = 47, IceFlowerUp = 48, DashLightningUp = 49, MirrorAttackUp = 50,
        PullAndSlash = 51, ChristmasGeomgi = 52, PurpleWaveGeomgi = 53, ChThreeSlash = 54, RapidFlame = 55,
        End = 56,
    };
    // The identifier name of a weapon skill; empty for a value outside the enumeration (0 too).
    static constexpr std::string_view SkillNameText(SkillName s) {
        constexpr std::string_view kNames[] = {
            "", "BigSwing", "Smash", "Geomgi", "ThreeTimesSlash", "DashAttack", "DashPushAttack",
            "DashLightning", "DashFire", "FireSlashJr", "FireSlash", "IceSlashJr", "IceSlash", "IceFlower",
            "FireFlower", "FireWave", "LightningDance", "LightningDanceJr", "BlueExcalibur",
            "YellowExcalibur", "RedExcalibur", "SunBall", "SpikeGround", "SpikeGroundJr", "LightningAttack",
            "LightningAttackJr", "IceSpear", "PowerGeomgi", "PowerSlash", "FireThreeTimesAttack",
            "MirrorAttack", "PurpleRandomAttack", "IceBlow", "FireSword", "LightningStorm", "IceGeomgi",
            "BloodGeomgi", "DashPushAttackUp", "SpikeGroundUp", "FireSlashUp", "IceSlashUp",
            "LightningAttackUp", "LightningDanceUp", "FireFlowerUp", "DashFireUp", "PowerSlashUp",
            "YellowExcaliburUp", "SunBallUp", "IceFlowerUp", "DashLightningUp", "MirrorAttackUp",
            "PullAndSlash", "ChristmasGeomgi", "PurpleWaveGeomgi", "ChThreeSlash", "RapidFlame", "End",
        };
        const auto i = static_cast<std::int32_t>(s);
        return (i >= 0 && i < static_cast<std::int32_t>(std::size(kNames))) ? kNames[i] : std::string_view{};
    }
    // The name with every "Up" removed (the template, icon and text key of an "Up" skill are its
    // base skill's); empty for a value that is no skill.
    static std::string BaseSkillName(int sk);
    // 1..55: a skill of the table.
    static constexpr bool IsSkill(int sk) { return sk >= 1 && sk < static_cast<int>(SkillName::End); }

    static constexpr int skillMaxNum = 56;
    static constexpr int slotNum = 3;
    static constexpr int levelTableLength = 170;

    // One row of the skill table (row 0 all zero).
    struct SkillInfo {
        std::int32_t poolNum = 0;
        float delayBase = 0.0f;
        float damageMul = 0.0f;
        std::int32_t neadsMp = 0;
        std::int32_t attackCnt = 0;  // the maximum hit count the description shows
    };
    static const std::array<SkillInfo, skillMaxNum>& SkillTable();

    // Level tables: entry i is about 1.06^i (damage) and 1.09^i (mana), with the fixed rows of
    // SkillDamageLevelTable and SkillManaLevelTable (the descriptions read from them).
    static inline std::vector<float> skillLvMul = SkillDamageLevelTable();
    static inline std::vector<float> skillLvMpMul = SkillManaLevelTable();
    // The element index of the last cast (Fire 0, Ice 1, Lightning 2, Soul 3); -1 before any.
    static inline int LastSkillElementIndex = -1;
    // Where the skill templates are registered. Tests point it at their own templates.
    static inline std::string skillTemplateFolder = "Prefabs/Skill/";

    // One pooled copy of a slot's skill.
    struct Skill {
        rt::Ref<rt::GameObject> obj;
        rt::Ref<SkillBase> script;
    };
    struct SkillSet {
        std::optional<std::vector<Skill>> skills;  // none while the slot is unset
        std::int32_t skillPoolNum = 0;
        std::int32_t nowSkill = 0;
        std::int32_t nowSkillNum = 0;
        float skillDelayBase = 0.0f;
        float skillDelayCount = 0.0f;
        std::int32_t neadsMp = 0;
        float damageMul = 0.0f;
        std::int32_t finalLvIndex = 0;
    };

    // The countdown's characters: formats a value with one decimal into a reused buffer and says
    // whether the characters differ from the last ones it reported.
    class CooldownTextCache {
    public:
        CooldownTextCache() : formatBuffer(64), previousBuffer(64) {}
        // True, with the characters, only when the "F1" text of `value` differs from the last.
        bool TryGetChangedText(float value, const char*& characters, int& length);
        void Invalidate() { previousLength = -1; }

        std::vector<char> formatBuffer;
        std::vector<char> previousBuffer;
        int previousLength = -1;
    };

    // --- Slots ---
    // Refills slot `sk` (0..2) from the weapon now worn for it.
    void SetSkill(int sk);
    // Empties slot `sk`; with `imgSet` its button is refreshed (hidden). Nothing without a pool.
    void UnsetSkillAndEffects(int sk, bool imgSet);
    void ResetSkillLevels(int i);
    void AllResetSkillLevels();
    // Shows button `sk` with its skill's icon, or hides it for an empty slot.
    void SetSkillImage(int sk);
    int GetSkillFinalLvIndex(int slot) const {
        if (slot < 0 || slot >= slotNum) return 0;
        return skillSet[static_cast<std::size_t>(slot)].finalLvIndex;
    }
    bool GetSkillPossible(int n) const {
        return n >= 0 && n < slotNum && skillSet[static_cast<std::size_t>(n)].nowSkill > 0;
    }
    // Slot `sk` holds a skill whose behaviour exists (its pool has a copy to cast). A skill whose
    // behaviour does not exist yet keeps its button, greyed ("Mask/Img" dimmed and the button's
    // "Unusable" cover shown), takes no cooldown, and every press is refused like any refused cast.
    bool SkillUsable(int sk) const;
    // The tint of an unusable skill's icon.
    static constexpr float kUnusableIconShade = 0.45f;
    // `index` clamped to the valid level indices (the shorter level table).
    static int ClampSkillLevelIndex(int index);

    // --- What other screens ask about a skill ---
    // The display name ("Skill" table, an "Up" skill shows its base's name); "???" for no skill.
    std::string GetSkillName(int sk) const;
    // "Fire", "Ice", "Lightning" or "Soul" ("Soul" outside 7..55).
    static std::string_view GetSkillElemental(int sk);
    // "Fire" 0, "Ice" 1, "Lightning" 2, "Soul" 3, anything else -1.
    static int ElementStringToIndex(std::string_view el);
    // allSkUp plus the element's own count of the worn equipment (only allSkUp for no skill).
    int GetEquipmentSkUpWithElemental(int sk);
    // The description: attack percent, mana cost and base cooldown at level index `skillLv`.
    std::string GetSkillContents(int sk, int skillLv) const;

    // --- Casting and cooldowns ---
    void UseSkill(int slot);
    bool CheckSkillDelayZero(int sk) const {
        return sk >= 0 && sk < slotNum && skillSet[static_cast<std::size_t>(sk)].skillDelayCount <= 0.0001f;
    }
    // decreaseSkillDelay = the player's cooldown reduction (0..1); running cooldowns are cut to the
    // new full length, never lengthened.
    void SetDecreaseSkillDelay();
    float GetDecreaseSkillDelay() const { return decreaseSkillDelay; }
    // The death panel opened: every live copy off, every cooldown cleared (the pools stay).
    void DisableSkills();
    // A stage change: every live copy off; cooldowns go on. Virtual so that a test can record it.
    virtual void StageChangeDisableSkills();
    // Binds the three buttons "WeaponSkillBt0".."2" under "Canvas/NormalPanel/RightBottom/" +
    // ("Pc" with KeyboardChecker::isPC, else "Mob") + "/Buttons": "Text" cleared, "Gauge" emptied,
    // the button shown or hidden for its slot.
    void KeyboardSet();

    void awake() override;
    // Deactivation ends the counter routine: its running flag goes off with it.
    void onDisable() override { skillDelayCounterOn = false; }

    std::array<SkillSet, slotNum> skillSet{};
    float decreaseSkillDelay = 0.0f;
    bool skillDelayCounterOn = false;
    std::array<rt::Ref<rt::GameObject>, slotNum> skillBtObj{};
    std::array<rt::Ref<rt::Text>, slotNum> skillDelayTx{};
    std::array<rt::Ref<rt::Image>, slotNum> skillDelayImg{};
    std::array<CooldownTextCache, slotNum> skillDelayTextCaches{};
    // Countdown texts written to each button (a write happens only when its characters change).
    std::array<int, slotNum> skillDelayTextWrites{};

private:
    float FullDelay(const SkillSet& s) const { return s.skillDelayBase * (1.0f - decreaseSkillDelay); }
    // After a cast or a refill: shows the full cooldown and starts the counter unless it runs.
    void StartCooldownView(int sk);
    void Fail(int slot);
    // The first inactive copy of the slot that has an object and a behaviour; -1 when none.
    int FreeCopy(const SkillSet& s) const;
    void SetSkillDelayText(int slot, float value);
    void ClearSkillDelayText(int slot);
    void SetGauge(int slot, float fill);
    rt::Routine SkillDelayCounter();

    rt::GameObject* EffectParent();
    EquipmentManager* Equipment();
    EffectManager* Effects();
    ArtifactManager* Artifacts();
    CharSkillManager* CharSkills();
    PlayerInfo* Player();
    CharController* Controller();
    SoundEffectManager* Sounds();

    rt::Ref<rt::GameObject> effectParent;
    rt::Ref<EquipmentManager> equipmentManager;
    rt::Ref<EffectManager> effectManager;
    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<CharSkillManager> charSkillManager;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<CharController> charController;
    rt::Ref<SoundEffectManager> soundEffectManager;

    // The level tables, the last cast's element and the template folder are data of the program:
    // a scene reload keeps them.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("SkillManager", rt::StaticSpan::Program, skillLvMul, skillLvMpMul,
                               LastSkillElementIndex, skillTemplateFolder);
};

}  // namespace game
