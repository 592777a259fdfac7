// The stored key bindings: one key number per action in the plain preferences, under
// "Key" + action + "V2" ("KeyAttackV2", "KeyQV2", ...), kept in canonical form.
//
// The canonical form folds the keys that a player cannot tell apart when binding: right shift,
// alt and ctrl become the left ones, numpad enter becomes enter, numpad digits become the
// digit-row digits. Command keys stay as they are.
#pragma once

#include <string_view>

namespace game {

class KeyPrefs {
public:
    // The stored int when the entry exists (as stored, even if not canonical); otherwise stores
    // Canonical(defaultKey) at once and returns it.
    static int Load(std::string_view prefName, int defaultKey);
    // Stores Canonical(key) at once.
    static void Save(std::string_view prefName, int key);

    static constexpr int Canonical(int k) {
        switch (k) {
            case 52: return 51;  // right shift
            case 54: return 53;  // right alt
            case 56: return 55;  // right ctrl
            case 77: return 2;   // numpad enter
            case 84: return 50;  // numpad 0
            default: break;
        }
        if (k >= 85 && k <= 93) return k - 44;  // numpad 1..9 to digit-row 1..9
        return k;
    }
};

}  // namespace game
