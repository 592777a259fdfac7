#include "shops/cash_shop_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

void CashShopUI::awake() { root = scene().findIncludingInactive(kRootPath); }

rt::GameObject* CashShopUI::Root() {
    if (!root) root = scene().findIncludingInactive(kRootPath);
    return root.get();
}

void CashShopUI::Open() {
    if (rt::GameObject* r = Root()) r->setActive(true);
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
