// JSON helpers over nlohmann::ordered_json: records by field name in declaration order, a strict
// single-object parser, integer-token tests, the compact writer and deep copies.
//
// Records. A plain struct lists its fields once, in the order they are written:
//
//     struct QuestSlot {
//         int id = 0;
//         std::string name;
//         std::vector<int> counts;
//         static constexpr auto jsonFields = std::make_tuple(
//             rt::json::field("id", &QuestSlot::id), rt::json::field("name", &QuestSlot::name),
//             rt::json::field("counts", &QuestSlot::counts));
//     };
//     RT_JSON_RECORD(QuestSlot)   // in the struct's namespace
//
// Writing gives {"id":..,"name":..,"counts":[..]} in that order. Reading takes each member that
// is present and not null; absent members keep the struct's defaults. Nested records, vectors,
// arrays and string-keyed maps of records work through nlohmann's own conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/data/json_fields.h"
#include "platform/data/json_fwd.h"

namespace rt {

namespace json {

template <class T>
void writeRecord(Json& j, const T& value) {
    j = Json::object();
    std::apply([&](const auto&... f) { ((j[f.name] = value.*(f.member)), ...); }, T::jsonFields);
}

template <class T>
void readRecord(const Json& j, T& value) {
    if (!j.is_object()) {
        throw Json::type_error::create(302, std::string("expected an object, got ") + j.type_name(), &j);
    }
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    auto it = j.find(f.name);
                    if (it != j.end() && !it->is_null()) it->get_to(value.*(f.member));
                }(),
                ...);
        },
        T::jsonFields);
}

// The deepest nesting of arrays and objects the parsers below accept (the root counts as one).
inline constexpr std::size_t kMaxNestingDepth = 256;

// Parses `text`, which must hold exactly one JSON object (white space around it allowed). A
// member name that occurs twice in any object of the document, nesting deeper than
// kMaxNestingDepth, any other content, or invalid JSON or UTF-8 throws JsonError with the reason.
Json parseStrictObject(std::string_view text);

// parseStrictObject into a SortedJson: the same rules, in n log n time for n members.
SortedJson parseStrictSortedObject(std::string_view text);

// Parses any JSON value; throws JsonError on invalid input or nesting deeper than
// kMaxNestingDepth (duplicate names allowed, last wins).
Json parse(std::string_view text);

// True for a number written as an integer token ("12", "-3"), false for "12.0", "1e3" and
// anything that is not a number.
bool isIntegerToken(const Json& v);
// The integer of an integer token that fits in the type, else nullopt.
std::optional<std::int64_t> asInt64(const Json& v);
std::optional<std::int32_t> asInt32(const Json& v);

// Compact text: no white space, members in their order, nulls as null, UTF-8 unescaped.
std::string toCompact(const Json& v);
// Appends `text` as the compact writer writes a string: quoted, with the quote, the backslash
// and control characters escaped. `text` is UTF-8.
void appendQuoted(std::string& out, std::string_view text);

// The member whose name equals `name` ignoring ASCII case (the first such), or nullptr.
const Json* findCaseInsensitive(const Json& object, std::string_view name);

// A copy of a record made by writing it to JSON and reading it back.
template <class T>
T deepCopy(const T& value) {
    return Json(value).template get<T>();
}

}  // namespace json
}  // namespace rt

// Defines to_json/from_json for a struct that has `jsonFields`; use in the struct's namespace.
#define RT_JSON_RECORD(Type)                                                               \
    inline void to_json(::rt::Json& j, const Type& v) { ::rt::json::writeRecord(j, v); }  \
    inline void from_json(const ::rt::Json& j, Type& v) { ::rt::json::readRecord(j, v); }

// Defines the conversions RT_JSON_RECORD_DECLARE declared; use in one source file, in the
// struct's namespace.
#define RT_JSON_RECORD_DEFINE(Type)                                                 \
    void to_json(::rt::Json& j, const Type& v) { ::rt::json::writeRecord(j, v); }  \
    void from_json(const ::rt::Json& j, Type& v) { ::rt::json::readRecord(j, v); }
