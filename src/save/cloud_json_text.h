// Looks at the JSON text of a cloud value without parsing it.
#pragma once

#include <string_view>

namespace game {

// The text is the JSON null, with any blanks around it; an empty or all-blank text is not.
inline bool IsJsonNull(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1) == "null";
}

}  // namespace game
