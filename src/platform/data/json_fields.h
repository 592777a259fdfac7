// The field list of a JSON record (see platform/data/json.h) without the JSON library: a header
// that declares a record type lists its fields with rt::json::field and declares the record's
// conversions with RT_JSON_RECORD_DECLARE; one source file that includes platform/data/json.h
// defines them with RT_JSON_RECORD_DEFINE.
#pragma once

#include "platform/data/json_fwd.h"

namespace rt::json {

template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
};

template <class T, class M>
constexpr Field<T, M> field(const char* name, M T::*member) {
    return {name, member};
}

}  // namespace rt::json

// Declares to_json/from_json for a struct that has `jsonFields`; use in the struct's namespace.
#define RT_JSON_RECORD_DECLARE(Type)             \
    void to_json(::rt::Json& j, const Type& v); \
    void from_json(const ::rt::Json& j, Type& v)
