#include "shops/dark_shop_ui.h"

#include <string_view>

#include "items/item_icon_art.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

void DarkShopUI::SetShopPanel(bool on) {
    panelOn = on;
    if (!on) selectedModeOn = false;
    if (rt::GameObject* panel = scene().findIncludingInactive(kPanelPath)) panel->setActive(on);
}

namespace {

using rt::Color;

// A balance: its icon (a plate of `icon`, or Zirl's picture when `zirl`) and its amount.
void Status(rt::GameObject& parent, std::string_view name, float x, Color icon, bool zirl = false) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {300.0f, 64.0f});
    rt::ui::plate(*go, Color::rgb8(20, 22, 34, 230), false);
    rt::GameObject* iconObj = rt::ui::ensureChild(*go, "Icon");
    rt::ui::place(iconObj, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {44.0f, 44.0f});
    rt::Image* picture = rt::ui::plate(*iconObj, icon, false);
    if (zirl) ShowZirlPicture(*picture);
    rt::GameObject* textObj = rt::ui::ensureChild(*go, "Text");
    rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::rectOf(*textObj)->setOffsetMin({64.0f, 0.0f});
    rt::rectOf(*textObj)->setOffsetMax({-12.0f, 0.0f});
    rt::Text* t = textObj->getOrAddComponent<rt::Text>();
    t->setFontSize(32.0f);
    t->setBold(true);
    t->setAlignment(rt::Alignment::MiddleRight);
    t->setWrap(false);
    t->setRaycastTarget(false);
    if (t->text().empty()) t->setText("0");
}

}  // namespace

void BuildDarkShopPanel(rt::GameObject& canvas) {
    rt::GameObject* root = rt::ui::ensureChild(canvas, "DarkShopPanel");
    rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*root, Color::rgb8(0, 0, 0, 150), true);  // a modal: the HUD below takes no taps
    rt::GameObject* panel = rt::ui::ensureChild(*root, "Panel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "PopupShop");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1400.0f, 820.0f});
    rt::ui::plate(*popup, Color::rgb8(34, 18, 40, 240), true);
    rt::GameObject* status = rt::ui::ensureChild(*popup, "Status");
    rt::ui::place(status, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {660.0f, 64.0f});
    Status(*status, "StatusGold", -165.0f, Color::rgb8(255, 200, 50));
    Status(*status, "StatusZirl", 165.0f, Color::white(), true);
    root->setActive(false);
}

}  // namespace game
