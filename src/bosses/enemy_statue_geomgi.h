// The blade wave a woken secret statue throws ("Prefabs/EnemyStatueGeomgi", one per statue, kept
// inactive until thrown): SetAttack stores the damage and the unit direction, empties the list
// of struck colliders and starts the flight: the throw sound, a push of 600 along the direction,
// then twelve steps of 0.05 s, each pushing 60 more with the trigger on; then the body stops,
// and 0.5 s later the blade switches itself off. The player's hit box and allied fighters'
// ("NpcHitBox") are each struck once per throw, pushed along the throw by 3200; anything else
// is ignored.
#pragma once

#include "bosses/shield_boss_parts.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

class EnemyStatueGeomgi : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyStatueGeomgi";
    static constexpr const char* kMoveRoutine = "MoveRoutine";
    static constexpr float kLaunchForce = 600.0f;
    static constexpr float kStepForce = 60.0f;
    static constexpr int kSteps = 12;
    static constexpr float kPush = 3200.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::AudioSource* sound = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::CircleCollider2D* myCol = nullptr;
    rt::BigInt damage;
    ColliderHitList attackedColList;
    rt::Vec2 attackDir;

    static inline const rt::WaitForSeconds wait005{0.05f};

private:
    rt::Routine MoveRoutine();
};

}  // namespace game
