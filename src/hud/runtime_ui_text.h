// Texts held in code, in the nine languages, picked by the current language without the string
// tables: the cloud start-up, account and save-recovery messages and a few others.
//
// Still partial: only the entries used so far are in the table ("recovery_blocked"), with their
// Korean and English texts; the other seven languages read the English text. The remaining
// entries, Format and Relocalize are not built yet.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

class RuntimeUiText {
public:
    // The index of the current language: 0 ko, 1 en, 2 ja, 3 zh-Hans, 4 zh-Hant, 5 vi, 6 ru,
    // 7 fr, 8 es; English (1) when no language is selected or the language is not among them.
    static int LocaleIndex();
    // The key's text in the current language; the key itself when the table lacks it.
    static std::string Get(std::string_view key);
    // Get(key) with "{0}", "{1:00}", ... filled from the arguments in order.
    template <typename... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        return FormatWith(key, {ToArgument(args)...});
    }
    // The same text in the current language when `value` is a text of the table in any language;
    // otherwise `value` unchanged.
    static std::string Relocalize(std::string_view value);

    // One argument of Format: a text, or an integer (which "{n:00}" pads).
    struct Argument {
        std::string text;
        bool isInteger = false;
        long long integer = 0;
    };
    static std::string FormatWith(std::string_view key, const std::vector<Argument>& args);

private:
    static Argument ToArgument(const std::string& s) { return {s, false, 0}; }
    static Argument ToArgument(std::string_view s) { return {std::string(s), false, 0}; }
    static Argument ToArgument(const char* s) { return {s ? s : "", false, 0}; }
    template <typename T>
    static Argument ToArgument(const T& n)
        requires std::is_arithmetic_v<T>
    {
        if constexpr (std::is_integral_v<T>) return {std::to_string(n), true, static_cast<long long>(n)};
        else return {std::to_string(n), false, 0};
    }
};

}  // namespace game
