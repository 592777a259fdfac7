/*
 * Keeps a single program-wide list of layer names in which a layer's position is its index, so
 * appending leaves the indices already handed out unchanged.
 */
#include "platform/render/sorting_layers.h"

namespace rt {

namespace {
std::vector<std::string> defaults() { return {"Default", "Background", "Object", "Character", "Skill", "Effect", "UI"}; }
}  // namespace

std::vector<std::string>& SortingLayers::list() {
    // Built on the first call, so code running during static initialisation can already use it.
    static std::vector<std::string> l = defaults();
    return l;
}

int SortingLayers::indexOf(std::string_view name) {
    const auto& l = list();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::add(std::string name) {
    if (int i = indexOf(name); i >= 0) return i;
    list().push_back(std::move(name));
    return static_cast<int>(list().size()) - 1;
}

// The reference points into the list, so a later add() or reset() can invalidate it.
const std::string& SortingLayers::nameOf(int index) {
    static const std::string kNone;
    const auto& l = list();
    return index >= 0 && index < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(index)] : kNone;
}

int SortingLayers::count() { return static_cast<int>(list().size()); }

void SortingLayers::reset() { list() = defaults(); }

}  // namespace rt
