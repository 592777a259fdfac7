#include "demonrealm/real_tower_weapon_drop.h"

#include "artifacts/artifact_manager.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "player/duration_system.h"
#include "progression/title_bonus_type.h"
#include "progression/title_manager.h"

namespace game {

float RealTowerWeaponDrop::GetMultiplier(const DurationSystem* durations, const ArtifactManager* artifacts,
                                         const EquipmentManager* equipment) {
    float m = 1.0f;
    if (durations && durations->GetValueDuration(DurationSystem::CheckType::DropPotion) > 0) m = 1.2f;
    m += 0.7f;
    if (artifacts) m += artifacts->amountDropPlusPer;
    if (equipment) m += 0.01f * static_cast<float>(equipment->GetEquipmentOption(ItemInfo::ItemOption::LuckyDrop));
    m += TitleManager::Bonus(TitleBonusType::DropPer);
    return m;
}

}  // namespace game
