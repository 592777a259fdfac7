/*
 * Folds a key number to canonical form on every write, while Load hands back an existing entry
 * unfolded; saving 85 stores 41.
 */
#include "input/key_prefs.h"

#include "platform/data/player_prefs.h"

namespace game {

int KeyPrefs::Load(std::string_view prefName, int defaultKey) {
    if (rt::PlayerPrefs::hasKey(prefName)) return rt::PlayerPrefs::getInt(prefName, defaultKey);
    const int key = Canonical(defaultKey);
    rt::PlayerPrefs::setInt(prefName, key);
    return key;
}

void KeyPrefs::Save(std::string_view prefName, int key) { rt::PlayerPrefs::setInt(prefName, Canonical(key)); }

}  // namespace game
