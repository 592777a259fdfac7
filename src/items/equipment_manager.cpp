#include "items/equipment_manager.h"

#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "progression/title_manager.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

double WithTitles(double equipment, TitleBonusType element) {
    return equipment + static_cast<double>(TitleManager::Bonus(element)) +
           static_cast<double>(TitleManager::Bonus(TitleBonusType::AllAttributeDamagePer));
}

}  // namespace

int EquipmentManager::GetWeaponSkill(int slot) const {
    static constexpr EquipmentSlot kWeaponSlots[] = {EquipmentSlot::Weapon0, EquipmentSlot::Weapon1,
                                                     EquipmentSlot::Weapon2};
    if (slot < 0 || slot >= 3) return 0;
    const ItemInfo* weapon = GetItemInfoWithEquipSlot(kWeaponSlots[slot]);
    if (!weapon) return 0;
    return NarrowCount(weapon->GetItemOptionValue(ItemInfo::ItemOption::Skill));
}

void EquipmentManager::start() {
    if (SkillManager* skills = gameObject().getComponent<SkillManager>())
        for (int sk = 0; sk < SkillManager::slotNum; ++sk) skills->SetSkill(sk);
}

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
