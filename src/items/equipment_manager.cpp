#include "items/equipment_manager.h"

#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "skills/skill_manager.h"

namespace game {

EquipmentManager::EquipmentManager() {
    auto sword = std::make_shared<ItemInfo>();
    sword->SettingBasicNormalSword();
    equipItemInfos[0].emplace_back(std::move(sword), static_cast<int>(EquipmentSlot::Weapon0));
}

void EquipmentManager::awake() {}

void EquipmentManager::start() {
    if (SkillManager* skills = gameObject().getComponent<SkillManager>())
        for (int sk = 0; sk < SkillManager::slotNum; ++sk) skills->SetSkill(sk);
}

void EquipmentManager::lateUpdate() {}

const ItemInfo* EquipmentManager::GetItemInfoWithEquipSlot(EquipmentSlot slot) const {
    return GetItemWithEquipSlot(slot).get();
}

EquipmentManager::ItemPtr EquipmentManager::GetItemWithEquipSlot(EquipmentSlot slot) const {
    if (slot == EquipmentSlot::None || slot == EquipmentSlot::End) return nullptr;
    for (const EquipmentClass& e : CurrentPreset())
        if (e.equipSlot == static_cast<int>(slot)) return e.itemInfo;
    return nullptr;
}

int EquipmentManager::GetEquipedArmorLevel() const { return 0; }

bool EquipmentManager::FitsEquipmentSlot(EquipmentSlot /*slot*/, const ItemInfo* /*item*/) { return false; }
EquipmentManager::EquipmentSlot EquipmentManager::GetEquipPossibleSlot(ItemInfo::EquipmentType /*type*/) const {
    return EquipmentSlot::None;
}
bool EquipmentManager::EquipItem(EquipmentSlot /*ePos*/, const ItemPtr& /*item*/) { return false; }
bool EquipmentManager::IsAnySlotOfTypeEquipped(ItemInfo::EquipmentType /*type*/) const { return false; }
const ItemInfo* EquipmentManager::GetItemInfoWithEquipType(ItemInfo::EquipmentType /*type*/) const { return nullptr; }
int EquipmentManager::GetItemRarity(int /*n*/) const { return 0; }
void EquipmentManager::SetWeaponNumber() {}
void EquipmentManager::ChangePreset(int /*setNum*/) {}
int EquipmentManager::ChangePossibleOtherPreset() const { return -1; }
bool EquipmentManager::DeleteAndCreateNewItemInfoWithJewel(EquipmentSlot /*eSlot*/, const ItemInfo* /*originInfo*/,
                                                           const ItemPtr& /*newInfo*/) {
    return false;
}
bool EquipmentManager::GetUpgradePossibleEquipment() const { return false; }
bool EquipmentManager::GetUpgradePossibleWeapon() const { return false; }
const ItemInfo* EquipmentManager::GetFirstUpgradableWeaponInfo() const { return nullptr; }

}  // namespace game
