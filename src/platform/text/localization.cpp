/*
 * Keeps the game's texts in one process-wide state and looks them up by table, key and the
 * selected language. Table files are read into memory by the first lookup or by start(), which
 * then releases the callbacks queued while the state was not ready. Selecting a language sets the
 * number format, then calls the listeners, then tells the current scene. A lookup that finds
 * nothing yields a readable placeholder instead of failing, and logs it once. The device language
 * is worked out separately from an override or the environment and mapped to one of the supported
 * locales; nothing here selects it by itself.
 */
#include "platform/text/localization.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/static_resets.h"
#include "platform/data/format.h"
#include "platform/data/json.h"
#include "platform/text/assets.h"

namespace rt {

namespace {

// Must equal the number of rows in localeList(): a locale's index subscripts Texts directly, with
// no range check.
constexpr std::size_t kLocaleCount = 9;

// The row order is relied on: findLocale and localeFor pick rows by fixed position, and each row's
// index equals its position. The list is built once and never changed, so pointers to its rows
// stay valid and can be compared to tell locales apart.
const std::vector<Locale>& localeList() {
    static const std::vector<Locale> list = {
        {"ko", "Korean", "한국어", 0, 0},
        {"en", "English", "English", 1, 1},
        {"ja", "Japanese", "日本語", 2, 2},
        {"zh-Hans", "Chinese (Simplified)", "简体中文", 3, 6},
        {"zh-Hant", "Chinese (Traditional)", "繁體中文", 4, 7},
        {"vi", "Vietnamese", "Tiếng Việt", 5, 5},
        {"ru", "Russian", "Русский", 6, 9},
        {"fr", "French", "Français", 7, 3},
        {"es", "Spanish", "Español", 8, 4},
    };
    return list;
}

// Brings tags from files, callers and the environment to one form for comparison: "zh_TW.UTF-8"
// becomes "zh-tw". Only ASCII letters are lowered, so the result does not depend on the C locale.
std::string normalizedTag(std::string_view tag) {
    std::string s;
    s.reserve(tag.size());
    for (char c : tag) {
        if (c == '.' || c == '@') break;  // POSIX "zh_TW.UTF-8", "sr@latin"
        if (c == '_') c = '-';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        s.push_back(c);
    }
    return s;
}

std::vector<std::string> subtags(const std::string& tag) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The <= lets the pass after the last dash run as well: "zh-tw" gives "zh" and "tw", and an
    // empty tag gives one empty part. The result therefore has at least one element, which
    // parseLanguageTag needs for parts[0].
    while (start <= tag.size()) {
        std::size_t dash = tag.find('-', start);
        if (dash == std::string::npos) dash = tag.size();
        out.push_back(tag.substr(start, dash - start));
        start = dash + 1;
    }
    return out;
}

using Texts = std::array<std::string, kLocaleCount>;  // by locale index; empty = none
using Table = std::map<std::string, Texts, std::less<>>;

// The maps compare with std::less<>, so they can be searched with a string_view without building a
// string.
struct State {
    std::map<std::string, Table, std::less<>> tables;
    bool tablesLoaded = false;
    bool ready = false;
    std::vector<std::function<void()>> readyWaiters;
    const Locale* selected = nullptr;
    std::map<int, Localization::ChangeListener> listeners;
    int nextListener = 1;
    std::optional<std::string> deviceOverride;
    std::set<std::tuple<std::string, std::string, int>, std::less<>> reportedMisses;
};

// Built on the first call, so it is usable even from code that runs during static initialisation.
State& state() {
    static State s;
    return s;
}

std::string missingText(std::string_view table, std::string_view key, const Locale* locale, bool noTable) {
    std::string s(Localization::kMissingPrefix);
    s += " for \"";
    s += key;
    s += "\" in table \"";
    s += table;
    s += '"';
    // A missing table is named before a missing locale, so with neither present the message speaks
    // of the table.
    if (noTable) {
        s += " (no such table)";
    } else if (!locale) {
        s += " (no locale selected)";
    } else {
        s += " for locale \"" + locale->code + '"';
    }
    return s;
}

bool readFile(const std::filesystem::path& p, std::string& out, std::string& error) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not the bad bit on in, so it counts as read and gives
    // an empty text for the parser to judge.
    if (in.bad()) {
        error = "read error";
        return false;
    }
    out = std::move(ss).str();
    return true;
}

// Reads one table file. On failure returns false with the reason; entries that are not
// {"code": "text"} objects are skipped and counted.
bool parseTable(const std::string& text, Table& table, int& skipped, std::string& firstSkipped, std::string& error) {
    Json root;
    try {
        root = json::parseStrictObject(text);
    } catch (const JsonError& e) {
        error = e.what();
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const Json& entry = it.value();
        bool entryOk = entry.is_object();
        Texts texts;
        if (entryOk) {
            for (auto t = entry.begin(); t != entry.end(); ++t) {
                const Locale* loc = Localization::findLocale(t.key());
                if (!loc || !t.value().is_string()) {
                    // The loop goes on after a bad value so the good ones survive: {"en": "Hi",
                    // "xx": "Ho"} keeps "Hi" and still counts as one skipped entry.
                    entryOk = false;
                    continue;
                }
                // Different codes can lead to the same slot, such as "zh" and "zh-Hans"; the one
                // visited later overwrites the earlier.
                texts[static_cast<std::size_t>(loc->index)] = t.value().get<std::string>();
            }
        }
        if (!entryOk) {
            if (skipped++ == 0) firstSkipped = key;
            if (!entry.is_object()) continue;
        }
        // An object without a usable text still gets a row, with all its texts empty; find()
        // treats those as missing.
        table[key] = std::move(texts);
    }
    return true;
}

// loadTables raises the flag even when the folder is missing, so a failed load is not repeated on
// every lookup; only reset() or a direct loadTables call leads to another read.
void ensureTables() {
    if (!state().tablesLoaded) Localization::loadTables(Assets::textFolder());
}

// A new program starts with no language selected and the device's own language. The loaded
// tables stay: they are the same files for every start.
[[maybe_unused]] const bool kSelectionResets = StaticResets::add("rt::Localization selection", StaticSpan::Program, [] {
    Localization::clearSelectedLocale();
    Localization::setDeviceLanguageOverride(std::nullopt);
});

}  // namespace

// ---------------------------------------------------------------- locales

const std::vector<Locale>& Localization::locales() { return localeList(); }

// Matches whole tags and does not fall back to the bare language: "EN" finds English, but "en-US"
// finds nothing. The extra Chinese tags are written in normalized form, since they are compared
// with the normalized code.
const Locale* Localization::findLocale(std::string_view code) {
    const std::string c = normalizedTag(code);
    const auto& list = localeList();
    for (const Locale& l : list)
        if (normalizedTag(l.code) == c) return &l;
    static const std::array<std::string_view, 3> simplified = {"zh", "zh-cn", "zh-sg"};
    static const std::array<std::string_view, 3> traditional = {"zh-tw", "zh-hk", "zh-mo"};
    if (std::find(simplified.begin(), simplified.end(), c) != simplified.end()) return &list[3];
    if (std::find(traditional.begin(), traditional.end(), c) != traditional.end()) return &list[4];
    return nullptr;
}

const Locale* Localization::localeForLegacyIndex(int legacyIndex) {
    // No row carries legacy index 8, so it is mapped by hand to Simplified Chinese, which is also
    // reached by its own index, 6.
    if (legacyIndex == 8) return &localeList()[3];  // "zh"
    for (const Locale& l : localeList())
        if (l.legacyIndex == legacyIndex) return &l;
    return nullptr;
}

// ---------------------------------------------------------------- start-up

void Localization::start() {
    State& s = state();
    ensureTables();
    if (s.ready) return;
    // Set before the callbacks run, so a whenReady call made inside one runs at once instead of
    // being queued in a list nobody would visit again.
    s.ready = true;
    std::vector<std::function<void()>> waiters;
    // The queue is emptied first, so each callback runs once and the vector being walked cannot
    // change under the loop.
    waiters.swap(s.readyWaiters);
    for (auto& fn : waiters)
        if (fn) fn();
}

bool Localization::ready() { return state().ready; }

// Depending on the state, fn runs before this call returns or later inside start(), in the order
// queued.
void Localization::whenReady(std::function<void()> fn) {
    if (!fn) return;
    if (state().ready) {
        fn();
    } else {
        state().readyWaiters.push_back(std::move(fn));
    }
}

// ---------------------------------------------------------------- selection

const Locale* Localization::selectedLocale() { return state().selected; }

bool Localization::selectLocale(std::string_view code) {
    const Locale* l = findLocale(code);
    if (!l) return false;
    selectLocale(l);
    return true;
}

// Null means no language and gives the invariant number format. Locales are compared by address,
// so pass pointers that come from the locale list. Choosing the current one again notifies nobody.
void Localization::selectLocale(const Locale* locale) {
    State& s = state();
    if (s.selected == locale) return;
    s.selected = locale;
    // Numbers first, so that listeners that rebuild texts already format in the new language.
    Format::setCulture(locale ? NumberCulture::forLanguage(locale->code) : NumberCulture::invariant());
    // Because the copy is walked, a listener removed during the pass is still called in it, and
    // one added is first called at the next change.
    auto listeners = s.listeners;  // a listener may add or remove listeners
    for (auto& [id, fn] : listeners)
        if (fn) fn(locale);
    if (Scene* scene = Scene::current()) scene->broadcastLanguageChanged();
}

// Ids count up from 1 and are not reused after a removal. reset() starts the count again, so an id
// from before it may then belong to another listener.
int Localization::addLocaleChangedListener(ChangeListener listener) {
    State& s = state();
    int id = s.nextListener++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Localization::removeLocaleChangedListener(int id) { state().listeners.erase(id); }

// ---------------------------------------------------------------- lookup

std::optional<std::string> Localization::find(std::string_view table, std::string_view key, const Locale* locale) {
    ensureTables();
    if (!locale) return std::nullopt;
    const State& s = state();
    auto t = s.tables.find(table);
    if (t == s.tables.end()) return std::nullopt;
    auto e = t->second.find(key);
    if (e == t->second.end()) return std::nullopt;
    const std::string& text = e->second[static_cast<std::size_t>(locale->index)];
    // An empty text in a file counts as untranslated, the same as a locale the entry does not
    // mention.
    if (text.empty()) return std::nullopt;
    return text;
}

std::string Localization::get(std::string_view table, std::string_view key) {
    const Locale* locale = selectedLocale();
    if (auto text = find(table, key, locale)) return *text;
    State& s = state();
    // find() has already loaded the tables, even when no locale is selected, so an absent table
    // here really was not loaded.
    const bool noTable = s.tables.find(table) == s.tables.end();
    // One warning per missing text, not one per frame.
    auto tag = std::make_tuple(std::string(table), std::string(key), locale ? locale->index : -1);
    // insert reports true only for a new combination. The locale index is part of it, with -1 for
    // no selection, so a key missing in two languages is logged once for each.
    if (s.reportedMisses.insert(tag).second) {
        Log::warning("[Localization] " + missingText(table, key, locale, noTable));
    }
    return missingText(table, key, locale, noTable);
}

bool Localization::isMissing(std::string_view text, std::string_view key) {
    return text.empty() || text == key || text.starts_with("No translation");
}

// ---------------------------------------------------------------- tables

Localization::LoadReport Localization::loadTables(const std::filesystem::path& folder) {
    State& s = state();
    // The old tables go before the folder is checked, so a failed load leaves none rather than
    // stale ones. Misses are forgotten too, and will be reported anew against the new tables.
    s.tables.clear();
    s.reportedMisses.clear();
    s.tablesLoaded = true;
    LoadReport report;

    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::error("[Localization] The string table folder " + folder.string() +
                   " is missing; every text shows as missing.");
        return report;
    }
    std::vector<std::filesystem::path> files;
    // The error_code forms keep the listing from throwing on file system errors; if it breaks off
    // midway, the files found so far are still loaded.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        std::error_code fe;
        if (p.extension() == ".json" && it->is_regular_file(fe)) files.push_back(p);
    }
    if (ec) Log::error("[Localization] Could not list " + folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting makes the load order and the report repeatable.
    std::sort(files.begin(), files.end());

    for (const auto& p : files) {
        // The file name without its extension is the table's name: "Inventory.json" becomes
        // "Inventory".
        const std::string name = p.stem().string();
        std::string text, error, firstSkipped;
        Table table;
        int skipped = 0;
        // Parsing fills a local table that is stored only on success, so a damaged file leaves no
        // partial table behind.
        if (!readFile(p, text, error) || !parseTable(text, table, skipped, firstSkipped, error)) {
            Log::error("[Localization] Table \"" + name + "\" is damaged and was not loaded (" + p.filename().string() +
                       ": " + error + "); its texts show as missing.");
            report.failed.push_back(name);
            continue;
        }
        if (skipped > 0) {
            Log::warning("[Localization] Table \"" + name + "\": " + std::to_string(skipped) +
                         " entries with unknown locales or non-text values were skipped in part or whole (first: \"" +
                         firstSkipped + "\").");
        }
        s.tables[name] = std::move(table);
        report.loaded.push_back(name);
    }
    return report;
}

bool Localization::hasTable(std::string_view table) {
    ensureTables();
    return state().tables.find(table) != state().tables.end();
}

std::vector<std::string> Localization::tableNames() {
    ensureTables();
    std::vector<std::string> out;
    for (const auto& [name, t] : state().tables) out.push_back(name);
    return out;
}

// ---------------------------------------------------------------- device language

DeviceLanguage Localization::parseLanguageTag(std::string_view tag) {
    const std::string t = normalizedTag(tag);
    // The encoding is already cut off, so "C.UTF-8" arrives here as "c". Unknown, unlike Other,
    // lets deviceLanguage try the next variable.
    if (t.empty() || t == "c" || t == "posix") return DeviceLanguage::Unknown;
    const std::vector<std::string> parts = subtags(t);
    const std::string& lang = parts[0];
    if (lang == "ko") return DeviceLanguage::Korean;
    if (lang == "en") return DeviceLanguage::English;
    if (lang == "ja") return DeviceLanguage::Japanese;
    if (lang == "vi") return DeviceLanguage::Vietnamese;
    if (lang == "ru") return DeviceLanguage::Russian;
    if (lang == "fr") return DeviceLanguage::French;
    if (lang == "es") return DeviceLanguage::Spanish;
    if (lang == "zh") {
        // The script decides when given, else the region.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "hans") return DeviceLanguage::ChineseSimplified;
            if (parts[i] == "hant") return DeviceLanguage::ChineseTraditional;
        }
        // A second pass, so that a script wins wherever it stands: "zh-Hant-CN" is Traditional
        // despite its region.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "cn" || parts[i] == "sg" || parts[i] == "my") return DeviceLanguage::ChineseSimplified;
            if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return DeviceLanguage::ChineseTraditional;
        }
        return DeviceLanguage::Chinese;
    }
    return DeviceLanguage::Other;
}

DeviceLanguage Localization::deviceLanguage() {
    // An override is final: even one that parses to Unknown keeps the environment from being
    // consulted.
    if (const auto& o = state().deviceOverride) return parseLanguageTag(*o);
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string_view value(v);
        // Only the first choice counts: "vi:en" becomes "vi". Without a colon find returns npos
        // and substr keeps the whole value.
        if (std::string_view(var) == "LANGUAGE") value = value.substr(0, value.find(':'));  // a priority list
        DeviceLanguage d = parseLanguageTag(value);
        if (d != DeviceLanguage::Unknown) return d;
    }
    return DeviceLanguage::Unknown;
}

// Covers every language: plain Chinese takes the Simplified row, while Other and Unknown leave the
// switch and get English.
const Locale& Localization::localeFor(DeviceLanguage language) {
    const auto& l = localeList();
    switch (language) {
        case DeviceLanguage::Korean: return l[0];
        case DeviceLanguage::Japanese: return l[2];
        case DeviceLanguage::Chinese:
        case DeviceLanguage::ChineseSimplified: return l[3];
        case DeviceLanguage::ChineseTraditional: return l[4];
        case DeviceLanguage::Vietnamese: return l[5];
        case DeviceLanguage::Russian: return l[6];
        case DeviceLanguage::French: return l[7];
        case DeviceLanguage::Spanish: return l[8];
        case DeviceLanguage::English:
        case DeviceLanguage::Other:
        case DeviceLanguage::Unknown: break;
    }
    return l[1];
}

void Localization::setDeviceLanguageOverride(std::optional<std::string> tag) { state().deviceOverride = std::move(tag); }

void Localization::reset() {
    State& s = state();
    s.tables.clear();
    s.tablesLoaded = false;
    s.ready = false;
    s.readyWaiters.clear();
    s.listeners.clear();
    s.nextListener = 1;
    s.deviceOverride.reset();
    s.reportedMisses.clear();
    // The listeners are already gone and the scene is not told, so this deselects silently; the
    // number format must still go back to invariant to match.
    if (s.selected) {
        s.selected = nullptr;
        Format::setCulture(NumberCulture::invariant());
    }
}

}  // namespace rt
