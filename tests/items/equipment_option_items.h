// Equipment items with chosen options, and wearing them the way the equip code does: the entry
// goes into the current preset's list and the item's options are recomputed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "items/equipment_manager.h"
#include "items/item_info.h"

namespace game::test {

struct OptionValue {
    ItemInfo::ItemOption op;
    std::int64_t value;
};

// An equipment item of `id` with these basic and plus options (grade 0, unlocked). A weapon's
// first basic option is its skill option, holding `skill`, before the options given.
inline std::shared_ptr<ItemInfo> MakeEquipment(int id, const std::vector<OptionValue>& basic,
                                               const std::vector<OptionValue>& plus = {}, int skill = 0) {
    auto it = std::make_shared<ItemInfo>();
    it->item = static_cast<ItemInfo::Item>(id);
    it->itemType = ItemInfo::ItemType::Equipment;
    it->equipType = ItemInfo::GetItemEquipmentType(id);
    std::vector<ItemInfo::ItemOption> ops;
    std::vector<std::int64_t> values;
    std::vector<std::int32_t> skillValues;
    if (it->equipType == ItemInfo::EquipmentType::Weapon) {
        ops.push_back(ItemInfo::ItemOption::Skill);
        values.push_back(0);
        skillValues.push_back(skill);
    }
    for (const OptionValue& o : basic) {
        ops.push_back(o.op);
        values.push_back(o.value);
    }
    it->itemOptionNum = static_cast<std::int32_t>(ops.size());
    it->itemOptions = ops;
    it->equipmentOptionValues = values;
    if (!skillValues.empty()) it->itemOptionValues = skillValues;
    it->itemOptionGrades = std::vector<std::int32_t>(ops.size(), 0);
    it->gradeLocks = std::vector<std::int32_t>(ops.size(), 0);
    std::vector<ItemInfo::ItemOption> plusOps;
    std::vector<std::int64_t> plusValues;
    for (const OptionValue& o : plus) {
        plusOps.push_back(o.op);
        plusValues.push_back(o.value);
    }
    it->plusOptionNum = static_cast<std::int32_t>(plusOps.size());
    it->plusOptions = plusOps;
    it->plusOptionValues = plusValues;
    it->plusOptionGrades = std::vector<std::int32_t>(plusOps.size(), 0);
    return it;
}

// A ring carrying one basic option.
inline std::shared_ptr<ItemInfo> RingWith(ItemInfo::ItemOption op, std::int64_t value) {
    return MakeEquipment(static_cast<int>(ItemInfo::Item::Ring0000), {{op, value}});
}

// Appends (item, slot) to the current preset's list and recomputes the item's options.
inline void Wear(EquipmentManager& eq, const std::shared_ptr<ItemInfo>& item, EquipmentManager::EquipmentSlot slot) {
    eq.equipItemInfos[static_cast<std::size_t>(eq.nowPresetNum)].emplace_back(item, static_cast<int>(slot));
    eq.SetItemOption(item.get());
}

}  // namespace game::test
