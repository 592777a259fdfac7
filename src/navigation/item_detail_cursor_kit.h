// What the inventory and the storage navigators share over the item detail popup and its small
// sub-panels: the bounds-checked button under a list cursor, the highlight set on it, the choice
// of a list entry by direction over screen positions, the first entry into a sub-panel, and the
// weapon skill icon whose info box shows while the cursor rests on it.
#pragma once

#include <vector>

#include "navigation/nav_toolkit.h"
#include "platform/core/math.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {
class InventoryUI;
}  // namespace game

namespace game::nav {

// buttons[index], or null when `index` is outside the list.
rt::GameObject* ButtonAt(const std::vector<rt::GameObject*>& buttons, int index);

// Moves the highlight onto buttons[index] and answers true; hides it and answers false when
// `index` is outside the list.
bool PlaceOnButton(CursorHighlight& highlight, const std::vector<rt::GameObject*>& buttons, int index);

// The entry of `buttons` chosen from `current` in `dir` by the screen list rule, or -1. `points`
// is the caller's kept buffer, so that no frame allocates.
int NearestInButtonList(std::vector<rt::Vec2>& points, const std::vector<rt::GameObject*>& buttons, int current,
                        rt::Vec2i dir);

// First frame over a sub-panel: gathers its buttons, puts the cursor on `defaultName` (else the
// first) and the highlight with it, or hides the highlight when the panel has no button.
void EnterSubPanel(CursorHighlight& highlight, rt::GameObject* panel, std::vector<rt::GameObject*>& buttons,
                   int& index, const char* defaultName);

// After a press in a sub-panel: gathers its buttons again and puts the cursor on `pressed` (else
// near the old place); false, with the highlight hidden, when the panel has no button left.
bool CollectSubPanelAgain(CursorHighlight& highlight, const rt::GameObject* panel, std::vector<rt::GameObject*>& buttons,
                          int& index, const rt::GameObject* pressed);

// Which card of the detail popup the weapon skill icon at buttons[index] sits on: 1 for the
// second (compared) card, 0 for the first, -1 when that entry is no skill icon.
int SkillIconCard(const std::vector<rt::GameObject*>& buttons, int index, const rt::GameObject* firstCard,
                  const rt::GameObject* secondCard);

// Hides the skill info box of the card under `fromIndex` and shows the one under `toIndex`.
void MoveSkillIconHover(InventoryUI* inventory, const std::vector<rt::GameObject*>& buttons, int fromIndex,
                        int toIndex, const rt::GameObject* firstCard, const rt::GameObject* secondCard);

}  // namespace game::nav
