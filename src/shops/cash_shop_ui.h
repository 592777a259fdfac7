// The Zirl shop screen, shown as the menu's shop tab.
//
// Open shows the screen's root, the plain panel "Canvas"/"OptionPanel"/"CashShopPanel" built with
// the menu (nothing when it is missing), and the automatic-potion button; Close hides it and
// shows the menu's tab row "TabMenu" again. The screen's own tab bar "TabMenu" (under its title)
// holds the automatic-potion button "AutoPotionIcon", a potion picture that opens the
// automatic-potion settings (AutoUsePotionUI::SetAutoUsePotionPanelOn(true)); both are built when
// the scene lacks them, and the button's click listeners are replaced by that one.
//
// Still partial: the shop's tabs, pages, popups, safe-area padding and navigator are not built
// yet; the deal rotation and the purchases (InAppPurchaseManager) are.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shops/daily_shop_rotation.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class CashShopUI : public rt::Component {
public:
    static constexpr const char* kRootPath = "Canvas/OptionPanel/CashShopPanel";
    static constexpr const char* kTabBarName = "TabMenu";
    static constexpr const char* kAutoPotionIconName = "AutoPotionIcon";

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

    // The deal rotation, made at the first use from the shipped catalogue and the host's
    // ServerTimeManager; each opening clears its cache.
    DailyShopRotation* GetRotation();
    // After a purchase or an unlock (the deal pages are not built yet: only counted).
    void RefreshAfterPurchase() { ++refreshCount; }
    int refreshCount = 0;

    // The automatic-potion button, once the references are resolved.
    rt::Ref<rt::GameObject> autoPotionIconTr;

private:
    rt::GameObject* Root();
    // Finds (building when missing) the tab bar and the automatic-potion button and binds the
    // button; once, and only when the root exists.
    void ResolveReferences();

    rt::Ref<rt::GameObject> root;

public:
    // Made by GetRotation (tests put one of their own catalogue here first).
    std::unique_ptr<DailyShopRotation> rotation;
};

}  // namespace game
