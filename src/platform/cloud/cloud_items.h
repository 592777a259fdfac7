// The values of the cloud key-value store (platform/cloud/cloud_services.h) as the store hands
// them out and takes them.
#pragma once

#include <optional>
#include <string>

#include "platform/data/json.h"

namespace rt::cloud {

// One stored value and the write lock the store gave it.
struct CloudItem {
    std::string key;
    rt::Json value;  // an integer for "PlayTime", "SaveRevision" and "VersionNum", text otherwise
    std::string writeLock;
};

// One value to write with the lock it was read with (none for a key believed new).
struct LockedValue {
    rt::Json value;
    std::optional<std::string> writeLock;
};

}  // namespace rt::cloud
