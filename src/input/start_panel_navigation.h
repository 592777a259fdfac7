// The keyboard and gamepad cursor of the start panel, on the start panel's host ("GameManager";
// PauseAndTouchStartUI adds it when missing). While the panel holds the game it lists the panel's
// shown buttons every frame in a fixed order, moves the cursor with the menu directions (up to
// the previous entry, down to the next, both wrapping; a horizontal step does nothing), clicks the
// chosen button on confirm, and otherwise draws a highlight frame around it (not on a phone).
//
// The list is rebuilt every frame, so the recovery retry button and the sign-in buttons join or
// leave the cycle as the start-up shows or hides them; an index past a shorter list is clamped
// to its last entry. Nothing happens while the account dialog is open (AccountActionsUI::IsOpen),
// without the panel controller or while its panel is not shown: the frame is hidden then.
#pragma once

#include <array>
#include <vector>

#include "input/nav_input.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Button;
class GameObject;
class RectTransform;
}  // namespace rt

namespace game {

class PauseAndTouchStartUI;

class StartPanelNavigation : public rt::Component {
public:
    // The panel's children that the cursor offers, in this order.
    static constexpr std::array<const char*, 5> CANDIDATE_NAMES{"RecoveryRetryBt", "GuestBt", "LoginBt", "SocialBt",
                                                                "PrivacyBt"};
    static constexpr const char* kCursorName = "StartPanelNavCursor";
    static constexpr const char* kCursorArt = "Images/UI/Cursor";
    static constexpr float kCursorMargin = 5.0f;

    void update() override;

    // The buttons offered this frame, in order, and the chosen entry.
    const std::vector<rt::Button*>& ActiveButtons() const { return activeButtons; }
    int CursorIndex() const { return cursorIndex; }
    // The button the highlight frame sits on (none while it is hidden).
    rt::RectTransform* CurrentCursorTarget() const { return currentCursorTarget.get(); }

    NavDirectionInput dirInput;

private:
    rt::GameObject* ResolvePanelRoot();
    void RebuildButtons(rt::GameObject& root);
    void UpdateCursor(rt::GameObject& root);
    void HideCursor();

    rt::Ref<PauseAndTouchStartUI> host;
    rt::Ref<rt::GameObject> panelRoot;
    std::vector<rt::Button*> activeButtons;
    int cursorIndex = 0;
    rt::Ref<rt::GameObject> cursorObj;
    rt::Ref<rt::RectTransform> currentCursorTarget;
};

}  // namespace game
