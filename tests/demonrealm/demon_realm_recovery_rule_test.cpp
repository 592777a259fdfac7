// The demon realm's recovery rule on a stage manager: when a stage counts as the realm (marked
// and above difficulty 5), its allowance of ten HP recovery uses per stage key, and the answers
// that the potions, the quick slots and the death panel read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/text/localization.h"
#include "support/case_name.h"

namespace game {
namespace {

using Rule = DemonRealmRecoveryRule;
// The first three items draw on one shared HP allowance in the table below. The MP and buff items
// must neither use it up nor be refused by it.
constexpr int kHpPotion = 20000;
constexpr int kElixir = 21004;
constexpr int kHpPercentTier13 = 21204;
constexpr int kMpPotion = 20100;
constexpr int kBuff = 22000;

// The rule is reached through static calls and a static stageKey, so its state outlives a
// RuleStage. Call Build before reading a realm answer, or the marker and allowance of an earlier
// test may still apply.
class RuleStage {
public:
    RuleStage() {
        rt::Scene::setCurrent(&scene);
        stage = scene.createObject("GameManager")->addComponent<StageManager>();
        // The realm's stage key is made of these three numbers: 6 * 10000 + 3 * 100 + 4 = 60304.
        // The row at difficulty 8 expects the same key, so the other world's difficulty has no
        // part in it.
        stage->tower = {3, 4, 6};
    }
    ~RuleStage() {
        // Shuts the scene down while it is still the current one, then clears the pointer, which
        // would otherwise point at a destroyed member.
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    // An other world at `difficulty`, marked as a demon-boss stage when `marked`, built as a
    // stage build does: marker cleared, boss placed, allowance reset.
    void Build(int difficulty, bool marked) {
        // Without this, a build with `marked` false would inherit the marker of the build before
        // it.
        Rule::ClearStageMarker();
        stage->nowStatusInOtherWorld = true;
        stage->other = {static_cast<int>(StageManager::OtherWorldType::OtherWorld9), 1, difficulty};
        if (marked) Rule::MarkRealTowerStage();
        // Comes last, so that the reset sees the new world, its difficulty and its marker
        // together.
        Rule::ResetForStage(stage);
    }
    rt::Scene scene;
    StageManager* stage = nullptr;
};

// `realm` is the expected verdict. Every other expectation in the test is derived from it.
struct RealmCase {
    const char* name;
    int difficulty;
    bool marked;
    bool realm;
};
void PrintTo(const RealmCase& c, std::ostream* os) { *os << c.name; }

class RealmStages : public ::testing::TestWithParam<RealmCase> {};

TEST_P(RealmStages, CountAsTheRealmOnlyMarkedAboveDifficultyFive) {
    const RealmCase& c = GetParam();
    RuleStage s;
    s.Build(c.difficulty, c.marked);
    EXPECT_EQ(Rule::IsDemonRealm(s.stage), c.realm);
    // -1 stands for "no limit" and is distinct from 0, which means the allowance is used up.
    EXPECT_EQ(Rule::GetHpPotionLimit(s.stage), c.realm ? 10 : -1);
    EXPECT_EQ(Rule::GetHpPotionRemain(s.stage), c.realm ? 10 : -1);
    EXPECT_EQ(Rule::CanUseManualResurrection(s.stage), !c.realm);
    // Resurrection is refused in the realm even with all ten uses left, so it depends on the realm
    // and not on the allowance.
    EXPECT_EQ(Rule::CanUseItem(Rule::ResurrectionPotion, s.stage, 1), !c.realm);
    EXPECT_EQ(Rule::stageKey, c.realm ? 6 * 10000 + 3 * 100 + 4 : Rule::StageKeyNone) << "the tower's position";
}

// Both conditions are tested apart: difficulty 5 fails although marked, and difficulty 7 fails for
// want of a marker. The lowest realm difficulty is therefore 6.
INSTANTIATE_TEST_SUITE_P(Table, RealmStages,
                         ::testing::Values(RealmCase{"a marked mythic stage", 6, true, true},
                                           RealmCase{"a marked stage at difficulty 8", 8, true, true},
                                           RealmCase{"a marked test spawn at difficulty 5", 5, true, false},
                                           RealmCase{"an unmarked mythic stage", 7, false, false}),
                         test_support::CaseName{});

TEST(DemonRealmRecoveryRule, NoStageManagerIsNeverTheRealm) {
    // Sets the marker first, so that the null stage alone has to produce the negative answers.
    Rule::MarkRealTowerStage();
    EXPECT_FALSE(Rule::IsDemonRealm(nullptr));
    EXPECT_EQ(Rule::GetHpPotionRemain(nullptr), -1);
    EXPECT_TRUE(Rule::CanUseItem(kHpPotion, nullptr, 1));
}

// `consumed` is applied first. `remain` is what is left before the request, `allowed` is the
// verdict on the whole request, and `clamped` is the part of it that still fits.
struct AllowanceCase {
    const char* name;
    std::vector<std::pair<int, int>> consumed;  // (item, uses)
    int item;
    int request;
    int remain;
    bool allowed;
    int clamped;
};
void PrintTo(const AllowanceCase& c, std::ostream* os) { *os << c.name; }

class Allowance : public ::testing::TestWithParam<AllowanceCase> {};

TEST_P(Allowance, LimitsHpRecoveryToTenUsesAStage) {
    const AllowanceCase& c = GetParam();
    RuleStage s;
    s.Build(6, true);
    for (const auto& [item, uses] : c.consumed) Rule::ConsumeItem(item, s.stage, uses);
    EXPECT_EQ(Rule::GetHpPotionRemain(s.stage), c.remain);
    EXPECT_EQ(Rule::CanUseItem(c.item, s.stage, c.request), c.allowed);
    EXPECT_EQ(Rule::ClampHpRecoveryUseCount(c.item, s.stage, c.request), c.clamped);
}

// Elixirs and percentage potions: 4 + 4 of ten are gone, so two remain. Consuming 25 must stop at
// 0, because a negative remainder could be taken for the -1 of an unlimited stage. In the MP row
// the remainder is 0 through the ten HP potions; the 30 MP uses count for nothing. A request of 0
// is clamped to 0, although consuming 0 costs one use.
INSTANTIATE_TEST_SUITE_P(
    Table, Allowance,
    ::testing::Values(AllowanceCase{"a fresh stage allows ten", {}, kHpPotion, 1, 10, true, 1},
                      AllowanceCase{"the eleventh HP potion is refused", {{kHpPotion, 10}}, kHpPotion, 1, 0, false, 0},
                      AllowanceCase{"elixirs and percentage potions share the allowance",
                                    {{kElixir, 4}, {kHpPercentTier13, 4}}, kHpPotion, 2, 2, true, 2},
                      AllowanceCase{"three asked with two left is refused and clamped to two", {{kHpPotion, 8}}, kHpPotion,
                                    3, 2, false, 2},
                      AllowanceCase{"a use of 0 counts as one", {{kHpPotion, 0}}, kHpPotion, 0, 9, true, 0},
                      AllowanceCase{"uses beyond the allowance stop at 0", {{kHpPotion, 25}}, kElixir, 1, 0, false, 0},
                      AllowanceCase{"MP potions are not limited", {{kMpPotion, 30}, {kHpPotion, 10}}, kMpPotion, 5, 0, true,
                                    5},
                      AllowanceCase{"buff potions are not limited", {{kHpPotion, 10}}, kBuff, 1, 0, true, 1}),
    test_support::CaseName{});

TEST(DemonRealmRecoveryRule, EveryStageBuildGivesTenAgainAndTheKeyKeepsTheAllowanceWithinAVisit) {
    RuleStage s;
    s.Build(6, true);
    Rule::ConsumeItem(kHpPotion, s.stage, 7);
    s.stage->other.floor = 2;  // the other world's floor is no part of the key
    EXPECT_EQ(Rule::GetHpPotionRemain(s.stage), 3);
    // Same tower position and so the same key, yet the count returns to ten: the reset belongs to
    // the build, not to a change of key.
    s.Build(6, true);
    EXPECT_EQ(Rule::GetHpPotionRemain(s.stage), 10) << "a re-entry starts with ten";
    Rule::ConsumeItem(kHpPotion, s.stage, 4);
    // A stage key changed without a build (the tower position moved) starts a fresh allowance.
    s.stage->tower.floor = 5;
    // Four uses were spent just before, so an allowance carried over to the new key would read 6
    // here.
    EXPECT_EQ(Rule::GetHpPotionRemain(s.stage), 10);
    s.Build(6, false);
    EXPECT_EQ(Rule::GetHpPotionRemain(s.stage), -1) << "a stage build without a demon boss";
    EXPECT_TRUE(Rule::CanUseItem(kHpPotion, s.stage, 50));
}

TEST(DemonRealmRecoveryRule, ARefusedUseNamesItsReason) {
    rt::Localization::start();
    // The first expectation compares with English text, so the locale must be fixed before it. The
    // others compare messages with each other.
    rt::Localization::selectLocale("en");
    EXPECT_EQ(Rule::GetBlockedMessage(kHpPotion), "Demon Realm corruption prevents further use of health potions.");
    EXPECT_EQ(Rule::GetBlockedMessage(kElixir), Rule::GetBlockedMessage(kHpPotion));
    EXPECT_NE(Rule::GetBlockedMessage(Rule::ResurrectionPotion), Rule::GetBlockedMessage(kHpPotion));
    EXPECT_FALSE(Rule::GetBlockedMessage(Rule::ResurrectionPotion).empty());
}

}  // namespace
}  // namespace game
