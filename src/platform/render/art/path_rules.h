// The path rules in use, and the first one that names a path.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/art/art_paths.h"

namespace rt::art {

// Whether a path is well formed: no empty segment, no "." or "..", no backslash or control
// character, no leading or trailing "/".
bool wellFormed(std::string_view path);

std::vector<ArtPathRule>& pathRules();

// The first rule that matches a well-formed path; nullptr when none does (or the path is not
// well formed). A rule of family None is returned as it is.
const ArtPathRule* ruleFor(std::string_view path);

}  // namespace rt::art
