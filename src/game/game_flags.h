// The game's own command-line flags. They are taken out of the argument list before the
// runtime reads the rest (its flags are listed in platform/app/options.h).
//
//   --state-digest FILE   write a digest of the game state every 60 frames to FILE once the
//                         run ends (see game/state_digest.h)
//   --start-buff KIND     start the timed buff of that kind (0..13, DurationSystem::CheckType)
//                         after the first frame, as if its potion or source had started it; the
//                         restart check of the stored buff starts runs the game with it
//   --language CODE       store CODE (ko, en, ja, zh-CN, zh-TW, vi, ru, fr, es) as the chosen
//                         display language before the scene is built, as a pick on the language
//                         panel would, so this and every later start show that language
//   --own-pets KIND[,KIND...]
//                         marks those pet kinds owned (PetManager::PetType names, at most four,
//                         no repeats) and sets them into the slots 0, 1, ... after the first
//                         frame, for headless scenes with pets
//   --player-level N      a test preparation: stores N (1..600) as the player's level before the
//                         scene is built, so this and later starts on the data folder play a
//                         player of that level (its health and strike power); the experience
//                         stored is kept
//   --demon-encounter BOSS
//                         a test preparation: after the first frame a demon-realm encounter with
//                         demon boss BOSS (0..2) runs and the stage changes to other world 9 at
//                         difficulty BOSS + 6, built as the demon realm
//   --fire-drill          a test preparation: after the first frame the third demon boss's fire
//                         orbs, crystals and binds are thrown at the player every 3 s (see
//                         game/fire_drill.h)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Scene;
}

namespace game {

struct GameFlags {
    std::string stateDigest;  // empty: no digest
    int startBuff = -1;       // -1: none
    std::string language;     // empty: the stored or device language
    std::vector<int> ownPets;  // pet kinds, in slot order
    int playerLevel = 0;       // 0: the stored level
    std::string serverTime;    // empty: the time service answers with the machine's clock
    int demonEncounter = -1;   // -1: none
    bool fireDrill = false;    // the fire projectiles' drill runs (a test preparation)
    bool skipIntro = false;    // the start opens no welcome window (scripted runs of other parts)
    bool introOnly = false;    // the welcome window opens, but no first run follows (the golden demo)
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

// What --language does: stores the code as the chosen language (the setting with its older
// records, and the chosen mark that keeps a Korean choice on a device in another language), in
// one commit. Needs the data folder bound; the code must be one of the nine.
void ApplyLanguageFlag(std::string_view code);
// What --player-level does: stores the level in one commit. Needs the data folder bound; the
// level must be in 1..PlayerInfo::maxLevel.
void ApplyPlayerLevelFlag(int level);
// What --demon-encounter does: the encounter's boss is set and the stage changes to other world
// 9 at the boss's mythic difficulty.
void EnterDemonRealmFromFlag(rt::Scene& scene, int boss);
// What --own-pets does: each kind is marked owned and set into the next slot.
void OwnPetsFromFlag(rt::Scene& scene, const std::vector<int>& kinds);

// The usage line of the game's flags, printed by --help after the runtime's.
const char* gameFlagsHelp();

}  // namespace game
