// One storage box's compact cloud text (the cloud records "StorageItems", "StorageItems1" ..
// "StorageItems9"): the box's entries as plain save records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "items/item_list_json.h"

namespace game {

struct StorageJsonCloud {
    static constexpr const char* field = "storageItemInfos";

    ItemListJson::Items storageItemInfos;

    std::string ToText() const { return ItemListJson::Write(field, storageItemInfos, true); }
    // nullopt for a null list; throws with the reason when the text cannot be read.
    static std::optional<StorageJsonCloud> FromText(std::string_view text) {
        std::optional<ItemListJson::Items> items = ItemListJson::Read(text, field);
        if (!items) return std::nullopt;
        return StorageJsonCloud{std::move(*items)};
    }
};

}  // namespace game
