/*
 * Keeps a caller's button list, its index and the highlight in step while the cursor is over the
 * item detail popup or a sub-panel. Entering a panel fills the list, a directional step only
 * chooses an index in it, and a press calls for filling it again. The list holds plain pointers to
 * the widgets found at that moment.
 */
#include "navigation/item_detail_cursor_kit.h"

#include <cstddef>

#include "platform/core/game_object.h"
#include "screens/inventory_ui.h"

namespace game::nav {

rt::GameObject* ButtonAt(const std::vector<rt::GameObject*>& buttons, int index) {
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)] : nullptr;
}

bool PlaceOnButton(CursorHighlight& highlight, const std::vector<rt::GameObject*>& buttons, int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
        highlight.Hide();
        return false;
    }
    highlight.MoveTo(buttons[static_cast<std::size_t>(index)]);
    return true;
}

int NearestInButtonList(std::vector<rt::Vec2>& points, const std::vector<rt::GameObject*>& buttons, int current,
                        rt::Vec2i dir) {
    points.clear();
    // One point goes in per button, even for a null entry, because the index FindNearest answers
    // is used on `buttons` as well.
    for (const rt::GameObject* widget : buttons) points.push_back(ScreenPos(widget));
    return FindNearest(ScoringRule::ScreenList, points, current, dir);
}

void EnterSubPanel(CursorHighlight& highlight, rt::GameObject* panel, std::vector<rt::GameObject*>& buttons,
                   int& index, const char* defaultName) {
    // The index is 0 for an empty panel too, so emptiness has to be tested before indexing.
    index = CollectPanelButtons(panel, buttons, defaultName ? defaultName : "");
    if (buttons.empty()) highlight.Hide();
    else highlight.MoveTo(buttons[static_cast<std::size_t>(index)]);
}

bool CollectSubPanelAgain(CursorHighlight& highlight, const rt::GameObject* panel, std::vector<rt::GameObject*>& buttons,
                          int& index, const rt::GameObject* pressed) {
    buttons.clear();
    CollectButtonsRecursive(panel, buttons, false);
    if (buttons.empty()) {
        highlight.Hide();
        return false;
    }
    // Only the index is set here; on success the caller still has to place the highlight.
    // `pressed` is compared by address and never read through.
    index = FindAgain(buttons, pressed, index);
    return true;
}

int SkillIconCard(const std::vector<rt::GameObject*>& buttons, int index, const rt::GameObject* firstCard,
                  const rt::GameObject* secondCard) {
    const rt::GameObject* widget = ButtonAt(buttons, index);
    if (!widget) return -1;
    if (widget->name() != "SkillImg" && widget->name() != "SkillIcon") return -1;
    // The walk stops at the root, so a null card never matches.
    for (const rt::GameObject* p = widget->parent(); p; p = p->parent()) {
        if (p == secondCard) return 1;
        if (p == firstCard) return 0;
    }
    return -1;
}

void MoveSkillIconHover(InventoryUI* inventory, const std::vector<rt::GameObject*>& buttons, int fromIndex,
                        int toIndex, const rt::GameObject* firstCard, const rt::GameObject* secondCard) {
    if (!inventory) return;
    // The old box closes before the new one opens. Both indexes are read against the same list, so
    // this has to run before that list is filled again.
    if (const int old = SkillIconCard(buttons, fromIndex, firstCard, secondCard); old >= 0)
        inventory->PointUpWeaponSkillInfo(old);
    if (const int now = SkillIconCard(buttons, toIndex, firstCard, secondCard); now >= 0)
        inventory->PointDownWeaponSkillInfo(now);
}

}  // namespace game::nav
