// The plain save form of an item record, used by the cloud texts of the second kind. It has the
// same twenty fields, names, order and kinds as ItemInfo, so its JSON text equals the JSON form
// of the record it was made from.
#pragma once

#include <optional>
#include <string>

#include "items/item_info.h"
#include "platform/data/json_fwd.h"

namespace game {

class ItemInfoSave {
public:
    ItemInfo::Item item = ItemInfo::Item::None;
    ItemInfo::ItemType itemType = ItemInfo::ItemType::Unknown;
    ItemInfo::EquipmentType equipType = ItemInfo::EquipmentType::None;
    std::int32_t itemLevel = 0;
    std::int32_t itemOptionNum = 0;
    std::optional<std::vector<ItemInfo::ItemOption>> itemOptions;
    std::optional<std::vector<std::int32_t>> itemOptionValues;
    std::optional<std::vector<std::int64_t>> equipmentOptionValues;
    std::optional<std::vector<std::int32_t>> itemOptionGrades;
    std::int32_t costType = 0;
    std::int64_t costGold = 0;
    std::int32_t costZirl = 0;
    bool isLock = false;
    std::int32_t versionNum = 0;
    std::optional<std::vector<std::int32_t>> gradeLocks;
    std::int32_t plusOptionNum = 0;
    std::optional<std::vector<ItemInfo::ItemOption>> plusOptions;
    std::optional<std::vector<std::int64_t>> plusOptionValues;
    std::optional<std::vector<std::int32_t>> plusOptionGrades;
    std::int32_t rarityUp = 0;

    bool operator==(const ItemInfoSave&) const = default;

    // The twenty keys in declaration order; an absent array is written as null.
    rt::Json ToJson() const;
    // Appends the compact text of ToJson() (the same bytes), written straight as text.
    void AppendJsonText(std::string& out) const;
    // Strict read: every present member must have its kind and range (integers as integer
    // tokens, "isLock" a boolean, arrays of integers or null, the two option counts 0 to 64).
    // Absent or null members keep their defaults. nullopt with the reason otherwise.
    static std::optional<ItemInfoSave> FromJson(const rt::Json& j, std::string* error = nullptr);
};

}  // namespace game
