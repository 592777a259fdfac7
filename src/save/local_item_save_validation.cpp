/*
 * Parses the item text and hands the root object to RequireArray, which throws at the first
 * element of the wrong shape. Only the shape is checked, not the values inside an item.
 */
#include "save/local_item_save_validation.h"

#include <string>

#include "common/invalid_operation_error.h"
#include "platform/data/json.h"
#include "save/cloud_snapshot_safety.h"

namespace game {

void LocalItemSaveValidation::RequireCollection(std::string_view json, std::string_view field) {
    const rt::Json root = CloudSnapshotSafety::ParseObject(json);
    RequireArray(root, field, false, false);
}

void LocalItemSaveValidation::RequireArray(const rt::Json& root, std::string_view field, bool optional,
                                           bool equipment) {
    const std::string name(field);
    const auto it = root.is_object() ? root.find(name) : root.end();
    // A root that is not an object also lands here, and `optional` does not excuse it.
    if (it == root.end()) {
        if (optional && root.is_object()) return;
        throw InvalidOperationError("Missing or invalid local item collection: " + name);
    }
    // A member that is present but null is refused even when optional.
    if (!it->is_array()) throw InvalidOperationError("Missing or invalid local item collection: " + name);
    for (const rt::Json& element : *it) {
        bool ok = element.is_object();
        if (ok && equipment) {
            const auto info = element.find("itemInfo");
            // {"itemInfo":{}} passes, while {} and {"itemInfo":null} fail.
            ok = info != element.end() && info->is_object();
        }
        if (!ok) throw InvalidOperationError("Invalid local item entry: " + name);
    }
}

void LocalItemSaveValidation::RequireEquipment(std::string_view json) {
    const rt::Json root = CloudSnapshotSafety::ParseObject(json);
    // The first failing list decides the message.
    RequireArray(root, "equipItemInfos", false, true);
    RequireArray(root, "equipItemInfos1", true, true);
    RequireArray(root, "equipItemInfos2", true, true);
}

}  // namespace game
