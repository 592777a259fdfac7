// The tutorial's saved flags in the protected store: what suppresses a lesson, what a reset of
// the progress clears and leaves, and the rules by which an existing player has earned a lesson.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/secure_prefs.h"
#include "support/case_name.h"
#include "support/temp_folder.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_step_definition.h"

namespace game {
namespace {

class TutorialStore : public ::testing::Test {
protected:
    // Declared before the store, which opens on its path and is destroyed first, while the folder
    // still exists. Each test gets its own pair, so no flag carries over.
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped store{folder.path()};
};

TEST(TutorialStepIds, AreFortyThreeDistinctNumbersInAscendingOrderWithTheNamesInUse) {
    std::set<int> seen;
    // Starting from 0, the strict growth check rules out zero, negative and repeated numbers; the
    // set then serves to count the steps.
    int previous = 0;
    for (TutorialStepId id : kAllTutorialStepIds) {
        const int n = static_cast<int>(id);
        EXPECT_GT(n, previous);
        previous = n;
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 43u);
    // The numbers are part of the stored keys, such as Tut_Done_100. A changed number would make
    // the game look under another key and lose what players have completed or skipped.
    EXPECT_EQ(static_cast<int>(TutorialStepId::A1_Move), 100);
    EXPECT_EQ(static_cast<int>(TutorialStepId::A4_Potion), 130);
    EXPECT_EQ(static_cast<int>(TutorialStepId::C7_Frozen), 360);
    EXPECT_EQ(static_cast<int>(TutorialStepId::C9_HpPotion), 380);
    EXPECT_EQ(TutorialSavedState::DoneKey(TutorialStepId::A1_Move), "Tut_Done_100");
    EXPECT_EQ(TutorialSavedState::SkipKey(TutorialStepId::D1b_QuestAccept), "Tut_Skip_401");
}

struct SuppressCase {
    const char* name;
    bool done;
    bool skipped;
    bool skipAll;
    bool suppressed;
};

class Suppression : public TutorialStore, public ::testing::WithParamInterface<SuppressCase> {};

TEST_P(Suppression, FollowsSkipAllThenSkippedThenCompleted) {
    const SuppressCase& c = GetParam();
    const TutorialStepId step = TutorialStepId::C7_Frozen;
    if (c.done) TutorialSavedState::MarkCompleted(step);
    if (c.skipped) TutorialSavedState::MarkSkipped(step);
    TutorialSavedState::SetSkipAll(c.skipAll);
    EXPECT_EQ(TutorialSavedState::ShouldSuppress(step), c.suppressed);
    // Skip-all leaves the step's own flags as they are.
    EXPECT_EQ(TutorialSavedState::IsCompleted(step), c.done);
    EXPECT_EQ(TutorialSavedState::IsSkipped(step), c.skipped);
    // With skip-all on, C9 is suppressed as well, so the condition is false and the check passes.
    // With skip-all off, C9 must be free whatever the flags of C7 are.
    EXPECT_FALSE(TutorialSavedState::ShouldSuppress(TutorialStepId::C9_HpPotion) && !c.skipAll)
        << "another step's flags are its own";
}

// The done and skipped marks do not replace each other: the fourth case sets both and reads both
// back. Skip-all is tried over a step in three states to show that it neither adds nor clears a
// mark.
INSTANTIATE_TEST_SUITE_P(Table, Suppression,
                         ::testing::Values(SuppressCase{"fresh", false, false, false, false},
                                           SuppressCase{"completed", true, false, false, true},
                                           SuppressCase{"skipped", false, true, false, true},
                                           SuppressCase{"skipped and completed", true, true, false, true},
                                           SuppressCase{"skip all over a fresh step", false, false, true, true},
                                           SuppressCase{"skip all over a completed step", true, false, true, true},
                                           SuppressCase{"skip all over a skipped step", false, true, true, true}),
                         test_support::CaseName{});

TEST_F(TutorialStore, SkipAllSuppressesEveryStepAndClearingItBringsNoneBack) {
    // One step completed, one skipped and the rest untouched: after skip-all goes off, the two
    // marked steps stay held back by their own flags, while an untouched one such as B1 may show
    // again.
    TutorialSavedState::MarkCompleted(TutorialStepId::A1_Move);
    TutorialSavedState::MarkSkipped(TutorialStepId::E4_Cloud);
    TutorialSavedState::SetSkipAll(true);
    for (TutorialStepId id : kAllTutorialStepIds)
        EXPECT_TRUE(TutorialSavedState::ShouldSuppress(id)) << static_cast<int>(id);
    TutorialSavedState::SetSkipAll(false);
    EXPECT_TRUE(TutorialSavedState::ShouldSuppress(TutorialStepId::A1_Move));
    EXPECT_TRUE(TutorialSavedState::ShouldSuppress(TutorialStepId::E4_Cloud));
    EXPECT_FALSE(TutorialSavedState::ShouldSuppress(TutorialStepId::B1_ItemDrop));
}

TEST_F(TutorialStore, FlagsLiveInTheProtectedStoreUnderTheirKeys) {
    TutorialSavedState::SetSchemaVersion(TutorialSavedState::kCurrentSchema);
    TutorialSavedState::SetHasBooted(true);
    TutorialSavedState::MarkCompleted(TutorialStepId::D13_LevelUp);
    TutorialSavedState::MarkSkipped(TutorialStepId::E5_PortalInfo);
    // Reads the store directly with defaults of 0 and false, so a value kept under another key
    // fails here. The literal keys and the number 1 pin the format of existing saves; 520 is the
    // number of D13 and 640 that of E5.
    EXPECT_EQ(rt::SecurePrefs::getInt("Tut_Schema", 0), 1);
    EXPECT_TRUE(rt::SecurePrefs::getBool("Tut_Booted", false));
    EXPECT_TRUE(rt::SecurePrefs::getBool("Tut_Done_520", false));
    EXPECT_TRUE(rt::SecurePrefs::getBool("Tut_Skip_640", false));
    EXPECT_TRUE(TutorialSavedState::IsCompleted(520)) << "the number form the language start-up asks";
}

// The whole store before and after: a reset writes false under both flags of every lesson number
// and under skip-all, and touches nothing else.
TEST_F(TutorialStore, ResetAllProgressClearsEveryLessonFlagAndNothingElse) {
    for (TutorialStepId id : kAllTutorialStepIds) {
        TutorialSavedState::MarkCompleted(id);
        TutorialSavedState::MarkSkipped(id);
    }
    TutorialSavedState::SetSkipAll(true);
    TutorialSavedState::SetHasBooted(true);
    TutorialSavedState::SetSchemaVersion(1);
    // 150 and 999 have the shape of a lesson key but belong to no step. They must survive, so the
    // reset has to go through the known steps and not through a key prefix or a number range.
    rt::SecurePrefs::setBool("Tut_Done_150", true);  // not a lesson number
    rt::SecurePrefs::setBool("Tut_Skip_999", true);
    rt::SecurePrefs::setInt("PlayerLevel", 12);

    TutorialSavedState::ResetAllProgress();

    std::map<std::string, std::optional<bool>> expected = {
        {"Tut_SkipAll", false}, {"Tut_Booted", true}, {"Tut_Done_150", true}, {"Tut_Skip_999", true}};
    // Adds two entries for each of the 43 steps, 86 in all, to the four fixed ones.
    for (TutorialStepId id : kAllTutorialStepIds) {
        expected[TutorialSavedState::DoneKey(id)] = false;
        expected[TutorialSavedState::SkipKey(id)] = false;
    }
    for (const auto& [key, value] : expected) {
        // The reset writes false and does not delete, so the key must exist. The default passed to
        // getBool is the opposite of the expected value, so a value that could not be read cannot
        // pass by chance.
        ASSERT_TRUE(rt::SecurePrefs::hasKey(key)) << key;
        EXPECT_EQ(rt::SecurePrefs::getBool(key, !*value), *value) << key;
    }
    // The schema number and the boot flag stay, so the next boot counts as a later one and hands
    // out no new starter potions.
    EXPECT_EQ(rt::SecurePrefs::getInt("Tut_Schema", 0), 1);
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), 12);
    for (TutorialStepId id : kAllTutorialStepIds) EXPECT_FALSE(TutorialSavedState::ShouldSuppress(id));
}

struct EarnedCase {
    const char* name;
    EligibilityRule rule;
    int threshold;
    std::string flagKey;
    std::map<std::string, int> stored;
    bool earned;
};

class Eligibility : public TutorialStore, public ::testing::WithParamInterface<EarnedCase> {};

TEST_P(Eligibility, ReadsTheStoredValueOfItsRule) {
    const EarnedCase& c = GetParam();
    for (const auto& [key, value] : c.stored) rt::SecurePrefs::setInt(key, value);
    TutorialStepDefinition def;
    def.skipIf = c.rule;
    def.eligibilityThreshold = c.threshold;
    def.eligibilityFlagKey = c.flagKey;
    EXPECT_EQ(IsEarnedByExistingPlayer(def), c.earned);
}

// Thresholds are inclusive: 600 s of play meets 600, 599 s does not. Defaults matter when nothing
// is stored: the level is then 1, so LevelAtLeast 1 holds, while the high level is 0, so
// HighLevelAtLeast 1 does not. For equipment a slot stored as 1 counts even with a threshold of
// 50, and one stored as 0 does not.
INSTANTIATE_TEST_SUITE_P(
    Table, Eligibility,
    ::testing::Values(
        EarnedCase{"never", EligibilityRule::Never, 0, "", {{"PlayerLevel", 99}}, false},
        EarnedCase{"a value outside the rules", static_cast<EligibilityRule>(9), 0, "", {}, false},
        EarnedCase{"play time reached", EligibilityRule::PlayTimeAtLeastSec, 600, "", {{"PlayTime", 600}}, true},
        EarnedCase{"play time short", EligibilityRule::PlayTimeAtLeastSec, 600, "", {{"PlayTime", 599}}, false},
        EarnedCase{"level defaults to 1", EligibilityRule::LevelAtLeast, 1, "", {}, true},
        EarnedCase{"level below", EligibilityRule::LevelAtLeast, 5, "", {{"PlayerLevel", 4}}, false},
        EarnedCase{"flag at its threshold", EligibilityRule::FirstFlagAtLeast, 2, "GetBossItem", {{"GetBossItem", 2}}, true},
        EarnedCase{"flag below", EligibilityRule::FirstFlagAtLeast, 2, "GetBossItem", {{"GetBossItem", 1}}, false},
        EarnedCase{"an empty flag key never counts", EligibilityRule::FirstFlagAtLeast, -5, "", {{"", 3}}, false},
        EarnedCase{"equipment in a slot, threshold ignored", EligibilityRule::HasAnyEquipment, 50, "",
                   {{"Equiped0_6", 1}}, true},
        EarnedCase{"no equipment stored", EligibilityRule::HasAnyEquipment, 0, "", {{"Equiped0_3", 0}}, false},
        EarnedCase{"high level reached", EligibilityRule::HighLevelAtLeast, 30, "", {{"HighLevel", 31}}, true},
        EarnedCase{"high level defaults to 0", EligibilityRule::HighLevelAtLeast, 1, "", {}, false}),
    test_support::CaseName{});

// The slow-motion defaults are not zero although the default mode is Toast. A definition can
// therefore carry them unused; ShowFromDefinition passes them on when the mode is SlowMotion.
TEST(TutorialStepDefinitions, TakeTheirDefaultsForAbsentFields) {
    const TutorialStepDefinition def;
    EXPECT_EQ(def.triggerEvent, TutorialEvent::None);
    EXPECT_EQ(def.uxMode, TutorialUXMode::Toast);
    EXPECT_EQ(def.skipIf, EligibilityRule::Never);
    EXPECT_FLOAT_EQ(def.slowMoTimeScale, 0.3f);
    EXPECT_FLOAT_EQ(def.slowMoDuration, 1.0f);
    EXPECT_FLOAT_EQ(def.autoCloseSeconds, 0.0f);
    EXPECT_TRUE(def.bodyKey.empty() && def.titleKey.empty() && def.targetCanvasPath.empty());
}

}  // namespace
}  // namespace game
