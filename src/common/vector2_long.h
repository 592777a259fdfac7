// A plain pair of signed 64-bit values (for example the lowest and highest value of a range).
#pragma once

#include <cstdint>

namespace game {

class Vector2Long {
public:
    Vector2Long() = default;
    Vector2Long(std::int64_t xx, std::int64_t yy) : x(xx), y(yy) {}

    std::int64_t x = 0;
    std::int64_t y = 0;
};

}  // namespace game
