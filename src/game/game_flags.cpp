/*
 * Turns the game's command-line flags into a record and carries out those that change stored data
 * or a running scene. takeGameFlags does the parsing and range checks and starts nothing itself.
 * The two Apply functions write preferences and belong before the scene is built, while the
 * functions named FromFlag look for a component on "GameManager" and so need a built scene; they
 * log a warning and return when it is missing. The acting functions mostly rely on the checks made
 * during parsing.
 */
#include "game/game_flags.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <optional>
#include <string>

#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/data/date_time.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "player/duration_system.h"
#include "player/player_info.h"
#include "settings/settings.h"
#include "player/pet_manager.h"
#include "player/pet_ownership.h"

namespace game {

namespace {

// The highest kind --start-buff takes: the kinds from Bloodlust on are not started by a call.
constexpr int kMaxStartBuff = 13;

// The language codes --language takes: the language panel's.
constexpr std::string_view kLanguageCodes[] = {"ko", "en", "ja", "zh-CN", "zh-TW", "vi", "ru", "fr", "es"};

// The --player-level range: the player's own level range.
constexpr int kMinPlayerLevel = 1;

// The bounds test comes first, so an index past the end is simply no value. Text starting with two
// dashes is refused so that a flag with its value left out does not swallow the next flag; "-1"
// passes and is left to the range checks.
bool IsValue(const std::vector<std::string>& args, std::size_t i) {
    return i < args.size() && !args[i].empty() && args[i].rfind("--", 0) != 0;
}

// "KIND,KIND,...": one to four distinct pet kind names; the error's text when not.
std::string ParsePetKinds(const std::string& text, std::vector<int>& out) {
    out.clear();
    std::size_t from = 0;
    // The comparison includes the end of the text, so the empty name after a trailing comma is
    // looked up too and not silently dropped. For "A,B" the start moves from 0 to 2 to 4, which is
    // past the size 3 and ends the loop.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string name = text.substr(from, comma - from);
        const std::optional<int> kind = PetOwnership::KindFromName(name);
        if (!kind) return "--own-pets: \"" + name + "\" is not a pet kind";
        if (std::find(out.begin(), out.end(), *kind) != out.end()) return "--own-pets: " + name + " is named twice";
        out.push_back(*kind);
        from = comma + 1;
    }
    // Counted after the loop, so an unknown or repeated name is reported before a list that is too
    // long.
    if (out.size() > static_cast<std::size_t>(PetManager::maxSetNum)) return "--own-pets takes at most four kinds";
    return {};
}

}  // namespace

void OwnPetsFromFlag(rt::Scene& scene, const std::vector<int>& kinds) {
    PetManager* pets = rt::findComponent<PetManager>(scene, "GameManager", true);
    if (!pets) {
        rt::Log::warning("[GameFlags] --own-pets: no PetManager on \"GameManager\"");
        return;
    }
    // All kinds are granted before the manager checks what is owned, so that one check covers the
    // whole list; the slots are filled after it. A kind's place in the list is its slot.
    for (int kind : kinds) PetOwnership::Grant(kind);
    pets->CheckAndSetHavePet();
    for (std::size_t slot = 0; slot < kinds.size(); ++slot) {
        pets->SetPet(kinds[slot], static_cast<int>(slot));
        rt::Log::info("[GameFlags] --own-pets: set " + std::string(PetManager::KindName(kinds[slot])) + " in slot " +
                      std::to_string(slot));
    }
}

void StartBuffFromFlag(rt::Scene& scene, int kind) {
    DurationSystem* buffs = rt::findComponent<DurationSystem>(scene, "GameManager", true);
    if (!buffs) {
        rt::Log::warning("[GameFlags] --start-buff: no DurationSystem on \"GameManager\"");
        return;
    }
    // The cast checks nothing: the caller must pass a kind that takeGameFlags has accepted.
    buffs->SetValueAndCheckDuration(static_cast<DurationSystem::CheckType>(kind));
    rt::Log::info("[GameFlags] --start-buff: started " + std::string(DurationSystem::TypeName(kind)));
}

void EnterDemonRealmFromFlag(rt::Scene& scene, int boss) {
    StageManager* stage = rt::findComponent<StageManager>(scene, "GameManager", true);
    if (!stage || !RealTowerWeaponDrop::ValidBoss(boss)) {
        rt::Log::warning("[GameFlags] --demon-encounter: no StageManager on \"GameManager\"");
        return;
    }
    // Set ahead of ChangeStage, so the boss is already known while the stage changes.
    DemonGateManager::EncounterBoss = boss;
    // The last value is the difficulty: boss 0 gives 6 and boss 2 gives 8.
    const StageManager::OtherWorld realm{static_cast<int>(StageManager::OtherWorldType::OtherWorld9), 1, boss + 6};
    stage->SetOtherInfo(realm);
    stage->ChangeStage(realm);
    rt::Log::info("[GameFlags] --demon-encounter: demon boss " + std::to_string(boss));
}

void ApplyLanguageFlag(std::string_view code) {
    rt::SaveScope scope;  // the code, its older records and the chosen mark are one commit
    Settings::SetLanguage(code);
    // The setting's default is Korean, which it does not write; the start-up rule needs it stored.
    if (!rt::SecurePrefs::hasKey(Settings::LanguageKey)) rt::SecurePrefs::setString(Settings::LanguageKey, code);
    // Written on every call, unlike the line before it, which fills in the setting's key only when
    // SetLanguage has left it absent.
    rt::PlayerPrefs::setString(Settings::LegacyLanguageCodeKey, code);
    rt::SecurePrefs::setInt(LocalizationManager::kLanguageChosenKey, 1);
    rt::Log::info("[GameFlags] --language: the display language is " + std::string(code));
}

void ApplyPlayerLevelFlag(int level) {
    rt::SaveScope scope;
    rt::SecurePrefs::setInt(PlayerInfo::PlayerLevelKey, level);
    rt::Log::info("[GameFlags] --player-level: the stored player level is " + std::to_string(level));
}

// The text is kept by hand, so a new flag needs an entry here as well as a branch in
// takeGameFlags.
const char* gameFlagsHelp() {
    return "                 [--state-digest FILE] [--start-buff KIND] [--language CODE]\n"
           "                 [--own-pets KIND[,KIND...]] [--player-level N] [--server-time ISO-TIME]\n"
           "                 [--demon-encounter BOSS] [--fire-drill] [--skip-intro] [--intro-only]\n";
}

// Goes through the arguments once; a flag with a value moves the index past it, and anything
// unknown goes to the rest in its order. When a flag is repeated the last one wins. An error
// returns at once, before args is replaced and after earlier unknown arguments have been moved out
// of it, so the caller must check ok() before using args again.
GameFlagsResult takeGameFlags(std::vector<std::string>& args) {
    GameFlagsResult r;
    std::vector<std::string> rest;
    rest.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--state-digest") {
            if (!IsValue(args, i + 1)) {
                r.error = "--state-digest needs a file";
                return r;
            }
            r.flags.stateDigest = args[++i];
        } else if (args[i] == "--start-buff") {
            // Starts outside the valid range on purpose. For a number too large for an int,
            // from_chars leaves the variable alone yet still reads to the end, so the -1 that
            // remains is what gets it refused.
            int kind = -1;
            const std::string* value = IsValue(args, i + 1) ? &args[i + 1] : nullptr;
            const char* end = value ? value->data() + value->size() : nullptr;
            // The whole text must be used up: "12x" stops at the x and fails.
            const bool parsed = value && std::from_chars(value->data(), end, kind).ptr == end;
            if (!parsed || kind < 0 || kind > kMaxStartBuff) {
                r.error = "--start-buff needs a buff kind from 0 to 13";
                return r;
            }
            r.flags.startBuff = kind;
            ++i;
        } else if (args[i] == "--language") {
            // The match is exact, so "zh-cn" is refused.
            const bool known = IsValue(args, i + 1) && std::find(std::begin(kLanguageCodes), std::end(kLanguageCodes),
                                                                  args[i + 1]) != std::end(kLanguageCodes);
            if (!known) {
                r.error = "--language needs one of the codes ko, en, ja, zh-CN, zh-TW, vi, ru, fr, es";
                return r;
            }
            r.flags.language = args[++i];
        } else if (args[i] == "--own-pets") {
            if (!IsValue(args, i + 1)) {
                r.error = "--own-pets needs pet kinds, such as TornadoFairy,LittleRudolph";
                return r;
            }
            // The index moves on before the parse, and the parse clears the list first, so a
            // second --own-pets replaces the first one's kinds instead of adding to them.
            const std::string problem = ParsePetKinds(args[++i], r.flags.ownPets);
            if (!problem.empty()) {
                r.error = problem;
                return r;
            }
        } else if (args[i] == "--server-time") {
            if (!IsValue(args, i + 1) || !rt::DateTime::parse(args[i + 1])) {
                r.error = "--server-time needs a date and time with a zone, such as 2025-12-25T03:00:00Z";
                return r;
            }
            // The parse above serves as a check; what is kept is the text, so whoever uses it has
            // to parse it again.
            r.flags.serverTime = args[++i];
        } else if (args[i] == "--demon-encounter") {
            int boss = -1;
            const std::string* value = IsValue(args, i + 1) ? &args[i + 1] : nullptr;
            const char* end = value ? value->data() + value->size() : nullptr;
            const bool parsed = value && std::from_chars(value->data(), end, boss).ptr == end;
            if (!parsed || !RealTowerWeaponDrop::ValidBoss(boss)) {
                r.error = "--demon-encounter needs a demon boss from 0 to 2";
                return r;
            }
            r.flags.demonEncounter = boss;
            ++i;
        } else if (args[i] == "--player-level") {
            // Zero lies below the lowest level, so a number too large for an int, which leaves it
            // unchanged, fails the range check.
            int level = 0;
            const std::string* value = IsValue(args, i + 1) ? &args[i + 1] : nullptr;
            const char* end = value ? value->data() + value->size() : nullptr;
            const bool parsed = value && std::from_chars(value->data(), end, level).ptr == end;
            if (!parsed || level < kMinPlayerLevel || level > PlayerInfo::maxLevel) {
                r.error = "--player-level needs a level from 1 to " + std::to_string(PlayerInfo::maxLevel);
                return r;
            }
            r.flags.playerLevel = level;
            ++i;
        } else if (args[i] == "--fire-drill") {
            r.flags.fireDrill = true;
        } else if (args[i] == "--skip-intro") {
            r.flags.skipIntro = true;
        } else if (args[i] == "--intro-only") {
            r.flags.introOnly = true;
        } else {
            rest.push_back(std::move(args[i]));
        }
    }
    // Reached when every flag was fine; from here on args holds just what the runtime is to read.
    args = std::move(rest);
    return r;
}

}  // namespace game
