#include "platform/data/json.h"

#include <limits>
#include <set>
#include <vector>

namespace rt::json {

namespace {

struct DuplicateName {
    std::string name;
};

}  // namespace

Json parseStrictObject(std::string_view text) {
    // One set of member names per open object; a repeated name stops the parse.
    std::vector<std::set<std::string>> open;
    auto callback = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) -> bool {
        switch (event) {
            case Json::parse_event_t::object_start:
                open.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                if (!open.empty()) open.pop_back();
                break;
            case Json::parse_event_t::key: {
                const std::string& name = parsed.get_ref<const std::string&>();
                if (!open.empty() && !open.back().insert(name).second) throw DuplicateName{name};
                break;
            }
            default:
                break;
        }
        return true;
    };
    Json root;
    try {
        root = Json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/true);
    } catch (const DuplicateName& d) {
        throw JsonError("duplicate member name \"" + d.name + "\"");
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
    if (!root.is_object()) throw JsonError(std::string("expected a JSON object, got ") + root.type_name());
    return root;
}

Json parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
}

bool isIntegerToken(const Json& v) { return v.is_number_integer(); }

std::optional<std::int64_t> asInt64(const Json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

std::optional<std::int32_t> asInt32(const Json& v) {
    auto i = asInt64(v);
    if (!i || *i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*i);
}

std::string toCompact(const Json& v) { return v.dump(); }

const Json* findCaseInsensitive(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& k = it.key();
        if (k.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < k.size() && same; ++i) same = lower(k[i]) == lower(name[i]);
        if (same) return &it.value();
    }
    return nullptr;
}

}  // namespace rt::json
