// The ten storage boxes beside the inventory, on the host object "GameManager".
//
// Still partial: only the boxes' unlock markers exist (the save-integrity guard compares the
// stored "StorageNum" keys against them to tell an existing player). The boxes and their
// fields, availability (SetStorageNumbers, SetStoragePossible, ...), storing and taking items,
// and the box files and cloud texts are not built yet.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace game {

class StorageManager : public rt::Component {
public:
    static constexpr int maxStorageNum = 10;

    // The value that the protected key "StorageNum" + n holds once box n (0 to 9) is unlocked:
    // one fixed rule, a different value for every box. Any other value, or no key, is locked.
    static constexpr std::int32_t GetStorageUnlockMarker(int n) {
        return static_cast<std::int32_t>(0x3C6EF372u ^ (0x9E3779B1u * static_cast<std::uint32_t>(n + 1)));
    }
};

}  // namespace game
