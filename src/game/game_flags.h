// The game's own command-line flags. They are taken out of the argument list before the
// runtime reads the rest (its flags are listed in platform/app/options.h).
//
//   --state-digest FILE   write a digest of the game state every 60 frames to FILE once the
//                         run ends (see game/state_digest.h)
#pragma once

#include <string>
#include <vector>

namespace game {

struct GameFlags {
    std::string stateDigest;  // empty: no digest
};

struct GameFlagsResult {
    GameFlags flags;
    std::string error;  // empty when the flags were fine
    bool ok() const { return error.empty(); }
};

// Removes the game's flags and their values from `args`; the other arguments keep their order.
GameFlagsResult takeGameFlags(std::vector<std::string>& args);

// The usage line of the game's flags, printed by --help after the runtime's.
const char* gameFlagsHelp();

}  // namespace game
