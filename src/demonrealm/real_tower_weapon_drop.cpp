#include "demonrealm/real_tower_weapon_drop.h"

#include <algorithm>

#include "artifacts/artifact_manager.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "platform/data/secure_prefs.h"
#include "player/duration_system.h"
#include "progression/title_bonus_type.h"
#include "progression/title_manager.h"
#include "shops/in_app_purchase_manager.h"

namespace game {

float RealTowerWeaponDrop::GetMultiplier(const DurationSystem* durations, const InAppPurchaseManager* shop,
                                         const ArtifactManager* artifacts, const EquipmentManager* equipment) {
    float m = 1.0f;
    if (durations && durations->GetValueDuration(DurationSystem::CheckType::DropPotion) >= 1) m = 1.2f;
    if (shop) {
        if (shop->haveHolyKnight0) m += kHolyKnight0Share;
        if (shop->haveGoldKnight0) m += kGoldKnight0Share;
        if (shop->haveHolyKnight1) m += kHolyKnight1Share;
        if (shop->haveSantaKnight) m += kSantaKnightShare;
    }
    if (artifacts) m += artifacts->amountDropPlusPer;
    if (equipment) m += 0.01f * static_cast<float>(equipment->GetEquipmentOption(ItemInfo::ItemOption::LuckyDrop));
    m += TitleManager::Bonus(TitleBonusType::DropPer);
    return m;
}

std::array<std::int32_t, RealTowerWeaponDrop::kBossCount> RealTowerWeaponDrop::ExportProgress() {
    std::array<std::int32_t, kBossCount> misses{};
    for (int b = 0; b < kBossCount; ++b)
        misses[static_cast<std::size_t>(b)] = std::clamp(rt::SecurePrefs::getInt(MissesKey(b), 0), 0, kMaxMisses);
    return misses;
}

void RealTowerWeaponDrop::ImportProgress(const std::vector<std::int32_t>& misses) {
    const std::size_t count = std::min(misses.size(), static_cast<std::size_t>(kBossCount));
    for (std::size_t b = 0; b < count; ++b)
        rt::SecurePrefs::setInt(MissesKey(static_cast<int>(b)), std::clamp(misses[b], 0, kMaxMisses));
}

}  // namespace game
