// The demon gate opened at the goddess, as the portal key sees it: TryUse passes the player
// through a ready gate nearby and answers whether it did.
//
// Still partial: no demon gate opens yet, so there is never one to use.
#pragma once

namespace game {

class DemonGatePortal {
public:
    static bool TryUse() { return false; }
};

}  // namespace game
