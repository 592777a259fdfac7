// The death panel.
//
// Still partial: only the component type (PlayerInfo finds and caches it) and the panel's open
// flag exist; SetDeathPanelOn records it and, on opening, ends the weapon skills' live copies
// and cooldowns (SkillManager::DisableSkills on "GameManager"); time is not stopped and nothing
// is shown. The panel, its revival choices and its texts are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class PlayerDeath : public rt::Component {
public:
    // Opens or closes the death panel.
    void SetDeathPanelOn(bool on);

    bool deathPanelOn = false;
    int openCount = 0;
};

}  // namespace game
