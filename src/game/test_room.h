// The test room's pieces of the tower floor: the on-screen touch stick at the lower left, the
// three canvases the widgets are built on, and a few items on the floor of the entry room.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Scene;
}  // namespace rt

namespace game {

// Makes the three canvases: overlay "Canvas", overlay "Canvas2" drawn above it, world-space
// "CanvasWorld" (on the objects of those names, which must exist).
void SetUpCanvases(rt::Scene& scene);

// Builds the touch stick ("TouchStickArea" with its "TouchStick") on "Canvas". Nothing else of
// the test room stands on the screen: items, equipment and the automatic potions are reached
// through the menu's screens.
void BuildTestRoom(rt::Scene& scene);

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

// The floating touch stick: pressing inside its area puts the stick's centre there; dragging
// gives a direction of at most length 1.
class TouchStick : public rt::Component {
public:
    static rt::Vec2 Direction() { return s_direction; }
    static bool Held() { return s_held; }
    void press(rt::Vec2 screen);
    void drag(rt::Vec2 screen);
    void release();
    void onDisable() override { release(); }

    float radius = 120.0f;  // reference pixels

private:
    friend class TouchStickArea;
    rt::Vec2 centre_;
    static inline rt::Vec2 s_direction{};
    static inline bool s_held = false;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("TouchStick", rt::StaticSpan::Scene, s_direction, s_held);
};

}  // namespace game
