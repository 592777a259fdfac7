// The hyper-armour overlay of a character model (shown while the player cannot be hurt).
//
// Still partial: only the on/off state and the tutorial event exist; the overlay sprite is not
// built yet.
#pragma once

#include "platform/core/component.h"
#include "tutorial/tutorial_manager.h"

namespace game {

class HyperArmorHelper : public rt::Component {
public:
    // Shows or hides the overlay; nothing when the state does not change. Turning it on for the
    // player raises the tutorial event HyperArmorEntered.
    void SetHyperArmor(bool on) {
        if (on == hyperArmorOn) return;
        hyperArmorOn = on;
        if (on && forPlayer) TutorialManager::Raise(TutorialEvent::HyperArmorEntered);
    }
    bool GetHyperArmor() const { return hyperArmorOn; }

    bool forPlayer = true;
    bool hyperArmorOn = false;
};

}  // namespace game
