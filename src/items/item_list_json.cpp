/*
 * Turns a list of shared item records into the text of one JSON object and back, appending text
 * directly on the way out and walking a parsed tree on the way in.
 */
#include "items/item_list_json.h"

#include <stdexcept>

#include "items/item_info_save.h"
#include "platform/data/json.h"

namespace game {

std::string ItemListJson::Write(std::string_view field, const Items& items, bool saveForm) {
    // Written straight as text: the same bytes as the compact dump of the JSON tree.
    std::string out;
    // The reservation is an estimate that cuts down on regrowth; a longer text still fits because
    // the string grows.
    out.reserve(64 + items.size() * 480);
    out += '{';
    rt::json::appendQuoted(out, field);
    out += ":[";
    bool first = true;
    for (const auto& item : items) {
        // Null entries are passed over before the comma is placed, so null, A, B is written as
        // [A,B].
        if (!item) continue;
        if (!first) out += ',';
        first = false;
        if (saveForm) {
            item->GetThisItemInfoSave().AppendJsonText(out);
        } else {
            item->AppendJsonText(out);
        }
    }
    out += "]}";
    return out;
}

std::optional<ItemListJson::Items> ItemListJson::Read(std::string_view text, std::string_view field) {
    const rt::Json root = rt::json::parseStrictObject(text);
    auto it = root.find(std::string(field));
    if (it == root.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) throw std::runtime_error(std::string(field) + " is not an array");
    Items items;
    items.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const rt::Json& element = (*it)[i];
        if (element.is_null()) continue;
        if (!element.is_object()) {
            // The index counts skipped nulls too, so it gives the element's position in the text's
            // array.
            throw std::runtime_error("invalid item entry " + std::to_string(i) + " of " + std::string(field) +
                                     ": not an object");
        }
        std::string why;
        std::optional<ItemInfo> record = ItemInfo::FromJson(element, &why);
        if (!record) {
            throw std::runtime_error("invalid item entry " + std::to_string(i) + " of " + std::string(field) + ": " +
                                     why);
        }
        // Dropped before normalising, so the returned list can be shorter than the array.
        if (!record->ItemSetOk()) continue;
        record->NormaliseLoaded();
        items.push_back(std::make_shared<ItemInfo>(std::move(*record)));
    }
    return items;
}

}  // namespace game
