// The older forms of the settings that earlier versions of the game stored, read and written
// beside the current keys so that a store of any age keeps its choices.
//
// Still partial: SyncAllToLegacy mirrors only the settings that exist (screen shake, automatic
// pick-up, the three drop alerts, the skill-point badge and the language); the copy from the older
// keys into the current ones (SyncFromLegacyStorage) is not built yet.
#pragma once

#include <string>
#include <string_view>

namespace game {

class SettingsLegacyBridge {
public:
    // The code itself when it is exactly one of "ko", "en", "ja", "zh", "zh-CN", "zh-TW", "vi",
    // "fr", "es", "ru"; "ko" for anything else, the empty code included.
    static std::string NormalizeLanguageCode(std::string_view code);
    // The code of the older stored language number: 1 "en", 2 "ja", 3 "fr", 4 "es", 5 "vi",
    // 6 "zh-CN", 7 "zh-TW", 8 "zh", 9 "ru"; "ko" for any other number, 0 included.
    static std::string LanguageIndexToCode(int index);
    // The inverse for the codes NormalizeLanguageCode keeps: ko 0, en 1, ja 2, fr 3, es 4, vi 5,
    // zh-CN 6, zh-TW 7, zh 8, ru 9; 0 for any other code.
    static int LanguageCodeToIndex(std::string_view code);

    // Writes every current settings value to its older protected key: "Shake", "SmartDrop",
    // "Vibration", "ItemEtcNotify", "ItemEquipmentNotify", "ItemUniqueNotify" and
    // "SkillPointNotify" (1 on, 0 off) and "LanguageSetNum" (the language's number). A call made while one runs does
    // nothing; an error goes to the caller.
    static void SyncAllToLegacy();

private:
    static inline bool syncing_ = false;
};

}  // namespace game
