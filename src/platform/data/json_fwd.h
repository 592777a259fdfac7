// The JSON names of the runtime without the JSON library itself: for headers whose declarations
// take or return a JSON value. Code that builds, reads or writes JSON includes
// platform/data/json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

namespace rt {

using Json = nlohmann::ordered_json;
// A JSON tree whose object members are kept sorted by name (looked up and inserted in log time)
// rather than in their order: for large objects read by name, where the order does not matter.
using SortedJson = nlohmann::json;

// A JSON text that the strict parser refuses.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt
