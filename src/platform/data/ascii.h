// Case folding of ASCII letters, for names and keywords that are compared without case
// (control paths, device names, tag names). Other bytes, UTF-8 included, are left as they are.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace rt {

inline char asciiLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

inline std::string asciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiLower(c);
    return out;
}

inline bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace rt
