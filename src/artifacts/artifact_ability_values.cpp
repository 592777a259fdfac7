// The abilities of every artifact as functions of its level.
//
// Most abilities grow linearly: level x a constant, in single precision. A few artifacts have
// their own curves (two slopes, a fixed list per level) and are written out in full below; the
// all-skill bonuses follow one of two step rules or exist at exactly one level.
#include <array>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "player/lifesteal_recovery_curve.h"

namespace game {
namespace {

using A = ArtifactManager::Ability;
using Name = ArtifactManager::ArtifactName;
using Info = ArtifactManager::ArtifactAbilInfo;

// How an entry's value follows the level.
enum class Curve : unsigned char {
    Linear,      // lv x k
    SkillStep,   // all-skill levels 1, 1, 2, 2, 3 at levels 1 to 5, else 0
    RelicStep,   // 0 below level 5, 1 at levels 5 to 9, 2 from level 10
    AtLevel,     // k at exactly level `at`, else 0
    Lifesteal,   // the artifact lifesteal fraction of the level
    Bleeding,    // k for every five whole levels
};

struct Entry {
    A abil;
    float k;
    Curve curve = Curve::Linear;
    int at = 0;
};

float SkillStep(int lv) {
    switch (lv) {
    case 1:
    case 2: return 1.0f;
    case 3:
    case 4: return 2.0f;
    case 5: return 3.0f;
    default: return 0.0f;
    }
}

float RelicStep(int lv) { return lv < 5 ? 0.0f : (lv < 10 ? 1.0f : 2.0f); }

float ValueOf(const Entry& e, int lv) {
    switch (e.curve) {
    case Curve::Linear: return static_cast<float>(lv) * e.k;
    case Curve::SkillStep: return SkillStep(lv);
    case Curve::RelicStep: return RelicStep(lv);
    case Curve::AtLevel: return lv == e.at ? e.k : 0.0f;
    case Curve::Lifesteal: return LifestealRecoveryCurve::ArtifactBonusFraction(lv);
    case Curve::Bleeding: return e.k * static_cast<float>(lv / 5);
    }
    return 0.0f;
}

constexpr Entry Skill{A::PlusAllSkillLevel, 0.0f, Curve::SkillStep};
constexpr Entry Relic{A::PlusAllSkillLevel, 0.0f, Curve::RelicStep};
constexpr Entry OneSkillAt(int lv) { return Entry{A::PlusAllSkillLevel, 1.0f, Curve::AtLevel, lv}; }

// The artifacts whose every entry follows one of the rules above; the others are written out in
// GetAbilityValue. An empty row belongs to one of those (or has no ability).
using Row = std::vector<Entry>;
const std::array<Row, ArtifactManager::kArtifactNum>& Rows() {
    static const std::array<Row, ArtifactManager::kArtifactNum> rows = {{
        /* 0 LightFeather */ {{A::MoveSpeedPlusPer, 0.03f}},
        /* 1 RedFeather */ {{A::HpPlusValue, 150.0f}, {A::MpPlusValue, 50.0f}},
        /* 2 BlackFeather */ {{A::PowerPlusPer, 0.03f}},
        /* 3 WonderfulFeather */ {{A::DropPlusPer, 0.04f}},
        /* 4 GreenCrystal */ {{A::ExpPlusPer, 0.1f}},
        /* 5 YellowCrystal */ {{A::NormalAttackPlusPer, 0.05f}},
        /* 6 RedCrystal */ {{A::PowerPlusPer, 0.04f}},
        /* 7 BlueCrystal */ {{A::CoolDownTimeMinusPer, 0.02f}},
        /* 8 GoldenTwig */ {{A::GoldPlusPer, 0.05f}},
        /* 9 RedKey */ {{A::CriChancePlusPer, 0.02f}},
        /* 10 GoldenCoin: two slopes */ {},
        /* 11 RedClaw */ {{A::PowerPlusPer, 0.04f}},
        /* 12 HaetaeMask */ {{A::MagicResistanceIgnorePlusPer, 0.08f}},
        /* 13 DemonsFang */ {{A::NormalAttackPlusPer, 0.03f}},
        /* 14 DemonsHorn */ {{A::PowerPlusPer, 0.03f}},
        /* 15 DemonsCore */ {{A::DefencePlusPer, 0.03f}},
        /* 16 GoldenCrystal */ {{A::GoldPlusPer, 0.05f}},
        /* 17 RecoveryLyre: two slopes */ {},
        /* 18 SturdyShield: two slopes */ {},
        /* 19 ManaBracelet: two slopes */ {},
        /* 20 LifeNecklace: two slopes */ {},
        /* 21 BlackDragonTrace1 */ {{A::CoolDownTimeMinusPer, 0.03f}},
        /* 22 BlackDragonTrace2 */ {{A::ExpPlusPer, 0.08f}},
        /* 23 BlackDragonTrace3 */ {{A::GoldPlusPer, 0.08f}},
        /* 24 BlackDragonTrace4: a value per level */ {},
        /* 25 BlackDragonTrace5 */ {{A::DefencePlusPer, 0.1f}},
        /* 26 BlackDragonTrace6 */ {{A::PowerPlusPer, 0.1f}},
        /* 27 BlackDragonTrace7 */ {{A::MagicResistanceIgnorePlusPer, 0.05f}},
        /* 28 FireEnergy */ {{A::FireSpDamagePlusPer, 0.05f}},
        /* 29 IceEnergy */ {{A::IceSpDamagePlusPer, 0.05f}},
        /* 30 LightningEnergy */ {{A::LightningSpDamagePlusPer, 0.05f}},
        /* 31 SoulEnergy */ {{A::NormalSpDamagePlusPer, 0.05f}},
        /* 32 WingCrystal */ {{A::MoveSpeedPlusPer, 0.1f}},
        /* 33 MoonCrystal */ {{A::HpPlusValue, 500.0f}, {A::MpPlusValue, 250.0f}},
        /* 34 MagicStone */ {{A::PowerPlusPer, 0.1f}},
        /* 35 DimensionCube */ {{A::MoveSpeedPlusPer, 0.05f}, {A::CriDamagePlusPer, 0.1f}},
        /* 36 DragonShield */ {{A::DecreaseDamagePlusPer, 0.1f}},
        /* 37 MagicGlasses: no ability */ {},
        /* 38 CoreOfDarkOverlord */
        {{A::HpPlusPer, 0.04f},
         {A::NormalAttackPlusPer, 0.08f},
         {A::MagicAttackPlusPer, 0.08f},
         {A::CriDamagePlusPer, 0.08f},
         {A::CoolDownTimeMinusPer, 0.01f}},
        /* 39 TreasureOfDeath */
        {{A::DecreaseDamagePlusPer, 0.01f},
         {A::DefencePlusPer, 0.1f},
         {A::CriChancePlusPer, 0.01f},
         {A::CriDamagePlusPer, 0.03f},
         {A::MagicResistanceIgnorePlusPer, 0.05f}},
        /* 40 BlackDragonTrace8 */ {{A::CriDamagePlusPer, 0.1f}},
        /* 41 DemonsBone */ {{A::HpPlusPer, 0.03f}},
        /* 42 DragonsFang */ {{A::GoldPlusPer, 0.1f}, {A::DropPlusPer, 0.05f}},
        /* 43 DragonsHorn */ {{A::PowerPlusPer, 0.07f}, {A::NormalAttackPlusPer, 0.07f}, {A::MagicAttackPlusPer, 0.07f}},
        /* 44 DragonsScale */ {{A::HpPlusPer, 0.04f}, {A::MpPlusPer, 0.05f}, {A::DefencePlusPer, 0.15f}},
        /* 45 DragonsCore */
        {{A::NormalSpDamagePlusPer, 0.06f},
         {A::FireSpDamagePlusPer, 0.06f},
         {A::IceSpDamagePlusPer, 0.06f},
         {A::LightningSpDamagePlusPer, 0.06f},
         {A::CriDamagePlusPer, 0.06f}},
        /* 46 GoldenScroll */ {{A::GoldPlusPer, 0.05f}},
        /* 47 ExperienceBook */ {{A::ExpPlusPer, 0.05f}},
        /* 48 BlackDragonTrace9 */ {{A::PowerPlusPer, 0.07f}, {A::DefencePlusPer, 0.07f}},
        /* 49 DemonsEmblem */ {{A::CriDamagePlusPer, 0.03f}},
        /* 50 OddDice: a capped chance */ {},
        /* 51 DarknessEye */ {{A::DefencePlusPer, 0.1f}, {A::ExpPlusPer, 0.2f}},
        /* 52 AncientTriangle */
        {{A::NormalAttackPlusPer, 0.07f}, {A::MagicAttackPlusPer, 0.07f}, {A::CriDamagePlusPer, 0.07f}},
        /* 53 CupOfDeath */
        {{A::GoldPlusPer, 0.05f}, {A::DropPlusPer, 0.05f}, {A::MagicResistanceIgnorePlusPer, 0.03f}},
        /* 54 BookOfDeath */
        {{A::NormalAttackPlusPer, 0.04f},
         {A::NormalSpDamagePlusPer, 0.04f},
         {A::FireSpDamagePlusPer, 0.04f},
         {A::IceSpDamagePlusPer, 0.04f},
         {A::LightningSpDamagePlusPer, 0.04f}},
        /* 55 CrownOfDeath */
        {{A::PowerPlusPer, 0.04f},
         {A::DefencePlusPer, 0.04f},
         {A::GoldPlusPer, 0.04f},
         {A::DropPlusPer, 0.04f},
         {A::MagicResistanceIgnorePlusPer, 0.04f}},
        /* 56 CupOfDarkOverLord */
        {{A::HpPlusValue, 2000.0f},
         {A::MpPlusValue, 1000.0f},
         {A::HpPlusPer, 0.04f},
         {A::MpPlusPer, 0.05f},
         {A::HpRecoveryValue, 400.0f},
         {A::MpRecoveryValue, 150.0f}},
        /* 57 FeatherOfDarkOverLord */
        {{A::HpPlusPer, 0.03f},
         {A::MpPlusPer, 0.03f},
         {A::PowerPlusPer, 0.07f},
         {A::DefencePlusPer, 0.07f},
         {A::AttackSpeedPlusPer, 0.03f},
         {A::MoveSpeedPlusPer, 0.03f}},
        /* 58 DemonsBrightHorn */ {{A::MagicAttackPlusPer, 0.03f}},
        /* 59 AncientTreasure */
        {{A::DefencePlusPer, 0.2f}, {A::ExpPlusPer, 0.1f}, {A::GoldPlusPer, 0.05f}, OneSkillAt(5)},
        /* 60 BloodCrystal */
        {{A::HpPlusValue, 3000.0f}, {A::HpPlusPer, 0.08f}, {A::HpRecoveryValue, 1000.0f}, {A::PowerPlusPer, 0.05f}},
        /* 61 HornOfDarkOverlord */
        {{A::NormalAttackPlusPer, 0.1f},
         {A::NormalSpDamagePlusPer, 0.05f},
         {A::FireSpDamagePlusPer, 0.05f},
         {A::IceSpDamagePlusPer, 0.05f},
         {A::LightningSpDamagePlusPer, 0.05f}},
        /* 62 BookOfSoul */ {{A::MpPlusPer, 0.05f}, Skill},
        /* 63 BlackDragonTrace10: a list per level */ {},
        /* 64 AncientOfMask */
        {{A::HpPlusPer, 0.04f},
         {A::MpPlusPer, 0.05f},
         {A::HpRecoveryValue, 2000.0f},
         {A::MpRecoveryValue, 2000.0f},
         {A::DecreaseMp, 0.02f}},
        /* 65 EyeOfDeath */ {{A::PowerPlusPer, 0.05f}, {A::DefencePlusPer, 0.05f}, {A::CriDamagePlusPer, 0.1f}},
        /* 66 SoulOfDarkOverLord */ {{A::NormalAttackPlusPer, 0.1f}, {A::MagicAttackPlusPer, 0.1f}},
        /* 67 MagicBallOfDark */ {{A::DecreaseMp, 0.01f}, Skill},
        /* 68 BlackDragonTrace11 */
        {{A::DefencePlusPer, 0.15f}, {A::ExpPlusPer, 0.15f}, {A::GoldPlusPer, 0.15f}, {A::DropPlusPer, 0.05f}},
        /* 69 AncientJewel */
        {{A::GoldPlusPer, 0.07f},
         {A::DropPlusPer, 0.01f},
         {A::HpPlusPer, 0.05f},
         {A::MpPlusPer, 0.07f},
         {A::HpRecoveryValue, 6000.0f},
         {A::MpRecoveryValue, 4000.0f}},
        /* 70 RuneOfDeath */ {{A::PowerPlusPer, 0.04f}, {A::NormalAttackPlusPer, 0.1f}, {A::MagicAttackPlusPer, 0.1f}},
        /* 71 EyeOfDarkOverLord */
        {{A::NormalSpDamagePlusPer, 0.08f},
         {A::FireSpDamagePlusPer, 0.08f},
         {A::IceSpDamagePlusPer, 0.08f},
         {A::LightningSpDamagePlusPer, 0.08f}},
        /* 72 EyeOfDemonDragon */ {{A::HpPlusPer, 0.05f}, {A::MpPlusPer, 0.06f}, {A::DecreaseMp, 0.01f}, Skill},
        /* 73 BlackDragonTrace12 */ {{A::ExpPlusPer, 0.2f}, {A::CriChancePlusPer, 0.01f}, {A::CriDamagePlusPer, 0.1f}},
        /* 74 SlimeArtifact00 */ {{A::ExpPlusPer, 0.05f}},
        /* 75 SlimeArtifact01 */ {{A::ExpPlusPer, 0.08f}},
        /* 76 SlimeArtifact02 */ {{A::DefencePlusPer, 0.05f}},
        /* 77 SlimeArtifact03 */ {{A::PowerPlusPer, 0.05f}},
        /* 78 SlimeArtifact04 */ {{A::HpPlusPer, 0.05f}},
        /* 79 SlimeArtifact05 */ {{A::MpPlusPer, 0.06f}},
        /* 80 SlimeArtifact06 */ {{A::CriChancePlusPer, 0.01f}},
        /* 81 SlimeArtifact07 */ {{A::CriDamagePlusPer, 0.07f}},
        /* 82 SlimeArtifact08 */ {{A::CoolDownTimeMinusPer, 0.01f}},
        /* 83 SlimeArtifact09 */ {{A::DecreaseMp, 0.01f}},
        /* 84 SlimeArtifact10 */ {{A::MagicAttackPlusPer, 0.07f}},
        /* 85 SlimeArtifact11 */
        {{A::FireSpDamagePlusPer, 0.06f},
         {A::IceSpDamagePlusPer, 0.06f},
         {A::LightningSpDamagePlusPer, 0.06f},
         {A::NormalSpDamagePlusPer, 0.06f}},
        /* 86 SlimeArtifact12 */ {{A::MoveSpeedPlusPer, 0.1f}},
        /* 87 SlimeArtifact13 */ {{A::HpPlusPer, 0.08f}, {A::MpPlusPer, 0.1f}},
        /* 88 SlimeArtifact14 */ {{A::PowerPlusPer, 0.1f}, {A::DefencePlusPer, 0.1f}},
        /* 89 SlimeArtifact15 */ {{A::ExpPlusPer, 0.1f}, {A::GoldPlusPer, 0.1f}, {A::DropPlusPer, 0.01f}},
        /* 90 ShiningStone */ {{A::NormalAttackPlusPer, 0.05f}, {A::PowerPlusPer, 0.05f}},
        /* 91 AncientWings */
        {{A::MoveSpeedPlusPer, 0.05f}, {A::AttackSpeedPlusPer, 0.03f}, {A::DropPlusPer, 0.03f}, {A::GoldPlusPer, 0.1f}},
        /* 92 CrownOfDarkOverLord */ {{A::PowerPlusPer, 0.1f}, {A::CriDamagePlusPer, 0.1f}, OneSkillAt(5)},
        /* 93 MarkOfDeath */
        {{A::NormalSpDamagePlusPer, 0.09f},
         {A::FireSpDamagePlusPer, 0.09f},
         {A::IceSpDamagePlusPer, 0.09f},
         {A::LightningSpDamagePlusPer, 0.09f}},
        /* 94 BreathOfDemonDragon */
        {{A::HpPlusValue, 5000.0f},
         {A::MpPlusValue, 3000.0f},
         {A::HpPlusPer, 0.04f},
         {A::MpPlusPer, 0.05f},
         {A::HpRecoveryValue, 2500.0f},
         {A::MpRecoveryValue, 1500.0f},
         {A::DecreaseDamagePlusPer, 0.01f},
         {A::DecreaseMp, 0.01f}},
        /* 95 BlackDragonTrace13 */
        {{A::PowerPlusPer, 0.05f}, {A::NormalAttackPlusPer, 0.1f}, {A::MagicAttackPlusPer, 0.1f}, OneSkillAt(3)},
        /* 96 SlimeArtifact16 */ {{A::ExpPlusPer, 0.05f}, {A::GoldPlusPer, 0.05f}, {A::PowerPlusPer, 0.01f}},
        /* 97 SlimeArtifact17 */
        {{A::ExpPlusPer, 0.1f},
         {A::GoldPlusPer, 0.1f},
         {A::PowerPlusPer, 0.01f},
         {A::NormalAttackPlusPer, 0.02f},
         {A::MagicAttackPlusPer, 0.02f}},
        /* 98 DemonRelicBlackMoon */ {{A::NormalSpDamagePlusPer, 0.06f}, {A::HpPlusPer, 0.02f}, Relic},
        /* 99 DemonRelicBloodshadow */
        {{A::HpPlusPer, 0.05f},
         {A::HpStealChancePlusPer, 0.005f},
         {A::HpStealAmountPlusPer, 0.0f, Curve::Lifesteal},
         {A::BleedingChancePlusPer, 0.01f, Curve::Bleeding}},
        /* 100 DemonRelicCrimsonLotus */
        {{A::FireSpDamagePlusPer, 0.05f}, {A::MpStealChancePlusPer, 0.005f}, {A::MpPlusPer, 0.02f}, Relic},
        /* 101 DemonRealmEssence */ {{A::GoldPlusPer, 0.1f}, {A::DropPlusPer, 0.01f}, {A::MagicAttackPlusPer, 0.01f}},
        /* 102 DemonRealmRemnant */ {{A::PowerPlusPer, 0.01f}, {A::HpPlusPer, 0.01f}, {A::MpPlusPer, 0.01f}},
    }};
    return rows;
}

// Up to level `knee` lv x low; beyond it the value at the knee plus `high` for every further level.
float TwoSlopes(int lv, int knee, float low, float atKnee, float high) {
    return lv <= knee ? static_cast<float>(lv) * low : atKnee + high * static_cast<float>(lv - knee);
}

}  // namespace

std::vector<ArtifactManager::ArtifactAbilInfo> ArtifactManager::GetAbilityValue(int artNum, int lv) {
    if (lv < 0 || artNum < 0 || artNum >= kArtifactNum) return {};
    const float L = static_cast<float>(lv);
    switch (static_cast<Name>(artNum)) {
    case Name::GoldenCoin:
        if (lv < 10) return {{A::GoldPlusPer, L * 0.04f}, {A::DropPlusPer, L * 0.02f}};
        return {{A::GoldPlusPer, 0.4f + 0.05f * static_cast<float>(lv - 10)},
                {A::DropPlusPer, 0.2f + 0.01f * static_cast<float>(lv - 10)}};
    case Name::RecoveryLyre:
        return {{A::HpRecoveryValue, TwoSlopes(lv, 10, 30.0f, 300.0f, 60.0f)},
                {A::MpRecoveryValue, TwoSlopes(lv, 10, 20.0f, 200.0f, 40.0f)}};
    case Name::SturdyShield:
        return {{A::DecreaseDamagePlusPer, lv <= 10 ? L * 0.02f : 0.2f},
                {A::DefencePlusPer, TwoSlopes(lv, 10, 0.04f, 0.4f, 0.06f)}};
    case Name::ManaBracelet: return {{A::MpPlusValue, TwoSlopes(lv, 10, 50.0f, 500.0f, 200.0f)}};
    case Name::LifeNecklace: return {{A::HpPlusValue, TwoSlopes(lv, 10, 200.0f, 2000.0f, 500.0f)}};
    case Name::BlackDragonTrace4: {
        constexpr std::array<float, 4> hp = {0.0f, 200.0f, 400.0f, 800.0f};
        return {{A::HpPlusValue, lv < 4 ? hp[static_cast<std::size_t>(lv)] : 0.0f}};
    }
    case Name::BlackDragonTrace10:
        switch (lv) {
        case 1: return {{A::PlusAllSkillLevel, 1.0f}};
        case 2: return {{A::PlusAllSkillLevel, 1.0f}, {A::MpPlusPer, 0.1f}};
        case 3: return {{A::PlusAllSkillLevel, 2.0f}, {A::MpPlusPer, 0.15f}};
        default: return {};
        }
    case Name::OddDice: return {{A::CriChancePlusPer, lv < 5 ? L * 0.01f : 0.05f}, {A::CriDamagePlusPer, L * 0.02f}};
    default: break;
    }
    const Row& row = Rows()[static_cast<std::size_t>(artNum)];
    std::vector<ArtifactAbilInfo> out;
    out.reserve(row.size());
    for (const Entry& e : row) out.push_back(Info{e.abil, ValueOf(e, lv)});
    return out;
}

}  // namespace game
