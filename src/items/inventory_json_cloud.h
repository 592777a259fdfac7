// The bag's compact cloud text (the cloud record "InventoryItems"): its entries as plain save records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "items/item_list_json.h"

namespace game {

struct InventoryJsonCloud {
    static constexpr const char* field = "invenItemInfos";

    ItemListJson::Items invenItemInfos;

    std::string ToText() const { return ItemListJson::Write(field, invenItemInfos, true); }
    // nullopt for a null list; throws with the reason when the text cannot be read.
    static std::optional<InventoryJsonCloud> FromText(std::string_view text) {
        std::optional<ItemListJson::Items> items = ItemListJson::Read(text, field);
        if (!items) return std::nullopt;
        return InventoryJsonCloud{std::move(*items)};
    }
};

}  // namespace game
