// The test room's pieces of the tower floor: the three canvases the widgets are built on, and a
// few items on the floor of the entry room.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rt {
class GameObject;
class Scene;
}  // namespace rt

namespace game {

// Makes the three canvases: overlay "Canvas", overlay "Canvas2" drawn above it, world-space
// "CanvasWorld" (on the objects of those names, which must exist).
void SetUpCanvases(rt::Scene& scene);

// Places a few items (a potion stack, a sword, a material, a second sword with a skill of its
// own, three resurrection potions and two move-speed potions) around the player's start point, so
// the pick-up key has something to take: at fixed offsets from the player, brought inside the
// walkable area of the entry room of the floor that DungeonGenerationSystem on "GameManager"
// built. Its start must run after the floor is built (StageManager's start).
class TestRoomTargets : public rt::Component {
public:
    void start() override;

    // Offsets from the player's start point.
    static constexpr rt::Vec2 kDropOffsets[] = {{-3.0f, -2.0f}, {-1.5f, -3.0f}, {3.0f, -3.0f},
                                                {0.0f, -4.5f},  {1.5f, -4.5f},  {3.0f, -4.5f}};
};

}  // namespace game
