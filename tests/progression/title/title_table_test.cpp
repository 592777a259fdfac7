// The fixed title table: its rows, their order and the facts the rest of the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "progression/title/title_database.h"

namespace game {
namespace {

// Pins down the fixed title table as data: its size, order, ids, thresholds, text keys, bonuses
// and boss indexes. Nothing here needs a scene or a store, since the tests only read
// TitleDatabase. Where a rule has exceptions, the expected rows are written out by hand and
// compared as whole sets, so adding or changing a row usually means updating these lists as well.
std::vector<TitleId> Ids() {
    std::vector<TitleId> ids;
    for (const TitleDefinition& d : TitleDatabase::All()) ids.push_back(d.id);
    return ids;
}

// An id without a row gives the row count, which sorts after each real row. The list is kept in a
// local because both iterators must come from the same vector; two calls of Ids() would return
// two.
std::size_t IndexOf(TitleId id) {
    const std::vector<TitleId> ids = Ids();
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

TEST(TitleTable, HoldsFortyEightRowsFromWandererToRemainsCleaner) {
    const std::vector<TitleDefinition>& all = TitleDatabase::All();
    // An ASSERT, because front() and back() below are undefined on an empty vector.
    ASSERT_EQ(all.size(), 48u);
    EXPECT_EQ(all.front().id, TitleId::Wanderer);
    EXPECT_EQ(all.back().id, TitleId::RemainsCleaner);
    const std::vector<TitleId> ids = Ids();
    // The set drops repeats, so the sizes match only when no id occurs twice.
    const std::set<TitleId> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), all.size()) << "an id appears twice";
    for (TitleId demon : {TitleId::OathShatterer, TitleId::BoneTerminator, TitleId::EmberSuppressor})
        EXPECT_LT(IndexOf(demon), IndexOf(TitleId::Novice)) << TitleDatabase::IdName(demon);
    EXPECT_LT(IndexOf(TitleId::OathShatterer), IndexOf(TitleId::BoneTerminator));
    EXPECT_LT(IndexOf(TitleId::BoneTerminator), IndexOf(TitleId::EmberSuppressor));
}

TEST(TitleTable, GetFindsEveryRowAndNothingElse) {
    EXPECT_EQ(TitleDatabase::Get(TitleId::None), nullptr);
    // The ids have gaps: 48 rows share a range that runs up to 120, so an id is not a position in
    // the table. 9 falls in a gap and 121 lies just past the end.
    EXPECT_EQ(TitleDatabase::Get(static_cast<TitleId>(9)), nullptr);
    EXPECT_EQ(TitleDatabase::Get(static_cast<TitleId>(121)), nullptr);
    const TitleDefinition* last = TitleDatabase::Get(static_cast<TitleId>(120));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id, TitleId::RemainsCleaner);
    // Compares addresses, not contents: Get must return the table's own row and not a copy.
    for (const TitleDefinition& d : TitleDatabase::All()) EXPECT_EQ(TitleDatabase::Get(d.id), &d);
}

TEST(TitleTable, NineRowsAreSingleTierAndDestinedChallengerHasFourThresholds) {
    const std::set<TitleId> singleTier = {TitleId::LegendaryDiscoverer, TitleId::AncientVisitor, TitleId::GoddessBlessing,
                                          TitleId::TreasureHunter,      TitleId::DawnSleep,      TitleId::ForgottenName,
                                          TitleId::Novice,              TitleId::WorldGuardian,  TitleId::EliteAdventurer};
    for (const TitleDefinition& d : TitleDatabase::All()) {
        const char* name = TitleDatabase::IdName(d.id);
        // Checked for both outcomes, so a listed row without the flag fails just as an unlisted
        // row with it does.
        EXPECT_EQ(d.stageOneOnly, singleTier.count(d.id) == 1) << name;
        const std::size_t expected = d.stageOneOnly ? 1u : (d.id == TitleId::DestinedChallenger ? 4u : 3u);
        EXPECT_EQ(d.thresholds.size(), expected) << name;
        // Thresholds must not fall from one star to the next, or a larger value could miss an
        // early threshold while reaching a later one. Equal neighbours would pass this check.
        EXPECT_TRUE(std::is_sorted(d.thresholds.begin(), d.thresholds.end())) << name;
    }
    // The leading 0 is what gives this title one star on a new save.
    EXPECT_EQ(TitleDatabase::Get(TitleId::DestinedChallenger)->thresholds, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

TEST(TitleTable, KeyStemsFollowTheIdNamesExceptTheSlayer) {
    for (const TitleDefinition& d : TitleDatabase::All()) {
        // Slayer is the one id whose text keys use another stem; renaming any other id means
        // renaming its text keys too.
        const std::string stem = d.id == TitleId::Slayer ? "MonsterSlayer" : TitleDatabase::IdName(d.id);
        EXPECT_EQ(d.nameKey, "Title_Name_" + stem);
        EXPECT_EQ(d.descKey, "Title_Desc_" + stem);
        // The fallback only has to exist; its wording is not fixed here.
        EXPECT_FALSE(d.fallbackName.empty()) << stem;
    }
    // Spells the exception out in full, so it does not rest on the stem worked out in the loop.
    EXPECT_EQ(TitleDatabase::Get(TitleId::Slayer)->nameKey, "Title_Name_MonsterSlayer");
}

TEST(TitleTable, SubBonusesOnThreeRowsAndTheSignatureOnBoneTerminator) {
    std::set<TitleId> withSub;
    std::set<TitleId> withSignature;
    for (const TitleDefinition& d : TitleDatabase::All()) {
        if (d.subBonus != TitleBonusType::None) withSub.insert(d.id);
        if (d.signatureBonus != TitleBonusType::None) withSignature.insert(d.id);
        EXPECT_NE(d.mainBonus, TitleBonusType::None) << TitleDatabase::IdName(d.id);
        // These three bonus types may not appear in any of a row's three bonus slots.
        for (TitleBonusType never :
             {TitleBonusType::CritChancePer, TitleBonusType::SkillDelayDownPer, TitleBonusType::ExecutionThresholdHp}) {
            EXPECT_NE(d.mainBonus, never) << TitleDatabase::IdName(d.id);
            EXPECT_NE(d.subBonus, never) << TitleDatabase::IdName(d.id);
            EXPECT_NE(d.signatureBonus, never) << TitleDatabase::IdName(d.id);
        }
    }
    // Comparing whole sets catches both a bonus that went missing and one added to another row.
    EXPECT_EQ(withSub, (std::set<TitleId>{TitleId::GoddessBlessing, TitleId::OathShatterer, TitleId::EmberSuppressor}));
    EXPECT_EQ(withSignature, std::set<TitleId>{TitleId::BoneTerminator});
    const TitleDefinition* bone = TitleDatabase::Get(TitleId::BoneTerminator);
    EXPECT_EQ(bone->signatureBonus, TitleBonusType::ReviveOnDeath);
    EXPECT_FLOAT_EQ(bone->signatureValue, 0.03f);
}

// The three demon-realm rows measure towers 0, 1 and 2; the three other-world boss rows read
// their own best (-100, -200, -300).
TEST(TitleTable, DemonRowsPointAtTheirTowerOrBoss) {
    // All six rows share one condition, so extraIndex alone tells them apart: 0 to 2 is a tower, a
    // negative number one of the other-world bosses. 0 is a real tower and cannot be used to mean
    // that no index is set.
    const std::vector<std::pair<TitleId, int>> expected = {
        {TitleId::OathShatterer, 0},  {TitleId::BoneTerminator, 1},  {TitleId::EmberSuppressor, 2},
        {TitleId::ReaperHunter, -100}, {TitleId::DarkLordSlayer, -200}, {TitleId::DarkDragonSlayer, -300}};
    for (const auto& [id, extra] : expected) {
        const TitleDefinition* d = TitleDatabase::Get(id);
        EXPECT_EQ(d->condition, TitleCondition::DemonBossDefeated) << TitleDatabase::IdName(id);
        EXPECT_EQ(d->extraIndex, extra) << TitleDatabase::IdName(id);
    }
}

}  // namespace
}  // namespace game
