// Named sorting layers, drawn in list order (the first is drawn first, i.e. furthest back).
// The game's layers: "Default", "Background", "Object", "Character", "Skill", "Effect", "UI";
// more can be added on top with add().
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class SortingLayers {
public:
    // -1 when no layer has that name.
    static int indexOf(std::string_view name);
    // Appends a layer above the others (or returns the index it already has).
    static int add(std::string name);
    static const std::string& nameOf(int index);
    static int count();
    // Back to the game's list (tests).
    static void reset();

private:
    static std::vector<std::string>& list();
};

}  // namespace rt
