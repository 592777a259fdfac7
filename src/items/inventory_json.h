// The bag's file text and the older cloud text of the bag: its entries as item records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "items/item_list_json.h"

namespace game {

struct InventoryJson {
    static constexpr const char* field = "invenItemInfos";

    ItemListJson::Items invenItemInfos;

    std::string ToText() const { return ItemListJson::Write(field, invenItemInfos, false); }
    // nullopt for a null list; throws with the reason when the text cannot be read.
    static std::optional<InventoryJson> FromText(std::string_view text) {
        std::optional<ItemListJson::Items> items = ItemListJson::Read(text, field);
        if (!items) return std::nullopt;
        return InventoryJson{std::move(*items)};
    }
};

}  // namespace game
