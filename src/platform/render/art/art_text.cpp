/*
 * Cuts and compares names and paths as bytes, without allocating: lastSegment and trailingDigits
 * return views into the caller's text, which has to outlive them.
 */
#include "platform/render/art/art_text.h"

#include <cctype>

namespace rt::art {

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool containsCi(std::string_view s, std::string_view needle) {
    if (needle.empty() || needle.size() > s.size()) return needle.empty();
    for (std::size_t i = 0; i + needle.size() <= s.size(); ++i) {
        bool ok = true;
        for (std::size_t j = 0; j < needle.size() && ok; ++j)
            ok = std::tolower(static_cast<unsigned char>(s[i + j])) == std::tolower(static_cast<unsigned char>(needle[j]));
        if (ok) return true;
    }
    return false;
}

bool anyCi(std::string_view s, std::initializer_list<std::string_view> words) {
    for (auto w : words)
        if (containsCi(s, w)) return true;
    return false;
}

std::string_view lastSegment(std::string_view path) {
    const auto p = path.rfind('/');
    // A path ending in a slash gives an empty name.
    return p == std::string_view::npos ? path : path.substr(p + 1);
}

std::string_view trailingDigits(std::string_view s) {
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    return s.substr(i);
}

int toInt(std::string_view digits, int fallback) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int; a tenth could overflow v.
    if (digits.empty() || digits.size() > 9) return fallback;
    int v = 0;
    // Nothing is checked here, so the caller passes digits only, as trailingDigits yields them:
    // "0305" gives 305.
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

std::uint32_t fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace rt::art
