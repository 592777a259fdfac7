// The element of a hit the player deals.
#pragma once

namespace game {

enum class PlayerDamageElement : int {
    None = 0,
    Normal = 1,
    Fire = 2,
};

}  // namespace game
