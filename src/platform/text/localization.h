// Localised string tables and the selected locale.
//
// Nine locales, in this list order (their index): ko 0, en 1, ja 2, zh-Hans 3, zh-Hant 4, vi 5,
// ru 6, fr 7, es 8. Each also carries the older stored language number of the settings
// ("LanguageSetNum"): ko 0, en 1, ja 2, fr 3, es 4, vi 5, zh-Hans 6 ("zh-CN"), zh-Hant 7
// ("zh-TW"), 8 ("zh", simplified as well), ru 9.
//
// Tables are JSON files in Assets::textFolder(), one per table ("Inventory.json"):
//     {"KeyName": {"ko": "...", "en": "...", "zh-Hans": "...", ...}, ...}
// A text's locale may also be written "zh-CN"/"zh" or "zh-TW"/"zh-HK". A damaged file is
// reported in one log line and left out; the other tables load.
//
// Use:
//     rt::Localization::start();                        // done at once; ready() is then true
//     rt::Localization::selectLocale("zh-CN");          // the simplified Chinese locale
//     std::string s = rt::Localization::get("Inventory", "KeyName");
//     if (rt::Localization::isMissing(s, "KeyName")) s = fallback;
//
// A missing table, key or text in the selected locale (or no locale selected) gives a text
// beginning with "No translation found"; lookups never throw. A change of the selected locale
// sets the number culture of rt::Format, tells the listeners once, then every component of the
// current scene (onLanguageChanged).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct Locale {
    std::string code;         // "ko", "en", "ja", "zh-Hans", "zh-Hant", "vi", "ru", "fr", "es"
    std::string englishName;  // "Korean"
    std::string nativeName;   // "한국어"
    int index = 0;            // position in Localization::locales()
    int legacyIndex = 0;      // the older stored language number (see above)
};

// The device's language as the system reports it. Chinese comes as generic, simplified or
// traditional.
enum class DeviceLanguage {
    Unknown,
    Korean,
    English,
    Japanese,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Vietnamese,
    Russian,
    French,
    Spanish,
    Other,
};

class Localization {
public:
    static constexpr std::string_view kMissingPrefix = "No translation found";

    // --- Locales ---
    static const std::vector<Locale>& locales();
    // The locale with this code, or nullptr. ASCII case and '_' for '-' do not matter; "zh",
    // "zh-CN", "zh-SG" name zh-Hans and "zh-TW", "zh-HK", "zh-MO" name zh-Hant.
    static const Locale* findLocale(std::string_view code);
    // The locale of an older stored language number (0..9, see above), or nullptr outside it.
    static const Locale* localeForLegacyIndex(int legacyIndex);

    // --- Start-up (completes at once; kept in this form for the callers that wait on it) ---
    // Loads the tables from Assets::textFolder() unless tables were loaded already.
    static void start();
    static bool ready();
    // Runs fn once start-up has finished: at once when it has, else when start() completes.
    static void whenReady(std::function<void()> fn);

    // --- Selected locale ---
    static const Locale* selectedLocale();
    // Selects the locale that findLocale() gives for the code. False, and the selection left as
    // it was, when there is none.
    static bool selectLocale(std::string_view code);
    static void selectLocale(const Locale* locale);  // nullptr: none selected
    static void clearSelectedLocale() { selectLocale(static_cast<const Locale*>(nullptr)); }
    // Called with the new locale (or nullptr) after every change. Returns an id for removal.
    using ChangeListener = std::function<void(const Locale*)>;
    static int addLocaleChangedListener(ChangeListener listener);
    static void removeLocaleChangedListener(int id);

    // --- Lookup ---
    // The text in the selected locale, or the "No translation found ..." text.
    static std::string get(std::string_view table, std::string_view key);
    // The same in a given locale; nullopt when missing.
    static std::optional<std::string> find(std::string_view table, std::string_view key, const Locale* locale);
    // Whether a looked-up text stands for a missing one: empty, equal to the key, or beginning
    // with "No translation".
    static bool isMissing(std::string_view text, std::string_view key);

    // --- Tables ---
    struct LoadReport {
        std::vector<std::string> loaded;  // table names
        std::vector<std::string> failed;  // table names whose file was damaged or unreadable
    };
    // Replaces every table by the *.json files of a folder (file name without ".json" = table).
    static LoadReport loadTables(const std::filesystem::path& folder);
    static bool hasTable(std::string_view table);
    static std::vector<std::string> tableNames();

    // --- Device language ---
    // From the override if set, else the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static DeviceLanguage deviceLanguage();
    // A language tag or POSIX locale: "ko-KR", "zh_TW.UTF-8", "zh-Hant-HK", "de", "C".
    static DeviceLanguage parseLanguageTag(std::string_view tag);
    // The locale that serves a device language: Chinese and simplified Chinese zh-Hans,
    // traditional zh-Hant, the other seven by language, anything else English.
    static const Locale& localeFor(DeviceLanguage language);
    static const Locale& deviceLocale() { return localeFor(deviceLanguage()); }
    // Phones report the language through the native bridge; tests fix it. nullopt: environment.
    static void setDeviceLanguageOverride(std::optional<std::string> tag);

    // Back to the initial state: no tables, not started, no selection, no listeners, no override.
    static void reset();
};

}  // namespace rt
