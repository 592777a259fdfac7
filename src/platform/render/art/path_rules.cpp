/*
 * Finds the rule for an art path by trying the shared list in order and taking the first match.
 * ruleFor refuses a malformed path before any rule sees it, then hands each rule both the whole
 * path and its last segment.
 */
#include "platform/render/art/path_rules.h"

#include <algorithm>

#include "platform/render/art/art_text.h"

namespace rt {

namespace {

// An empty list sets no condition and passes, so a rule whose six lists are all empty matches
// every well-formed path.
template <class Pred>
bool anyOf(const std::vector<std::string>& list, Pred pred) {
    return list.empty() || std::any_of(list.begin(), list.end(), pred);
}

}  // namespace

bool ArtPathRule::matches(std::string_view path, std::string_view name) const {
    using art::containsCi;
    return anyOf(paths, [&](const std::string& p) { return path == p; }) &&
           anyOf(roots, [&](const std::string& r) { return art::startsWith(path, r); }) &&
           anyOf(names, [&](const std::string& n) { return name == n; }) &&
           anyOf(nameWords, [&](const std::string& w) { return containsCi(name, w); }) &&
           anyOf(alsoNameWords, [&](const std::string& w) { return containsCi(name, w); }) &&
           anyOf(pathWords, [&](const std::string& w) { return containsCi(path, w); });
}

namespace art {

bool wellFormed(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        // Without the cast, bytes from 0x80 up (UTF-8 names) would be negative where char is
        // signed and be refused as control characters.
        for (char ch : seg)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == '\\') return false;
        start = end + 1;
    }
    return true;
}

std::vector<ArtPathRule>& pathRules() {
    static std::vector<ArtPathRule> rules;
    return rules;
}

// The result points into the shared list, so adding or removing rules afterwards can leave it
// dangling. Specific rules must stand before general ones.
const ArtPathRule* ruleFor(std::string_view path) {
    if (!wellFormed(path)) return nullptr;
    const std::string_view name = lastSegment(path);
    for (const ArtPathRule& rule : pathRules())
        if (rule.matches(path, name)) return &rule;
    return nullptr;
}

}  // namespace art
}  // namespace rt
