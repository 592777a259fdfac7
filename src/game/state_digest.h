// A text digest of the game state, taken every `interval` frames of a run, so that two runs of
// the same input with the same seed can be compared line by line (the golden headless run).
//
// One fact a line, each line starting with its frame number:
//
//   60 position -1.2 0.4          the player's world position, rounded to 0.1 unit
//   60 health 90/90               current/maximum
//   60 mana 45/45
//   60 gold 120
//   60 zirl 0
//   60 level 1 exp 14/234         level, experience / experience of the level
//   60 bag 0 HpPotion0 30         one line per bag entry: index, item, units
//   60 buff MoveSpeedPotion 1795  one line per running timed buff: kind, seconds left
//   60 titles Novice 1 FirstStep 1 equipped None
//                                 the titles held, in table order with their stars, and the
//                                 equipped title (None without one)
//   60 pet 0 TornadoFairy         one line per occupied pet slot: slot, kind
//   60 pet-move-speed 0.45        the pets' move-speed bonus, when a slot is occupied
//   60 music Sounds/BGMs/BGM0 playing at 2.4 volume 0.26 ptime 0.0
//                                 the music source: clip (none without one), playing, paused
//                                 or stopped, position in seconds, volume, and the stage
//                                 track's position remembered while a boss track plays
//   60 light 0.38 1.00 1.00 1.00  the global light on "GlobalLight": intensity, red, green, blue
//   60 monster TowerMon0000(Clone) alive 49/49 at 38.7 34.2
//                                 one line per active monster under "Monsters": name, alive or
//                                 dead, health/maximum, position
//   60 drop GoldSet0 at 14.0 50.5 one line per drop lying in use under "Effects": item, position
//   60 active Objects/DropItem(Clone) 2
//                                 active objects up to two levels deep, by path, with how many
//                                 share that path, in scene order
//   60 sound FxObject0 ButtonSound 0.38
//                                 last, one line per sound effect played since the previous
//                                 digest (afterFrame only; at most the manager's last 64): the
//                                 pooled source, the clip (none without one) and the volume
//
// The position is rounded so that last-bit differences of floating point between machines do
// not show. A missing part of the game (no player, no bag) gives no line for it.
//
// The digest reads only the state of the scene's objects in memory, never stored files, so it
// does not depend on when a background writer finishes. Lines are collected in memory: the run
// writes them out once it is over, the main thread never waits for the disk while it plays.
#pragma once

#include <cstdint>
#include <string>

namespace rt {
class Scene;
}

namespace game {

class StateDigest {
public:
    explicit StateDigest(long long interval = 60) : interval_(interval) {}

    // Appends the digest of `scene` when `frame` is a multiple of the interval.
    void afterFrame(rt::Scene& scene, long long frame);

    // Every line appended so far, each ending in '\n'.
    const std::string& text() const { return text_; }

    // The lines of one digest of `scene` at `frame`.
    static std::string describe(rt::Scene& scene, long long frame);

    // `value` rounded to the nearest tenth, written with one decimal ("-0.1", "0.0", "12.5").
    static std::string tenths(float value);
    // A value rounded to 0.01 with two decimals ("0.45").
    static std::string hundredths(float value);

private:
    // The sound effects played since `soundsSeen_`, one line each.
    std::string sounds(rt::Scene& scene, const std::string& at);

    long long interval_;
    std::string text_;
    std::uint64_t soundsSeen_ = 0;
};

}  // namespace game
