// Scripted lines on the game clock: how a text splits into lines, how long each shows and how
// far apart, the global cooldown the whole sequence holds, a second text replacing the first,
// blank texts, and the reservation that keeps the automatic chatter quiet without queueing what
// it refused.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_signals.h"
#include "support/case_name.h"
#include "npc_chatter_world.h"

namespace game {
namespace {

using test_chatter::ChatterWorld;
using test_chatter::Definition;
using C = NpcChatterCondition;

class NpcChatterScripted : public ::testing::Test {
protected:
    // The text of the speaker's own bubble while it speaks, "-" otherwise.
    static std::string Showing(NpcChatterController* c) {
        // The bubble is left up here, so a test can ask about the same line again at later times.
        NpcChatterBubble* b = c->OwnBubble();
        return b && b->IsSpeaking() ? b->tx->text() : "-";
    }
    // Declared before npc, because members are initialised in declaration order and the speaker is
    // created in this world.
    ChatterWorld world;
    NpcChatterController* npc =
        world.Speaker(Definition({{C::Ambient, "hello"}, {C::AfterSellBase, "thanks"}}), {0.0f, 0.0f});
};

struct SplitCase {
    const char* name;
    const char* text;
    float duration;
    std::size_t lines;
    float eachLine;
    float cooldownEnds;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterScriptedSplits : public NpcChatterScripted, public ::testing::WithParamInterface<SplitCase> {};
// The line length is the larger of 3 seconds and the duration divided by the non-blank lines: 4 /
// 2 = 2 is raised to 3, while 12 / 2 = 6 stands. The cooldown covers the lines and the 0.8 second
// gaps between them: 2 * 3 + 0.8 = 6.8, and 2 * 6 + 0.8 = 12.8. The clock starts at 0, so lengths
// and deadlines agree.
TEST_P(NpcChatterScriptedSplits, ShareTheDurationWithThreeSecondsAtLeast) {
    const SplitCase& c = GetParam();
    npc->SpeakAuthoredLine(c.text, c.duration);
    ASSERT_TRUE(npc->authoredLines);
    EXPECT_EQ(npc->authoredLines->size(), c.lines);
    EXPECT_FLOAT_EQ(npc->authoredDuration, c.eachLine);
    EXPECT_FLOAT_EQ(npc->authoredLineUntil, c.eachLine);
    EXPECT_FLOAT_EQ(npc->globalCooldownUntil, c.cooldownEnds);
}
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterScriptedSplits,
    ::testing::Values(SplitCase{"TwoShortLinesAroundAnEmptyOneInFour", "first\n\nsecond", 4.0f, 2, 3.0f, 6.8f},
                      SplitCase{"TwoLinesInTwelve", "first\nsecond", 12.0f, 2, 6.0f, 12.8f},
                      SplitCase{"OneLineInTen", "only", 10.0f, 1, 10.0f, 10.0f},
                      SplitCase{"ABlankPieceCountsAsEmpty", "first\n   \nsecond\n", 4.0f, 2, 3.0f, 6.8f}),
    test_support::CaseName{});

// The first line shows from 0 to 3, the gap lasts to 3.8, and the second line shows to 6.8, where
// the global cooldown ends too. The looks are placed a little to either side of these moments, not
// on them.
TEST_F(NpcChatterScripted, LinesFollowEachOtherInFreshBubblesEightTenthsApart) {
    npc->SpeakAuthoredLine("  first  \n\nsecond", 4.0f);
    EXPECT_EQ(Showing(npc), "first") << "trimmed";
    world.RunUntil(2.9f);
    EXPECT_EQ(Showing(npc), "first");
    world.RunUntil(3.1f);
    EXPECT_EQ(npc->OwnBubble(), nullptr) << "the bubble went back to the pool";
    world.RunUntil(3.7f);
    EXPECT_EQ(Showing(npc), "-");
    world.RunUntil(3.95f);
    EXPECT_EQ(Showing(npc), "second");
    EXPECT_FALSE(npc->TryFire(C::Ambient)) << "nothing else while the lines run";
    world.RunUntil(7.2f);
    EXPECT_FALSE(npc->authoredLines) << "every line was shown";
    EXPECT_TRUE(npc->TryFire(C::Ambient)) << "the sequence's global cooldown has ended";
}

// A text without any non-blank piece leaves the running sequence as it is: two lines, with the
// index at 1, the line that comes after the one on screen.
TEST_F(NpcChatterScripted, ABlankTextDoesNothingAndTheSequenceGoesOn) {
    npc->SpeakAuthoredLine("first\nsecond", 4.0f);
    world.RunUntil(1.0f);
    npc->SpeakAuthoredLine(" \n \n", 4.0f);
    EXPECT_EQ(Showing(npc), "first");
    EXPECT_EQ(npc->authoredLines->size(), 2u);
    EXPECT_EQ(npc->authoredLineIndex, 1);
}

TEST_F(NpcChatterScripted, ASecondTextReplacesTheLineOnScreenAtOnce) {
    npc->SpeakAuthoredLine("first\nsecond", 4.0f);
    world.RunUntil(1.0f);
    npc->SpeakAuthoredLine("other", 5.0f);
    EXPECT_EQ(Showing(npc), "other");
    // The deadline counts from the moment of the second text, so it is about 1 + 5 = 6, not from
    // the start of the first. The line "second", not yet shown, is dropped with the old list.
    EXPECT_FLOAT_EQ(npc->authoredLineUntil, rt::Time::time() + 5.0f);
    EXPECT_EQ(npc->authoredLines->size(), 1u);
}

// The later end wins: at 1 second a 3 second reservation would end at 4, which is before 16, so 16
// stays.
TEST_F(NpcChatterScripted, AShorterReservationNeverShortensALongerOne) {
    npc->ReserveAuthoredDialogue(16.0f, false);
    world.RunUntil(1.0f);
    npc->ReserveAuthoredDialogue(3.0f, false);
    EXPECT_FLOAT_EQ(npc->authoredReservationUntil, 16.0f);
    EXPECT_TRUE(npc->SuppressAutomaticChatter());
    world.RunUntil(16.05f);
    EXPECT_FALSE(npc->SuppressAutomaticChatter());
}

// The speaker does have a sale line, so the silence comes from the reservation. At 4 seconds it
// has run out, and still nothing is said, as the refused sale left nothing pending.
TEST_F(NpcChatterScripted, ASaleRefusedDuringAReservationIsNotSaidLater) {
    npc->ReserveAuthoredDialogue(2.0f, false);
    NpcChatterSignals::Sold(1, 0);
    EXPECT_EQ(Showing(npc), "-");
    world.RunUntil(4.0f);
    EXPECT_EQ(Showing(npc), "-");
}

TEST_F(NpcChatterScripted, AReservationThatDismissesTakesDownTheOwnLine) {
    ASSERT_TRUE(npc->TryFire(C::Ambient));
    npc->pendingRevived = true;
    npc->ReserveAuthoredDialogue(2.0f, true);
    EXPECT_EQ(Showing(npc), "-");
    EXPECT_FALSE(npc->pendingRevived);
}

TEST_F(NpcChatterScripted, SuppressionKeepsTheChatterQuietAndDisablingDropsTheLines) {
    npc->SetSuppressAutomaticChatter(true);
    EXPECT_FALSE(npc->TryFire(C::Ambient));
    npc->SetSuppressAutomaticChatter(false);
    npc->SpeakAuthoredLine("first\nsecond", 4.0f);
    npc->SetSuppressAutomaticChatter(true);
    // Deactivating the object ends the sequence midway and also resets the suppression flag set
    // just before, so that flag does not mute the speaker when it is enabled again.
    npc->gameObject().setActive(false);
    EXPECT_FALSE(npc->authoredLines);
    EXPECT_EQ(npc->authoredLineUntil, 0.0f);
    EXPECT_FALSE(npc->suppressAutomaticChatter);
}

}  // namespace
}  // namespace game
