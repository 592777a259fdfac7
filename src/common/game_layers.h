// The physics layers the game puts its bodies on. Everything else stays on the default layer 0;
// every pair of layers touches, so the layers only matter to queries that filter by them (the
// rapid flame's wall cast skips the player's layer and the monsters').
#pragma once

namespace game {

// Reserved for monster bodies (the monsters keep theirs on layer 0 for now; the wall cast
// tells them by their tag).
inline constexpr int kMonsterLayer = 8;
// The player's root (its solid body).
inline constexpr int kPlayerLayer = 9;

}  // namespace game
