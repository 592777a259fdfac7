// Texts of the named string tables in the selected language.
//
// Still partial: a thin front of rt::Localization that answers the key for a missing entry; the
// language choice and the built-in text table of the HUD are not built yet.
#pragma once

#include <string>
#include <string_view>

namespace game {

class LocalizationManager {
public:
    // The text of `key` in the string table `table`.
    static std::string GetLocalizedString(std::string_view table, std::string_view key);
};

}  // namespace game
