/*
 * Supplies the lookups and input checks that the menu tab navigators share: finding the tab row,
 * its tabs and the home button by name, and telling whether and how confirm arrives. Nothing is
 * cached here, so each call searches the scene or reads the input afresh.
 */
#include "navigation/menu_tab_navigation.h"

#include "input/gamepad_manager.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"

namespace game {

rt::GameObject* MenuTabNavigation::MainTabWidget(const rt::GameObject* tabRow, int visualIndex) {
    static constexpr const char* kTabNames[6] = {"InfoTab", "SkillTab", "InvenTab", "ShopTab", "SettingTab", "ArtifactTab"};
    if (!tabRow || visualIndex < 0 || visualIndex > 5) return nullptr;
    // The visual place is first turned into a tab number, and that number picks the name;
    // kTabNames is therefore not in screen order.
    return tabRow->find(kTabNames[nav::kTabVisualOrder[visualIndex]]);
}

rt::GameObject* MenuTabNavigation::FindTabRow() const {
    // The menu's tab row lives on whichever canvas carries the hub.
    rt::GameObject* row = scene().findIncludingInactive("Canvas2/OptionPanel/TabMenu");
    return row ? row : scene().findIncludingInactive("Canvas/OptionPanel/TabMenu");
}

rt::GameObject* MenuTabNavigation::FindHomeButton(const rt::GameObject* optionPanel) const {
    rt::GameObject* bar = optionPanel ? optionPanel->find("TopBar") : nullptr;
    if (!bar) return nullptr;
    if (rt::GameObject* home = bar->find("Button_Home")) return home;
    // The menu's top bar closes the menu with its own button: that one takes the player home.
    return bar->find("CloseBt");
}

bool MenuTabNavigation::GamepadMode() {
    // Without a manager the answer is false, which counts as keyboard.
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad;
}

bool MenuTabNavigation::KeyboardConfirmPressed() {
    return NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter);
}

bool MenuTabNavigation::ClickWidget(rt::GameObject* widget) {
    // This also rejects null, so the widget can be dereferenced below.
    if (!nav::IsPressable(widget)) return false;
    rt::Button* button = widget->getComponent<rt::Button>();
    return button && button->click();
}

}  // namespace game
