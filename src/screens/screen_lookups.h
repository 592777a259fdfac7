// The look-ups the inventory, storage and upgrade screens share: showing a child, finding its text
// or picture by path, the inventory's own texts, the screen on "GameManager", and the names and
// plates more than one of their files uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "hud/localization_manager.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "screens/inventory_ui.h"

namespace game::ScreenLookups {

// The sword whose skill icon is found under its skill name without "Up".
inline constexpr int kSwordOther0403 = 103504;
// The top bar's zirl count.
inline constexpr const char* kTopBarZirl = "Canvas/OptionPanel/TopBar/Status_All/StatusZirl/Text";
// The plus icon's animator flag.
inline constexpr const char* kPlusIconFlag = "On";
// The sort orders' keys, in the order of a screen's order types.
inline constexpr const char* kOrderKeys[3] = {"GetOrder", "RarityOrder", "TypeOrder"};
// The plate of a popup over the inventory (grades, jewels) and of its lists.
inline constexpr rt::Color kPopupPlate = rt::Color::rgb8(34, 36, 54, 252);
inline constexpr rt::Color kListPlate = rt::Color::rgb8(22, 24, 36, 255);

// Shows or hides `go` (none: nothing), touching it only when that changes.
inline void SetShown(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// The text at `path` under `root` (none without a root).
inline rt::Text* TextAt(rt::GameObject* root, std::string_view path) {
    return root ? rt::findComponent<rt::Text>(*root, path) : nullptr;
}

inline void SetTextAt(rt::GameObject* root, std::string_view path, std::string_view text) {
    if (rt::Text* t = TextAt(root, path)) t->setText(text);
}

// The picture at `path` under `root`, or root's own with an empty path.
inline rt::Image* ImageAt(rt::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    return path.empty() ? root->getComponent<rt::Image>() : rt::findComponent<rt::Image>(*root, path);
}

inline std::string Text(const char* table, const char* key) { return LocalizationManager::GetLocalizedString(table, key); }

inline std::string InventoryText(const char* key) {
    return LocalizationManager::GetLocalizedString(InventoryUI::kTextTable, key);
}

// `name` with every "Up" taken out.
inline std::string WithoutUp(std::string name) {
    for (std::size_t at = name.find("Up"); at != std::string::npos; at = name.find("Up", at)) name.erase(at, 2);
    return name;
}

// The options shown as short numbers (attack, defence).
inline bool IsShortNumberKind(ItemInfo::ItemOption k) {
    return k == ItemInfo::ItemOption::Attack || k == ItemInfo::ItemOption::Defence;
}

inline bool IsSlot(EquipmentManager::EquipmentSlot s) {
    return s != EquipmentManager::EquipmentSlot::None && s != EquipmentManager::EquipmentSlot::End;
}

// The Screen of "GameManager" in `self`'s scene.
template <typename Screen>
Screen* ScreenOn(const rt::Component& self) {
    return rt::findComponent<Screen>(self.scene(), "GameManager");
}

}  // namespace game::ScreenLookups
