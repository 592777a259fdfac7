// The physics layers the game puts its bodies on. Everything else stays on the default layer 0;
// every pair of layers touches, so the layers only matter to queries that filter by them (the
// rapid flame's wall cast skips the monsters, their parts and the player).
#pragma once

namespace game {

// Monster roots (their solid bodies).
inline constexpr int kMonsterLayer = 8;
// The player's root (its solid body).
inline constexpr int kPlayerLayer = 9;

}  // namespace game
