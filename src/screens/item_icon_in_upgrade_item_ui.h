// The cell of the upgrade panel's grid (template "Prefabs/UI/ItemInUpgradeItem"): it knows its
// grid position and hands a click to UpgradeItemUI::TouchIcon with it. The UpgradeItemUI of
// "GameManager" is looked up the first time any cell is numbered and shared from then on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "screens/item_grid.h"

namespace game {

class UpgradeItemUI;

class ItemIconInUpgradeItemUI : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/ItemInUpgradeItem";
    // The cell's side in the canvas's reference pixels.
    static constexpr float kCellSide = 124.0f;

    void SetItemIconInfo(int n);
    // The click: UpgradeItemUI::TouchIcon(thisNum).
    void TouchIcon();

    // Registers the template (the item cell's parts, "Focus", this component and its button).
    static void RegisterTemplate();

    int thisNum = 0;
    CellMaterial material = CellMaterial::None;

    static inline rt::Ref<UpgradeItemUI> upgradeItemUI;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("ItemIconInUpgradeItemUI", rt::StaticSpan::Scene, upgradeItemUI);
};

}  // namespace game
