// The lesson numbers and the saved progress of the tutorial lessons.
//
// Every flag lives in the protected store under a "Tut_" key and is read or written there at
// once; nothing is kept in memory. The flags stay on the device (no cloud record carries them).
//
//   "Tut_Schema"      int,  0: the first boot writes 1
//   "Tut_Booted"      bool, false: the first boot writes true
//   "Tut_SkipAll"     bool, false: every lesson switched off (settings toggle, existing saves)
//   "Tut_Done_" id    bool, false: the lesson was shown to its end (MarkCompleted)
//   "Tut_Skip_" id    bool, false: the lesson counts as earned by an existing player (MarkSkipped)
//
// The id follows its prefix in plain decimal digits ("Tut_Done_100"). A step's flags move to true
// only through MarkCompleted and MarkSkipped, and back to false only through ResetAllProgress.
#pragma once

#include <array>
#include <string>

namespace game {

// The lesson numbers. The letter goes with the hundreds: A first-run basics (1xx), B items and
// equipment (2xx), C combat (3xx), D town and progression (4xx, 5xx), E later features (6xx).
enum class TutorialStepId : int {
    A1_Move = 100,
    A2_Attack = 110,
    A3_HyperArmor = 120,
    A4_Potion = 130,
    B1_ItemDrop = 200,
    B2_OpenInv = 210,
    B3_Compare = 220,
    B4_NewWeaponSkill = 230,
    B5_Rarity = 240,
    B6_SecondWeapon = 250,
    C1_Pause = 300,
    C2_Gatekeeper = 310,
    C3_Portal = 320,
    C4_TowerLord = 330,
    C5_Pity = 340,
    C6_Elite = 350,
    C7_Frozen = 360,
    C8_SuperArmor = 370,
    C9_HpPotion = 380,
    C10_MpPotion = 390,
    D1_Quest = 400,
    D1b_QuestAccept = 401,
    D2_Shop = 410,
    D3_Blacksmith = 420,
    D3b_Upgrade = 421,
    D4_Pet = 430,
    D5_Merchant = 440,
    D6_Artifact = 450,
    D7_Chest = 460,
    D8_Secret = 470,
    D9_Storage = 480,
    D10_Filter = 490,
    D11_Preset = 500,
    D12_QuestReward = 510,
    D13_LevelUp = 520,
    D14_SkillPoint = 530,
    D17_QuestNudge = 560,
    D18_UpgradeNudge = 570,
    E1_Goddess = 600,
    E2_SlimeDungeon = 610,
    E3_Buff = 620,
    E4_Cloud = 630,
    E5_PortalInfo = 640,
};

// Every lesson number, in ascending order.
inline constexpr std::array<TutorialStepId, 43> kAllTutorialStepIds = {
    TutorialStepId::A1_Move,         TutorialStepId::A2_Attack,        TutorialStepId::A3_HyperArmor,
    TutorialStepId::A4_Potion,       TutorialStepId::B1_ItemDrop,      TutorialStepId::B2_OpenInv,
    TutorialStepId::B3_Compare,      TutorialStepId::B4_NewWeaponSkill, TutorialStepId::B5_Rarity,
    TutorialStepId::B6_SecondWeapon, TutorialStepId::C1_Pause,         TutorialStepId::C2_Gatekeeper,
    TutorialStepId::C3_Portal,       TutorialStepId::C4_TowerLord,     TutorialStepId::C5_Pity,
    TutorialStepId::C6_Elite,        TutorialStepId::C7_Frozen,        TutorialStepId::C8_SuperArmor,
    TutorialStepId::C9_HpPotion,     TutorialStepId::C10_MpPotion,     TutorialStepId::D1_Quest,
    TutorialStepId::D1b_QuestAccept, TutorialStepId::D2_Shop,          TutorialStepId::D3_Blacksmith,
    TutorialStepId::D3b_Upgrade,     TutorialStepId::D4_Pet,           TutorialStepId::D5_Merchant,
    TutorialStepId::D6_Artifact,     TutorialStepId::D7_Chest,         TutorialStepId::D8_Secret,
    TutorialStepId::D9_Storage,      TutorialStepId::D10_Filter,       TutorialStepId::D11_Preset,
    TutorialStepId::D12_QuestReward, TutorialStepId::D13_LevelUp,      TutorialStepId::D14_SkillPoint,
    TutorialStepId::D17_QuestNudge,  TutorialStepId::D18_UpgradeNudge, TutorialStepId::E1_Goddess,
    TutorialStepId::E2_SlimeDungeon, TutorialStepId::E3_Buff,          TutorialStepId::E4_Cloud,
    TutorialStepId::E5_PortalInfo,
};

class TutorialSavedState {
public:
    static constexpr const char* kSchemaKey = "Tut_Schema";
    static constexpr const char* kBootedKey = "Tut_Booted";
    static constexpr const char* kSkipAllKey = "Tut_SkipAll";
    static constexpr const char* kDonePrefix = "Tut_Done_";
    static constexpr const char* kSkipPrefix = "Tut_Skip_";
    // The schema version the first boot writes.
    static constexpr int kCurrentSchema = 1;

    static int SchemaVersion();
    static void SetSchemaVersion(int version);
    static bool HasBooted();
    static void SetHasBooted(bool booted);
    static bool SkipAll();
    static void SetSkipAll(bool on);

    static bool IsCompleted(TutorialStepId id);
    static bool IsCompleted(int id) { return IsCompleted(static_cast<TutorialStepId>(id)); }
    static void MarkCompleted(TutorialStepId id);
    static bool IsSkipped(TutorialStepId id);
    static void MarkSkipped(TutorialStepId id);

    // True when skip-all is on, else when the step is skipped, else when it is completed.
    static bool ShouldSuppress(TutorialStepId id);

    // Clears skip-all and both flags of every lesson number; "Tut_Booted" and "Tut_Schema" stay,
    // so the first-boot evaluation does not run again. Flags of other numbers are left alone.
    static void ResetAllProgress();

    static std::string DoneKey(TutorialStepId id);
    static std::string SkipKey(TutorialStepId id);
};

}  // namespace game
