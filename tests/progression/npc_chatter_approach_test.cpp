// The chatter controller's approach: which condition each approach tries (replacement first
// meeting, the player and shop states, the first meeting, ambient and wandering lines) over the
// wandering threshold and trades; the state rules at their edge values and with managers
// missing; the goddess token line once per floor; the replacement first meeting; what a reset of
// the path keeps; the head marks hidden while the bubble shows.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_signals.h"
#include "progression/npc_chatter_state.h"
#include "support/case_name.h"
#include "platform/ui/text.h"
#include "npc_chatter_world.h"

namespace game {
namespace {

using test_chatter::ChatterWorld;
using test_chatter::Definition;
using test_chatter::LineData;
using C = NpcChatterCondition;
using test_chatter::kAway;
using test_chatter::kBeside;
using test_chatter::kNpcAt;
using test_chatter::Named;

// Only the conditions the tables spell out have a word. Others come back as their enum number,
// which is why some tests expect "25" or "202"; renumbering the enum changes those strings.
std::string Name(C c) {
    switch (c) {
        case C::FirstMeet: return "FirstMeet";
        case C::Ambient: return "Ambient";
        case C::Wandering: return "Wandering";
        case C::NoHpPotion: return "NoHpPotion";
        default: return std::to_string(static_cast<int>(c));
    }
}

// What the speaker says on this frame: the condition of its speaking line, "-" for none.
std::string Said(NpcChatterController* c) {
    // A speaker may have no bubble yet, which counts as silence just like a hidden one.
    NpcChatterBubble* b = c->OwnBubble();
    if (!b || !b->IsSpeaking()) return "-";
    // Works only for speakers built with Named, whose line texts are condition numbers. A text
    // such as "hi" would make std::stoi throw.
    return Name(static_cast<C>(std::stoi(b->tx->text())));
}

// Walks away and back; answers what the approach said.
std::string Approach(ChatterWorld& world, NpcChatterController* c) {
    // Removes the line of the previous approach first; otherwise Said could report that old line
    // when the new approach stays silent.
    if (NpcChatterBubble* b = c->OwnBubble()) b->HideNow();
    // The player has to leave and come back, as standing beside the speaker does not start an
    // approach.
    world.PlayerTo(kAway);
    world.PlayerTo(kBeside);
    return Said(c);
}

// One row describes a speaker and the lines expected from it; the length of said also sets how
// many approaches are made.
struct ApproachCase {
    const char* name;
    int threshold;
    bool stateHolds;            // a NoHpPotion line (no inventory: it holds)
    std::set<int> tradeBefore;  // approaches (1-based) preceded by a sale
    std::vector<std::string> said;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw contents.
void PrintTo(const ApproachCase& c, std::ostream* os) { *os << c.name; }

class NpcChatterApproaches : public ::testing::TestWithParam<ApproachCase> {
protected:
    // GoogleTest makes a new fixture for each row, so counts and cooldowns do not carry over from
    // one case to the next.
    ChatterWorld world;
};
TEST_P(NpcChatterApproaches, SayTheConditionsInTurn) {
    const ApproachCase& p = GetParam();
    std::vector<C> lines{C::FirstMeet, C::Ambient, C::Wandering};
    if (p.stateHolds) lines.push_back(C::NoHpPotion);
    auto* npc = world.Speaker(Named(lines, p.threshold), kNpcAt);
    std::vector<std::string> said;
    for (int i = 1; i <= static_cast<int>(p.said.size()); ++i) {
        // The sale is signalled before the walk, so it affects the count this approach is judged
        // by.
        if (p.tradeBefore.contains(i)) NpcChatterSignals::Sold(1, 0);
        said.push_back(Approach(world, npc));
    }
    EXPECT_EQ(said, p.said);
}
// The first meeting counts towards the threshold, and a wandering line starts the count again:
// with a threshold of 3 the wandering lines fall on approaches 3 and 6. A sale before the third
// makes that approach number one of a new count, moving the wandering line to the fifth. A state
// that holds comes before all of these, so the first meeting is never said in the last row.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterApproaches,
    ::testing::Values(
        ApproachCase{"ThresholdThree", 3, false, {},
                     {"FirstMeet", "Ambient", "Wandering", "Ambient", "Ambient", "Wandering"}},
        ApproachCase{"ASaleResetsTheCount", 3, false, {3},
                     {"FirstMeet", "Ambient", "Ambient", "Ambient", "Wandering", "Ambient"}},
        ApproachCase{"ThresholdTwo", 2, false, {}, {"FirstMeet", "Wandering", "Ambient", "Wandering"}},
        ApproachCase{"AStateThatHoldsIsSaidOnEveryApproach", 3, true, {},
                     {"NoHpPotion", "NoHpPotion", "NoHpPotion", "NoHpPotion"}}),
    test_support::CaseName{});

// The speaker has a first meeting line but the state line wins. It still sets firstMeetFired, so
// the greeting will not follow later, and it leaves the approach count at 0.
TEST(NpcChatterApproach, AStateLineResetsTheCountAndCountsAsTheFirstMeeting) {
    ChatterWorld world;
    auto* npc = world.Speaker(Named({C::FirstMeet, C::Wandering, C::NoHpPotion}), kNpcAt);
    EXPECT_EQ(Approach(world, npc), "NoHpPotion");
    EXPECT_EQ(npc->approachesWithoutInteract, 0);
    EXPECT_TRUE(npc->firstMeetFired);
}

// ---------------------------------------------------------------- the state rules

struct RatioCase {
    const char* name;
    std::int64_t current;
    std::int64_t maximum;
    // Expected answer of IsLow for the ratio of the two values above.
    bool low;
};
void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterLowRatio : public ::testing::TestWithParam<RatioCase> {};
// Ratio and IsLow are tested as a pair, since IsLow only sees the quotient. The lower bound is
// exclusive, so a dead player does not count as low.
TEST_P(NpcChatterLowRatio, IsAboveZeroAndBelowThirtyPercent) {
    EXPECT_EQ(NpcChatterState::IsLow(NpcChatterState::Ratio(GetParam().current, GetParam().maximum)), GetParam().low);
}
// 29 of 100 is low and 30 is not. A maximum of 0 must not lead to a division that reads as low,
// and a negative current value is treated like an empty one.
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterLowRatio,
                         ::testing::Values(RatioCase{"Dead", 0, 100, false}, RatioCase{"OnePercent", 1, 100, true},
                                           RatioCase{"TwentyNinePercent", 29, 100, true},
                                           RatioCase{"ThirtyPercent", 30, 100, false},
                                           RatioCase{"Full", 100, 100, false},
                                           RatioCase{"NoMaximum", 5, 0, false},
                                           RatioCase{"NegativeCurrent", -5, 100, false}),
                         test_support::CaseName{});

// worn holds the levels of the equipped items; both expected answers come from that same list, but
// only lagging also depends on stageLevel.
struct LevelCase {
    const char* name;
    int stageLevel;
    std::vector<int> worn;
    bool lagging;
    bool gap;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterWornLevels : public ::testing::TestWithParam<LevelCase> {};
// Lagging compares the lowest worn level with the stage: {10, 12} at stage 15 lags because 10 is
// five behind, though the average is only four behind. A gap compares the highest worn level with
// the lowest and needs at least 8, so 11 and 3 qualify and 11 and 4 do not.
TEST_P(NpcChatterWornLevels, LagAndGap) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(NpcChatterState::IsLagging(c.stageLevel, c.worn), c.lagging);
    EXPECT_EQ(NpcChatterState::HasGap(c.worn), c.gap);
}
// An empty list has no lowest or highest item and must answer false twice. A single item can lag
// but has nothing to differ from, so it never makes a gap.
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterWornLevels,
                         ::testing::Values(LevelCase{"FiveBehindLags", 15, {10, 12}, true, false},
                                           LevelCase{"FourBehindDoesNot", 15, {11, 12}, false, false},
                                           LevelCase{"NothingWorn", 15, {}, false, false},
                                           LevelCase{"StageLevelZero", 0, {1}, false, false},
                                           LevelCase{"EightApartIsAGap", 11, {3, 11}, true, true},
                                           LevelCase{"SevenApartIsNot", 11, {4, 11}, true, false},
                                           LevelCase{"ASingleItemNeverGaps", 40, {3}, true, false}),
                         test_support::CaseName{});

// Without any manager: only the potion tests hold (a missing inventory holds no potion).
struct MissingCase {
    const char* name;
    C condition;
    bool holds;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterWithoutManagers : public ::testing::TestWithParam<MissingCase> {
protected:
    ChatterWorld world;
};
// The speaker gets no lines at all because EvaluateState answers for the rule alone, whether or
// not there is something to say.
TEST_P(NpcChatterWithoutManagers, ReadFalseExceptThePotionTests) {
    auto* npc = world.Speaker(Named({}), kNpcAt);
    EXPECT_EQ(npc->EvaluateState(GetParam().condition), GetParam().holds);
}
// Each state needs a row here, so a rule that uses its manager without a null check shows up by
// name. The last row passes a condition that is no state, which has to read false as well.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterWithoutManagers,
    ::testing::Values(MissingCase{"HpLow", C::HpLow, false}, MissingCase{"MpLow", C::MpLow, false},
                      MissingCase{"NoHpPotion", C::NoHpPotion, true}, MissingCase{"NoMpPotion", C::NoMpPotion, true},
                      MissingCase{"QuestRewardReadyHard", C::QuestRewardReadyHard, false},
                      MissingCase{"QuestRewardReady", C::QuestRewardReady, false},
                      MissingCase{"QuestWrongFloor", C::QuestWrongFloor, false},
                      MissingCase{"QuestAvailable", C::QuestAvailable, false},
                      MissingCase{"CanUpgradeWeapon", C::CanUpgradeWeapon, false},
                      MissingCase{"CanUpgradeEquipment", C::CanUpgradeEquipment, false},
                      MissingCase{"EquipmentLagging", C::EquipmentLagging, false},
                      MissingCase{"EquipmentGap", C::EquipmentGap, false},
                      MissingCase{"WearingRareGear", C::WearingRareGear, false},
                      MissingCase{"RareInStock", C::RareInStock, false},
                      MissingCase{"StockHasMultipleLegend", C::StockHasMultipleLegend, false},
                      MissingCase{"StockHasResurrectionPotion", C::StockHasResurrectionPotion, false},
                      MissingCase{"StockHasSkillItems", C::StockHasSkillItems, false},
                      MissingCase{"LongSessionAtTheStart", C::LongSession, false},
                      MissingCase{"HasGoddessTokens", C::HasGoddessTokens, false},
                      MissingCase{"NotAState", C::Ambient, false}),
    test_support::CaseName{});

// Fixes the size and both ends of the order in which states are tried. Adding a state means
// raising the count here and giving it a row in the table above.
TEST(NpcChatterApproach, TheStateOrderHoldsNineteenStates) {
    EXPECT_EQ(NpcChatterController::s_stateOrder().size(), 19u);
    EXPECT_EQ(NpcChatterController::s_stateOrder().front(), C::HpLow);
    EXPECT_EQ(NpcChatterController::s_stateOrder().back(), C::HasGoddessTokens);
}

TEST(NpcChatterApproach, TheGoddessTokenLineIsSaidOnceBetweenFloorEntries) {
    ChatterWorld world;
    rt::GameObject* gm = world.scene.createObject("GameManager");
    auto* bag = gm->addComponent<InventoryManager>();
    auto token = std::make_shared<ItemInfo>();
    token->SettingItem(1, NpcChatterState::kGoddessTokenFirstId + 2, 0);
    // The test fills the bag by hand, so it has to raise curInvenNum along with the list to keep
    // the two in step.
    bag->invenItemInfos.push_back(token);
    ++bag->curInvenNum;
    auto* npc = world.Speaker(Named({C::FirstMeet, C::Ambient, C::HasGoddessTokens}), kNpcAt);
    // The text is the enum number of HasGoddessTokens, for which Name has no word.
    EXPECT_EQ(Approach(world, npc), "25");
    EXPECT_EQ(Approach(world, npc), "Ambient") << "the state line counted as the first meeting";
    EXPECT_EQ(Approach(world, npc), "Ambient");
    world.PlayerTo(kAway);
    // The token is still in the bag throughout, so it is the floor signal, not a new token, that
    // lets the line be said again.
    NpcChatterSignals::FloorEntered();
    EXPECT_EQ(Approach(world, npc), "25") << "a new floor allows it again";
}

// ---------------------------------------------------------------- replacement first meeting

struct ReplacementCase {
    const char* name;
    bool replacementHasALine;
    const char* said;
};
void PrintTo(const ReplacementCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterReplacement : public ::testing::TestWithParam<ReplacementCase> {
protected:
    ChatterWorld world;
};
// The replacement is the one line here that needs no walk: setting it while the player is already
// beside the speaker makes it fire on the next frame. The silence checked beforehand shows that
// the line did not come from the earlier arrival.
TEST_P(NpcChatterReplacement, IsSaidOnTheNextFrameWhileThePlayerStandsThere) {
    std::vector<C> lines{C::FirstMeet, C::Ambient};
    if (GetParam().replacementHasALine) lines.push_back(C::FirstMeetSecretRoom);
    auto* npc = world.Speaker(Named(lines), kNpcAt);
    world.PlayerTo(kBeside);
    world.Frames(2);
    EXPECT_EQ(Said(npc), "-") << "standing there is no approach";
    npc->SetCustomFirstMeet(C::FirstMeetSecretRoom);
    world.Frames(1);
    EXPECT_EQ(Said(npc), GetParam().said);
    // The override is used up even when its condition has no line and the ordinary first meeting
    // is said instead. Were it kept, it would be tried again on later frames.
    EXPECT_FALSE(npc->customFirstMeetOverride);
    EXPECT_EQ(npc->approachesWithoutInteract, 0);
}
// "202" is the enum number of FirstMeetSecretRoom. In the second row the speaker lacks that line,
// so the ordinary greeting takes its place.
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterReplacement,
                         ::testing::Values(ReplacementCase{"WithItsLine", true, "202"},
                                           ReplacementCase{"WithoutALineFallsBackToTheFirstMeeting", false,
                                                           "FirstMeet"}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- resetting the path

struct ResetCase {
    // keepsCooldowns stands for more than its name says: the test applies it to the latches and
    // the loaded definition too.
    const char* name;
    bool resetForSpawn;
    bool keepsCooldowns;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterPathReset : public ::testing::TestWithParam<ResetCase> {
protected:
    ChatterWorld world;
};
// Passing the path already in use is normally a no-op, so a repeated call cannot cut a running
// cooldown short. The spawn flag forces the clearing even though the path is the same.
TEST_P(NpcChatterPathReset, TheSamePathKeepsCooldownsUnlessResetForSpawn) {
    auto* npc = world.Speaker(Definition({{C::Ambient, "hi"}}), kNpcAt);
    // Firing a real line fills both the per-line and the global cooldown; without it the checks
    // below would find nothing to keep.
    ASSERT_TRUE(npc->TryFire(C::Ambient));
    // These flags are set by hand because the fight and the encounter that would raise them do not
    // take place here.
    npc->playerHpLowLatchedThisFight = true;
    npc->pendingTowerLordEncounter = true;
    npc->firstMeetFired = true;
    npc->SetDefaultResourcePath(npc->defaultResourcePath, GetParam().resetForSpawn);
    const bool kept = GetParam().keepsCooldowns;
    EXPECT_EQ(!npc->perLineCooldownUntil.empty(), kept);
    EXPECT_EQ(npc->globalCooldownUntil > 0.0f, kept);
    EXPECT_EQ(npc->playerHpLowLatchedThisFight, kept);
    EXPECT_EQ(npc->pendingTowerLordEncounter, kept);
    // After a forced reset the definition is null, so it has to be loaded again before the speaker
    // can talk.
    EXPECT_EQ(npc->definition != nullptr, kept);
    EXPECT_TRUE(npc->firstMeetFired) << "the first meeting is said once in a lifetime";
}
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterPathReset,
                         ::testing::Values(ResetCase{"SamePath", false, true},
                                           ResetCase{"SamePathResetForSpawn", true, false}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- head marks

TEST(NpcChatterMarks, ShowingMarksHideWhileTheBubbleShowsAndComeBackAfter) {
    // Uses one mark that shows and one that is already hidden. Hiding both and later showing both
    // would pass with a single mark but wrongly switch the question mark on, so the state from
    // before the bubble has to be remembered for each.
    ChatterWorld world;
    auto* npc = world.Speaker(Definition({{C::FirstMeet, "hi"}}), kNpcAt);
    rt::GameObject* exclamation = world.scene.createObject("Exclamation");
    rt::GameObject* question = world.scene.createObject("Question");
    // The marks become children of the speaker only after it has been created, and before the
    // approach that opens the bubble.
    exclamation->setParent(&npc->gameObject());
    question->setParent(&npc->gameObject());
    question->setActive(false);
    world.PlayerTo(kAway);
    world.PlayerTo(kBeside);
    world.Frames(10);
    ASSERT_NE(npc->OwnBubble(), nullptr);
    EXPECT_FALSE(exclamation->activeSelf());
    EXPECT_FALSE(question->activeSelf());
    // Runs long enough for the bubble to close, since the marks return only after that.
    world.RunUntil(12.0f);
    EXPECT_TRUE(exclamation->activeSelf()) << "the mark that showed comes back";
    EXPECT_FALSE(question->activeSelf()) << "the hidden one stays hidden";
}

}  // namespace
}  // namespace game
