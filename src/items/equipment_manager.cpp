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

}  // namespace game
