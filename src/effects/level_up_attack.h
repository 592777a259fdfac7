// The shock wave around the player (level-up wave, revival blast).
//
// Still partial: SetAttack only counts the wave and hides its object again; the hit box, the
// camera shake, the push-back and the wave's damage are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class LevelUpAttack : public rt::Component {
public:
    void SetAttack() {
        ++attackCount;
        gameObject().setActive(false);
    }

    // Waves fired so far.
    int attackCount = 0;
};

}  // namespace game
