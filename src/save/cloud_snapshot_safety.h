// Safety checks over cloud snapshots and the save code's JSON.
//
// Still partial: only ParseObject, the one strict JSON object parse that every JSON check of the
// save code uses, exists. The snapshot validation, the write-lock checks and the other readers
// (Validate, ValidateObjectStructure, ReadInt, ReadBalance, RequireWriteLocks, ...) are not
// built yet.
#pragma once

#include <string_view>

#include "platform/data/json_fwd.h"

namespace game {

class CloudSnapshotSafety {
public:
    // The text must hold a single JSON object; a member name that occurs twice in any object of
    // the document is an error. Throws rt::JsonError with the parser's reason.
    static rt::Json ParseObject(std::string_view json);
};

}  // namespace game
