// The cloud's data as the save code handles it: key to value text, in the order the entries were
// added (a payload keeps its capture order; a read keeps the service's key order). Where a rule
// needs the ordinal order it sorts the keys itself.
#pragma once

#include <string>

#include <nlohmann/ordered_map.hpp>

namespace game {

using CloudTextMap = nlohmann::ordered_map<std::string, std::string>;

}  // namespace game
