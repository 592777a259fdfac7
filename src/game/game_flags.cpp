#include "game/game_flags.h"

#include <charconv>

#include "platform/core/find_component.h"
#include "platform/core/log.h"
#include "player/duration_system.h"

namespace game {

namespace {

// The highest kind --start-buff takes: the kinds from Bloodlust on are not started by a call.
constexpr int kMaxStartBuff = 13;

bool IsValue(const std::vector<std::string>& args, std::size_t i) {
    return i < args.size() && !args[i].empty() && args[i].rfind("--", 0) != 0;
}

}  // namespace

void StartBuffFromFlag(rt::Scene& scene, int kind) {
    DurationSystem* buffs = rt::findComponent<DurationSystem>(scene, "GameManager", true);
    if (!buffs) {
        rt::Log::warning("[GameFlags] --start-buff: no DurationSystem on \"GameManager\"");
        return;
    }
    buffs->SetValueAndCheckDuration(static_cast<DurationSystem::CheckType>(kind));
    rt::Log::info("[GameFlags] --start-buff: started " + std::string(DurationSystem::TypeName(kind)));
}

const char* gameFlagsHelp() { return "                 [--state-digest FILE] [--start-buff KIND]\n"; }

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
            int kind = -1;
            const std::string* value = IsValue(args, i + 1) ? &args[i + 1] : nullptr;
            const char* end = value ? value->data() + value->size() : nullptr;
            const bool parsed = value && std::from_chars(value->data(), end, kind).ptr == end;
            if (!parsed || kind < 0 || kind > kMaxStartBuff) {
                r.error = "--start-buff needs a buff kind from 0 to 13";
                return r;
            }
            r.flags.startBuff = kind;
            ++i;
        } else {
            rest.push_back(std::move(args[i]));
        }
    }
    args = std::move(rest);
    return r;
}

}  // namespace game
