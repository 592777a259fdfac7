/*
 * Turns directions, confirm and cancel into highlight moves and QuestUI calls for the quest panel.
 * Start, reached through either activation, sets the focus state; Step then sends each frame's
 * direction to the handler of the current zone, and an open give-up confirmation takes precedence
 * over the other zones. The position is a pair, questSlotIndex and questBtnIndex, from which
 * GetCurrentButton looks the object up afresh, so no button pointer is kept between moves. The
 * const lookups read questUI without filling it, so Ui() has to run before them, as Start and Step
 * arrange.
 */
#include "navigation/quest_navigation.h"

#include "platform/core/game_object.h"
#include "progression/quest_ui.h"

namespace game {

namespace {
constexpr int kSlots = QuestUI::viewQuestNum;
}  // namespace

// The lookup is repeated for as long as the reference is empty, so a QuestUI added after this
// component is still found.
QuestUI* QuestNavigation::Ui() {
    if (!questUI.get()) questUI = gameObject().getComponent<QuestUI>();
    return questUI.get();
}

rt::GameObject* QuestNavigation::Popup(int slot) const {
    const QuestUI* ui = questUI.get();
    if (!ui || slot < 0 || slot >= kSlots) return nullptr;
    return ui->GetQuestPopupTfs()[static_cast<std::size_t>(slot)].get();
}

rt::GameObject* QuestNavigation::GetButtonInPopup(int slot, int index) const {
    rt::GameObject* popup = Popup(slot);
    if (!nav::IsShown(popup)) return nullptr;
    if (index == 0) return popup->find("Button");
    if (index == 1) return popup->find("RefreshBt");
    return nullptr;
}

rt::GameObject* QuestNavigation::GetCloseButton(int slot) const {
    rt::GameObject* popup = Popup(slot);
    return popup ? popup->find("Button_Close") : nullptr;
}

// Position 2 is the close button; 0 and 1 are the main and refresh buttons, which GetButtonInPopup
// gives only for a shown popup.
rt::GameObject* QuestNavigation::GetCurrentButton() const {
    return questBtnIndex == 2 ? GetCloseButton(questSlotIndex) : GetButtonInPopup(questSlotIndex, questBtnIndex);
}

rt::GameObject* QuestNavigation::GetCheckButton(int index) const {
    const QuestUI* ui = questUI.get();
    rt::GameObject* panel = ui ? ui->GetQuestPanelObj() : nullptr;
    return panel ? panel->find(index == 0 ? "CheckPanel/Popup/Button_OK" : "CheckPanel/Popup/Button_CANCEL") : nullptr;
}

rt::GameObject* QuestNavigation::GetOffEvilStone() const {
    const QuestUI* ui = questUI.get();
    rt::GameObject* panel = ui ? ui->GetQuestPanelObj() : nullptr;
    return panel ? panel->find("OffEvilStoneMission") : nullptr;
}

int QuestNavigation::FindBestInitialSlot() const {
    const QuestUI* ui = questUI.get();
    if (!ui) return 0;
    // One pass per status, so status 0 in a late slot beats status 2 in an early one: with
    // statuses 2, 1, 0 and every popup active, the first pass returns slot 2.
    for (const int wanted : {0, 2})
        for (int slot = 0; slot < kSlots; ++slot)
            if (ui->IsPopupActive(slot) && ui->GetQuestStatus(slot) == wanted) return slot;
    for (int slot = 0; slot < kSlots; ++slot)
        if (ui->IsPopupActive(slot)) return slot;
    return 0;
}

void QuestNavigation::MoveCursorTo(rt::GameObject* target) { highlight.MoveTo(gameObject(), target); }

void QuestNavigation::Start(bool single, int num) {
    // Fills questUI first, because FindBestInitialSlot and GetCurrentButton below only read it;
    // without it the search would answer slot 0 and no button would be found.
    Ui();
    highlight.Ensure(gameObject());
    cancelConsumed = false;
    active = true;
    singlePopupMode = single;
    singlePopupNum = num;
    currentZone = FocusZone::Quests;
    questBtnIndex = 0;
    questSlotIndex = single ? num : FindBestInitialSlot();
    MoveCursorTo(GetCurrentButton());
}

void QuestNavigation::Activate() { Start(false, 0); }
void QuestNavigation::ActivateSinglePopup(int num) { Start(true, num); }

// The slot and button indices keep their values here; the next Start overwrites them.
void QuestNavigation::Deactivate() {
    active = false;
    singlePopupMode = false;
    highlight.Hide();
}

void QuestNavigation::ClosePanel() {
    if (QuestUI* ui = Ui()) ui->SetQuestPanel(false);
    Deactivate();
    cancelConsumed = true;
}

void QuestNavigation::Step() {
    if (!active) return;
    QuestUI* ui = Ui();
    if (!ui) return;
    highlight.Ensure(gameObject());
    const rt::Vec2i dir = dirInput.GetDirection();
    // QuestUI's flag decides, not the zone, so the confirmation is followed whichever way it was
    // opened or closed. Entry puts the cursor on button 1, the cancelling one, so a hasty confirm
    // does not give the quest up.
    if (ui->giveUpQuestPanelOn) {
        if (currentZone != FocusZone::CheckPanel) {
            currentZone = FocusZone::CheckPanel;
            checkBtnIndex = 1;
            MoveCursorTo(GetCheckButton(checkBtnIndex));
        }
        HandleCheckPanelInput(dir);
        return;
    }
    // Reached once the flag has dropped: the slot and button were left untouched meanwhile, so the
    // cursor finds its old place.
    if (currentZone == FocusZone::CheckPanel) {
        currentZone = FocusZone::Quests;
        MoveCursorTo(GetCurrentButton());
    }
    if (currentZone == FocusZone::OffEvilStone) HandleOffEvilStoneInput(dir);
    else HandleQuestsInput(dir);
}

void QuestNavigation::HandleCheckPanelInput(rt::Vec2i dir) {
    // With two buttons, left and right both just swap 0 and 1.
    if (dir.x != 0) {
        checkBtnIndex = checkBtnIndex == 0 ? 1 : 0;
        MoveCursorTo(GetCheckButton(checkBtnIndex));
        return;
    }
    if (dir != rt::Vec2i{}) return;
    if (nav::PopupConfirmPressed()) {
        nav::PressOwnButton(GetCheckButton(checkBtnIndex));
        cancelConsumed = true;
    } else if (nav::PopupCancelPressed()) {
        if (QuestUI* ui = Ui()) ui->SetGiveUpQuestPanel(false);
        cancelConsumed = true;
    }
}

void QuestNavigation::HandleOffEvilStoneInput(rt::Vec2i dir) {
    if (dir.y > 0) {
        currentZone = FocusZone::Quests;
        questBtnIndex = 0;
        MoveCursorTo(GetCurrentButton());
        return;
    }
    if (dir != rt::Vec2i{}) return;
    if (nav::PopupConfirmPressed()) {
        if (QuestUI* ui = Ui()) ui->OffEvilStoneMissionBt();
        cancelConsumed = true;
    } else if (nav::PopupCancelPressed()) {
        ClosePanel();
    }
}

void QuestNavigation::HandleQuestsInput(rt::Vec2i dir) {
    if (dir == rt::Vec2i{}) {
        if (nav::PopupConfirmPressed()) {
            // On the close button the panel is closed through ClosePanel instead of a button
            // press, so the navigator is switched off and cancelConsumed set along with it.
            if (questBtnIndex == 2) {
                ClosePanel();
                return;
            }
            nav::PressOwnButton(GetCurrentButton());
            cancelConsumed = true;
        } else if (nav::PopupCancelPressed()) {
            ClosePanel();
        }
        return;
    }
    if (singlePopupMode) MoveInSinglePopup(dir);
    else MoveInPopup(dir);
}

void QuestNavigation::ChangeSlot(int x) {
    const int slot = questSlotIndex + x;
    // Checked before any state is written, so a refused move changes nothing: from slot 2 a step
    // of 1 gives 3, which is out of range with three popups.
    if (slot < 0 || slot >= kSlots || !nav::IsShown(Popup(slot))) return;
    const int from = questBtnIndex;
    questSlotIndex = slot;
    const bool refreshShown = nav::IsShown(GetButtonInPopup(slot, 1));
    const bool closeShown = nav::IsShown(GetCloseButton(slot));
    if (from == 1 && refreshShown) questBtnIndex = 1;
    else if (from == 2 && !closeShown && refreshShown) questBtnIndex = 1;
    else questBtnIndex = 0;
    MoveCursorTo(GetCurrentButton());
}

void QuestNavigation::MoveInPopup(rt::Vec2i dir) {
    const auto go = [this](int index) {
        questBtnIndex = index;
        MoveCursorTo(GetCurrentButton());
    };
    // Horizontal wins over vertical on a diagonal. From the refresh button, right goes to the
    // close button only when that is shown; otherwise it falls through to ChangeSlot.
    if (dir.x != 0) {
        if (questBtnIndex == 1 && dir.x > 0 && nav::IsShown(GetCloseButton(questSlotIndex))) go(2);
        else if (questBtnIndex == 2 && dir.x < 0) go(1);
        else ChangeSlot(dir.x);
        return;
    }
    if (questBtnIndex == 0) {
        if (dir.y > 0) {
            if (nav::IsShown(GetButtonInPopup(questSlotIndex, 1))) go(1);
        } else {
            currentZone = FocusZone::OffEvilStone;
            if (rt::GameObject* sw = GetOffEvilStone()) MoveCursorTo(sw);
        }
        return;
    }
    if (dir.y < 0) go(0);
}

void QuestNavigation::MoveInSinglePopup(rt::Vec2i dir) {
    const auto go = [this](int index) {
        questBtnIndex = index;
        MoveCursorTo(GetCurrentButton());
    };
    // The slot is pinned again on each move, so this mode cannot wander to a neighbour. Left and
    // right step between 0 and 1 without wrapping: from 0, left gives -1 and is dropped.
    questSlotIndex = singlePopupNum;
    if (dir.x != 0) {
        if (questBtnIndex == 2) return;
        const int next = questBtnIndex + dir.x;
        if (next >= 0 && next <= 1 && nav::IsShown(GetButtonInPopup(questSlotIndex, next))) go(next);
        return;
    }
    if (dir.y > 0 && questBtnIndex == 0) go(1);
    else if (dir.y < 0 && questBtnIndex != 0) go(0);
}

}  // namespace game
