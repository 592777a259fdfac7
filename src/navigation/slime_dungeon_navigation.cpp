#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/slime_dungeon_result_ui.h"
#include "dungeon/slime_monster_regen_system.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/panel_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

void SlimeDungeonNavigation::Step() {
    SlimeDungeonPopupUI* popup = gameObject().getComponent<SlimeDungeonPopupUI>();
    const bool entry = popup && popup->panelOn;
    SlimeDungeonResultUI* result =
        entry ? nullptr : rt::findComponent<SlimeDungeonResultUI>(scene(), SlimeMonsterRegenSystem::kObjectName);
    if (!entry && !(result && result->IsShown())) {
        active = false;
        return;
    }
    if (TutorialUIHelpers::IsAnyModalOpen()) return;
    active = true;
    const bool confirm =
        NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter);
    const bool cancel = !confirm && NavInput::CancelPressed();
    if (!confirm && !cancel) return;
    cancelConsumed = true;
    if (!entry) result->OnCloseClick();
    else if (popup->inventoryPopupOn) {
        if (confirm) popup->ClickConfirmSelection();
        else popup->ClickCancelSelection();
    } else if (confirm) popup->EnterDungeon();
    else popup->SetSlimeDungeonPopup(false);
}

}  // namespace game
