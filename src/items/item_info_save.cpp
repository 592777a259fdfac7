// The two saved forms of an item record (its JSON object and ItemInfoSave) and the repair of
// the shape of a record read from either.
#include "items/item_info_save.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/data/json.h"

namespace game {

using Op = ItemInfo::ItemOption;

namespace {

// An absent list becomes null and a present but empty one becomes [], so a reload can tell the two
// apart. The difference matters for equipmentOptionValues: ForceSetAbilitys rebuilds the values
// when the list is absent and leaves a present list alone.
template <class T>
rt::Json arrayOrNull(const std::optional<std::vector<T>>& a) {
    if (!a) return nullptr;
    rt::Json out = rt::Json::array();
    for (const T& v : *a) {
        // Option kinds are stored by their numeric value, so renumbering an ItemOption constant
        // would change the meaning of saves already written.
        if constexpr (std::is_enum_v<T>) out.push_back(static_cast<std::int32_t>(v));
        else out.push_back(v);
    }
    return out;
}

// Both forms share one writer: the field names are the same.
template <class R>
rt::Json writeItem(const R& r) {
    // Keys, order and value kinds here must stay in step with appendItemText. A field added to one
    // writer and not to the other would break the promise that both forms give the same bytes.
    rt::Json j = rt::Json::object();
    j["item"] = static_cast<std::int32_t>(r.item);
    j["itemType"] = static_cast<std::int32_t>(r.itemType);
    j["equipType"] = static_cast<std::int32_t>(r.equipType);
    j["itemLevel"] = r.itemLevel;
    j["itemOptionNum"] = r.itemOptionNum;
    j["itemOptions"] = arrayOrNull(r.itemOptions);
    j["itemOptionValues"] = arrayOrNull(r.itemOptionValues);
    j["equipmentOptionValues"] = arrayOrNull(r.equipmentOptionValues);
    j["itemOptionGrades"] = arrayOrNull(r.itemOptionGrades);
    j["costType"] = r.costType;
    j["costGold"] = r.costGold;
    j["costZirl"] = r.costZirl;
    j["isLock"] = r.isLock;
    j["versionNum"] = r.versionNum;
    j["gradeLocks"] = arrayOrNull(r.gradeLocks);
    j["plusOptionNum"] = r.plusOptionNum;
    j["plusOptions"] = arrayOrNull(r.plusOptions);
    j["plusOptionValues"] = arrayOrNull(r.plusOptionValues);
    j["plusOptionGrades"] = arrayOrNull(r.plusOptionGrades);
    j["rarityUp"] = r.rarityUp;
    return j;
}

// The compact text of writeItem(r), written without building the JSON tree (a save writes
// hundreds of records on the main thread).
void appendNumber(std::string& out, std::int64_t v) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 bytes always
    // suffice and ec needs no test. to_chars writes no terminator, which is why the append uses
    // the end pointer.
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

// Text twin of arrayOrNull: an absent list gives null, an empty one [], and the values 3 and 4
// give [3,4] without spaces.
template <class T>
void appendArrayOrNull(std::string& out, const std::optional<std::vector<T>>& a) {
    if (!a) {
        out += "null";
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < a->size(); ++i) {
        // The comma goes before each entry except the first, so the list ends without a trailing
        // one.
        if (i) out += ',';
        if constexpr (std::is_enum_v<T>) appendNumber(out, static_cast<std::int32_t>((*a)[i]));
        else appendNumber(out, static_cast<std::int64_t>((*a)[i]));
    }
    out += ']';
}

// The punctuation is part of the key literals: the first carries the opening brace and each later
// one starts with a comma. The calls therefore cannot be reordered or made conditional without
// breaking the text. Output is added to the end of the string, and what it already holds is kept.
template <class R>
void appendItemText(std::string& out, const R& r) {
    // Widening to 64 bits lets the 32-bit fields and costGold share one path without losing
    // digits.
    const auto num = [&](const char* key, std::int64_t v) {
        out += key;
        appendNumber(out, v);
    };
    num("{\"item\":", static_cast<std::int32_t>(r.item));
    num(",\"itemType\":", static_cast<std::int32_t>(r.itemType));
    num(",\"equipType\":", static_cast<std::int32_t>(r.equipType));
    num(",\"itemLevel\":", r.itemLevel);
    num(",\"itemOptionNum\":", r.itemOptionNum);
    out += ",\"itemOptions\":";
    appendArrayOrNull(out, r.itemOptions);
    out += ",\"itemOptionValues\":";
    appendArrayOrNull(out, r.itemOptionValues);
    out += ",\"equipmentOptionValues\":";
    appendArrayOrNull(out, r.equipmentOptionValues);
    out += ",\"itemOptionGrades\":";
    appendArrayOrNull(out, r.itemOptionGrades);
    num(",\"costType\":", r.costType);
    num(",\"costGold\":", r.costGold);
    num(",\"costZirl\":", r.costZirl);
    // Written as a JSON word and not as 0 or 1, because StrictReader::boolean refuses a number.
    out += r.isLock ? ",\"isLock\":true" : ",\"isLock\":false";
    num(",\"versionNum\":", r.versionNum);
    out += ",\"gradeLocks\":";
    appendArrayOrNull(out, r.gradeLocks);
    num(",\"plusOptionNum\":", r.plusOptionNum);
    out += ",\"plusOptions\":";
    appendArrayOrNull(out, r.plusOptions);
    out += ",\"plusOptionValues\":";
    appendArrayOrNull(out, r.plusOptionValues);
    out += ",\"plusOptionGrades\":";
    appendArrayOrNull(out, r.plusOptionGrades);
    num(",\"rarityUp\":", r.rarityUp);
    out += '}';
}

// Reads typed members out of one JSON object and remembers the first failure. Once an error is
// set, later reads store nothing, so a caller can read all fields in a row and test ok() once at
// the end. The reader keeps a reference to the object, which must outlive it.
class StrictReader {
public:
    explicit StrictReader(const rt::Json& j) : j_(j) {}

    // A missing key and an explicit null both give nullptr, so callers treat them alike and a
    // scalar field keeps its default. The returned pointer refers into the JSON object and is not
    // a copy.
    const rt::Json* member(const char* key) {
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // The range is inclusive and is tested on the 64-bit value before the cast to T, which may be
    // an enum. With the default bounds, 3000000000 for "itemLevel" is an error and does not wrap
    // to a negative number. On failure the target is left untouched.
    template <class T>
    void integer(const char* key, T& out, std::int64_t lo = std::numeric_limits<std::int32_t>::min(),
                 std::int64_t hi = std::numeric_limits<std::int32_t>::max()) {
        const rt::Json* v = member(key);
        if (!v || !ok()) return;
        const auto n = rt::json::asInt64(*v);
        if (!n || *n < lo || *n > hi) {
            fail(std::string("\"") + key + "\" is not an integer from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
            return;
        }
        out = static_cast<T>(*n);
    }

    void boolean(const char* key, bool& out) {
        const rt::Json* v = member(key);
        if (!v || !ok()) return;
        if (!v->is_boolean()) {
            fail(std::string("\"") + key + "\" is not a boolean");
            return;
        }
        out = v->get<bool>();
    }

    // All or nothing: entries gather in a local vector that is moved out only after the last one
    // passes, so one bad entry leaves the target absent instead of half filled. Pass wide for
    // lists of 64-bit elements; otherwise an entry beyond 32 bits is refused.
    template <class T>
    void array(const char* key, std::optional<std::vector<T>>& out, bool wide = false) {
        // Cleared before any test, so a missing member, a null or an error never leaves an earlier
        // list in place.
        out.reset();
        const rt::Json* v = member(key);
        if (!v || !ok()) return;
        if (!v->is_array()) {
            fail(std::string("\"") + key + "\" is not an array");
            return;
        }
        std::vector<T> values;
        values.reserve(v->size());
        for (const rt::Json& e : *v) {
            std::optional<std::int64_t> n;
            if (wide) {
                // Both widths end up in the same 64-bit optional, so a single check below covers a
                // wrong type and a number that does not fit.
                n = rt::json::asInt64(e);
            } else if (const auto narrow = rt::json::asInt32(e)) {
                n = *narrow;
            }
            if (!n) {
                fail(std::string("\"") + key + "\" holds an entry that is not a " + (wide ? "64" : "32") +
                     "-bit integer");
                return;
            }
            values.push_back(static_cast<T>(*n));
        }
        out = std::move(values);
    }

    // An empty error string is the success flag, so each reason handed to fail() must be
    // non-empty.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    // The first reason is kept, since reading stops having effect from that point on.
    void fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }
    const rt::Json& j_;
    std::string error_;
};

// An absent list counts as length zero. Taking the minimum over parallel lists therefore gives
// zero as soon as one of them is missing.
template <class T>
std::size_t sizeOf(const std::optional<std::vector<T>>& a) {
    return a ? a->size() : 0;
}

// Shortens only. A list that is absent or already short enough is left alone, so lengthening is
// the job of PadBasicArrays.
template <class T>
void trimTo(std::optional<std::vector<T>>& a, std::size_t n) {
    if (a && a->size() > n) a->resize(n);
}

}  // namespace

// --- ItemInfoSave ---

rt::Json ItemInfoSave::ToJson() const { return writeItem(*this); }

void ItemInfoSave::AppendJsonText(std::string& out) const { appendItemText(out, *this); }

// Checks each field on its own for kind and range. Whether the fields agree with each other is
// judged later by impossibleRecord and RepairShape. On failure nothing partial is returned, and
// the reason goes to error if the pointer is set; on success error is not written.
std::optional<ItemInfoSave> ItemInfoSave::FromJson(const rt::Json& j, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = std::string("an item record must be an object, not ") + j.type_name();
        return std::nullopt;
    }
    ItemInfoSave s;
    // The object test above has to come first, because the reader looks members up by key.
    StrictReader r(j);
    r.integer("item", s.item);
    r.integer("itemType", s.itemType);
    r.integer("equipType", s.equipType);
    r.integer("itemLevel", s.itemLevel);
    r.integer("itemOptionNum", s.itemOptionNum, 0, ItemInfo::maxSavedOptionNum);
    r.array("itemOptions", s.itemOptions);
    r.array("itemOptionValues", s.itemOptionValues);
    r.array("equipmentOptionValues", s.equipmentOptionValues, true);
    r.array("itemOptionGrades", s.itemOptionGrades);
    r.integer("costType", s.costType);
    // costGold is the one scalar with 64 bits, so the full range is passed explicitly; the default
    // 32-bit bounds would refuse an amount such as 3000000000.
    r.integer("costGold", s.costGold, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    r.integer("costZirl", s.costZirl);
    r.boolean("isLock", s.isLock);
    r.integer("versionNum", s.versionNum);
    r.array("gradeLocks", s.gradeLocks);
    // This uses the same bound as the basic count. The tighter check against maxPlusOptionNum
    // happens in RepairShape, which clamps the count instead of refusing the record.
    r.integer("plusOptionNum", s.plusOptionNum, 0, ItemInfo::maxSavedOptionNum);
    r.array("plusOptions", s.plusOptions);
    r.array("plusOptionValues", s.plusOptionValues, true);
    r.array("plusOptionGrades", s.plusOptionGrades);
    r.integer("rarityUp", s.rarityUp);
    if (!r.ok()) {
        if (error) *error = r.error();
        return std::nullopt;
    }
    return s;
}

// --- ItemInfo <-> ItemInfoSave ---

ItemInfoSave ItemInfo::GetThisItemInfoSave() const {
    // A plain field by field copy without any repair. The list must match SetThisItemInfoSave and
    // the two writers: a field forgotten here would silently be saved with its default.
    ItemInfoSave s;
    s.item = item;
    s.itemType = itemType;
    s.equipType = equipType;
    s.itemLevel = itemLevel;
    s.itemOptionNum = itemOptionNum;
    s.itemOptions = itemOptions;
    s.itemOptionValues = itemOptionValues;
    s.equipmentOptionValues = equipmentOptionValues;
    s.itemOptionGrades = itemOptionGrades;
    s.costType = costType;
    s.costGold = costGold;
    s.costZirl = costZirl;
    s.isLock = isLock;
    s.versionNum = versionNum;
    s.gradeLocks = gradeLocks;
    s.plusOptionNum = plusOptionNum;
    s.plusOptions = plusOptions;
    s.plusOptionValues = plusOptionValues;
    s.plusOptionGrades = plusOptionGrades;
    s.rarityUp = rarityUp;
    return s;
}

// Overwrites the whole record first and checks it afterwards, so the previous contents are gone
// even when the result is false. In that case ItemGetOkInitSetting has been called on the record,
// and the caller should not expect the saved data in it. A true result may still mean that
// RepairShape changed fields.
bool ItemInfo::SetThisItemInfoSave(const ItemInfoSave& s) {
    item = s.item;
    itemType = s.itemType;
    equipType = s.equipType;
    itemLevel = s.itemLevel;
    itemOptionNum = s.itemOptionNum;
    itemOptions = s.itemOptions;
    itemOptionValues = s.itemOptionValues;
    equipmentOptionValues = s.equipmentOptionValues;
    itemOptionGrades = s.itemOptionGrades;
    costType = s.costType;
    costGold = s.costGold;
    costZirl = s.costZirl;
    isLock = s.isLock;
    versionNum = s.versionNum;
    gradeLocks = s.gradeLocks;
    plusOptionNum = s.plusOptionNum;
    plusOptions = s.plusOptions;
    plusOptionValues = s.plusOptionValues;
    plusOptionGrades = s.plusOptionGrades;
    rarityUp = s.rarityUp;
    std::string why;
    if (RepairShape(&why)) return true;
    ItemGetOkInitSetting();
    return false;
}

rt::Json ItemInfo::ToJson() const { return writeItem(*this); }

void ItemInfo::AppendJsonText(std::string& out) const { appendItemText(out, *this); }

namespace {

// Records no build of the game writes: they are damage, refused like any other damaged record
// rather than read as an empty slot or cut to fit. Empty when the record is possible.
std::string impossibleRecord(const rt::Json& j, const ItemInfoSave& s) {
    // Every record the game writes names its item ({"item": 0} for an empty slot).
    if (!j.contains("item")) return "the record names no item";
    // Only equipment has the one entry per option rule. Stacks, empty slots and ids outside the
    // scheme are left to RepairShape.
    if (ItemInfo::GetItemType(static_cast<int>(s.item)) != ItemInfo::ItemType::Equipment) return {};
    // An equipment record keeps one entry per option in each option list it stores (a list left
    // out, or values saved as an empty list, is an older record that the load rebuilds).
    const auto count = static_cast<std::size_t>(s.itemOptionNum);
    // Builds the reason text, for example "the option count 3 differs from its 2 options".
    const auto differs = [&](const char* what, std::size_t n) {
        return "the option count " + std::to_string(count) + " differs from its " + std::to_string(n) + " " + what;
    };
    // With a count of 3, a list of 2 options is refused, while an absent list passes. The
    // comparison covers options, grades and equipment values; locks and plus options are not
    // compared here.
    if (s.itemOptions && s.itemOptions->size() != count) return differs("options", s.itemOptions->size());
    if (s.itemOptionGrades && s.itemOptionGrades->size() != count)
        return differs("option grades", s.itemOptionGrades->size());
    // An empty value list is let through because RepairShape turns it into an absent one when the
    // record has options, and ForceSetAbilitys then rebuilds the values.
    if (s.equipmentOptionValues && !s.equipmentOptionValues->empty() && s.equipmentOptionValues->size() != count)
        return differs("option values", s.equipmentOptionValues->size());
    return {};
}

}  // namespace

// Runs three stages: the strict parse, the test for impossible records, then the copy with shape
// repair. The impossible test must precede the repair, which would trim lists to fit and hide a
// mismatch. It also needs the JSON itself, since after parsing a missing "item" looks the same as
// item 0.
std::optional<ItemInfo> ItemInfo::FromJson(const rt::Json& j, std::string* error) {
    std::string why;
    std::optional<ItemInfoSave> save = ItemInfoSave::FromJson(j, &why);
    if (save) {
        why = impossibleRecord(j, *save);
        if (!why.empty()) {
            rt::Log::warning("[Item] record rejected: " + why);
            if (error) *error = why;
            return std::nullopt;
        }
    }
    ItemInfo record;
    if (save && record.SetThisItemInfoSave(*save)) return record;
    // Reached with a parsed save only when SetThisItemInfoSave refused it; RepairShape has already
    // logged the precise cause. Without a parsed save, why still holds the parse error.
    if (save) why = "damaged beyond repair";
    if (why.empty()) why = "unreadable";
    rt::Log::warning("[Item] record rejected: " + why);
    if (error) *error = why;
    return std::nullopt;
}

// Adds the migration to the current version on top of FromJson. A record taken from FromJson alone
// keeps its saved version and may still lack its equipment values.
std::optional<ItemInfo> ItemInfo::LoadFromJson(const rt::Json& j, std::string* error) {
    std::optional<ItemInfo> record = FromJson(j, error);
    if (record) record->NormaliseLoaded();
    return record;
}

// --- Shape repair ---

bool ItemInfo::RepairShape(std::string* error) {
    // Brings the record into a shape the other methods can index. Corrections are collected here
    // and logged as one line, while a reject logs at once and returns false. The id decides what
    // the record is; the stored kinds are made to follow it.
    std::vector<std::string> fixes;
    auto reject = [&](const std::string& why) {
        rt::Log::warning("[Item] record " + std::to_string(id()) + " rejected: " + why);
        if (error) *error = why;
        return false;
    };

    // The counts are clamped before anything else because they are later cast to std::size_t,
    // where a negative number would turn into a huge one.
    if (itemOptionNum < 0 || itemOptionNum > maxSavedOptionNum) {
        fixes.push_back("option count " + std::to_string(itemOptionNum) + " out of range");
        itemOptionNum = std::clamp(itemOptionNum, 0, maxSavedOptionNum);
    }
    if (plusOptionNum < 0 || plusOptionNum > maxPlusOptionNum) {
        fixes.push_back("plus option count " + std::to_string(plusOptionNum) + " out of range");
        plusOptionNum = std::clamp(plusOptionNum, 0, maxPlusOptionNum);
    }

    auto report = [&]() {
        if (fixes.empty()) return;
        std::string line = "[Item] record " + std::to_string(id()) + " repaired:";
        for (std::size_t i = 0; i < fixes.size(); ++i) line += (i ? "; " : " ") + fixes[i];
        rt::Log::warning(line);
    };

    // An empty slot holds nothing.
    if (item == Item::None) {
        // Returns without calling report(), so a count corrected above is not logged for an empty
        // slot. The arrays are kept; with both counts at zero, loops bounded by them read nothing.
        itemOptionNum = 0;
        plusOptionNum = 0;
        return true;
    }

    const ItemType kind = GetItemType(id());
    if (itemType != kind) {
        fixes.push_back("kind " + std::to_string(static_cast<int>(itemType)) + " does not match the id");
        itemType = kind;
    }
    const EquipmentType equip = kind == ItemType::Equipment ? GetItemEquipmentType(id()) : EquipmentType::None;
    // Corrected without a log entry. The value matters because the main option's formula and
    // position are chosen by it.
    if (equipType != equip) equipType = equip;

    if (kind == ItemType::Material || kind == ItemType::UsingItem) {
        // A stack: one option Number holding the count.
        if (!itemOptionValues || itemOptionValues->empty()) return reject("stack count missing");
        // The stack's quantity lives in itemOptionValues[0] and nowhere else, so a missing or
        // negative one cannot be rebuilt and the record is refused. Zero is accepted. The count is
        // copied out before the lists are replaced below.
        const std::int32_t count = (*itemOptionValues)[0];
        if (count < 0) return reject("negative stack count " + std::to_string(count));
        if (itemOptionNum > 1) fixes.push_back(std::to_string(itemOptionNum) + " options on a stack");
        if (itemOptions && !itemOptions->empty() && (*itemOptions)[0] != Op::Number)
            fixes.push_back("stack option is not a count");
        if (equipmentOptionValues) fixes.push_back("equipment values on a stack");
        if (plusOptionNum > 0) fixes.push_back("plus options on a stack");
        if (rarityUp != 0) fixes.push_back("rarity step on a stack");
        // Read before gradeLocks is replaced; any non-zero first entry becomes 1, so {7, 0} ends
        // up as {1}.
        const std::int32_t lock = gradeLocks && !gradeLocks->empty() && (*gradeLocks)[0] != 0 ? 1 : 0;
        // The standard stack form is written whether or not something was wrong, so a sound stack
        // keeps its count and extra entries are dropped.
        itemOptionNum = 1;
        itemOptions = std::vector<Op>{Op::Number};
        itemOptionValues = std::vector<std::int32_t>{count};
        equipmentOptionValues.reset();
        itemOptionGrades = std::vector<std::int32_t>{0};
        gradeLocks = std::vector<std::int32_t>{lock};
        plusOptionNum = 0;
        plusOptions.reset();
        plusOptionValues.reset();
        plusOptionGrades.reset();
        rarityUp = 0;
        report();
        return true;
    }

    if (kind == ItemType::Unknown) {
        // An id outside the scheme: nothing reads it as an item; keep it with safe counts.
        fixes.push_back("id outside the item scheme");
        // Lowers the count to the shortest list without cutting the lists: a count of 5 with 3
        // options and 2 grades becomes 2.
        const std::size_t limit = std::min(sizeOf(itemOptions), sizeOf(itemOptionGrades));
        if (static_cast<std::size_t>(itemOptionNum) > limit) itemOptionNum = static_cast<int>(limit);
        const std::size_t plusLimit =
            std::min({sizeOf(plusOptions), sizeOf(plusOptionValues), sizeOf(plusOptionGrades)});
        if (static_cast<std::size_t>(plusOptionNum) > plusLimit) plusOptionNum = static_cast<int>(plusLimit);
        report();
        return true;
    }

    // --- Equipment ---
    const int digit = ItemRarity(id());
    // A rarity step exists only as 1 on an id of rarity 2, which is what UpgradeItemRarity
    // produces. That method also adds 1 to itemLevel, so removing an impossible step takes it off
    // again. With rarity 3, step 1 and itemLevel 53, the level is 49 before; itemLevel becomes 52
    // and the level is still 49.
    if (rarityUp != 0 && !(rarityUp == 1 && digit == 2)) {
        fixes.push_back("rarity step " + std::to_string(rarityUp) + " not possible for this id");
        // Computed in 64 bits because both operands come from the save and their difference could
        // overflow 32 bits.
        const std::int64_t level = static_cast<std::int64_t>(itemLevel) - rarityUp;
        itemLevel = static_cast<std::int32_t>(std::clamp<std::int64_t>(level, std::numeric_limits<std::int32_t>::min(),
                                                                       std::numeric_limits<std::int32_t>::max()));
        rarityUp = 0;
    }
    // itemLevel stores the level plus the id's rarity plus the rarity step: 53 with rarity 2 and
    // step 1 means level 50. The limits apply to the level alone, so after clamping the other two
    // are added back. An itemLevel of 1 with rarity 3 gives -2, is clamped to 0 and is stored as
    // 3.
    const std::int64_t level = static_cast<std::int64_t>(itemLevel) - digit - rarityUp;
    if (level < 0 || level > maxLevel) {
        fixes.push_back("item level " + std::to_string(level) + " out of range");
        itemLevel = static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 0, maxLevel) + digit + rarityUp);
    }

    // The three lists are created when absent so the code below can dereference them. An absent
    // option or grade list then has length zero and brings the option count down to zero.
    if (!itemOptions) itemOptions.emplace();
    if (!itemOptionGrades) itemOptionGrades.emplace();
    if (!gradeLocks) gradeLocks.emplace();
    // An empty value list on options stands for a record saved without values.
    if (equipmentOptionValues && equipmentOptionValues->empty() && itemOptionNum > 0) equipmentOptionValues.reset();
    // Absent values do not lower the limit, since they can be rebuilt from kind, grade and level.
    // A count of 4 with 4 options and 3 grades becomes 3.
    std::size_t limit = std::min(itemOptions->size(), itemOptionGrades->size());
    if (equipmentOptionValues) limit = std::min(limit, equipmentOptionValues->size());
    if (static_cast<std::size_t>(itemOptionNum) > limit) {
        fixes.push_back("option count " + std::to_string(itemOptionNum) + " exceeds the stored options (" +
                        std::to_string(limit) + ")");
        itemOptionNum = static_cast<int>(limit);
    }
    const auto n = static_cast<std::size_t>(itemOptionNum);
    trimTo(itemOptions, n);
    trimTo(itemOptionGrades, n);
    trimTo(equipmentOptionValues, n);
    // Locks were not part of the limit, so this list may still be shorter than the option count
    // afterwards.
    trimTo(gradeLocks, n);
    bool badGrade = false;
    // One flag for the whole list keeps the log to a single entry however many grades are wrong.
    for (auto& g : *itemOptionGrades) {
        if (g < 0 || g > 5) {
            badGrade = true;
            g = std::clamp(g, 0, 5);
        }
    }
    if (badGrade) fixes.push_back("grade out of range");
    bool badLock = false;
    // Any odd value is read as locked and stored as 1, because the grade reroll compares with
    // exactly 1.
    for (auto& l : *gradeLocks) {
        if (l != 0 && l != 1) {
            badLock = true;
            l = 1;
        }
    }
    if (badLock) fixes.push_back("lock value other than 0 or 1");
    // On a weapon, itemOptionValues holds a single skill; other equipment has no such list. A
    // missing skill is replaced by the fixed one for the id, but only if the weapon has at least
    // one option.
    if (equipType == EquipmentType::Weapon) {
        if (n >= 1 && (!itemOptionValues || itemOptionValues->empty())) {
            fixes.push_back("weapon without its skill");
            itemOptionValues = std::vector<std::int32_t>{GetFixedBaseWeaponSkill(id())};
        }
        trimTo(itemOptionValues, 1);
    } else {
        itemOptionValues.reset();
    }

    // All three plus lists are needed, and nothing here rebuilds a missing one. A count of 2 with
    // no value list becomes 0, and the other two lists are trimmed to empty. Afterwards the lists
    // that exist have exactly plusOptionNum entries, which the jewel methods rely on.
    const std::size_t plusLimit = std::min({sizeOf(plusOptions), sizeOf(plusOptionValues), sizeOf(plusOptionGrades)});
    if (static_cast<std::size_t>(plusOptionNum) > plusLimit) {
        fixes.push_back("plus option count " + std::to_string(plusOptionNum) + " exceeds the stored plus options (" +
                        std::to_string(plusLimit) + ")");
        plusOptionNum = static_cast<int>(plusLimit);
    }
    const auto p = static_cast<std::size_t>(plusOptionNum);
    trimTo(plusOptions, p);
    trimTo(plusOptionValues, p);
    trimTo(plusOptionGrades, p);
    if (plusOptionGrades) {
        bool bad = false;
        for (auto& g : *plusOptionGrades) {
            // Plus grades stop at 4, one below the limit for basic options.
            if (g < 0 || g > 4) {
                bad = true;
                g = std::clamp(g, 0, 4);
            }
        }
        if (bad) fixes.push_back("plus grade out of range");
    }
    report();
    return true;
}

}  // namespace game
