/*
 * Moves a highlight over the buttons of the treasure chest panel and presses the one it rests on.
 * Step follows the chest's treasureChestPanelOn flag: it activates itself when the flag turns on
 * and lets go when it turns off. While active it rebuilds the button list, settles the cursor on a
 * listed button, and only then reads input, so moves and presses work on the current list.
 */
#include "navigation/treasure_chest_navigation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "screens/treasure_chest_ui.h"
#include "shops/rewarded_ads_button.h"

namespace game {

rt::GameObject* TreasureChestNavigation::FindNearestButton(const rt::GameObject* from, rt::Vec2i dir,
                                                           const std::vector<rt::GameObject*>& candidates) {
    return nav::NearestButton(from, dir, candidates);
}

void TreasureChestNavigation::Deactivate() {
    active = false;
    highlight.Hide();
}

void TreasureChestNavigation::EnsurePaths() {
    // The lookup repeats on each step until the row is found; after that the three references are
    // kept.
    if (menuButtonsParent.get()) return;
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* row = canvas ? canvas->find(kRowPath) : nullptr;
    if (!row) return;
    menuButtonsParent = row;
    getBtTf = row->find("GetBt");
    adsBtTf = row->find("AdsBt");
}

void TreasureChestNavigation::RefreshButtons() {
    allButtons.clear();
    const rt::GameObject* row = menuButtonsParent.get();
    if (!row) return;
    // Child order matters: the first usable child is where the cursor starts and where it falls
    // back to.
    for (rt::GameObject* child : row->children()) {
        if (!child || !child->activeInHierarchy()) continue;
        const rt::Button* button = nav::OwnOrChildButton(child);
        if (button && button->interactable()) allButtons.push_back(child);
    }
}

void TreasureChestNavigation::MoveCursorTo(rt::GameObject* target) {
    currentBtn = target;
    if (!target) {
        highlight.Hide();
        return;
    }
    highlight.MoveTo(gameObject(), target);
}

void TreasureChestNavigation::InvokeButton(rt::GameObject* button) {
    TreasureChestUI* chest = treasureChestUI.get();
    if (!button || !chest) return;
    // The two known buttons call the chest directly; any other button in the row gets a plain
    // press.
    if (button == getBtTf.get()) {
        chest->ClickGetButton();
        return;
    }
    if (button == adsBtTf.get()) {
        // The double reward is earned already, or no ad is ready (the button is switched off).
        const rt::Button* own = nav::OwnOrChildButton(button);
        if (chest->adsCheck || !own || !own->interactable()) return;
        chest->ClickAdsButton();
        if (RewardedAdsButton* ad = button->getComponent<RewardedAdsButton>()) ad->ShowAd();
        return;
    }
    nav::PressOwnButton(button);
}

void TreasureChestNavigation::Step() {
    if (!treasureChestUI.get()) treasureChestUI = gameObject().getComponent<TreasureChestUI>();
    EnsurePaths();
    TreasureChestUI* chest = treasureChestUI.get();
    if (!chest) return;
    if (!active) {
        if (!chest->treasureChestPanelOn) return;
        active = true;
        RefreshButtons();
        MoveCursorTo(allButtons.empty() ? nullptr : allButtons.front());
    }
    if (!chest->treasureChestPanelOn) {
        Deactivate();
        return;
    }
    RefreshButtons();
    rt::GameObject* current = currentBtn.get();
    // A button that was hidden or switched off since the last step drops out of the list, and the
    // cursor then jumps to the first one left, or hides if there is none.
    const bool kept = current && current->activeInHierarchy() &&
                      std::find(allButtons.begin(), allButtons.end(), current) != allButtons.end();
    MoveCursorTo(kept ? current : (allButtons.empty() ? nullptr : allButtons.front()));

    const rt::Vec2i dir = dirInput.GetDirection();
    // A direction wins over confirm and cancel in the same step.
    if (dir == rt::Vec2i{}) {
        if (nav::PopupConfirmPressed()) {
            cancelConsumed = true;
            rt::GameObject* pressed = currentBtn.get();
            InvokeButton(pressed);
            // The press may have closed the panel; deactivating here hides the highlight at once
            // instead of one step later.
            if (!chest->treasureChestPanelOn) Deactivate();
        } else if (nav::PopupCancelPressed()) {
            cancelConsumed = true;
            chest->ClosePanel();
            Deactivate();
        }
        return;
    }
    // With no candidate in that direction the cursor stays put.
    if (rt::GameObject* next = FindNearestButton(currentBtn.get(), dir, allButtons)) MoveCursorTo(next);
}

}  // namespace game
