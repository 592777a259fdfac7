// The server clock against a fake time service and a test counter: the unsynchronised answers,
// a failed or unreadable reply, the advance of a paused game, the counter's backward steps, a
// superseded sync; and the calendar of dated events with the HUD mark.
#include <gtest/gtest.h>

#include <ostream>

#include "deals_world.h"
#include "platform/core/find_component.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Feeds the clock with queued, late or broken replies from a fake time service and with a counter
// that the test moves by hand. A test prepares a reply, lets a frame run so that the sync can end,
// and then reads the clock. The event tests place the same world at chosen instants and compare
// the calendar's answer, its info text and the HUD mark. They rest on the clock, because an
// unsynchronised one makes the event inactive.
const std::int64_t kSecond = rt::DateTime::kTicksPerSecond;

TEST(ServerClock, BeforeAnyReplyIsTheMinimumDateAndAnswersNothing) {
    DealsWorld d;  // the first sync fails
    EXPECT_FALSE(d.clock->IsSynced());
    EXPECT_EQ(d.clock->GetCurrentServerTime(), 0);
    EXPECT_EQ(d.clock->GetCurrentServerDateTime().format("yyyy-MM-dd HH:mm:ss"), "0001-01-01 00:00:00");
    EXPECT_FALSE(d.clock->IsAfter(0));
    // The current time of 0 lies inside this widest range, so the false answer can come only from
    // the missing sync.
    EXPECT_FALSE(d.clock->IsBetween(0, rt::DateTime::kMaxTicks));
}

// An absent body stands for a request that failed, while a present one may still be unreadable.
// Both must leave the clock unsynchronised.
struct ReplyCase {
    const char* name;
    std::optional<std::string> body;
    std::optional<std::string> expectUtc;  // "O" of the instant, none: unsynchronised
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ServerClockReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ServerClockReply, TakesOnlyATimeWithAZone) {
    const ReplyCase& c = GetParam();
    DealsWorld d(c.body);
    d.Frame();
    // A refused reply must end its sync too, so the count is 1 in the failing rows as well.
    EXPECT_EQ(d.clock->syncsEnded, 1);
    ASSERT_EQ(d.clock->IsSynced(), c.expectUtc.has_value());
    if (c.expectUtc) {
        // The "O" form shows the zone and the fraction, so the row with an offset proves the
        // conversion: 09:00 at +09:00 is 00:00 in UTC.
        EXPECT_EQ(d.clock->GetCurrentServerDateTime().format("O"), *c.expectUtc);
    }
    EXPECT_EQ(d.time->requests, 1) << "no retry";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServerClockReply,
    ::testing::Values(
        ReplyCase{"utc", FakeTimeService::Reply("2025-12-25T00:00:00Z"), "2025-12-25T00:00:00.0000000Z"},
        ReplyCase{"an offset is that instant", FakeTimeService::Reply("2025-12-25T09:00:00+09:00"),
                  "2025-12-25T00:00:00.0000000Z"},
        ReplyCase{"no zone is refused", FakeTimeService::Reply("2025-12-25T00:00:00"), std::nullopt},
        ReplyCase{"a date that does not exist", FakeTimeService::Reply("2025-02-30T00:00:00Z"), std::nullopt},
        ReplyCase{"not a date", FakeTimeService::Reply("soon"), std::nullopt},
        ReplyCase{"no serverTime field", std::string("{\"time\": \"2025-12-25T00:00:00Z\"}"), std::nullopt},
        ReplyCase{"a number instead of text", std::string("{\"serverTime\": 12}"), std::nullopt},
        ReplyCase{"not json", std::string("<html>"), std::nullopt},
        ReplyCase{"the service failed", std::nullopt, std::nullopt}),
    test_support::CaseName{});

TEST(ServerClock, AFailedFirstSyncStaysUnsyncedUntilForceSync) {
    DealsWorld d;
    d.Frame();
    // The good reply is queued after the first request has already failed. Any request made during
    // the five frames would pick it up and synchronise the clock, so the check below would notice
    // a hidden retry.
    d.time->queued.push_back(FakeTimeService::Reply("2025-12-25T00:00:00Z"));
    for (int i = 0; i < 5; ++i) d.Frame();
    EXPECT_FALSE(d.clock->IsSynced()) << "the service is back, but nothing asks it again";
    EXPECT_EQ(d.time->requests, 1);
    d.clock->ForceSync();
    d.Frame();
    EXPECT_TRUE(d.clock->IsSynced());
}

TEST(ServerClock, AdvancesByTheRealTimeCounterWhilePaused) {
    DealsWorld d(FakeTimeService::Reply("2025-12-25T00:00:00Z"));
    d.Frame();
    ASSERT_TRUE(d.clock->IsSynced());
    const std::int64_t start = d.clock->GetCurrentServerTime();
    // A scale of zero stops scaled game time, so the advance measured below must come from the
    // counter.
    rt::Time::setTimeScale(0.0f);
    d.counter += 2.5f;
    d.Frame();
    // The scale is set through a static call and would outlast this test, so it goes back to 1.
    rt::Time::setTimeScale(1.0f);
    // The 2.5 seconds are written as 25 tenths to keep the expected ticks in whole numbers.
    EXPECT_EQ(d.clock->GetCurrentServerTime() - start, 25 * kSecond / 10);
    EXPECT_TRUE(d.clock->IsAfter(start));
    EXPECT_TRUE(d.clock->IsBetween(start, d.clock->GetCurrentServerTime())) << "the end is included";
    // The range starts exactly at the current time and ends one tick later, so the answer is true
    // only if the start itself counts.
    EXPECT_TRUE(d.clock->IsBetween(d.clock->GetCurrentServerTime(), d.clock->GetCurrentServerTime() + 1))
        << "the start is included";
}

// The step is in seconds and is taken off the counter. A tenth itself is still tolerated; a fifth
// is not.
struct StepCase {
    const char* name;
    float back;
    bool staysSynced;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
class ServerClockBackwardStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ServerClockBackwardStep, OnlyMoreThanATenthUnsyncsAndResyncs) {
    const StepCase& c = GetParam();
    DealsWorld d(FakeTimeService::Reply("2025-12-25T00:00:00Z"));
    // Set before the frame that completes the sync, so that the clock starts from 100 and even the
    // step of ten seconds leaves the counter positive, at 90.
    d.counter = 100.0f;
    d.Frame();
    ASSERT_TRUE(d.clock->IsSynced());
    const std::int64_t before = d.clock->GetCurrentServerTime();
    d.counter -= c.back;
    // The check is called directly and not through a frame, so the state right after the step is
    // what the next lines see.
    d.clock->CheckTimeValidity();
    EXPECT_EQ(d.clock->IsSynced(), c.staysSynced);
    if (c.staysSynced) {
        EXPECT_EQ(d.clock->GetCurrentServerTime(), before) << "nothing changes";
        EXPECT_EQ(d.time->requests, 1);
    } else {
        EXPECT_EQ(d.time->requests, 2) << "a new sync starts";
        // Requests are numbered from 0: the first sync was 0, so the new one is 1. Its reply
        // carries the next day, which tells it apart from the time taken first.
        d.time->Answer(1, FakeTimeService::Reply("2025-12-26T00:00:00Z"));
        d.Frame();
        EXPECT_TRUE(d.clock->IsSynced());
        EXPECT_EQ(d.clock->GetCurrentServerDateTime().format("yyyy-MM-dd"), "2025-12-26");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ServerClockBackwardStep,
                         ::testing::Values(StepCase{"a twentieth", 0.05f, true}, StepCase{"a tenth", 0.1f, true},
                                           StepCase{"a fifth", 0.2f, false}, StepCase{"ten seconds", 10.0f, false}),
                         test_support::CaseName{});

TEST(ServerClock, AnOlderSyncsLateReplyIsDropped) {
    DealsWorld d(FakeTimeService::Reply("2025-12-25T00:00:00Z"));
    d.Frame();
    // With nothing queued, both requests below stay open until the test answers them, which lets
    // it choose the order.
    d.time->queued.clear();
    d.clock->ForceSync();  // request 1, unanswered
    d.clock->ForceSync();  // request 2
    // The newer request is answered first and the older one after it. A clock that simply took the
    // last reply to arrive would end up in 2020.
    d.time->Answer(2, FakeTimeService::Reply("2026-01-02T00:00:00Z"));
    d.time->Answer(1, FakeTimeService::Reply("2020-01-01T00:00:00Z"));
    // Two frames give the late reply time to do damage if it were not dropped.
    d.Frame();
    d.Frame();
    EXPECT_EQ(d.clock->GetCurrentServerDateTime().format("yyyy-MM-dd"), "2026-01-02");
}

// ---------------------------------------------------------------------------------------------
// Dated events

struct EventCase {
    const char* name;
    std::optional<rt::DateTime> at;  // none: unsynchronised
    bool active;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
class ChristmasEvent : public ::testing::TestWithParam<EventCase> {};

TEST_P(ChristmasEvent, RunsFromItsStartToItsEndBothIncluded) {
    const EventCase& c = GetParam();
    DealsWorld d;
    // Without a date the world keeps its failed first sync, which is the unsynchronised row.
    if (c.at) d.At(*c.at);
    EXPECT_EQ(d.events->IsChristmasEventActive(), c.active);
    EXPECT_FALSE(d.events->IsNewYearEventActive());
    // Stops the test here, because the next line dereferences the mark.
    ASSERT_NE(d.Mark(), nullptr);
    EXPECT_EQ(d.Mark()->activeSelf(), c.active) << "the HUD mark follows";
    const float left = d.events->GetEventRemainingTime("Christmas");
    if (!c.at) {
        EXPECT_EQ(left, 0.0f);
    }
    // Zero is allowed while the event is active: in the row at the end no time remains, yet that
    // last second still belongs to the event.
    if (c.active) {
        EXPECT_GE(left, 0.0f);
    }
    // The text knows two states here, so "Ended" is also expected before the start and without a
    // sync.
    EXPECT_NE(d.events->GetEventInfo("Christmas").find(c.active ? "Status: Active" : "Status: Ended"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChristmasEvent,
    ::testing::Values(EventCase{"unsynchronised", std::nullopt, false},
                      EventCase{"a second before", rt::DateTime::utc(2025, 12, 24, 23, 59, 59), false},
                      EventCase{"at the start", rt::DateTime::utc(2025, 12, 25), true},
                      EventCase{"at the end", rt::DateTime::utc(2026, 1, 20, 23, 59, 59), true},
                      EventCase{"a second after the end", rt::DateTime::utc(2026, 1, 21), false}),
    test_support::CaseName{});

// Korean time is nine hours ahead of UTC. The start at 00:00 on 25 December becomes 09:00, and the
// end at 23:59:59 on 20 January becomes 08:59 on the 21st, with the seconds left out. The status
// is "Ended" because the clock is unsynchronised.
TEST(ChristmasEvent, InfoShowsThePeriodInKoreanTime) {
    DealsWorld d;
    EXPECT_EQ(d.events->GetEventInfo("Christmas"),
              "Christmas event\nPeriod: 2025.12.25 09:00 – 2026.01.21 08:59 (KST)\nStatus: Ended");
    EXPECT_EQ(d.events->GetEventInfo("Easter"), "Event not found.");
    EXPECT_EQ(d.events->GetEventRemainingTime("NewYear"), 0.0f);
}

TEST(ChristmasEvent, TheMarkShowsAfterASyncAndKeepsItsStateUntilAChange) {
    DealsWorld d;
    ASSERT_FALSE(d.Mark()->activeSelf()) << "built hidden";
    d.time->queued.push_back(FakeTimeService::Reply("2025-12-25T03:00:00Z"));
    // The test asks the calendar nothing between this sync and the check of the mark, so the sync
    // itself has to bring the refresh.
    d.clock->ForceSync();
    d.Frame();
    EXPECT_TRUE(d.Mark()->activeSelf()) << "the sync refreshes the mark";
    rt::Text* label = rt::findComponent<rt::Text>(*d.Mark(), "Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Shop");
    d.Mark()->setActive(false);  // another screen hid it: only a change of state touches it
    d.events->IsChristmasEventActive();
    EXPECT_FALSE(d.Mark()->activeSelf());
}

}  // namespace
}  // namespace game::test
