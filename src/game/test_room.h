// The test room shown until the tower floors exist: a floor to walk on, an on-screen touch stick,
// a labelled button that opens and closes a panel, and lines of Korean and Japanese text.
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

// Builds the room's floor under "Grid", the touch stick and the panel button on "Canvas" and
// the panel on "Canvas2".
void BuildTestRoom(rt::Scene& scene);

// Lays a few items on the test room's floor once the game runs (a potion stack, a sword, a
// material), so the pick-up key has something to take.
class TestRoomDrops : public rt::Component {
public:
    void start() override;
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
