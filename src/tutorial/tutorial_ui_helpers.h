// Questions about the open screens that the tutorial and gameplay ask.
//
// Still partial: no game menu exists yet, so none is ever open.
#pragma once

namespace game {

class TutorialUIHelpers {
public:
    // True while the menu hub, the portal panel, a shop, the goddess, quest, slime, storage or
    // upgrade panel is open.
    static bool IsAnyGameMenuOpen() { return false; }
};

}  // namespace game
