// The cell of the storage panel's two grids (template "Prefabs/UI/ItemInStorage"): it knows its
// grid position and its side (btType 1 the bag, 0 the storage page) and hands a click to
// StorageUI::TouchIcon or StorageUI::TouchIconWithStoragePanel with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "screens/item_grid.h"

namespace game {

class StorageUI;

class ItemIconInStorageUI : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/ItemInStorage";
    static constexpr float kCellSide = 124.0f;
    static constexpr int kPageSide = 0;
    static constexpr int kBagSide = 1;

    void SetItemIconInfo(int n, int type);
    void TouchIcon();
    static void RegisterTemplate();

    int thisNum = 0;
    int btType = kBagSide;
    CellMaterial material = CellMaterial::None;

    static inline rt::Ref<StorageUI> storageUI;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("ItemIconInStorageUI", rt::StaticSpan::Scene, storageUI);
};

}  // namespace game
