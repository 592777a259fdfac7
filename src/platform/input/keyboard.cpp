/*
 * Looks up a key's label, preferring the active layout's stored name over the fixed English one.
 */
#include "platform/input/keyboard.h"

namespace rt {

std::string Keyboard::displayName(Key k) const {
    int n = keyNumber(k);
    // An empty entry means the platform reported no label for this key.
    if (n > 0 && n < kKeyCount && !layoutNames_[static_cast<std::size_t>(n)].empty())
        return layoutNames_[static_cast<std::size_t>(n)];
    return std::string(keyDisplayName(k));
}

}  // namespace rt
