/*
 * Numbers the upgrade grid's cells and passes a click to the shared UpgradeItemUI, which
 * SetItemIconInfo has to find first; before that a click does nothing. RegisterTemplate takes the
 * common item cell and adapts its text for this panel before adding the component and the button.
 */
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
        // The parts come first because the "Text" child adjusted below is looked up among them.
        BuildItemCellParts(root, kCellSide);
        // The star of an affordable worn item sits in the count's place, top right.
        if (rt::GameObject* text = root.find("Text")) {
            if (rt::Text* label = text->getComponent<rt::Text>()) {
                label->setRichText(true);
                label->setAlignment(rt::Alignment::UpperRight);
            }
        }
        BuildItemCellFocusFrame(root);
        root.addComponent<ItemIconInUpgradeItemUI>();
        root.addComponent<rt::Button>()->onClick().addListener([&root] {
            // The component is fetched at the click, from the same root that the button sits on.
            if (ItemIconInUpgradeItemUI* cell = root.getComponent<ItemIconInUpgradeItemUI>()) cell->TouchIcon();
        });
    });
}

}  // namespace game
