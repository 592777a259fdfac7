// A restore builder over one backup envelope, for support staff: the entries of a backup, whole
// or for chosen keys, ready to be written back by hand. The game itself never calls it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "save/cloud_text_map.h"

namespace game {

class CloudSaveBackupAdminTool {
public:
    // Every entry of the backup.
    static bool TryBuildFullRestore(std::string_view backupPayload, CloudTextMap& restoreElements, std::string& error);
    // The entries whose key is in `keys` (all when `keys` is null); false with "no restore keys
    // matched" when none is, or with the decoder's reason when the backup does not read.
    static bool TryBuildPartialRestore(std::string_view backupPayload, const std::vector<std::string>* keys,
                                       CloudTextMap& restoreElements, std::string& error);

    static std::vector<std::string> InventoryKeys();
    static std::vector<std::string> EquipmentKeys();
    // "StorageItems", then "StorageItems1" to "StorageItems9".
    static std::vector<std::string> StorageKeys();
    static std::vector<std::string> PlayerProgressKeys();
};

}  // namespace game
