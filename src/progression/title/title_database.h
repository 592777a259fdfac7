// The fixed table of the 48 achievement titles, built on first use and never changed.
#pragma once

#include <vector>

#include "progression/title/title_definition.h"

namespace game {

class TitleDatabase {
public:
    // Every row, in table order.
    static const std::vector<TitleDefinition>& All();
    // The row of a title; nullptr for None or a value without a row.
    static const TitleDefinition* Get(TitleId id);
    // The enumerator's name ("Wanderer", "Slayer", ...); "None" for no row.
    static const char* IdName(TitleId id);
};

}  // namespace game
