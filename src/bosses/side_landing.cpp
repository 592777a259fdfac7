#include "bosses/side_landing.h"

#include "platform/data/random.h"

namespace game {

std::optional<SideLanding> ChooseSideLanding(rt::Vec2 target, int preferred, const std::array<bool, 2>& free) {
    int side = preferred == 1 ? 1 : 0;
    if (!free[static_cast<std::size_t>(side)]) {
        side = 1 - side;
        if (!free[static_cast<std::size_t>(side)]) return std::nullopt;
    }
    SideLanding l;
    l.side = side;
    // The right side's draw spans 3..3: drawn all the same, so both sides take two draws.
    const float v = side == 1 ? rt::Random::range(3.0f, 3.0f) : rt::Random::range(2.0f, 3.0f);
    const float u = rt::Random::range(-0.5f, 0.5f);
    l.point = side == 1 ? rt::Vec2{target.x + v, target.y + u} : rt::Vec2{target.x - v, target.y - u};
    return l;
}

}  // namespace game
