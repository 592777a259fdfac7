/*
 * Decodes a backup payload through CloudSaveBackupUtility and copies the wanted entries into a
 * fresh map. A full restore is a partial one without a key filter, so both share the same
 * failures. The key helpers supply ready-made filters for the partial form.
 */
#include "save/cloud_save_backup_admin_tool.h"

#include <algorithm>

#include "save/cloud_save_backup_utility.h"

namespace game {

bool CloudSaveBackupAdminTool::TryBuildFullRestore(std::string_view backupPayload, CloudTextMap& restoreElements,
                                                   std::string& error) {
    return TryBuildPartialRestore(backupPayload, nullptr, restoreElements, error);
}

bool CloudSaveBackupAdminTool::TryBuildPartialRestore(std::string_view backupPayload,
                                                      const std::vector<std::string>* keys,
                                                      CloudTextMap& restoreElements, std::string& error) {
    // Cleared before the payload is read, so `backupPayload` must not view text held by either
    // output.
    restoreElements.clear();
    error.clear();
    CloudTextMap decoded;
    if (!CloudSaveBackupUtility::TryDecodeBackupPayload(backupPayload, decoded, error)) return false;
    for (const auto& [key, value] : decoded) {
        // A null `keys` lets everything through, while an empty vector matches nothing and ends in
        // the error below.
        if (keys && std::find(keys->begin(), keys->end(), key) == keys->end()) continue;
        restoreElements.emplace(key, std::string(value));
    }
    // A readable backup with no entries also ends here, even for a full restore.
    if (restoreElements.empty()) {
        error = "no restore keys matched";
        return false;
    }
    return true;
}

std::vector<std::string> CloudSaveBackupAdminTool::InventoryKeys() { return {"InventoryItems"}; }

std::vector<std::string> CloudSaveBackupAdminTool::EquipmentKeys() { return {"EquipmentItems"}; }

std::vector<std::string> CloudSaveBackupAdminTool::StorageKeys() {
    std::vector<std::string> keys{"StorageItems"};
    for (int page = 1; page <= 9; ++page) keys.push_back("StorageItems" + std::to_string(page));
    return keys;
}

std::vector<std::string> CloudSaveBackupAdminTool::PlayerProgressKeys() {
    return {"PlayerInfoDatas", "PlayerInfoNewDatas", "PlayTime"};
}

}  // namespace game
