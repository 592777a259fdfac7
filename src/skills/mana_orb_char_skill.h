// The support orb that circles the player (SupportOrb character skill).
//
// Still partial: only switching it on and off and its target offset exist; the orb's movement,
// its position changes, its attack loop and its missiles are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class ManaOrbCharSkill : public rt::Component {
public:
    // The offset from the player that the orb moves to.
    void SetAroundPos(float x, float y, float /*z*/) { aroundPos = {x, y}; }
    // On: binds the orb to "Player" and starts it; off: stops it.
    void SetManaOrbCharSkill(bool on) { orbOn = on; }

    rt::Vec2 aroundPos{};
    bool orbOn = false;
};

}  // namespace game
