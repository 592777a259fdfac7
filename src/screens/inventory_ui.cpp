/*
 * Sets the component up in two stages. awake fills the rarity tables, builds missing widgets and
 * takes references, then KeyboardSet picks the HUD group and leaves the quick slots, sort order
 * and weapon tabs to a routine that resumes a frame later. Bag and PotionsSealed look up their
 * objects on demand.
 */
#include "screens/inventory_ui.h"

#include "input/keyboard_checker.h"
#include "items/inventory_manager.h"
#include "items/item_icon_art.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "navigation/inventory_navigation.h"
#include "player/player_lookup.h"
#include "screens/item_icon_ui.h"

namespace game {

namespace {

constexpr const char* kOneFrameLaterSetRoutine = "OneFrameLaterSet";

}  // namespace

void InventoryUI::awake() {
    for (int r = 0; r < rarityNum; ++r) {
        iconBackColor[static_cast<std::size_t>(r)] = ItemRarityTables::IconBackColor(r);
        iconFrame[static_cast<std::size_t>(r)] = rt::Art::sprite(ItemFramePath(r));
    }
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas")) {
        // The menu's panel holds the equipment panel; a scene without the menu has none.
        if (canvas->find("OptionPanel")) BuildEquipmentPanel(*canvas);
        BuildQuickItemWidgets(*canvas);
    }
    // Looked up after the build above, which may be what creates this path.
    equipTf = rt::Ref<rt::GameObject>(scene().findIncludingInactive(kEquipPanelPath));
    ItemIconUI::RegisterTemplate();
    inventoryNavigation = gameObject().getComponent<InventoryNavigation>();
    invenOrderType = ReadStoredOrderType();
    // Stays after BuildQuickItemWidgets, because the routine it starts binds the quick slots to
    // those widgets.
    KeyboardSet();
}

// For example, 7 gives index 5 and -1 gives 0.
std::size_t InventoryUI::RarityIndex(int rarity) {
    return static_cast<std::size_t>(ItemRarityTables::ClampRarity(rarity));
}

void InventoryUI::KeyboardSet() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    // Without a canvas the reference becomes null instead of keeping the previous group.
    nowPlatformRightBottomTf =
        rt::Ref<rt::GameObject>(canvas ? canvas->find(KeyboardChecker::keyboardOn ? "NormalPanel/RightBottom/Pc"
                                                                                  : "NormalPanel/RightBottom/Mob")
                                       : nullptr);
    // One frame later the stored choices are read again (a cloud load may have written them).
    stopRoutine(kOneFrameLaterSetRoutine);
    // Stopping the waiting run first leaves one pending read when KeyboardSet is called twice in a
    // frame.
    startRoutine(kOneFrameLaterSetRoutine, OneFrameLaterSet());
}

rt::Routine InventoryUI::OneFrameLaterSet() {
    co_await rt::NextFrame{};
    LoadQuickSlots();
    invenOrderType = ReadStoredOrderType();
    SetWeaponIconNumber();
}

InventoryManager* InventoryUI::Bag() const {
    return CachedSibling(*this, inventoryManager);
}

bool InventoryUI::PotionsSealed() const {
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    // With no player found, potions count as unsealed.
    return player && player->GetSealStatus(2);
}

}  // namespace game
