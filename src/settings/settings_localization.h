// The settings screens' texts: keys of the string table "Settings", each with a fallback written
// where it is used (Korean, or English for short labels such as "ON").
#pragma once

#include <string>
#include <string_view>

namespace game {

class SettingsLocalization {
public:
    static constexpr const char* kTable = "Settings";
    // The text of `key`, or `fallback` when the key is empty or the table has no usable text (none,
    // empty, the key itself, or a "No translation found" answer) or the lookup fails.
    static std::string Get(std::string_view key, std::string_view fallback);
};

}  // namespace game
