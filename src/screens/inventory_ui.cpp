#include "screens/inventory_ui.h"

#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/stage_manager.h"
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

constexpr int kHpPotionTiers = 14;
constexpr int kElixirFirst = static_cast<int>(ItemInfo::Item::Elixir0);
constexpr int kElixirLast = kElixirFirst + 8;

bool IsElixir(int item) { return ItemInfo::IsPotionType(item) == 2; }

// The best potion of a kind (0 HP, 1 MP) in the bag, the highest tier first; 0 when none.
int BestPotion(const InventoryManager& bag, int kind) {
    for (int t = kHpPotionTiers - 1; t >= 0; --t) {
        const int id = kind == 0 ? ItemInfo::GetHpPotionByTier(t) : ItemInfo::GetMpPotionByTier(t);
        if (bag.ExistsInventoryItem(id)) return id;
    }
    return 0;
}

// The best elixir in the bag; 0 when none.
int BestElixir(const InventoryManager& bag) {
    for (int id = kElixirLast; id >= kElixirFirst; --id)
        if (bag.ExistsInventoryItem(id)) return id;
    return 0;
}

}  // namespace

void InventoryUI::awake() {
    for (int r = 0; r < rarityNum; ++r) {
        iconBackColor[static_cast<std::size_t>(r)] = ItemRarityTables::IconBackColor(r);
        iconFrame[static_cast<std::size_t>(r)] = rt::Art::sprite(ItemFramePath(r));
    }
    ItemIconUI::RegisterTemplate();
    inventoryNavigation = gameObject().getComponent<InventoryNavigation>();
    invenOrderType = ReadStoredOrderType();
    KeyboardSet();
}

void InventoryUI::KeyboardSet() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    nowPlatformRightBottomTf =
        rt::Ref<rt::GameObject>(canvas ? canvas->find(KeyboardChecker::keyboardOn ? "NormalPanel/RightBottom/Pc"
                                                                                  : "NormalPanel/RightBottom/Mob")
                                       : nullptr);
    // One frame later the stored choices are read again (a cloud load may have written them).
    stopRoutine("KeyboardSetOneFrameLater");
    startRoutine("KeyboardSetOneFrameLater", [](InventoryUI* self) -> rt::Routine {
        co_await rt::NextFrame{};
        self->invenOrderType = ReadStoredOrderType();
        self->SetWeaponIconNumber();
    }(this));
}

InventoryManager* InventoryUI::Bag() const {
    return CachedSibling(*this, inventoryManager);
}

bool InventoryUI::PotionsSealed() const {
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    return player && player->GetSealStatus(2);
}

InventoryUI::QuickItems InventoryUI::QuickItemsOf(const InventoryManager& bag) {
    QuickItems q{BestPotion(bag, 0), BestPotion(bag, 1)};
    // One slot per kind: slot 1 takes an elixir only when slot 0 holds an HP potion.
    if (q[0] == 0) {
        q[0] = BestElixir(bag);
    } else if (q[1] == 0) {
        q[1] = BestElixir(bag);
    }
    return q;
}

int InventoryUI::GetQuickItem(int n) const {
    const InventoryManager* bag = Bag();
    if (!bag || n < 0 || n >= quickSlotNum) return 0;
    return QuickItemsOf(*bag)[static_cast<std::size_t>(n)];
}

bool InventoryUI::CheckAndSetQuickItemNum(int item) const {
    const InventoryManager* bag = Bag();
    if (item == 0 || !bag) return false;
    const QuickItems quick = QuickItemsOf(*bag);
    return quick[0] == item || quick[1] == item;
}

bool InventoryUI::QuickSlotIsSetFull() const {
    const InventoryManager* bag = Bag();
    if (!bag) return false;
    const QuickItems quick = QuickItemsOf(*bag);
    return quick[0] != 0 && quick[1] != 0;
}

bool InventoryUI::CanAutoUseQuickPotion(const InventoryManager& bag, int item) const {
    if (item == 0 || bag.GetItemAmountNum(item) < 1) return false;
    return DemonRealmRecoveryRule::CanUseItem(item, CachedSibling(*this, stageManager), 1);
}

bool InventoryUI::ForceUsePotionType(int type) {
    if (type < 0 || type > 1 || PotionsSealed()) return false;
    InventoryManager* bag = Bag();
    if (!bag) return false;
    const QuickItems quick = QuickItemsOf(*bag);
    int chosen = 0;
    for (const int item : quick)
        if (chosen == 0 && ItemInfo::IsPotionType(item) == type && CanAutoUseQuickPotion(*bag, item)) chosen = item;
    for (const int item : quick)
        if (chosen == 0 && IsElixir(item) && CanAutoUseQuickPotion(*bag, item)) chosen = item;
    return chosen != 0 && bag->UseAutoUsePotion(chosen, type);
}

void InventoryUI::UseQuickItem(int n) {
    if (n < 0 || n >= quickSlotNum || PotionsSealed()) return;
    const int item = GetQuickItem(n);
    if (InventoryManager* bag = Bag(); bag && item != 0) bag->UseInventoryItem(item);
}

}  // namespace game
