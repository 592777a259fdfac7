// The test controls and targets that stand on the tower floor until the game's own screens and
// monsters exist: an on-screen touch stick, a labelled button that opens and closes a panel with
// lines of Korean and Japanese text, two training targets and a few items on the floor of the
// entry room.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Scene;
}  // namespace rt

namespace game {

class DungeonGenerationSystem;

// Makes the three canvases: overlay "Canvas", overlay "Canvas2" drawn above it, world-space
// "CanvasWorld" (on the objects of those names, which must exist).
void SetUpCanvases(rt::Scene& scene);

// Builds the touch stick and the panel button on "Canvas" and the panel on "Canvas2".
void BuildTestRoom(rt::Scene& scene);

// Places the two training targets (PlaceTrainingTargets) and a few items (a potion stack, a sword,
// a material) around the player's start point, so the combo has targets and the pick-up key has
// something to take, and stands in for the floor's monster placement: it has the monster manager
// prepare the floor (SetRoomMonster: pools and empty room lists, every room asleep), spawns three monsters of the stage's
// tower (two normal, one special) at fixed offsets from the entry room's lower left corner and
// wakes them, and spawns a gatekeeper in the middle of the room behind the entry room's first open
// passage, waiting in its room's special list until the player walks in. Targets and items are
// put at fixed offsets from the player, all brought inside the walkable area of the entry room
// of the floor that DungeonGenerationSystem on "GameManager" built. Its start must run after the
// floor is built (StageManager's start).
class TestRoomTargets : public rt::Component {
public:
    void start() override;

    // Offsets from the player's start point.
    static constexpr rt::Vec2 kDropOffsets[] = {{-3.0f, -2.0f}, {-1.5f, -3.0f}, {3.0f, -3.0f}};
    // The monsters: kind (of the tower's templates) and offset from the room's lower left corner.
    struct EntryMonster {
        bool special = false;
        rt::Vec2 offset{};
    };
    static constexpr EntryMonster kEntryMonsters[] = {{false, {2.5f, 17.0f}}, {false, {4.5f, 18.5f}}, {true, {2.0f, 14.5f}}};

private:
    void PlaceMonsters(const std::function<rt::Vec2(rt::Vec2)>& inside);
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
