/*
 * Converts cloud records to and from JSON text and builds the records from the protected store.
 * Both directions are driven by each record's jsonFields table: overloaded Put and Take functions
 * recurse through records, maps, lists and optionals down to numbers, booleans and strings. Write
 * turns a record into compact text; Read parses text and throws JsonError with the path of a value
 * that has the wrong type or range. The Read...Datas functions gather stored keys and values from
 * other game classes, and list positions carry meaning, since a list element is identified by its
 * index alone.
 */
#include "save/cloud_records.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "demonrealm/demon_boss_rewards.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "player/pet_ownership.h"
#include "player/player_info.h"
#include "progression/title_cloud_state.h"
#include "save/nimbus_cloud_save_data.h"
#include "shops/daily_shop_rotation.h"
#include "skills/char_skill_manager.h"

namespace game {

namespace {

using rt::Json;

// --- Writing ---------------------------------------------------------------------------------

template <class T>
concept JsonRecord = requires { T::jsonFields; };

// Lets the list reader decide at compile time whether a null element is a legal empty value or an
// error.
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// Declared ahead of the bodies because the templates call each other, for example for a list
// inside an optional inside a record. Argument-dependent lookup does not search this unnamed
// namespace, so an overload declared after a template would not be found from inside it.
void Put(Json& j, std::int32_t v);
void Put(Json& j, std::int64_t v);
void Put(Json& j, bool v);
void Put(Json& j, const std::string& v);
template <class T>
void Put(Json& j, const std::optional<T>& v);
template <class T>
void Put(Json& j, const std::vector<T>& v);
template <class V>
void Put(Json& j, const nlohmann::ordered_map<std::string, V>& m);
template <JsonRecord T>
void Put(Json& j, const T& record);

void Put(Json& j, std::int32_t v) { j = v; }
void Put(Json& j, std::int64_t v) { j = v; }
void Put(Json& j, bool v) { j = v; }
void Put(Json& j, const std::string& v) { j = v; }
// An empty optional is written as an explicit null, so its key still appears in the record.
template <class T>
void Put(Json& j, const std::optional<T>& v) {
    if (v)
        Put(j, *v);
    else
        j = nullptr;
}
template <class T>
void Put(Json& j, const std::vector<T>& v) {
    // Set before the loop so that an empty list is written as [] and not as null.
    j = Json::array();
    for (std::size_t i = 0; i < v.size(); ++i) {
        Json e;
        const T value = v[i];  // vector<bool> hands out proxies
        Put(e, value);
        j.push_back(std::move(e));
    }
}
template <class V>
void Put(Json& j, const nlohmann::ordered_map<std::string, V>& m) {
    // As with lists, this makes an empty map come out as {} instead of null.
    j = Json::object();
    for (const auto& [k, v] : m) Put(j[k], v);
}
// Each jsonFields entry pairs a key name with a member pointer, and the fold expression writes
// them one after another in table order. A new field therefore needs an entry in that table to be
// saved and read at all.
template <JsonRecord T>
void Put(Json& j, const T& record) {
    j = Json::object();
    std::apply([&](const auto&... f) { (Put(j[f.name], record.*(f.member)), ...); }, T::jsonFields);
}

// --- Reading ---------------------------------------------------------------------------------

[[noreturn]] void RefuseType(const std::string& path, std::string_view expected, const Json& got) {
    // The message names the place as well as the types, for example "$.PlayerLevel: expected a
    // 32-bit integer, got string".
    throw rt::JsonError(path + ": expected " + std::string(expected) + ", got " + got.type_name());
}

// Narrows a JSON number without wrapping. The unsigned case comes first because the library also
// reports unsigned numbers as integers, and one above the signed 64-bit maximum would change its
// value when fetched as signed. For 32 bits, 2147483647 passes and 2147483648 throws "out of
// range"; 2.0 is a floating-point number to the parser and is refused by type.
template <class Int>
Int TakeInteger(const Json& j, const std::string& path, std::string_view what) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(u);
        throw rt::JsonError(path + ": " + std::string(what) + " out of range");
    }
    if (j.is_number_integer()) {
        const auto s = j.get<std::int64_t>();
        if (s >= std::numeric_limits<Int>::min() && s <= std::numeric_limits<Int>::max()) return static_cast<Int>(s);
        throw rt::JsonError(path + ": " + std::string(what) + " out of range");
    }
    RefuseType(path, what, j);
}

void Take(const Json& j, std::int32_t& v, const std::string& path);
void Take(const Json& j, std::int64_t& v, const std::string& path);
void Take(const Json& j, bool& v, const std::string& path);
void Take(const Json& j, std::string& v, const std::string& path);
template <class T>
void Take(const Json& j, std::optional<T>& v, const std::string& path);
template <class T>
void Take(const Json& j, std::vector<T>& v, const std::string& path);
template <class V>
void Take(const Json& j, nlohmann::ordered_map<std::string, V>& m, const std::string& path);
template <JsonRecord T>
void Take(const Json& j, T& record, const std::string& path);

void Take(const Json& j, std::int32_t& v, const std::string& path) {
    v = TakeInteger<std::int32_t>(j, path, "a 32-bit integer");
}
void Take(const Json& j, std::int64_t& v, const std::string& path) {
    v = TakeInteger<std::int64_t>(j, path, "a 64-bit integer");
}
void Take(const Json& j, bool& v, const std::string& path) {
    if (!j.is_boolean()) RefuseType(path, "a boolean", j);
    v = j.get<bool>();
}
void Take(const Json& j, std::string& v, const std::string& path) {
    if (!j.is_string()) RefuseType(path, "a string", j);
    v = j.get<std::string>();
}
template <class T>
void Take(const Json& j, std::optional<T>& v, const std::string& path) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // Read into a temporary first, so a throw leaves the caller's optional as it was.
    T value{};
    Take(j, value, path);
    v = std::move(value);
}
template <class T>
void Take(const Json& j, std::vector<T>& v, const std::string& path) {
    if (!j.is_array()) RefuseType(path, "an array", j);
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        // For elements that are not optional, a null stops the read with a message that includes
        // the index, such as "$.name[2]: null inside a list". Dropping it instead would shift the
        // later elements to wrong positions.
        if constexpr (!kIsOptional<T>)
            if (j[i].is_null()) throw rt::JsonError(at + ": null inside a list");
        T value{};
        Take(j[i], value, at);
        out.push_back(std::move(value));
    }
    // The target is replaced only once all elements have been read; a failure halfway leaves the
    // old list in place.
    v = std::move(out);
}
template <class V>
void Take(const Json& j, nlohmann::ordered_map<std::string, V>& m, const std::string& path) {
    if (!j.is_object()) RefuseType(path, "an object", j);
    nlohmann::ordered_map<std::string, V> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        V value{};
        Take(it.value(), value, path + "." + it.key());
        out[it.key()] = std::move(value);
    }
    m = std::move(out);
}
// A key that is missing or null leaves the member at the value it already has, so text written
// before a field existed still loads with that field's default. Keys that are not in jsonFields
// are ignored. Unlike lists and maps, the record is filled in place: a throw leaves the earlier
// fields assigned, which is why Read works on a local record.
template <JsonRecord T>
void Take(const Json& j, T& record, const std::string& path) {
    if (!j.is_object()) RefuseType(path, "an object", j);
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    auto it = j.find(f.name);
                    if (it != j.end() && !it->is_null()) Take(*it, record.*(f.member), path + "." + f.name);
                }(),
                ...);
        },
        T::jsonFields);
}

// --- Store reads -----------------------------------------------------------------------------

std::int32_t Int(const std::string& key, std::int32_t fallback = 0) { return rt::SecurePrefs::getInt(key, fallback); }
// The store holds a boolean here while the record field is an integer, hence the 1 or 0.
std::int32_t Flag(const std::string& key, bool fallback) { return rt::SecurePrefs::getBool(key, fallback) ? 1 : 0; }
// Keeps a key that was never stored (empty optional) apart from one stored with an empty string.
std::optional<std::string> TextOrNull(const std::string& key) {
    if (!rt::SecurePrefs::hasKey(key)) return std::nullopt;
    return rt::SecurePrefs::getString(key);
}
// The text key wins whenever it exists, even if its text is empty. Otherwise the long is turned
// into decimal text: a stored 1500 gives "1500", and with neither key present the result is "0".
std::string TextOrLong(const std::string& textKey, const std::string& longKey) {
    if (rt::SecurePrefs::hasKey(textKey)) return rt::SecurePrefs::getString(textKey);
    return std::to_string(rt::SecurePrefs::getLong(longKey, 0));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// sign? digits
bool ParseTrimmedInt32(std::string_view s, std::int32_t& out) {
    s = Trim(s);
    if (s.empty()) return false;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A sign with no digits after it is not a number.
    if (s.empty()) return false;
    std::int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a very long text stops here before the 64-bit value can
        // overflow. The limit is one above the 32-bit maximum to let the digits of -2147483648
        // through; a positive 2147483648 also passes this test and is refused by the range check
        // after the sign is applied.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// sign? (digits [. digits?] | . digits) ([eE] sign? digits)?
bool ParseFloat(std::string_view s, float& out) {
    // The shape is checked by hand before std::from_chars runs, because that function would also
    // accept "inf" and "nan" and would stop quietly at trailing text.
    s = Trim(s);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" fail.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    std::string_view number = s;
    // std::from_chars accepts a leading minus but not a leading plus.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    float value = 0.0f;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A well-formed number too large for a float, such as "1e99", is refused, so TypedValue keeps
    // it as text.
    if (result.ec == std::errc::result_out_of_range) return false;
    if (result.ec != std::errc() || result.ptr != number.data() + number.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

}  // namespace

template <class Record>
std::string CloudRecordJson::Write(const Record& record) {
    Json j;
    Put(j, record);
    return rt::json::toCompact(j);
}

// Returns an empty optional for the JSON null, which means "no record" and is not an error. The
// trimmed text serves only that test; the parser gets the original text. Value errors are reported
// with paths that start at "$", the root of the record.
template <class Record>
std::optional<Record> CloudRecordJson::Read(std::string_view text) {
    std::string_view trimmed = Trim(text);
    if (trimmed == "null") return std::nullopt;
    const Json j = rt::json::parseStrictObject(text);
    Record record;
    Take(j, record, "$");
    return record;
}

// The template bodies live in this source file, so other source files can link only against the
// types instantiated below. A new record type needs its own line in this list.
#define GAME_CLOUD_RECORD_JSON(Type)                                     \
    template std::string CloudRecordJson::Write<Type>(const Type&); \
    template std::optional<Type> CloudRecordJson::Read<Type>(std::string_view);
GAME_CLOUD_RECORD_JSON(CharSkillDatas)
GAME_CLOUD_RECORD_JSON(EnvironmentDatas)
GAME_CLOUD_RECORD_JSON(InAppPurchaseDatas)
GAME_CLOUD_RECORD_JSON(CostumeDatas)
GAME_CLOUD_RECORD_JSON(PetDatas)
GAME_CLOUD_RECORD_JSON(AccumDropPerItems)
GAME_CLOUD_RECORD_JSON(ArtifactInfoDatas)
GAME_CLOUD_RECORD_JSON(PlayerInfoDatas)
GAME_CLOUD_RECORD_JSON(PlayerInfoNewDatas)
GAME_CLOUD_RECORD_JSON(QuestDatas)
GAME_CLOUD_RECORD_JSON(OldCloudID)
GAME_CLOUD_RECORD_JSON(StorageNumDatas)
GAME_CLOUD_RECORD_JSON(TitleCloudData)
#undef GAME_CLOUD_RECORD_JSON

// --- Key table ---------------------------------------------------------------------------------

const std::array<std::string_view, 12>& CloudRecords::ProgressKeys() {
    // The size is fixed at 12 here and in the return type. A list with fewer names would still
    // compile and leave empty keys at the end, so change the count together with the names.
    static constexpr std::array<std::string_view, 12> keys = {
        "CharSkillDatas",    "EnvironmentDatas",  "InAppPurchaseDatas", "CostumeDatas",
        "PetDatas",          "AccumDropPerItems", "ArtifactInfoDatas",  "PlayerInfoDatas",
        "PlayerInfoNewDatas", "QuestDatas",       "OldCloudID",         "StorageNumDatas"};
    return keys;
}

// Page 0 has no number in its key: page 0 gives "StorageItems" and page 3 gives "StorageItems3".
std::string CloudRecords::StorageItemsKey(int page) {
    return page == 0 ? std::string("StorageItems") : "StorageItems" + std::to_string(page);
}

const std::array<std::string, 12>& CloudRecords::ItemKeys() {
    static const std::array<std::string, 12> keys = [] {
        std::array<std::string, 12> k;
        k[0] = "InventoryItems";
        k[1] = "EquipmentItems";
        // Pages follow the two fixed keys, so page 0 lands at index 2. The array size has to equal
        // kStoragePageCount plus 2, as the index is not bounds-checked.
        for (int n = 0; n < kStoragePageCount; ++n) k[static_cast<std::size_t>(n) + 2] = StorageItemsKey(n);
        return k;
    }();
    return keys;
}

// The integer test goes first because integer text would also pass as a float. " 42 " becomes the
// integer 42, "1.5" a float, and "3000000000", too big for 32 bits, a float as well. Anything else
// stays a string with its blanks untouched.
rt::Json CloudRecords::TypedValue(std::string_view text) {
    std::int32_t i = 0;
    if (ParseTrimmedInt32(text, i)) return Json(i);
    float f = 0.0f;
    if (ParseFloat(text, f)) return Json(f);
    return Json(std::string(text));
}

std::string CloudRecords::DropCounterKey(int id) { return ItemInfo::GetItemEnumName(id); }

// --- Readers -----------------------------------------------------------------------------------

CharSkillDatas CloudRecords::ReadCharSkillDatas() {
    CharSkillDatas r;
    for (int p = 0; p < CharSkillDatas::kPresetCount; ++p) {
        const auto pi = static_cast<std::size_t>(p);
        const std::string preset = std::to_string(p);
        r.HaveCharSkillPoint[pi] = Int("HaveCharSkillPoint" + preset);
        r.UseCharSkillPoint[pi] = Int("UseCharSkillPoint" + preset);
        // The per-preset list is optional and must be created before it is filled. A level's index
        // is the numeric value of its skill, so reordering that enumeration would change what
        // stored lists mean.
        CloudIntList& levels = r.CharLv[pi].emplace();
        levels.reserve(CharSkillManager::charSkillTypeNum);
        for (int s = 0; s < CharSkillManager::charSkillTypeNum; ++s) {
            const auto skill = static_cast<CharSkillManager::CharSkill>(s);
            levels.push_back(Int(std::string(CharSkillManager::CharSkillName(skill)) + "CharLv" + preset));
        }
    }
    return r;
}

EnvironmentDatas CloudRecords::ReadEnvironmentDatas() {
    EnvironmentDatas r;
    r.FxLv = Int("FxLv");
    r.BgmLv = Int("BgmLv");
    r.LightLv = Int("LightLv");
    r.FixedJoystick = Int("FixedJoystick");
    r.Shake = Int("Shake");
    r.SmartDrop = Int("SmartDrop");
    r.Vibration = Int("Vibration");
    r.ItemUniqueNotify = Int("ItemUniqueNotify");
    r.ItemEquipmentNotify = Int("ItemEquipmentNotify");
    r.ItemEtcNotify = Int("ItemEtcNotify");
    r.SkillPointNotify = Int("SkillPointNotify");
    r.LanguageSetNum = Int("LanguageSetNum");
    // A constant of the record, not a stored setting.
    r.HasV2Settings = 1;
    // From here on some settings have a default other than 0, which applies when the key was never
    // stored; a stored 0 or false is still kept.
    r.CameraSizeLv = Int("CameraSizeLv", 2);
    r.ResolutionLv = Int("ResolutionLv");
    r.ViewArrow = Int("ViewArrow");
    r.ExpValueTopView = Flag("ExpValueTopView", false);
    r.QuickRetryBottom = Flag("QuickRetryBottom", true);
    r.AttackWithOptionFunction = Flag("AttackWithOptionFunction", false);
    r.ChangeQuickEquipment = Flag("ChangeQuickEquipment", true);
    r.SmallButtons = Flag("SmallButtons", true);
    r.QuickQuestViewCnt = Int("QuickQuestViewCnt");
    return r;
}

InAppPurchaseDatas CloudRecords::ReadInAppPurchaseDatas() {
    // Copies a fixed table of slot names into the vector of strings that is passed on for
    // serialising.
    const auto slots = [](const auto& names) { return std::vector<std::string>(names.begin(), names.end()); };
    InAppPurchaseDatas r;
    r.HotDealSlotsLog = NimbusCloudSaveData::SerializeShopSlots(slots(DailyShopRotation::HotDealSlots),
                                                                DailyShopRotation::HotDealPurchasedPrefix,
                                                                DailyShopRotation::HotDealProductPrefix);
    r.WeeklyShopSlotsLog = NimbusCloudSaveData::SerializeShopSlots(slots(DailyShopRotation::WeeklyShopSlots),
                                                                   DailyShopRotation::WeeklyShopPurchasedPrefix,
                                                                   DailyShopRotation::WeeklyShopProductPrefix);
    return r;
}

CostumeDatas CloudRecords::ReadCostumeDatas() {
    CostumeDatas r;
    r.NowEquipedModel = Int("NowEquipedModel");
    r.HaveCostumes.emplace();
    r.HaveCostumes->reserve(costumeNum);
    // Ownership is listed in CostumePPName order, each under the key "Have" plus the name, so an
    // entry inserted in the middle would shift the costumes behind it.
    for (std::string_view name : CostumePPName) r.HaveCostumes->push_back(Int("Have" + std::string(name)));
    return r;
}

PetDatas CloudRecords::ReadPetDatas() {
    PetDatas r;
    // -1 marks a slot whose key was never stored, keeping it apart from a stored number 0.
    for (int i = 0; i < PetDatas::kSlotCount; ++i)
        r.NowSetPetNum[static_cast<std::size_t>(i)] = Int("NowSetPetNum" + std::to_string(i), -1);
    r.havePets.emplace();
    r.havePets->reserve(PetOwnership::kKindCount);
    for (int t = 0; t < PetOwnership::kKindCount; ++t) r.havePets->push_back(Int(PetOwnership::HaveKey(t)));
    return r;
}

AccumDropPerItems CloudRecords::ReadAccumDropPerItems() {
    AccumDropPerItems r;
    constexpr int perTowerEntries = kDifficultyCount * kTowerCount;
    // Each table row names a list member and the id of its first item. The counters of consecutive
    // ids follow, one for each combination of difficulty and tower, and an item without a stored
    // counter gives 0.
    for (const auto& [list, firstItem] : AccumDropPerItems::PerTowerLists) {
        (r.*list).emplace();
        for (int i = 0; i < perTowerEntries; ++i) (r.*list)->push_back(Int(DropCounterKey(firstItem + i)));
    }

    r.Necklace0002.emplace();
    r.Necklace0003.emplace();
    for (int t = 0; t < kTowerCount; ++t) {
        // The two necklace lists have one counter per tower: tower 2 reads the items 312002 and
        // 313002.
        r.Necklace0002->push_back(Int(DropCounterKey(312000 + t)));
        r.Necklace0003->push_back(Int(DropCounterKey(313000 + t)));
    }

    for (const auto& [list, prefix] : AccumDropPerItems::PerDifficultyLists) {
        (r.*list).emplace();
        for (int d = 0; d < kDifficultyCount; ++d) (r.*list)->push_back(Int(prefix + std::to_string(d)));
    }

    // The table points at members of the local record, so the loop below fills that record
    // directly. The slot number is appended straight to the name: slot 2 of the first row reads
    // "SwordOther00032".
    const std::pair<std::optional<CloudIntList>*, const char*> perOtherWorld[] = {
        {&r.SwordOther0003, "SwordOther0003"}, {&r.NecklaceOther0003, "NecklaceOther0003"}};
    for (const auto& [list, name] : perOtherWorld) {
        list->emplace();
        for (int w = 0; w < kOtherWorldSlotCount; ++w) (*list)->push_back(Int(name + std::to_string(w)));
    }
    return r;
}

ArtifactInfoDatas CloudRecords::ReadArtifactInfoDatas() {
    ArtifactInfoDatas r;
    r.AllArtifactNotificationOn = rt::SecurePrefs::getBool("AllArtifactNotificationOn", true);
    // As with pet slots, -1 stands for a preset without a stored choice.
    for (int p = 0; p < ArtifactInfoDatas::kPresetCount; ++p)
        r.MainArtifact[static_cast<std::size_t>(p)] = Int("MainArtifact" + std::to_string(p), -1);
    r.ArtifactNotificationOn.emplace();
    r.ArtifactLv.emplace();
    r.ArtifactNotificationOn->reserve(ArtifactInfoDatas::kArtifactCount);
    r.ArtifactLv->reserve(ArtifactInfoDatas::kArtifactCount);
    // Both lists share the index: entry 3 comes from "Artifact3NotificationOn" and "Artifact3Lv".
    // Notifications count as on until something else is stored.
    for (int k = 0; k < ArtifactInfoDatas::kArtifactCount; ++k) {
        const std::string artifact = "Artifact" + std::to_string(k);
        r.ArtifactNotificationOn->push_back(rt::SecurePrefs::getBool(artifact + "NotificationOn", true));
        r.ArtifactLv->push_back(Int(artifact + "Lv"));
    }
    return r;
}

PlayerInfoDatas CloudRecords::ReadPlayerInfoDatas() {
    PlayerInfoDatas r;
    // A store without this key gives level 1, while the other integers read here fall back to 0.
    r.PlayerLevel = Int("PlayerLevel", 1);
    r.HaveZirls = Int("HaveZirls");
    r.HaveGoldsLong = rt::SecurePrefs::getLong("HaveGoldsLong", 0);
    r.CurExps = rt::SecurePrefs::getLong("CurExps", 0);
    r.SwordEmblem = Int("SwordEmblem");
    r.UsedSwordEmblem = Int("UsedSwordEmblem");
    r.GetSwordEmblem = Int("GetSwordEmblem");
    r.NowPresetNum = Int("NowPresetNum");
    r.PlayTime = Int("PlayTime");
    // This total and the next four fields are supplied by the classes that own them rather than
    // read here under a key of the same name.
    r.KilledMonster = MonsterInfo::KilledMonsterTotal();
    const auto weaponMisses = RealTowerWeaponDrop::ExportProgress();
    r.RealTowerWeaponMisses = CloudIntList(weaponMisses.begin(), weaponMisses.end());
    r.DemonRewardMisses = DemonBossRewards::ExportProgress();
    r.Titles = TitleCloudState::Export();
    r.DemonGateRecoveryUntilUtc = rt::SecurePrefs::getLong("DemonGateRecoveryUntilUtc_v1", 0);
    r.SaveLoadCnt = Int("SaveLoadCnt");
    r.UseSkillNumber = Int("UseSkillNumber");
    r.InvenPlusSlot = Int("InvenPlusSlot");
    r.InvenOrderType = Int("InvenOrderType");
    r.QuickItemSlot0 = Int("QuickItemSlot0");
    r.QuickItemSlot1 = Int("QuickItemSlot1");
    r.QuickItemSlot2 = Int("QuickItemSlot2");
    r.QuickItemSlot3 = Int("QuickItemSlot3");
    r.QuickItemSlot4 = Int("QuickItemSlot4");
    r.StageVersionNum = Int("StageVersionNum");
    r.HighLevel = Int("HighLevel");
    r.TowerType = Int("TowerType");
    r.TowerFloor = Int("TowerFloor");
    r.TowerDifficult = Int("TowerDifficult");
    r.LastClearTowerBoss = Int("LastClearTowerBoss");
    r.KilledDarkLord = Int("KilledDarkLord");
    r.KilledDarkDragon = Int("KilledDarkDragon");
    r.KilledDarkGod = Int("KilledDarkGod");
    r.FirstSwords = Int("FirstSwords");
    r.FirstPotions = Int("FirstPotions");
    r.FirstBossKill = Int("FirstBossKill");
    r.GetBossItem = Int("GetBossItem");
    return r;
}

PlayerInfoNewDatas CloudRecords::ReadPlayerInfoNewDatas() {
    PlayerInfoNewDatas r;
    r.HaveGoldsStr = TextOrLong("HaveGoldsStr", "HaveGoldsLong");
    // Called before the experience is read, so that what it stores is already included in
    // CurExpsStr below.
    PlayerInfo::StorePendingExperience();
    r.CurExpsStr = TextOrLong("CurExpsStr", "CurExps");
    r.ExperienceCurveVersion = Int("PlayerExperienceCurveVersion");
    return r;
}

QuestDatas CloudRecords::ReadQuestDatas() {
    QuestDatas r;
    for (int s = 0; s < QuestDatas::kSlotCount; ++s) {
        const auto si = static_cast<std::size_t>(s);
        // Slot numbers have two digits in the keys: slot 7 reads "QuestType07" and slot 12 reads
        // "QuestType12".
        const std::string slot = (s < 10 ? "0" : "") + std::to_string(s);
        r.QuestType[si] = Int("QuestType" + slot);
        r.QuestLevel[si] = Int("QuestLevel" + slot);
        r.QuestTower[si] = Int("QuestTower" + slot);
        r.QuestCurNum[si] = Int("QuestCurNum" + slot);
        r.QuestMaxNum[si] = Int("QuestMaxNum" + slot);
        r.QuestReward[si] = Int("QuestReward" + slot);
        r.QuestTowerDifficult[si] = Int("QuestTowerDifficult" + slot);
    }
    return r;
}

OldCloudID CloudRecords::ReadOldCloudID() {
    OldCloudID r;
    // An id that was never stored stays empty and is written as null, not as an empty string.
    r.playgameId = TextOrNull("PlaygameId");
    r.iosId = TextOrNull("IosId");
    return r;
}

StorageNumDatas CloudRecords::ReadStorageNumDatas() {
    StorageNumDatas r;
    r.StorageNum.emplace();
    // Unlike the item keys, page 0 does carry its number here: "StorageNum0".
    for (int n = 0; n < kStoragePageCount; ++n) r.StorageNum->push_back(Int("StorageNum" + std::to_string(n)));
    return r;
}

}  // namespace game
