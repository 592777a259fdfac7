// The special monsters' homing missiles: "Prefabs/EnemyMagicMissile" (EnemyMagicMissile, fired
// by the magic missile monster) and "Prefabs/EnemyMagicMissileUp" (EnemyMagicMissileUp, the
// longer-lived and harder-pushing kind the teleport-attack monster fires).
//
// SetAttack(damage) aims the missile at where the player's object stands at that moment and
// launches it: a kick away from that point, scattered by two draws of 0.9..1.1 that scale the
// offset from the aim point to the launch point (so the spread is the same wherever the room
// lies), then steering steps towards the aim point (the direction taken again in the first six
// steps, kept afterwards). A missile is live from its launch until its first hit or the end of
// its steering (1.06 s; the upward kind 1.56 s); then it stands for 0.7 s with its end burst,
// harmless, and switches itself off. A live missile hurts the first player or ally hit box it
// touches (once per collider) and ends at once.
#pragma once

#include "bosses/special/enemy_missile_base.h"

namespace game {

// The flight's values of a missile kind.
struct MissileFlight {
    float launchMin;      // the kick away from the aim point: a draw between these
    float launchMax;
    float firstWait;
    int steps;            // steering steps (the direction is taken again in the first six)
    float velocityKeep;   // the velocity is multiplied by this before each steering force
    float steerForce;
    float pushFactor;     // the hit pushes by the missile's velocity times this
    bool powerPush;       // the player's push interrupts what the player does
};

class EnemyMagicMissile : public EnemyMissileBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyMagicMissile";
    static constexpr int kSteerAgainSteps = 6;
    static constexpr float kStepSeconds = 0.08f;
    static constexpr MissileFlight kFlight{1200.0f, 1200.0f, 0.1f, 12, 0.975f, 450.0f, 100.0f, false};

    // Launches with that damage at the player's present position.
    void SetAttack(const rt::BigInt& dam);

    virtual const MissileFlight& Flight() const { return kFlight; }

    rt::Vec2 targetPos;

protected:
    float HitPushFactor() const override { return Flight().pushFactor; }
    bool HitPowerPush() const override { return Flight().powerPush; }
    rt::Routine AttackRoutine();
};

class EnemyMagicMissileUp : public EnemyMagicMissile {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyMagicMissileUp";
    static constexpr MissileFlight kFlightUp{1600.0f, 2300.0f, 0.12f, 18, 0.985f, 480.0f, 125.0f, true};
    const MissileFlight& Flight() const override { return kFlightUp; }
};

}  // namespace game
