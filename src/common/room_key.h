// Rooms of a floor are keyed by their grid cell. Tables of rooms that are walked keep the order
// of RoomKeyLess (x, then y), so walking them never depends on hashing; tables only looked up
// may hash the cell with RoomKeyHash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/core/math.h"

namespace game {

struct RoomKeyLess {
    bool operator()(rt::Vec2i a, rt::Vec2i b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

struct RoomKeyHash {
    std::size_t operator()(rt::Vec2i p) const noexcept {
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
                                          static_cast<std::uint32_t>(p.y));
    }
};

}  // namespace game
