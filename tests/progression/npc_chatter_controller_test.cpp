// TryFire over its gates on the game clock with fixed draws: the weighted choice, the global
// cooldown, the stagger, the per-line and group cooldowns, queueing against replacing, the
// contextual rules of the demon bosses, the display time, refusals that record nothing, and
// the approach that greets a player walking up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/data/random.h"
#include "platform/ui/text.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_floor.h"
#include "settings/settings.h"
#include "support/case_name.h"
#include "npc_chatter_world.h"

namespace game {
namespace {

using test_chatter::ChatterWorld;
using test_chatter::Definition;
using C = NpcChatterCondition;

// The common ground of the firing tests: one world, a way to read what was said and a way to fire
// with a known draw. Lines are fired by hand, so a test decides both the moment and the random
// number.
class NpcChatterFire : public ::testing::Test {
protected:
    // The text the speaker's bubble shows, "" without one.
    static std::string Shown(NpcChatterController* c) {
        // The text is read whether or not the bubble still speaks, and a faded bubble keeps its
        // last text, so a line that has ended is still reported.
        NpcChatterBubble* b = c->OwnBubble();
        return b ? b->tx->text() : std::string();
    }
    // Fires with the draw fixed at r.
    static bool FireAt(NpcChatterController* c, C condition, double r) {
        // The source holds one prepared number and replaces the random source only until this
        // function returns, so the draw cannot leak into frames run later.
        rt::ScriptedRandom draws;
        draws.pushUnit(r);
        rt::Random::ScopedSource scope(draws);
        return c->TryFire(condition);
    }
    ChatterWorld world;
};

// Two weights, the unit draw and the line expected from them.
struct DrawCase {
    const char* name;
    float firstWeight;
    float secondWeight;
    double r;
    const char* chosen;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterDraw : public NpcChatterFire, public ::testing::WithParamInterface<DrawCase> {};
// The target is the draw times the total weight. With weights 1 and 3 the total is 4: a draw of
// 0.25 gives 1.0, which the first line just reaches, while 0.26 gives 1.04 and goes on to the
// second. Weights of zero or less count alike, so such lines split the range in half and are not
// shut out.
TEST_P(NpcChatterDraw, TheFirstLineWhoseRunningWeightReachesTheTarget) {
    const DrawCase& c = GetParam();
    // The FirstMeet line stands between the two candidates to show that lines of another condition
    // are neither chosen nor weighed.
    auto* s = world.Speaker(Definition({{C::Ambient, "first", c.firstWeight}, {C::FirstMeet, "other"},
                                        {C::Ambient, "second", c.secondWeight}}),
                            {0.0f, 0.0f});
    ASSERT_TRUE(FireAt(s, C::Ambient, c.r));
    EXPECT_EQ(Shown(s), c.chosen);
}
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterDraw,
                         ::testing::Values(DrawCase{"OneAndThreeAtZero", 1.0f, 3.0f, 0.0, "first"},
                                           DrawCase{"OneAndThreeAtAQuarter", 1.0f, 3.0f, 0.25, "first"},
                                           DrawCase{"OneAndThreeJustAboveAQuarter", 1.0f, 3.0f, 0.26, "second"},
                                           DrawCase{"OneAndThreeAtOne", 1.0f, 3.0f, 1.0, "second"},
                                           DrawCase{"ZerosCountAlikeBelowHalf", 0.0f, 0.0f, 0.49, "first"},
                                           DrawCase{"ZerosCountAlikeAboveHalf", 0.0f, 0.0f, 0.51, "second"},
                                           DrawCase{"NegativeAndZeroCountAlike", -2.0f, 0.0f, 0.51, "second"}),
                         test_support::CaseName{});

// The default cooldown is about 9 s. The ambient line at 0 s would block until 9 s, but the action
// line at 4 s starts it again, so the block lasts until 13 s: refused at 12.9, allowed at 13.05.
TEST_F(NpcChatterFire, InsideTheGlobalCooldownOnlyActionLinesAreSaid) {
    auto* s = world.Speaker(Definition({{C::Ambient, "hello"}, {C::FirstMeet, "welcome"}, {C::AfterSellBase, "thanks"}}),
                            {0.0f, 0.0f});
    ASSERT_TRUE(FireAt(s, C::Ambient, 0.0));
    world.RunUntil(4.0f);
    EXPECT_FALSE(FireAt(s, C::FirstMeet, 0.0));
    EXPECT_TRUE(FireAt(s, C::AfterSellBase, 0.0)) << "an action trigger passes the cooldown";
    EXPECT_EQ(Shown(s), "thanks");
    world.RunUntil(12.9f);
    EXPECT_FALSE(FireAt(s, C::FirstMeet, 0.0)) << "the action line started the cooldown again";
    world.RunUntil(13.05f);
    EXPECT_TRUE(FireAt(s, C::FirstMeet, 0.0));
}

// The second speaker has said nothing yet, so no cooldown of its own can refuse it; what holds it
// back is the floor that nearby speakers share. The purchase line passes the stagger and takes the
// floor, which makes b the last speaker.
TEST_F(NpcChatterFire, ASpeakerTwoUnitsFromOneThatJustSpokeWaitsForAmbientButNotForAPurchase) {
    auto def = Definition({{C::Ambient, "hello"}, {C::AfterBuyRare, "nice"}});
    auto* a = world.Speaker(def, {0.0f, 0.0f});
    auto* b = world.Speaker(def, {2.0f, 0.0f});
    ASSERT_TRUE(FireAt(a, C::Ambient, 0.0));
    world.RunUntil(0.5f);
    EXPECT_FALSE(FireAt(b, C::Ambient, 0.0)) << "a stagger of 1 s";
    EXPECT_TRUE(FireAt(b, C::AfterBuyRare, 0.0));
    EXPECT_EQ(NpcChatterFloor::lastSpeaker.get(), &b->gameObject());
}

// AfterSellBase passes the global cooldown, so only the line's own 45 s are at work here. The end
// is inclusive: refused at 44.9 s, allowed at exactly 45.0 s.
TEST_F(NpcChatterFire, ASingleLineWaitsItsOwnCooldownAndTwoAlternate) {
    auto* s = world.Speaker(Definition({{C::AfterSellBase, "one"}}), {0.0f, 0.0f});
    ASSERT_TRUE(FireAt(s, C::AfterSellBase, 0.0));
    world.RunUntil(44.9f);
    EXPECT_FALSE(FireAt(s, C::AfterSellBase, 0.0));
    world.RunUntil(45.0f);
    EXPECT_TRUE(FireAt(s, C::AfterSellBase, 0.0));

    // With a draw of 0 the first line still available wins. After "a" has been said it is no
    // longer a candidate, so the same draw yields "b", and with both cooling down the third
    // attempt finds nothing and is refused.
    auto* t = world.Speaker(Definition({{C::AfterSellBase, "a"}, {C::AfterSellBase, "b"}}), {30.0f, 0.0f});
    ASSERT_TRUE(FireAt(t, C::AfterSellBase, 0.0));
    EXPECT_EQ(Shown(t), "a");
    ASSERT_TRUE(FireAt(t, C::AfterSellBase, 0.0));
    EXPECT_EQ(Shown(t), "b") << "the first is cooling down";
    EXPECT_FALSE(FireAt(t, C::AfterSellBase, 0.0));
}

// With a groupId the line's cooldown is kept for the group, so a's line also blocks b until 45 s.
// The speakers stand 30 units apart, which keeps the stagger between neighbours out of the result.
TEST_F(NpcChatterFire, TwoKnightsOfOneGroupShareALinesCooldown) {
    auto grouped = Definition({{C::AfterSellBase, "halt"}}, [](NpcChatterDefinition& d) { d.groupId = "Guard"; });
    auto* a = world.Speaker(grouped, {0.0f, 0.0f});
    auto* b = world.Speaker(grouped, {30.0f, 0.0f});
    ASSERT_TRUE(FireAt(a, C::AfterSellBase, 0.0));
    EXPECT_FALSE(FireAt(b, C::AfterSellBase, 0.0));
    world.RunUntil(45.0f);
    EXPECT_TRUE(FireAt(b, C::AfterSellBase, 0.0));

    // These two share one definition object, and still each has its own cooldown: sharing depends
    // on the groupId and not on the definition.
    auto loose = Definition({{C::AfterSellBase, "halt"}});
    auto* c = world.Speaker(loose, {60.0f, 0.0f});
    auto* d = world.Speaker(loose, {90.0f, 0.0f});
    EXPECT_TRUE(FireAt(c, C::AfterSellBase, 0.0));
    EXPECT_TRUE(FireAt(d, C::AfterSellBase, 0.0)) << "without a group each speaker keeps its own";
}

// A text length in UTF-16 units and the seconds it should stay up under a default definition.
struct DurationCase {
    const char* name;
    std::size_t units;
    float seconds;
};
class NpcChatterDuration : public ::testing::TestWithParam<DurationCase> {};
TEST_P(NpcChatterDuration, GrowsWithTheTextUpToTheLongest) {
    EXPECT_FLOAT_EQ(NpcChatterController::DisplaySeconds(NpcChatterDefinition{}, GetParam().units), GetParam().seconds);
}
// The time is 3 s plus 0.08 s a unit, at most 8 s: 10 units give 3.8 and 60 give 7.8, while 100
// would give 11 and are cut to 8.
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterDuration,
                         ::testing::Values(DurationCase{"Empty", 0, 3.0f}, DurationCase{"TenUnits", 10, 3.8f},
                                           DurationCase{"SixtyUnits", 60, 7.8f}, DurationCase{"HundredUnits", 100, 8.0f}),
                         test_support::CaseName{});

TEST_F(NpcChatterFire, TheLineHoldsForItsDisplayTimeCountedInUtf16Units) {
    // 30 Korean syllables: 30 units (90 bytes).
    std::string korean;
    for (int i = 0; i < 30; ++i) korean += "가";
    auto* s = world.Speaker(Definition({{C::AfterSellBase, korean.c_str()}}), {0.0f, 0.0f});
    ASSERT_TRUE(FireAt(s, C::AfterSellBase, 0.0));
    // The clock is at 0, so hideAt is the display time: 3 + 0.08 x 30 = 5.4 s. Counting the 90
    // bytes would give 10.2 and end at the limit of 8.
    EXPECT_FLOAT_EQ(s->OwnBubble()->hideAt, 3.0f + 0.08f * 30.0f);
}

// Both speakers fire twice at the same moment with a draw of 0; the first line is cooling down by
// then, so the second attempt picks "two". What differs is the way it is shown: the tower lord's
// bubble keeps it as the follow-up, while contextualBossDialogue makes it replace the text at
// once.
TEST_F(NpcChatterFire, ATowerLordQueuesItsFightLineAndADemonBossReplacesItsOwn) {
    auto lord = Definition({{C::TowerLordCombatInterval, "one"}, {C::TowerLordCombatInterval, "two"}});
    auto* l = world.Speaker(lord, {0.0f, 0.0f});
    ASSERT_TRUE(FireAt(l, C::TowerLordCombatInterval, 0.0));
    ASSERT_TRUE(FireAt(l, C::TowerLordCombatInterval, 0.0));
    EXPECT_EQ(Shown(l), "one");
    EXPECT_EQ(l->OwnBubble()->pendingFollowUpText, std::optional<std::string>("two"));

    auto demon = Definition({{C::OtherBossEncounter, "one"}, {C::OtherBossEncounter, "two"}},
                            [](NpcChatterDefinition& d) { d.contextualBossDialogue = true; });
    auto* k = world.Speaker(demon, {30.0f, 0.0f});
    ASSERT_TRUE(FireAt(k, C::OtherBossEncounter, 0.0));
    ASSERT_TRUE(FireAt(k, C::OtherBossEncounter, 0.0));
    EXPECT_EQ(Shown(k), "two");
    EXPECT_FALSE(k->OwnBubble()->pendingFollowUpText);
}

// 2 s is well inside the global cooldown of about 9 s, so the ambient line gets through only
// because the encounter line did not start one.
TEST_F(NpcChatterFire, FightLinesStartNoGlobalCooldown) {
    auto* l = world.Speaker(Definition({{C::TowerLordEncounter, "come"}, {C::Ambient, "hm"}}), {0.0f, 0.0f});
    ASSERT_TRUE(FireAt(l, C::TowerLordEncounter, 0.0));
    world.RunUntil(2.0f);
    EXPECT_TRUE(FireAt(l, C::Ambient, 0.0));
}

// The rule against saying the same demon boss line twice running, tested on the helper itself with
// candidates built by hand. The speaker's definition has no lines, so nothing but the test writes
// to the memory.
class NpcChatterDemonMemory : public NpcChatterFire {
protected:
    void SetUp() override {
        demon = world.Speaker(Definition({}, [](NpcChatterDefinition& d) {
                                  d.npcId = "RealTowerBoss0";
                                  d.contextualBossDialogue = true;
                              }),
                              {0.0f, 0.0f});
    }
    // Builds a candidate whose localizationKey is what the memory compares. The candidate lists
    // hold pointers to these lines, so a test keeps them in local variables that outlive the list.
    static NpcChatterDefinition::Line Keyed(const char* key, float weight = 1.0f) {
        NpcChatterDefinition::Line l;
        l.condition = C::RealTowerSkill1;
        l.localizationKey = key;
        l.weight = weight;
        return l;
    }
    NpcChatterController* demon = nullptr;
};

TEST_F(NpcChatterDemonMemory, TheLastLineOfAConditionIsLeftOutAmongSeveral) {
    const auto a = Keyed("A"), k = Keyed("K", 2.0f), b = Keyed("B");
    // The memory is a static map shared by all controllers, which is why its key has to name the
    // speaker as well as the condition.
    NpcChatterController::realTowerLastLines[demon->RealTowerLineMemoryKey(C::RealTowerSkill1)] = "K";
    // The key joins the npcId and the condition's number with a colon, so renumbering the
    // conditions changes it and breaks this expectation.
    EXPECT_EQ(demon->RealTowerLineMemoryKey(C::RealTowerSkill1), "RealTowerBoss0:131");
    std::vector<const NpcChatterDefinition::Line*> pool{&a, &k, &b};
    float total = 4.0f;
    // The list and its total have to change together: leaving out K, of weight 2, takes the total
    // from 4 to 2. With the old total a later draw could aim beyond the sum of the weights that
    // are left.
    demon->ExcludeLastRealTowerLine(C::RealTowerSkill1, pool, total);
    EXPECT_EQ(pool, (std::vector<const NpcChatterDefinition::Line*>{&a, &b}));
    EXPECT_FLOAT_EQ(total, 2.0f);

    std::vector<const NpcChatterDefinition::Line*> single{&k};
    total = 2.0f;
    demon->ExcludeLastRealTowerLine(C::RealTowerSkill1, single, total);
    EXPECT_EQ(single.size(), 1u) << "a single candidate may be said again";
}

// Lines without a key all compare equal to a remembered empty key. Leaving out each match would
// empty the list and silence the boss, so when no other candidate remains the list and the total
// stay as they were.
TEST_F(NpcChatterDemonMemory, CandidatesThatAllCarryTheRememberedKeyAreKept) {
    const auto first = Keyed(""), second = Keyed("");
    NpcChatterController::realTowerLastLines[demon->RealTowerLineMemoryKey(C::RealTowerSkill1)] = "";
    std::vector<const NpcChatterDefinition::Line*> pool{&first, &second};
    float total = 2.0f;
    demon->ExcludeLastRealTowerLine(C::RealTowerSkill1, pool, total);
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_FLOAT_EQ(total, 2.0f);
}

TEST_F(NpcChatterFire, ADemonBossSaysNothingMoreAfterItsDefeatLine) {
    auto* k = world.Speaker(Definition({{C::OtherBossEncounter, "here"}, {C::OtherBossDefeated, "no"}},
                                       [](NpcChatterDefinition& d) {
                                           d.contextualBossDialogue = true;
                                           // A line cooldown of 0 makes sure that the refusals
                                           // below come from the defeat flag and not from a line
                                           // that is still cooling down.
                                           d.perLineCooldownSec = 0.0f;
                                       }),
                            {0.0f, 0.0f});
    ASSERT_TRUE(FireAt(k, C::OtherBossEncounter, 0.0));
    EXPECT_GE(k->realTowerNextCombatLineAt, 8.0f) << "at least 8 s to the next combat line";
    // The flag is set by hand in place of a real defeat. It also stops OtherBossDefeated itself,
    // so the defeat line cannot be said twice in a fight.
    k->otherBossDefeatedFiredThisFight = true;
    EXPECT_FALSE(FireAt(k, C::OtherBossEncounter, 0.0));
    EXPECT_FALSE(FireAt(k, C::OtherBossDefeated, 0.0));
}

// For a demon boss, a TryFire that returns false can still change state: the pending encounter is
// cleared and the npcId is entered among the bosses met, before the search for a line comes up
// empty. Moving that step behind the search would leave the encounter pending for a boss without a
// phase two line.
TEST_F(NpcChatterFire, ADemonBossPhaseTwoGateMeetsTheBossEvenWhenNothingIsShown) {
    auto* k = world.Speaker(Definition({}, [](NpcChatterDefinition& d) {
                                d.npcId = "RealTowerBoss1";
                                d.contextualBossDialogue = true;
                            }),
                            {0.0f, 0.0f});
    k->pendingOtherBossEncounter = true;
    EXPECT_FALSE(FireAt(k, C::OtherBossPhase2, 0.0)) << "no line of that condition";
    EXPECT_FALSE(k->pendingOtherBossEncounter);
    EXPECT_TRUE(NpcChatterController::realTowerMet.contains("RealTowerBoss1"));
    EXPECT_FALSE(FireAt(k, C::RealTowerSkill1, 0.0)) << "combat lines need a living boss";
}

// Refusals: each gate, and nothing is recorded.
struct RefusalCase {
    const char* name;
    void (*arrange)(NpcChatterController&);
    C condition = C::Ambient;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterRefusal : public NpcChatterFire, public ::testing::WithParamInterface<RefusalCase> {};
// The Wandering line with an empty text is there for the EmptyText case: a line is found, but
// there is nothing to say.
TEST_P(NpcChatterRefusal, RecordsNoCooldownAndHoldsNoFloor) {
    auto* s = world.Speaker(Definition({{C::Ambient, "hello"}, {C::Wandering, ""}}), {0.0f, 0.0f});
    GetParam().arrange(*s);
    // Read after arrange, because the GlobalCooldown case sets this value itself; the check is
    // that the refused attempt leaves it alone.
    const float cooldown = s->globalCooldownUntil;
    EXPECT_FALSE(FireAt(s, GetParam().condition, 0.0));
    EXPECT_EQ(s->globalCooldownUntil, cooldown);
    EXPECT_TRUE(s->perLineCooldownUntil.empty());
    EXPECT_EQ(NpcChatterFloor::lastSpeaker.get(), nullptr);
    // The setting is static and outlives this test's world. The checks above are EXPECTs, which do
    // not leave the function, so this line is reached even after a failure.
    Settings::SetShowNpcChatter(true);
}
// The clock stands at 0, so the two times of 5 lie in the future and their gates are closed. Each
// row should close just one gate, so that a failure points to it.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterRefusal,
    ::testing::Values(RefusalCase{"NoDefinition", [](NpcChatterController& c) { c.definition.reset(); }},
                      RefusalCase{"Suppressed", [](NpcChatterController& c) { c.suppressAutomaticChatter = true; }},
                      RefusalCase{"ScriptedReservation", [](NpcChatterController& c) { c.authoredReservationUntil = 5.0f; }},
                      RefusalCase{"ScriptedLinesInProgress",
                                  [](NpcChatterController& c) { c.authoredLines = std::vector<std::string>{"x"}; }},
                      RefusalCase{"GlobalCooldown", [](NpcChatterController& c) { c.globalCooldownUntil = 5.0f; }},
                      RefusalCase{"EmptyText", [](NpcChatterController&) {}, C::Wandering},
                      RefusalCase{"NoLineOfTheCondition", [](NpcChatterController&) {}, C::HpLow},
                      RefusalCase{"ChatterSwitchedOff", [](NpcChatterController&) { Settings::SetShowNpcChatter(false); }}),
    test_support::CaseName{});

// Here a line does get past the gates, but no bubble can be had to show it. Cooldowns may start
// only once a line is really shown, or the speaker would fall silent over words nobody saw. With a
// single candidate the draw does not matter, so none is fixed.
TEST(NpcChatterFireWithoutCanvas, ShowsNothingAndRecordsNothing) {
    ChatterWorld bare(false);
    auto* s = bare.Speaker(Definition({{C::Ambient, "hello"}}), {0.0f, 0.0f});
    EXPECT_FALSE(s->TryFire(C::Ambient));
    EXPECT_TRUE(s->perLineCooldownUntil.empty());
    EXPECT_EQ(s->globalCooldownUntil, 0.0f);
}

// The global cooldown is cut to 1 s so that it is over by the second approach at 5 s; the default
// of about 9 s would refuse "again".
TEST_F(NpcChatterFire, APlayerWalkingUpIsGreetedOnceThenHearsAmbientLines) {
    auto* s = world.Speaker(Definition({{C::FirstMeet, "welcome"}, {C::Ambient, "again"}},
                                       [](NpcChatterDefinition& d) { d.globalCooldownSec = 1.0f; }),
                            {20.0f, 0.0f});
    // Clears the mark that the player is already near, so that the walk up counts as a new
    // approach.
    s->playerWasNear = false;
    world.Frames(2);
    EXPECT_EQ(Shown(s), "") << "the player is far";
    world.player->transform().setPosition({15.0f, 0.0f});
    world.Frames(1);
    EXPECT_EQ(Shown(s), "welcome");
    // The player has to leave first, since an approach is the change from far to near and standing
    // close does not count again.
    world.player->transform().setPosition({0.0f, 0.0f});
    world.RunUntil(5.0f);
    world.player->transform().setPosition({16.0f, 0.0f});
    world.Frames(1);
    EXPECT_EQ(Shown(s), "again");
    EXPECT_EQ(s->approachesWithoutInteract, 2);
}

// The player stands 1 unit away from the start, so the approach is due at once. While paused it is
// neither counted nor used up, and the first running frame still greets.
TEST_F(NpcChatterFire, APausedGameNoticesNoApproachUntilTimeRunsAgain) {
    auto* s = world.Speaker(Definition({{C::FirstMeet, "welcome"}}), {1.0f, 0.0f});
    s->playerWasNear = false;
    rt::Time::setTimeScale(0.0f);
    world.Frames(10);
    EXPECT_EQ(Shown(s), "");
    EXPECT_EQ(s->approachesWithoutInteract, 0);
    rt::Time::setTimeScale(1.0f);
    world.Frames(1);
    EXPECT_EQ(Shown(s), "welcome");
}

TEST_F(NpcChatterFire, ASecondNpcNearbyInsideTheStaggerStaysSilentOnThatApproach) {
    auto def = Definition({{C::FirstMeet, "welcome"}, {C::Ambient, "again"}});
    auto* a = world.Speaker(def, {20.0f, 0.0f});
    auto* b = world.Speaker(def, {21.0f, 0.0f});
    a->playerWasNear = b->playerWasNear = false;
    world.player->transform().setPosition({20.5f, 0.0f});
    world.Frames(1);
    // The order in which the two controllers update is not fixed here, so the test finds out which
    // of them spoke and judges the other by that.
    const bool aFirst = Shown(a) == "welcome";
    NpcChatterController* first = aFirst ? a : b;
    NpcChatterController* second = aFirst ? b : a;
    EXPECT_EQ(Shown(first), "welcome");
    // 3 s is well past the 1 s stagger, so a retry would have spoken by now. The refused attempt
    // still sets firstMeetFired: the flag records the try and not a line that was shown.
    world.RunUntil(3.0f);
    EXPECT_EQ(Shown(second), "") << "the approach is tried once; the stagger refused it";
    EXPECT_TRUE(second->firstMeetFired);
}

}  // namespace
}  // namespace game
