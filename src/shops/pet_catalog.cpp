/*
 * Holds the fixed table of pets behind the shop's pet tab and turns a request on one of them into
 * an equip, an unequip or an unlock. Ownership is judged here by index range and by the purchase
 * manager's flags, whereas PetManager goes by stored markers, so EquipPet reconciles the two
 * before it fills a slot. The table is the one piece of state kept here; slots and flags stay with
 * the two managers passed in. A null manager is accepted throughout and reads as nothing owned or
 * nothing worn.
 */
#include "shops/pet_catalog.h"

#include "platform/core/save_scope.h"
#include "player/pet_manager.h"
#include "player/pet_ownership.h"
#include "shops/costume_catalog.h"
#include "shops/in_app_purchase_manager.h"

namespace game {

namespace {

using Pay = PetPurchaseType;
constexpr float kAlpha = 0.8f;

// The slot text serves as slot name and as shop image name, and "SoulFairyPet" yields the keys
// "SoulFairyPetTitle" and "SoulFairyPetContents". The views are stored uncopied, so pass literals
// or other text that outlives the table.
PetDef Pet(std::string_view slot, int index, Pay type, std::string_view costKey, int cost, rt::Color colour,
           std::string_view ui) {
    return PetDef{slot,  index, type, std::string(slot) + "Title", std::string(slot) + "Contents", costKey, cost,
                  colour, ui,   slot};
}

}  // namespace

const std::array<PetDef, 12>& PetCatalog::All() {
    using C = CostumeCatalog;
    // Built on the first call. Indices 0 to 9 must stay the Included ones, because IsOwned tests
    // that range rather than the type. The cost of 100 is also InAppPurchaseManager's
    // littleRudolphSnowflakes; change both together.
    static const std::array<PetDef, 12> all = {{
        Pet("LittleAngelPet", 0, Pay::Included, "", 0, C::C(255, 255, 200, kAlpha), "LittleAngelUI"),
        Pet("LittleDevilPet", 1, Pay::Included, "", 0, C::C(200, 80, 80, kAlpha), "LittleDevilUI"),
        Pet("LittleGrimReaperPet", 2, Pay::Included, "", 0, C::C(100, 100, 140, kAlpha), "LittleGrimReaperUI"),
        Pet("SoulFairyPet", 3, Pay::Included, "", 0, C::C(180, 180, 255, kAlpha), "SoulFairyUI"),
        Pet("FireFairyPet", 4, Pay::Included, "", 0, C::C(255, 120, 50, kAlpha), "FireFairyUI"),
        Pet("WaterFairyPet", 5, Pay::Included, "", 0, C::C(80, 180, 255, kAlpha), "WaterFairyUI"),
        Pet("LightningFairyPet", 6, Pay::Included, "", 0, C::C(255, 255, 100, kAlpha), "LightningFairyUI"),
        Pet("LittleDemonDragonPet", 7, Pay::Included, "", 0, C::C(160, 50, 200, kAlpha), "LittleDemonDragonUI"),
        Pet("TornadoFairyPet", 8, Pay::Included, "", 0, C::C(100, 220, 180, kAlpha), "TornadoFairyUI"),
        Pet("MerchantFairyPet", 9, Pay::Included, "", 0, C::C(220, 200, 120, kAlpha), "MerchantFairyUI"),
        Pet("ChristmasTreeFairyPet", 10, Pay::Event, "", 0, C::C(50, 200, 50, kAlpha), "ChristmasTreeFairyUI"),
        Pet("LittleRudolphPet", 11, Pay::Material, "NeadsHaveSnowflake", 100, C::C(200, 100, 80, kAlpha), "LittleRudolphUI"),
    }};
    return all;
}

// The pointer leads into the static table, so it stays valid; an index such as -1 or 12 gives
// null.
const PetDef* PetCatalog::Find(int petIndex) {
    for (const PetDef& def : All())
        if (def.petIndex == petIndex) return &def;
    return nullptr;
}

std::string_view PetCatalog::ElementIconName(int petIndex) {
    switch (petIndex) {
    case 3: return "Soul";
    case 4: return "Fire";
    case 5: return "Ice";
    case 6: return "Lightning";
    default: return {};
    }
}

bool PetShopHelper::IsOwned(int petIndex, const InAppPurchaseManager* iap) {
    if (!iap) return false;
    if (petIndex >= 0 && petIndex <= 9) return true;
    if (petIndex == 10) return iap->haveChristmasTreeFairyPet;
    if (petIndex == 11) return iap->haveLittleRudolphPet;
    return false;
}

bool PetShopHelper::IsEquipped(int petIndex, const PetManager* pm) { return pm && pm->IsNowSameNowSetPetNum(petIndex); }

int PetShopHelper::GetEquippedPetInSlot(int slot, const PetManager* pm) { return pm ? pm->GetNowSetPetNum(slot) : -1; }

void PetShopHelper::EquipPet(int petIndex, PetManager* pm) {
    if (!pm) return;
    // The always-owned pets carry no stored marker until first worn; PetManager counts a pet as
    // owned only by its marker, so the shop writes it here.
    if (const PetDef* def = PetCatalog::Find(petIndex); def && def->type == PetPurchaseType::Included &&
                                                        !PetOwnership::IsOwned(petIndex)) {
        rt::SaveScope scope;
        PetOwnership::Grant(petIndex);
    }
    // Must follow the grant, so that a pet worn for the first time passes the GetHavePet test
    // below.
    pm->CheckAndSetHavePet();
    if (pm->GetHavePet(petIndex) && !IsEquipped(petIndex, pm)) pm->SetPet(petIndex, pm->GetNowPossibleSlot());
}

void PetShopHelper::UnequipPet(int petIndex, PetManager* pm) {
    if (pm) pm->UnsetPet(petIndex);
}

void PetShopHelper::UnequipSlot(int slot, PetManager* pm) {
    const int pet = GetEquippedPetInSlot(slot, pm);
    // A null manager gives -1 above, so this test also guards the dereference.
    if (pet >= 0) pm->UnsetPet(pet);
}

// An unlock does not equip the pet: that takes a second call, once the flag is set.
void PetShopHelper::TryPurchaseOrEquip(int petIndex, InAppPurchaseManager* iap, PetManager* pm) {
    if (!iap) return;
    if (IsOwned(petIndex, iap)) {
        if (IsEquipped(petIndex, pm))
            UnequipPet(petIndex, pm);
        else
            EquipPet(petIndex, pm);
        return;
    }
    if (petIndex == 10) iap->BuyChristmasTreeFairyPet();
    if (petIndex == 11) iap->BuyLittleRudolphPet();
}

}  // namespace game
