// The quick portals of a floor, on the host object "GameManager".
//
// Still partial: no quick portal exists yet, so none is ever in reach (quickPortalType stays -1)
// and UseQuickPortal only counts the requests (useRequestCount); the move to the target portal,
// its sound and the quick retry portal are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class QuickPortalManager : public rt::Component {
public:
    // Moves the player through the quick portal in reach; nothing without one.
    void UseQuickPortal() { ++useRequestCount; }

    // The kind of the quick portal in reach (below 100 home, 100 and above the dungeon); -1: none.
    int quickPortalType = -1;
    int useRequestCount = 0;
};

}  // namespace game
