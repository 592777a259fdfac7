// The player's settings as typed values over the protected store.
//
// Still partial: only the HP/MP display format exists. The other settings keys, the repository
// with its change notices, the older-key mirror and the snapshot are not built yet.
#pragma once

#include "platform/data/secure_prefs.h"

namespace game {

class Settings {
public:
    static constexpr const char* HpMpDisplayFormatKey = "settings.gameplay.hp_mp_format";

    // 0 shows health and mana in plain digits, 1 in the compact five-digit unit form.
    static int HpMpDisplayFormat() { return rt::SecurePrefs::getInt(HpMpDisplayFormatKey, 0) > 0 ? 1 : 0; }
    static void SetHpMpDisplayFormat(int value) { rt::SecurePrefs::setInt(HpMpDisplayFormatKey, value > 0 ? 1 : 0); }
};

}  // namespace game
