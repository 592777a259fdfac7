// The dark merchant's shop, a panel over the play screen.
//
// Still partial: only the panel ("Canvas"/"DarkShopPanel", built by BuildDarkShopPanel, closed)
// with its two currency texts, the open flags and opening and closing exist; the goods, buying,
// the sell selection, the item popup and the navigator are not built yet, so itemDetailPopupOn
// and selectedModeOn stay false.
//
// Widget names (paths from "Canvas"):
//   DarkShopPanel/Panel/PopupShop/Status/StatusGold/Text, .../StatusZirl/Text
#pragma once

#include "platform/core/component.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class DarkShopUI : public rt::Component {
public:
    static constexpr const char* kPanelPath = "Canvas/DarkShopPanel";

    // Shows (on) or hides the shop's panel; closing ends a sell selection.
    void SetShopPanel(bool on);

    bool panelOn = false;
    bool itemDetailPopupOn = false;
    bool selectedModeOn = false;
};

// Creates the closed shop panel below `canvas` (objects that exist already are reused).
void BuildDarkShopPanel(rt::GameObject& canvas);

}  // namespace game
