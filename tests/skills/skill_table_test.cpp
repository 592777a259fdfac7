// The weapon-skill table, the level tables and what other screens ask about a skill: names,
// elements, level indices and the description text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hud/localization_manager.h"
#include "skill_slots_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Info = SkillManager::SkillInfo;

// Checks the skill data in two stages, first SkillManager's static tables and then a built
// SkillWorld. Parameter structs carry a case's inputs beside its expected results, and the TEST_P
// bodies read them through GetParam. The table tests index the static data directly, while the
// text and level tests go through the manager, which joins a skill's base row with a level index.
// That index links the parts: it picks a damage factor and a mana factor, and both the slot
// numbers and the description text are base values times those factors.
struct RowCase {
    const char* name;
    int value;
    const char* element;
    Info row;
};

class SkillTableRows : public ::testing::TestWithParam<RowCase> {};

// The skill's value is also its row number, so inserting a row in the middle of the table would
// shift the skills after it and fail here.
TEST_P(SkillTableRows, HoldTheSkillsNumbers) {
    const RowCase& c = GetParam();
    const Info& r = SkillManager::SkillTable()[static_cast<std::size_t>(c.value)];
    EXPECT_EQ(r.poolNum, c.row.poolNum);
    EXPECT_FLOAT_EQ(r.delayBase, c.row.delayBase);
    EXPECT_FLOAT_EQ(r.damageMul, c.row.damageMul);
    EXPECT_EQ(r.neadsMp, c.row.neadsMp);
    EXPECT_EQ(r.attackCnt, c.row.attackCnt);
    EXPECT_EQ(SkillManager::GetSkillElemental(c.value), c.element);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkillTableRows,
    ::testing::Values(RowCase{"No skill", 0, "Soul", {0, 0.0f, 0.0f, 0, 0}},
                      RowCase{"BigSwing", 1, "Soul", {9, 3.5f, 2.6f, 6, 1}},
                      RowCase{"ThreeTimesSlash", 4, "Soul", {9, 4.2f, 1.8f, 12, 3}},
                      RowCase{"DashLightning", 7, "Lightning", {9, 8.0f, 11.75f, 45, 1}},
                      RowCase{"DashFire", 8, "Fire", {11, 9.0f, 9.4f, 46, 1}},
                      RowCase{"IceSlash", 12, "Ice", {9, 8.0f, 11.0f, 44, 1}},
                      RowCase{"LightningDance", 16, "Lightning", {9, 16.0f, 3.6f, 50, 7}},
                      RowCase{"BlueExcalibur", 18, "Ice", {9, 8.0f, 5.8f, 45, 2}},
                      RowCase{"SunBall", 21, "Fire", {9, 12.5f, 4.2f, 50, 5}},
                      RowCase{"IceBlow", 32, "Ice", {9, 5.0f, 6.0f, 20, 1}},
                      RowCase{"BloodGeomgi", 36, "Soul", {9, 18.0f, 3.3f, 52, 5}},
                      RowCase{"DashFireUp", 44, "Fire", {11, 9.0f, 9.4f, 46, 1}},
                      RowCase{"MirrorAttackUp", 50, "Soul", {9, 14.0f, 3.6f, 50, 4}},
                      RowCase{"PullAndSlash", 51, "Soul", {9, 22.0f, 17.0f, 58, 1}},
                      RowCase{"ChristmasGeomgi", 52, "Ice", {12, 9.9f, 11.4f, 49, 1}},
                      RowCase{"PurpleWaveGeomgi", 53, "Soul", {12, 12.0f, 13.8f, 60, 1}},
                      RowCase{"RapidFlame", 55, "Fire", {11, 12.0f, 16.8f, 60, 1}}),
    test_support::CaseName{});

// Values 37 to 50 are the Up skills and 1 to 36 the candidates for their base. The pair is found
// by name rather than by a fixed offset: 44 shares its numbers with 8, but 50 does not lie 36
// above its base's value by any rule stated here.
TEST(SkillTable, EveryUpSkillSharesItsBaseSkillsRowElementAndName) {
    for (int v = 37; v <= 50; ++v) {
        const std::string base = SkillManager::BaseSkillName(v);
        // Zero means not found; it cannot clash with a match because the search starts at 1.
        int baseValue = 0;
        for (int b = 1; b <= 36; ++b)
            if (SkillManager::SkillNameText(static_cast<SN>(b)) == base) baseValue = b;
        // Stops before row 0 could be compared as if it were the base.
        ASSERT_NE(baseValue, 0) << SkillManager::SkillNameText(static_cast<SN>(v)) << " has no base skill";
        const Info& up = SkillManager::SkillTable()[static_cast<std::size_t>(v)];
        const Info& b = SkillManager::SkillTable()[static_cast<std::size_t>(baseValue)];
        EXPECT_EQ(up.poolNum, b.poolNum) << base;
        // Exact comparison, unlike the row test above: both rows must hold the same float, not
        // merely close ones.
        EXPECT_EQ(up.delayBase, b.delayBase) << base;
        EXPECT_EQ(up.damageMul, b.damageMul) << base;
        EXPECT_EQ(up.neadsMp, b.neadsMp) << base;
        EXPECT_EQ(up.attackCnt, b.attackCnt) << base;
        EXPECT_EQ(SkillManager::GetSkillElemental(v), SkillManager::GetSkillElemental(baseValue)) << base;
    }
}

TEST(SkillTable, ValuesOutsideTheTableCountAsSoulAndIndexMinusOne) {
    // 0 and 6 are in the range of values used elsewhere and still give Soul; -1, 56 and 1000 lie
    // outside it and must give the same answer instead of reading past the table.
    for (int v : {-1, 0, 6, 56, 1000}) EXPECT_EQ(SkillManager::GetSkillElemental(v), "Soul") << v;
    EXPECT_EQ(SkillManager::ElementStringToIndex("Fire"), 0);
    EXPECT_EQ(SkillManager::ElementStringToIndex("Ice"), 1);
    EXPECT_EQ(SkillManager::ElementStringToIndex("Lightning"), 2);
    EXPECT_EQ(SkillManager::ElementStringToIndex("Soul"), 3);
    // The lookup is case-sensitive, and an unknown string gives -1, so callers cannot use the
    // result as an array index unchecked.
    EXPECT_EQ(SkillManager::ElementStringToIndex("fire"), -1);
}

// One level index with its two factors. Index 3 shows why the fixed values are spelled out: the
// stored mana factor is 1.295, while 1.09 cubed is 1.295029.
struct LevelRow {
    const char* name;
    int index;
    float damage;  // the stored factors, compared exactly
    float mana;
};

class SkillLevelTables : public ::testing::TestWithParam<LevelRow> {};

TEST_P(SkillLevelTables, HoldTheFixedRowsAndThePowersBetweenThem) {
    const LevelRow& r = GetParam();
    // Both sizes are asserted first because the highest index in the cases is 169, the last of 170
    // entries.
    ASSERT_EQ(SkillManager::skillLvMul.size(), 170u);
    ASSERT_EQ(SkillManager::skillLvMpMul.size(), 170u);
    const auto i = static_cast<std::size_t>(r.index);
    EXPECT_EQ(SkillManager::skillLvMul[i], r.damage);
    EXPECT_EQ(SkillManager::skillLvMpMul[i], r.mana);
}

// The fixed rows hold their own values (1.06^169 would be 18909.99, 1.09^169 2113869.5); the
// rows between them are the powers as floats.
INSTANTIATE_TEST_SUITE_P(Table, SkillLevelTables,
                         ::testing::Values(LevelRow{"First", 0, 1.0f, 1.0f}, LevelRow{"One", 1, 1.06f, 1.09f},
                                           LevelRow{"Two", 2, 1.1236f, 1.1881f},
                                           LevelRow{"Three", 3, 1.191016f, 1.295f},
                                           LevelRow{"Four", 4, 1.262477f, 1.4116f},
                                           LevelRow{"FiveIsThePower", 5, 1.3382256f, 1.53862393f},
                                           LevelRow{"Ten", 10, 1.790847f, 2.3674f},
                                           LevelRow{"FortyNine", 49, 17.37745f, 68.218f},
                                           LevelRow{"NinetyNine", 99, 320.0945f, 5072.53f},
                                           LevelRow{"Last", 169, 18910.28f, 2113879.0f}),
                         test_support::CaseName{});

// The limit is relative, since the factors grow from 1 to about two million and one absolute
// tolerance could not fit both ends. At mana row 3 the gap is 0.000029 on 1.295029, about 2.2e-5
// of the power and so inside 3e-5.
TEST(SkillLevelTables, EveryRowStaysWithinThreeThousandthsOfAPercentOfItsPower) {
    ASSERT_EQ(SkillManager::skillLvMul.size(), 170u);
    for (int i = 0; i < 170; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_NEAR(SkillManager::skillLvMul[k], std::pow(1.06, i), std::pow(1.06, i) * 3e-5) << "damage row " << i;
        EXPECT_NEAR(SkillManager::skillLvMpMul[k], std::pow(1.09, i), std::pow(1.09, i) * 3e-5) << "mana row " << i;
    }
}

TEST(SkillLevelTables, IndicesClampToTheShorterTable) {
    EXPECT_EQ(SkillManager::ClampSkillLevelIndex(-5), 0);
    EXPECT_EQ(SkillManager::ClampSkillLevelIndex(169), 169);
    EXPECT_EQ(SkillManager::ClampSkillLevelIndex(170), 169);
    // Shortening just the mana table leaves 170 damage rows but 20 mana rows. An index must be
    // valid in both, so 100 becomes 19 and not 100.
    SkillManager::skillLvMpMul.resize(20);
    EXPECT_EQ(SkillManager::ClampSkillLevelIndex(100), 19);
}

// ---------------------------------------------------------------- texts

class SkillTexts : public ::testing::Test {
protected:
    void SetUp() override { world.Build(); }
    // Fetches the expected wording from the localization tables, so the tests built on it compare
    // how a text is put together and not its translation.
    static std::string T(const char* table, const char* key) { return LocalizationManager::GetLocalizedString(table, key); }
    SkillWorld world;
};

TEST_F(SkillTexts, NamesComeFromTheSkillTableAndUpSkillsShowTheirBase) {
    SkillManager& s = *world.skills;
    EXPECT_EQ(s.GetSkillName(1), "Big Swing");
    // 42 is an Up skill whose text key is that of its base, LightningDance; the next line checks
    // the same rule between 39 and 10 without naming a key.
    EXPECT_EQ(s.GetSkillName(42), T("Skill", "LightningDance"));
    EXPECT_EQ(s.GetSkillName(39), s.GetSkillName(10));
    // Row 0 exists in the table but has no name to show, so it gets the same placeholder as values
    // outside the range.
    EXPECT_EQ(s.GetSkillName(0), "???");
    EXPECT_EQ(s.GetSkillName(56), "???");
    EXPECT_EQ(s.GetSkillName(-3), "???");
}

// Expected description for a skill at a level index. Mana and cooldown are strings because their
// format is part of the check: damage has thousands separators, mana has none, and cooldown keeps
// one decimal.
struct ContentsCase {
    const char* name;
    int skill;
    int level;
    std::string firstLine;  // after "ATK : "; "FireDot" and "MaxTimes" stand for their texts
    const char* mana;
    const char* cooldown;
};

// Takes the built world from SkillTexts and adds the parameter through WithParamInterface, because
// TestWithParam would bring in a second Test base.
class SkillContents : public SkillTexts, public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(SkillContents, JoinAttackManaAndCooldown) {
    const ContentsCase& c = GetParam();
    std::string first = c.firstLine;
    // The marker is seven characters long, hence the 7; a case without it passes through
    // unchanged.
    if (const auto at = first.find("FireDot"); at != std::string::npos) first.replace(at, 7, T("Skill", "FireDot"));
    if (const auto at = first.find("MaxTimes"); at != std::string::npos) {
        std::string times = T("Skill", "MaxTimes");
        // TARGET0 is searched for in the localized text, not in the case. If a translation lacked
        // it, replace would get npos and throw, so the test stops first.
        const auto target = times.find("TARGET0");
        ASSERT_NE(target, std::string::npos);
        // Nine skips "MaxTimes" and the space after it. From "360% x MaxTimes 7" this leaves "7",
        // which takes the place of TARGET0, and the next line puts "360% x " back in front.
        times.replace(target, 7, first.substr(at + 9));
        first = first.substr(0, at) + times;
    }
    const std::string expected = T("Informations", "ATK") + " : " + first + "\n" + T("Skill", "UseMP") + " : " +
                                 c.mana + "\n" + T("Skill", "Cooldown") + " : " + c.cooldown;
    // Skill 1 at level 99 gives 2.6 x 320.0945, shown as 83,225%, and 6 x 5072.53, shown as 30435.
    // Level 400 must read the same row as 169, where the mana is 6 x 2113879 = 12683274.
    EXPECT_EQ(world.skills->GetSkillContents(c.skill, c.level), expected);
}

// "MaxTimes N": the MaxTimes text with N in place of TARGET0.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillContents,
    ::testing::Values(ContentsCase{"Multi hit at level 0", 16, 0, "360% x MaxTimes 7", "50", "16.0"},
                      ContentsCase{"Single hit", 1, 0, "260%", "6", "3.5"},
                      ContentsCase{"Level index 5", 10, 5, "1,606%", "66", "8.0"},
                      ContentsCase{"Thousands separated", 1, 99, "83,225%", "30435", "3.5"},
                      ContentsCase{"Index above the table clamps", 1, 400, "4,916,672%", "12683274", "3.5"},
                      ContentsCase{"Last level reads the fixed row", 1, 169, "4,916,672%", "12683274", "3.5"},
                      ContentsCase{"Flame dash names its burning trail", 8, 0, "940% + FireDot", "46", "9.0"},
                      ContentsCase{"Flame dash up takes the plain form", 44, 0, "940%", "46", "9.0"},
                      ContentsCase{"Fractional cooldown", 52, 0, "1,140%", "49", "9.9"}),
    test_support::CaseName{});

// ---------------------------------------------------------------- levels

struct LevelCase {
    const char* name;
    int itemLevel;
    int allSkUpEquipment;
    int fireSkUp;
    int iceSkUp;
    int charAllSkillUp;
    int expectedIndex;
    // Follows float arithmetic at the top row: 43 x 2113879 is 90896797, but floats of that size
    // are 8 apart, so the expected value is 90896800.
    std::int32_t expectedMp;
};

class SkillLevels : public ::testing::TestWithParam<LevelCase> {};

// The index is the item level divided by ten without its remainder, plus the bonuses, then
// clamped. Item level 30 with 2, 4 and 1 gives 3 + 2 + 4 + 1 = 10; 700 with 100 gives 170 and is
// held at 169; -40 is held at 0.
TEST_P(SkillLevels, SumTheBonusesAndTheWeaponLevelTenth) {
    const LevelCase& c = GetParam();
    SkillWorld w;
    // The sources are set in the callback passed to Build, and the slot is read afterwards with no
    // refresh in between.
    w.Build([&c](SkillWorld& x) {
        x.equipment->Wear(0, SN::FireSlash, c.itemLevel);
        x.equipment->allSkUp = c.allSkUpEquipment;
        x.equipment->fireSkUp = c.fireSkUp;
        x.equipment->iceSkUp = c.iceSkUp;
        x.charSkills->charSkillLv[0][static_cast<std::size_t>(CharSkillManager::CharSkill::AllSkillUp)] =
            c.charAllSkillUp;
    });
    EXPECT_EQ(w.skills->GetSkillFinalLvIndex(0), c.expectedIndex);
    EXPECT_EQ(w.Slot(0).neadsMp, c.expectedMp);
    // 12 is FireSlash's unscaled damage factor, so this ties the slot to the same index that the
    // manager reports.
    EXPECT_FLOAT_EQ(w.Slot(0).damageMul, 12.0f * SkillManager::skillLvMul[static_cast<std::size_t>(c.expectedIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillLevels,
                         ::testing::Values(LevelCase{"Item level 57", 57, 0, 0, 0, 0, 5, 66},
                                           LevelCase{"Item level 9 adds nothing", 9, 0, 0, 0, 0, 0, 43},
                                           LevelCase{"Every source adds", 30, 2, 4, 0, 1, 10, 102},
                                           LevelCase{"Another element adds nothing", 0, 0, 0, 50, 0, 0, 43},
                                           LevelCase{"Above the table", 700, 100, 0, 0, 0, 169, 90896800},
                                           LevelCase{"Below zero", 0, -40, 0, 0, 0, 0, 43}),
                         test_support::CaseName{});

TEST(SkillLevelsExample, ItemLevel57GivesFireSlashTwelveTimesTheFifthPower) {
    SkillWorld w;
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::FireSlash, 57); });
    EXPECT_NEAR(w.Slot(0).damageMul, 12.0 * 1.338225, 12.0 * 1.338225 * 3e-5);
    // Asking for a slot that does not exist yields index 0 rather than an error.
    EXPECT_EQ(w.skills->GetSkillFinalLvIndex(3), 0) << "no fourth slot";
}

// The bonuses differ so that a mix-up of elements shows in the sum: Fire gives 1 + 10, Ice 1 + 20,
// Lightning 1 + 30 and Soul 1 + 40, where Soul reads normalSkUp.
TEST(SkillLevelsElements, EquipmentBonusFollowsTheSkillsElement) {
    SkillWorld w;
    w.Build([](SkillWorld& x) {
        x.equipment->allSkUp = 1;
        x.equipment->fireSkUp = 10;
        x.equipment->iceSkUp = 20;
        x.equipment->lightningSkUp = 30;
        x.equipment->normalSkUp = 40;
    });
    SkillManager& s = *w.skills;
    EXPECT_EQ(s.GetEquipmentSkUpWithElemental(10), 11);
    EXPECT_EQ(s.GetEquipmentSkUpWithElemental(12), 21);
    EXPECT_EQ(s.GetEquipmentSkUpWithElemental(16), 31);
    EXPECT_EQ(s.GetEquipmentSkUpWithElemental(1), 41);
    // Skill 0 and the out-of-range 56 report Soul as their element, yet they get the general bonus
    // alone: 1, not 41.
    EXPECT_EQ(s.GetEquipmentSkUpWithElemental(0), 1);
    EXPECT_EQ(s.GetEquipmentSkUpWithElemental(56), 1);
}

}  // namespace
}  // namespace game::test
