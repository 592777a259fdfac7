// The short streak of colour that flies from a struck monster to the player when a hit steals
// health or mana.
//
// Still partial: Fire only records the streak it was asked for (how many, from where, in which
// colour); no streak is drawn yet.
#pragma once

#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace rt {
class Transform;
}

namespace game {

class LifestealStreak {
public:
    // A streak of that colour from the point to `toTf`.
    static void Fire(float from_x, float from_y, float /*from_z*/, const rt::Transform* /*toTf*/, float col_r,
                     float col_g, float col_b, float col_a) {
        lastFrom = {from_x, from_y};
        lastColor = {col_r, col_g, col_b, col_a};
        ++fireCount;
    }

    static inline int fireCount = 0;
    static inline rt::Vec2 lastFrom{};
    static inline rt::Color lastColor{};

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("LifestealStreak", rt::StaticSpan::Scene, fireCount, lastFrom, lastColor);
};

}  // namespace game
