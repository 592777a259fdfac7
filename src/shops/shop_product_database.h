// The Zirl shop's deal catalogue (namespace Shop): the candidates of the daily deal and of the
// weekly deal, in the authors' order, which the picks use. Shipped as
// assets/shop/ShopProductDatabase.json:
//
//   {"hotItemPoolGem": [ENTRY or null, ...], "weeklyItemPoolGem": [...]}
//   ENTRY: {"id": "...", "icon": "", "titleLocKey": "", "contentsLocKey": "", "gemPrice": 1500,
//           "minDifficulty": 0, "maxDifficulty": -1, "rewards": [{"itemType": 22000, "amount": 3}]}
//
// An entry that is null, or that does not read (no id, a field of the wrong type), is an empty
// entry: it keeps its place and is never offered. A missing or unreadable file is a catalogue
// with empty lists (no deals), with one log line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::Shop {

struct ItemRewardEntry {
    std::int32_t itemType = 0;  // ItemInfo::Item id
    std::int32_t amount = 0;    // 0 or less: not counted by the bag's space check
};

struct ItemProduct {
    std::string id;              // unique within its list
    std::string icon;            // the slot's picture; empty: the first reward's icon
    std::string titleLocKey;     // "CashShop" key; may be empty
    std::string contentsLocKey;  // "CashShop" key; may be empty
    std::int32_t gemPrice = 0;   // Zirl; 3000 or less is the daily pick's preferred class
    std::int32_t minDifficulty = 0;
    std::int32_t maxDifficulty = -1;  // negative: no upper limit
    std::vector<ItemRewardEntry> rewards;
};

class ShopProductDatabase {
public:
    static constexpr const char* kAssetPath = "shop/ShopProductDatabase.json";

    // Null entries are the empty entries.
    std::vector<std::shared_ptr<const ItemProduct>> hotItemPoolGem;
    std::vector<std::shared_ptr<const ItemProduct>> weeklyItemPoolGem;

    // The catalogue of a JSON text (above); throws nothing.
    static ShopProductDatabase FromJson(std::string_view text);
    // The shipped catalogue (read once, then shared).
    static std::shared_ptr<const ShopProductDatabase> Shipped();

    // The first entry of `list` whose id is `id`; none for an empty id.
    static std::shared_ptr<const ItemProduct> FindById(const std::vector<std::shared_ptr<const ItemProduct>>& list,
                                                       std::string_view id);
};

}  // namespace game::Shop
