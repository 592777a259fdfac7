/*
 * Steers a pet toward its slot beside the player once per physics step. SetFollow stores the slot
 * and starts a routine that calls Step with a running count; Step derives the target, then jumps,
 * pushes or rests depending on the distance. The player reference is shared by all followers.
 */
#include "player/pet_follower.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

rt::Vec2 PlayerFollower::GetPlayerGapPos(int slot) {
    // The clamp keeps the index inside the four-entry table.
    const int s = slot < 0 ? 0 : (slot > 3 ? 3 : slot);
    return playerGapPos[static_cast<std::size_t>(s)];
}

rt::Vec2 PlayerFollower::SlotTarget(const rt::GameObject& player, int slot) {
    rt::Vec2 gap = GetPlayerGapPos(slot);
    // For slot 0 and a player at x = 5, the target x is 6 facing right and 4 facing left.
    if (!(player.transform().localScale().x > 0.0f)) gap.x = -gap.x;
    return player.transform().position() + gap;
}

void PlayerFollower::awake() {
    if (!playerTf) playerTf = scene().find("Player");
    myRig = gameObject().getComponent<rt::Rigidbody2D>();
}

void PlayerFollower::SetFollow(int slot) {
    petNum = slot;
    followOn = true;
    stopRoutine("FollowRoutine");
    startRoutine("FollowRoutine", FollowRoutine());
}

rt::Routine PlayerFollower::FollowRoutine() {
    int steps = 0;
    while (true) {
        co_await rt::WaitForFixedUpdate{};
        Step(++steps);
    }
}

void PlayerFollower::Step(int stepCount) {
    if (!playerTf) playerTf = scene().find("Player");
    const rt::GameObject* player = playerTf.get();
    if (!player) return;
    rt::Transform& me = transform();
    const rt::Vec2 target = SlotTarget(*player, petNum);
    const rt::Vec2 offset = target - me.position();
    const float d = offset.length();
    const rt::Vec2 dir = d > 0.0f ? offset / d : rt::Vec2{};
    if (d > kJumpDistance) {
        // From 20 units away this moves the pet 8 units; the force closes the remaining 12.
        me.setPosition(target - dir * kJumpShortOf);
    } else if (d > kStopDistance) {
        if (rt::Rigidbody2D* rb = myRig.get()) rb->addForce(dir * d * speedMul);
    }
    if (stepCount % kTurnEverySteps != 0) return;
    const float px = player->transform().position().x;
    const float x = me.position().x;
    rt::Vec2 scale = me.localScale();
    // With equal x neither test holds, so the pet keeps its facing.
    if (x > px && scale.x < 0.0f) scale.x = -scale.x;
    if (x < px && scale.x > 0.0f) scale.x = -scale.x;
    me.setLocalScale(scale);
}

}  // namespace game
