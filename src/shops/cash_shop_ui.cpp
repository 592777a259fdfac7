#include "shops/cash_shop_ui.h"

#include "shops/server_time_manager.h"

#include <string>

#include "effects/auto_use_potion_ui.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

constexpr rt::Color kTabBarPlate = rt::Color::rgb8(40, 42, 62, 255);
constexpr rt::Color kIconPlate = rt::Color::rgb8(60, 64, 96, 255);
constexpr float kTabBarHeight = 110.0f;
constexpr float kIconSide = 96.0f;
// The health potion's picture shows on the automatic-potion button.
constexpr int kIconPotionId = 20000;

// The shop's tab bar "TabMenu" at the top of the screen, under its title, and the
// automatic-potion button "AutoPotionIcon" at its right end (both reused when they exist).
rt::GameObject& EnsureTabBar(rt::GameObject& root) {
    rt::GameObject* bar = root.find(CashShopUI::kTabBarName);
    if (!bar) {
        bar = rt::ui::ensureChild(root, CashShopUI::kTabBarName);
        rt::ui::place(bar, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -120.0f}, {-48.0f, kTabBarHeight});
        rt::ui::plate(*bar, kTabBarPlate, false);
    }
    if (!bar->findDeep(CashShopUI::kAutoPotionIconName)) {
        rt::GameObject* icon = rt::ui::ensureChild(*bar, CashShopUI::kAutoPotionIconName);
        rt::ui::place(icon, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 0.0f}, {kIconSide, kIconSide});
        rt::ui::plate(*icon, kIconPlate, true);
        rt::GameObject* picture = rt::ui::ensureChild(*icon, "Img");
        rt::ui::place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kIconSide - 20.0f, kIconSide - 20.0f});
        rt::Image* img = picture->getOrAddComponent<rt::Image>();
        img->setSprite(rt::Art::sprite("Images/" + ItemInfo::GetItemPath(kIconPotionId)));
        img->setRaycastTarget(false);
    }
    return *bar;
}

}  // namespace

void CashShopUI::awake() { ResolveReferences(); }

rt::GameObject* CashShopUI::Root() {
    if (!root) root = scene().findIncludingInactive(kRootPath);
    return root.get();
}

void CashShopUI::ResolveReferences() {
    rt::GameObject* r = Root();
    if (!r || autoPotionIconTr) return;
    rt::GameObject& bar = EnsureTabBar(*r);
    rt::GameObject* icon = bar.findDeep(kAutoPotionIconName);
    autoPotionIconTr = rt::Ref<rt::GameObject>(icon);
    rt::Button* button = icon->getComponent<rt::Button>();
    if (!button) button = icon->addComponent<rt::Button>();
    button->setTransition(rt::Selectable::Transition::ColorTint);
    button->onClick().removeAllListeners();
    button->onClick().addListener([&sc = scene()] {
        if (AutoUsePotionUI* potions = rt::findComponent<AutoUsePotionUI>(sc, "GameManager"))
            potions->SetAutoUsePotionPanelOn(true);
    });
}

DailyShopRotation* CashShopUI::GetRotation() {
    if (!rotation)
        rotation = std::make_unique<DailyShopRotation>(Shop::ShopProductDatabase::Shipped(),
                                                       getComponent<ServerTimeManager>());
    return rotation.get();
}

void CashShopUI::Open() {
    ResolveReferences();
    rt::GameObject* r = Root();
    if (!r) return;
    GetRotation()->InvalidateCache();
    r->setActive(true);
    if (rt::GameObject* icon = autoPotionIconTr.get()) icon->setActive(true);
}

void CashShopUI::Close() {
    rt::GameObject* r = Root();
    if (!r) return;
    r->setActive(false);
    if (rt::GameObject* menu = r->parent()) {
        if (rt::GameObject* tabs = menu->find("TabMenu")) tabs->setActive(true);
    }
}

bool CashShopUI::IsOpen() const {
    const rt::GameObject* r = root.get();
    return r && r->activeInHierarchy();
}

}  // namespace game
