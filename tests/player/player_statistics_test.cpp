// The derived combat statistics: each setter recomputes its statistic from all its sources.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "player_test_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::PlayerWorld;
using CS = CharSkillManager::CharSkill;
using SP = rt::SecurePrefs;

// The weapon-skill level index of each slot, as the slots would hold them (even out of range).
void SetSlotLevels(SkillManager& skills, int a, int b, int c) {
    // The indices are written straight into the slots without a range check, so that the tests can
    // hand the getters values beyond either end of the multiplier table.
    skills.skillSet[0].finalLvIndex = a;
    skills.skillSet[1].finalLvIndex = b;
    skills.skillSet[2].finalLvIndex = c;
}

// Build already computes all statistics once, with the sword worn. Emptying the equipment or
// changing another source leaves those figures as they are, so a test has to call the setter
// concerned before it reads a result.
class Statistics : public ::testing::Test {
protected:
    // The player wears nothing: the starting sword's attack stays out of the figures.
    void SetUp() override {
        w.Build();
        w.equipment->equipItemInfos = {};
    }
    // Level and character power are separate fields and have to move together, or the power setter
    // would work with the old level's figure. Nothing is recomputed or saved here.
    void AtLevel(int level) {
        w.player->level = level;
        w.player->charPower = PlayerInfo::CharPowerForLevel(level);
    }
    PlayerWorld w;
};

struct HpCase {
    const char* name;
    int level;
    std::vector<std::pair<CS, int>> skills;
    float artifactFlat;
    float artifactPer;
    std::int64_t maxHP;
};

// Statistics already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MaximumHealth : public Statistics, public ::testing::WithParamInterface<HpCase> {};

TEST_P(MaximumHealth, FromAllSources) {
    const HpCase& c = GetParam();
    AtLevel(c.level);
    for (auto [s, lv] : c.skills) w.SetSkill(s, lv);
    // The flat and percentage bonuses are plain fields of the artifacts, read when SetAmountHP
    // runs. They must be in place before that call.
    w.artifacts->amountHpPlusValue = c.artifactFlat;
    w.artifacts->amountHpPlusPer = c.artifactPer;
    w.player->SetAmountHP();
    EXPECT_EQ(w.player->GetMaxHP(), c.maxHP);
}

// Flat additions come before the percentage: (90 + 10) x 1.5 = 150. HpPerUp at level 10 adds 30 %,
// 90 x 1.3 = 117. Avenger replaces the whole sum by a fixed 500, 40 or 3, so neither HpUp nor the
// artifacts count in Avenger1. The floor of 1 is applied in the middle: 90 - 100 becomes 1, then
// HpUp adds 50 for 51, not 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaximumHealth,
    ::testing::Values(
        HpCase{"Level1", 1, {}, 0, 0, 90}, HpCase{"Level20", 20, {}, 0, 0, 280}, HpCase{"Level21", 21, {}, 0, 0, 290},
        HpCase{"Level30", 30, {}, 0, 0, 470}, HpCase{"Level600", 600, {}, 0, 0, 299'470},
        HpCase{"Avenger1", 600, {{CS::Avenger, 1}, {CS::HpUp, 3}}, 1000, 1.0f, 500},
        HpCase{"Avenger2", 5, {{CS::Avenger, 2}}, 0, 0, 40}, HpCase{"Avenger3", 300, {{CS::Avenger, 3}}, 0, 0, 3},
        // 90 - 100 gives 1 before the other additions
        HpCase{"HpDownDamageUp2", 1, {{CS::HpDownDamageUp, 2}}, 0, 0, 1},
        HpCase{"HpDownDamageUp2WithHpUp1", 1, {{CS::HpDownDamageUp, 2}, {CS::HpUp, 1}}, 0, 0, 51},
        HpCase{"HpDownDamageUp1", 10, {{CS::HpDownDamageUp, 1}}, 0, 0, 140},
        HpCase{"BothMultipliers", 20, {{CS::HpDownDamageUp, 3}, {CS::HpUp, 3}}, 0, 0, 252},
        HpCase{"HpUp2", 1, {{CS::HpUp, 2}}, 0, 0, 210},
        HpCase{"HpPerUp10", 1, {{CS::HpPerUp, 10}}, 0, 0, 117},
        // flat floats are added as the nearest integer, a half going to the even neighbour
        HpCase{"ArtifactHalfDown", 1, {}, 2.5f, 0, 92}, HpCase{"ArtifactHalfUp", 1, {}, 3.5f, 0, 94},
        HpCase{"ArtifactPercent", 1, {}, 10.0f, 0.5f, 150}),
    test_support::CaseName{});

struct MpCase {
    const char* name;
    int level;
    std::vector<std::pair<CS, int>> skills;
    std::int32_t maxMP;
};

class MaximumMana : public Statistics, public ::testing::WithParamInterface<MpCase> {};

TEST_P(MaximumMana, FromAllSources) {
    const MpCase& c = GetParam();
    AtLevel(c.level);
    for (auto [s, lv] : c.skills) w.SetSkill(s, lv);
    w.player->SetAmountMP();
    EXPECT_EQ(w.player->GetMaxMP(), c.maxMP);
}

// A higher skill level is not always a larger bonus: on the 45 of level 1, MpUp gives 75, then
// 115, but only 49 at its third level. Each level therefore needs its own rule. Fractions are
// dropped, as in 45 x 1.15 = 51.75, which gives 51.
INSTANTIATE_TEST_SUITE_P(Cases, MaximumMana,
                         ::testing::Values(MpCase{"Level1", 1, {}, 45}, MpCase{"Level30", 30, {}, 149},
                                           MpCase{"Level41", 41, {}, 189}, MpCase{"Level600", 600, {}, 3'415'365},
                                           MpCase{"MpUp1", 1, {{CS::MpUp, 1}}, 75}, MpCase{"MpUp2", 1, {{CS::MpUp, 2}}, 115},
                                           MpCase{"MpUp3", 1, {{CS::MpUp, 3}}, 49},
                                           MpCase{"MpPerUp5", 1, {{CS::MpPerUp, 5}}, 51}),
                         test_support::CaseName{});

// Checks every step of the health table, so that a band starting too low, which would take health
// away on a level-up, is caught at its first level. The mana table is sampled at single levels
// only.
TEST(BaseTables, BandsJoinUp) {
    // each band starts where the one before would have continued
    for (int lv = 2; lv <= 600; ++lv) {
        const std::int64_t step = PlayerInfo::BaseHpForLevel(lv) - PlayerInfo::BaseHpForLevel(lv - 1);
        EXPECT_GT(step, 0) << lv;
    }
    EXPECT_EQ(PlayerInfo::BaseMpForLevel(1), 50);
    EXPECT_EQ(PlayerInfo::BaseMpForLevel(81), 450);
    EXPECT_EQ(PlayerInfo::BaseMpForLevel(561), 1'922'850);
    // From level 561 this is 39 steps of 48,000. The base is not the final maximum: without skills
    // a player gets nine tenths of it, 3,415,365 here and 45 of the 50 at level 1.
    EXPECT_EQ(PlayerInfo::BaseMpForLevel(600), 3'794'850);
}

TEST_F(Statistics, PowerMultipliersApplyInTheirOrder) {
    PlayerInfo& p = *w.player;
    AtLevel(100);  // 850
    w.SetSkill(CS::DamageUp, 3);
    w.SetSkill(CS::HpDownDamageUp, 3);
    p.SetAmountPower();
    // The product is 977.5 and the fraction is dropped. The two skills together make up the 15 %.
    EXPECT_EQ(p.amountPower[0], rt::BigInt(977));  // 850 x 1.15

    // Avenger 3 on, BerserkerKnight owned: x 2.0 x 1.2, then the counter buff x 1.4
    w.SetSkill(CS::DamageUp, 0);
    w.SetSkill(CS::HpDownDamageUp, 0);
    w.SetSkill(CS::Avenger, 3);
    // The skill level alone does not switch the bonus on; the flag has to be set as well. Clearing
    // it at the end of the test removes the factor of 2.0 although the skill is still at 3.
    p.avengerOn = true;
    p.SetAmountPower();
    EXPECT_EQ(p.amountPower[1], rt::BigInt(2040));
    // Any time left on the counter buff counts: 2040 x 1.4 = 2856. It still applies after the
    // later changes, which gives 850 x 2.0 x 1.4 = 2380 without BerserkerKnight and 850 x 1.4 =
    // 1190 without Avenger.
    w.durations->durationTime[static_cast<std::size_t>(DurationSystem::CheckType::CounterBuff)] = 3;
    p.SetAmountPower();
    EXPECT_EQ(p.amountPower[2], rt::BigInt(2856));
    w.shop->haveBerserkerKnight = false;
    p.SetAmountPower();
    EXPECT_EQ(p.amountPower[2], rt::BigInt(2380));
    p.avengerOn = false;
    p.SetAmountPower();
    EXPECT_EQ(p.amountPower[2], rt::BigInt(1190));
}

TEST_F(Statistics, PowerFlatAdditionsAndThresholds) {
    PlayerInfo& p = *w.player;
    AtLevel(10);  // 20
    w.SetSkill(CS::DamageUp, 2);        // + 5
    w.SetSkill(CS::HpDownDamageUp, 1);  // + 4
    w.artifacts->amountPowerPlusValue = 0.5f;  // nearest: 0
    w.artifacts->amountPowerPlusPer = 0.001f;  // not above 0.001: nothing
    p.SetAmountPower();
    // 20 + 5 + 4 = 29. The flat 0.5 lies halfway between 0 and 1 and goes to the even 0, and the
    // percentage sits exactly on its threshold, so neither changes the sum.
    EXPECT_EQ(p.amountPower[0], rt::BigInt(29));

    w.artifacts->amountPowerPlusValue = 1.5f;  // nearest: 2
    w.artifacts->amountPowerPlusPer = 0.5f;
    p.SetAmountPower();
    // All flat additions are summed before the percentage: 20 + 5 + 4 + 2 = 31. The fraction of
    // the product is cut, not rounded.
    EXPECT_EQ(p.amountPower[0], rt::BigInt(46));  // 31 x 1.5 = 46.5
}

TEST_F(Statistics, SkillAndNormalAttackPower) {
    PlayerInfo& p = *w.player;
    AtLevel(100);  // 850
    w.SetSkill(CS::IncreaseSkillDamage, 3);
    w.SetSkill(CS::AttackPowerUp, 2);
    w.shop->haveGoldKnight1 = true;
    p.SetAmountPower();
    // The shares for skill power are added up: GoldKnight1 gives 20 % on its own and
    // IncreaseSkillDamage the other 20 %, hence 1.4 and the text "40%". The skill and attack
    // figures are both built on the same 850.
    EXPECT_EQ(p.amountSkillPower[0], rt::BigInt(1190));   // 850 x 1.4
    EXPECT_EQ(p.amountAttackPower[0], rt::BigInt(1190));  // 850 x 1.4
    EXPECT_DOUBLE_EQ(DamageNumberSet::playerNormalHit, 1190.0);
    EXPECT_EQ(p.GetSkillUpPer(), "40%");
}

TEST_F(Statistics, SituationalPowerGetters) {
    PlayerInfo& p = *w.player;
    AtLevel(100);
    p.SetAmountHP();
    p.SetAmountPower();
    p.curHP = p.GetMaxHP();
    // The getters add the bonuses that depend on the moment, on top of the figure SetAmountPower
    // left. That is why the changes of health and flags below take effect without another setter
    // call.
    EXPECT_EQ(p.GetAmountPower(0), rt::BigInt(850));

    w.SetSkill(CS::HpLessPerDamageUp, 1);
    // at most ceil(10 % of the maximum health) left
    p.curHP = (p.GetMaxHP() + 9) / 10;
    EXPECT_EQ(p.GetAmountPower(0), rt::BigInt(892));  // 850 x 1.05
    p.curHP += 1;
    EXPECT_EQ(p.GetAmountPower(0), rt::BigInt(850));

    w.SetSkill(CS::BeAttackedDamageUp, 2);
    // Needs both the skill and this flag. Health is above the low limit by now, so 850 x 1.2 =
    // 1020 shows this bonus alone.
    p.beAttackedDamageUp = true;
    EXPECT_EQ(p.GetAmountSkillPower(1), rt::BigInt(1020));  // x 1.2
    // Only slots 0 to 2 exist; an index beyond them gives 0 instead of reading past the array.
    EXPECT_EQ(p.GetAmountPower(7), rt::BigInt(0));

    // the normal attack grows with the slot's weapon-skill level
    SkillManager::skillLvMul = {1.0f, 1.06f, 1.1236f};
    p.beAttackedDamageUp = false;
    // With three entries in the table the last index is 2, so 9 is read as 2 and -4 as 0. Only 80
    // % of the table's gain goes into the normal attack: 850 x 1.09888 = 934.05, cut to 934.
    SetSlotLevels(*w.skills, 2, 9, -4);
    EXPECT_EQ(p.GetAmountAttackPower(0), rt::BigInt(934));  // 850 x (1 + 0.1236 x 0.8)
    EXPECT_EQ(p.GetAmountAttackPower(1), rt::BigInt(934));  // past the table: its last index
    EXPECT_EQ(p.GetAmountAttackPower(2), rt::BigInt(850));  // negative: index 0
}

TEST_F(Statistics, BestSkillLevelScaledPowerPrefersTheHighestLevel) {
    PlayerInfo& p = *w.player;
    AtLevel(100);
    p.SetAmountPower();
    SkillManager::skillLvMul = {1.0f, 1.06f, 1.1236f};
    // All slots have the same power without equipment, so the result depends only on which level
    // is picked: slot 1 with index 1 must win over the zeros beside it.
    SetSlotLevels(*w.skills, 0, 1, 0);
    // 1.06f is slightly below 1.06, so the product stays just under 901 and is cut to 900.
    // Computing with a double literal would give another result.
    EXPECT_EQ(p.GetBestSkillLevelScaledPower(), rt::BigInt(900));  // 850 x 1.06f = 900.9999...
    SetSlotLevels(*w.skills, 0, 0, 0);
    EXPECT_EQ(p.GetBestSkillLevelScaledPower(), rt::BigInt(850));
}

TEST_F(Statistics, CriticalChanceAndMultiplier) {
    PlayerInfo& p = *w.player;
    p.SetAmountCritical();  // the DarkKnight0 costume is owned from the start
    EXPECT_FLOAT_EQ(p.GetCriticalPer(), 0.15f);
    EXPECT_FLOAT_EQ(p.GetCriticalMul(), 1.5f);
    w.SetSkill(CS::CriticalUp, 2);
    w.shop->haveDarkKnight1 = true;
    w.artifacts->amountCriDamagePlusPer = 0.3f;
    p.SetAmountCritical();
    EXPECT_FLOAT_EQ(p.GetCriticalPer(), 0.25f);
    // 1.5 + 0.3 from the artifact leaves 0.2 that comes from the skill and the costume. The same
    // two sources raise the chance by 0.1.
    EXPECT_FLOAT_EQ(p.GetCriticalMul(), 2.0f);
}

TEST_F(Statistics, SkillDelayIsCappedAndPushedToTheSkills) {
    PlayerInfo& p = *w.player;
    w.SetSkill(CS::DecreaseSkillDelay, 3);
    p.SetAmountSkillDelayDown();
    EXPECT_FLOAT_EQ(p.GetAmountSkillDelayDown(), 0.15f);
    EXPECT_FLOAT_EQ(w.skills->decreaseSkillDelay, 0.15f);
    w.artifacts->amountCoolDownTimeMinusPer = 0.95f;
    p.SetAmountSkillDelayDown();
    // 0.15 + 0.95 would be 1.10, a delay cut by more than its whole length, so the sum stops at
    // 1.0. The skills keep their own copy of the value, and it must receive the capped figure.
    EXPECT_FLOAT_EQ(p.GetAmountSkillDelayDown(), 1.0f);
    EXPECT_FLOAT_EQ(w.skills->decreaseSkillDelay, 1.0f);
}

TEST_F(Statistics, StealChancesAndShares) {
    PlayerInfo& p = *w.player;
    w.SetSkill(CS::StealHp, 3);
    p.SetAmountHpStealChancePer();
    p.SetAmountHpStealPercent();
    EXPECT_FLOAT_EQ(p.GetAmountHpStealChancePer(), 0.1f);
    EXPECT_FLOAT_EQ(p.GetAmountHpStealPercent(), 0.015f);

    // any steal chance raises a share below 1 % to 1 %
    w.SetSkill(CS::StealHp, 0);
    w.artifacts->amountHpStealChancePlusPer = 0.02f;
    p.SetAmountHpStealPercent();
    EXPECT_FLOAT_EQ(p.GetAmountHpStealPercent(), 0.01f);
    w.artifacts->amountHpStealAmountPlusPer = 0.005f;
    p.SetAmountHpStealPercent();
    // The minimum is applied to the share before the artifact's amount is added: 0.01 + 0.005 =
    // 0.015. Applied to the final sum, it would leave 0.01 here.
    EXPECT_FLOAT_EQ(p.GetAmountHpStealPercent(), 0.015f);

    p.SetAmountMpStealChancePer();
    p.SetAmountMpStealPercent();
    // Without any chance to steal there is no minimum either, and the share stays 0. The 0.03 set
    // below is what brings in the 1 %.
    EXPECT_FLOAT_EQ(p.GetAmountMpStealChancePer(), 0.0f);
    EXPECT_FLOAT_EQ(p.GetAmountMpStealPercent(), 0.0f);
    w.artifacts->amountMpStealChancePlusPer = 0.03f;
    p.SetAmountMpStealChancePer();
    p.SetAmountMpStealPercent();
    EXPECT_FLOAT_EQ(p.GetAmountMpStealChancePer(), 0.03f);
    EXPECT_FLOAT_EQ(p.GetAmountMpStealPercent(), 0.01f);
}

struct BleedCase {
    const char* name;
    int bleeding;
    int bleedingUp;
    float artifact;
    float chance;
    int duration;
};

class Bleed : public Statistics, public ::testing::WithParamInterface<BleedCase> {};

// One setter works out chance and duration together, since having any chance at all is what gives
// the bleeding its duration.
TEST_P(Bleed, ChanceAndDuration) {
    const BleedCase& c = GetParam();
    w.SetSkill(CS::Bleeding, c.bleeding);
    w.SetSkill(CS::BleedingUp, c.bleedingUp);
    w.artifacts->amountBleedingChancePlusPer = c.artifact;
    w.player->SetBleedingProc();
    EXPECT_FLOAT_EQ(w.player->GetBleedingChance(), c.chance);
    EXPECT_EQ(w.player->GetBleedingDuration(), c.duration);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bleed,
                         ::testing::Values(BleedCase{"NoSource", 0, 0, 0.0f, 0.0f, 0},
                                           BleedCase{"ArtifactOnly", 0, 0, 0.1f, 0.1f, 3},
                                           BleedCase{"Bleeding1", 1, 0, 0.0f, 0.04f, 3},
                                           BleedCase{"BleedingUp1", 1, 1, 0.0f, 0.07f, 4},
                                           BleedCase{"BleedingUp2", 1, 2, 0.0f, 0.1f, 5},
                                           BleedCase{"ChanceCappedAtSixtyPercent", 1, 2, 0.7f, 0.6f, 5}),
                         test_support::CaseName{});

TEST_F(Statistics, EquipmentFreeDefenceDamageReductionAndExecutioner) {
    PlayerInfo& p = *w.player;
    w.artifacts->amountDefencePlusPer = 0.5f;
    p.SetAmountDefence();
    // The artifact's bonus is a share of the equipment's defence, so with nothing worn 50 % of 0
    // stays 0.
    EXPECT_EQ(p.GetAmountDefence(), rt::BigInt(0));
    w.artifacts->amountDecreaseDamagePlusPer = 0.5f;
    w.equipment->decreaseDamagePer = 0.7;
    p.SetAmountDecreaseDamagePer();
    // 0.5 + 0.7 = 1.2 is capped at 0.99, so a hit keeps at least a hundredth of its damage.
    // Without the cap the damage would turn negative.
    EXPECT_FLOAT_EQ(p.GetAmountDecreaseDamagePer(), 0.99f);
    EXPECT_EQ(p.GetExecutionerCount(), 0);
    p.SetAmountEvasion();
    EXPECT_FLOAT_EQ(p.GetEvasion(), 0.0f);
    EXPECT_EQ(p.GetEvasionString(), "0%");
    EXPECT_EQ(p.ApplyFinalDamageBonuses(rt::BigInt(1000), PlayerDamageElement::Normal, true), rt::BigInt(1000));
}

TEST_F(Statistics, RecoveryAmountsAndTheirRoutine) {
    PlayerInfo& p = *w.player;
    w.SetSkill(CS::HpRecovery, 3);
    w.SetSkill(CS::MpRecovery, 2);
    w.artifacts->amountHpRecoveryPlusValue = 2.5f;  // nearest: 2
    p.RecoverySet();
    // 1 + 50 + 2 = 53: the basic point every player has, the skill, and the artifact's 2.5 rounded
    // to the even 2. Mana has the basic point and 15 from its skill.
    EXPECT_EQ(p.GetHpRecovery(), 53);
    EXPECT_EQ(p.GetMpRecovery(), 16);
    EXPECT_TRUE(p.isRoutineRunning("RecoveryRoutine"));

    w.SetSkill(CS::HpRecovery, 0);
    w.SetSkill(CS::MpRecovery, 0);
    // -1 cancels the basic point of each recovery. Only when both amounts are 0 is there nothing
    // left to do, and RecoverySet then stops the routine.
    w.artifacts->amountHpRecoveryPlusValue = -1.0f;
    w.artifacts->amountMpRecoveryPlusValue = -1.0f;
    p.RecoverySet();
    EXPECT_EQ(p.GetHpRecovery(), 0);
    EXPECT_EQ(p.GetMpRecovery(), 0);
    EXPECT_FALSE(p.recoveryOn);
    EXPECT_FALSE(p.isRoutineRunning("RecoveryRoutine"));

    w.artifacts->amountMpRecoveryPlusValue = 0.0f;
    p.RecoverySet();
    // Mana is back at 1 while health recovery is still 0: one of the two is enough to start the
    // routine again.
    EXPECT_TRUE(p.isRoutineRunning("RecoveryRoutine"));
}

// A setter recomputes from all its sources: the order in which the sources change, and how
// often the setter ran in between, do not matter.
TEST(StatisticSetters, IgnoreTheOrderInWhichSourcesChange) {
    using Change = std::function<void(PlayerWorld&)>;
    // Each entry changes its own source and calls no setter. Two entries writing the same field
    // would make the result depend on the order, and the comparison would no longer hold.
    const std::vector<Change> changes = {
        [](PlayerWorld& w) {
            w.player->level = 120;
            w.player->charPower = PlayerInfo::CharPowerForLevel(120);
        },
        [](PlayerWorld& w) { w.SetSkill(CS::HpUp, 2); },
        [](PlayerWorld& w) { w.SetSkill(CS::HpPerUp, 4); },
        [](PlayerWorld& w) { w.SetSkill(CS::DamageUp, 1); },
        [](PlayerWorld& w) { w.SetSkill(CS::DamagePerUp, 3); },
        [](PlayerWorld& w) { w.artifacts->amountHpPlusValue = 40.0f; },
        [](PlayerWorld& w) { w.artifacts->amountHpPlusPer = 0.25f; },
        [](PlayerWorld& w) { w.artifacts->amountPowerPlusPer = 0.2f; },
        [](PlayerWorld& w) { w.shop->haveGoldKnight1 = true; },
        [](PlayerWorld& w) {
            w.durations->durationTime[static_cast<std::size_t>(DurationSystem::CheckType::CounterBuff)] = 2;
        },
    };

    // Each run starts from a fresh world and calls both setters after every single change. A
    // setter that added to its previous result instead of starting over would count early sources
    // several times and give different figures per order.
    auto run = [&](const std::vector<std::size_t>& order) {
        PlayerWorld w;
        w.Build();
        w.equipment->equipItemInfos = {};  // no equipment among the sources
        for (std::size_t i : order) {
            changes[i](w);
            w.player->SetChangedHp();
            w.player->SetAmountPower();
        }
        return std::make_pair(w.player->GetMaxHP(), w.player->amountSkillPower[0]);
    };

    std::vector<std::size_t> forward(changes.size());
    for (std::size_t i = 0; i < forward.size(); ++i) forward[i] = i;
    std::vector<std::size_t> backward(forward.rbegin(), forward.rend());
    // Has to name every index of the changes exactly once. Unlike the two orders above it does not
    // grow with the list, so a new change must be added here by hand.
    std::vector<std::size_t> shuffled = {3, 7, 0, 9, 5, 1, 8, 2, 6, 4};

    const auto a = run(forward);
    EXPECT_EQ(run(backward), a);
    EXPECT_EQ(run(shuffled), a);

    // and equals the formula over the final sources
    // HP: (5,500 + 120 + 40) x (1 + 0.12 + 0.25) = 7,754
    EXPECT_EQ(a.first, 7'754);
    // power: (1,450 + 2) x (1 + 0.2 + 0.09) x 1.4 = 2,622; skill power x 1.2
    EXPECT_EQ(a.second, rt::BigInt(3'146));
}

}  // namespace
}  // namespace game
