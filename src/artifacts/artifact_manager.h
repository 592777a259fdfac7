// The 103 collectible artifacts and the summed bonuses of their levels.
//
// Still partial: only the summed bonus fields and the level, main-artifact, upgrade and
// all-skill-level queries exist, all 0, -1 or false (no artifact owned), and the preset refresh
// only refreshes the demon sets. The artifact table, levels, crafting, the main artifact per
// preset, SetAbilitys and the artifact tab are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class ArtifactManager : public rt::Component {
public:
    // Artifact level of `artNum` (0..102); 0 outside that range. Virtual so that a test can
    // answer it.
    virtual int GetArtifactLevel(int /*artNum*/) const { return 0; }
    // The main artifact of the current equipment preset, -1 for none. Virtual so that a test can
    // answer it.
    virtual int GetMainArtifactNum() const { return -1; }
    // Level of the magic glasses (0 when not owned); the floor's minimap view follows it.
    int GetMagicGlassesLevel() const { return 0; }
    // Some artifact with its notification on can be upgraded now (the menu's badges). Virtual so
    // that a test can answer it.
    virtual bool GetUpgradePossibleArtifact() const { return false; }
    // The artifacts' bonus to every weapon skill's level (rounded half to even).
    int GetAmountPlusAllSkillLevel() const { return 0; }
    // Makes `artNum` the worn preset's main artifact when `lv` is its level (else none). No
    // artifact is owned yet, so nothing changes; the call is kept (the equipment panel's preset
    // switch re-applies the new preset's main artifact). Virtual so that a test can record it.
    virtual void SetMainArtifact(int artNum, int lv) {
        ++setMainArtifactCalls;
        lastMainArtifact = artNum;
        lastMainArtifactLevel = lv;
    }
    int setMainArtifactCalls = 0;
    int lastMainArtifact = -1;
    int lastMainArtifactLevel = 0;
    // Recomputes the bonuses for the current equipment preset; then the demon sets of the host's
    // EquipmentManager are refreshed. No artifact is owned yet, so only that refresh runs.
    void RefreshEquipmentPresetBonuses();

    // Flat values.
    float amountPowerPlusValue = 0.0f;
    float amountHpPlusValue = 0.0f;
    float amountMpPlusValue = 0.0f;
    float amountHpRecoveryPlusValue = 0.0f;
    float amountMpRecoveryPlusValue = 0.0f;
    // Fractions (0.1 = 10 %).
    float amountPowerPlusPer = 0.0f;
    float amountNormalAttackPlusPer = 0.0f;
    float amountMagicAttackPlusPer = 0.0f;
    float amountCriChancePlusPer = 0.0f;
    float amountCriDamagePlusPer = 0.0f;
    float amountHpStealChancePlusPer = 0.0f;
    float amountHpStealAmountPlusPer = 0.0f;
    float amountMpStealChancePlusPer = 0.0f;
    float amountBleedingChancePlusPer = 0.0f;
    float amountDefencePlusPer = 0.0f;
    float amountDecreaseDamagePlusPer = 0.0f;
    float amountCoolDownTimeMinusPer = 0.0f;
    float amountHpPlusPer = 0.0f;
    float amountMpPlusPer = 0.0f;
    float amountDecreaseMpPer = 0.0f;
    float amountExpPlusPer = 0.0f;
    double amountGoldPlusPer = 0.0;
    // Added to the global drop multiplier.
    float amountDropPlusPer = 0.0f;
    float amountMoveSpeedPlusPer = 0.0f;
    float amountAttackSpeedPlusPer = 0.0f;
    float amountNormalSpDamagePlusPer = 0.0f;
    float amountFireSpDamagePlusPer = 0.0f;
    float amountIceSpDamagePlusPer = 0.0f;
    float amountLightningSpDamagePlusPer = 0.0f;
    // The share of monsters' magic resistance that the player's skill hits ignore.
    float amountMagicResistanceIgnorePlusPer = 0.0f;
};

}  // namespace game
