// An enemy bullet: a pooled object (EffectManager::CreateBullet, CreatePurpleBullet) that flies
// straight and ends on the first hit box it strikes, on a wall, or after its flight time.
//
// The object: a kinematic Rigidbody2D and the hit collider (a trigger) on the root, the child
// "WallChk" with the wall collider (a trigger), the flying look "Effect/StaticEff" and the
// impact look "EndEffect". Contacts of both colliders reach this component.
//
// SetAttack(damage, direction) arms a shot: both colliders off, the hit list emptied, then the
// flight ("AttackRoutine", game time): both colliders on, velocity direction x kSpeed x mulSpeed,
// and after kFlightSeconds the burst. The burst ("AttackEndRoutine"): standing still, the wall
// collider and the flying look off, the impact look restarted; the hit collider stays on for
// kBurstSeconds, then off; after kFadeSeconds more the look is hidden and the object switches
// itself off (back to its pool).
//
// Contacts, by the other collider's tag:
//   "PlayerHitBox"  the player (PlayerInfo on "Player") takes the damage with the push
//                   direction x mulSpeed x kPush, as a power push, freeze time -1;
//   "NpcHitBox"     the allied fighter (the MonsterInfo on that collider's object or above it;
//                   none: ignored) takes it with the same push, no skill, no freeze, element 0;
//   "World"         the flight ends (a wall);
// each hit box at most once per shot (the list is emptied only by the next SetAttack); a strike
// ends the flight, and a strike during the burst still lands. Every wait is in game time, so a
// paused game holds the bullet where it is.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

namespace game {

class PlayerInfo;

class BulletScript : public rt::Component {
public:
    static constexpr const char* kWallCheckChild = "WallChk";
    static constexpr const char* kFlyingLookPath = "Effect/StaticEff";
    static constexpr const char* kImpactLookChild = "EndEffect";
    static constexpr const char* kPlayerHitBoxTag = "PlayerHitBox";
    static constexpr const char* kNpcHitBoxTag = "NpcHitBox";
    static constexpr const char* kWallTag = "World";

    static constexpr float kSpeed = 8.3f;
    static constexpr float kFlightSeconds = 2.7f;
    static constexpr float kBurstSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.7f;
    static constexpr float kPush = 900.0f;

    // Caches the shared player (once), the colliders, the body and the two looks.
    void awake() override;
    // Arms and launches a shot along `direction` (a unit vector, or longer for a faster shot
    // with a harder push: EffectManager::CreateScaledBullet).
    void SetAttack(const rt::BigInt& dam, rt::Vec2 direction);
    // Ends the flight early (the burst starts); nothing unless the bullet is in flight.
    void AttackEndFunc();
    void onTriggerEnter2D(rt::Collider2D& col) override;
    // The impact look's fade.
    void update() override;

    rt::Collider2D* myCol = nullptr;
    rt::Collider2D* wallChkCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::GameObject* endEffectObj = nullptr;
    rt::GameObject* StaticEffectObj = nullptr;
    rt::Vec2 direcVec{};
    rt::BigInt damage;
    // The hit boxes struck by this shot.
    std::vector<rt::Ref<rt::Collider2D>> attackedColList;
    // Set on the template: speed and push factor.
    float mulSpeed = 1.0f;
    bool attackIng = false;

    static inline rt::Ref<PlayerInfo> pInfo;

protected:
    // One contact: push factor, the freeze time given to the player, and whether a struck ally
    // is frozen.
    void HandleContact(rt::Collider2D& col, float pushFactor, float playerFreezeTime, bool freezeAlly);

private:
    bool AlreadyStruck(const rt::Collider2D& col) const;
    rt::Routine AttackRoutine();
    rt::Routine AttackEndRoutine();

    rt::SpriteRenderer* endLook_ = nullptr;
    // Game time at which the burst started; below 0 while no burst shows.
    double burstStart_ = -1.0;

    static inline const bool staticResets_ = rt::StaticResets::keep("BulletScript", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
