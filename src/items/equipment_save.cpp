#include "items/equipment_manager.h"

namespace game {

void EquipmentManager::SaveEquipment(bool /*forceWrite*/) {}
void EquipmentManager::LoadEquipment() {}
bool EquipmentManager::TryParseEquipmentBytes(const std::vector<std::uint8_t>& /*data*/,
                                              std::array<Preset, presetNum>& /*loaded*/, std::string& error) {
    error = "not built";
    return false;
}
void EquipmentManager::ApplyParsedEquipments(std::array<Preset, presetNum> loaded) { equipItemInfos = std::move(loaded); }
bool EquipmentManager::TryApplyRestoredEquipment(const rt::ProtectedFile& /*safeFile*/,
                                                 const std::string& /*restoreReason*/) {
    return false;
}
std::string EquipmentManager::GetSaveEquipmentStringWithCloud() const { return {}; }
void EquipmentManager::LoadEquipmentWithCloud(std::string_view /*jsonTx*/) {}
void EquipmentManager::DeleteAllDatas() {}
int EquipmentManager::GetEquipmentItemCountForGuard() const { return 0; }

}  // namespace game
