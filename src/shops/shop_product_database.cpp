/*
 * Turns the deal catalogue's JSON into two lists of shared, read-only entries and finds entries in
 * them by id. Shipped reads the asset's text and hands it to FromJson, which fills both lists
 * through ReadList, ReadProduct and the two field readers. A bad field fails its whole entry,
 * which then stands in its list as a null, while text that does not parse gives an empty
 * catalogue.
 */
#include "shops/shop_product_database.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/text/assets.h"

namespace game::Shop {

namespace {

// A missing key returns true and leaves `out` at its default; false means a value that is present
// but unfit. An explicit null is refused here, whereas ReadText treats it as missing.
bool ReadInt(const rt::Json& j, const char* name, std::int32_t& out) {
    const auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool ReadText(const rt::Json& j, const char* name, std::string& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::shared_ptr<const ItemProduct> ReadProduct(const rt::Json& j) {
    if (!j.is_object()) return nullptr;
    auto p = std::make_shared<ItemProduct>();
    if (!ReadText(j, "id", p->id) || p->id.empty()) return nullptr;
    if (!ReadText(j, "icon", p->icon) || !ReadText(j, "titleLocKey", p->titleLocKey) ||
        !ReadText(j, "contentsLocKey", p->contentsLocKey) || !ReadInt(j, "gemPrice", p->gemPrice) ||
        !ReadInt(j, "minDifficulty", p->minDifficulty) || !ReadInt(j, "maxDifficulty", p->maxDifficulty))
        return nullptr;
    if (const auto rewards = j.find("rewards"); rewards != j.end()) {
        if (!rewards->is_array()) return nullptr;
        for (const rt::Json& r : *rewards) {
            ItemRewardEntry e;
            if (!r.is_object() || !ReadInt(r, "itemType", e.itemType) || !ReadInt(r, "amount", e.amount)) return nullptr;
            p->rewards.push_back(e);
        }
    }
    return p;
}

void ReadList(const rt::Json& root, const char* name, std::vector<std::shared_ptr<const ItemProduct>>& out) {
    const auto it = root.find(name);
    if (it == root.end() || !it->is_array()) return;
    // A failed entry is pushed as null, so the entries after it keep the file's positions.
    for (const rt::Json& entry : *it) out.push_back(ReadProduct(entry));
}

}  // namespace

ShopProductDatabase ShopProductDatabase::FromJson(std::string_view text) {
    ShopProductDatabase db;
    try {
        const rt::Json root = rt::json::parseStrictObject(text);
        ReadList(root, "hotItemPoolGem", db.hotItemPoolGem);
        ReadList(root, "weeklyItemPoolGem", db.weeklyItemPoolGem);
    } catch (const std::exception&) {
        rt::Log::warning("[Shop] the deal catalogue does not read; no deals are offered");
        // Returns a fresh catalogue, dropping whatever `db` had received before the throw.
        return {};
    }
    return db;
}

std::shared_ptr<const ShopProductDatabase> ShopProductDatabase::Shipped() {
    // The initialiser runs once per process, so a failed read is kept as well and not tried again.
    static std::shared_ptr<const ShopProductDatabase> shipped = [] {
        std::string text;
        try {
            text = rt::Files::readText(rt::Assets::path(kAssetPath));
        } catch (const std::exception&) {
            rt::Log::warning(std::string("[Shop] no deal catalogue at ") + kAssetPath + "; no deals are offered");
            return std::make_shared<const ShopProductDatabase>();
        }
        return std::make_shared<const ShopProductDatabase>(FromJson(text));
    }();
    return shipped;
}

std::shared_ptr<const ItemProduct> ShopProductDatabase::FindById(
    const std::vector<std::shared_ptr<const ItemProduct>>& list, std::string_view id) {
    if (id.empty()) return nullptr;
    // The null test comes first because the lists hold nulls for empty entries.
    for (const auto& p : list)
        if (p && p->id == id) return p;
    return nullptr;
}

}  // namespace game::Shop
