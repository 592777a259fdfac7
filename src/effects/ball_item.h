// A pooled ball of gold or Zirl (the templates "Prefabs/GoldBall", type 0, and "Prefabs/ZirlBall",
// type 1). EffectManager takes a free ball, places and activates it, calls SetBall (a kill's
// amount) or SetTreasureBall (a treasure room's) and counts it in aliveBallNum.
//
// A normal ball is thrown away from the player by one force, then pulled to the player by a force
// that grows every step; its trigger collider switches on 0.15 s after the launch. A treasure ball
// pops up, then bobs in place with its collider on until the player comes within
// kTreasureRange, and from then on homes like a normal ball. Either kind is collected by the
// first contact of its flight with a collider tagged "PlayerHitBox": the amount is paid
// (GetBallItem), the pick-up burst shows for kBurstSeconds and the ball deactivates, free again.
//
// The ball counts in aliveBallNum from SetBall until its burst starts or its object is switched
// off, whichever comes first; the count is lowered once. A ball switched off in flight pays
// nothing: the stage end pays every flying ball through GetBallItem before switching it off.
// Every wait is in game time, so balls stand still while the game is paused.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
class ParticleSystem2D;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
}  // namespace rt

namespace game {

class EffectManager;
class PlayerInfo;
class SoundEffectManager;

class BallItem : public rt::Component {
public:
    static constexpr const char* kGoldTemplate = "Prefabs/GoldBall";
    static constexpr const char* kZirlTemplate = "Prefabs/ZirlBall";
    // The children of a ball template: the pick-up burst, hidden while the ball flies, and the
    // ball's glow, whose particles stop when it is collected.
    static constexpr const char* kBurstChild = "BeAttackedEffect";
    static constexpr const char* kGlowChild = "BaseEffect";
    static constexpr const char* kPlayerHitBoxTag = "PlayerHitBox";

    static constexpr int kGold = 0;
    static constexpr int kZirl = 1;

    // The throw: one force of a strength drawn from this range, its direction jittered by
    // multiplying the ball's x and y by factors drawn from kJitterMin..kJitterMax.
    static constexpr float kThrowForceMin = 260.0f;
    static constexpr float kThrowForceMax = 280.0f;
    static constexpr float kJitterMin = 0.9f;
    static constexpr float kJitterMax = 1.1f;
    // The pull: first applied kFirstPullDelay after the launch at kPullStart, then every
    // kPullStep; it grows by kPullGrowth while below kPullGrowBelow (so at most 575), and the
    // velocity is multiplied by kVelocityKept before each pull.
    static constexpr float kFirstPullDelay = 0.15f;
    static constexpr float kPullStep = 0.04f;
    static constexpr float kPullStart = 100.0f;
    static constexpr float kPullGrowth = 25.0f;
    static constexpr float kPullGrowBelow = 551.0f;
    static constexpr float kVelocityKept = 0.72f;
    // The treasure pop (x and y force ranges), the wait before bobbing, the bob (phase step and
    // speed) and the distance in x and y at which a bobbing ball starts homing.
    static constexpr float kPopForceX = 40.0f;
    static constexpr float kPopForceYMin = 90.0f;
    static constexpr float kPopForceYMax = 130.0f;
    static constexpr float kTreasureWait = 0.3f;
    static constexpr float kBobPhaseStep = 0.5f;
    static constexpr float kBobSpeed = 1.5f;
    static constexpr float kTreasureRange = 2.9f;
    // How long the pick-up burst shows before the ball is free again.
    static constexpr float kBurstSeconds = 0.65f;

    // Launches the ball carrying `amount` (gold for type 0, Zirl for type 1): thrown, then homing.
    void SetBall(const rt::BigInt& amount);
    // Launches a treasure-room ball: it pops up and bobs until the player is near.
    void SetTreasureBall(const rt::BigInt& amount);
    // Pays what the ball carries, once: nothing when below 1; the carried amount is 0 afterwards.
    void GetBallItem();

    // Pays `amount` of currency `type` to the player in `scene` with its pick-up sound: gold
    // through PlayerInfo::GetGoldsWithMonster (with the player's gold multiplier) and the gold
    // sound, Zirl through PlayerInfo::GetZirls (clamped into 32 bits) and the Zirl sound; any
    // other type pays nothing. The sound plays even without a player to pay.
    static void PayCurrency(rt::Scene& scene, int type, const rt::BigInt& amount);

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    // 0 gold, 1 Zirl: set by the template.
    int type = kGold;
    // The amount carried; 0 once paid.
    rt::BigInt point;
    // The player's position as last read: where the ball flies.
    rt::Vec2 goalPos{};
    // The ball ended through its own burst.
    bool properEnd = false;
    // The ball has been collected in this flight.
    bool collectionStarted = false;
    // The strength of the pull the next step applies.
    float plusValue = kPullStart;
    // The flight goes on.
    bool moveOn = false;
    // Still counted in the effect manager's aliveBallNum.
    bool countedAlive = false;

    // Shared by every ball: looked up when first needed (and again once their objects are gone).
    static inline rt::Ref<SoundEffectManager> soundEffectManager;
    static inline rt::Ref<EffectManager> eManager;
    static inline rt::Ref<PlayerInfo> pInfo;
    static inline rt::Ref<rt::GameObject> goalTf;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "BallItem", rt::StaticSpan::Scene, soundEffectManager, eManager, pInfo, goalTf);

    void FindShared();
    void Begin(const rt::BigInt& amount);
    void StartMove();
    void StartTreasureMove();
    bool ReadGoal();
    void SetBurstShown(bool on);
    void LowerAliveCount();

    rt::Routine MoveToTarget();
    rt::Routine TreasureMoveToTarget();
    rt::Routine EndRoutine();

    rt::Ref<rt::Rigidbody2D> thisRig;
    rt::Ref<rt::Collider2D> thisCol;
    rt::Ref<rt::SpriteRenderer> thisSprite;
    rt::Ref<rt::GameObject> beAttackedEffObj;
    rt::Ref<rt::ParticleSystem2D> baseEffectPS;
};

// A wait until the game time `deadline` (at least one frame). Steps scheduled as launch + n x
// step stay on that timeline whatever the frame rate, instead of drifting by up to a frame per
// step; a step that is late runs in the next frame.
rt::WaitForSeconds WaitForBallStep(double deadline);
// The direction from `from` to `to`, of length 1; the zero vector when they are 1e-5 or less
// apart.
rt::Vec2 BallDirection(rt::Vec2 from, rt::Vec2 to);
// The launch throw shared by the currency and heal balls: one force on `body`, away from `goal`
// and slightly off the straight line (see BallItem's throw constants).
void ThrowBallAway(rt::Rigidbody2D& body, rt::Vec2 ballPosition, rt::Vec2 goal);
// A ball kind's pull: how much its strength grows a step while below `growBelow`, and the share
// of the velocity kept before each pull.
struct BallPull {
    float growth;
    float growBelow;
    float velocityKept;
};
// One step of a ball's pull towards `goal`: the kept share of the velocity plus a force of
// strength `plusValue` towards the goal, which then grows. Without a body only the strength grows.
void PullBallStep(const BallPull& pull, rt::Rigidbody2D* body, rt::Vec2 ballPosition, rt::Vec2 goal, float& plusValue);
// Shows or hides a ball's pick-up burst (nothing without one).
void ShowBallBurst(rt::GameObject* burst, bool on);
// Takes a ball out of the live-ball count once: clears `countedAlive` and tells `manager`.
void LeaveAliveCount(bool& countedAlive, EffectManager* manager);

}  // namespace game
