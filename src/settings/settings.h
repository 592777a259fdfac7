// The player's settings as typed values over the protected store.
//
// Still partial: only the HP/MP display format, the language, the unified action button and the
// inventory count switch exist. The other settings keys,
// the repository with its change notices, the older-key mirror of the other settings and the
// snapshot are not built yet.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Settings {
public:
    static constexpr const char* HpMpDisplayFormatKey = "settings.gameplay.hp_mp_format";
    static constexpr const char* LanguageKey = "settings.account.language";
    static constexpr const char* UnifiedActionButtonKey = "settings.gameplay.unified_action";
    static constexpr const char* ShowInventorySpaceKey = "settings.gameplay.show_inventory_space";
    // The older records of the language: the number (protected and plain) and the code (plain).
    static constexpr const char* LegacyLanguageNumberKey = "LanguageSetNum";
    static constexpr const char* LegacyLanguageCodeKey = "LocalizationIndex";

    // 0 shows health and mana in plain digits, 1 in the compact five-digit unit form.
    static int HpMpDisplayFormat();
    static void SetHpMpDisplayFormat(int value);

    // The attack button also performs the nearby action (talk, pick up, portals); off by default.
    static bool UnifiedActionButton();
    static void SetUnifiedActionButton(bool on);
    // The HUD shows the inventory count; off by default.
    static bool ShowInventorySpace();
    static void SetShowInventorySpace(bool on);

    // The chosen language code; "ko" when none is stored.
    static std::string Language();
    // Stores SettingsLegacyBridge::NormalizeLanguageCode(code) when it differs from Language(),
    // together with the older records (protected and plain "LanguageSetNum" = the code's number,
    // plain "LocalizationIndex" = the code); nothing is written when it is the same.
    static void SetLanguage(std::string_view code);
};

}  // namespace game
