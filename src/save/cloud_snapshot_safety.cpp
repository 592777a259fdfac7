#include "save/cloud_snapshot_safety.h"

#include "platform/data/json.h"

namespace game {

rt::Json CloudSnapshotSafety::ParseObject(std::string_view json) { return rt::json::parseStrictObject(json); }

}  // namespace game
