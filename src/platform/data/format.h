// Number and text formatting in the styles the game uses ("N0", "F2", "0.#", "00.00",
// "{0:00}"), per language or invariant. Rounding is to the nearest, a half going to the even
// neighbour (the default rounding mode), applied to the exact binary value of a double.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/data/big_int.h"
#include "platform/data/date_time.h"

namespace rt {

struct NumberCulture {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";

    // "," and "." (stored numbers, and the languages that use them).
    static const NumberCulture& invariant();
    // ko, en, ja, zh-Hans, zh-Hant: "," and "."; vi, es: "." and ","; ru, fr: U+00A0 and ",".
    // Unknown codes get the invariant culture.
    static NumberCulture forLanguage(std::string_view code);
};

// One argument of Format::apply.
class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && std::is_signed_v<T>)
    FormatArg(T v) : v_(static_cast<std::int64_t>(v)) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && std::is_unsigned_v<T>)
    FormatArg(T v) : v_(static_cast<std::uint64_t>(v)) {}
    FormatArg(double v) : v_(v) {}
    FormatArg(float v) : v_(v) {}
    FormatArg(bool v) : v_(std::string(v ? "True" : "False")) {}
    FormatArg(const char* v) : v_(std::string(v)) {}
    FormatArg(std::string_view v) : v_(std::string(v)) {}
    FormatArg(const std::string& v) : v_(v) {}
    FormatArg(const BigInt& v) : v_(v) {}

    std::string format(std::string_view fmt, const NumberCulture& c) const;

private:
    std::variant<std::int64_t, std::uint64_t, double, float, std::string, BigInt> v_;
};

class Format {
public:
    // Formats: "" or "G" (shortest round-trip form), "N<d>" (grouped, d decimals), "F<d>" (d
    // decimals), "D<d>" (integers, at least d digits), and custom patterns of '0' (digit), '#'
    // (digit if needed), '.' (decimal point), ',' (grouping, within the integer digits) with
    // literal text before or after the digits ('...' quoted or plain). Unsupported patterns throw
    // std::invalid_argument. A result that rounds to zero carries no minus sign.
    static std::string number(double v, std::string_view fmt, const NumberCulture& c);
    static std::string number(float v, std::string_view fmt, const NumberCulture& c);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    static std::string number(T v, std::string_view fmt, const NumberCulture& c) {
        return FormatArg(v).format(fmt, c);
    }
    static std::string number(const BigInt& v, std::string_view fmt, const NumberCulture& c);

    // The same in the current culture.
    template <class T>
    static std::string number(const T& v, std::string_view fmt) {
        return number(v, fmt, culture());
    }
    // The same in the invariant culture (stored numbers).
    template <class T>
    static std::string invariant(const T& v, std::string_view fmt) {
        return number(v, fmt, NumberCulture::invariant());
    }

    // The culture used by number() and apply(); the text module sets it with the language.
    static void setCulture(NumberCulture c);
    static const NumberCulture& culture();

    // "{0}"-style composite formatting: "{index}" or "{index:format}" take the argument at that
    // index formatted as number() would; "{{" and "}}" are literal braces. A bad placeholder or an
    // index beyond the arguments throws std::invalid_argument.
    static std::string applyArgs(std::string_view pattern, const std::vector<FormatArg>& args,
                                 const NumberCulture& c);
    template <class... A>
    static std::string apply(std::string_view pattern, const A&... args) {
        return applyArgs(pattern, std::vector<FormatArg>{FormatArg(args)...}, culture());
    }
    template <class... A>
    static std::string applyInvariant(std::string_view pattern, const A&... args) {
        return applyArgs(pattern, std::vector<FormatArg>{FormatArg(args)...}, NumberCulture::invariant());
    }

    // Every occurrence of `placeholder` (such as "{TARGET}") replaced by `value`.
    static std::string replace(std::string_view text, std::string_view placeholder, std::string_view value);
};

}  // namespace rt
