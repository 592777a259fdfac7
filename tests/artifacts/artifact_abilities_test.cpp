// The artifacts' abilities: the value table at every level that matters, the summed totals with
// the main artifact's weight, which readers a recomputation notifies, and the ability text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_equipment_sets.h"
#include "items/equipment_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using A = ArtifactManager::Ability;
using Reader = ArtifactManager::TotalsReader;
using Name = ArtifactManager::ArtifactName;

// Turns an artifact's name into the number that the manager's functions take and that indexes
// artifactLvs. The cast does no range check, and the tests that need a number outside the list
// pass a plain integer instead.
constexpr int N(Name n) { return static_cast<int>(n); }

// ---------------------------------------------------------------- the value table

struct Expected {
    // The kind that must stand at this position. The test compares it entry by entry, so a correct
    // set of abilities in another order still fails.
    A abil;
    // Kinds ending in Per hold a fraction: 1.9 of GoldPlusPer is shown as +190% by the text tests
    // below. Kinds such as HpPlusValue hold plain points, so 800 is shown as +800, and
    // PlusAllSkillLevel holds whole skill levels.
    double value;
};
// One row of the table: an artifact, a level, and the complete list that GetAbilityValue must give
// for them. Leaving out an ability fails the row just as a wrong value does, because the lengths
// are compared first.
struct ValueCase {
    // Identifies the row in the test report, as the artifact's name and the level. gtest accepts
    // only unique parameter names made of letters, digits and underscores, so a new row has to
    // keep to this pattern.
    const char* name;
    // The artifact's number, 0 to 102 in these rows. It is a plain integer because GetAbilityValue
    // takes one.
    int art;
    // Where a rule ends or jumps, the rows take the levels on both sides of it. OddDice has 4, 5
    // and 6 because its critical chance stops at 0.05 from level 5 while its critical damage goes
    // on by 0.02 a level.
    int lv;
    // An ability worth nothing is usually still listed with value 0, and that differs from an
    // empty list. LightFeather at level 0 has one zero entry, BlackDragonTrace10 at levels 0 and 4
    // has no entry, and MagicGlasses has none at the levels listed. The ability text depends on
    // this difference when it looks for an increase.
    std::vector<Expected> entries;
};

// Levels 0, 1 and the highest level of every artifact, and the levels around each change of
// rule (the second slope from level 10 or 11, the one-level skill bonuses, the skill and relic
// steps, the capped dice chance), worked out by hand.
const std::vector<ValueCase>& ValueCases() {
    // Two rules worked through. GoldenCoin gives 0.04 gold a level up to 10 and 0.05 for each
    // level after, so level 40 gives 0.4 + 30 * 0.05 = 1.9. BookOfSoul gives 1, 1, 2, 2, 3 skill
    // levels at levels 1 to 5 and 0 at level 6, while the skill bonus of DemonRelicBlackMoon goes
    // up by one at each multiple of five: 0 at level 4, 1 at 5 and 9, 2 at 10.
    static const std::vector<ValueCase> cases = {
    {"LightFeather_0", 0, 0, {{A::MoveSpeedPlusPer, 0}}},
    {"LightFeather_1", 0, 1, {{A::MoveSpeedPlusPer, 0.03}}},
    {"LightFeather_10", 0, 10, {{A::MoveSpeedPlusPer, 0.3}}},
    {"RedFeather_0", 1, 0, {{A::HpPlusValue, 0}, {A::MpPlusValue, 0}}},
    {"RedFeather_1", 1, 1, {{A::HpPlusValue, 150}, {A::MpPlusValue, 50}}},
    {"RedFeather_10", 1, 10, {{A::HpPlusValue, 1500}, {A::MpPlusValue, 500}}},
    {"BlackFeather_0", 2, 0, {{A::PowerPlusPer, 0}}},
    {"BlackFeather_1", 2, 1, {{A::PowerPlusPer, 0.03}}},
    {"BlackFeather_5", 2, 5, {{A::PowerPlusPer, 0.15}}},
    {"WonderfulFeather_0", 3, 0, {{A::DropPlusPer, 0}}},
    {"WonderfulFeather_1", 3, 1, {{A::DropPlusPer, 0.04}}},
    {"WonderfulFeather_10", 3, 10, {{A::DropPlusPer, 0.4}}},
    {"GreenCrystal_0", 4, 0, {{A::ExpPlusPer, 0}}},
    {"GreenCrystal_1", 4, 1, {{A::ExpPlusPer, 0.1}}},
    {"GreenCrystal_10", 4, 10, {{A::ExpPlusPer, 1}}},
    {"YellowCrystal_0", 5, 0, {{A::NormalAttackPlusPer, 0}}},
    {"YellowCrystal_1", 5, 1, {{A::NormalAttackPlusPer, 0.05}}},
    {"YellowCrystal_10", 5, 10, {{A::NormalAttackPlusPer, 0.5}}},
    {"RedCrystal_0", 6, 0, {{A::PowerPlusPer, 0}}},
    {"RedCrystal_1", 6, 1, {{A::PowerPlusPer, 0.04}}},
    {"RedCrystal_10", 6, 10, {{A::PowerPlusPer, 0.4}}},
    {"BlueCrystal_0", 7, 0, {{A::CoolDownTimeMinusPer, 0}}},
    {"BlueCrystal_1", 7, 1, {{A::CoolDownTimeMinusPer, 0.02}}},
    {"BlueCrystal_10", 7, 10, {{A::CoolDownTimeMinusPer, 0.2}}},
    {"GoldenTwig_0", 8, 0, {{A::GoldPlusPer, 0}}},
    {"GoldenTwig_1", 8, 1, {{A::GoldPlusPer, 0.05}}},
    {"GoldenTwig_5", 8, 5, {{A::GoldPlusPer, 0.25}}},
    {"RedKey_0", 9, 0, {{A::CriChancePlusPer, 0}}},
    {"RedKey_1", 9, 1, {{A::CriChancePlusPer, 0.02}}},
    {"RedKey_5", 9, 5, {{A::CriChancePlusPer, 0.1}}},
    {"GoldenCoin_0", 10, 0, {{A::GoldPlusPer, 0}, {A::DropPlusPer, 0}}},
    {"GoldenCoin_1", 10, 1, {{A::GoldPlusPer, 0.04}, {A::DropPlusPer, 0.02}}},
    {"GoldenCoin_9", 10, 9, {{A::GoldPlusPer, 0.36}, {A::DropPlusPer, 0.18}}},
    {"GoldenCoin_10", 10, 10, {{A::GoldPlusPer, 0.4}, {A::DropPlusPer, 0.2}}},
    {"GoldenCoin_11", 10, 11, {{A::GoldPlusPer, 0.45}, {A::DropPlusPer, 0.21}}},
    {"GoldenCoin_40", 10, 40, {{A::GoldPlusPer, 1.9}, {A::DropPlusPer, 0.5}}},
    {"RedClaw_0", 11, 0, {{A::PowerPlusPer, 0}}},
    {"RedClaw_1", 11, 1, {{A::PowerPlusPer, 0.04}}},
    {"RedClaw_35", 11, 35, {{A::PowerPlusPer, 1.4}}},
    {"HaetaeMask_0", 12, 0, {{A::MagicResistanceIgnorePlusPer, 0}}},
    {"HaetaeMask_1", 12, 1, {{A::MagicResistanceIgnorePlusPer, 0.08}}},
    {"HaetaeMask_5", 12, 5, {{A::MagicResistanceIgnorePlusPer, 0.4}}},
    {"DemonsFang_0", 13, 0, {{A::NormalAttackPlusPer, 0}}},
    {"DemonsFang_1", 13, 1, {{A::NormalAttackPlusPer, 0.03}}},
    {"DemonsFang_45", 13, 45, {{A::NormalAttackPlusPer, 1.35}}},
    {"DemonsHorn_0", 14, 0, {{A::PowerPlusPer, 0}}},
    {"DemonsHorn_1", 14, 1, {{A::PowerPlusPer, 0.03}}},
    {"DemonsHorn_45", 14, 45, {{A::PowerPlusPer, 1.35}}},
    {"DemonsCore_0", 15, 0, {{A::DefencePlusPer, 0}}},
    {"DemonsCore_1", 15, 1, {{A::DefencePlusPer, 0.03}}},
    {"DemonsCore_45", 15, 45, {{A::DefencePlusPer, 1.35}}},
    {"GoldenCrystal_0", 16, 0, {{A::GoldPlusPer, 0}}},
    {"GoldenCrystal_1", 16, 1, {{A::GoldPlusPer, 0.05}}},
    {"GoldenCrystal_30", 16, 30, {{A::GoldPlusPer, 1.5}}},
    {"RecoveryLyre_0", 17, 0, {{A::HpRecoveryValue, 0}, {A::MpRecoveryValue, 0}}},
    {"RecoveryLyre_1", 17, 1, {{A::HpRecoveryValue, 30}, {A::MpRecoveryValue, 20}}},
    {"RecoveryLyre_10", 17, 10, {{A::HpRecoveryValue, 300}, {A::MpRecoveryValue, 200}}},
    {"RecoveryLyre_11", 17, 11, {{A::HpRecoveryValue, 360}, {A::MpRecoveryValue, 240}}},
    {"RecoveryLyre_30", 17, 30, {{A::HpRecoveryValue, 1500}, {A::MpRecoveryValue, 1000}}},
    {"SturdyShield_0", 18, 0, {{A::DecreaseDamagePlusPer, 0}, {A::DefencePlusPer, 0}}},
    {"SturdyShield_1", 18, 1, {{A::DecreaseDamagePlusPer, 0.02}, {A::DefencePlusPer, 0.04}}},
    {"SturdyShield_10", 18, 10, {{A::DecreaseDamagePlusPer, 0.2}, {A::DefencePlusPer, 0.4}}},
    {"SturdyShield_11", 18, 11, {{A::DecreaseDamagePlusPer, 0.2}, {A::DefencePlusPer, 0.46}}},
    {"SturdyShield_30", 18, 30, {{A::DecreaseDamagePlusPer, 0.2}, {A::DefencePlusPer, 1.6}}},
    {"ManaBracelet_0", 19, 0, {{A::MpPlusValue, 0}}},
    {"ManaBracelet_1", 19, 1, {{A::MpPlusValue, 50}}},
    {"ManaBracelet_10", 19, 10, {{A::MpPlusValue, 500}}},
    {"ManaBracelet_11", 19, 11, {{A::MpPlusValue, 700}}},
    {"ManaBracelet_30", 19, 30, {{A::MpPlusValue, 4500}}},
    {"LifeNecklace_0", 20, 0, {{A::HpPlusValue, 0}}},
    {"LifeNecklace_1", 20, 1, {{A::HpPlusValue, 200}}},
    {"LifeNecklace_10", 20, 10, {{A::HpPlusValue, 2000}}},
    {"LifeNecklace_11", 20, 11, {{A::HpPlusValue, 2500}}},
    {"LifeNecklace_30", 20, 30, {{A::HpPlusValue, 12000}}},
    {"BlackDragonTrace1_0", 21, 0, {{A::CoolDownTimeMinusPer, 0}}},
    {"BlackDragonTrace1_1", 21, 1, {{A::CoolDownTimeMinusPer, 0.03}}},
    {"BlackDragonTrace1_3", 21, 3, {{A::CoolDownTimeMinusPer, 0.09}}},
    {"BlackDragonTrace2_0", 22, 0, {{A::ExpPlusPer, 0}}},
    {"BlackDragonTrace2_1", 22, 1, {{A::ExpPlusPer, 0.08}}},
    {"BlackDragonTrace2_3", 22, 3, {{A::ExpPlusPer, 0.24}}},
    {"BlackDragonTrace3_0", 23, 0, {{A::GoldPlusPer, 0}}},
    {"BlackDragonTrace3_1", 23, 1, {{A::GoldPlusPer, 0.08}}},
    {"BlackDragonTrace3_3", 23, 3, {{A::GoldPlusPer, 0.24}}},
    {"BlackDragonTrace4_0", 24, 0, {{A::HpPlusValue, 0}}},
    {"BlackDragonTrace4_1", 24, 1, {{A::HpPlusValue, 200}}},
    {"BlackDragonTrace4_2", 24, 2, {{A::HpPlusValue, 400}}},
    {"BlackDragonTrace4_3", 24, 3, {{A::HpPlusValue, 800}}},
    {"BlackDragonTrace4_4", 24, 4, {{A::HpPlusValue, 0}}},
    {"BlackDragonTrace5_0", 25, 0, {{A::DefencePlusPer, 0}}},
    {"BlackDragonTrace5_1", 25, 1, {{A::DefencePlusPer, 0.1}}},
    {"BlackDragonTrace5_3", 25, 3, {{A::DefencePlusPer, 0.3}}},
    {"BlackDragonTrace6_0", 26, 0, {{A::PowerPlusPer, 0}}},
    {"BlackDragonTrace6_1", 26, 1, {{A::PowerPlusPer, 0.1}}},
    {"BlackDragonTrace6_3", 26, 3, {{A::PowerPlusPer, 0.3}}},
    {"BlackDragonTrace7_0", 27, 0, {{A::MagicResistanceIgnorePlusPer, 0}}},
    {"BlackDragonTrace7_1", 27, 1, {{A::MagicResistanceIgnorePlusPer, 0.05}}},
    {"BlackDragonTrace7_3", 27, 3, {{A::MagicResistanceIgnorePlusPer, 0.15}}},
    {"FireEnergy_0", 28, 0, {{A::FireSpDamagePlusPer, 0}}},
    {"FireEnergy_1", 28, 1, {{A::FireSpDamagePlusPer, 0.05}}},
    {"FireEnergy_30", 28, 30, {{A::FireSpDamagePlusPer, 1.5}}},
    {"IceEnergy_0", 29, 0, {{A::IceSpDamagePlusPer, 0}}},
    {"IceEnergy_1", 29, 1, {{A::IceSpDamagePlusPer, 0.05}}},
    {"IceEnergy_30", 29, 30, {{A::IceSpDamagePlusPer, 1.5}}},
    {"LightningEnergy_0", 30, 0, {{A::LightningSpDamagePlusPer, 0}}},
    {"LightningEnergy_1", 30, 1, {{A::LightningSpDamagePlusPer, 0.05}}},
    {"LightningEnergy_30", 30, 30, {{A::LightningSpDamagePlusPer, 1.5}}},
    {"SoulEnergy_0", 31, 0, {{A::NormalSpDamagePlusPer, 0}}},
    {"SoulEnergy_1", 31, 1, {{A::NormalSpDamagePlusPer, 0.05}}},
    {"SoulEnergy_30", 31, 30, {{A::NormalSpDamagePlusPer, 1.5}}},
    {"WingCrystal_0", 32, 0, {{A::MoveSpeedPlusPer, 0}}},
    {"WingCrystal_1", 32, 1, {{A::MoveSpeedPlusPer, 0.1}}},
    {"WingCrystal_3", 32, 3, {{A::MoveSpeedPlusPer, 0.3}}},
    {"MoonCrystal_0", 33, 0, {{A::HpPlusValue, 0}, {A::MpPlusValue, 0}}},
    {"MoonCrystal_1", 33, 1, {{A::HpPlusValue, 500}, {A::MpPlusValue, 250}}},
    {"MoonCrystal_3", 33, 3, {{A::HpPlusValue, 1500}, {A::MpPlusValue, 750}}},
    {"MagicStone_0", 34, 0, {{A::PowerPlusPer, 0}}},
    {"MagicStone_1", 34, 1, {{A::PowerPlusPer, 0.1}}},
    {"MagicStone_3", 34, 3, {{A::PowerPlusPer, 0.3}}},
    {"DimensionCube_0", 35, 0, {{A::MoveSpeedPlusPer, 0}, {A::CriDamagePlusPer, 0}}},
    {"DimensionCube_1", 35, 1, {{A::MoveSpeedPlusPer, 0.05}, {A::CriDamagePlusPer, 0.1}}},
    {"DimensionCube_3", 35, 3, {{A::MoveSpeedPlusPer, 0.15}, {A::CriDamagePlusPer, 0.3}}},
    {"DragonShield_0", 36, 0, {{A::DecreaseDamagePlusPer, 0}}},
    {"DragonShield_1", 36, 1, {{A::DecreaseDamagePlusPer, 0.1}}},
    {"DragonShield_3", 36, 3, {{A::DecreaseDamagePlusPer, 0.3}}},
    {"MagicGlasses_0", 37, 0, {}},
    {"MagicGlasses_1", 37, 1, {}},
    {"MagicGlasses_4", 37, 4, {}},
    {"CoreOfDarkOverlord_0", 38, 0, {{A::HpPlusPer, 0}, {A::NormalAttackPlusPer, 0}, {A::MagicAttackPlusPer, 0}, {A::CriDamagePlusPer, 0}, {A::CoolDownTimeMinusPer, 0}}},
    {"CoreOfDarkOverlord_1", 38, 1, {{A::HpPlusPer, 0.04}, {A::NormalAttackPlusPer, 0.08}, {A::MagicAttackPlusPer, 0.08}, {A::CriDamagePlusPer, 0.08}, {A::CoolDownTimeMinusPer, 0.01}}},
    {"CoreOfDarkOverlord_5", 38, 5, {{A::HpPlusPer, 0.2}, {A::NormalAttackPlusPer, 0.4}, {A::MagicAttackPlusPer, 0.4}, {A::CriDamagePlusPer, 0.4}, {A::CoolDownTimeMinusPer, 0.05}}},
    {"TreasureOfDeath_0", 39, 0, {{A::DecreaseDamagePlusPer, 0}, {A::DefencePlusPer, 0}, {A::CriChancePlusPer, 0}, {A::CriDamagePlusPer, 0}, {A::MagicResistanceIgnorePlusPer, 0}}},
    {"TreasureOfDeath_1", 39, 1, {{A::DecreaseDamagePlusPer, 0.01}, {A::DefencePlusPer, 0.1}, {A::CriChancePlusPer, 0.01}, {A::CriDamagePlusPer, 0.03}, {A::MagicResistanceIgnorePlusPer, 0.05}}},
    {"TreasureOfDeath_5", 39, 5, {{A::DecreaseDamagePlusPer, 0.05}, {A::DefencePlusPer, 0.5}, {A::CriChancePlusPer, 0.05}, {A::CriDamagePlusPer, 0.15}, {A::MagicResistanceIgnorePlusPer, 0.25}}},
    {"BlackDragonTrace8_0", 40, 0, {{A::CriDamagePlusPer, 0}}},
    {"BlackDragonTrace8_1", 40, 1, {{A::CriDamagePlusPer, 0.1}}},
    {"BlackDragonTrace8_3", 40, 3, {{A::CriDamagePlusPer, 0.3}}},
    {"DemonsBone_0", 41, 0, {{A::HpPlusPer, 0}}},
    {"DemonsBone_1", 41, 1, {{A::HpPlusPer, 0.03}}},
    {"DemonsBone_45", 41, 45, {{A::HpPlusPer, 1.35}}},
    {"DragonsFang_0", 42, 0, {{A::GoldPlusPer, 0}, {A::DropPlusPer, 0}}},
    {"DragonsFang_1", 42, 1, {{A::GoldPlusPer, 0.1}, {A::DropPlusPer, 0.05}}},
    {"DragonsFang_5", 42, 5, {{A::GoldPlusPer, 0.5}, {A::DropPlusPer, 0.25}}},
    {"DragonsHorn_0", 43, 0, {{A::PowerPlusPer, 0}, {A::NormalAttackPlusPer, 0}, {A::MagicAttackPlusPer, 0}}},
    {"DragonsHorn_1", 43, 1, {{A::PowerPlusPer, 0.07}, {A::NormalAttackPlusPer, 0.07}, {A::MagicAttackPlusPer, 0.07}}},
    {"DragonsHorn_5", 43, 5, {{A::PowerPlusPer, 0.35}, {A::NormalAttackPlusPer, 0.35}, {A::MagicAttackPlusPer, 0.35}}},
    {"DragonsScale_0", 44, 0, {{A::HpPlusPer, 0}, {A::MpPlusPer, 0}, {A::DefencePlusPer, 0}}},
    {"DragonsScale_1", 44, 1, {{A::HpPlusPer, 0.04}, {A::MpPlusPer, 0.05}, {A::DefencePlusPer, 0.15}}},
    {"DragonsScale_5", 44, 5, {{A::HpPlusPer, 0.2}, {A::MpPlusPer, 0.25}, {A::DefencePlusPer, 0.75}}},
    {"DragonsCore_0", 45, 0, {{A::NormalSpDamagePlusPer, 0}, {A::FireSpDamagePlusPer, 0}, {A::IceSpDamagePlusPer, 0}, {A::LightningSpDamagePlusPer, 0}, {A::CriDamagePlusPer, 0}}},
    {"DragonsCore_1", 45, 1, {{A::NormalSpDamagePlusPer, 0.06}, {A::FireSpDamagePlusPer, 0.06}, {A::IceSpDamagePlusPer, 0.06}, {A::LightningSpDamagePlusPer, 0.06}, {A::CriDamagePlusPer, 0.06}}},
    {"DragonsCore_5", 45, 5, {{A::NormalSpDamagePlusPer, 0.3}, {A::FireSpDamagePlusPer, 0.3}, {A::IceSpDamagePlusPer, 0.3}, {A::LightningSpDamagePlusPer, 0.3}, {A::CriDamagePlusPer, 0.3}}},
    {"GoldenScroll_0", 46, 0, {{A::GoldPlusPer, 0}}},
    {"GoldenScroll_1", 46, 1, {{A::GoldPlusPer, 0.05}}},
    {"GoldenScroll_30", 46, 30, {{A::GoldPlusPer, 1.5}}},
    {"ExperienceBook_0", 47, 0, {{A::ExpPlusPer, 0}}},
    {"ExperienceBook_1", 47, 1, {{A::ExpPlusPer, 0.05}}},
    {"ExperienceBook_30", 47, 30, {{A::ExpPlusPer, 1.5}}},
    {"BlackDragonTrace9_0", 48, 0, {{A::PowerPlusPer, 0}, {A::DefencePlusPer, 0}}},
    {"BlackDragonTrace9_1", 48, 1, {{A::PowerPlusPer, 0.07}, {A::DefencePlusPer, 0.07}}},
    {"BlackDragonTrace9_3", 48, 3, {{A::PowerPlusPer, 0.21}, {A::DefencePlusPer, 0.21}}},
    {"DemonsEmblem_0", 49, 0, {{A::CriDamagePlusPer, 0}}},
    {"DemonsEmblem_1", 49, 1, {{A::CriDamagePlusPer, 0.03}}},
    {"DemonsEmblem_25", 49, 25, {{A::CriDamagePlusPer, 0.75}}},
    {"OddDice_0", 50, 0, {{A::CriChancePlusPer, 0}, {A::CriDamagePlusPer, 0}}},
    {"OddDice_1", 50, 1, {{A::CriChancePlusPer, 0.01}, {A::CriDamagePlusPer, 0.02}}},
    {"OddDice_4", 50, 4, {{A::CriChancePlusPer, 0.04}, {A::CriDamagePlusPer, 0.08}}},
    {"OddDice_5", 50, 5, {{A::CriChancePlusPer, 0.05}, {A::CriDamagePlusPer, 0.1}}},
    {"OddDice_6", 50, 6, {{A::CriChancePlusPer, 0.05}, {A::CriDamagePlusPer, 0.12}}},
    {"OddDice_30", 50, 30, {{A::CriChancePlusPer, 0.05}, {A::CriDamagePlusPer, 0.6}}},
    {"DarknessEye_0", 51, 0, {{A::DefencePlusPer, 0}, {A::ExpPlusPer, 0}}},
    {"DarknessEye_1", 51, 1, {{A::DefencePlusPer, 0.1}, {A::ExpPlusPer, 0.2}}},
    {"DarknessEye_5", 51, 5, {{A::DefencePlusPer, 0.5}, {A::ExpPlusPer, 1}}},
    {"AncientTriangle_0", 52, 0, {{A::NormalAttackPlusPer, 0}, {A::MagicAttackPlusPer, 0}, {A::CriDamagePlusPer, 0}}},
    {"AncientTriangle_1", 52, 1, {{A::NormalAttackPlusPer, 0.07}, {A::MagicAttackPlusPer, 0.07}, {A::CriDamagePlusPer, 0.07}}},
    {"AncientTriangle_5", 52, 5, {{A::NormalAttackPlusPer, 0.35}, {A::MagicAttackPlusPer, 0.35}, {A::CriDamagePlusPer, 0.35}}},
    {"CupOfDeath_0", 53, 0, {{A::GoldPlusPer, 0}, {A::DropPlusPer, 0}, {A::MagicResistanceIgnorePlusPer, 0}}},
    {"CupOfDeath_1", 53, 1, {{A::GoldPlusPer, 0.05}, {A::DropPlusPer, 0.05}, {A::MagicResistanceIgnorePlusPer, 0.03}}},
    {"CupOfDeath_5", 53, 5, {{A::GoldPlusPer, 0.25}, {A::DropPlusPer, 0.25}, {A::MagicResistanceIgnorePlusPer, 0.15}}},
    {"BookOfDeath_0", 54, 0, {{A::NormalAttackPlusPer, 0}, {A::NormalSpDamagePlusPer, 0}, {A::FireSpDamagePlusPer, 0}, {A::IceSpDamagePlusPer, 0}, {A::LightningSpDamagePlusPer, 0}}},
    {"BookOfDeath_1", 54, 1, {{A::NormalAttackPlusPer, 0.04}, {A::NormalSpDamagePlusPer, 0.04}, {A::FireSpDamagePlusPer, 0.04}, {A::IceSpDamagePlusPer, 0.04}, {A::LightningSpDamagePlusPer, 0.04}}},
    {"BookOfDeath_5", 54, 5, {{A::NormalAttackPlusPer, 0.2}, {A::NormalSpDamagePlusPer, 0.2}, {A::FireSpDamagePlusPer, 0.2}, {A::IceSpDamagePlusPer, 0.2}, {A::LightningSpDamagePlusPer, 0.2}}},
    {"CrownOfDeath_0", 55, 0, {{A::PowerPlusPer, 0}, {A::DefencePlusPer, 0}, {A::GoldPlusPer, 0}, {A::DropPlusPer, 0}, {A::MagicResistanceIgnorePlusPer, 0}}},
    {"CrownOfDeath_1", 55, 1, {{A::PowerPlusPer, 0.04}, {A::DefencePlusPer, 0.04}, {A::GoldPlusPer, 0.04}, {A::DropPlusPer, 0.04}, {A::MagicResistanceIgnorePlusPer, 0.04}}},
    {"CrownOfDeath_5", 55, 5, {{A::PowerPlusPer, 0.2}, {A::DefencePlusPer, 0.2}, {A::GoldPlusPer, 0.2}, {A::DropPlusPer, 0.2}, {A::MagicResistanceIgnorePlusPer, 0.2}}},
    {"CupOfDarkOverLord_0", 56, 0, {{A::HpPlusValue, 0}, {A::MpPlusValue, 0}, {A::HpPlusPer, 0}, {A::MpPlusPer, 0}, {A::HpRecoveryValue, 0}, {A::MpRecoveryValue, 0}}},
    {"CupOfDarkOverLord_1", 56, 1, {{A::HpPlusValue, 2000}, {A::MpPlusValue, 1000}, {A::HpPlusPer, 0.04}, {A::MpPlusPer, 0.05}, {A::HpRecoveryValue, 400}, {A::MpRecoveryValue, 150}}},
    {"CupOfDarkOverLord_5", 56, 5, {{A::HpPlusValue, 10000}, {A::MpPlusValue, 5000}, {A::HpPlusPer, 0.2}, {A::MpPlusPer, 0.25}, {A::HpRecoveryValue, 2000}, {A::MpRecoveryValue, 750}}},
    {"FeatherOfDarkOverLord_0", 57, 0, {{A::HpPlusPer, 0}, {A::MpPlusPer, 0}, {A::PowerPlusPer, 0}, {A::DefencePlusPer, 0}, {A::AttackSpeedPlusPer, 0}, {A::MoveSpeedPlusPer, 0}}},
    {"FeatherOfDarkOverLord_1", 57, 1, {{A::HpPlusPer, 0.03}, {A::MpPlusPer, 0.03}, {A::PowerPlusPer, 0.07}, {A::DefencePlusPer, 0.07}, {A::AttackSpeedPlusPer, 0.03}, {A::MoveSpeedPlusPer, 0.03}}},
    {"FeatherOfDarkOverLord_5", 57, 5, {{A::HpPlusPer, 0.15}, {A::MpPlusPer, 0.15}, {A::PowerPlusPer, 0.35}, {A::DefencePlusPer, 0.35}, {A::AttackSpeedPlusPer, 0.15}, {A::MoveSpeedPlusPer, 0.15}}},
    {"DemonsBrightHorn_0", 58, 0, {{A::MagicAttackPlusPer, 0}}},
    {"DemonsBrightHorn_1", 58, 1, {{A::MagicAttackPlusPer, 0.03}}},
    {"DemonsBrightHorn_25", 58, 25, {{A::MagicAttackPlusPer, 0.75}}},
    {"AncientTreasure_0", 59, 0, {{A::DefencePlusPer, 0}, {A::ExpPlusPer, 0}, {A::GoldPlusPer, 0}, {A::PlusAllSkillLevel, 0}}},
    {"AncientTreasure_1", 59, 1, {{A::DefencePlusPer, 0.2}, {A::ExpPlusPer, 0.1}, {A::GoldPlusPer, 0.05}, {A::PlusAllSkillLevel, 0}}},
    {"AncientTreasure_4", 59, 4, {{A::DefencePlusPer, 0.8}, {A::ExpPlusPer, 0.4}, {A::GoldPlusPer, 0.2}, {A::PlusAllSkillLevel, 0}}},
    {"AncientTreasure_5", 59, 5, {{A::DefencePlusPer, 1}, {A::ExpPlusPer, 0.5}, {A::GoldPlusPer, 0.25}, {A::PlusAllSkillLevel, 1}}},
    {"AncientTreasure_6", 59, 6, {{A::DefencePlusPer, 1.2}, {A::ExpPlusPer, 0.6}, {A::GoldPlusPer, 0.3}, {A::PlusAllSkillLevel, 0}}},
    {"BloodCrystal_0", 60, 0, {{A::HpPlusValue, 0}, {A::HpPlusPer, 0}, {A::HpRecoveryValue, 0}, {A::PowerPlusPer, 0}}},
    {"BloodCrystal_1", 60, 1, {{A::HpPlusValue, 3000}, {A::HpPlusPer, 0.08}, {A::HpRecoveryValue, 1000}, {A::PowerPlusPer, 0.05}}},
    {"BloodCrystal_5", 60, 5, {{A::HpPlusValue, 15000}, {A::HpPlusPer, 0.4}, {A::HpRecoveryValue, 5000}, {A::PowerPlusPer, 0.25}}},
    {"HornOfDarkOverlord_0", 61, 0, {{A::NormalAttackPlusPer, 0}, {A::NormalSpDamagePlusPer, 0}, {A::FireSpDamagePlusPer, 0}, {A::IceSpDamagePlusPer, 0}, {A::LightningSpDamagePlusPer, 0}}},
    {"HornOfDarkOverlord_1", 61, 1, {{A::NormalAttackPlusPer, 0.1}, {A::NormalSpDamagePlusPer, 0.05}, {A::FireSpDamagePlusPer, 0.05}, {A::IceSpDamagePlusPer, 0.05}, {A::LightningSpDamagePlusPer, 0.05}}},
    {"HornOfDarkOverlord_5", 61, 5, {{A::NormalAttackPlusPer, 0.5}, {A::NormalSpDamagePlusPer, 0.25}, {A::FireSpDamagePlusPer, 0.25}, {A::IceSpDamagePlusPer, 0.25}, {A::LightningSpDamagePlusPer, 0.25}}},
    {"BookOfSoul_0", 62, 0, {{A::MpPlusPer, 0}, {A::PlusAllSkillLevel, 0}}},
    {"BookOfSoul_1", 62, 1, {{A::MpPlusPer, 0.05}, {A::PlusAllSkillLevel, 1}}},
    {"BookOfSoul_2", 62, 2, {{A::MpPlusPer, 0.1}, {A::PlusAllSkillLevel, 1}}},
    {"BookOfSoul_3", 62, 3, {{A::MpPlusPer, 0.15}, {A::PlusAllSkillLevel, 2}}},
    {"BookOfSoul_4", 62, 4, {{A::MpPlusPer, 0.2}, {A::PlusAllSkillLevel, 2}}},
    {"BookOfSoul_5", 62, 5, {{A::MpPlusPer, 0.25}, {A::PlusAllSkillLevel, 3}}},
    {"BookOfSoul_6", 62, 6, {{A::MpPlusPer, 0.3}, {A::PlusAllSkillLevel, 0}}},
    {"BlackDragonTrace10_0", 63, 0, {}},
    {"BlackDragonTrace10_1", 63, 1, {{A::PlusAllSkillLevel, 1}}},
    {"BlackDragonTrace10_2", 63, 2, {{A::PlusAllSkillLevel, 1}, {A::MpPlusPer, 0.1}}},
    {"BlackDragonTrace10_3", 63, 3, {{A::PlusAllSkillLevel, 2}, {A::MpPlusPer, 0.15}}},
    {"BlackDragonTrace10_4", 63, 4, {}},
    {"AncientOfMask_0", 64, 0, {{A::HpPlusPer, 0}, {A::MpPlusPer, 0}, {A::HpRecoveryValue, 0}, {A::MpRecoveryValue, 0}, {A::DecreaseMp, 0}}},
    {"AncientOfMask_1", 64, 1, {{A::HpPlusPer, 0.04}, {A::MpPlusPer, 0.05}, {A::HpRecoveryValue, 2000}, {A::MpRecoveryValue, 2000}, {A::DecreaseMp, 0.02}}},
    {"AncientOfMask_5", 64, 5, {{A::HpPlusPer, 0.2}, {A::MpPlusPer, 0.25}, {A::HpRecoveryValue, 10000}, {A::MpRecoveryValue, 10000}, {A::DecreaseMp, 0.1}}},
    {"EyeOfDeath_0", 65, 0, {{A::PowerPlusPer, 0}, {A::DefencePlusPer, 0}, {A::CriDamagePlusPer, 0}}},
    {"EyeOfDeath_1", 65, 1, {{A::PowerPlusPer, 0.05}, {A::DefencePlusPer, 0.05}, {A::CriDamagePlusPer, 0.1}}},
    {"EyeOfDeath_5", 65, 5, {{A::PowerPlusPer, 0.25}, {A::DefencePlusPer, 0.25}, {A::CriDamagePlusPer, 0.5}}},
    {"SoulOfDarkOverLord_0", 66, 0, {{A::NormalAttackPlusPer, 0}, {A::MagicAttackPlusPer, 0}}},
    {"SoulOfDarkOverLord_1", 66, 1, {{A::NormalAttackPlusPer, 0.1}, {A::MagicAttackPlusPer, 0.1}}},
    {"SoulOfDarkOverLord_5", 66, 5, {{A::NormalAttackPlusPer, 0.5}, {A::MagicAttackPlusPer, 0.5}}},
    {"MagicBallOfDark_0", 67, 0, {{A::DecreaseMp, 0}, {A::PlusAllSkillLevel, 0}}},
    {"MagicBallOfDark_1", 67, 1, {{A::DecreaseMp, 0.01}, {A::PlusAllSkillLevel, 1}}},
    {"MagicBallOfDark_2", 67, 2, {{A::DecreaseMp, 0.02}, {A::PlusAllSkillLevel, 1}}},
    {"MagicBallOfDark_3", 67, 3, {{A::DecreaseMp, 0.03}, {A::PlusAllSkillLevel, 2}}},
    {"MagicBallOfDark_4", 67, 4, {{A::DecreaseMp, 0.04}, {A::PlusAllSkillLevel, 2}}},
    {"MagicBallOfDark_5", 67, 5, {{A::DecreaseMp, 0.05}, {A::PlusAllSkillLevel, 3}}},
    {"MagicBallOfDark_6", 67, 6, {{A::DecreaseMp, 0.06}, {A::PlusAllSkillLevel, 0}}},
    {"BlackDragonTrace11_0", 68, 0, {{A::DefencePlusPer, 0}, {A::ExpPlusPer, 0}, {A::GoldPlusPer, 0}, {A::DropPlusPer, 0}}},
    {"BlackDragonTrace11_1", 68, 1, {{A::DefencePlusPer, 0.15}, {A::ExpPlusPer, 0.15}, {A::GoldPlusPer, 0.15}, {A::DropPlusPer, 0.05}}},
    {"BlackDragonTrace11_3", 68, 3, {{A::DefencePlusPer, 0.45}, {A::ExpPlusPer, 0.45}, {A::GoldPlusPer, 0.45}, {A::DropPlusPer, 0.15}}},
    {"AncientJewel_0", 69, 0, {{A::GoldPlusPer, 0}, {A::DropPlusPer, 0}, {A::HpPlusPer, 0}, {A::MpPlusPer, 0}, {A::HpRecoveryValue, 0}, {A::MpRecoveryValue, 0}}},
    {"AncientJewel_1", 69, 1, {{A::GoldPlusPer, 0.07}, {A::DropPlusPer, 0.01}, {A::HpPlusPer, 0.05}, {A::MpPlusPer, 0.07}, {A::HpRecoveryValue, 6000}, {A::MpRecoveryValue, 4000}}},
    {"AncientJewel_5", 69, 5, {{A::GoldPlusPer, 0.35}, {A::DropPlusPer, 0.05}, {A::HpPlusPer, 0.25}, {A::MpPlusPer, 0.35}, {A::HpRecoveryValue, 30000}, {A::MpRecoveryValue, 20000}}},
    {"RuneOfDeath_0", 70, 0, {{A::PowerPlusPer, 0}, {A::NormalAttackPlusPer, 0}, {A::MagicAttackPlusPer, 0}}},
    {"RuneOfDeath_1", 70, 1, {{A::PowerPlusPer, 0.04}, {A::NormalAttackPlusPer, 0.1}, {A::MagicAttackPlusPer, 0.1}}},
    {"RuneOfDeath_5", 70, 5, {{A::PowerPlusPer, 0.2}, {A::NormalAttackPlusPer, 0.5}, {A::MagicAttackPlusPer, 0.5}}},
    {"EyeOfDarkOverLord_0", 71, 0, {{A::NormalSpDamagePlusPer, 0}, {A::FireSpDamagePlusPer, 0}, {A::IceSpDamagePlusPer, 0}, {A::LightningSpDamagePlusPer, 0}}},
    {"EyeOfDarkOverLord_1", 71, 1, {{A::NormalSpDamagePlusPer, 0.08}, {A::FireSpDamagePlusPer, 0.08}, {A::IceSpDamagePlusPer, 0.08}, {A::LightningSpDamagePlusPer, 0.08}}},
    {"EyeOfDarkOverLord_5", 71, 5, {{A::NormalSpDamagePlusPer, 0.4}, {A::FireSpDamagePlusPer, 0.4}, {A::IceSpDamagePlusPer, 0.4}, {A::LightningSpDamagePlusPer, 0.4}}},
    {"EyeOfDemonDragon_0", 72, 0, {{A::HpPlusPer, 0}, {A::MpPlusPer, 0}, {A::DecreaseMp, 0}, {A::PlusAllSkillLevel, 0}}},
    {"EyeOfDemonDragon_1", 72, 1, {{A::HpPlusPer, 0.05}, {A::MpPlusPer, 0.06}, {A::DecreaseMp, 0.01}, {A::PlusAllSkillLevel, 1}}},
    {"EyeOfDemonDragon_2", 72, 2, {{A::HpPlusPer, 0.1}, {A::MpPlusPer, 0.12}, {A::DecreaseMp, 0.02}, {A::PlusAllSkillLevel, 1}}},
    {"EyeOfDemonDragon_3", 72, 3, {{A::HpPlusPer, 0.15}, {A::MpPlusPer, 0.18}, {A::DecreaseMp, 0.03}, {A::PlusAllSkillLevel, 2}}},
    {"EyeOfDemonDragon_4", 72, 4, {{A::HpPlusPer, 0.2}, {A::MpPlusPer, 0.24}, {A::DecreaseMp, 0.04}, {A::PlusAllSkillLevel, 2}}},
    {"EyeOfDemonDragon_5", 72, 5, {{A::HpPlusPer, 0.25}, {A::MpPlusPer, 0.3}, {A::DecreaseMp, 0.05}, {A::PlusAllSkillLevel, 3}}},
    {"EyeOfDemonDragon_6", 72, 6, {{A::HpPlusPer, 0.3}, {A::MpPlusPer, 0.36}, {A::DecreaseMp, 0.06}, {A::PlusAllSkillLevel, 0}}},
    {"BlackDragonTrace12_0", 73, 0, {{A::ExpPlusPer, 0}, {A::CriChancePlusPer, 0}, {A::CriDamagePlusPer, 0}}},
    {"BlackDragonTrace12_1", 73, 1, {{A::ExpPlusPer, 0.2}, {A::CriChancePlusPer, 0.01}, {A::CriDamagePlusPer, 0.1}}},
    {"BlackDragonTrace12_3", 73, 3, {{A::ExpPlusPer, 0.6}, {A::CriChancePlusPer, 0.03}, {A::CriDamagePlusPer, 0.3}}},
    {"SlimeArtifact00_0", 74, 0, {{A::ExpPlusPer, 0}}},
    {"SlimeArtifact00_1", 74, 1, {{A::ExpPlusPer, 0.05}}},
    {"SlimeArtifact00_3", 74, 3, {{A::ExpPlusPer, 0.15}}},
    {"SlimeArtifact01_0", 75, 0, {{A::ExpPlusPer, 0}}},
    {"SlimeArtifact01_1", 75, 1, {{A::ExpPlusPer, 0.08}}},
    {"SlimeArtifact01_3", 75, 3, {{A::ExpPlusPer, 0.24}}},
    {"SlimeArtifact02_0", 76, 0, {{A::DefencePlusPer, 0}}},
    {"SlimeArtifact02_1", 76, 1, {{A::DefencePlusPer, 0.05}}},
    {"SlimeArtifact02_3", 76, 3, {{A::DefencePlusPer, 0.15}}},
    {"SlimeArtifact03_0", 77, 0, {{A::PowerPlusPer, 0}}},
    {"SlimeArtifact03_1", 77, 1, {{A::PowerPlusPer, 0.05}}},
    {"SlimeArtifact03_3", 77, 3, {{A::PowerPlusPer, 0.15}}},
    {"SlimeArtifact04_0", 78, 0, {{A::HpPlusPer, 0}}},
    {"SlimeArtifact04_1", 78, 1, {{A::HpPlusPer, 0.05}}},
    {"SlimeArtifact04_3", 78, 3, {{A::HpPlusPer, 0.15}}},
    {"SlimeArtifact05_0", 79, 0, {{A::MpPlusPer, 0}}},
    {"SlimeArtifact05_1", 79, 1, {{A::MpPlusPer, 0.06}}},
    {"SlimeArtifact05_3", 79, 3, {{A::MpPlusPer, 0.18}}},
    {"SlimeArtifact06_0", 80, 0, {{A::CriChancePlusPer, 0}}},
    {"SlimeArtifact06_1", 80, 1, {{A::CriChancePlusPer, 0.01}}},
    {"SlimeArtifact06_3", 80, 3, {{A::CriChancePlusPer, 0.03}}},
    {"SlimeArtifact07_0", 81, 0, {{A::CriDamagePlusPer, 0}}},
    {"SlimeArtifact07_1", 81, 1, {{A::CriDamagePlusPer, 0.07}}},
    {"SlimeArtifact07_3", 81, 3, {{A::CriDamagePlusPer, 0.21}}},
    {"SlimeArtifact08_0", 82, 0, {{A::CoolDownTimeMinusPer, 0}}},
    {"SlimeArtifact08_1", 82, 1, {{A::CoolDownTimeMinusPer, 0.01}}},
    {"SlimeArtifact08_3", 82, 3, {{A::CoolDownTimeMinusPer, 0.03}}},
    {"SlimeArtifact09_0", 83, 0, {{A::DecreaseMp, 0}}},
    {"SlimeArtifact09_1", 83, 1, {{A::DecreaseMp, 0.01}}},
    {"SlimeArtifact09_3", 83, 3, {{A::DecreaseMp, 0.03}}},
    {"SlimeArtifact10_0", 84, 0, {{A::MagicAttackPlusPer, 0}}},
    {"SlimeArtifact10_1", 84, 1, {{A::MagicAttackPlusPer, 0.07}}},
    {"SlimeArtifact10_3", 84, 3, {{A::MagicAttackPlusPer, 0.21}}},
    {"SlimeArtifact11_0", 85, 0, {{A::FireSpDamagePlusPer, 0}, {A::IceSpDamagePlusPer, 0}, {A::LightningSpDamagePlusPer, 0}, {A::NormalSpDamagePlusPer, 0}}},
    {"SlimeArtifact11_1", 85, 1, {{A::FireSpDamagePlusPer, 0.06}, {A::IceSpDamagePlusPer, 0.06}, {A::LightningSpDamagePlusPer, 0.06}, {A::NormalSpDamagePlusPer, 0.06}}},
    {"SlimeArtifact11_3", 85, 3, {{A::FireSpDamagePlusPer, 0.18}, {A::IceSpDamagePlusPer, 0.18}, {A::LightningSpDamagePlusPer, 0.18}, {A::NormalSpDamagePlusPer, 0.18}}},
    {"SlimeArtifact12_0", 86, 0, {{A::MoveSpeedPlusPer, 0}}},
    {"SlimeArtifact12_1", 86, 1, {{A::MoveSpeedPlusPer, 0.1}}},
    {"SlimeArtifact12_3", 86, 3, {{A::MoveSpeedPlusPer, 0.3}}},
    {"SlimeArtifact13_0", 87, 0, {{A::HpPlusPer, 0}, {A::MpPlusPer, 0}}},
    {"SlimeArtifact13_1", 87, 1, {{A::HpPlusPer, 0.08}, {A::MpPlusPer, 0.1}}},
    {"SlimeArtifact13_3", 87, 3, {{A::HpPlusPer, 0.24}, {A::MpPlusPer, 0.3}}},
    {"SlimeArtifact14_0", 88, 0, {{A::PowerPlusPer, 0}, {A::DefencePlusPer, 0}}},
    {"SlimeArtifact14_1", 88, 1, {{A::PowerPlusPer, 0.1}, {A::DefencePlusPer, 0.1}}},
    {"SlimeArtifact14_3", 88, 3, {{A::PowerPlusPer, 0.3}, {A::DefencePlusPer, 0.3}}},
    {"SlimeArtifact15_0", 89, 0, {{A::ExpPlusPer, 0}, {A::GoldPlusPer, 0}, {A::DropPlusPer, 0}}},
    {"SlimeArtifact15_1", 89, 1, {{A::ExpPlusPer, 0.1}, {A::GoldPlusPer, 0.1}, {A::DropPlusPer, 0.01}}},
    {"SlimeArtifact15_3", 89, 3, {{A::ExpPlusPer, 0.3}, {A::GoldPlusPer, 0.3}, {A::DropPlusPer, 0.03}}},
    {"ShiningStone_0", 90, 0, {{A::NormalAttackPlusPer, 0}, {A::PowerPlusPer, 0}}},
    {"ShiningStone_1", 90, 1, {{A::NormalAttackPlusPer, 0.05}, {A::PowerPlusPer, 0.05}}},
    {"ShiningStone_5", 90, 5, {{A::NormalAttackPlusPer, 0.25}, {A::PowerPlusPer, 0.25}}},
    {"AncientWings_0", 91, 0, {{A::MoveSpeedPlusPer, 0}, {A::AttackSpeedPlusPer, 0}, {A::DropPlusPer, 0}, {A::GoldPlusPer, 0}}},
    {"AncientWings_1", 91, 1, {{A::MoveSpeedPlusPer, 0.05}, {A::AttackSpeedPlusPer, 0.03}, {A::DropPlusPer, 0.03}, {A::GoldPlusPer, 0.1}}},
    {"AncientWings_5", 91, 5, {{A::MoveSpeedPlusPer, 0.25}, {A::AttackSpeedPlusPer, 0.15}, {A::DropPlusPer, 0.15}, {A::GoldPlusPer, 0.5}}},
    {"CrownOfDarkOverLord_0", 92, 0, {{A::PowerPlusPer, 0}, {A::CriDamagePlusPer, 0}, {A::PlusAllSkillLevel, 0}}},
    {"CrownOfDarkOverLord_1", 92, 1, {{A::PowerPlusPer, 0.1}, {A::CriDamagePlusPer, 0.1}, {A::PlusAllSkillLevel, 0}}},
    {"CrownOfDarkOverLord_4", 92, 4, {{A::PowerPlusPer, 0.4}, {A::CriDamagePlusPer, 0.4}, {A::PlusAllSkillLevel, 0}}},
    {"CrownOfDarkOverLord_5", 92, 5, {{A::PowerPlusPer, 0.5}, {A::CriDamagePlusPer, 0.5}, {A::PlusAllSkillLevel, 1}}},
    {"CrownOfDarkOverLord_6", 92, 6, {{A::PowerPlusPer, 0.6}, {A::CriDamagePlusPer, 0.6}, {A::PlusAllSkillLevel, 0}}},
    {"MarkOfDeath_0", 93, 0, {{A::NormalSpDamagePlusPer, 0}, {A::FireSpDamagePlusPer, 0}, {A::IceSpDamagePlusPer, 0}, {A::LightningSpDamagePlusPer, 0}}},
    {"MarkOfDeath_1", 93, 1, {{A::NormalSpDamagePlusPer, 0.09}, {A::FireSpDamagePlusPer, 0.09}, {A::IceSpDamagePlusPer, 0.09}, {A::LightningSpDamagePlusPer, 0.09}}},
    {"MarkOfDeath_5", 93, 5, {{A::NormalSpDamagePlusPer, 0.45}, {A::FireSpDamagePlusPer, 0.45}, {A::IceSpDamagePlusPer, 0.45}, {A::LightningSpDamagePlusPer, 0.45}}},
    {"BreathOfDemonDragon_0", 94, 0, {{A::HpPlusValue, 0}, {A::MpPlusValue, 0}, {A::HpPlusPer, 0}, {A::MpPlusPer, 0}, {A::HpRecoveryValue, 0}, {A::MpRecoveryValue, 0}, {A::DecreaseDamagePlusPer, 0}, {A::DecreaseMp, 0}}},
    {"BreathOfDemonDragon_1", 94, 1, {{A::HpPlusValue, 5000}, {A::MpPlusValue, 3000}, {A::HpPlusPer, 0.04}, {A::MpPlusPer, 0.05}, {A::HpRecoveryValue, 2500}, {A::MpRecoveryValue, 1500}, {A::DecreaseDamagePlusPer, 0.01}, {A::DecreaseMp, 0.01}}},
    {"BreathOfDemonDragon_5", 94, 5, {{A::HpPlusValue, 25000}, {A::MpPlusValue, 15000}, {A::HpPlusPer, 0.2}, {A::MpPlusPer, 0.25}, {A::HpRecoveryValue, 12500}, {A::MpRecoveryValue, 7500}, {A::DecreaseDamagePlusPer, 0.05}, {A::DecreaseMp, 0.05}}},
    {"BlackDragonTrace13_0", 95, 0, {{A::PowerPlusPer, 0}, {A::NormalAttackPlusPer, 0}, {A::MagicAttackPlusPer, 0}, {A::PlusAllSkillLevel, 0}}},
    {"BlackDragonTrace13_1", 95, 1, {{A::PowerPlusPer, 0.05}, {A::NormalAttackPlusPer, 0.1}, {A::MagicAttackPlusPer, 0.1}, {A::PlusAllSkillLevel, 0}}},
    {"BlackDragonTrace13_2", 95, 2, {{A::PowerPlusPer, 0.1}, {A::NormalAttackPlusPer, 0.2}, {A::MagicAttackPlusPer, 0.2}, {A::PlusAllSkillLevel, 0}}},
    {"BlackDragonTrace13_3", 95, 3, {{A::PowerPlusPer, 0.15}, {A::NormalAttackPlusPer, 0.3}, {A::MagicAttackPlusPer, 0.3}, {A::PlusAllSkillLevel, 1}}},
    {"BlackDragonTrace13_4", 95, 4, {{A::PowerPlusPer, 0.2}, {A::NormalAttackPlusPer, 0.4}, {A::MagicAttackPlusPer, 0.4}, {A::PlusAllSkillLevel, 0}}},
    {"SlimeArtifact16_0", 96, 0, {{A::ExpPlusPer, 0}, {A::GoldPlusPer, 0}, {A::PowerPlusPer, 0}}},
    {"SlimeArtifact16_1", 96, 1, {{A::ExpPlusPer, 0.05}, {A::GoldPlusPer, 0.05}, {A::PowerPlusPer, 0.01}}},
    {"SlimeArtifact16_3", 96, 3, {{A::ExpPlusPer, 0.15}, {A::GoldPlusPer, 0.15}, {A::PowerPlusPer, 0.03}}},
    {"SlimeArtifact17_0", 97, 0, {{A::ExpPlusPer, 0}, {A::GoldPlusPer, 0}, {A::PowerPlusPer, 0}, {A::NormalAttackPlusPer, 0}, {A::MagicAttackPlusPer, 0}}},
    {"SlimeArtifact17_1", 97, 1, {{A::ExpPlusPer, 0.1}, {A::GoldPlusPer, 0.1}, {A::PowerPlusPer, 0.01}, {A::NormalAttackPlusPer, 0.02}, {A::MagicAttackPlusPer, 0.02}}},
    {"SlimeArtifact17_3", 97, 3, {{A::ExpPlusPer, 0.3}, {A::GoldPlusPer, 0.3}, {A::PowerPlusPer, 0.03}, {A::NormalAttackPlusPer, 0.06}, {A::MagicAttackPlusPer, 0.06}}},
    {"DemonRelicBlackMoon_0", 98, 0, {{A::NormalSpDamagePlusPer, 0}, {A::HpPlusPer, 0}, {A::PlusAllSkillLevel, 0}}},
    {"DemonRelicBlackMoon_1", 98, 1, {{A::NormalSpDamagePlusPer, 0.06}, {A::HpPlusPer, 0.02}, {A::PlusAllSkillLevel, 0}}},
    {"DemonRelicBlackMoon_4", 98, 4, {{A::NormalSpDamagePlusPer, 0.24}, {A::HpPlusPer, 0.08}, {A::PlusAllSkillLevel, 0}}},
    {"DemonRelicBlackMoon_5", 98, 5, {{A::NormalSpDamagePlusPer, 0.3}, {A::HpPlusPer, 0.1}, {A::PlusAllSkillLevel, 1}}},
    {"DemonRelicBlackMoon_9", 98, 9, {{A::NormalSpDamagePlusPer, 0.54}, {A::HpPlusPer, 0.18}, {A::PlusAllSkillLevel, 1}}},
    {"DemonRelicBlackMoon_10", 98, 10, {{A::NormalSpDamagePlusPer, 0.6}, {A::HpPlusPer, 0.2}, {A::PlusAllSkillLevel, 2}}},
    {"DemonRelicBloodshadow_0", 99, 0, {{A::HpPlusPer, 0}, {A::HpStealChancePlusPer, 0}, {A::HpStealAmountPlusPer, 0}, {A::BleedingChancePlusPer, 0}}},
    {"DemonRelicBloodshadow_1", 99, 1, {{A::HpPlusPer, 0.05}, {A::HpStealChancePlusPer, 0.005}, {A::HpStealAmountPlusPer, 0}, {A::BleedingChancePlusPer, 0}}},
    {"DemonRelicBloodshadow_4", 99, 4, {{A::HpPlusPer, 0.2}, {A::HpStealChancePlusPer, 0.02}, {A::HpStealAmountPlusPer, 0}, {A::BleedingChancePlusPer, 0}}},
    {"DemonRelicBloodshadow_5", 99, 5, {{A::HpPlusPer, 0.25}, {A::HpStealChancePlusPer, 0.025}, {A::HpStealAmountPlusPer, 0.005}, {A::BleedingChancePlusPer, 0.01}}},
    {"DemonRelicBloodshadow_9", 99, 9, {{A::HpPlusPer, 0.45}, {A::HpStealChancePlusPer, 0.045}, {A::HpStealAmountPlusPer, 0.005}, {A::BleedingChancePlusPer, 0.01}}},
    {"DemonRelicBloodshadow_10", 99, 10, {{A::HpPlusPer, 0.5}, {A::HpStealChancePlusPer, 0.05}, {A::HpStealAmountPlusPer, 0.01}, {A::BleedingChancePlusPer, 0.02}}},
    {"DemonRelicCrimsonLotus_0", 100, 0, {{A::FireSpDamagePlusPer, 0}, {A::MpStealChancePlusPer, 0}, {A::MpPlusPer, 0}, {A::PlusAllSkillLevel, 0}}},
    {"DemonRelicCrimsonLotus_1", 100, 1, {{A::FireSpDamagePlusPer, 0.05}, {A::MpStealChancePlusPer, 0.005}, {A::MpPlusPer, 0.02}, {A::PlusAllSkillLevel, 0}}},
    {"DemonRelicCrimsonLotus_4", 100, 4, {{A::FireSpDamagePlusPer, 0.2}, {A::MpStealChancePlusPer, 0.02}, {A::MpPlusPer, 0.08}, {A::PlusAllSkillLevel, 0}}},
    {"DemonRelicCrimsonLotus_5", 100, 5, {{A::FireSpDamagePlusPer, 0.25}, {A::MpStealChancePlusPer, 0.025}, {A::MpPlusPer, 0.1}, {A::PlusAllSkillLevel, 1}}},
    {"DemonRelicCrimsonLotus_9", 100, 9, {{A::FireSpDamagePlusPer, 0.45}, {A::MpStealChancePlusPer, 0.045}, {A::MpPlusPer, 0.18}, {A::PlusAllSkillLevel, 1}}},
    {"DemonRelicCrimsonLotus_10", 100, 10, {{A::FireSpDamagePlusPer, 0.5}, {A::MpStealChancePlusPer, 0.05}, {A::MpPlusPer, 0.2}, {A::PlusAllSkillLevel, 2}}},
    {"DemonRealmEssence_0", 101, 0, {{A::GoldPlusPer, 0}, {A::DropPlusPer, 0}, {A::MagicAttackPlusPer, 0}}},
    {"DemonRealmEssence_1", 101, 1, {{A::GoldPlusPer, 0.1}, {A::DropPlusPer, 0.01}, {A::MagicAttackPlusPer, 0.01}}},
    {"DemonRealmEssence_10", 101, 10, {{A::GoldPlusPer, 1}, {A::DropPlusPer, 0.1}, {A::MagicAttackPlusPer, 0.1}}},
    {"DemonRealmRemnant_0", 102, 0, {{A::PowerPlusPer, 0}, {A::HpPlusPer, 0}, {A::MpPlusPer, 0}}},
    {"DemonRealmRemnant_1", 102, 1, {{A::PowerPlusPer, 0.01}, {A::HpPlusPer, 0.01}, {A::MpPlusPer, 0.01}}},
    {"DemonRealmRemnant_20", 102, 20, {{A::PowerPlusPer, 0.2}, {A::HpPlusPer, 0.2}, {A::MpPlusPer, 0.2}}},
    };
    // The list is a static local, so it is built on the first call and the reference stays valid
    // afterwards. That also keeps it independent of the order in which namespace-level objects are
    // initialised when gtest registers the rows.
    return cases;
}

// Holds no state, since GetAbilityValue is called without a manager object: a row needs neither a
// scene nor stored levels.
class ArtifactAbilityValues : public ::testing::TestWithParam<ValueCase> {};

// Checks the length first, then each position for its kind and its value. A failure names the row
// through the parameter and the position through the trace.
TEST_P(ArtifactAbilityValues, GiveTheAbilitiesOfTheLevelInOrder) {
    const ValueCase& c = GetParam();
    const std::vector<ArtifactManager::ArtifactAbilInfo> got = ArtifactManager::GetAbilityValue(c.art, c.lv);
    // This has to be an ASSERT: the loop below indexes c.entries with positions of got, and a
    // longer result would read past the end of the expected list.
    ASSERT_EQ(got.size(), c.entries.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(got[i].abil, c.entries[i].abil);
        // The allowed error is absolute up to 1 and relative above it. An expected 0.03 may be off
        // by 0.00001, an expected 30000 by 0.3. That absorbs rounding of decimal fractions, which
        // have no exact binary form, yet is far smaller than the step between two levels.
        EXPECT_NEAR(got[i].value, c.entries[i].value, 1e-5 * std::max(1.0, std::abs(c.entries[i].value)));
    }
}

// Makes one separate test of each row, so a wrong value for one artifact does not hide the results
// of the others.
INSTANTIATE_TEST_SUITE_P(EveryArtifact, ArtifactAbilityValues, ::testing::ValuesIn(ValueCases()),
                         test_support::CaseName{});

// Numbers and levels that no ability belongs to must give an empty list, not zero entries and not
// a read outside the table. Callers can therefore loop over the result without checking the number
// or the level first.
TEST(ArtifactAbilityValuesOutsideTheTable, GiveNothing) {
    struct Case {
        const char* name;
        // Both are plain integers so that a case can hold numbers with no name in the enumeration,
        // such as -1 and 103.
        int art, lv;
    };
    // The negative levels cover two kinds of rule, a plain slope and the stepped one of
    // BookOfSoul, since each could go wrong below zero in its own way. 103 is one past the last
    // row of the table, and the tenth trace has entries only for levels 1 to 3, so level 7 finds
    // none.
    for (const Case& c : {Case{"a negative level", N(Name::LightFeather), -1},
                          Case{"a negative level of a stepped artifact", N(Name::BookOfSoul), -4},
                          Case{"the number after the last artifact", 103, 1}, Case{"a negative number", -1, 1},
                          Case{"the magic glasses", N(Name::MagicGlasses), 3},
                          Case{"the tenth trace beyond its levels", N(Name::BlackDragonTrace10), 7}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ArtifactManager::GetAbilityValue(c.art, c.lv).empty());
    }
}

// LightFeather's last level in the table is 10, worth 0.3. Level 12 must go on with the same
// slope, 12 * 0.03 = 0.36. Artifacts with a fixed list of levels behave otherwise:
// BlackDragonTrace4 drops to 0 at level 4.
TEST(ArtifactAbilityValuesOutsideTheTable, GrowOnBeyondTheHighestLevel) {
    // Nothing caps the table at the highest level: a level read from an old store still counts.
    const auto v = ArtifactManager::GetAbilityValue(N(Name::LightFeather), 12);
    // Stops the test before v[0] is read if the list came back empty.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0].value, 0.36, 1e-6);
}

// ---------------------------------------------------------------- the totals

// The artifacts of a test: levels straight from artifactLvs, and the readers recorded instead
// of run.
class RecordingArtifacts : public ArtifactManager {
public:
    // Answers from artifactLvs alone, so a test sets a level by writing the array. A number
    // outside 0 to kArtifactNum - 1 counts as level 0, which keeps the array access in range.
    int GetArtifactLevel(int artNum) const override {
        return artNum >= 0 && artNum < kArtifactNum ? artifactLvs[static_cast<std::size_t>(artNum)] : 0;
    }
    // The readers in the order they were notified, added to until somebody clears it. Recompute
    // clears it before each run, so its result covers one recomputation only.
    std::vector<Reader> notified;

protected:
    // Replaces the step in which a reader would act on the new totals. The base version is not
    // called, so the tests see which readers were chosen, and in which order, without needing the
    // objects that would react.
    void NotifyTotalsReader(Reader reader) override { notified.push_back(reader); }
};

// Sets up a manager and the equipment manager it depends on for the current preset, with storage
// kept in a temporary folder. A test sets levels and main artifacts, calls Recompute, and then
// reads the totals or the list of readers notified.
class ArtifactTotals : public ::testing::Test {
protected:
    // prefs_ is built from folder_'s path, which works because folder_ is declared before it:
    // members are initialised in the order of declaration. The data folder is redirected here,
    // before SetUp adds any component that could use it.
    ArtifactTotals() : prefs_(folder_.path()) { rt::DataFolder::setPath(folder_.path()); }
    // The scene is shut down by hand while the data folder still points at the temporary one and
    // while prefs_ and folder_ still exist. Members are destroyed only after this body, in reverse
    // order, so the folder goes last. Resetting the path first would let the components' shutdown
    // see another folder.
    ~ArtifactTotals() override {
        scene.shutdown();
        rt::DataFolder::reset();
    }
    // Both components go on one object, and the equipment manager is added first so that it is
    // there when the artifact manager arrives. The tests change the current preset through it.
    void SetUp() override {
        rt::GameObject* host = scene.createObject("GameManager");
        equipment = host->addComponent<EquipmentManager>();
        art = host->addComponent<RecordingArtifacts>();
        // Overwrites whatever adding the component left in the array, so each test starts with
        // every artifact at level 0.
        art->artifactLvs = {};
        // One main artifact for each of the three presets. -1 means none, so no ability is
        // weighted until a test picks one.
        art->mainArtifactNum = {-1, -1, -1};
    }
    // Writes the level only. The totals keep their old values until Recompute is called, and some
    // tests below rely on that gap between the levels and the totals.
    void Level(Name n, int lv) { art->artifactLvs[static_cast<std::size_t>(N(n))] = lv; }
    // Recomputes and gives the readers notified.
    std::vector<Reader> Recompute() {
        // Forgets the readers of earlier runs; without this the returned list would grow from call
        // to call and the comparisons with an exact list would fail.
        art->notified.clear();
        // Rebuilds the totals from the present levels, main artifacts and preset, and notifies the
        // readers on the way. Which readers run depends on the totals before this call as well as
        // on the new ones.
        art->SetAbilitys();
        // Returns a copy, so a list kept by a test does not change when Recompute runs again.
        return art->notified;
    }

    // Declared before prefs_ and the scene on purpose: it is constructed before them and destroyed
    // after them, so its path stays usable for as long as they exist.
    rt::test::TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_;
    // Created after the storage members and destroyed before them. It holds the object that
    // carries the two components.
    rt::Scene scene;
    // Set in SetUp by addComponent; the fixture does not delete it. It must not be used after the
    // scene has been shut down.
    EquipmentManager* equipment = nullptr;
    RecordingArtifacts* art = nullptr;
};

// The weight follows the preset in use, not the mere presence of an artifact in some slot. Level 5
// gives 0.4, and as main artifact 0.4 * 1.5 = 0.6.
TEST_F(ArtifactTotals, TheMainArtifactOfTheCurrentPresetCountsOneAndAHalfTimes) {
    Level(Name::HaetaeMask, 5);  // magic-resistance ignore 0.4
    // Presets 0 and 2 name the mask and preset 1 names nothing, so moving from preset to preset
    // must switch the weight on, off and on again with the level unchanged.
    art->mainArtifactNum = {N(Name::HaetaeMask), -1, N(Name::HaetaeMask)};
    struct Case {
        const char* name;
        int preset;
        double expected;
    };
    // The last case uses preset 3, for which mainArtifactNum has no slot. It must count as having
    // no main artifact and give the plain 0.4, not read beyond the array.
    for (const Case& c : {Case{"preset 0 with it as main", 0, 0.6}, Case{"preset 1 without a main artifact", 1, 0.4},
                          Case{"preset 2 with it as main", 2, 0.6}, Case{"a preset outside the three", 3, 0.4}}) {
        SCOPED_TRACE(c.name);
        // Changing the preset does not alter the stored total by itself as far as this test is
        // concerned; the recomputation on the next line is what is checked.
        equipment->nowPresetNum = c.preset;
        Recompute();
        EXPECT_NEAR(art->GetMagicResistanceIgnorePlusPer(), c.expected, 1e-6);
    }
}

// A stored main artifact can hold any number, and a valid one can be at level 0 or below. Neither
// may add anything: the totals must be the plain sums of the owned artifacts, with no negative
// amount from a negative level.
TEST_F(ArtifactTotals, AMainArtifactOutsideTheNumbersOrNotOwnedWeighsNothing) {
    Level(Name::LightFeather, 2);
    struct Case {
        const char* name;
        int main;
        int level;
        double expected;
    };
    // LightFeather at level 2 gives 2 * 0.03 = 0.06, and 0.06 * 1.5 = 0.09 as main artifact. The
    // last case matters for the others: it shows that slot 0 belongs to the preset in use, so the
    // first four do not pass merely because the slot was ignored.
    for (const Case& c : {Case{"a stored main artifact of 200", 200, 2, 0.06},
                          Case{"a stored main artifact of -7", -7, 2, 0.06},
                          Case{"the main artifact at level 0", N(Name::LightFeather), 0, 0.0},
                          Case{"the main artifact at a negative level", N(Name::LightFeather), -4, 0.0},
                          Case{"the main artifact owned", N(Name::LightFeather), 2, 0.09}}) {
        SCOPED_TRACE(c.name);
        // The level is set again in each round, because the cases at 0 and -4 would otherwise
        // carry over into the next one.
        Level(Name::LightFeather, c.level);
        art->mainArtifactNum[0] = c.main;
        Recompute();
        EXPECT_NEAR(art->GetMoveSpeedPlusPer(), c.expected, 1e-6);
    }
}

// The stored total may be fractional because of the main artifact's weight, but skill levels are
// whole. The getter rounds on reading and leaves the field as it is, so both are checked.
TEST_F(ArtifactTotals, TheAllSkillLevelIsReadToTheNearestWithTiesToEven) {
    Level(Name::BookOfSoul, 5);  // three levels
    Recompute();
    EXPECT_FLOAT_EQ(art->amountPlusAllSkillLevel, 3.0f);
    EXPECT_EQ(art->GetAmountPlusAllSkillLevel(), 3);
    // Three levels become 3 * 1.5 = 4.5, which lies exactly between 4 and 5. The tie goes to the
    // even number, so the main artifact adds one whole level here and not two.
    art->mainArtifactNum[0] = N(Name::BookOfSoul);
    Recompute();
    EXPECT_FLOAT_EQ(art->amountPlusAllSkillLevel, 4.5f);
    EXPECT_EQ(art->GetAmountPlusAllSkillLevel(), 4);
    struct Case {
        const char* name;
        float total;
        int read;
    };
    // The ties are the cases that tell the rounding rules apart: rounding halves up would read 2.5
    // as 3 and 4.5 as 5, and cutting off the fraction would read 3.5 as 3. Halves are exact in
    // binary, so these really are ties.
    for (const Case& c : {Case{"2.5", 2.5f, 2}, Case{"3.5", 3.5f, 4}, Case{"4.5", 4.5f, 4}, Case{"2.4", 2.4f, 2},
                          Case{"2.6", 2.6f, 3}, Case{"0", 0.0f, 0}}) {
        SCOPED_TRACE(c.name);
        // Written straight into the field, with no recomputation in between, since that would
        // replace it by the sum from the levels.
        art->amountPlusAllSkillLevel = c.total;
        EXPECT_EQ(art->GetAmountPlusAllSkillLevel(), c.read);
    }
}

// Every total through its reading operation (the all-skill level through its field).
double TotalOf(const ArtifactManager& a, A abil) {
    // There is no default branch, which lets a compiler that checks switches over enumerations
    // point out a kind added later but not handled here.
    switch (abil) {
    case A::MoveSpeedPlusPer: return a.GetMoveSpeedPlusPer();
    // No row of the value table gives this kind, so in the random test its total is expected to
    // stay 0 unless a level outside the rows gives one.
    case A::PowerPlusValue: return a.GetPowerPlusValue();
    case A::PowerPlusPer: return a.GetPowerPlusPer();
    case A::NormalAttackPlusPer: return a.GetNormalAttackPlusPer();
    case A::MagicAttackPlusPer: return a.GetMagicAttackPlusPer();
    case A::GoldPlusPer: return a.GetGoldPlusPer();
    case A::DropPlusPer: return a.GetDropPlusPer();
    case A::ExpPlusPer: return a.GetExpPlusPer();
    case A::HpPlusValue: return a.GetHpPlusValue();
    case A::MpPlusValue: return a.GetMpPlusValue();
    case A::CoolDownTimeMinusPer: return a.GetCoolDownTimeMinusPer();
    case A::CriChancePlusPer: return a.GetCriChancePlusPer();
    case A::CriDamagePlusPer: return a.GetCriDamagePlusPer();
    case A::DecreaseDamagePlusPer: return a.GetDecreaseDamagePlusPer();
    case A::FireSpDamagePlusPer: return a.GetFireSpDamagePlusPer();
    case A::IceSpDamagePlusPer: return a.GetIceSpDamagePlusPer();
    case A::LightningSpDamagePlusPer: return a.GetLightningSpDamagePlusPer();
    case A::NormalSpDamagePlusPer: return a.GetNormalSpDamagePlusPer();
    case A::MagicResistanceIgnorePlusPer: return a.GetMagicResistanceIgnorePlusPer();
    case A::DefencePlusPer: return a.GetDefencePlusPer();
    case A::HpRecoveryValue: return a.GetHpRecoveryPlusValue();
    case A::MpRecoveryValue: return a.GetMpRecoveryPlusValue();
    case A::HpPlusPer: return a.GetHpPlusPer();
    case A::MpPlusPer: return a.GetMpPlusPer();
    case A::AttackSpeedPlusPer: return a.GetAttackSpeedPlusPer();
    // Read from the field because the getter rounds: a sum of 4.5 would come back as 4 and differ
    // from the expected sum.
    case A::PlusAllSkillLevel: return a.amountPlusAllSkillLevel;
    // The getter's name is spelt this way in ArtifactManager; it belongs to the DecreaseMp kind.
    case A::DecreaseMp: return a.GetDcreaseMpPer();
    case A::HpStealChancePlusPer: return a.GetHpStealChancePlusPer();
    case A::HpStealAmountPlusPer: return a.GetHpStealAmountPlusPer();
    case A::MpStealChancePlusPer: return a.GetMpStealChancePlusPer();
    case A::BleedingChancePlusPer: return a.GetBleedingChancePlusPer();
    }
    // Reached only for a value that is not one of the kinds above. A kind without a branch would
    // read as 0 and fail the comparison as soon as an artifact grants it.
    return 0.0;
}

// Compares the manager's totals with a second, simple summation over GetAbilityValue. The single
// values are taken as given here, since the table above checks them; what is tested is that each
// ability reaches the right total, with the right weight, and that nothing is left over from an
// earlier run.
TEST_F(ArtifactTotals, EqualTheSumOfTheListsOverRandomLevels) {
    // A fixed seed makes a failing round come back on the next run. The generator's sequence is
    // laid down by the standard but the distributions' results are not, so another standard
    // library may draw other levels.
    std::mt19937 rng(35);
    // The range takes in negative levels, level 0, the steps at 5 and 10, both sides of the change
    // of slope between 10 and 11, and levels above the highest of many artifacts.
    std::uniform_int_distribution<int> level(-2, 12);
    // Both ends are included, so -1 for no main artifact and the last valid number can both be
    // drawn. The artifact picked may also be at level 0 or below, where the weight has nothing to
    // act on.
    std::uniform_int_distribution<int> mainPick(-1, ArtifactManager::kArtifactNum - 1);
    std::uniform_int_distribution<int> presetPick(0, 2);
    // The rounds share one manager and no reset happens between them. Totals that were added to,
    // instead of being rebuilt from zero, would show up from the second round on.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int& lv : art->artifactLvs) lv = level(rng);
        art->mainArtifactNum = {mainPick(rng), mainPick(rng), mainPick(rng)};
        equipment->nowPresetNum = presetPick(rng);
        // Only the slot of the preset in use decides the weight; the other two hold numbers that
        // must have no effect.
        const int main = art->mainArtifactNum[static_cast<std::size_t>(equipment->nowPresetNum)];
        // One slot for each of the 31 kinds that TotalOf handles, starting at zero. The kind's
        // number is the index, so a new kind needs a larger array here and a new upper end in the
        // loop below.
        std::array<double, 31> expected{};
        for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
            const int lv = art->artifactLvs[static_cast<std::size_t>(n)];
            // Several artifacts give the same kind, and one artifact can give several, so the
            // entries are added up by kind. The weight of 1.5 applies to all entries of the main
            // artifact and to no other artifact's.
            for (const auto& e : ArtifactManager::GetAbilityValue(n, lv))
                expected[static_cast<std::size_t>(e.abil)] += e.value * (n == main ? 1.5 : 1.0);
        }
        Recompute();
        // Runs over the kinds by number and takes BleedingChancePlusPer as the last. Kinds that
        // nobody grants in this round are compared too, against 0.
        for (int k = 0; k <= static_cast<int>(A::BleedingChancePlusPer); ++k) {
            const double want = expected[static_cast<std::size_t>(k)];
            // Ten times looser than the check of single values, because a total is the sum of many
            // rounded numbers and the errors add up. A total of 50000 HP may be off by 5, a total
            // below 1 by 0.0001.
            EXPECT_NEAR(TotalOf(*art, static_cast<A>(k)), want, 1e-4 * std::max(1.0, std::abs(want))) << "kind " << k;
        }
    }
}

// ---------------------------------------------------------------- the readers notified

struct ReaderCase {
    const char* name;
    // The artifacts raised above level 0 for this case. All others stay at the 0 that SetUp gave
    // them.
    std::vector<std::pair<Name, int>> owned;
    // The whole sequence, compared for order and for repeats as well as for content. It includes
    // the closing DemonSets, which is present even when nothing is owned.
    std::vector<Reader> expected;
};

// Takes the scene and the managers from ArtifactTotals and adds the parameter. WithParamInterface
// is used because the base fixture is already a ::testing::Test, and TestWithParam would bring in
// a second one.
class ArtifactTotalsReaders : public ArtifactTotals, public ::testing::WithParamInterface<ReaderCase> {};

// From nothing owned to the artifacts of the case: the readers of every total that rose, in the
// fixed order, and always the demon sets last.
TEST_P(ArtifactTotalsReaders, RunForTheTotalsInUse) {
    // Settles all totals at zero before anything is owned, so the readers seen afterwards come
    // from totals that rose. The list it returns is of no interest.
    Recompute();
    for (const auto& [n, lv] : GetParam().owned) Level(n, lv);
    EXPECT_EQ(Recompute(), GetParam().expected);
}

// Several kinds can share a reader: normal attack goes to Power, HP points and HP percent both go
// to Hp. A reader runs once however many totals call for it. In EveryReaderInOrder both
// FeatherOfDarkOverLord and CoreOfDarkOverlord raise Power's totals, yet Power stands there once.
// Drop chance, the elemental damages and magic-resistance ignore have no reader, so owning only
// those leaves DemonSets alone.
INSTANTIATE_TEST_SUITE_P(
    OneRecomputation, ArtifactTotalsReaders,
    ::testing::Values(
        ReaderCase{"NothingOwned", {}, {Reader::DemonSets}},
        ReaderCase{"MoveSpeed", {{Name::LightFeather, 1}}, {Reader::MoveSpeed, Reader::DemonSets}},
        ReaderCase{"Power", {{Name::BlackFeather, 1}}, {Reader::Power, Reader::DemonSets}},
        ReaderCase{"NormalAttackIsPower", {{Name::YellowCrystal, 1}}, {Reader::Power, Reader::DemonSets}},
        ReaderCase{"Critical", {{Name::RedKey, 1}}, {Reader::Critical, Reader::DemonSets}},
        ReaderCase{"Defence", {{Name::DemonsCore, 1}}, {Reader::Defence, Reader::DemonSets}},
        ReaderCase{"DamageDecrease", {{Name::DragonShield, 1}}, {Reader::DecreaseDamage, Reader::DemonSets}},
        ReaderCase{"Gold", {{Name::GoldenTwig, 1}}, {Reader::Gold, Reader::DemonSets}},
        ReaderCase{"Experience", {{Name::GreenCrystal, 1}}, {Reader::Exp, Reader::DemonSets}},
        ReaderCase{"HpValue", {{Name::LifeNecklace, 1}}, {Reader::Hp, Reader::DemonSets}},
        ReaderCase{"HpPercent", {{Name::DemonsBone, 1}}, {Reader::Hp, Reader::DemonSets}},
        ReaderCase{"MpValue", {{Name::ManaBracelet, 1}}, {Reader::Mp, Reader::DemonSets}},
        ReaderCase{"Recovery", {{Name::RecoveryLyre, 1}}, {Reader::Recovery, Reader::DemonSets}},
        ReaderCase{"Cooldown", {{Name::BlueCrystal, 1}}, {Reader::SkillDelay, Reader::DemonSets}},
        ReaderCase{"AllSkillLevel", {{Name::BlackDragonTrace10, 1}}, {Reader::AllSkillLevel, Reader::DemonSets}},
        ReaderCase{"SkillMpDecrease", {{Name::SlimeArtifact09, 1}}, {Reader::DecreaseSkillMp, Reader::DemonSets}},
        ReaderCase{"LifeStealWithoutBleedingBelowLevelFive",
                   {{Name::DemonRelicBloodshadow, 1}},
                   {Reader::Hp, Reader::HpSteal, Reader::DemonSets}},
        ReaderCase{"LifeStealAndBleedingFromLevelFive",
                   {{Name::DemonRelicBloodshadow, 5}},
                   {Reader::Hp, Reader::HpSteal, Reader::Bleeding, Reader::DemonSets}},
        ReaderCase{"ManaSteal", {{Name::DemonRelicCrimsonLotus, 1}}, {Reader::Mp, Reader::MpSteal, Reader::DemonSets}},
        ReaderCase{"DropElementsAndResistanceIgnoreTellNoOne",
                   {{Name::WonderfulFeather, 3}, {Name::FireEnergy, 2}, {Name::HaetaeMask, 1}, {Name::SoulEnergy, 4}},
                   {Reader::DemonSets}},
        ReaderCase{"EveryReaderInOrder",
                   {{Name::FeatherOfDarkOverLord, 1},
                    {Name::CoreOfDarkOverlord, 1},
                    {Name::DarknessEye, 1},
                    {Name::TreasureOfDeath, 1},
                    {Name::GoldenTwig, 1},
                    {Name::RecoveryLyre, 1},
                    {Name::BlackDragonTrace10, 1},
                    {Name::SlimeArtifact09, 1},
                    {Name::DemonRelicBloodshadow, 5},
                    {Name::DemonRelicCrimsonLotus, 1}},
                   {Reader::MoveSpeed, Reader::AttackSpeed, Reader::Power, Reader::Critical, Reader::Defence,
                    Reader::DecreaseDamage, Reader::Gold, Reader::Exp, Reader::Hp, Reader::Mp, Reader::Recovery,
                    Reader::SkillDelay, Reader::AllSkillLevel, Reader::DecreaseSkillMp, Reader::HpSteal,
                    Reader::MpSteal, Reader::Bleeding, Reader::DemonSets}}),
    test_support::CaseName{});

// A total that drops to zero still needs one notification, or its reader would go on using the old
// bonus. The two artifacts give 3 * 0.03 + 0.1 = 0.19 of move speed first, and nothing after the
// reload.
TEST_F(ArtifactTotals, AReaderWhoseTotalFellToZeroIsToldOnceMore) {
    Level(Name::LightFeather, 3);
    Level(Name::WingCrystal, 1);
    Recompute();
    // A reload that leaves nothing that grants move speed.
    Level(Name::LightFeather, 0);
    // Both levels are cleared before the next recomputation, so the manager sees a single change
    // from 0.19 to 0 and not a step in between.
    Level(Name::WingCrystal, 0);
    // The new total alone would not call for MoveSpeed; it is the previous total that does.
    EXPECT_EQ(Recompute(), (std::vector<Reader>{Reader::MoveSpeed, Reader::DemonSets}));
    // Compared for exact equality, which holds because the total is summed afresh from zero.
    // Subtracting the lost bonuses could leave a small remainder.
    EXPECT_EQ(art->GetMoveSpeedPlusPer(), 0.0f);
    // By now the previous total is zero as well, so neither side of the change asks for the
    // reader.
    EXPECT_EQ(Recompute(), std::vector<Reader>{Reader::DemonSets}) << "the next recomputation leaves it alone";
}

// Pins down the limits at which a total counts as in use. Most totals have to exceed 0.001, while
// the steal and bleeding totals only have to exceed 0, so that their very small fractions are not
// passed over.
TEST_F(ArtifactTotals, StealAndBleedingReadersRunAboveZeroTheOthersAboveAThousandth) {
    struct Case {
        const char* name;
        // A pointer to the member that holds the total, which lets one loop body plant a value in
        // a different total for each case.
        float ArtifactManager::*total;
        // Planted as the total left by the run before. Nothing is owned, so the new total is 0 and
        // only this number can cause a notification.
        float previous;
        // Lists the readers besides DemonSets, which the loop adds at the end for each case.
        std::vector<Reader> expected;
    };
    // The first two cases stand on either side of the limit: 0.001 itself is not enough, 0.0011
    // is. The same 0.0005 that leaves Hp alone is enough for each steal and bleeding total. The
    // negative chance shows that these are tested for being above 0, not for being different from
    // 0.
    for (const Case& c : {Case{"move speed of a thousandth", &ArtifactManager::amountMoveSpeedPlusPer, 0.001f, {}},
                          Case{"move speed just above", &ArtifactManager::amountMoveSpeedPlusPer, 0.0011f, {Reader::MoveSpeed}},
                          Case{"HP of half a point", &ArtifactManager::amountHpPlusValue, 0.0005f, {}},
                          Case{"a tiny life-steal chance", &ArtifactManager::amountHpStealChancePlusPer, 0.0005f, {Reader::HpSteal}},
                          Case{"a tiny life-steal amount", &ArtifactManager::amountHpStealAmountPlusPer, 0.0005f, {Reader::HpSteal}},
                          Case{"a tiny mana-steal chance", &ArtifactManager::amountMpStealChancePlusPer, 0.0005f, {Reader::MpSteal}},
                          Case{"a tiny bleeding chance", &ArtifactManager::amountBleedingChancePlusPer, 0.0005f, {Reader::Bleeding}},
                          Case{"a negative life-steal chance", &ArtifactManager::amountHpStealChancePlusPer, -0.5f, {}}}) {
        SCOPED_TRACE(c.name);
        // With nothing owned this brings all totals to zero, so that the planted one is the only
        // total that differs in the next run.
        Recompute();
        // The member access c.total binds before ->*, so this writes to the field of art that the
        // case points to. It has to come after the recomputation above, which would overwrite it.
        art->*c.total = c.previous;
        std::vector<Reader> expected = c.expected;
        // The demon sets are notified last in each recomputation, so they close the expected list
        // even when no total called for a reader.
        expected.push_back(Reader::DemonSets);
        EXPECT_EQ(Recompute(), expected);
    }
}

// ---------------------------------------------------------------- the ability text

class ArtifactAbilityText : public ::testing::Test {
protected:
    // Loads a small set of labels written here, so the expected strings depend on the manager's
    // formatting and not on the shipped wording. The files must be written before loadTables reads
    // them, and the language is chosen after that.
    void SetUp() override {
        // The tables belong to the whole process and not to the fixture, so what an earlier test
        // loaded has to go first.
        rt::Localization::reset();
        // Holds the labels that the cases below print. Most abilities take their label from this
        // table, under a key that need not match the name of the kind: PlusAllSkillLevel is found
        // under AllSkUp and DefencePlusPer under DEF.
        Write("Informations", R"json({
            "HP": {"en": "hp"}, "MP": {"en": "mp"}, "HpRecovery": {"en": "hp regen"}, "MpRecovery": {"en": "mp regen"},
            "CriticalChance": {"en": "crit"}, "CriticalDamage": {"en": "crit dmg"}, "AllSkUp": {"en": "all skills"},
            "HpStealChance": {"en": "steal"}, "HpStealPercent": {"en": "steal amount"},
            "MpStealChance": {"en": "mana steal"}, "BleedingChance": {"en": "bleed"}, "Gold": {"en": "gold"},
            "DropChance": {"en": "drop"}, "IncreaseFireSpDamage": {"en": "fire"}, "DEF": {"en": "def"},
            "DecreaseDamage": {"en": "guard"}})json");
        // The label of DecreaseMp comes from another table than the rest, and the mana thrift case
        // covers that lookup.
        Write("MagicPassiveTitle", R"json({"DecreaseSkillMp": {"en": "thrift"}})json");
        // The magic glasses have no ability entries, so their text comes from this table instead.
        // The digit at the end of the key is the level: the case at level 2 expects this sentence.
        Write("Artifacts", R"json({"MagicGlassesContents2": {"en": "sees two rooms"}})json");
        rt::Localization::loadTables(tables_.path());
        rt::Localization::selectLocale("en");
    }
    // Keeps these short labels from reaching the tests that run afterwards in the same process.
    void TearDown() override { rt::Localization::reset(); }
    // The table's name becomes the file's name. The stream is a temporary that ends with the
    // statement, so the text is written out and the file closed before loadTables opens it.
    void Write(const std::string& table, const char* json) { std::ofstream(tables_ / (table + ".json")) << json; }

    rt::test::TempFolder tables_;
    // Stands alone, without a scene or an equipment manager: the number and the level are passed
    // in with each request, so neither owned levels nor presets take part.
    RecordingArtifacts art;
};

// A demon relic's abilities end with its set's description.
std::string WithSetText(Name art, const std::string& abilities) {
    const int n = N(art);
    // The relics are three consecutive numbers starting at firstRelicArtifact. For any other
    // artifact the expected text is returned unchanged, which lets the tests pass all their cases
    // through this function.
    if (n < DemonEquipmentSets::firstRelicArtifact || n >= DemonEquipmentSets::firstRelicArtifact + 3) return abilities;
    // The difference gives the set's index, 0 to 2. The expected text calls the same Describe as a
    // reference, so these tests check that the description follows the abilities directly, not
    // what it says.
    return abilities + DemonEquipmentSets::Describe(n - DemonEquipmentSets::firstRelicArtifact);
}

// Checks the text of a level by itself. Fractions are shown as percentages, without needless
// decimals but without losing them either: 0.035 becomes 3.5% and 0.05 becomes 5%.
TEST_F(ArtifactAbilityText, ShowsPercentAmountAndFineLines) {
    struct Case {
        const char* name;
        Name art;
        int lv;
        // Asks for the increase over the level below. It is off here except for the magic glasses,
        // whose sentence must come out with nothing added.
        bool plus;
        const char* expected;
    };
    // Bloodshadow at level 7 has one full step of five, so 0.5% of amount and 1% of bleeding,
    // beside 7 * 0.5 = 3.5% of chance. At level 1 the last two entries are 0 and are left out, but
    // the line break after the steal line stays, because it belongs to an entry that is not last
    // in the list. Crimson lotus at level 3 ends in a line break for the same reason: its skill
    // bonus is still 0.
    for (const Case& c : {
             Case{"bloodshadow at 10", Name::DemonRelicBloodshadow, 10, false,
                  "hp +50%\nsteal +5%\nsteal amount +1%\nbleed +2%"},
             Case{"bloodshadow at 7: half a percent of amount", Name::DemonRelicBloodshadow, 7, false,
                  "hp +35%\nsteal +3.5%\nsteal amount +0.5%\nbleed +1%"},
             Case{"bloodshadow at 1 leaves out the zero entries", Name::DemonRelicBloodshadow, 1, false,
                  "hp +5%\nsteal +0.5%\n"},
             Case{"crimson lotus: two decimals of mana steal", Name::DemonRelicCrimsonLotus, 3, false,
                  "fire +15%\nmana steal +1.5%\nmp +6%\n"},
             Case{"recovery lyre amounts", Name::RecoveryLyre, 11, false, "hp regen +360\nmp regen +240"},
             Case{"the fourth trace at 3", Name::BlackDragonTrace4, 3, false, "hp +800"},
             Case{"the fourth trace at 0 is empty", Name::BlackDragonTrace4, 0, false, ""},
             Case{"the tenth trace at 0 is empty", Name::BlackDragonTrace10, 0, false, ""},
             Case{"the tenth trace at 3", Name::BlackDragonTrace10, 3, false, "all skills +2\nmp +15%"},
             Case{"the mana thrift label", Name::SlimeArtifact09, 2, false, "thrift +2%"},
             Case{"golden coin at 40", Name::GoldenCoin, 40, false, "gold +190%\ndrop +50%"},
             Case{"a negative level", Name::GoldenCoin, -1, false, ""},
             Case{"the magic glasses show their level's text", Name::MagicGlasses, 2, true, "sees two rooms"},
         }) {
        SCOPED_TRACE(c.name);
        // Relics get their set's description added to the expectation, directly after any trailing
        // line break; the other artifacts are compared as written in the case.
        EXPECT_EQ(art.GetArtifactAbilitys(N(c.art), c.lv, c.plus), WithSetText(c.art, c.expected));
    }
}

// Each value is compared with the same kind at the level below, and the difference follows in
// green when there is one. The wanted text has the increase directly behind its own ability and
// before the line break.
TEST_F(ArtifactAbilityText, ShowsTheIncreaseOverTheLevelBelow) {
    struct Case {
        const char* name;
        Name art;
        int lv;
        // A string and not a character pointer as in the test above, because the expected texts
        // are put together from the pieces g and e.
        std::string expected;
    };
    // Opens the coloured part and the bracket with its plus sign. Only the number goes between
    // this and the closing piece; the increase has no percent sign even when the value before it
    // does.
    const std::string g = " <color=#26C81C>(+";
    const std::string e = ")</color>";
    // An increase needs an entry of the same kind at the level below. Bloodshadow at level 4 lists
    // its amount as 0, so level 5 shows +0.5 for it. The tenth trace at level 1 has no mp entry at
    // all, so the 10% at level 2 stands without an increase, and its skill bonus stays 1 and shows
    // none either. Sturdy shield goes from 40% to 46% defence, hence 6, while its guard stays at
    // 20%.
    for (const Case& c : {
             Case{"odd dice 4 to 5", Name::OddDice, 5, "crit +5%" + g + "1" + e + "\ncrit dmg +10%" + g + "2" + e},
             Case{"odd dice 5 to 6: the capped chance shows no increase", Name::OddDice, 6,
                  "crit +5%\ncrit dmg +12%" + g + "2" + e},
             Case{"sturdy shield 10 to 11: the flat guard shows no increase", Name::SturdyShield, 11,
                  "guard +20%\ndef +46%" + g + "6" + e},
             Case{"bloodshadow 4 to 5: fine increases", Name::DemonRelicBloodshadow, 5,
                  "hp +25%" + g + "5" + e + "\nsteal +2.5%" + g + "0.5" + e + "\nsteal amount +0.5%" + g + "0.5" + e +
                      "\nbleed +1%" + g + "1" + e},
             Case{"recovery lyre 0 to 1", Name::RecoveryLyre, 1, "hp regen +30" + g + "30" + e + "\nmp regen +20" + g + "20" + e},
             Case{"level 0 has no level below", Name::LifeNecklace, 0, ""},
             Case{"the tenth trace 1 to 2: a new entry has no increase", Name::BlackDragonTrace10, 2,
                  "all skills +1\nmp +10%"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(art.GetArtifactAbilitys(N(c.art), c.lv, true), WithSetText(c.art, c.expected));
    }
}

// ---------------------------------------------------------------- the labels in the shipped tables

TEST(ArtifactAbilityLabels, EveryKindHasItsLabelInEveryLanguage) {
    // Removes tables left from other tests, so that a label missing from the shipped files cannot
    // be found in one of them.
    rt::Localization::reset();
    // Reads the tables that ship with the game, unlike the tests above, since the point here is
    // whether their contents are complete.
    rt::Localization::loadTables(rt::Assets::textFolder());
    // Covers the kinds by number up to the last one, including those that no row of the value
    // table gives.
    for (int k = 0; k <= static_cast<int>(A::BleedingChancePlusPer); ++k) {
        const ArtifactManager::AbilityLabelKey label = ArtifactManager::AbilityLabel(static_cast<A>(k));
        // The key is turned into a string so that the characters are compared and not two
        // addresses. An empty key means that the kind has no label at all, and looking it up in
        // each language would only repeat that failure.
        ASSERT_NE(std::string(label.key), "") << "kind " << k;
        // The languages come from the loaded data, so one added later is checked without a change
        // here.
        for (const rt::Locale& locale : rt::Localization::locales()) {
            // The language is passed in explicitly, so the result does not depend on which one is
            // selected, and the test does not have to switch.
            const std::optional<std::string> text = rt::Localization::find(label.table, label.key, &locale);
            // An entry that is absent and one that is present but blank both fail, as either would
            // leave a bonus on screen without a name. The loop goes on after a failure, so one run
            // lists all the gaps of a kind.
            EXPECT_TRUE(text && !text->empty()) << label.table << "/" << label.key << " in " << locale.code;
        }
    }
    // Drops the shipped tables again, so later tests start without any text loaded.
    rt::Localization::reset();
}

}  // namespace
}  // namespace game
