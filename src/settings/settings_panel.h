// The settings panel opened from the menu's settings tab.
//
// Still partial: only the open flag, the close request and the one-instance handle exist; the
// panel, its pages and its options are not built yet, so it stays closed until something sets
// isOpen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class SettingsPanel : public rt::Component {
public:
    // The panel made last, while it exists.
    static SettingsPanel* Instance() { return instance_.get(); }
    void awake() override { instance_ = rt::Ref<SettingsPanel>(this); }

    // Closes the panel as its own back button does.
    void RequestCloseFromInput() { isOpen = false; }

    bool isOpen = false;

private:
    // Reads empty once the panel is destroyed, so a reload needs no reset.
    static inline rt::Ref<SettingsPanel> instance_{};
};

}  // namespace game
