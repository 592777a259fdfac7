/*
 * Turns numbers into text from a short format code ("N2", "D3", "G") or a digit pattern
 * ("#,##0.0#"), and fills "{0:N2}" placeholders with the results. A value is first reduced to a
 * Decimal, whose digits are already rounded and carry no separators; formatWith picks the layout,
 * and render or renderStandard adds sign, grouping and decimal separator from a NumberCulture.
 * Rounding thus happens once, before any layout. The general form goes its own way: it asks for
 * the shortest digits instead of a fixed count. Unsupported formats and malformed patterns throw
 * std::invalid_argument. The one piece of shared state is the current culture, held in
 * currentCulture.
 */
#include "platform/data/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace rt {

namespace {

// A number as decimal digits: the sign, the integer digits (no leading zeros; "0" for none) and
// the fraction digits (already rounded to the wanted count).
struct Decimal {
    bool negative = false;
    std::string intDigits = "0";
    std::string fracDigits;
};

[[noreturn]] void unsupported(std::string_view fmt, std::string_view why) {
    throw std::invalid_argument("Format: unsupported format \"" + std::string(fmt) + "\": " + std::string(why));
}

// Lets the renderers drop the minus of a value that rounded to zero: -0.001 with two fraction
// digits has the digits "0" and "00" and prints as "0.00".
bool allZero(const Decimal& d) {
    for (char c : d.intDigits)
        if (c != '0') return false;
    for (char c : d.fracDigits)
        if (c != '0') return false;
    return true;
}

// Keeps at least one digit: "007" becomes "7", while "000" and an empty string become "0". render
// relies on this, since it compares intDigits with exactly "0".
void stripLeadingZeros(std::string& s) {
    std::size_t k = s.find_first_not_of('0');
    if (k == std::string::npos) {
        s.assign(1, '0');
    } else if (k > 0) {
        s.erase(0, k);
    }
}

// A finite double to `frac` fraction digits. printf works on the exact binary value and rounds
// in the current rounding mode (to nearest, ties to even).
Decimal fixedDigits(double v, int frac) {
    Decimal d;
    d.negative = std::signbit(v);
    // The sign is kept apart, so the digits come from the magnitude and the text never begins with
    // '-'.
    double a = std::fabs(v);
    // At most 309 integer digits, the point and 99 decimals.
    char raw[512];
    // The upper bound keeps the longest result (309 + 1 + 99 characters) inside the buffer.
    frac = std::clamp(frac, 0, 99);
    // Ties show in the output: 0.125 at two digits gives "0.12", and 2.5 at none gives "2".
    int n = std::snprintf(raw, sizeof raw, "%.*f", frac, a);
    std::string buf(raw, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof raw) - 1)));
    std::size_t dot = buf.find('.');
    // With no fraction digits asked for, printf writes no point, so the whole text is the integer
    // part.
    if (dot == std::string::npos) {
        d.intDigits = buf;
    } else {
        d.intDigits = buf.substr(0, dot);
        d.fracDigits = buf.substr(dot + 1);
    }
    stripLeadingZeros(d.intDigits);
    return d;
}

// An integer needs no rounding; its fraction is just `frac` zeros, so 5 with "F2" prints "5.00",
// while a pattern such as "0.##" trims them again.
Decimal integerDigits(bool negative, std::string digits, int frac) {
    Decimal d;
    d.negative = negative;
    d.intDigits = std::move(digits);
    stripLeadingZeros(d.intDigits);
    d.fracDigits.assign(static_cast<std::size_t>(frac), '0');
    return d;
}

std::string group(const std::string& digits, const std::string& sep) {
    if (digits.size() <= 3 || sep.empty()) return digits;
    std::string out;
    // The first group takes what is left over from threes: "1234567" has 7 % 3 = 1 and gives "1",
    // "234", "567". A remainder of 0 means a full first group, or the text would begin with a
    // separator.
    std::size_t first = digits.size() % 3;
    if (first == 0) first = 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += sep;
        out.append(digits, i, 3);
    }
    return out;
}

// The shortest text that reads back as the same value, laid out with E notation for
// exponents of 15 and more or below -5.
template <class F>
std::string shortest(F v, const NumberCulture& c) {
    char buf[64];
    // Called without a precision, to_chars gives the fewest digits that read back for type F. That
    // is why float has its own path: 0.1f gives "0.1", whereas widened to double it would show its
    // extra digits.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.erase(0, 1);
    }
    std::size_t e = s.find('e');
    // The exponent text has a sign, such as "+03", which stoi accepts. It places the point after
    // the first digit: 1234.5 arrives as "1.2345e+03", so digits is "12345" and exp is 3.
    int exp = std::stoi(s.substr(e + 1));
    std::string mant = s.substr(0, e);
    std::string digits;
    for (char ch : mant)
        if (ch != '.') digits += ch;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // Returns before the sign is added, so negative zero prints as "0".
    if (digits == "0") return "0";
    if (negative) out += '-';
    if (exp >= 15 || exp < -5) {
        out += digits[0];
        if (digits.size() > 1) out += c.decimalSeparator + digits.substr(1);
        out += exp < 0 ? "E-" : "E+";
        int ae = exp < 0 ? -exp : exp;
        // Pads the exponent to at least two digits: 1.5e-7 becomes "1.5E-07".
        if (ae < 10) out += '0';
        out += std::to_string(ae);
    } else if (exp >= 0) {
        // exp + 1 digits stand before the point. For 1234.5 that is 4 of "12345", giving "1234.5";
        // for 1200 the digits are "12" and two zeros fill the rest.
        auto intLen = static_cast<std::size_t>(exp) + 1;
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + c.decimalSeparator + digits.substr(intLen);
        }
    } else {
        // A negative exponent puts -exp - 1 zeros after the point: 0.00012 has exp -4 and digits
        // "12", so three zeros go in between.
        out += "0" + c.decimalSeparator + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    }
    return out;
}

// --- Format patterns ---

struct Standard {
    char kind;      // 'N', 'F', 'D', 'G'
    int precision;  // -1 when not given
};

// Recognises a one-letter code in either case with up to two precision digits; an empty format
// means 'G'. nullopt is not an error: the caller then reads the text as a custom pattern, so "D#"
// becomes the literal "D" followed by a digit placeholder.
std::optional<Standard> parseStandard(std::string_view fmt) {
    if (fmt.empty()) return Standard{'G', -1};
    char k = static_cast<char>(fmt[0] >= 'a' && fmt[0] <= 'z' ? fmt[0] - 'a' + 'A' : fmt[0]);
    if (k != 'N' && k != 'F' && k != 'D' && k != 'G') return std::nullopt;
    if (fmt.size() > 3) return std::nullopt;
    int p = -1;
    if (fmt.size() > 1) {
        p = 0;
        for (std::size_t i = 1; i < fmt.size(); ++i) {
            if (fmt[i] < '0' || fmt[i] > '9') return std::nullopt;
            p = p * 10 + (fmt[i] - '0');
        }
    }
    if (k == 'G' && p >= 0) unsupported(fmt, "G with a precision");
    return Standard{k, p};
}

// A parsed digit pattern. "#,##0.0#" gives grouping, minInt 1, minFrac 1 and maxFrac 2: the value
// is rounded to maxFrac digits, then trailing zeros are trimmed down to minFrac.
struct Custom {
    std::string prefix, suffix;
    int minInt = 0;
    bool grouping = false;
    int minFrac = 0;
    int maxFrac = 0;
};

bool isPlaceholder(char c) { return c == '0' || c == '#'; }

Custom parseCustom(std::string_view fmt) {
    Custom c;
    // The scan only moves forward, Prefix to Number to Suffix. Literal text after the number
    // closes it, so a later placeholder or point is refused instead of being split around the
    // text.
    enum { Prefix, Number, Suffix } where = Prefix;
    std::string intPart, fracPart;
    bool point = false;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char ch = fmt[i];
        // Quotes and escapes are handled before the special characters, so a quoted '%' or '#' is
        // plain text.
        if (ch == '\'' || ch == '"') {
            std::size_t end = fmt.find(ch, i + 1);
            if (end == std::string_view::npos) unsupported(fmt, "unclosed quote");
            if (where == Number) where = Suffix;
            (where == Prefix ? c.prefix : c.suffix).append(fmt.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (ch == '\\') {
            if (i + 1 >= fmt.size()) unsupported(fmt, "dangling escape");
            if (where == Number) where = Suffix;
            (where == Prefix ? c.prefix : c.suffix) += fmt[++i];
            continue;
        }
        if (ch == '%' || ch == ';') unsupported(fmt, "percent, per-mille and sections are not supported");
        if ((ch == 'E' || ch == 'e') && i + 1 < fmt.size() &&
            (fmt[i + 1] == '0' || fmt[i + 1] == '+' || fmt[i + 1] == '-')) {
            unsupported(fmt, "exponent notation is not supported");
        }
        // A ',' counts as part of the number only once the number has begun; before or after it,
        // the comma is literal text.
        const bool numberChar = isPlaceholder(ch) || ch == '.' || (ch == ',' && where == Number);
        if (numberChar) {
            if (where == Suffix) unsupported(fmt, "digits after literal text");
            where = Number;
            if (ch == '.') {
                if (point) unsupported(fmt, "two decimal points");
                point = true;
            } else {
                (point ? fracPart : intPart) += ch;
            }
            continue;
        }
        if (where == Number) where = Suffix;
        (where == Prefix ? c.prefix : c.suffix) += ch;
    }
    if (where == Prefix) unsupported(fmt, "no digit placeholder");
    // Integer part: grouping when ',' stands between placeholders; minimum digits from the first '0'.
    if (!intPart.empty() && intPart.back() == ',') unsupported(fmt, "scaling by a trailing ','");
    bool seenZero = false;
    for (char ch : intPart) {
        if (ch == ',') {
            c.grouping = true;
        } else {
            // Each placeholder from the first '0' on demands a digit, even a '#': "0,000" gives
            // minInt 4, "#,##0" gives 1.
            if (ch == '0') seenZero = true;
            if (seenZero) ++c.minInt;
        }
    }
    if (fracPart.find(',') != std::string::npos) unsupported(fmt, "',' after the decimal point");
    for (std::size_t i = 0; i < fracPart.size(); ++i) {
        ++c.maxFrac;
        // The last '0' decides the minimum, so "#0" after the point demands two digits although it
        // begins with '#'.
        if (fracPart[i] == '0') c.minFrac = static_cast<int>(i) + 1;
    }
    return c;
}

std::string render(Decimal d, const Custom& f, const NumberCulture& c) {
    // A zero integer part counts as no digits, and only minInt brings it back: 0.5 is ".5" with
    // "#.##" but "0.5" with "0.##".
    std::string intStr = d.intDigits == "0" ? std::string() : d.intDigits;
    if (static_cast<int>(intStr.size()) < f.minInt) {
        intStr.insert(0, static_cast<std::size_t>(f.minInt) - intStr.size(), '0');
    }
    // Grouping follows the zero padding, so the padded digits are grouped too: 7 with "0,000"
    // gives "0,007".
    if (f.grouping) intStr = group(intStr, c.groupSeparator);
    std::string frac = d.fracDigits;
    while (static_cast<int>(frac.size()) > f.minFrac && frac.back() == '0') frac.pop_back();
    std::string out;
    // The sign goes before the literal prefix: -5 with "$0" gives "-$5".
    if (d.negative && !allZero(d)) out += '-';
    out += f.prefix;
    out += intStr;
    if (!frac.empty()) out += c.decimalSeparator + frac;
    out += f.suffix;
    return out;
}

std::string renderStandard(const Decimal& d, char kind, const NumberCulture& c) {
    std::string out;
    if (d.negative && !allZero(d)) out += '-';
    out += kind == 'N' ? group(d.intDigits, c.groupSeparator) : d.intDigits;
    if (!d.fracDigits.empty()) out += c.decimalSeparator + d.fracDigits;
    return out;
}

// Formats a number given a way to get its digits rounded to n fraction digits.
template <class DigitsFn, class ShortestFn>
std::string formatWith(std::string_view fmt, const NumberCulture& c, bool isInteger, DigitsFn digits,
                       ShortestFn shortestForm) {
    // `digits` is called with the fraction count the chosen layout needs, so rounding matches what
    // is printed. N and F use two digits when no precision is given.
    if (auto s = parseStandard(fmt)) {
        switch (s->kind) {
            case 'G':
                return shortestForm();
            case 'N':
            case 'F':
                return renderStandard(digits(s->precision < 0 ? 2 : s->precision), s->kind, c);
            case 'D': {
                if (!isInteger) unsupported(fmt, "D is for integers");
                Decimal d = digits(0);
                // Pads the digits without counting the sign: -7 with "D3" gives "-007".
                if (s->precision > 0 && static_cast<int>(d.intDigits.size()) < s->precision) {
                    d.intDigits.insert(0, static_cast<std::size_t>(s->precision) - d.intDigits.size(), '0');
                }
                return renderStandard(d, 'D', c);
            }
            default:
                break;
        }
    }
    Custom f = parseCustom(fmt);
    return render(digits(f.maxFrac), f, c);
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Built on first use and handed out by reference, so Format::culture() shows what a later
// setCulture stores.
NumberCulture& currentCulture() {
    static NumberCulture c;
    return c;
}

}  // namespace

// --- NumberCulture ---

const NumberCulture& NumberCulture::invariant() {
    static const NumberCulture c{",", "."};
    return c;
}

// Codes are matched exactly; one such as "fr-FR" gets the invariant separators. For ru and fr the
// group separator is a no-break space, which may take several bytes, so separators are strings
// rather than chars.
NumberCulture NumberCulture::forLanguage(std::string_view code) {
    if (code == "vi" || code == "es") return {".", ","};
    if (code == "ru" || code == "fr") return {"\u00A0", ","};
    return invariant();
}

// --- FormatArg ---

std::string FormatArg::format(std::string_view fmt, const NumberCulture& c) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // Text is returned as it stands and its format string is ignored, not checked.
                return v;
            } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
                return Format::number(v, fmt, c);
            } else if constexpr (std::is_same_v<T, BigInt>) {
                return Format::number(v, fmt, c);
            } else {
                bool negative = false;
                if constexpr (std::is_signed_v<T>) negative = v < 0;
                std::string digits;
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    // Magnitude without overflow for INT64_MIN.
                    std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
                    digits = std::to_string(mag);
                } else {
                    // These digits must come without a sign, because the minus is added later from
                    // `negative`; this branch therefore suits unsigned types only.
                    digits = std::to_string(v);
                }
                return formatWith(
                    fmt, c, true, [&](int frac) { return integerDigits(negative, digits, frac); },
                    [&] { return (negative ? "-" : "") + digits; });
            }
        },
        v_);
}

// --- Format ---

std::string Format::number(double v, std::string_view fmt, const NumberCulture& c) {
    // Checked before the format is parsed, so NaN and the infinities ignore the format and the
    // culture.
    if (!std::isfinite(v)) return nonFinite(v);
    return formatWith(
        fmt, c, false, [&](int frac) { return fixedDigits(v, frac); }, [&] { return shortest(v, c); });
}

std::string Format::number(float v, std::string_view fmt, const NumberCulture& c) {
    if (!std::isfinite(v)) return nonFinite(v);
    return formatWith(
        fmt, c, false, [&](int frac) { return fixedDigits(static_cast<double>(v), frac); },
        [&] { return shortest(v, c); });
}

std::string Format::number(const BigInt& v, std::string_view fmt, const NumberCulture& c) {
    const bool negative = v.sign() < 0;
    std::string digits = v.abs().toString();
    return formatWith(
        fmt, c, true, [&](int frac) { return integerDigits(negative, digits, frac); }, [&] { return v.toString(); });
}

void Format::setCulture(NumberCulture c) { currentCulture() = std::move(c); }

const NumberCulture& Format::culture() { return currentCulture(); }

// Copies the pattern and replaces each "{index}" or "{index:format}" with its argument; "{{" and
// "}}" stand for single braces. Inserted text is not scanned again, so braces inside an argument
// are harmless. An argument may be used several times or not at all.
std::string Format::applyArgs(std::string_view pattern, const std::vector<FormatArg>& args, const NumberCulture& c) {
    std::string out;
    out.reserve(pattern.size() + 16);
    auto bad = [&](std::string_view why) {
        throw std::invalid_argument("Format::apply: " + std::string(why) + " in \"" + std::string(pattern) + "\"");
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        if (ch == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            // `bad` always throws, so control does not go on after any call to it.
            bad("unmatched '}'");
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the placeholder, even inside quotes in the format, so a format cannot
        // contain that character.
        std::size_t end = pattern.find('}', i);
        if (end == std::string_view::npos) bad("unclosed '{'");
        std::string_view body = pattern.substr(i + 1, end - i - 1);
        std::string_view fmt;
        // Splits at the first ':', so later colons belong to the format. With "{0:N2}" the body
        // becomes "0" and the format "N2"; without a colon the format is empty, which means the
        // general form.
        if (std::size_t colon = body.find(':'); colon != std::string_view::npos) {
            fmt = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        if (body.empty()) bad("missing argument index");
        std::size_t index = 0;
        for (char d : body) {
            if (d < '0' || d > '9') bad("bad argument index");
            index = index * 10 + static_cast<std::size_t>(d - '0');
            // Tested after each digit, so a long run of digits is refused before the index can
            // overflow.
            if (index > 1'000'000) bad("bad argument index");
        }
        if (index >= args.size()) bad("argument index " + std::to_string(index) + " beyond the arguments");
        out += args[index].format(fmt, c);
        i = end;
    }
    return out;
}

std::string Format::replace(std::string_view text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder would be found at `pos` again and again without advancing, and the loop
    // would not end.
    if (placeholder.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(placeholder, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(value);
        // Continues after the match in the source text, so a value that contains the placeholder
        // is not replaced again.
        pos = hit + placeholder.size();
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace rt
