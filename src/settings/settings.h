// The player's settings as typed values over the protected store.
//
// Still partial: only the HP/MP display format, the language, the unified action button, the
// inventory count switch and the two damage-number settings exist. The other settings keys,
// the repository with its change notices, the older-key mirror of the other settings and the
// snapshot are not built yet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/static_resets.h"

namespace game {

class Settings {
public:
    static constexpr const char* HpMpDisplayFormatKey = "settings.gameplay.hp_mp_format";
    static constexpr const char* LanguageKey = "settings.account.language";
    static constexpr const char* UnifiedActionButtonKey = "settings.gameplay.unified_action";
    static constexpr const char* ShowInventorySpaceKey = "settings.gameplay.show_inventory_space";
    static constexpr const char* ShowDamageNumbersKey = "settings.gameplay.show_damage_numbers";
    static constexpr const char* DamageNumberStyleKey = "settings.gameplay.damage_style";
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

    // Damage numbers are shown; on by default. Read on every hit, so the value is kept and the
    // store read again only after it changed (SecurePrefsStore::changeStamp).
    static bool ShowDamageNumbers();
    static void SetShowDamageNumbers(bool on);
    // The damage numbers' presentation mode, 0 to 4 (legacy, impact, running total, stacked
    // rows, simple); 1 by default. A stored value outside is read clamped; the setter clamps.
    static int DamageNumberStyle();
    static void SetDamageNumberStyle(int mode);

    // The chosen language code; "ko" when none is stored.
    static std::string Language();
    // Stores SettingsLegacyBridge::NormalizeLanguageCode(code) when it differs from Language(),
    // together with the older records (protected and plain "LanguageSetNum" = the code's number,
    // plain "LocalizationIndex" = the code); nothing is written when it is the same.
    static void SetLanguage(std::string_view code);

private:
    // The last read of ShowDamageNumbers and the store's change stamp after it.
    static inline bool showDamageNumbersRead_ = false;
    static inline std::uint64_t showDamageNumbersStamp_ = 0;
    static inline bool showDamageNumbers_ = true;
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "Settings", rt::StaticSpan::Program, showDamageNumbersRead_, showDamageNumbersStamp_, showDamageNumbers_);
};

}  // namespace game
