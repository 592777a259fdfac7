// The 103 collectible artifacts: their levels (0 = not owned), the material lists of every level,
// the upgrade-notification switches, the main artifact of each equipment preset, and the summed
// bonuses of their abilities, which the player's statistics, skills, monsters and drops read.
//
// The model, the start-up load, the material table's frame and the main artifact are in
// artifact_manager.cpp (the table's rows in artifact_table.cpp); the abilities, their sums and
// their text in artifact_abilities.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Text;
}  // namespace rt

namespace game {

class CharController;
class EquipmentManager;
class InventoryManager;
class PlayerInfo;
class SkillManager;
class StorageManager;

class ArtifactManager : public rt::Component {
public:
    enum class ArtifactName : int {
        LightFeather = 0,
        RedFeather = 1,
        BlackFeather = 2,
        WonderfulFeather = 3,
        GreenCrystal = 4,
        YellowCrystal = 5,
        RedCrystal = 6,
        BlueCrystal = 7,
        GoldenTwig = 8,
        RedKey = 9,
        GoldenCoin = 10,
        RedClaw = 11,
        HaetaeMask = 12,
        DemonsFang = 13,
        DemonsHorn = 14,
        DemonsCore = 15,
        GoldenCrystal = 16,
        RecoveryLyre = 17,
        SturdyShield = 18,
        ManaBracelet = 19,
        LifeNecklace = 20,
        BlackDragonTrace1 = 21,
        BlackDragonTrace2 = 22,
        BlackDragonTrace3 = 23,
        BlackDragonTrace4 = 24,
        BlackDragonTrace5 = 25,
        BlackDragonTrace6 = 26,
        BlackDragonTrace7 = 27,
        FireEnergy = 28,
        IceEnergy = 29,
        LightningEnergy = 30,
        SoulEnergy = 31,
        WingCrystal = 32,
        MoonCrystal = 33,
        MagicStone = 34,
        DimensionCube = 35,
        DragonShield = 36,
        MagicGlasses = 37,
        CoreOfDarkOverlord = 38,
        TreasureOfDeath = 39,
        BlackDragonTrace8 = 40,
        DemonsBone = 41,
        DragonsFang = 42,
        DragonsHorn = 43,
        DragonsScale = 44,
        DragonsCore = 45,
        GoldenScroll = 46,
        ExperienceBook = 47,
        BlackDragonTrace9 = 48,
        DemonsEmblem = 49,
        OddDice = 50,
        DarknessEye = 51,
        AncientTriangle = 52,
        CupOfDeath = 53,
        BookOfDeath = 54,
        CrownOfDeath = 55,
        CupOfDarkOverLord = 56,
        FeatherOfDarkOverLord = 57,
        DemonsBrightHorn = 58,
        AncientTreasure = 59,
        BloodCrystal = 60,
        HornOfDarkOverlord = 61,
        BookOfSoul = 62,
        BlackDragonTrace10 = 63,
        AncientOfMask = 64,
        EyeOfDeath = 65,
        SoulOfDarkOverLord = 66,
        MagicBallOfDark = 67,
        BlackDragonTrace11 = 68,
        AncientJewel = 69,
        RuneOfDeath = 70,
        EyeOfDarkOverLord = 71,
        EyeOfDemonDragon = 72,
        BlackDragonTrace12 = 73,
        SlimeArtifact00 = 74,
        SlimeArtifact01 = 75,
        SlimeArtifact02 = 76,
        SlimeArtifact03 = 77,
        SlimeArtifact04 = 78,
        SlimeArtifact05 = 79,
        SlimeArtifact06 = 80,
        SlimeArtifact07 = 81,
        SlimeArtifact08 = 82,
        SlimeArtifact09 = 83,
        SlimeArtifact10 = 84,
        SlimeArtifact11 = 85,
        SlimeArtifact12 = 86,
        SlimeArtifact13 = 87,
        SlimeArtifact14 = 88,
        SlimeArtifact15 = 89,
        ShiningStone = 90,
        AncientWings = 91,
        CrownOfDarkOverLord = 92,
        MarkOfDeath = 93,
        BreathOfDemonDragon = 94,
        BlackDragonTrace13 = 95,
        SlimeArtifact16 = 96,
        SlimeArtifact17 = 97,
        DemonRelicBlackMoon = 98,
        DemonRelicBloodshadow = 99,
        DemonRelicCrimsonLotus = 100,
        DemonRealmEssence = 101,
        DemonRealmRemnant = 102,
        End = 103,
    };
    enum class ArtifactCategory : int { All = 0, Normal = 1, Special = 2, Slime = 3 };
    static constexpr int kArtifactNum = 103;

    // The artifact level counts of the successive save versions.
    static constexpr int artifactMaxNum = 42;
    static constexpr int artifactMaxNum240730 = 46;
    static constexpr int artifactMaxNum240930 = 58;
    static constexpr int artifactMaxNum241121 = 59;
    static constexpr int artifactMaxNumNimbusCloudVer = 103;
    static constexpr int demonDragonBreathArtifact = 94;
    static constexpr int demonRelicArtifactStart = 98;
    static constexpr int demonEssenceArtifact = 101;
    static constexpr int demonRemnantArtifact = 102;

    // One material of a level's cost: an item id (10007 Zirl) and its count.
    struct UpgradeMaterial {
        int item = 0;
        int num = 0;
    };
    // An artifact's row: its highest level and, per level L below it, the cost of L -> L + 1.
    struct ArtifactMatInfo {
        int maxLv = 0;
        std::vector<std::vector<UpgradeMaterial>> needsItems;
    };

    enum class Ability : int {
        MoveSpeedPlusPer = 0,
        PowerPlusValue = 1,
        PowerPlusPer = 2,
        NormalAttackPlusPer = 3,
        MagicAttackPlusPer = 4,
        GoldPlusPer = 5,
        DropPlusPer = 6,
        ExpPlusPer = 7,
        HpPlusValue = 8,
        MpPlusValue = 9,
        CoolDownTimeMinusPer = 10,
        CriChancePlusPer = 11,
        CriDamagePlusPer = 12,
        DecreaseDamagePlusPer = 13,
        FireSpDamagePlusPer = 14,
        IceSpDamagePlusPer = 15,
        LightningSpDamagePlusPer = 16,
        NormalSpDamagePlusPer = 17,
        MagicResistanceIgnorePlusPer = 18,
        DefencePlusPer = 19,
        HpRecoveryValue = 20,
        MpRecoveryValue = 21,
        HpPlusPer = 22,
        MpPlusPer = 23,
        AttackSpeedPlusPer = 24,
        PlusAllSkillLevel = 25,
        DecreaseMp = 26,
        HpStealChancePlusPer = 27,
        HpStealAmountPlusPer = 28,
        MpStealChancePlusPer = 29,
        BleedingChancePlusPer = 30,
    };
    struct ArtifactAbilInfo {
        Ability abil = Ability::MoveSpeedPlusPer;
        float value = 0.0f;
    };

    // ------------------------------------------------------------ model (artifact_manager.cpp)
    void awake() override;
    void start() override;

    // Artifact level of `artNum` (0..102); 0 outside that range. Virtual so that a test can
    // answer it.
    virtual int GetArtifactLevel(int artNum) const;
    int GetArtifactMaxLevel(int artNum) const;
    // The cost of going from `lv` to lv + 1; null outside the table.
    const std::vector<UpgradeMaterial>* GetUpgradeMatInfo(int artNum, int lv) const;
    int GetCollectedArtifactTypeCount() const;
    bool CheckHaveArtifact() const;
    // Level of the magic glasses (0 when not owned); the floor's minimap view follows it.
    int GetMagicGlassesLevel() const;
    static int GetmagicGlassesNum() { return 37; }
    ArtifactCategory GetArtifactCategory(int artNum) const;
    static bool IsSpecialArtifact(const std::string& name);
    // The enumeration name of artifact n ("" outside 0..102).
    static std::string ArtifactEnumName(int artNum);
    std::string GetArtifactName(int artNum, int lv, bool full) const;
    // The main artifact of the current equipment preset, -1 for none. Virtual so that a test can
    // answer it.
    virtual int GetMainArtifactNum() const;
    // Makes `artNum` the worn preset's main artifact when `lv` is its level (else none), stores
    // it and recomputes the sums. Virtual so that a test can record it.
    virtual void SetMainArtifact(int artNum, int lv);
    int setMainArtifactCalls = 0;
    int lastMainArtifact = -1;
    int lastMainArtifactLevel = 0;
    // Recomputes the bonuses for the current equipment preset.
    void RefreshEquipmentPresetBonuses();
    bool GetArtifactNotificationOn(int artNum) const;
    void SetArtifactNotificationOn(int artNum, bool on);
    bool GetAllArtifactNotificationOn() const { return allArtifactNotificationOn; }
    void SetAllArtifactNotificationOn(bool on);
    // Re-reads levels and main artifacts after a cloud load.
    void SetInfoWithCloud();
    // Some artifact with its notification on can be upgraded now (the menu's badges). Virtual so
    // that a test can answer it.
    virtual bool GetUpgradePossibleArtifact() const;

    // ------------------------------------------------------- crafting (artifact_crafting.cpp)
    // Creates (level 0 -> 1) or upgrades artifact num by paying its current level's cost list;
    // true when the level rose.
    bool TryBuyArtifact(int num);
    // Units of an item in the inventory plus those on every unlocked storage page.
    int GetTotalMaterialNum(int item) const;
    // Removes needNum units of an item, the inventory first, then storage pages 0 to 9.
    bool UseMaterialFromInventoryAndStorage(int item, int needNum);
    // Artifact i (0..102) is below its max level and its current cost list is covered now.
    bool GetUpgradePossibleArtifact(int i) const;
    // Some artifact of the category (All: any) can be upgraded and has its own switch on.
    bool HasUpgradePossibleInCategory(ArtifactCategory category) const;
    // The first of Normal, Special, Slime with an upgradable artifact, else All.
    ArtifactCategory GetFirstCategoryWithUpgradeNotification() const;

    std::array<int, kArtifactNum> artifactLvs{};
    bool allArtifactNotificationOn = true;
    std::array<bool, kArtifactNum> artifactNotificationOn{};
    std::array<ArtifactMatInfo, kArtifactNum> artifactUpMats{};
    std::array<int, 3> mainArtifactNum{-1, -1, -1};

    // ------------------------------------------------------------ abilities (artifact_abilities.cpp)
    // The abilities of artifact n at level lv (empty when it has none there).
    static std::vector<ArtifactAbilInfo> GetAbilityValue(int artNum, int lv);
    // Recomputes the 31 totals and notifies the readers whose totals changed.
    void SetAbilitys();
    // The artifacts' bonus to every weapon skill's level (rounded half to even).
    int GetAmountPlusAllSkillLevel() const;
    // The ability text of artifact n at level lv; with plusValueView the increase over lv - 1.
    std::string GetArtifactAbilitys(int artNum, int lv, bool plusValueView) const;
    int GetUpgradeAfterAbilNum(int artNum) const;

    // The 30 reading operations of the totals (the all-skill level is read through
    // GetAmountPlusAllSkillLevel). The player's statistics read the fields directly.
    float GetMoveSpeedPlusPer() const { return amountMoveSpeedPlusPer; }
    float GetPowerPlusValue() const { return amountPowerPlusValue; }
    float GetPowerPlusPer() const { return amountPowerPlusPer; }
    float GetNormalAttackPlusPer() const { return amountNormalAttackPlusPer; }
    float GetMagicAttackPlusPer() const { return amountMagicAttackPlusPer; }
    float GetCriChancePlusPer() const { return amountCriChancePlusPer; }
    float GetCriDamagePlusPer() const { return amountCriDamagePlusPer; }
    float GetFireSpDamagePlusPer() const { return amountFireSpDamagePlusPer; }
    float GetIceSpDamagePlusPer() const { return amountIceSpDamagePlusPer; }
    float GetLightningSpDamagePlusPer() const { return amountLightningSpDamagePlusPer; }
    float GetNormalSpDamagePlusPer() const { return amountNormalSpDamagePlusPer; }
    float GetMagicResistanceIgnorePlusPer() const { return amountMagicResistanceIgnorePlusPer; }
    float GetHpStealChancePlusPer() const { return amountHpStealChancePlusPer; }
    float GetHpStealAmountPlusPer() const { return amountHpStealAmountPlusPer; }
    float GetMpStealChancePlusPer() const { return amountMpStealChancePlusPer; }
    float GetBleedingChancePlusPer() const { return amountBleedingChancePlusPer; }
    float GetDefencePlusPer() const { return amountDefencePlusPer; }
    float GetDecreaseDamagePlusPer() const { return amountDecreaseDamagePlusPer; }
    double GetGoldPlusPer() const { return amountGoldPlusPer; }
    float GetDropPlusPer() const { return amountDropPlusPer; }
    float GetExpPlusPer() const { return amountExpPlusPer; }
    float GetHpPlusValue() const { return amountHpPlusValue; }
    float GetMpPlusValue() const { return amountMpPlusValue; }
    float GetHpRecoveryPlusValue() const { return amountHpRecoveryPlusValue; }
    float GetMpRecoveryPlusValue() const { return amountMpRecoveryPlusValue; }
    float GetCoolDownTimeMinusPer() const { return amountCoolDownTimeMinusPer; }
    float GetHpPlusPer() const { return amountHpPlusPer; }
    float GetMpPlusPer() const { return amountMpPlusPer; }
    float GetAttackSpeedPlusPer() const { return amountAttackSpeedPlusPer; }
    float GetDcreaseMpPer() const { return amountDecreaseMpPer; }

    // The text table and key of an ability kind's label ("" for a kind outside 0..30).
    struct AbilityLabelKey {
        const char* table = "";
        const char* key = "";
    };
    static AbilityLabelKey AbilityLabel(Ability abil);

    // The readers that SetAbilitys notifies, in the order it notifies them; the demon set refresh
    // of the equipment runs after every recomputation.
    enum class TotalsReader : int {
        MoveSpeed = 0,       // CharController::SetMoveSpeedMul
        AttackSpeed,         // CharController::SetSpeedAttackEquipment
        Power,               // PlayerInfo::SetAmountPower
        Critical,            // PlayerInfo::SetAmountCritical
        Defence,             // PlayerInfo::SetAmountDefence
        DecreaseDamage,      // PlayerInfo::SetAmountDecreaseDamagePer
        Gold,                // PlayerInfo::SetMulGold
        Exp,                 // PlayerInfo::SetMulExp
        Hp,                  // PlayerInfo::SetChangedHp
        Mp,                  // PlayerInfo::SetChangedMp
        Recovery,            // PlayerInfo::RecoverySet
        SkillDelay,          // PlayerInfo::SetAmountSkillDelayDown
        AllSkillLevel,       // SkillManager::AllResetSkillLevels
        DecreaseSkillMp,     // PlayerInfo::SetDecreaseSkillMp
        HpSteal,             // PlayerInfo::SetAmountHpStealChancePer, then SetAmountHpStealPercent
        MpSteal,             // PlayerInfo::SetAmountMpStealChancePer, then SetAmountMpStealPercent
        Bleeding,            // PlayerInfo::SetBleedingProc
        DemonSets,           // EquipmentManager::RefreshDemonSetBonuses
    };

    // The totals, in this order: move speed, power value, power, normal attack, magic attack,
    // critical chance and damage, the four element damages, magic-resistance ignore, the steal
    // and bleeding chances, defence, damage decrease, gold, drop, experience, HP and MP values,
    // recoveries, cooldown, HP and MP percents, attack speed, all-skill level, skill MP decrease.
    // Kinds ending in Per are fractions (0.1 = 10 %); the Value kinds and the all-skill level
    // are plain amounts.
    float amountMoveSpeedPlusPer = 0.0f;
    float amountPowerPlusValue = 0.0f;
    float amountPowerPlusPer = 0.0f;
    float amountNormalAttackPlusPer = 0.0f;
    float amountMagicAttackPlusPer = 0.0f;
    float amountCriChancePlusPer = 0.0f;
    float amountCriDamagePlusPer = 0.0f;
    float amountFireSpDamagePlusPer = 0.0f;
    float amountIceSpDamagePlusPer = 0.0f;
    float amountLightningSpDamagePlusPer = 0.0f;
    float amountNormalSpDamagePlusPer = 0.0f;
    // The share of monsters' magic resistance that the player's skill hits ignore.
    float amountMagicResistanceIgnorePlusPer = 0.0f;
    float amountHpStealChancePlusPer = 0.0f;
    float amountHpStealAmountPlusPer = 0.0f;
    float amountMpStealChancePlusPer = 0.0f;
    float amountBleedingChancePlusPer = 0.0f;
    float amountDefencePlusPer = 0.0f;
    float amountDecreaseDamagePlusPer = 0.0f;
    double amountGoldPlusPer = 0.0;
    // Added to the global drop multiplier.
    float amountDropPlusPer = 0.0f;
    float amountExpPlusPer = 0.0f;
    float amountHpPlusValue = 0.0f;
    float amountMpPlusValue = 0.0f;
    float amountHpRecoveryPlusValue = 0.0f;
    float amountMpRecoveryPlusValue = 0.0f;
    float amountCoolDownTimeMinusPer = 0.0f;
    float amountHpPlusPer = 0.0f;
    float amountMpPlusPer = 0.0f;
    float amountAttackSpeedPlusPer = 0.0f;
    float amountPlusAllSkillLevel = 0.0f;
    float amountDecreaseMpPer = 0.0f;

protected:
    // Runs one reader of the totals (the real operation); a test records the calls instead.
    virtual void NotifyTotalsReader(TotalsReader reader);

    // ------------------------------------------------------- crafting (artifact_crafting.cpp)
    // One removal from the bag or from one storage page, as the containers do it (a test stands
    // in a container that refuses).
    virtual bool TakeFromInventory(int item, int num);
    virtual bool TakeFromStoragePage(int item, int num, int page);
    // Units that one purchase took from one place: the bag (page -1) or a storage page.
    struct MaterialTaken {
        int item = 0;
        int page = -1;
        int num = 0;
    };
    // Removes needNum units, the bag first, then the unlocked pages 0 to 9, and records in
    // `taken` what each removal took (also a refused one's part); false when a removal was
    // refused or units were missing.
    bool TakeMaterial(int item, int needNum, std::vector<MaterialTaken>& taken);
    // Puts back what `taken` records, each part to where it came from, and `zirlPaid` Zirl.
    void PutBack(const std::vector<MaterialTaken>& taken, int zirlPaid);
    // The menu top bar's Zirl counter shows the balance.
    void ShowTopBarZirls();
    // A toast from a string table (the Korean text when the table has none).
    void CraftToast(const char* table, const char* key, int type);
    // Artifacts whose level without a cost list (a damaged stored level) has been logged, once
    // each.
    std::array<bool, kArtifactNum> unpayableLevelLogged{};
    // Adds one ability value to the total of its kind.
    void AddToTotal(Ability abil, float value);
    // The label of an ability line in the current language.
    static std::string AbilityLabelText(Ability abil);

    mutable rt::Ref<CharController> charController;
    mutable rt::Ref<PlayerInfo> pInfo;
    mutable rt::Ref<SkillManager> skillManager;
    mutable rt::Ref<InventoryManager> inventoryManager;
    mutable rt::Ref<EquipmentManager> equipmentManager;
    mutable rt::Ref<StorageManager> storageManager;
    rt::Ref<rt::Text> goldTx;
    rt::Ref<rt::Text> zirlTx;
};

}  // namespace game
