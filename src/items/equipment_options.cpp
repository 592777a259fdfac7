#include "items/equipment_manager.h"

#include "progression/title_manager.h"

namespace game {

namespace {

double WithTitles(double equipment, TitleBonusType element) {
    return equipment + static_cast<double>(TitleManager::Bonus(element)) +
           static_cast<double>(TitleManager::Bonus(TitleBonusType::AllAttributeDamagePer));
}

}  // namespace

std::int64_t EquipmentManager::GetEquipmentOption(ItemInfo::ItemOption op) const {
    const auto it = optionTotals.find(op);
    return it == optionTotals.end() ? 0 : it->second;
}

std::int64_t EquipmentManager::GetEquipmentPower(ItemInfo::ItemOption /*op*/, int /*slot*/) const { return 0; }

int EquipmentManager::GetWeaponSkill(int slot) const {
    static constexpr EquipmentSlot kWeaponSlots[] = {EquipmentSlot::Weapon0, EquipmentSlot::Weapon1,
                                                     EquipmentSlot::Weapon2};
    if (slot < 0 || slot >= 3) slot = 0;
    const ItemInfo* weapon = GetItemInfoWithEquipSlot(kWeaponSlots[slot]);
    if (!weapon) return 0;
    return NarrowCount(weapon->GetItemOptionValue(ItemInfo::ItemOption::Skill));
}

float EquipmentManager::GetHpStealRecoveryPercent() const { return 0.0f; }
float EquipmentManager::GetMpStealRecoveryPercent() const { return 0.0f; }
int EquipmentManager::GetDemonSetCount(int /*boss*/) const { return 0; }

int EquipmentManager::GetSpecialLegendaryCount() const { return 0; }
void EquipmentManager::RefreshDemonSetBonuses() {}
void EquipmentManager::ForceResetOption(ItemInfo::ItemOption /*op*/) {}
void EquipmentManager::SetItemOption(const ItemInfo* /*item*/) {}
void EquipmentManager::CheckAndSetOptions(const ItemInfo* /*item*/, ItemInfo::ItemOption /*beforeOption*/) {}
void EquipmentManager::ResetChangeEquipmentOptions() {}
void EquipmentManager::SetNormalSpDamagePlusPer() {}
void EquipmentManager::SetFireSpDamagePlusPer() {}
void EquipmentManager::SetIceSpDamagePlusPer() {}
void EquipmentManager::SetLightningSpDamagePlusPer() {}
void EquipmentManager::SetDecreaseDamagePer() {}
void EquipmentManager::SetNormalSkUp() {}
void EquipmentManager::SetFireSkUp() {}
void EquipmentManager::SetIceSkUp() {}
void EquipmentManager::SetLightningSkUp() {}
void EquipmentManager::SetAllSkUp() {}
void EquipmentManager::SetDontFrozen() {}
void EquipmentManager::SetRedCounterAttack() {}
void EquipmentManager::SetFireArmor() {}
void EquipmentManager::SetResurrection() {}
void EquipmentManager::SetOverCritical() {}
void EquipmentManager::SetDashCooldownDown() {}
void EquipmentManager::SetDashCountUp() {}
void EquipmentManager::SetLuckyDrop() {}
void EquipmentManager::SetCounterBuff() {}
void EquipmentManager::SetChainLightning() {}
void EquipmentManager::SetExplosion() {}
void EquipmentManager::SetVampire() {}
void EquipmentManager::SetHunterTalent() {}
void EquipmentManager::SetSoulSwordUp() {}

void EquipmentManager::SetGoldExplosion() {
    goldExplosion = NarrowCount(GetEquipmentOption(ItemInfo::ItemOption::GoldExplosion));
}

double EquipmentManager::GetNormalSpDamagePlusPer() const {
    return WithTitles(normalSpPlusPer, TitleBonusType::SoulDamagePer);
}
double EquipmentManager::GetFireSpDamagePlusPer() const {
    return WithTitles(fireSpPlusPer, TitleBonusType::FireDamagePer);
}
double EquipmentManager::GetIceSpDamagePlusPer() const {
    return WithTitles(iceSpPlusPer, TitleBonusType::IceDamagePer);
}
double EquipmentManager::GetLightningSpDamagePlusPer() const {
    return WithTitles(lightningSpPlusPer, TitleBonusType::LightningDamagePer);
}

}  // namespace game
