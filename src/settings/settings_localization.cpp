/*
 * Fetches one text from the string table and hands back the caller's fallback for an empty key, an
 * unusable text or a standard exception, so screens can use the result directly.
 */
#include "settings/settings_localization.h"

#include <exception>

#include "hud/localization_manager.h"
#include "platform/text/localization.h"

namespace game {

std::string SettingsLocalization::Get(std::string_view key, std::string_view fallback) {
    if (key.empty()) return std::string(fallback);
    try {
        std::string text = LocalizationManager::GetLocalizedString(kTable, key);
        if (text.empty() || text == key || rt::Localization::isMissing(text, key)) return std::string(fallback);
        return text;
    } catch (const std::exception&) {
        return std::string(fallback);
    }
}

}  // namespace game
