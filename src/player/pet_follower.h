// A pet's follow: on every pet object, one step per physics step once SetFollow ran.
//
// Each step: the target is the player's position plus the slot's offset (its x subtracted while
// the player faces left); a pet more than 15 units from it is put 12 units short of it on its
// own side at once, a pet more than 0.2 from it is pushed toward it with a force of its distance
// times speedMul; every third step the pet faces the side of the player it is on.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Rigidbody2D;
}  // namespace rt

namespace game {

class PlayerFollower : public rt::Component {
public:
    static constexpr float kJumpDistance = 15.0f;
    static constexpr float kJumpShortOf = 12.0f;
    static constexpr float kStopDistance = 0.2f;
    static constexpr int kTurnEverySteps = 3;

    // The slot offsets (right of the player; mirrored while it faces left).
    static constexpr std::array<rt::Vec2, 4> playerGapPos{rt::Vec2{1.0f, 0.9f}, rt::Vec2{1.0f, -0.2f},
                                                          rt::Vec2{2.1f, 0.9f}, rt::Vec2{2.1f, -0.2f}};
    // The slot's offset; the last slot's outside 0..3.
    static rt::Vec2 GetPlayerGapPos(int slot);
    // The world place of a slot beside `player`: offset x mirrored when its x scale is not positive.
    static rt::Vec2 SlotTarget(const rt::GameObject& player, int slot);

    // Remembers the slot and (re)starts the follow.
    void SetFollow(int slot);

    void awake() override;

    static inline rt::Ref<rt::GameObject> playerTf{};
    rt::Ref<rt::Rigidbody2D> myRig;
    int petNum = 0;
    float speedMul = 12.0f;
    bool followOn = false;

private:
    rt::Routine FollowRoutine();
    void Step(int stepCount);

    static inline const bool staticResets_ = rt::StaticResets::keep("PlayerFollower", rt::StaticSpan::Scene, playerTf);
};

}  // namespace game
