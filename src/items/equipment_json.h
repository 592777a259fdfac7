// The saved form of the three equipment presets: the text of the file "EquipmentData" and of the
// cloud record "EquipmentItems" (the same bytes). One JSON object with the members
// "equipItemInfos", "equipItemInfos1" and "equipItemInfos2" (presets 0, 1, 2), in that order,
// each an array of {"itemInfo":{...},"equipSlot":n} in list order.
//
// Reading is strict about the text and throws with the reason otherwise: one JSON object without
// repeated member names; a member present is an array or null; an element is an object or null,
// its "equipSlot" an integer (0 when absent) and its "itemInfo" a readable item record (an
// absent, null or empty record reads as no item). It judges no entry and migrates no item: the
// slot rules and the migration are the loads' (EquipmentManager).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "items/equipment_manager.h"

namespace game {

struct EquipmentJson {
    static constexpr std::array<const char*, EquipmentManager::presetNum> fields{"equipItemInfos", "equipItemInfos1",
                                                                                 "equipItemInfos2"};

    // Per preset: nullopt for an absent or null member.
    std::array<std::optional<EquipmentManager::ParsedPreset>, EquipmentManager::presetNum> presets;

    // The compact text of the lists (entries without an item are left out).
    static std::string Write(const std::array<EquipmentManager::Preset, EquipmentManager::presetNum>& lists);
    static EquipmentJson Read(std::string_view text);
};

}  // namespace game
