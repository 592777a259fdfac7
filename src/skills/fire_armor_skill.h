// The fire armour aura around the player (the FireArmor equipment option).
//
// Still partial: SetFireArmor only marks the aura running and UnsetFireArmor hides it; the
// aura's damage routine and hit box are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class FireArmorSkill : public rt::Component {
public:
    // Restarts the aura's damage routine for the armour level.
    void SetFireArmor(int lv) {
        armorLevel = lv;
        auraOn = true;
    }
    // Ends the aura's routine and hides the aura object.
    void UnsetFireArmor() {
        auraOn = false;
        gameObject().setActive(false);
    }

    int armorLevel = 0;
    bool auraOn = false;
};

}  // namespace game
