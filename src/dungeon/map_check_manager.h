// The room map of the current floor: one icon per grid cell in the HUD, the room triggers, the
// effects of entering a room, and the switch between the room map and the open-world minimap.
//
// Still partial: the floor builder's and the monster manager's calls exist and do nothing yet.
// The icons, the room triggers, the room states, what entering a room switches on and off and
// the quest monsters' marks are not built yet.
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

    // The quest monsters' marks: one walked from room `from` to room `to`, one stands in a room,
    // one left a room (died), and every mark is dropped.
    void MoveQuestMonsterRoom(rt::Vec2i /*from*/, rt::Vec2i /*to*/) {}
    void RegisterQuestMonsterRoom(rt::Vec2i /*room*/) {}
    void UnregisterQuestMonsterRoom(rt::Vec2i /*room*/) {}
    void ClearQuestMonsterData() {}
};

}  // namespace game
