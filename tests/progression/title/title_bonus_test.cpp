// The bonus sums of the earned titles, the other-world bonuses and the broadcast that makes the
// player's figures follow them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "demonrealm/demon_gate_manager.h"
#include "platform/data/secure_prefs.h"
#include "progression/title_manager.h"
#include "support/case_name.h"
#include "title_test_world.h"

namespace game::test {
namespace {

// What one title adds to one bonus type at a number of stars, equipped or not; the sum is read
// against the start-up's three one-star titles.
struct BonusCase {
    const char* name;
    TitleId id;
    int stars;
    bool equipped;
    TitleBonusType type;
    float added;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// messages in place of the raw bytes.
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class TitleBonusSums : public ::testing::TestWithParam<BonusCase> {};

// Measures a difference and not a total, since the start-up titles already add to some types.
// AttackPer, for one, begins at 0.33 * 0.04 = 0.0132.
TEST_P(TitleBonusSums, AddTheTitlesShare) {
    const BonusCase& c = GetParam();
    TitleWorld w;
    w.Build();
    const float before = w.titles->GetBonusValue(c.type);
    // Writes the stars to the saved state without telling the manager. In the unequipped cases no
    // manager call comes before the next read, so GetBonusValue has to follow the stored stars by
    // itself.
    TitleSavedState::SetStars(c.id, c.stars);
    if (c.equipped) {
        // Equip refuses a title without a star, so the stars are set first, and the equipped cases
        // all have at least one.
        ASSERT_TRUE(w.titles->Equip(c.id));
    }
    EXPECT_NEAR(w.titles->GetBonusValue(c.type) - before, c.added, 1e-6f);
    // The static Bonus must agree with the instance it forwards to.
    EXPECT_FLOAT_EQ(TitleManager::Bonus(c.type), w.titles->GetBonusValue(c.type));
}

using B = TitleBonusType;
using T = TitleId;

// One, two and three stars count 0.33, 0.66 and 1; a single-tier title counts in full at its one
// star. Equipping multiplies the main bonus by 1.5, so Slayer at two stars goes from 0.0396 to
// 0.66 * 0.06 * 1.5 = 0.0594. Sub and signature bonuses are not raised by equipping, and the
// signature gives nothing below three stars.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleBonusSums,
    ::testing::Values(
        BonusCase{"no star adds nothing", T::Slayer, 0, false, B::AttackPer, 0.0f},
        BonusCase{"one star a third", T::Slayer, 1, false, B::AttackPer, 0.33f * 0.06f},
        BonusCase{"two stars two thirds", T::Slayer, 2, false, B::AttackPer, 0.66f * 0.06f},
        BonusCase{"two stars equipped half again", T::Slayer, 2, true, B::AttackPer, 0.66f * 0.06f * 1.5f},
        BonusCase{"three stars in full", T::Slayer, 3, false, B::AttackPer, 0.06f},
        BonusCase{"three stars equipped", T::Slayer, 3, true, B::AttackPer, 0.09f},
        BonusCase{"another type gets nothing", T::Slayer, 3, true, B::DefencePer, 0.0f},
        BonusCase{"single tier in full at its one star", T::LegendaryDiscoverer, 1, false, B::AttackPer, 0.03f},
        BonusCase{"single tier equipped", T::LegendaryDiscoverer, 1, true, B::AttackPer, 0.045f},
        BonusCase{"goddess main", T::GoddessBlessing, 1, false, B::HpPer, 0.01f},
        BonusCase{"goddess sub", T::GoddessBlessing, 1, false, B::MpPer, 0.01f},
        BonusCase{"goddess main equipped", T::GoddessBlessing, 1, true, B::HpPer, 0.015f},
        BonusCase{"goddess sub equipped stays", T::GoddessBlessing, 1, true, B::MpPer, 0.01f},
        BonusCase{"a scaled sub at two stars", T::OathShatterer, 2, false, B::HpPer, 0.66f * 0.03f},
        BonusCase{"a scaled sub equipped is not raised", T::OathShatterer, 2, true, B::HpPer, 0.66f * 0.03f},
        BonusCase{"its main equipped is", T::OathShatterer, 2, true, B::DefencePer, 0.66f * 0.05f * 1.5f},
        BonusCase{"the signature at two stars", T::BoneTerminator, 2, false, B::ReviveOnDeath, 0.0f},
        BonusCase{"the signature at three stars", T::BoneTerminator, 3, false, B::ReviveOnDeath, 0.03f},
        BonusCase{"the signature equipped is not raised", T::BoneTerminator, 3, true, B::ReviveOnDeath, 0.03f},
        BonusCase{"the signature's row main at one star", T::BoneTerminator, 1, true, B::HpStealChancePer,
                  0.33f * 0.02f * 1.5f},
        BonusCase{"a count of items", T::TreasureHunter, 1, false, B::TreasureChestBonusItem, 1.0f}),
    test_support::CaseName{});

TEST(TitleBonusSums, AFreshSaveHoldsTheThreeStartTitles) {
    TitleWorld w;
    w.Build();
    // Novice counts in full at its one star. The two below count a third of theirs: 0.0132 and
    // 0.0198.
    EXPECT_NEAR(w.titles->GetBonusValue(B::ExpPer), 0.02f, 1e-6f);              // Novice
    EXPECT_NEAR(w.titles->GetBonusValue(B::AttackPer), 0.33f * 0.04f, 1e-6f);   // DestinedChallenger
    EXPECT_NEAR(w.titles->GetBonusValue(B::GoldPer), 0.33f * 0.06f, 1e-6f);     // FirstStep
    EXPECT_EQ(w.titles->GetBonusValue(B::None), 0.0f);
    // With every title in the database at three stars, a type that still reads 0 is one that no
    // title grants.
    for (const TitleDefinition& d : TitleDatabase::All()) TitleSavedState::SetStars(d.id, 3);
    for (B never : {B::CritChancePer, B::SkillDelayDownPer, B::ExecutionThresholdHp})
        EXPECT_EQ(w.titles->GetBonusValue(never), 0.0f) << static_cast<int>(never);
}

TEST(TitleBonusSums, UnequippingDropsTheHalfAgainAndEquippingNeedsAStar) {
    TitleWorld w;
    w.Build();
    const float before = w.titles->GetBonusValue(B::AttackPer);
    EXPECT_FALSE(w.titles->Equip(T::Slayer)) << "no star yet";
    // An id outside the database is refused like a title without a star. The next line checks that
    // neither refusal changed what is equipped.
    EXPECT_FALSE(w.titles->Equip(static_cast<TitleId>(9))) << "no such title";
    EXPECT_EQ(w.titles->GetEquipped(), T::None);
    TitleSavedState::SetStars(T::Slayer, 2);
    ASSERT_TRUE(w.titles->Equip(T::Slayer));
    EXPECT_EQ(w.titles->GetEquipped(), T::Slayer);
    w.titles->Unequip();
    EXPECT_EQ(w.titles->GetEquipped(), T::None);
    // After unequipping, the plain two-star share of 0.0396 remains. The raised 0.0594 must be
    // gone.
    EXPECT_NEAR(w.titles->GetBonusValue(B::AttackPer) - before, 0.66f * 0.06f, 1e-6f);
}

TEST(TitleBonusSums, NoManagerMeansNoBonus) {
    // No TitleWorld is built in this test, so there is no instance, and both static readers must
    // return 0 without one. This also relies on earlier worlds clearing the instance when they go.
    EXPECT_EQ(TitleManager::Instance(), nullptr);
    EXPECT_EQ(TitleManager::Bonus(B::ExpPer), 0.0f);
    EXPECT_EQ(TitleManager::DungeonBonus(B::SlimeDungeonExpPer), 0.0f);
}

// ---------------------------------------------------------------- other-world bonuses

struct PlaceCase {
    const char* name;
    bool otherWorld;
    int otherType;
    // The value is -1 in every row except the demon realm's, where 0 marks an encounter and
    // switches the other-world bonus off.
    int encounterBoss;
    TitleBonusType type;
    bool counts;  // DungeonBonus equals Bonus; else 0
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class TitleDungeonBonus : public ::testing::TestWithParam<PlaceCase> {};

// DungeonBonus either passes the whole bonus through or gives 0, depending on where the player is.
// Place and encounter are set before the read, with no broadcast in between.
TEST_P(TitleDungeonBonus, CountsOnlyInItsWorld) {
    const PlaceCase& c = GetParam();
    TitleWorld w;
    w.Build();
    TitleSavedState::SetStars(T::ProvenChallenger, 3);
    TitleSavedState::SetStars(T::SlimeSlayer, 2);
    w.stage->nowStatusInOtherWorld = c.otherWorld;
    w.stage->other = {c.otherType, 1, 0};
    // A static member that outlives the world, so each case sets it and none depends on the value
    // an earlier one left.
    DemonGateManager::EncounterBoss = c.encounterBoss;
    const float bonus = TitleManager::Bonus(c.type);
    // The bonus must be above zero first. Otherwise the cases that expect 0 would pass merely
    // because the title gives nothing.
    ASSERT_GT(bonus, 0.0f);
    EXPECT_FLOAT_EQ(TitleManager::DungeonBonus(c.type), c.counts ? bonus : 0.0f);
}

// The rows sit on the edges of the slime range: 11 and 20 count, 10 does not. Ticket worlds 0 and
// 2 count for gold and world 5 does not. An ordinary type such as ExpPer gives 0 through
// DungeonBonus even though Bonus is above 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleDungeonBonus,
    ::testing::Values(PlaceCase{"ticket world 2", true, 2, -1, B::OtherWorldDungeonGoldPer, true},
                      PlaceCase{"ticket world 0", true, 0, -1, B::OtherWorldDungeonGoldPer, true},
                      PlaceCase{"the demon realm", true, 2, 0, B::OtherWorldDungeonGoldPer, false},
                      PlaceCase{"a tower floor", false, 2, -1, B::OtherWorldDungeonGoldPer, false},
                      PlaceCase{"a world without a ticket", true, 5, -1, B::OtherWorldDungeonGoldPer, false},
                      PlaceCase{"the first slime world", true, 11, -1, B::SlimeDungeonExpPer, true},
                      PlaceCase{"the last slime world", true, 20, -1, B::SlimeDungeonExpPer, true},
                      PlaceCase{"the world before the slimes", true, 10, -1, B::SlimeDungeonExpPer, false},
                      PlaceCase{"slime bonus on a tower floor", false, 11, -1, B::SlimeDungeonExpPer, false},
                      PlaceCase{"slime bonus in a ticket world", true, 2, -1, B::SlimeDungeonExpPer, false},
                      PlaceCase{"an ordinary bonus in a ticket world", true, 2, -1, B::ExpPer, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------- broadcast

TEST(TitleBroadcast, AStarRiseRaisesMaxHpAndEquippingRaisesItAgain) {
    TitleWorld w;
    w.Build();
    const std::int64_t base = w.player->GetMaxHP();
    ASSERT_GT(base, 0);
    // Nine stored deaths make the next one the tenth, which earns the first star. The star thus
    // comes through the hook and its broadcast, not from a direct write.
    rt::SecurePrefs::setInt("Tt_DeathCount", 9);
    w.titles->OnPlayerDeath();
    ASSERT_EQ(TitleWorld::Stars(T::RisenFromDefeat), 1);
    const std::int64_t earned = w.player->GetMaxHP();
    EXPECT_GT(earned, base);
    ASSERT_TRUE(w.titles->Equip(T::RisenFromDefeat));
    EXPECT_GT(w.player->GetMaxHP(), earned);
    w.titles->Unequip();
    // Exact equality: unequipping must bring back the earned maximum with no rounding left over.
    EXPECT_EQ(w.player->GetMaxHP(), earned);
}

TEST(TitleBroadcast, EquippingTheWindTitleSpeedsThePlayerUp) {
    TitleWorld w;
    w.Build();
    const float base = w.controller->GetMoveSpeedMul();
    TitleSavedState::SetStars(T::SwiftWind, 3);
    ASSERT_TRUE(w.titles->Equip(T::SwiftWind));
    const float equipped = w.controller->GetMoveSpeedMul();
    // The base was read before the stars were set, so the difference is the whole equipped share,
    // 0.06 * 1.5 = 0.09. Unequipping leaves 0.06.
    EXPECT_NEAR(equipped - base, 0.09f, 1e-5f);
    w.titles->Unequip();
    EXPECT_NEAR(w.controller->GetMoveSpeedMul() - base, 0.06f, 1e-5f);
}

// A saved game whose titles need no rise at start-up makes no broadcast there: the first one
// (here an unequip) recomputes the maximum HP even though the HP bonus has not changed since
// the player computed it; a later one with the same bonus leaves it alone.
TEST(TitleBroadcast, TheFirstBroadcastCountsAsAnHpChange) {
    TitleWorld w;
    // Set before Build, so the start-up finds the three start titles already earned and raises
    // none of them.
    for (T id : {T::Novice, T::DestinedChallenger, T::FirstStep}) TitleSavedState::SetStars(id, 1);
    w.Build();
    // NaN compares unequal to every number, itself included, so the first comparison with the
    // current bonus counts as a change.
    ASSERT_TRUE(std::isnan(w.titles->lastHpBonus)) << "the start-up broadcast";
    const std::int64_t maxHp = w.player->GetMaxHP();
    ASSERT_GT(maxHp, 1);
    // A maximum of 1 serves as a marker: a recompute overwrites it, while a skipped one leaves it
    // in place.
    w.player->maxHP = 1;
    w.titles->Unequip();
    EXPECT_EQ(w.player->GetMaxHP(), maxHp);
    w.player->maxHP = 1;
    w.player->curHP = 1;
    w.titles->Unequip();
    EXPECT_EQ(w.player->GetMaxHP(), 1) << "the bonus did not change";
}

}  // namespace
}  // namespace game::test
