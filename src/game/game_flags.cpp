#include "game/game_flags.h"

namespace game {

const char* gameFlagsHelp() { return "                 [--state-digest FILE]\n"; }

GameFlagsResult takeGameFlags(std::vector<std::string>& args) {
    GameFlagsResult r;
    std::vector<std::string> rest;
    rest.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--state-digest") {
            rest.push_back(std::move(args[i]));
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty()) {
            r.error = "--state-digest needs a file";
            return r;
        }
        r.flags.stateDigest = args[++i];
    }
    args = std::move(rest);
    return r;
}

}  // namespace game
