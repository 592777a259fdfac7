#include "items/equipment_manager.h"

#include "progression/title_manager.h"

namespace game {

namespace {

double WithTitles(double equipment, TitleBonusType element) {
    return equipment + static_cast<double>(TitleManager::Bonus(element)) +
           static_cast<double>(TitleManager::Bonus(TitleBonusType::AllAttributeDamagePer));
}

}  // namespace

double EquipmentManager::GetNormalSpDamagePlusPer() const {
    return WithTitles(normalSpDamagePlusPer, TitleBonusType::SoulDamagePer);
}
double EquipmentManager::GetFireSpDamagePlusPer() const {
    return WithTitles(fireSpDamagePlusPer, TitleBonusType::FireDamagePer);
}
double EquipmentManager::GetIceSpDamagePlusPer() const {
    return WithTitles(iceSpDamagePlusPer, TitleBonusType::IceDamagePer);
}
double EquipmentManager::GetLightningSpDamagePlusPer() const {
    return WithTitles(lightningSpDamagePlusPer, TitleBonusType::LightningDamagePer);
}

}  // namespace game
