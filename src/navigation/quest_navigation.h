// The quest panel's navigator (see panel_navigation.h): a highlight "QuestNavCursor" over the
// three quest popups (easy, normal, hard; in each its main "Button", its "RefreshBt" and its
// "Button_Close"), the evil-stone mission switch below them and the give-up confirmation. The
// talk button switches it on after opening the panel (Activate): the cursor starts on the main
// button of the first shown popup that offers a quest, else of the first complete one, else of
// the first shown popup. It never starts by itself.
//
// In a popup: up from "Button" reaches "RefreshBt", right from "RefreshBt" the popup's shown
// "Button_Close" (the full panel hides them all, so it is then the next popup), down returns to
// "Button", down from "Button" reaches the mission switch; left and right change popups keeping
// the position where the other popup shows that button (a hidden popup is never entered). On the
// switch, up returns to the main button of the popup last used and confirm toggles the mission.
// The confirmation starts on "Button_CANCEL"; left and right switch between its two buttons,
// cancel closes only it and the cursor returns to the button last used. Confirm presses what the
// cursor is on (a close button closes the panel); cancel anywhere else closes the panel; either
// sets cancelConsumed when it closed something. A frame with a direction ignores confirm and cancel.
#pragma once

#include "input/nav_input.h"
#include "navigation/panel_navigation.h"
#include "navigation/popup_cursor_kit.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class QuestUI;

class QuestNavigation : public PanelNavigation {
public:
    enum class FocusZone : int { Quests = 0, CheckPanel = 1, OffEvilStone = 2 };
    static constexpr const char* kCursorName = "QuestNavCursor";

    void Activate();
    // Navigation limited to quest popup `num` (a control in the scene may start it).
    void ActivateSinglePopup(int num);
    void Deactivate();

    FocusZone Zone() const { return currentZone; }
    int Slot() const { return questSlotIndex; }
    int Position() const { return questBtnIndex; }
    int CheckPosition() const { return checkBtnIndex; }
    rt::GameObject* CursorTarget() const { return highlight.Target(); }
    bool CursorShowing() const { return highlight.Showing(); }

    // The slot the cursor starts on (see above).
    int FindBestInitialSlot() const;

protected:
    void Step() override;

private:
    QuestUI* Ui();
    void Start(bool single, int num);
    rt::GameObject* Popup(int slot) const;
    rt::GameObject* GetButtonInPopup(int slot, int index) const;
    rt::GameObject* GetCloseButton(int slot) const;
    rt::GameObject* GetCurrentButton() const;
    rt::GameObject* GetCheckButton(int index) const;
    rt::GameObject* GetOffEvilStone() const;
    void MoveCursorTo(rt::GameObject* target);
    void ClosePanel();
    void HandleQuestsInput(rt::Vec2i dir);
    void HandleCheckPanelInput(rt::Vec2i dir);
    void HandleOffEvilStoneInput(rt::Vec2i dir);
    void MoveInPopup(rt::Vec2i dir);
    void MoveInSinglePopup(rt::Vec2i dir);
    void ChangeSlot(int x);

    rt::Ref<QuestUI> questUI;
    FocusZone currentZone = FocusZone::Quests;
    int questSlotIndex = 0;
    int questBtnIndex = 0;
    int checkBtnIndex = 1;
    bool singlePopupMode = false;
    int singlePopupNum = 0;
    nav::PopupHighlight highlight{{}, kCursorName};
    NavDirectionInput dirInput;
};

}  // namespace game
