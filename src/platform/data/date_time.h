// Calendar time: an instant in 100 ns ticks since 0001-01-01 00:00:00 UTC, shown at an offset
// from UTC (0 for UTC, +9 h for Korean standard time). Formatting and parsing are invariant.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr std::int64_t kMinTicks = 0;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr int kKstOffsetMinutes = 9 * 60;

    // 0001-01-01 00:00:00 UTC.
    constexpr DateTime() = default;

    // The instant of `utcTicks`, clamped into [kMinTicks, kMaxTicks].
    static DateTime fromUtcTicks(std::int64_t utcTicks);
    // A UTC calendar time; throws std::invalid_argument for a date or time that does not exist.
    static DateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        std::int64_t fractionTicks = 0);
    // Now, from the runtime's wall clock (which tests can fix).
    static DateTime now();
    // Now, shown in the device's local time (the hour of its clock).
    static DateTime localNow();

    // The instant in UTC ticks.
    std::int64_t utcTicks() const { return utc_; }
    // The shown calendar time in ticks (UTC ticks plus the offset).
    std::int64_t ticks() const;
    int offsetMinutes() const { return offsetMinutes_; }

    // The same instant shown in UTC, in Korean standard time, or at another offset.
    DateTime toUtc() const { return withOffset(0); }
    DateTime toKst() const { return withOffset(kKstOffsetMinutes); }
    DateTime withOffset(int minutes) const;

    // Later (or earlier, for negative amounts) by that much; clamped into the calendar's range.
    // Seconds are taken to the nearest tick.
    DateTime addSeconds(double seconds) const;
    DateTime addTicks(std::int64_t ticks) const;

    // Parts of the shown calendar time.
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // Ticks within the second, 0 to 9,999,999.
    std::int64_t fractionTicks() const;
    // 0 for Sunday to 6 for Saturday.
    int dayOfWeek() const;
    // Midnight at the start of the shown day, at the same offset.
    DateTime date() const;

    // Custom patterns from yyyy, MM, dd, HH, mm, ss, f to fffffff, quoted literals ('UTC') and
    // the characters - : . / , space and T; the standard "O" (round trip:
    // yyyy-MM-ddTHH:mm:ss.fffffff then Z in UTC or the offset as +hh:mm). Other letters throw
    // std::invalid_argument.
    std::string format(std::string_view pattern) const;

    // ISO 8601 date and time with a zone: yyyy-MM-dd, then 'T' or a space, HH:mm with optional
    // :ss and fraction, then "Z", " UTC" or an offset +hh:mm / +hhmm / +hh. Text without a zone
    // (which would mean device local time) is refused, as is a date or time that does not exist.
    // The result is in UTC.
    static std::optional<DateTime> parse(std::string_view text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.utc_ == b.utc_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.utc_ <=> b.utc_; }

private:
    struct Civil {
        int year, month, day;
    };
    Civil civil() const;
    std::int64_t utc_ = 0;
    int offsetMinutes_ = 0;
};

}  // namespace rt
