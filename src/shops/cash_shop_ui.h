// The Zirl shop screen, shown as the menu's shop tab.
//
// Still partial: only opening and closing exist. Open shows the screen's root, the plain panel
// "Canvas"/"OptionPanel"/"CashShopPanel" built with the menu (nothing when it is missing), and
// Close hides it and shows the menu's tab row "TabMenu" again; the shop's pages, purchases,
// popups, safe-area padding and navigator are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class CashShopUI : public rt::Component {
public:
    static constexpr const char* kRootPath = "Canvas/OptionPanel/CashShopPanel";

    void awake() override;

    // Opens the screen; nothing when its root is missing.
    void Open();
    // Closes the screen and shows the menu's tab row again.
    void Close();
    // The screen is visible.
    bool IsOpen() const;
    // The pet information and potion pack information popups (flags only: not built yet).
    void SetPetInfoPopupPanel(bool on) { petInfoPopupOn = on; }
    void SetStartPotionPackPopupPanel(bool on) { startPotionPackPopupOn = on; }
    bool petInfoPopupOn = false;
    bool startPotionPackPopupOn = false;

private:
    rt::GameObject* Root();

    rt::Ref<rt::GameObject> root;
};

}  // namespace game
