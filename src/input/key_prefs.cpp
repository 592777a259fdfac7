#include "input/key_prefs.h"

#include <climits>

#include "platform/data/player_prefs.h"

namespace game {

void StoreInputPref(std::string_view key, int value) {
    // A fallback that differs from the value: an entry of another kind reads as it and is
    // rewritten.
    const int other = value == INT_MAX ? value - 1 : value + 1;
    if (rt::PlayerPrefs::hasKey(key) && rt::PlayerPrefs::getInt(key, other) == value) return;
    rt::PlayerPrefs::setInt(key, value);
}

int KeyPrefs::Load(std::string_view prefName, int defaultKey) {
    if (rt::PlayerPrefs::hasKey(prefName)) return rt::PlayerPrefs::getInt(prefName, defaultKey);
    const int key = Canonical(defaultKey);
    StoreInputPref(prefName, key);
    return key;
}

void KeyPrefs::Save(std::string_view prefName, int key) { StoreInputPref(prefName, Canonical(key)); }

}  // namespace game
