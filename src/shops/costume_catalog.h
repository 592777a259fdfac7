// The eleven costumes of the Zirl shop's costume tab (CostumeCatalog) and the rules that say
// which one is owned, worn, unlockable and what pressing its button does (CostumeShopHelper).
//
// The worn costume is the stored model number "NowEquipedModel" (0 the default look). Ownership
// of the bought and unlocked costumes is InAppPurchaseManager's flags; the always-owned ones
// need no flag. Unlock conditions read the stored "HighLevel", "LastClearTowerBoss",
// "KilledDarkLord" and the bag's snowflakes.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/math.h"

namespace rt {
class Scene;
}  // namespace rt

namespace game {

class EquipmentManager;
class EventCheckManager;
class InAppPurchaseManager;
class InventoryManager;

enum class CostumePurchaseType { Included = 0, Gem = 1, Condition = 2 };

struct CostumeDef {
    std::string_view slotName;
    int modelNum = 0;
    CostumePurchaseType type = CostumePurchaseType::Included;
    std::string_view titleLocKey;
    std::string_view contentsLocKey;
    std::string_view costLocKey;
    int gemPrice = 0;
    rt::Color themeColor;
    std::string_view modelUIPrefabName;
};

class CostumeCatalog {
public:
    // A colour from three 0-255 bytes and an alpha.
    static constexpr rt::Color C(int r, int g, int b, float a) {
        return rt::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, a};
    }
    static const std::array<CostumeDef, 11>& All();
    // The first costume of that model number, or none.
    static const CostumeDef* Find(int modelNum);
};

class CostumeShopHelper {
public:
    static int EquippedModelNum();
    static bool IsEquipped(int modelNum) { return modelNum == EquippedModelNum(); }
    static bool IsOwned(int modelNum, const InAppPurchaseManager* iap);
    // `inventory` and `events` answer the Santa costume's snowflakes and event; missing ones count
    // as none and not running.
    static bool IsConditionMet(int modelNum, const InventoryManager* inventory);
    // The condition shows instead of "???".
    static bool IsConditionRevealed(int modelNum, const InventoryManager* inventory, EventCheckManager* events);
    // Owned and not worn: stores the model and rebuilds the player's and the inventory's models.
    static void EquipModel(rt::Scene& scene, int modelNum, const InAppPurchaseManager* iap, EquipmentManager* em);
    // A costume is worn: back to the default look, models rebuilt.
    static void Unequip(rt::Scene& scene, EquipmentManager* em);
    // Owned: equips it; otherwise the costume's unlock operation.
    static void TryPurchaseOrEquip(rt::Scene& scene, int modelNum, InAppPurchaseManager* iap, EquipmentManager* em);
    static void TriggerCharControllerRefresh(rt::Scene& scene, EquipmentManager* em);
};

}  // namespace game
