/*
 * Pins down DateTime as a count of 100-nanosecond ticks from the start of year 1, with an offset
 * in minutes that changes what is shown but not which instant is meant. Bad calendar fields and
 * bad patterns throw std::invalid_argument, arithmetic clamps to the valid range, and parse
 * returns an empty optional. The current time comes from Clock, whose overrides outlive the call
 * that sets them, so a test that sets one must clear it before it ends.
 */
#include "platform/data/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <stdexcept>

#include "platform/core/time.h"
#include "platform/data/format.h"

namespace rt {
namespace {

TEST(DateTime, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime().utcTicks(), 0);
    EXPECT_EQ(DateTime::utc(1970, 1, 1).utcTicks(), Clock::kUnixEpochTicks);
    // 9'999'999 is the highest fraction of a second, so this is the last tick before the year
    // 10000.
    EXPECT_EQ(DateTime::utc(9999, 12, 31, 23, 59, 59, 9'999'999).utcTicks(), DateTime::kMaxTicks);
    DateTime t = DateTime::utc(2024, 2, 29, 13, 45, 30, 1'234'567);
    EXPECT_EQ(t.year(), 2024);
    EXPECT_EQ(t.month(), 2);
    EXPECT_EQ(t.day(), 29);
    EXPECT_EQ(t.hour(), 13);
    EXPECT_EQ(t.minute(), 45);
    EXPECT_EQ(t.second(), 30);
    EXPECT_EQ(t.fractionTicks(), 1'234'567);
    // 2023 is not a leap year. Fields out of range are refused and not carried over, so hour 24
    // does not become the next day.
    EXPECT_THROW(DateTime::utc(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateTime::utc(2024, 13, 1), std::invalid_argument);
    EXPECT_THROW(DateTime::utc(2024, 1, 1, 24), std::invalid_argument);
}

TEST(DateTime, FormatsTheGamesPatterns) {
    DateTime t = DateTime::utc(2024, 5, 1, 9, 5, 7, 1'234'567);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Single digits are padded with zeros, "O" prints all seven fraction digits, and fff cuts the
    // fraction to 123. Text in single quotes is copied as it stands.
    const Case cases[] = {
        {"yyyyMMddHHmmss", "20240501090507"},
        {"yyyy-MM-dd", "2024-05-01"},
        {"yyyyMMdd", "20240501"},
        {"yyyy-MM-dd HH:mm 'UTC'", "2024-05-01 09:05 UTC"},
        {"yyyy.MM.dd HH:mm", "2024.05.01 09:05"},
        {"O", "2024-05-01T09:05:07.1234567Z"},
        {"yyyy-MM-ddTHH:mm:ss.fff", "2024-05-01T09:05:07.123"},
    };
    for (const Case& c : cases) EXPECT_EQ(t.format(c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(DateTime().format("O"), "0001-01-01T00:00:00.0000000Z");
    // Unsupported or unquoted letters and an open quote throw, so a mistyped pattern can't end up
    // in a file name or on screen as odd text.
    for (const char* bad : {"yy", "hh:mm", "yyyy-MM-dd UTC", "'open", "MMM"}) {
        EXPECT_THROW(t.format(bad), std::invalid_argument) << bad;
    }
}

TEST(DateTime, KoreanTimeAndDayOfWeek) {
    // 20:30 UTC is late enough that adding nine hours passes midnight, so the date and the weekday
    // differ between the two views.
    DateTime utc = DateTime::utc(2024, 5, 1, 20, 30);
    DateTime kst = utc.toKst();
    EXPECT_EQ(kst, utc);  // the same instant
    EXPECT_EQ(kst.format("yyyy-MM-dd HH:mm"), "2024-05-02 05:30");
    EXPECT_EQ(kst.format("O"), "2024-05-02T05:30:00.0000000+09:00");
    // ticks() counts the shown wall-clock time, while utcTicks() counts the instant; only the
    // first moves with the offset.
    EXPECT_EQ(kst.ticks() - utc.ticks(), 9 * DateTime::kTicksPerHour);
    // Days count from Sunday as 0, which the 2023-12-31 check below confirms.
    EXPECT_EQ(utc.dayOfWeek(), 3);  // Wednesday
    EXPECT_EQ(kst.dayOfWeek(), 4);  // Thursday in Korea
    EXPECT_EQ(DateTime::utc(2023, 12, 31).dayOfWeek(), 0);
    EXPECT_EQ(DateTime().dayOfWeek(), 1);  // 0001-01-01 was a Monday
    // date() cuts to midnight in the value's own offset. Midnight in Korea on 2 May is 15:00 UTC
    // on 1 May, as the next line shows.
    EXPECT_EQ(kst.date().format("O"), "2024-05-02T00:00:00.0000000+09:00");
    EXPECT_EQ(kst.date().toUtc().format("O"), "2024-05-01T15:00:00.0000000Z");
}

TEST(DateTime, AddSecondsAcrossCalendarEdgesAndClamps) {
    DateTime t = DateTime::utc(2024, 2, 28, 23, 59, 59);
    EXPECT_EQ(t.addSeconds(1).format("O"), "2024-02-29T00:00:00.0000000Z");
    // 86401 seconds are one day and one second: the second reaches 29 February and the day reaches
    // 1 March.
    EXPECT_EQ(t.addSeconds(86401).format("O"), "2024-03-01T00:00:00.0000000Z");
    EXPECT_EQ(DateTime::utc(2024, 1, 1).addSeconds(-1).format("O"), "2023-12-31T23:59:59.0000000Z");
    EXPECT_EQ(t.addSeconds(0.25).fractionTicks(), 2'500'000);
    // Going below tick 0 stops at tick 0 and does not wrap or throw.
    EXPECT_EQ(DateTime().addSeconds(-1), DateTime());
    EXPECT_EQ(DateTime::fromUtcTicks(std::numeric_limits<std::int64_t>::max()).utcTicks(), DateTime::kMaxTicks);
    // 1e30 seconds fits no 64-bit tick count, so the range has to be checked before the double is
    // converted.
    EXPECT_EQ(DateTime::utc(9999, 12, 31).addSeconds(1e30).utcTicks(), DateTime::kMaxTicks);
    EXPECT_EQ(t.addTicks(std::numeric_limits<std::int64_t>::min()), DateTime());
}

TEST(DateTime, NowFollowsTheRuntimeClock) {
    Clock::overrideUtcTicks(DateTime::utc(2030, 1, 2, 3, 4, 5).utcTicks());
    EXPECT_EQ(DateTime::now().format("yyyyMMddHHmmss"), "20300102030405");
    // Without this, later tests would still see the year 2030.
    Clock::clearOverrides();
    EXPECT_GT(DateTime::now().year(), 2000);
}

// The device's local time follows its time zone (daylight saving included) unless a test fixes
// the offset.
TEST(DateTime, LocalNowIsShownInTheDevicesZone) {
    const char* before = std::getenv("TZ");
    // The text is copied at once because setenv may invalidate the pointer that getenv returned.
    // Afterwards the pointer serves only to tell whether TZ was set at all.
    const std::string saved = before ? before : "";
    // An offset left over from elsewhere would hide the zones set below.
    Clock::clearLocalOffsetOverride();
    // A July date puts the zone with daylight saving in its summer time, and the late hour puts
    // Korea on the next day.
    Clock::overrideUtcTicks(DateTime::utc(2030, 7, 1, 22, 30).utcTicks());
    struct Zone {
        const char* tz;
        int offsetMinutes;
        const char* shown;
    };
    // POSIX zone strings count the hours west of UTC, so KST-9 is nine hours ahead. EST5EDT is 300
    // minutes behind in winter and 240 in July, because its rule runs from March to November.
    for (const Zone& z : {Zone{"UTC0", 0, "2030-07-01 22:30"}, Zone{"KST-9", 540, "2030-07-02 07:30"},
                          Zone{"EST5EDT,M3.2.0,M11.1.0", -240, "2030-07-01 18:30"}}) {
        setenv("TZ", z.tz, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect local
        // time conversion.
        tzset();
        EXPECT_EQ(DateTime::localNow().offsetMinutes(), z.offsetMinutes) << z.tz;
        EXPECT_EQ(DateTime::localNow().format("yyyy-MM-dd HH:mm"), z.shown) << z.tz;
    }
    // 22:30 less 90 minutes is 21:00. The zone set last is still active and would give 18:30, so
    // the result shows which of the two is used.
    Clock::overrideLocalOffset(-90);
    EXPECT_EQ(DateTime::localNow().format("HH:mm"), "21:00") << "a fixed offset wins";
    Clock::clearLocalOffsetOverride();
    Clock::clearOverrides();
    // An unset TZ and an empty one are different states, so the variable is removed if it was not
    // there before.
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DateTimeParse, AcceptsTextWithAZone) {
    struct Case {
        const char* text;
        const char* utc;
    };
    // The offset is subtracted to reach UTC: 21:00+09:00 is 12:00, and 07:00-0500 is also 12:00.
    // Fraction digits beyond the seventh are cut, not rounded, so .123456789 ends in 567 and not
    // 568.
    const Case cases[] = {
        {"2024-05-01T12:00:00.0000000Z", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-01T12:00:00Z", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-01T12:00Z", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-01t12:00:00z", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-01T21:00:00+09:00", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-01T07:00:00-0500", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-02T02:00:00+14", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-01 12:00 UTC", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-01 12:00:00Z", "2024-05-01T12:00:00.0000000Z"},
        {"2024-05-01T12:00:00.1234567Z", "2024-05-01T12:00:00.1234567Z"},
        {"2024-05-01T12:00:00.5Z", "2024-05-01T12:00:00.5000000Z"},
        {"2024-05-01T12:00:00.123456789Z", "2024-05-01T12:00:00.1234567Z"},
        {"2024-01-01T08:00:00+09:00", "2023-12-31T23:00:00.0000000Z"},
    };
    for (const Case& c : cases) {
        auto t = DateTime::parse(c.text);
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(t->format("O"), c.utc) << c.text;
        // The offset in the text is used for the conversion and then dropped; the result is always
        // in UTC.
        EXPECT_EQ(t->offsetMinutes(), 0);
    }
}

TEST(DateTimeParse, RefusesZoneLessAndInvalidText) {
    const char* bad[] = {
        "2024-05-01",                 // a date alone
        "2024-05-01T12:00:00",        // no zone: would be device local time
        "2024-05-01 12:00",           //
        "2024-05-01T12:00:00.123",    //
        "2024-02-30T00:00:00Z",       // no such day
        "2023-02-29T00:00:00Z",       //
        "2024-05-01T24:00:00Z",       // no such hour
        "2024-05-01T12:60:00Z",       //
        "2024-05-01T12:00:00+15:00",  // no such offset
        "2024-05-01T12:00:00Zjunk",   //
        "2024-05-01T12:00:00.Z",      //
        "2024-5-1T12:00:00Z",         //
        " 2024-05-01T12:00:00Z",      //
        "0001-01-01T00:00:00+01:00",  // before the first tick
        "",
        "garbage",
    };
    // The year 1 case lies an hour before tick 0 and is refused, whereas addSeconds would clamp
    // it.
    for (const char* t : bad) EXPECT_FALSE(DateTime::parse(t).has_value()) << '"' << t << '"';
}

TEST(DateTimeParse, RoundTripFormIsExact) {
    // The two ends of the range and a value with a digit in each fraction place; "O" keeps single
    // ticks, so nothing may be lost.
    for (std::int64_t ticks : {std::int64_t{0}, std::int64_t{638'500'000'123'456'789}, DateTime::kMaxTicks}) {
        DateTime t = DateTime::fromUtcTicks(ticks);
        auto back = DateTime::parse(t.format("O"));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->utcTicks(), ticks);
    }
    DateTime kst = DateTime::utc(2024, 5, 1, 12).toKst();
    // The parsed value has offset 0 and kst has 540, yet they are equal because only the instant
    // is compared.
    EXPECT_EQ(*DateTime::parse(kst.format("O")), kst);
}

}  // namespace
}  // namespace rt
