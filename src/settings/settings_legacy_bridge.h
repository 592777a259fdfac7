// The older keys that earlier versions of the game kept the settings under, kept in step with
// the settings: every settings change is mirrored to its older key, all older keys can be
// rewritten from the settings (before a cloud save, which carries only them), and the older keys
// can be copied back into the settings (after a cloud load or the import of an older save).
//
// Pairs (protected store unless noted; "on/off" values are stored as bools, the rest as ints):
//   sfx / bgm level          "FxLv" / "BgmLv"      the level 0..10
//   brightness / wide view   "LightLv" / "CameraSizeLv"  unchanged
//   resolution               "ResolutionLv"        index 0 <-> 2, 1 <-> 0, 2 <-> 1 (other levels: 1)
//   shake, auto pickup, vibration, joystick arrow
//                            "Shake", "SmartDrop", "Vibration", "ViewArrow"  0 or 1
//   exp bar top, dungeon bottom, unified action, quick preset swap, inventory space
//                            "ExpValueTopView", "QuickRetryBottom", "AttackWithOptionFunction",
//                            "ChangeQuickEquipment", "NowInvenSlotNumView"  on/off
//   drop alert               "ItemEtcNotify", "ItemEquipmentNotify", "ItemUniqueNotify"  bits 0-2
//   badge alert              "SkillPointNotify"    bit 0 (bits 1 and 2 are kept on import)
//   joystick mode            "FixedJoystick"       unchanged
//   large button             "SmallButtons"        on/off, the opposite
//   language                 "LanguageSetNum" (protected and plain, the language number) and
//                            plain "LocalizationIndex" (the code)
// The other settings have no older key.
//
// While one mirror or import runs (`syncing`), further mirror and import calls do nothing: the
// import's own writes are not mirrored back, and a mirror never re-enters itself. The flag is
// cleared also when a write throws; the error goes on to the caller. Main thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/static_resets.h"

namespace game {

class SettingsLegacyBridge {
public:
    // The code itself when it is exactly one of "ko", "en", "ja", "zh", "zh-CN", "zh-TW", "vi",
    // "fr", "es", "ru"; "ko" for anything else, the empty code included.
    static std::string NormalizeLanguageCode(std::string_view code);
    static std::string NormalizeLanguage(std::string_view code) { return NormalizeLanguageCode(code); }
    // The code of the older stored language number: 1 "en", 2 "ja", 3 "fr", 4 "es", 5 "vi",
    // 6 "zh-CN", 7 "zh-TW", 8 "zh", 9 "ru"; "ko" for any other number, 0 included.
    static std::string LanguageIndexToCode(int index);
    // The number of the normalised code: ko 0, en 1, ja 2, fr 3, es 4, vi 5, zh-CN 6, zh-TW 7,
    // zh 8, ru 9; an unaccepted code is Korean, 0.
    static int LanguageCodeToIndex(std::string_view code);

    // "ResolutionLv" to the resolution index: 1 gives 2, 2 gives 0, anything else 1.
    static int LegacyResolutionToV2Index(int level);
    // The resolution index to "ResolutionLv": 0 gives 2, 2 gives 1, anything else 0.
    static int V2ResolutionIndexToLegacy(int index);
    // A volume 0.0..1.0 as a level 0..10: clamped, times ten, rounded half to even.
    static int Float01ToVolume10(float value);

    // Whether either store holds the key (an empty name is never held); for a list, any of them.
    static bool HasLegacy(std::string_view key);
    static bool HasLegacy(std::initializer_list<std::string_view> keys);
    // The protected store's value when it holds the key, else the plain preferences' (an on/off
    // there is an integer not 0), else `defaultValue`; a value of another kind reads as the default.
    static int GetLegacyInt(std::string_view key, int defaultValue);
    static bool GetLegacyBool(std::string_view key, bool defaultValue);

    // Writes the older key of the settings key `key` from the current setting; nothing for a key
    // without one, an empty key, or while `syncing`.
    static void SyncChangedKeyToLegacy(std::string_view key);
    // Writes every older key from the current settings, in a fixed order ending with the
    // language records. Nothing while `syncing`.
    static void SyncAllToLegacy();
    // Copies the older keys that exist into the settings through SettingsRepository (changed
    // values only, each announced, none mirrored back). Nothing while `syncing`.
    static void SyncFromLegacyStorage();

private:
    // The import of a volume: the level key when it exists, else the first float that exists
    // (protected, then plain), else 5.
    static int ReadLegacyVolume(std::string_view levelKey, std::string_view floatKey, std::string_view alternateFloatKey);
    static void WriteLegacyFor(std::string_view key);

    // Sets `syncing` for its lifetime.
    struct SyncGuard;

    static inline bool syncing_ = false;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("SettingsLegacyBridge", rt::StaticSpan::Program, syncing_);
};

}  // namespace game
