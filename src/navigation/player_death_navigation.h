// The death panel's keyboard and pad cursor (see panel_navigation.h), one component on
// "GameManager" beside PlayerDeath and PortalUI. The router calls HandleNavigation once per frame
// while the death panel shows and no panel above it (the portal panel among them) is open, and
// leaves a consumed confirm or cancel alone. The navigator takes the panel over by itself when it
// finds it open and lets go when it finds it closed.
//
// A highlight frame "PlayerDeathNavCursor" stands on one target of the open part, looked at in
// this order each frame: the run's drop popup ("PastDropInfoPopup": its retry and close buttons),
// the potion revival popup, the free revival popup ("UseBt", "CancelBt"), else the death popup
// ("ItemBox", "AdsBox", "RetryBt", "SelectTowerBt"; only buttons that take a tap count). A
// direction picks the nearest target ahead by world position (along plus twice across).
//
// The death popup starts on "RetryBt", or on "SelectTowerBt" where no retry is possible (inside
// an other world). Confirm presses the target as a tap would; cancel opens the portal panel in
// tower-select mode and hides this cursor, which comes back on "SelectTowerBt" once the portal
// panel closes. A revival popup starts on "UseBt" (another target when it takes no tap, no cursor
// when there is none); its cancel closes it and the cursor returns to the death popup's target
// that opened it. The drop popup starts on its "RetryBt", whose confirm retries one floor lower
// itself, whatever handler the button carries. Confirm and cancel are always consumed. Nothing
// answers while a tutorial modal is open.
#pragma once

#include <vector>

#include "input/nav_input.h"
#include "navigation/panel_navigation.h"
#include "navigation/popup_cursor_kit.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class PlayerDeath;
class PortalUI;

class PlayerDeathNavigation : public PanelNavigation {
public:
    enum class FocusZone { None = 0, DeathMain = 1, PastDropInfo = 2, ResurrectionPopup = 3, AdsResurrectionPopup = 4 };
    static constexpr const char* kCursorName = "PlayerDeathNavCursor";

    rt::GameObject* CursorTarget() const { return highlight.Target(); }
    bool CursorShowing() const { return highlight.Showing(); }

    FocusZone currentZone = FocusZone::None;
    std::vector<rt::GameObject*> mainButtons;
    rt::Ref<rt::GameObject> mainCurrent;
    rt::Ref<rt::GameObject> preSubPopupButton;
    std::vector<rt::GameObject*> resurrButtons;
    rt::Ref<rt::GameObject> resurrCurrent;
    std::vector<rt::GameObject*> adsResurrButtons;
    rt::Ref<rt::GameObject> adsResurrCurrent;
    std::vector<rt::GameObject*> pastDropButtons;
    rt::Ref<rt::GameObject> pastDropCurrent;
    NavDirectionInput dirInput;

protected:
    void Step() override;

private:
    void EnsureRefs();
    void EnsurePaths();
    void Deactivate();

    void EnterZone(FocusZone zone);
    void RefreshMainButtons();
    static void CollectButtons(const rt::GameObject* panel, std::vector<rt::GameObject*>& out);
    rt::GameObject* PickDefaultMainButton() const;
    static rt::GameObject* PickPreferredButton(const rt::GameObject* panel, const std::vector<rt::GameObject*>& buttons,
                                               const char* name);

    void HandleDeathMain(rt::Vec2i dir, bool confirm, bool cancel);
    void HandlePopup(FocusZone zone, rt::Vec2i dir, bool confirm, bool cancel);

    void MoveCursorTo(rt::GameObject* target);
    void HideCursor() { highlight.Hide(); }
    bool PortalOpen() const;

    rt::Ref<PlayerDeath> playerDeathUI;
    rt::Ref<PortalUI> portalUI;
    bool refsInitialized = false;
    nav::PopupHighlight highlight{{}, kCursorName};
    rt::Ref<rt::GameObject> deathPopupInner;
    rt::Ref<rt::GameObject> selectTowerBtTf;
    rt::Ref<rt::GameObject> retryBtTf;
    rt::Ref<rt::GameObject> itemBoxTf;
    rt::Ref<rt::GameObject> adsBoxTf;
    rt::Ref<rt::GameObject> pastDropPopupInner;
    rt::Ref<rt::GameObject> pastRetryBtTf;
    rt::Ref<rt::GameObject> resurrectionPopupTf;
    rt::Ref<rt::GameObject> resurrectionPopupInner;
    rt::Ref<rt::GameObject> adsResurrectionPopupTf;
    rt::Ref<rt::GameObject> adsResurrectionPopupInner;
    bool pathsCached = false;
};

}  // namespace game
