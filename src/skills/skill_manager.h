// The three weapon-skill slots fed by the equipped weapons.
//
// Still partial: only the level table, the slots' level indices, the cooldown reduction and the
// binding of the three HUD buttons (KeyboardSet) exist. The level table holds the single neutral
// factor 1 until the weapon-skill table is built; every slot's level index is 0, and no slot
// holds a skill, so the buttons keep their pictures. Casting, cooldowns, SetSkill,
// UnsetSkillAndEffects, AllResetSkillLevels and DisableSkills are not built yet, so
// StageChangeDisableSkills finds no active skill object to switch off, no slot has a cooldown
// (CheckSkillDelayZero is true) and UseSkill only counts the casts asked for (useSkillCount).
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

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

    // Damage factor per weapon-skill level index.
    static inline std::vector<float> skillLvMul{1.0f};

    // Level index of the weapon skill in slot 0..2; 0 for a slot outside them.
    int GetSkillFinalLvIndex(int slot) const {
        if (slot < 0 || slot >= 3) return 0;
        return finalLvIndex[static_cast<std::size_t>(slot)];
    }

    // True when weapon-skill slot `sk` (0..2) has no cooldown left; false outside the slots.
    bool CheckSkillDelayZero(int sk) const { return sk >= 0 && sk < 3; }
    // Casts the weapon skill of slot `sk` (0..2) with its own failure rules.
    void UseSkill(int sk) {
        if (sk >= 0 && sk < 3) ++useSkillCount[static_cast<std::size_t>(sk)];
    }

    // Re-reads the cooldown reduction from the player (at most 1).
    void SetDecreaseSkillDelay();
    // Binds the three weapon-skill buttons "WeaponSkillBt0".."2" under "Buttons" of the HUD's
    // "Pc" group (KeyboardChecker::isPC) or "Mob" group: their cooldown text "Text" (cleared) and
    // gauge "Gauge" (emptied). Called when the component is made and when the input mode
    // switches between keyboard and touch.
    void KeyboardSet();

    void awake() override { KeyboardSet(); }

    // Switches off every active skill object of the three weapon-skill slots (a stage change
    // leaves none running into the next floor). Virtual so that a test can record the call.
    virtual void StageChangeDisableSkills() {}

    std::array<int, 3> finalLvIndex{};
    std::array<int, 3> useSkillCount{};
    float decreaseSkillDelay = 0.0f;
    std::array<rt::Ref<rt::GameObject>, 3> skillBtObj{};
    std::array<rt::Ref<rt::Text>, 3> skillDelayTx{};
    std::array<rt::Ref<rt::Image>, 3> skillDelayImg{};

private:
    // The level table is data of the program: a scene reload keeps it.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("SkillManager", rt::StaticSpan::Program, skillLvMul);
};

}  // namespace game
