/*
 * Converts between calendar dates and a count of 100 ns ticks, and writes and reads the text forms
 * of that count. A DateTime keeps the UTC instant and a display offset apart: the shown parts go
 * through ticks(), which adds the offset, while changes of the instant work on utc_. daysFromCivil
 * and civilFromDays are inverses that count from 1970-01-01, and kDaysTo1970 moves their result to
 * the 0001-01-01 origin of the ticks. Arithmetic that leaves the calendar is clamped to its ends,
 * whereas utc() throws and parse() returns nothing for a date that does not exist.
 */
#include "platform/data/date_time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/time.h"

namespace rt {

namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;  // 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of a year and lets one month formula serve them all. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080, so the result is 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first; year -1 then
    // falls in era -1 with yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Ymd {
    int y, m, d;
};

// The inverse of daysFromCivil, with the same years that start in March. Day 0 gives doe 135080,
// yoe 369, doy 306 and mp 10, which turns back into month 1, day 1, and the last line moves the
// year from 1969 to 1970.
Ymd civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, since it indexes the table; validDate tests the month first and relies on &&
// to stop before this call.
int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

bool validDate(int y, int m, int d) { return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m); }

std::int64_t clampTicks(std::int64_t t) { return std::clamp(t, DateTime::kMinTicks, DateTime::kMaxTicks); }

// Needs parts that were already checked, as nothing is validated or clamped here.
std::int64_t ticksOf(int y, int mo, int d, int h, int mi, int s) {
    std::int64_t days = daysFromCivil(y, mo, d) + kDaysTo1970;
    return days * DateTime::kTicksPerDay + h * DateTime::kTicksPerHour + mi * DateTime::kTicksPerMinute +
           s * DateTime::kTicksPerSecond;
}

void appendPadded(std::string& out, std::int64_t v, int width) {
    std::string digits = std::to_string(v);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// --- Parsing helpers ---

struct Reader {
    std::string_view s;
    std::size_t i = 0;
    bool done() const { return i >= s.size(); }
    char peek() const { return done() ? '\0' : s[i]; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    // Exactly n digits.
    std::optional<int> digits(int n) {
        if (i + static_cast<std::size_t>(n) > s.size()) return std::nullopt;
        int v = 0;
        for (int k = 0; k < n; ++k) {
            char c = s[i + static_cast<std::size_t>(k)];
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        i += static_cast<std::size_t>(n);
        return v;
    }
    bool isDigit() const { return peek() >= '0' && peek() <= '9'; }
};

}  // namespace

DateTime DateTime::fromUtcTicks(std::int64_t utcTicks) {
    DateTime t;
    t.utc_ = clampTicks(utcTicks);
    return t;
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks) {
    if (!validDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || fractionTicks < 0 || fractionTicks >= kTicksPerSecond) {
        throw std::invalid_argument("DateTime: no such date or time");
    }
    return fromUtcTicks(ticksOf(year, month, day, hour, minute, second) + fractionTicks);
}

DateTime DateTime::now() { return fromUtcTicks(Clock::utcNowTicks()); }

DateTime DateTime::localNow() {
    const DateTime t = now();
    return t.withOffset(Clock::localOffsetMinutes(t.utcTicks()));
}

// Clamping keeps the shown time inside the calendar: instant 0 at -60 minutes shows 0001-01-01
// 00:00. It also keeps the value non-negative, which the / and % in the part getters depend on.
std::int64_t DateTime::ticks() const { return clampTicks(utc_ + offsetMinutes_ * kTicksPerMinute); }

DateTime DateTime::withOffset(int minutes) const {
    DateTime t = *this;
    // Only the display changes; utc_ stays, so the copy compares equal to the original.
    t.offsetMinutes_ = std::clamp(minutes, -14 * 60, 14 * 60);
    return t;
}

DateTime DateTime::addSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    double delta = std::nearbyint(seconds * static_cast<double>(kTicksPerSecond));
    constexpr double kSpan = static_cast<double>(kMaxTicks);
    // The clamp comes before the cast because converting a double beyond the int64 range is
    // undefined; infinities end up at the span too. kMaxTicks rounds up by one as a double, and
    // addTicks clamps that away.
    delta = std::clamp(delta, -kSpan, kSpan);
    return addTicks(static_cast<std::int64_t>(delta));
}

DateTime DateTime::addTicks(std::int64_t delta) const {
    DateTime t = *this;
    // Both operands are within +-kMaxTicks after the clamp, so the sum cannot overflow.
    delta = std::clamp(delta, -kMaxTicks, kMaxTicks);
    t.utc_ = clampTicks(utc_ + delta);
    return t;
}

DateTime::Civil DateTime::civil() const {
    // Works from the shown ticks, so the date can differ from the UTC one: 2024-01-31 15:00 UTC at
    // +9 h is 2024-02-01.
    Ymd c = civilFromDays(ticks() / kTicksPerDay - kDaysTo1970);
    return {c.y, c.m, c.d};
}

int DateTime::year() const { return civil().year; }
int DateTime::month() const { return civil().month; }
int DateTime::day() const { return civil().day; }
int DateTime::hour() const { return static_cast<int>(ticks() % kTicksPerDay / kTicksPerHour); }
int DateTime::minute() const { return static_cast<int>(ticks() % kTicksPerHour / kTicksPerMinute); }
int DateTime::second() const { return static_cast<int>(ticks() % kTicksPerMinute / kTicksPerSecond); }
std::int64_t DateTime::fractionTicks() const { return ticks() % kTicksPerSecond; }

// Day 0 gives 1, Monday; 1970-01-01 is day 719162 and gives 719163 % 7 = 4, Thursday.
int DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks() / kTicksPerDay + 1) % 7);
}

DateTime DateTime::date() const {
    std::int64_t shown = ticks();
    std::int64_t midnight = shown - shown % kTicksPerDay;
    DateTime t = *this;
    // Takes the shown time of day off the UTC instant. At +9 h, 16:30 UTC on January 31 shows as
    // 01:30 on February 1; 1.5 hours come off and the instant becomes 15:00 UTC on January 31.
    t.utc_ = clampTicks(utc_ - (shown - midnight));
    return t;
}

std::string DateTime::format(std::string_view pattern) const {
    if (pattern == "O" || pattern == "o") {
        std::string s = format("yyyy-MM-dd'T'HH:mm:ss.fffffff");
        if (offsetMinutes_ == 0) {
            s += 'Z';
        } else {
            // The sign is written apart, since / and % on a negative offset would give negative
            // parts: -210 becomes -03:30.
            int m = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
            s += offsetMinutes_ < 0 ? '-' : '+';
            appendPadded(s, m / 60, 2);
            s += ':';
            appendPadded(s, m % 60, 2);
        }
        return s;
    }
    const Civil c = civil();
    std::string out;
    std::size_t i = 0;
    // Length of the run of one character starting at i. A date or time field needs its letter and
    // the right run length, so yy or MMMM is refused.
    auto run = [&](char ch) {
        std::size_t n = 0;
        while (i + n < pattern.size() && pattern[i + n] == ch) ++n;
        return n;
    };
    auto bad = [&](std::string_view what) {
        throw std::invalid_argument("DateTime::format: unsupported " + std::string(what) + " in \"" +
                                    std::string(pattern) + "\"");
    };
    while (i < pattern.size()) {
        const char ch = pattern[i];
        if (ch == '\'') {
            std::size_t end = pattern.find('\'', i + 1);
            if (end == std::string_view::npos) bad("unclosed quote");
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t n = run(ch);
        switch (ch) {
            case 'y':
                if (n != 4) bad("year field");
                appendPadded(out, c.year, 4);
                break;
            case 'M':
                if (n != 2) bad("month field");
                appendPadded(out, c.month, 2);
                break;
            case 'd':
                if (n != 2) bad("day field");
                appendPadded(out, c.day, 2);
                break;
            case 'H':
                if (n != 2) bad("hour field");
                appendPadded(out, hour(), 2);
                break;
            case 'm':
                if (n != 2) bad("minute field");
                appendPadded(out, minute(), 2);
                break;
            case 's':
                if (n != 2) bad("second field");
                appendPadded(out, second(), 2);
                break;
            case 'f': {
                if (n > 7) bad("fraction field");
                std::int64_t f = fractionTicks();
                // Lower digits are cut, not rounded: 1234567 with fff becomes 123. The padding
                // then restores leading zeros, so 500000 gives 050.
                for (std::size_t k = n; k < 7; ++k) f /= 10;
                appendPadded(out, f, static_cast<int>(n));
                break;
            }
            case '-':
            case ':':
            case '.':
            case '/':
            case ',':
            case ' ':
            case 'T':
                out.append(n, ch);
                break;
            default:
                bad(std::string("character '") + ch + "'");
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    Reader r{text};
    auto y = r.digits(4);
    if (!y || !r.eat('-')) return std::nullopt;
    auto mo = r.digits(2);
    if (!mo || !r.eat('-')) return std::nullopt;
    auto d = r.digits(2);
    if (!d) return std::nullopt;
    if (!r.eat('T') && !r.eat('t') && !r.eat(' ')) return std::nullopt;  // a date alone has no zone
    auto h = r.digits(2);
    if (!h || !r.eat(':')) return std::nullopt;
    auto mi = r.digits(2);
    if (!mi) return std::nullopt;
    int s = 0;
    std::int64_t frac = 0;
    if (r.eat(':')) {
        auto sv = r.digits(2);
        if (!sv) return std::nullopt;
        s = *sv;
        if (r.eat('.') || r.eat(',')) {
            if (!r.isDigit()) return std::nullopt;
            int n = 0;
            while (r.isDigit()) {
                // Digits past the seventh are below one tick and dropped.
                if (n < 7) frac = frac * 10 + (r.peek() - '0');
                ++n;
                ++r.i;
            }
            // Scales a short fraction to ticks: .5 reads as 5 with n 1 and becomes 5000000.
            for (int k = std::min(n, 7); k < 7; ++k) frac *= 10;
        }
    }
    // ticksOf would turn February 30 into a date in March, so the parts are checked before it.
    // Second 60 is refused.
    if (!validDate(*y, *mo, *d) || *h > 23 || *mi > 59 || s > 59) return std::nullopt;

    int offset = 0;
    if (r.eat('Z') || r.eat('z')) {
        offset = 0;
    } else if (text.substr(r.i) == " UTC" || text.substr(r.i) == "UTC") {
        r.i = text.size();
    } else if (r.peek() == '+' || r.peek() == '-') {
        const int sign = r.peek() == '-' ? -1 : 1;
        ++r.i;
        auto oh = r.digits(2);
        if (!oh) return std::nullopt;
        int om = 0;
        if (r.eat(':')) {
            auto v = r.digits(2);
            if (!v) return std::nullopt;
            om = *v;
        } else if (r.isDigit()) {
            auto v = r.digits(2);
            if (!v) return std::nullopt;
            om = *v;
        }
        if (*oh > 14 || om > 59) return std::nullopt;
        offset = sign * (*oh * 60 + om);
    } else {
        return std::nullopt;  // no zone: refused rather than taken as device local time
    }
    if (!r.done()) return std::nullopt;
    // A clock ahead of UTC shows a later time, so the offset is subtracted: 09:00+09:00 is 00:00
    // UTC.
    std::int64_t t = ticksOf(*y, *mo, *d, *h, *mi, s) + frac - offset * kTicksPerMinute;
    // Tested here because fromUtcTicks would clamp silently: 0001-01-01T00:00+09:00 lies before
    // the first tick and is refused rather than moved.
    if (t < kMinTicks || t > kMaxTicks) return std::nullopt;
    return fromUtcTicks(t);
}

}  // namespace rt
