// The treasure chest panel's navigator (see panel_navigation.h): a highlight "TreasureChestNavCursor"
// over the one row of "Canvas"/"TreasureChestPanel"/"Popup"/"Popup"/"MenuButtons" ("GetBt", and
// "AdsBt" where the scene has it). It takes the panel over by itself in the first frame the
// router calls it with the panel open (the cursor on the row's first button) and lets go in the
// first frame it sees the panel closed.
//
// A direction moves to the nearest button by world position (the button rule: more than 0.1 units
// along the direction); a frame with a direction ignores its confirm and cancel. Confirm presses
// the button under the cursor: "GetBt" opens the chest and closes the panel; "AdsBt" does nothing
// once the double reward is earned or while its button is not interactable (no ad ready), else it
// asks for the ad. Cancel closes the panel without the reward. Confirm and cancel always set
// cancelConsumed, also with an empty row (no cursor then).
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

class TreasureChestUI;

class TreasureChestNavigation : public PanelNavigation {
public:
    static constexpr const char* kCursorName = "TreasureChestNavCursor";
    static constexpr const char* kRowPath = "TreasureChestPanel/Popup/Popup/MenuButtons";

    void Deactivate();

    // The buttons reachable now, in child order, and the one under the cursor.
    const std::vector<rt::GameObject*>& Buttons() const { return allButtons; }
    rt::GameObject* Current() const { return currentBtn.get(); }
    bool CursorShowing() const { return highlight.Showing(); }

    // The button chosen from `from` in `dir` among `candidates`, or null.
    static rt::GameObject* FindNearestButton(const rt::GameObject* from, rt::Vec2i dir,
                                             const std::vector<rt::GameObject*>& candidates);

protected:
    void Step() override;

private:
    void EnsurePaths();
    void RefreshButtons();
    void MoveCursorTo(rt::GameObject* target);
    void InvokeButton(rt::GameObject* button);

    rt::Ref<TreasureChestUI> treasureChestUI;
    rt::Ref<rt::GameObject> menuButtonsParent;
    rt::Ref<rt::GameObject> getBtTf;
    rt::Ref<rt::GameObject> adsBtTf;
    std::vector<rt::GameObject*> allButtons;
    rt::Ref<rt::GameObject> currentBtn;
    nav::PopupHighlight highlight{{}, kCursorName};
    NavDirectionInput dirInput;
};

}  // namespace game
