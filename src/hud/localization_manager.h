// Texts of the named string tables in the selected language.
//
// Still partial: a thin front of rt::Localization that answers the key for a missing entry; the
// language choice at start-up, the language panel and the relabelling on a change are not built
// yet (ResolveStartupLanguageIdentifier gives the device's language).
#pragma once

#include <string>
#include <string_view>

namespace game {

class LocalizationManager {
public:
    // The text of `key` in the string table `table`.
    static std::string GetLocalizedString(std::string_view table, std::string_view key);
    // The language code to use at start-up ("ko", "en", "ja", "zh-CN", "zh-TW", "vi", "ru",
    // "fr", "es").
    static std::string ResolveStartupLanguageIdentifier();
};

}  // namespace game
