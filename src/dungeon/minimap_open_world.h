// The minimap of an other world, where the floor is one large room.
//
// Still partial: only the display modes exist. The texture, its redraw every 0.02 s, the
// player, monster, boss and pick-up marks and the zoom are not built yet.
#pragma once

namespace game {

class MinimapOpenWorld {
public:
    enum class DisplayMode : int { Disabled = 0, PlayerOnly = 1, BossOnly = 2, NearbyOnly = 3, All = 4 };
};

}  // namespace game
