/*
 * Judges whether an outgoing snapshot may replace the cloud save, by measuring both sides and
 * collecting reasons to refuse. Evaluate is the entry point: it brings the snapshot's JSON values
 * and the cloud's text map to the same textual form, runs the counters and parsers over both, and
 * fills one result. The helpers turn bad input into a marker (-1, no value or a fallback) instead
 * of letting a parse error escape. Three checks add reasons here: the inventory text, the
 * equipment text and the progress comparison. Storage, levels, experience and play time are only
 * reported by this code. Nothing is kept between calls.
 */
#include "save/cloud_save_protection.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <exception>
#include <vector>

#include "items/equipment_json.h"
#include "items/inventory_json_cloud.h"
#include "items/storage_json_cloud.h"
#include "platform/data/json.h"
#include "save/account_exit_safety.h"
#include "save/cloud_snapshot_safety.h"

namespace game {

namespace {

// Only the members listed in these tables are read; other members of the JSON object are ignored.
constexpr auto kPlayerInfoFields =
    std::make_tuple(rt::json::field("PlayerLevel", &CloudSaveProtection::PlayerInfo::PlayerLevel),
                    rt::json::field("HighLevel", &CloudSaveProtection::PlayerInfo::HighLevel),
                    rt::json::field("CurExps", &CloudSaveProtection::PlayerInfo::CurExps));
constexpr auto kPlayerInfoNewFields =
    std::make_tuple(rt::json::field("CurExpsStr", &CloudSaveProtection::PlayerInfoNew::CurExpsStr),
                    rt::json::field("HaveGoldsStr", &CloudSaveProtection::PlayerInfoNew::HaveGoldsStr));

// Reads the listed members that are present and not null; a member of another kind throws.
template <class T, class Fields>
T ReadFields(const rt::Json& j, const Fields& fields) {
    // Refuses arrays and plain values, which would otherwise pass for a record with every member
    // left at its default.
    if (!j.is_object()) throw rt::JsonError("expected an object");
    T value;
    // Expands to one immediately called lambda per listed field, in table order. A return inside
    // it skips that field alone, while a throw abandons the whole record.
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    auto it = j.find(f.name);
                    // A missing or null member keeps the default set by T's own initialisation, so
                    // a record with fewer members still reads.
                    if (it == j.end() || it->is_null()) return;
                    using M = std::remove_reference_t<decltype(value.*(f.member))>;
                    // The kind must match exactly: the text "12" is refused for an integer member,
                    // and so is 12.0, rather than being converted.
                    if constexpr (std::is_same_v<M, std::string>) {
                        if (!it->is_string()) throw rt::JsonError(std::string(f.name) + " is not text");
                    } else {
                        if (!it->is_number_integer()) throw rt::JsonError(std::string(f.name) + " is not an integer");
                    }
                    it->get_to(value.*(f.member));
                }(),
                ...);
        },
        fields);
    return value;
}

// The first page carries no number: page 0 is "StorageItems", page 1 is "StorageItems1".
std::string PageKey(int page) { return page == 0 ? std::string("StorageItems") : "StorageItems" + std::to_string(page); }

// Returns 0 for empty text and -1 for text that cannot be read, so a caller can tell a damaged
// list from one without items.
std::int32_t CountList(std::string_view json, bool storage) {
    if (json.empty()) return 0;
    try {
        if (storage) {
            const std::optional<StorageJsonCloud> page = StorageJsonCloud::FromText(json);
            return page ? static_cast<std::int32_t>(page->storageItemInfos.size()) : -1;
        }
        const std::optional<InventoryJsonCloud> bag = InventoryJsonCloud::FromText(json);
        return bag ? static_cast<std::int32_t>(bag->invenItemInfos.size()) : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// Returns a reference into the given optional, or to a shared empty string. The result must not
// outlive the optional, so a temporary may be passed only within a single expression.
const std::string& TextOr(const std::optional<std::string>& value) {
    static const std::string kEmpty;
    return value ? *value : kEmpty;
}

}  // namespace

// Renders a member as text so that it can be measured like the cloud's values, which are already
// text. Absent and null both give no value, while an empty string stays a present, empty value.
std::optional<std::string> CloudSaveProtection::GetObjectString(const rt::Json& values, std::string_view key) {
    if (!values.is_object()) return std::nullopt;
    const auto it = values.find(std::string(key));
    if (it == values.end() || it->is_null()) return std::nullopt;
    const rt::Json& v = *it;
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? std::string("True") : std::string("False");
    // Tested before the signed case because is_number_integer also holds for unsigned numbers; a
    // value above the int64 range would come out wrong there.
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_number_float()) {
        char buffer[64];
        // Gives the shortest text that reads back as the same double, whatever the locale: 0.5
        // becomes "0.5". That form needs at most 24 characters, so the buffer always suffices. No
        // terminator is written, hence the length taken from result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v.get<double>());
        return std::string(buffer, result.ptr);
    }
    // Arrays and objects become compact JSON, so a list held as nested JSON reaches the counters
    // just as one held as text does.
    return rt::json::toCompact(v);
}

std::optional<std::string> CloudSaveProtection::GetString(const CloudTextMap& values, std::string_view key) {
    const auto it = values.find(std::string(key));
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::int32_t CloudSaveProtection::CountInventoryItems(std::string_view json) { return CountList(json, false); }

std::int32_t CloudSaveProtection::CountStorageItems(std::string_view json) { return CountList(json, true); }

// Adds up the sizes of all presets and passes over null ones. As with the lists, empty text gives
// 0 and unreadable text -1.
std::int32_t CloudSaveProtection::CountEquipmentItems(std::string_view json) {
    if (json.empty()) return 0;
    try {
        const EquipmentJson equipment = EquipmentJson::Read(json);
        std::int32_t count = 0;
        for (const auto& preset : equipment.presets) {
            if (preset) count += static_cast<std::int32_t>(preset->size());
        }
        return count;
    } catch (const std::exception&) {
        return -1;
    }
}

// Totals the storage pages of both sides, starting from zero so that earlier contents of the
// result do not matter.
void CloudSaveProtection::CountStorageItems(const rt::Json& current, const CloudTextMap& cloud,
                                            CloudSaveHealthCheckResult& result) {
    result.CurrentStorageCount = result.CloudStorageCount = 0;
    result.CurrentStorageBytes = result.CloudStorageBytes = 0;
    for (int page = 0; page < CloudSnapshotSafety::StorageCount; ++page) {
        const std::string key = PageKey(page);
        const std::optional<std::string> stored = GetString(cloud, key);
        std::optional<std::string> outgoing = GetObjectString(current, key);
        // A page absent from the snapshot, or null in it, is taken as unchanged. If the cloud's
        // page 2 holds 30 items and the snapshot has no such page, both totals gain 30. A page
        // present as empty text is not replaced and counts 0.
        if (!outgoing) outgoing = stored;
        const std::int32_t currentCount = CountStorageItems(TextOr(outgoing));
        const std::int32_t cloudCount = CountStorageItems(TextOr(stored));
        // An unreadable page counts as -1 and is left out, as adding it would lower the total of
        // the readable pages. Its bytes are still added below.
        if (currentCount > 0) result.CurrentStorageCount += currentCount;
        if (cloudCount > 0) result.CloudStorageCount += cloudCount;
        result.CurrentStorageBytes += ByteSize(outgoing);
        result.CloudStorageBytes += ByteSize(stored);
    }
}

std::int32_t CloudSaveProtection::ByteSize(const std::optional<std::string>& value) {
    return value ? static_cast<std::int32_t>(value->size()) : 0;
}

// Accepts a value only when the whole text is a decimal integer within 32 bits. "+5" gives 5,
// while "12a", "12.5", " 12" and "3000000000" give the fallback.
std::int32_t CloudSaveProtection::ParseInt(const std::optional<std::string>& value, std::int32_t fallback) {
    if (!value || value->empty()) return fallback;
    std::string_view text = *value;
    // from_chars does not take a leading plus, so it is removed by hand. The second sign check
    // keeps "+-5" from being read as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return fallback;
    }
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return fallback;
    return n;
}

// Missing, empty and unreadable text all give no value. One listed member of the wrong kind is
// enough to discard the whole record.
std::optional<CloudSaveProtection::PlayerInfo> CloudSaveProtection::ParsePlayerInfo(
    const std::optional<std::string>& json) {
    if (!json || json->empty()) return std::nullopt;
    try {
        return ReadFields<PlayerInfo>(CloudSnapshotSafety::ParseObject(*json), kPlayerInfoFields);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<CloudSaveProtection::PlayerInfoNew> CloudSaveProtection::ParsePlayerInfoNew(
    const std::optional<std::string>& json) {
    if (!json || json->empty()) return std::nullopt;
    try {
        return ReadFields<PlayerInfoNew>(CloudSnapshotSafety::ParseObject(*json), kPlayerInfoNewFields);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Prefers the textual experience, which can exceed the integer field's range. If that text is
// present but unreadable the result is false, without trying CurExps. A CurExps of 0 or less also
// counts as not found. `exp` is reset first, so one variable can serve several calls.
bool CloudSaveProtection::TryGetPlayerExp(const std::optional<PlayerInfo>& info,
                                          const std::optional<PlayerInfoNew>& infoNew, rt::BigInt& exp) {
    exp = rt::BigInt();
    if (infoNew && !infoNew->CurExpsStr.empty()) {
        const std::optional<rt::BigInt> parsed = rt::BigInt::tryParse(infoNew->CurExpsStr);
        if (!parsed) return false;
        exp = *parsed;
        return true;
    }
    if (info && info->CurExps > 0) {
        exp = rt::BigInt(info->CurExps);
        return true;
    }
    return false;
}

// Shortens long numbers for display: 16 characters stay whole, while "12345678901234567" becomes
// "12345678..4567". A minus sign counts as a character. The short form is not fit for comparing
// values.
std::string CloudSaveProtection::ShortBigInteger(const rt::BigInt& value) {
    const std::string text = value.toString();
    if (text.size() < 17) return text;
    return text.substr(0, 8) + ".." + text.substr(text.size() - 4);
}

CloudSaveHealthCheckResult CloudSaveProtection::Evaluate(const rt::Json& current, const CloudTextMap& cloud) {
    CloudSaveHealthCheckResult r;

    const std::optional<std::string> currentInventory = GetObjectString(current, "InventoryItems");
    const std::optional<std::string> cloudInventory = GetString(cloud, "InventoryItems");
    const std::optional<std::string> currentEquipment = GetObjectString(current, "EquipmentItems");
    const std::optional<std::string> cloudEquipment = GetString(cloud, "EquipmentItems");
    r.CurrentInventoryCount = CountInventoryItems(TextOr(currentInventory));
    r.CloudInventoryCount = CountInventoryItems(TextOr(cloudInventory));
    r.CurrentInventoryBytes = ByteSize(currentInventory);
    r.CloudInventoryBytes = ByteSize(cloudInventory);
    r.CurrentEquipmentCount = CountEquipmentItems(TextOr(currentEquipment));
    r.CloudEquipmentCount = CountEquipmentItems(TextOr(cloudEquipment));
    r.CurrentEquipmentBytes = ByteSize(currentEquipment);
    r.CloudEquipmentBytes = ByteSize(cloudEquipment);
    CountStorageItems(current, cloud, r);

    // Missing or malformed play time reads as 0, which cannot be told from a real 0 in the result.
    r.CurrentPlayTime = ParseInt(GetObjectString(current, "PlayTime"), 0);
    r.CloudPlayTime = ParseInt(GetString(cloud, "PlayTime"), 0);

    const std::optional<PlayerInfo> currentInfo = ParsePlayerInfo(GetObjectString(current, "PlayerInfoDatas"));
    const std::optional<PlayerInfo> cloudInfo = ParsePlayerInfo(GetString(cloud, "PlayerInfoDatas"));
    const std::optional<PlayerInfoNew> currentInfoNew = ParsePlayerInfoNew(GetObjectString(current, "PlayerInfoNewDatas"));
    const std::optional<PlayerInfoNew> cloudInfoNew = ParsePlayerInfoNew(GetString(cloud, "PlayerInfoNewDatas"));
    if (currentInfo) {
        r.CurrentPlayerLevel = currentInfo->PlayerLevel;
        r.CurrentHighLevel = currentInfo->HighLevel;
    }
    if (cloudInfo) {
        r.CloudPlayerLevel = cloudInfo->PlayerLevel;
        r.CloudHighLevel = cloudInfo->HighLevel;
    }
    rt::BigInt exp;
    if (TryGetPlayerExp(currentInfo, currentInfoNew, exp)) r.CurrentPlayerExp = ShortBigInteger(exp);
    if (TryGetPlayerExp(cloudInfo, cloudInfoNew, exp)) r.CloudPlayerExp = ShortBigInteger(exp);

    // Every check runs even after one has failed, so the block reason names all the problems
    // found.
    std::vector<std::string> reasons;
    // The text is tested before the count because missing text also counts as 0. A readable list
    // with no items passes both tests, so an empty bag adds no reason here.
    if (TextOr(currentInventory).empty()) {
        reasons.emplace_back("InventoryItems missing");
    } else if (r.CurrentInventoryCount < 0) {
        reasons.emplace_back("InventoryItems parse failed");
    }
    if (TextOr(currentEquipment).empty()) {
        reasons.emplace_back("EquipmentItems missing");
    } else if (r.CurrentEquipmentCount < 0) {
        reasons.emplace_back("EquipmentItems parse failed");
    }
    bool cloudNewer = true;
    try {
        cloudNewer = CloudSnapshotSafety::CloudHasNewerProgress(cloud, AccountExitSafety::SnapshotValues(current));
    } catch (const std::exception&) {
        // The comparison reads whole copies and does not fail; should it, the stored save is kept.
        cloudNewer = true;
    }
    // This reason alone refuses the save, even when the inventory and equipment read well.
    if (cloudNewer) reasons.emplace_back("Cloud has newer progress");

    // CanSave is only ever cleared here; with no reasons it keeps the result's initial value. Two
    // reasons join as "InventoryItems missing, Cloud has newer progress".
    if (!reasons.empty()) {
        r.CanSave = false;
        for (const std::string& reason : reasons) {
            if (!r.BlockReason.empty()) r.BlockReason += ", ";
            r.BlockReason += reason;
        }
    }

    const auto n = [](std::int32_t v) { return std::to_string(v); };
    // Each pair reads current/cloud: "inv 12/15" means 12 items going out against 15 stored, and
    // -1 marks an inventory or equipment text that could not be read.
    r.Summary = "canSave=" + std::string(r.CanSave ? "True" : "False") +
                ", reason=" + (r.BlockReason.empty() ? std::string("ok") : r.BlockReason) + ", inv " +
                n(r.CurrentInventoryCount) + "/" + n(r.CloudInventoryCount) + " bytes " + n(r.CurrentInventoryBytes) +
                "/" + n(r.CloudInventoryBytes) + ", eq " + n(r.CurrentEquipmentCount) + "/" +
                n(r.CloudEquipmentCount) + " bytes " + n(r.CurrentEquipmentBytes) + "/" + n(r.CloudEquipmentBytes) +
                ", storage " + n(r.CurrentStorageCount) + "/" + n(r.CloudStorageCount) + " bytes " +
                n(r.CurrentStorageBytes) + "/" + n(r.CloudStorageBytes) + ", playerLv " + n(r.CurrentPlayerLevel) +
                "/" + n(r.CloudPlayerLevel) + ", highLv " + n(r.CurrentHighLevel) + "/" + n(r.CloudHighLevel) +
                ", exp " + r.CurrentPlayerExp + "/" + r.CloudPlayerExp + ", playTime " + n(r.CurrentPlayTime) + "/" +
                n(r.CloudPlayTime);
    return r;
}

}  // namespace game
