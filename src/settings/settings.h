// The player's settings as typed values over the protected store.
//
// Still partial: only the HP/MP display format exists. The other settings keys, the repository
// with its change notices, the older-key mirror and the snapshot are not built yet.
#pragma once

namespace game {

class Settings {
public:
    static constexpr const char* HpMpDisplayFormatKey = "settings.gameplay.hp_mp_format";

    // 0 shows health and mana in plain digits, 1 in the compact five-digit unit form.
    static int HpMpDisplayFormat();
    static void SetHpMpDisplayFormat(int value);
};

}  // namespace game
