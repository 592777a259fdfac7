// A ball that restores a share of the player's maximum health (type 0) or mana (type 1) when it
// reaches the player. Whoever spawns one places and activates it and calls SetBall (share); the
// ball counts itself in EffectManager::aliveBallNum from SetBall until its burst starts or its
// object is switched off, whichever comes first (once).
//
// Its flight is the currency ball's throw (BallItem) followed by a gentler pull: first applied
// 0.15 s after the launch at kPullStart, then every kPullStep, growing by kPullGrowth while below
// kPullGrowBelow, the velocity multiplied by kVelocityKept before each pull. It aims at where
// the player stood when last read, every kTargetRefresh, so a moving player is reached later.
// The first contact of a flight with a collider tagged "PlayerHitBox" restores the share, shows
// the pick-up burst "BeAttackedEffect" for kBurstSeconds and deactivates the ball. Every wait is
// in game time.
//
// Nothing in the game spawns heal balls yet; the template "Prefabs/HealBall" (type 0) exists for
// whoever will.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

namespace game {

class EffectManager;
class PlayerInfo;

class HealBall : public rt::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HealBall";
    static constexpr const char* kBurstChild = "BeAttackedEffect";

    static constexpr int kHealth = 0;
    static constexpr int kMana = 1;

    static constexpr float kFirstPullDelay = 0.15f;
    static constexpr float kPullStep = 0.05f;
    static constexpr float kPullStart = 80.0f;
    static constexpr float kPullGrowth = 15.0f;
    static constexpr float kPullGrowBelow = 244.0f;
    static constexpr float kVelocityKept = 0.7f;
    static constexpr float kTargetRefresh = 0.2f;
    static constexpr float kBurstSeconds = 1.0f;
    // A share below this restores nothing.
    static constexpr float kMinShare = 0.001f;

    // Launches the ball with the share of the maximum it restores (1 = all) and counts it alive.
    void SetBall(float share);
    // Restores the share once (capped at the maximum by the player's recovery); nothing for a
    // share below kMinShare. The share is 0 afterwards.
    void GetBallItem();

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    // 0 restores health, 1 mana: set by the template.
    int type = kHealth;
    // The share of the maximum to restore; 0 once restored.
    float per = 0.0f;
    rt::Vec2 goalPos{};
    bool properEnd = false;
    bool collectionStarted = false;
    float plusValue = kPullStart;
    bool moveOn = false;
    bool countedAlive = false;

    static inline rt::Ref<EffectManager> eManager;
    static inline rt::Ref<PlayerInfo> pInfo;
    static inline rt::Ref<rt::GameObject> goalTf;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("HealBall", rt::StaticSpan::Scene, eManager, pInfo, goalTf);

    void FindShared();
    void ReadGoal();
    void StartMove();
    void SetBurstShown(bool on);
    void LowerAliveCount();

    rt::Routine MoveToTarget();
    rt::Routine CheckTargetPos();
    rt::Routine EndRoutine();

    rt::Ref<rt::Rigidbody2D> thisRig;
    rt::Ref<rt::Collider2D> thisCol;
    rt::Ref<rt::SpriteRenderer> thisSprite;
    rt::Ref<rt::GameObject> beAttackedEffObj;
};

}  // namespace game
