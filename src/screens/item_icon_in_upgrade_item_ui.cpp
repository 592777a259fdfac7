#include "screens/item_icon_in_upgrade_item_ui.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/upgrade_item_ui.h"

namespace game {

void ItemIconInUpgradeItemUI::SetItemIconInfo(int n) {
    if (!upgradeItemUI) upgradeItemUI = rt::findComponent<UpgradeItemUI>(scene(), "GameManager");
    thisNum = n;
}

void ItemIconInUpgradeItemUI::TouchIcon() {
    if (UpgradeItemUI* upgrade = upgradeItemUI.get()) upgrade->TouchIcon(thisNum);
}

void ItemIconInUpgradeItemUI::RegisterTemplate() {
    if (rt::Scene::hasTemplate(kTemplatePath)) return;
    rt::Scene::registerTemplate(kTemplatePath, [](rt::GameObject& root) {
        BuildItemCellParts(root, kCellSide);
        // The star of an affordable worn item sits in the count's place, top right.
        if (rt::GameObject* text = root.find("Text")) {
            if (rt::Text* label = text->getComponent<rt::Text>()) {
                label->setRichText(true);
                label->setAlignment(rt::Alignment::UpperRight);
            }
        }
        rt::GameObject* focus = rt::ui::ensureChild(root, "Focus");
        rt::ui::place(focus, {0.0f, 0.0f}, {1.0f, 1.0f});
        // A frame of four edges, leaving the icon visible.
        constexpr float kEdge = 6.0f;
        struct EdgePlace { const char* name; rt::Vec2 min, max, size; };
        const EdgePlace edges[] = {{"Top", {0, 1}, {1, 1}, {0, kEdge}},
                                   {"Bottom", {0, 0}, {1, 0}, {0, kEdge}},
                                   {"Left", {0, 0}, {0, 1}, {kEdge, 0}},
                                   {"Right", {1, 0}, {1, 1}, {kEdge, 0}}};
        for (const EdgePlace& e : edges) {
            rt::GameObject* edge = rt::ui::ensureChild(*focus, e.name);
            rt::ui::place(edge, e.min, e.max, {(e.min.x + e.max.x) / 2.0f, (e.min.y + e.max.y) / 2.0f}, {}, e.size);
            rt::ui::plate(*edge, rt::Color::rgb8(246, 225, 156, 255), false);
        }
        focus->setActive(false);
        root.addComponent<ItemIconInUpgradeItemUI>();
        root.addComponent<rt::Button>()->onClick().addListener([&root] {
            if (ItemIconInUpgradeItemUI* cell = root.getComponent<ItemIconInUpgradeItemUI>()) cell->TouchIcon();
        });
    });
}

}  // namespace game
