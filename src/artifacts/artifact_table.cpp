// The rows of the upgrade-material table: every artifact's highest level and the family that
// gives its costs (one source per family in costs/).
#include "artifacts/artifact_table.h"

#include <cstddef>

#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_table {

namespace {

using F = CostFamily;

struct Row {
    int maxLv;
    CostFamily family;
};

// Index = ArtifactManager::ArtifactName value.
constexpr std::array<Row, ArtifactManager::kArtifactNum> kRows{{
    {10, F::FeathersCrystalsTwigKeyCoinClawMask},  // 0 LightFeather
    {10, F::FeathersCrystalsTwigKeyCoinClawMask},  // 1 RedFeather
    { 5, F::FeathersCrystalsTwigKeyCoinClawMask},  // 2 BlackFeather
    {10, F::FeathersCrystalsTwigKeyCoinClawMask},  // 3 WonderfulFeather
    {10, F::FeathersCrystalsTwigKeyCoinClawMask},  // 4 GreenCrystal
    {10, F::FeathersCrystalsTwigKeyCoinClawMask},  // 5 YellowCrystal
    {10, F::FeathersCrystalsTwigKeyCoinClawMask},  // 6 RedCrystal
    {10, F::FeathersCrystalsTwigKeyCoinClawMask},  // 7 BlueCrystal
    { 5, F::FeathersCrystalsTwigKeyCoinClawMask},  // 8 GoldenTwig
    { 5, F::FeathersCrystalsTwigKeyCoinClawMask},  // 9 RedKey
    {40, F::FeathersCrystalsTwigKeyCoinClawMask},  // 10 GoldenCoin
    {35, F::FeathersCrystalsTwigKeyCoinClawMask},  // 11 RedClaw
    { 5, F::FeathersCrystalsTwigKeyCoinClawMask},  // 12 HaetaeMask
    {45, F::DemonParts},  // 13 DemonsFang
    {45, F::DemonParts},  // 14 DemonsHorn
    {45, F::DemonParts},  // 15 DemonsCore
    {30, F::ThirtyLevelAccessories},  // 16 GoldenCrystal
    {30, F::ThirtyLevelAccessories},  // 17 RecoveryLyre
    {30, F::ThirtyLevelAccessories},  // 18 SturdyShield
    {30, F::ThirtyLevelAccessories},  // 19 ManaBracelet
    {30, F::ThirtyLevelAccessories},  // 20 LifeNecklace
    { 3, F::BlackDragonTraces},  // 21 BlackDragonTrace1
    { 3, F::BlackDragonTraces},  // 22 BlackDragonTrace2
    { 3, F::BlackDragonTraces},  // 23 BlackDragonTrace3
    { 3, F::BlackDragonTraces},  // 24 BlackDragonTrace4
    { 3, F::BlackDragonTraces},  // 25 BlackDragonTrace5
    { 3, F::BlackDragonTraces},  // 26 BlackDragonTrace6
    { 3, F::BlackDragonTraces},  // 27 BlackDragonTrace7
    {30, F::ElementalEnergies},  // 28 FireEnergy
    {30, F::ElementalEnergies},  // 29 IceEnergy
    {30, F::ElementalEnergies},  // 30 LightningEnergy
    {30, F::ElementalEnergies},  // 31 SoulEnergy
    { 3, F::BossRelics},  // 32 WingCrystal
    { 3, F::BossRelics},  // 33 MoonCrystal
    { 3, F::BossRelics},  // 34 MagicStone
    { 3, F::BossRelics},  // 35 DimensionCube
    { 3, F::BossRelics},  // 36 DragonShield
    { 4, F::BossRelics},  // 37 MagicGlasses
    { 5, F::BossRelics},  // 38 CoreOfDarkOverlord
    { 5, F::BossRelics},  // 39 TreasureOfDeath
    { 3, F::BlackDragonTraces},  // 40 BlackDragonTrace8
    {45, F::DemonParts},  // 41 DemonsBone
    { 5, F::BossRelics},  // 42 DragonsFang
    { 5, F::BossRelics},  // 43 DragonsHorn
    { 5, F::BossRelics},  // 44 DragonsScale
    { 5, F::BossRelics},  // 45 DragonsCore
    {30, F::ScrollBookEmblemBrightHorn},  // 46 GoldenScroll
    {30, F::ScrollBookEmblemBrightHorn},  // 47 ExperienceBook
    { 3, F::BlackDragonTraces},  // 48 BlackDragonTrace9
    {25, F::ScrollBookEmblemBrightHorn},  // 49 DemonsEmblem
    {30, F::ThirtyLevelAccessories},  // 50 OddDice
    { 5, F::BossRelics},  // 51 DarknessEye
    { 5, F::BossRelics},  // 52 AncientTriangle
    { 5, F::BossRelics},  // 53 CupOfDeath
    { 5, F::BossRelics},  // 54 BookOfDeath
    { 5, F::BossRelics},  // 55 CrownOfDeath
    { 5, F::BossRelics},  // 56 CupOfDarkOverLord
    { 5, F::BossRelics},  // 57 FeatherOfDarkOverLord
    {25, F::ScrollBookEmblemBrightHorn},  // 58 DemonsBrightHorn
    { 5, F::BossRelics},  // 59 AncientTreasure
    { 5, F::BossRelics},  // 60 BloodCrystal
    { 5, F::BossRelics},  // 61 HornOfDarkOverlord
    { 5, F::BossRelics},  // 62 BookOfSoul
    { 3, F::BlackDragonTraces},  // 63 BlackDragonTrace10
    { 5, F::BossRelics},  // 64 AncientOfMask
    { 5, F::BossRelics},  // 65 EyeOfDeath
    { 5, F::BossRelics},  // 66 SoulOfDarkOverLord
    { 5, F::BossRelics},  // 67 MagicBallOfDark
    { 3, F::BlackDragonTraces},  // 68 BlackDragonTrace11
    { 5, F::BossRelics},  // 69 AncientJewel
    { 5, F::BossRelics},  // 70 RuneOfDeath
    { 5, F::BossRelics},  // 71 EyeOfDarkOverLord
    { 5, F::BossRelics},  // 72 EyeOfDemonDragon
    { 3, F::BlackDragonTraces},  // 73 BlackDragonTrace12
    { 3, F::SlimeArtifactsAndShiningStone},  // 74 SlimeArtifact00
    { 3, F::SlimeArtifactsAndShiningStone},  // 75 SlimeArtifact01
    { 3, F::SlimeArtifactsAndShiningStone},  // 76 SlimeArtifact02
    { 3, F::SlimeArtifactsAndShiningStone},  // 77 SlimeArtifact03
    { 3, F::SlimeArtifactsAndShiningStone},  // 78 SlimeArtifact04
    { 3, F::SlimeArtifactsAndShiningStone},  // 79 SlimeArtifact05
    { 3, F::SlimeArtifactsAndShiningStone},  // 80 SlimeArtifact06
    { 3, F::SlimeArtifactsAndShiningStone},  // 81 SlimeArtifact07
    { 3, F::SlimeArtifactsAndShiningStone},  // 82 SlimeArtifact08
    { 3, F::SlimeArtifactsAndShiningStone},  // 83 SlimeArtifact09
    { 3, F::SlimeArtifactsAndShiningStone},  // 84 SlimeArtifact10
    { 3, F::SlimeArtifactsAndShiningStone},  // 85 SlimeArtifact11
    { 3, F::SlimeArtifactsAndShiningStone},  // 86 SlimeArtifact12
    { 3, F::SlimeArtifactsAndShiningStone},  // 87 SlimeArtifact13
    { 3, F::SlimeArtifactsAndShiningStone},  // 88 SlimeArtifact14
    { 3, F::SlimeArtifactsAndShiningStone},  // 89 SlimeArtifact15
    { 5, F::SlimeArtifactsAndShiningStone},  // 90 ShiningStone
    { 5, F::LateArtifactsAndDemonRelics},  // 91 AncientWings
    { 5, F::LateArtifactsAndDemonRelics},  // 92 CrownOfDarkOverLord
    { 5, F::LateArtifactsAndDemonRelics},  // 93 MarkOfDeath
    { 5, F::LateArtifactsAndDemonRelics},  // 94 BreathOfDemonDragon
    { 3, F::BlackDragonTraces},  // 95 BlackDragonTrace13
    { 3, F::SlimeArtifactsAndShiningStone},  // 96 SlimeArtifact16
    { 3, F::SlimeArtifactsAndShiningStone},  // 97 SlimeArtifact17
    {10, F::LateArtifactsAndDemonRelics},  // 98 DemonRelicBlackMoon
    {10, F::LateArtifactsAndDemonRelics},  // 99 DemonRelicBloodshadow
    {10, F::LateArtifactsAndDemonRelics},  // 100 DemonRelicCrimsonLotus
    {10, F::LateArtifactsAndDemonRelics},  // 101 DemonRealmEssence
    {20, F::LateArtifactsAndDemonRelics},  // 102 DemonRealmRemnant
}};

// Appends the entries of one family's row, list by list from list 0; the lists exist already.
void AppendFamilyCosts(CostFamily family, int artNum, ArtifactManager::ArtifactMatInfo& row) {
    switch (family) {
        case F::FeathersCrystalsTwigKeyCoinClawMask: artifact_costs::AppendFeathersCrystalsTwigKeyCoinClawMask(artNum, row); break;
        case F::DemonParts: artifact_costs::AppendDemonParts(artNum, row); break;
        case F::ThirtyLevelAccessories: artifact_costs::AppendThirtyLevelAccessories(artNum, row); break;
        case F::ScrollBookEmblemBrightHorn: artifact_costs::AppendScrollBookEmblemBrightHorn(artNum, row); break;
        case F::BlackDragonTraces: artifact_costs::AppendBlackDragonTraces(artNum, row); break;
        case F::BossRelics: artifact_costs::AppendBossRelics(artNum, row); break;
        case F::SlimeArtifactsAndShiningStone: artifact_costs::AppendSlimeArtifactsAndShiningStone(artNum, row); break;
        case F::LateArtifactsAndDemonRelics: artifact_costs::AppendLateArtifactsAndDemonRelics(artNum, row); break;
        case F::ElementalEnergies: artifact_costs::AppendElementalEnergies(artNum, row); break;
    }
}

}  // namespace

int MaxLevel(int artNum) {
    if (artNum < 0 || artNum >= ArtifactManager::kArtifactNum) return 0;
    return kRows[static_cast<std::size_t>(artNum)].maxLv;
}

void Build(Rows& rows) {
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
        const Row& source = kRows[static_cast<std::size_t>(n)];
        ArtifactManager::ArtifactMatInfo& row = rows[static_cast<std::size_t>(n)];
        row.maxLv = source.maxLv;
        row.needsItems.assign(static_cast<std::size_t>(source.maxLv), {});
        AppendFamilyCosts(source.family, n, row);
    }
}

}  // namespace game::artifact_table
