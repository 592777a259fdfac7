// The twelve pets of the Zirl shop's pet tab (PetCatalog) and the rules of owning, equipping and
// unlocking them from the tab (PetShopHelper). The slots and the pets' effects are PetManager's;
// ownership of the two unlockable pets is InAppPurchaseManager's flags.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace game {

class InAppPurchaseManager;
class PetManager;

enum class PetPurchaseType { Included = 0, Event = 1, Material = 2 };

struct PetDef {
    std::string_view slotName;
    int petIndex = 0;
    PetPurchaseType type = PetPurchaseType::Included;
    std::string titleLocKey;     // slotName + "Title"
    std::string contentsLocKey;  // slotName + "Contents"
    std::string_view costLocKey;
    int materialCost = 0;
    rt::Color themeColor;
    std::string_view uiPrefabName;  // under "Prefabs/Pet/"
    std::string_view shopImageName;  // under "Images/UI/CashShopUI/"
};

class PetCatalog {
public:
    static const std::array<PetDef, 12>& All();
    static const PetDef* Find(int petIndex);
    // The element icon's name ("Soul", "Fire", "Ice", "Lightning") of pets 3 to 6; empty otherwise.
    static std::string_view ElementIconName(int petIndex);
};

class PetShopHelper {
public:
    static bool IsOwned(int petIndex, const InAppPurchaseManager* iap);
    static bool IsEquipped(int petIndex, const PetManager* pm);
    // The pet in the slot, -1 for an empty one or without a manager.
    static int GetEquippedPetInSlot(int slot, const PetManager* pm);
    // Owned and not equipped: into the first empty slot (else the latest used one).
    static void EquipPet(int petIndex, PetManager* pm);
    static void UnequipPet(int petIndex, PetManager* pm);
    static void UnequipSlot(int slot, PetManager* pm);
    // Owned: equips or unequips it; otherwise the pet's unlock operation.
    static void TryPurchaseOrEquip(int petIndex, InAppPurchaseManager* iap, PetManager* pm);
};

}  // namespace game
