/*
 * Builds a new string from a template in a left-to-right scan that inserts a value or copies text
 * through. formatArgs() reads numbered placeholders and hands their format part to the matching
 * argument, while fill() compares plain names at each position and gives doubled braces no special
 * meaning. Neither keeps state between calls.
 */
#include "platform/text/placeholders.h"

#include <stdexcept>

namespace rt {

std::string Placeholders::formatArgs(std::string_view text, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Tested before placeholders, so "{{0}}" comes out as "{0}" instead of being filled.
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out.push_back('}');
            i += 2;
            continue;
        }
        if (c == '{') {
            // The first closing brace ends the placeholder, so nesting is not understood. Without
            // one, the brace is copied like any other character.
            const std::size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                // "{1:N0}" splits into number "1" and spec "N0"; "{1}" leaves the spec empty.
                std::string_view number = inner.substr(0, inner.find(':'));
                std::string_view spec = number.size() < inner.size() ? inner.substr(number.size() + 1) : std::string_view{};
                // An empty number, as in "{}", or one longer than three digits counts as a name
                // and stays in the text.
                bool digits = !number.empty() && number.size() <= 3;
                std::size_t index = 0;
                for (char d : number) {
                    if (d < '0' || d > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(d - '0');
                }
                if (digits && index < args.size()) {
                    try {
                        out += args[index].format(spec, Format::culture());
                        i = close + 1;
                        continue;
                    } catch (const std::exception&) {
                        // A format this text cannot take: keep the placeholder as written.
                    }
                }
                out.append(text.substr(i, close - i + 1));
                i = close + 1;
                continue;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

std::string Placeholders::fill(std::string_view text, const std::vector<Pair>& values) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const auto& [name, value] : values) {
            // An empty name would match everywhere without advancing i, and the loop would never
            // end.
            if (!name.empty() && text.substr(i).starts_with(name)) {
                out += value;
                i += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out.push_back(text[i++]);
    }
    return out;
}

std::string Placeholders::fill(std::string_view text, std::initializer_list<Pair> values) {
    return fill(text, std::vector<Pair>(values));
}

}  // namespace rt
