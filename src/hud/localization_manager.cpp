#include "hud/localization_manager.h"

#include "platform/text/localization.h"

namespace game {

std::string LocalizationManager::GetLocalizedString(std::string_view table, std::string_view key) {
    std::string text = rt::Localization::get(table, key);
    // Until every table carries its texts, a missing entry shows its key rather than the notice.
    if (rt::Localization::isMissing(text, key)) return std::string(key);
    return text;
}

std::string LocalizationManager::ResolveStartupLanguageIdentifier() {
    const rt::Locale& locale = rt::Localization::deviceLocale();
    if (locale.code == "zh-Hans") return "zh-CN";
    if (locale.code == "zh-Hant") return "zh-TW";
    return locale.code;
}

}  // namespace game
