#include "platform/data/json.h"

#include <limits>
#include <utility>
#include <set>
#include <vector>

namespace rt::json {

namespace {

struct DuplicateName {
    std::string name;
};

struct TooDeep {};

// Builds the tree from the parser's events, refusing a member name repeated in one object. (The
// parser's own callback form scans the parent object at every object's end, which makes a large
// object of objects take quadratic time; this builder does not.) With `Strict` false a repeated
// name is allowed and the last value wins. Either way a document nested deeper than
// kMaxNestingDepth arrays and objects is refused, so no later walk over the tree can run out of
// stack on outside input.
template <class J, bool Strict>
class StrictTreeBuilder {
public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    explicit StrictTreeBuilder(J& root) : root_(root) {}

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(number_integer_t v) { return value(v); }
    bool number_unsigned(number_unsigned_t v) { return value(v); }
    bool number_float(number_float_t v, const string_t&) { return value(v); }
    bool string(string_t& v) { return value(std::move(v)); }
    bool binary(binary_t& v) { return value(J::binary(std::move(v))); }
    bool start_object(std::size_t) {
        if (open_.size() >= kMaxNestingDepth) throw TooDeep{};
        open_.push_back(place(J::object()));
        if constexpr (Strict) names_.emplace_back();
        return true;
    }
    bool key(string_t& name) {
        if constexpr (Strict) {
            if (!names_.back().insert(name).second) throw DuplicateName{name};
            // A name new to its object (just checked) goes at the end, where the lookup by name
            // would put it, without the lookup's walk over every member of an ordered object.
            auto& members = *open_.back()->template get_ptr<typename J::object_t*>();
            if constexpr (requires { members.emplace_back(std::move(name), J()); }) {
                members.emplace_back(std::move(name), J());
                member_ = &members.back().second;
                return true;
            }
        }
        member_ = &(*open_.back())[name];
        return true;
    }
    bool end_object() {
        open_.pop_back();
        if constexpr (Strict) names_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (open_.size() >= kMaxNestingDepth) throw TooDeep{};
        open_.push_back(place(J::array()));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

private:
    template <class V>
    bool value(V&& v) {
        place(J(std::forward<V>(v)));
        return true;
    }
    // Puts the value where the parse stands: the root, the end of the open array, or the member
    // named last in the open object.
    J* place(J&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        J& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        *member_ = std::move(v);
        return member_;
    }

    J& root_;
    std::vector<J*> open_;
    std::vector<std::set<std::string>> names_;  // per open object
    J* member_ = nullptr;
};

template <class J, bool Strict>
J parseTree(std::string_view text) {
    J root;
    try {
        StrictTreeBuilder<J, Strict> builder(root);
        J::sax_parse(text.begin(), text.end(), &builder);
    } catch (const DuplicateName& d) {
        throw JsonError("duplicate member name \"" + d.name + "\"");
    } catch (const TooDeep&) {
        throw JsonError("nested deeper than " + std::to_string(kMaxNestingDepth) + " arrays and objects");
    } catch (const typename J::exception& e) {
        throw JsonError(e.what());
    }
    return root;
}

template <class J>
J parseStrict(std::string_view text) {
    J root = parseTree<J, true>(text);
    if (!root.is_object()) throw JsonError(std::string("expected a JSON object, got ") + root.type_name());
    return root;
}

}  // namespace

Json parseStrictObject(std::string_view text) { return parseStrict<Json>(text); }

SortedJson parseStrictSortedObject(std::string_view text) { return parseStrict<SortedJson>(text); }

Json parse(std::string_view text) { return parseTree<Json, false>(text); }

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

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr const char* kHex = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;  // the start of the run that needs no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                const char u[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(u, sizeof u);
            }
        }
    }
    out.append(text.substr(run));
    out += '"';
}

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
