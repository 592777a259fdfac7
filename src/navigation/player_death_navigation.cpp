/*
 * Drives the cursor of the death panel and of the three popups that can open over it. Each frame
 * the step refreshes its references, leaves early when the panel is closed or the portal panel
 * covers it, then works out from the live UI state which popup is open and switches zone to match.
 * The zone's handler rebuilds its button list, repairs a lost selection and only then applies
 * direction, confirm or cancel. The selection in the main zone survives while a popup is open,
 * which is what lets a revival popup return to its opener.
 */
#include "navigation/player_death_navigation.h"

#include "dungeon/portal_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "player/player_death.h"

namespace game {

// ------------------------------------------------------------------ references

void PlayerDeathNavigation::EnsureRefs() {
    // A lookup is repeated only while its reference is empty, so a component that appears later is
    // picked up on a later frame.
    if (!playerDeathUI) playerDeathUI = gameObject().getComponent<PlayerDeath>();
    if (!portalUI) portalUI = gameObject().getComponent<PortalUI>();
    highlight.Ensure(gameObject());
    refsInitialized = true;
}

// Until the canvas and its DeathPanel exist this returns without setting pathsCached, so the
// search runs again next frame. Once the panel is found the results are final: a child absent at
// that moment stays null, and the code that uses it has to cope with null.
void PlayerDeathNavigation::EnsurePaths() {
    if (pathsCached) return;
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* panel = canvas ? canvas->find("DeathPanel") : nullptr;
    if (!panel) return;
    deathPopupInner = panel->find("DeathPopup/Popup");
    rt::GameObject* inner = deathPopupInner.get();
    selectTowerBtTf = inner ? inner->find("SelectTowerBt") : nullptr;
    retryBtTf = inner ? inner->find("RetryBt") : nullptr;
    itemBoxTf = inner ? inner->find("ItemBox") : nullptr;
    adsBoxTf = inner ? inner->find("AdsBox") : nullptr;
    pastDropPopupInner = panel->find("PastDropInfoPopup/Popup");
    pastRetryBtTf = panel->find("PastDropInfoPopup/Popup/RetryBt");
    resurrectionPopupTf = panel->find("ResurrectionPopup");
    resurrectionPopupInner = panel->find("ResurrectionPopup/Popup");
    adsResurrectionPopupTf = panel->find("AdsResurrectionPopup");
    adsResurrectionPopupInner = panel->find("AdsResurrectionPopup/Popup");
    pathsCached = true;
}

bool PlayerDeathNavigation::PortalOpen() const {
    const PortalUI* portal = portalUI.get();
    return portal && portal->panelOn;
}

// Also runs on every step while the death panel is closed, so it must stay harmless when repeated.
// Clearing active makes the next opening start afresh in the main zone.
void PlayerDeathNavigation::Deactivate() {
    active = false;
    HideCursor();
    preSubPopupButton.reset();
    currentZone = FocusZone::None;
}

// ------------------------------------------------------------------ each frame

void PlayerDeathNavigation::Step() {
    EnsureRefs();
    EnsurePaths();
    PlayerDeath* death = playerDeathUI.get();
    if (!death) return;
    if (!death->deathPanelOn) {
        Deactivate();
        return;
    }
    // The portal panel opened over the death panel has the keys; this cursor only hides.
    if (PortalOpen()) {
        // Zone, selection and active are left untouched, so the cursor resumes on the same button
        // when the portal closes.
        HideCursor();
        return;
    }
    if (!active) {
        active = true;
        EnterZone(FocusZone::DeathMain);
    }
    const rt::Vec2i dir = dirInput.GetDirection();
    const bool confirm = nav::PopupConfirmPressed();
    const bool cancel = nav::PopupCancelPressed();

    // The order decides which popup gets the input if several are up: past drops, then
    // resurrection, then the ads one. The first is judged by a flag of the death component, the
    // other two by whether their objects are shown.
    FocusZone popup = FocusZone::None;
    if (death->pastDropInfoPopupOn) popup = FocusZone::PastDropInfo;
    else if (nav::IsShown(resurrectionPopupTf.get())) popup = FocusZone::ResurrectionPopup;
    else if (nav::IsShown(adsResurrectionPopupTf.get())) popup = FocusZone::AdsResurrectionPopup;
    if (popup != FocusZone::None) {
        // Entering only on a change keeps the player's selection; entering every frame would reset
        // it to the preferred button.
        if (currentZone != popup) EnterZone(popup);
        HandlePopup(popup, dir, confirm, cancel);
        return;
    }
    if (currentZone == FocusZone::ResurrectionPopup || currentZone == FocusZone::AdsResurrectionPopup) {
        // Back from a revival popup: to the target that opened it.
        currentZone = FocusZone::DeathMain;
        RefreshMainButtons();
        rt::GameObject* back = preSubPopupButton.get();
        // If the opener was RetryBt and it is still listed and shown, the cursor returns to it; if
        // it has gone, the default pick replaces it. The list is refreshed first because both
        // outcomes are checked against it.
        mainCurrent = nav::Listed(mainButtons, back) && nav::IsShown(back) ? back : PickDefaultMainButton();
        if (mainCurrent) MoveCursorTo(mainCurrent.get());
        preSubPopupButton.reset();
    } else if (currentZone != FocusZone::DeathMain) {
        EnterZone(FocusZone::DeathMain);
    }
    HandleDeathMain(dir, confirm, cancel);
}

// Collects the zone's buttons before picking one, because the pick is made from that list. A zone
// without any usable button hides the cursor but still becomes current.
void PlayerDeathNavigation::EnterZone(FocusZone zone) {
    currentZone = zone;
    rt::GameObject* target = nullptr;
    switch (zone) {
    case FocusZone::DeathMain:
        RefreshMainButtons();
        mainCurrent = PickDefaultMainButton();
        target = mainCurrent.get();
        break;
    case FocusZone::PastDropInfo:
        CollectButtons(pastDropPopupInner.get(), pastDropButtons);
        pastDropCurrent = PickPreferredButton(pastDropPopupInner.get(), pastDropButtons, "RetryBt");
        target = pastDropCurrent.get();
        break;
    case FocusZone::ResurrectionPopup:
        // Remembers the main zone's selection as the opener; popup moves never change mainCurrent,
        // so it still holds that button here.
        preSubPopupButton = mainCurrent.get();
        CollectButtons(resurrectionPopupInner.get(), resurrButtons);
        resurrCurrent = PickPreferredButton(resurrectionPopupInner.get(), resurrButtons, "UseBt");
        target = resurrCurrent.get();
        break;
    case FocusZone::AdsResurrectionPopup:
        preSubPopupButton = mainCurrent.get();
        CollectButtons(adsResurrectionPopupInner.get(), adsResurrButtons);
        adsResurrCurrent = PickPreferredButton(adsResurrectionPopupInner.get(), adsResurrButtons, "UseBt");
        target = adsResurrCurrent.get();
        break;
    case FocusZone::None: break;
    }
    if (target) MoveCursorTo(target);
    else HideCursor();
}

// ------------------------------------------------------------------ gathering

void PlayerDeathNavigation::RefreshMainButtons() {
    mainButtons.clear();
    if (const rt::GameObject* inner = deathPopupInner.get())
        for (rt::GameObject* child : inner->children())
            if (nav::HasUsableButton(child)) mainButtons.push_back(child);
}

// The output holds plain pointers, so it is rebuilt before every use instead of being trusted
// across frames. The child named ScreenDimmed is left out even if it carries a usable button, so
// the cursor cannot land on it.
void PlayerDeathNavigation::CollectButtons(const rt::GameObject* panel, std::vector<rt::GameObject*>& out) {
    out.clear();
    if (!panel) return;
    for (rt::GameObject* child : panel->children())
        if (child && child->name() != "ScreenDimmed" && nav::HasUsableButton(child)) out.push_back(child);
}

// Works on mainButtons as last refreshed, so refresh first. With SelectTowerBt and RetryBt both
// listed it gives RetryBt; with RetryBt unusable, SelectTowerBt; with neither, the first entry, or
// null for an empty list.
rt::GameObject* PlayerDeathNavigation::PickDefaultMainButton() const {
    rt::GameObject* retry = retryBtTf.get();
    if (nav::HasUsableButton(retry) && nav::Listed(mainButtons, retry)) return retry;
    rt::GameObject* select = selectTowerBtTf.get();
    if (nav::Listed(mainButtons, select)) return select;
    return mainButtons.empty() ? nullptr : mainButtons.front();
}

rt::GameObject* PlayerDeathNavigation::PickPreferredButton(const rt::GameObject* panel,
                                                           const std::vector<rt::GameObject*>& buttons, const char* name) {
    rt::GameObject* named = panel ? panel->find(name) : nullptr;
    // The parent test accepts only a direct child of the panel, matching how the list is gathered;
    // otherwise the first listed button is taken, or null.
    if (named && named->parent() == panel && nav::IsShown(named) && nav::Listed(buttons, named)) return named;
    return buttons.empty() ? nullptr : buttons.front();
}

// ------------------------------------------------------------------ the death popup and its popups

void PlayerDeathNavigation::HandleDeathMain(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshMainButtons();
    // Buttons can vanish or become unusable between frames, so a selection no longer listed or
    // shown falls back to the default.
    if (!(nav::Listed(mainButtons, mainCurrent.get()) && nav::IsShown(mainCurrent.get()))) mainCurrent = PickDefaultMainButton();
    // Every frame, so that the cursor shows again once the portal panel above has closed.
    if (mainCurrent) MoveCursorTo(mainCurrent.get());
    if (dir != rt::Vec2i{}) {
        if (rt::GameObject* next = nav::NearestButton(mainCurrent.get(), dir, mainButtons)) {
            mainCurrent = next;
            MoveCursorTo(next);
        }
        // A direction ends the frame even when no button lies that way, so a confirm or cancel
        // pressed together with it is not acted on.
        return;
    }
    if (confirm) {
        nav::PressOwnButton(mainCurrent.get());
        // The press may have opened the portal panel; hiding now avoids showing the frame over it
        // until the next step.
        if (PortalOpen()) HideCursor();
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        // Cancel acts as the tower choice by calling the death component directly, so it does not
        // depend on that button being listed. Selecting the button first leaves the cursor there
        // if the popup is shown again.
        if (selectTowerBtTf) mainCurrent = selectTowerBtTf.get();
        if (PlayerDeath* death = playerDeathUI.get()) death->ClickSelectTowerBt();
        HideCursor();
        cancelConsumed = true;
    }
}

void PlayerDeathNavigation::HandlePopup(FocusZone zone, rt::Vec2i dir, bool confirm, bool cancel) {
    // Starts with the past drop zone's members and swaps them for a revival popup. Because current
    // points at the member itself, assigning through it updates the stored selection.
    std::vector<rt::GameObject*>* buttons = &pastDropButtons;
    rt::Ref<rt::GameObject>* current = &pastDropCurrent;
    const rt::GameObject* panel = pastDropPopupInner.get();
    const char* preferred = "RetryBt";
    if (zone == FocusZone::ResurrectionPopup) {
        buttons = &resurrButtons;
        current = &resurrCurrent;
        panel = resurrectionPopupInner.get();
        preferred = "UseBt";
    } else if (zone == FocusZone::AdsResurrectionPopup) {
        buttons = &adsResurrButtons;
        current = &adsResurrCurrent;
        panel = adsResurrectionPopupInner.get();
        preferred = "UseBt";
    }
    // Must precede the check below, which compares the stored selection with this frame's buttons.
    CollectButtons(panel, *buttons);
    if (!(nav::Listed(*buttons, current->get()) && nav::IsShown(current->get()))) *current = PickPreferredButton(panel, *buttons, preferred);
    if (*current) MoveCursorTo(current->get());
    else HideCursor();
    if (dir != rt::Vec2i{}) {
        if (rt::GameObject* next = nav::NearestButton(current->get(), dir, *buttons)) {
            *current = next;
            MoveCursorTo(next);
        }
        return;
    }
    if (!confirm && !cancel) return;
    // Set before anything is pressed, so the key counts as used even when there is no target or no
    // death component. Confirm wins when both are pressed.
    cancelConsumed = true;
    PlayerDeath* death = playerDeathUI.get();
    if (!death) return;
    if (confirm) {
        rt::GameObject* target = current->get();
        // The drop popup's retry is called directly: its button may carry no handler of its own.
        if (zone == FocusZone::PastDropInfo && target && target == pastRetryBtTf.get()) death->ClickPastRetryBt();
        else nav::PressOwnButton(target);
        return;
    }
    // Cancel closes only the popup through the death component; the next step sees it gone and
    // returns to the main zone.
    if (zone == FocusZone::PastDropInfo) death->SetThisDropInfoPopup(false);
    else if (zone == FocusZone::ResurrectionPopup) death->ResurrectionPopupOn(false);
    else death->AdsResurrectionPopupOn(false);
}

// A null target leaves the frame as it is, so callers that want it gone must hide it themselves.
void PlayerDeathNavigation::MoveCursorTo(rt::GameObject* target) {
    if (!target) return;
    highlight.MoveTo(gameObject(), target);
}

}  // namespace game
