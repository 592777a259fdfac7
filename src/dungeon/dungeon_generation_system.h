// The generation of each floor as a grid of rooms, and the marks of the town NPCs.
//
// Still partial: only the goddess's mark check exists, and it does nothing (there is no NPC to
// mark yet). The floor generation (SettingMap), the rooms, doors, portals, magic circles, the
// secret room and the other NPC marks are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class DungeonGenerationSystem : public rt::Component {
public:
    // Shows the goddess NPC's mark while the inventory holds a goddess token, otherwise hides it.
    void GoddessNpcMarkCheckAndSet() {}
};

}  // namespace game
