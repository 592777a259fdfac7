// The game's own command-line flags. They are taken out of the argument list before the
// runtime reads the rest (its flags are listed in platform/app/options.h).
//
//   --state-digest FILE   write a digest of the game state every 60 frames to FILE once the
//                         run ends (see game/state_digest.h)
//   --start-buff KIND     start the timed buff of that kind (0..13, DurationSystem::CheckType)
//                         after the first frame, as if its potion or source had started it; the
//                         restart check of the stored buff starts runs the game with it
//   --own-pets KIND[,KIND...]
//                         marks those pet kinds owned (PetManager::PetType names, at most four,
//                         no repeats) and sets them into the slots 0, 1, ... after the first
//                         frame, for headless scenes with pets
#pragma once

#include <string>
#include <vector>

namespace rt {
class Scene;
}

namespace game {

struct GameFlags {
    std::string stateDigest;  // empty: no digest
    int startBuff = -1;       // -1: none
    std::vector<int> ownPets;  // pet kinds, in slot order
};

struct GameFlagsResult {
    GameFlags flags;
    std::string error;  // empty when the flags were fine
    bool ok() const { return error.empty(); }
};

// Removes the game's flags and their values from `args`; the other arguments keep their order.
GameFlagsResult takeGameFlags(std::vector<std::string>& args);

// What --start-buff does: the scene's DurationSystem on "GameManager" starts that buff kind.
void StartBuffFromFlag(rt::Scene& scene, int kind);

// What --own-pets does: each kind is marked owned and set into the next slot.
void OwnPetsFromFlag(rt::Scene& scene, const std::vector<int>& kinds);

// The usage line of the game's flags, printed by --help after the runtime's.
const char* gameFlagsHelp();

}  // namespace game
