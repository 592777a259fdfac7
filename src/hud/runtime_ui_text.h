// Texts held in code, in the nine languages, picked by the current language without the string
// tables: the cloud start-up, account and save-recovery messages, the countdowns and the event
// calendar, the tutorial's start button, the demon realm's potion notice and a purchase notice.
//
// The table is a fixed array in table order (only its index by key is built, on first use); every call reads the
// current language afresh, so a language change shows on the next Get. Main thread only.
//
//   RuntimeUiText::Get("account.retry")               "다시 시도" in Korean, "Retry" in English
//   RuntimeUiText::Format("time_days", 2, 5, 7)       "2d 05:07" in English
//   RuntimeUiText::Relocalize(labelText)              a shown table text, in the current language
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/format.h"

namespace game {

class RuntimeUiText {
public:
    // Language indexes: 0 ko, 1 en, 2 ja, 3 zh-Hans, 4 zh-Hant, 5 vi, 6 ru, 7 fr, 8 es.
    static constexpr std::size_t kLanguageCount = 9;

    // One entry of the table: its key and its text in each language, by language index.
    struct Entry {
        std::string_view key;
        std::array<std::string_view, kLanguageCount> texts;
    };
    // Every entry, in table order (the order Relocalize searches).
    static std::span<const Entry> Entries();

    // The index of the current language: the code of the selected locale, or with none selected
    // the start-up language (LocalizationManager::ResolveStartupLanguageIdentifier), mapped by
    // LocaleIndexForCode.
    static int LocaleIndex();
    // A language code's index, ASCII case ignored: "ko" 0; "ja" 2; "zh", "zh-cn", "zh-hans" 3;
    // "zh-tw", "zh-hk", "zh-hant" 4; "vi" 5; "ru" 6; "fr" 7; "es" 8; every other code, "en"
    // and "" included, 1 (English).
    static int LocaleIndexForCode(std::string_view code);

    // The key's text in the current language; the key itself when the table lacks it.
    static std::string Get(std::string_view key);

    // Get(key) with its placeholders filled from the arguments (numbers or texts): "{n}" is
    // argument n as text (numbers in the current number culture), "{n:00}" an integer argument
    // with at least two digits, zero-padded. A placeholder whose argument is missing, or whose
    // format the argument cannot take, stays as written; every other brace is kept as it is.
    template <typename... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        return FormatWith(key, std::vector<rt::FormatArg>{rt::FormatArg(args)...});
    }
    static std::string FormatWith(std::string_view key, const std::vector<rt::FormatArg>& args);

    // A text already on screen, in the current language:
    //   - empty: unchanged;
    //   - equal to a text of the table in any language: that entry's text in the current language
    //     (the first entry in table order that holds it);
    //   - a "cloud_blocked" text in any language, a line break, then the rest: the current
    //     "cloud_blocked" text, a line break and the rest relocalised the same way;
    //   - anything else: unchanged.
    static std::string Relocalize(std::string_view value);
};

}  // namespace game
