// The controller settings screen.
//
// Still partial: the screen is not built yet; only the pick-up panel's placement setting exists,
// and it stays off (the panel is shown at its lower place). Its widget "ControllerSettingPanel"
// exists only as the closed container of the key popup (BuildKeySettingPopup, key_changer.h).
#pragma once


namespace game {

class ControllerSettingUI {
public:
    // True when the item pick-up panel is shown at the top of the screen.
    static inline bool getItemTopView = false;
};

}  // namespace game
