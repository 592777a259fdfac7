// Rooms of a floor are keyed by their grid cell; tables of rooms keep this order (x, then y),
// so walking them never depends on hashing.
#pragma once

#include "platform/core/math.h"

namespace game {

struct RoomKeyLess {
    bool operator()(rt::Vec2i a, rt::Vec2i b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

}  // namespace game
