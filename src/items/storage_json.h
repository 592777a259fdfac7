// One storage box's file text and its older cloud text: the box's entries as item records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "items/item_list_json.h"

namespace game {

struct StorageJson {
    static constexpr const char* field = "storageItemInfos";

    ItemListJson::Items storageItemInfos;

    std::string ToText() const { return ItemListJson::Write(field, storageItemInfos, false); }
    // nullopt for a null list; throws with the reason when the text cannot be read.
    static std::optional<StorageJson> FromText(std::string_view text) {
        std::optional<ItemListJson::Items> items = ItemListJson::Read(text, field);
        if (!items) return std::nullopt;
        return StorageJson{std::move(*items)};
    }
};

}  // namespace game
