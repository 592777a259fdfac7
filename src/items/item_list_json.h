// The JSON texts of the item containers' files and cloud records: one object with a single
// member, an array of item records in list order ("invenItemInfos" for the bag,
// "storageItemInfos" for a storage box).
//
// Reading is strict: the text must be one JSON object without repeated member names, and every
// element of the array must be a readable item record (or null, which is skipped); a record
// that cannot be read fails the whole text, so a file is never applied with an entry silently
// missing. Every record read is normalised (missing option arrays rebuilt, prices recomputed,
// record version migrated) before use; records with no item are skipped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_info.h"

namespace game {

class ItemListJson {
public:
    using Items = std::vector<std::shared_ptr<ItemInfo>>;

    // The compact text {"<field>":[...]} of the records in order; with `saveForm` each entry is
    // written through its plain save record (the same text).
    static std::string Write(std::string_view field, const Items& items, bool saveForm);
    // The records of `field`; nullopt when the member is absent or null (a null list). Throws
    // std::runtime_error (rt::JsonError for text that is not one strict object) with the reason.
    static std::optional<Items> Read(std::string_view text, std::string_view field);
};

}  // namespace game
