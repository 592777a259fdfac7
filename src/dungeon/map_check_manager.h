// The room map of the current floor: one icon per grid cell in the HUD, the room triggers, the
// effects of entering a room, and the switch between the room map and the open-world minimap.
//
// Still partial: the floor builder's calls exist and do nothing yet. The icons, the room
// triggers, the room states and what entering a room switches on and off are not built yet.
#pragma once

#include "dungeon/minimap_open_world.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class MapCheckManager : public rt::Component {
public:
    // Rebuilds the map for a floor of w x h cells of the given size in tiles.
    void CheckColliderSetting(int /*w*/, int /*h*/, int /*roomSizeX*/, int /*roomSizeY*/) {}
    // Sets a room's state: stat 1 without artifact is the player entering pos; artifact true is
    // a reveal on the map only.
    void ChangeMapInfo(rt::Vec2i /*pos*/, int /*stat*/, bool /*artifact*/) {}
    // The reveal levels of the magic glasses: part of the floor (levels 1..3), or every room
    // with its passages.
    void MapPartialRoomView(int /*level*/) {}
    void MapAllRoomDirectionView() {}
    // Shows the room-grid map and switches the open-world minimap off.
    void EnableRoomBasedMinimap() {}
    // Hides the room-grid map and shows the open-world minimap in `mode`.
    void EnableOpenWorldMinimap(MinimapOpenWorld::DisplayMode /*mode*/) {}
    // Hides both maps.
    void DisableAllMinimaps() {}
};

}  // namespace game
