// The support orb of the character skill SupportOrb and its missiles. CharController::SetManaOrb
// makes the orb from "Prefabs/CharSkill/ManaOrb" while the skill is learned and switches it on.
//
// On, the orb starts beside the player ((-1.6, 1.6) or (1.6, 1.6) by the player's facing, its
// first resting offset) and every 0.025 s of game time is drawn toward the player + the offset:
// from more than 10 units away it jumps there, from more than 1 a force of 4.5 x d^2 pulls it.
// Every 4 s (counted from the last SetAroundPos) the offset wanders to a drawn point. Its sensing
// circle lists the monsters whose hit boxes are inside; every 0.8 s it fires one of its 10
// missiles ("Prefabs/CharSkill/ManaOrbMissile", made when it is switched on) at the nearest live
// listed monster (its "HitBox" when it has one); with every missile in flight it skips the shot.
// A missile strikes with 2.5 x the player's best skill power x (1 + the artifact and pet soul
// bonuses).
//
// A missile flies 10 steps of 0.08 s, 26 down to 8 units a second; the first live monster's hit
// box it meets takes a skill hit (push along the flight) and the flight ends; the end shows
// "EndEffect" for 0.7 s and the missile switches off.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"
#include "skills/proc_strike.h"

namespace rt {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace rt

namespace game {

class ManaOrbMissile : public rt::Component {
public:
    static constexpr const char* kEndEffectChild = "EndEffect";
    static constexpr int kSteps = 10;
    static constexpr float kStepTime = 0.08f;
    static constexpr float kFirstSpeed = 26.0f;
    static constexpr float kSpeedDrop = 2.0f;
    static constexpr float kEndShow = 0.7f;

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& col) override;

    // Launches the missile (placed and activated by the orb).
    void SetAttack(const rt::BigInt& dam, rt::Vec2 direction);

    rt::Collider2D* myCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::Ref<rt::GameObject> endEffectObj;
    rt::Vec2 direcVec{};
    rt::BigInt damage;
    bool attackIng = false;

private:
    rt::Routine FlightRoutine();
    rt::Routine EndRoutine();
    void EndFlight();
    void SetVelocity(rt::Vec2 v);
};

class ManaOrbCharSkill : public rt::Component {
public:
    static constexpr const char* kMissileTemplate = "Prefabs/CharSkill/ManaOrbMissile";
    static constexpr int missileNum = 10;
    static constexpr float kMoveStep = 0.025f;
    static constexpr float kJumpDistance = 10.0f;
    static constexpr float kRestDistance = 1.0f;
    static constexpr float kPull = 4.5f;
    static constexpr float kWanderEvery = 4.0f;
    static constexpr float kAttackEvery = 0.8f;
    static constexpr double kFactor = 2.5;
    static constexpr float kStartSide = 1.6f;
    // The sensing circle's radius (the template's).
    static constexpr float kSenseRadius = 7.0f;

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& col) override;
    void onTriggerExit2D(rt::Collider2D& col) override;

    // The offset from the player that the orb rests at; the next wander comes 4 s later.
    void SetAroundPos(float x, float y, float z);
    // On: places the orb by the player, makes its missiles and starts it; off: stops it and
    // destroys its missiles.
    void SetManaOrbCharSkill(bool on);
    // How many of the missiles are in flight.
    int MissilesOut() const;

    rt::Rigidbody2D* rig = nullptr;
    rt::Vec2 aroundPos{};
    std::array<rt::Ref<rt::GameObject>, missileNum> missileObjs{};
    std::array<rt::Ref<ManaOrbMissile>, missileNum> missileScripts{};
    std::vector<rt::Ref<rt::GameObject>> aroundMonList;
    bool orbOn = false;
    bool autoOn = false;
    bool attackPossible = false;

private:
    rt::Routine MoveRoutine();
    rt::Routine WanderRoutine();
    rt::Routine AttackRoutine();
    void Fire();
    void DestroyMissiles();
    void PlaceAt(rt::Vec2 at);

    ProcRefs refs;
};

}  // namespace game
