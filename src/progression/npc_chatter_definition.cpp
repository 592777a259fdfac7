/*
 * Turns a speaker's JSON file into a definition and keeps one shared copy per path for the life of
 * the program. Load looks in the cache first, then checks the path's form, reads the file and
 * passes its text to FromJson, which starts from the defaults and overwrites only the members it
 * can use. The outcome is cached even when it is null, so a path is resolved once until
 * ForgetLoaded empties the cache. The cache has no lock, so concurrent callers would need their
 * own synchronisation.
 */
#include "progression/npc_chatter_definition.h"

#include <exception>
#include <filesystem>
#include <map>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/text/assets.h"

namespace game {

namespace {

// Each reader leaves `out` as it was when the member is absent, null or of another kind.
void ReadText(const rt::Json& j, const char* name, std::string& out) {
    const auto it = j.find(name);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
void ReadBool(const rt::Json& j, const char* name, bool& out) {
    const auto it = j.find(name);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}
void ReadFloat(const rt::Json& j, const char* name, float& out) {
    const auto it = j.find(name);
    // Whole numbers are accepted too, so a radius may be written as 9 or 9.0.
    if (it != j.end() && it->is_number()) out = it->get<float>();
}
void ReadInt(const rt::Json& j, const char* name, int& out) {
    const auto it = j.find(name);
    // Stricter than ReadFloat: a number with a decimal point, even 3.0, isn't an integer to the
    // JSON library and leaves the default.
    if (it == j.end() || !it->is_number_integer()) return;
    // Read in 64 bits first so that the range can be tested before narrowing. A value such as
    // 3000000000 leaves the default instead of wrapping to a negative number.
    const long long v = it->get<long long>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
}

NpcChatterDefinition::Line ReadLine(const rt::Json& j) {
    NpcChatterDefinition::Line line;
    // Starts from the line's own default, so a line without a usable condition stays Ambient.
    int condition = static_cast<int>(line.condition);
    ReadInt(j, "condition", condition);
    // The enum has a fixed 32-bit base, so a number that matches no enumerator is still a valid
    // value. It is kept as it is and simply matches none of the named conditions.
    line.condition = static_cast<NpcChatterCondition>(condition);
    ReadText(j, "textKo", line.textKo);
    ReadText(j, "localizationKey", line.localizationKey);
    ReadFloat(j, "weight", line.weight);
    return line;
}

// A path the game asks for: "NpcChatter/" and a plain name.
bool PlainChatterPath(std::string_view path) {
    // Dots and further slashes are refused in the name, so it can't lead out of the folder or
    // bring its own extension: "NpcChatter/Guard" passes, "NpcChatter/../Guard" doesn't.
    const std::string_view prefix = "NpcChatter/";
    if (!path.starts_with(prefix)) return false;
    const std::string_view name = path.substr(prefix.size());
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

std::map<std::string, std::shared_ptr<const NpcChatterDefinition>, std::less<>>& Loaded() {
    // Created on first use, which avoids depending on the order in which static objects start. The
    // transparent comparison lets a string_view be looked up without building a string.
    static std::map<std::string, std::shared_ptr<const NpcChatterDefinition>, std::less<>> loaded;
    return loaded;
}

}  // namespace

std::optional<std::string> NpcChatterDefinition::FontForLocale(std::string_view locale) const {
    for (const LocaleFont& f : localeFonts)
        if (f.locale == locale) return f.font;
    return std::nullopt;
}

std::optional<NpcChatterDefinition> NpcChatterDefinition::FromJson(std::string_view text) {
    rt::Json root;
    try {
        root = rt::json::parseStrictObject(text);
    } catch (const std::exception&) {
        // The parser reports bad text by throwing, and this turns it into an empty result.
        return std::nullopt;
    }
    NpcChatterDefinition d;
    ReadText(root, "npcId", d.npcId);
    ReadBool(root, "contextualBossDialogue", d.contextualBossDialogue);
    if (const auto fonts = root.find("localeFonts"); fonts != root.end() && fonts->is_array()) {
        for (const rt::Json& f : *fonts) {
            if (!f.is_object()) continue;
            LocaleFont lf;
            ReadText(f, "locale", lf.locale);
            ReadText(f, "font", lf.font);
            // An entry that lacks a member is still added, with that string empty.
            d.localeFonts.push_back(std::move(lf));
        }
    }
    ReadText(root, "groupId", d.groupId);
    ReadFloat(root, "headYOffset", d.headYOffset);
    ReadFloat(root, "bubbleWidth", d.bubbleWidth);
    ReadFloat(root, "nearRadius", d.nearRadius);
    ReadFloat(root, "farRadius", d.farRadius);
    ReadFloat(root, "speakRadius", d.speakRadius);
    ReadBool(root, "ignoreDistanceFade", d.ignoreDistanceFade);
    ReadFloat(root, "baseDurationSec", d.baseDurationSec);
    ReadFloat(root, "perCharSec", d.perCharSec);
    ReadFloat(root, "maxDurationSec", d.maxDurationSec);
    ReadFloat(root, "globalCooldownSec", d.globalCooldownSec);
    ReadFloat(root, "perLineCooldownSec", d.perLineCooldownSec);
    ReadFloat(root, "ambientIntervalSec", d.ambientIntervalSec);
    ReadFloat(root, "longSessionSec", d.longSessionSec);
    ReadInt(root, "wanderingApproachThreshold", d.wanderingApproachThreshold);
    if (const auto lines = root.find("lines"); lines != root.end() && lines->is_array()) {
        for (const rt::Json& l : *lines)
            if (l.is_object()) d.lines.push_back(ReadLine(l));
    }
    return d;
}

std::shared_ptr<const NpcChatterDefinition> NpcChatterDefinition::Load(std::string_view path) {
    auto& loaded = Loaded();
    // A stored null counts as found, so a failed path costs no further file access and logs no
    // second warning.
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::shared_ptr<const NpcChatterDefinition> def;
    if (PlainChatterPath(path)) {
        const std::filesystem::path file = rt::Assets::path(std::string(path) + ".json");
        // The error_code form reports trouble by returning false, so a missing file passes quietly
        // and only one that exists but can't be used is logged.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            std::optional<NpcChatterDefinition> read;
            // A read failure leaves the optional empty, which joins it with unparsable text in the
            // one warning below.
            try {
                read = FromJson(rt::Files::readText(file));
            } catch (const std::exception&) {
            }
            if (read)
                def = std::make_shared<const NpcChatterDefinition>(std::move(*read));
            else
                rt::Log::warning("[NpcChatter] " + std::string(path) + " does not read; that speaker stays silent");
        }
    }
    loaded.emplace(std::string(path), def);
    return def;
}

// Controllers that still hold a definition keep it alive through their shared pointer. A later
// Load of the same path builds a new object whose lines have other addresses.
void NpcChatterDefinition::ForgetLoaded() { Loaded().clear(); }

}  // namespace game
