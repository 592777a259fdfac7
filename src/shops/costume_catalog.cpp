/*
 * Holds the costume table and decides whether a costume counts as owned, revealed or unlockable,
 * then carries out a button press on it. TryPurchaseOrEquip is the entry for a press: an owned
 * model goes to EquipModel, any other to the matching buy call of InAppPurchaseManager. The worn
 * model lives in protected storage under one key, which EquipModel and Unequip write before they
 * rebuild the models on screen. Ownership comes from the purchase manager's flags, not from the
 * table, so a new costume needs a row here and a case in the switches too.
 */
#include "shops/costume_catalog.h"

#include "dungeon/stage_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "shops/event_check_manager.h"
#include "shops/in_app_purchase_manager.h"

namespace game {

namespace {

using T = CostumePurchaseType;
// The alpha shared by every theme colour in the table.
constexpr float kA = 0.8f;

// These repeat the modelNum of the three Condition rows below and must stay equal to them.
constexpr int kSkeleton = 8;
constexpr int kGeomsung = 9;
constexpr int kSanta = 11;

// A missing inventory counts as zero snowflakes, which leaves the Santa costume hidden and locked.
int Snowflakes(const InventoryManager* inventory) {
    return inventory ? inventory->GetItemAmountNum(static_cast<int>(ItemInfo::Item::Snowflake)) : 0;
}

}  // namespace

const std::array<CostumeDef, 11>& CostumeCatalog::All() {
    // Rows are not in model number order (4 stands before 3), so look a costume up with Find, not
    // by index. Gem rows carry a price, Condition rows a costLocKey, and Included rows neither.
    // The array is static, so pointers into it stay valid.
    static const std::array<CostumeDef, 11> all = {{
        {"SatgatCostume", 1, T::Included, "SatgatCharacterTitle", "SatgatCharacterContents", "", 0, C(220, 220, 230, kA),
         "SatgatModelUI"},
        {"HolyKnight0Costume", 2, T::Included, "HolyKnight0Title", "HolyKnight0Contents", "", 0, C(150, 200, 255, kA),
         "HolyKnight0ModelUI"},
        {"HolyKnight1Costume", 4, T::Gem, "HolyKnight1Title", "HolyKnight1Contents", "", 12000, C(100, 180, 255, kA),
         "HolyKnight1ModelUI"},
        {"DarkKnight0Costume", 3, T::Included, "DarkKnight0Title", "DarkKnight0Contents", "", 0, C(180, 80, 200, kA),
         "DarkKnight0ModelUI"},
        {"DarkKnight1Costume", 5, T::Gem, "DarkKnight1Title", "DarkKnight1Contents", "", 12000, C(150, 50, 220, kA),
         "DarkKnight1ModelUI"},
        {"GoldenKnight0Costume", 6, T::Included, "GoldenKnight0Title", "GoldenKnight0Contents", "", 0,
         C(255, 215, 80, kA), "GoldenKnight0ModelUI"},
        {"GoldenKnight1Costume", 7, T::Gem, "GoldenKnight1Title", "GoldenKnight1Contents", "", 200000,
         C(255, 235, 120, kA), "GoldenKnight1ModelUI"},
        {"SkeletonKnightCostume", 8, T::Condition, "SkeletonKnightTitle", "SkeletonKnightContents",
         "SkeletonKnightGetNeads", 0, C(200, 200, 180, kA), "SkeletonKnightModelUI"},
        {"GeomsungKnightCostume", 9, T::Condition, "GeomsungKnightTitle", "GeomsungKnightContents",
         "GeomsungKnightGetNeads", 0, C(230, 60, 60, kA), "GeomsungKnightModelUI"},
        {"BerserkerKnightCostume", 10, T::Included, "BerserkerKnightTitle", "BerserkerKnightContents", "", 0,
         C(220, 50, 30, kA), "BerserkerKnightModelUI"},
        {"SantaKnightCostume", 11, T::Condition, "SantaKnightTitle", "SantaKnightContents", "SantaKnightGetNeads", 0,
         C(240, 70, 80, kA), "SantaKnightModelUI"},
    }};
    return all;
}

const CostumeDef* CostumeCatalog::Find(int modelNum) {
    for (const CostumeDef& def : All())
        if (def.modelNum == modelNum) return &def;
    return nullptr;
}

// Read from storage on each call, with no cached copy; a key that was never written reads as 0,
// the default look.
int CostumeShopHelper::EquippedModelNum() { return rt::SecurePrefs::getInt(CharController::NowEquipedModelKey, 0); }

bool CostumeShopHelper::IsOwned(int modelNum, const InAppPurchaseManager* iap) {
    // The default look is owned even without a purchase manager. With a null manager every other
    // model, the Included ones too, counts as not owned.
    if (modelNum == 0) return true;
    if (!iap) return false;
    switch (modelNum) {
    // These are the table's Included rows; a change of type there needs the same change here.
    case 1: case 2: case 3: case 6: case 10: return true;
    case 4: return iap->haveHolyKnight1;
    case 5: return iap->haveDarkKnight1;
    case 7: return iap->haveGoldKnight1;
    case 8: return iap->haveSkeletonKnight;
    case 9: return iap->haveGeomsungKnight;
    case 11: return iap->haveSantaKnight;
    default: return false;
    }
}

bool CostumeShopHelper::IsConditionMet(int modelNum, const InventoryManager* inventory) {
    switch (modelNum) {
    case kSkeleton:
        // With B = towerDifficultMax + 5, the first test is the same as level >= 3 * B, since 3 *
        // B - 1 = 3 * towerDifficultMax + 14. The boss value must also reach 3 * towerNum - 3.
        return rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0) > 3 * StageManager::towerDifficultMax + 14 &&
               rt::SecurePrefs::getInt("LastClearTowerBoss", 0) > 3 * StageManager::towerNum - 4;
    case kGeomsung:
        return rt::SecurePrefs::getInt(InAppPurchaseManager::KilledDarkLordKey, 0) > 4;
    case kSanta:
        // 200 snowflakes or more. The event is not part of this test, only of the reveal below.
        return Snowflakes(inventory) > 199;
    default:
        return true;
    }
}

bool CostumeShopHelper::IsConditionRevealed(int modelNum, const InventoryManager* inventory,
                                            EventCheckManager* events) {
    switch (modelNum) {
    case kSkeleton:
        // Integer division, so this turns true at level 2 * (towerDifficultMax + 5), one
        // difficulty band before the unlock level.
        return rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0) / (StageManager::towerDifficultMax + 5) > 1;
    case kGeomsung:
        return rt::SecurePrefs::getInt(InAppPurchaseManager::KilledDarkLordKey, 0) > 0;
    case kSanta:
        // Needs the running event and at least 50 snowflakes, so the condition can hide again when
        // the event ends or the count drops.
        return events && events->IsChristmasEventActive() && Snowflakes(inventory) > 49;
    default:
        return true;
    }
}

void CostumeShopHelper::TriggerCharControllerRefresh(rt::Scene& scene, EquipmentManager* em) {
    if (CharController* c = rt::findComponent<CharController>(scene, "Player", true)) {
        c->SetModelNum();
        c->ResetModel();
    }
    if (em) em->ResetModel();
}

void CostumeShopHelper::EquipModel(rt::Scene& scene, int modelNum, const InAppPurchaseManager* iap,
                                   EquipmentManager* em) {
    // Unknown model numbers stop here too, because IsOwned answers false for them. Wearing the
    // same model again causes no write and no rebuild.
    if (!IsOwned(modelNum, iap) || IsEquipped(modelNum)) return;
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, modelNum);
    }
    // The refresh comes after the write, so that whatever it reads from the key is already the new
    // number.
    TriggerCharControllerRefresh(scene, em);
}

void CostumeShopHelper::Unequip(rt::Scene& scene, EquipmentManager* em) {
    // Nothing is worn, so the write and the model rebuild are skipped.
    if (EquippedModelNum() == 0) return;
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, 0);
    }
    TriggerCharControllerRefresh(scene, em);
}

void CostumeShopHelper::TryPurchaseOrEquip(rt::Scene& scene, int modelNum, InAppPurchaseManager* iap,
                                           EquipmentManager* em) {
    if (!iap) return;
    if (IsOwned(modelNum, iap)) {
        EquipModel(scene, modelNum, iap, em);
        return;
    }
    // Reached for models not owned; a number without a case does nothing. The new costume is not
    // put on here, that takes another press once it is owned.
    switch (modelNum) {
    case 4: iap->BuyHolyKnight1(); break;
    case 5: iap->BuyDarkKnight1(); break;
    case 7: iap->BuyGoldenKnight1(); break;
    case kSkeleton: iap->BuySkeletonKnight(); break;
    case kGeomsung: iap->BuyGeomsungKnight(); break;
    case kSanta: iap->BuySantaKnight(); break;
    default: break;
    }
}

}  // namespace game
