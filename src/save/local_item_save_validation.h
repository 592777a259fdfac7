// The JSON shape checks of the item files (bag, storage boxes, equipment) before they are
// applied. Each check returns nothing and throws InvalidOperationError with a fixed message
// (or rt::JsonError with the parser's message for text that is not one strict JSON object).
#pragma once

#include <string_view>

#include "platform/data/json_fwd.h"

namespace game {

class LocalItemSaveValidation {
public:
    // `json` is an object whose member `field` is an array of objects.
    static void RequireCollection(std::string_view json, std::string_view field);
    // Member `field` of `root` (exact name) is an array whose elements are all objects; with
    // `equipment` each element also has an object "itemInfo". With `optional` a missing member
    // passes. An empty array passes.
    static void RequireArray(const rt::Json& root, std::string_view field, bool optional, bool equipment);
    // "equipItemInfos" required, "equipItemInfos1" and "equipItemInfos2" optional, all three
    // with the equipment rule.
    static void RequireEquipment(std::string_view json);
};

}  // namespace game
