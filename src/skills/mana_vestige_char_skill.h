// A mana vestige of the character skill ManaVestige: a pooled spark that EffectManager::
// CreateManaVestige releases on a swing or a cast. SetManaVestige takes the nearest monster of the
// player's radar ("Player/MonsterRadar") as its target (none: the vestige switches off at once),
// starts a quarter unit behind the player, is kicked away from the target (a force of 550 to 600
// on a drawn slant) and then homes in: every 0.05 s from 0.1 s on its velocity is damped to 0.77
// and a force of 280 toward the target (its "HitBox" when it has one) is added; within 0.5 units
// the target is let go and the last force kept. Its colliders come on at 0.3 s; at 4.15 s it ends.
//
// Contact: a live monster's hit box takes 2 x the player's best skill power (no bonuses, a plain
// hit without push or element) and ends it; a dead monster's hit box is flown through; a wall
// ("World", usually met by the child "WallChk") ends it without damage. Ending: the colliders go
// off, it stops, "AttackEffect" hides and "BeAttackedEffect" shows for 1.2 s, then it switches off
// and goes back to its pool (a template that sets autoDestroy is destroyed instead; the pool's
// template does not).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "skills/proc_strike.h"

namespace rt {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace rt

namespace game {

class ManaVestigeCharSkill : public rt::Component {
public:
    static constexpr const char* kWallCheckChild = "WallChk";
    static constexpr const char* kAttackEffectChild = "AttackEffect";
    static constexpr const char* kBeAttackedEffectChild = "BeAttackedEffect";
    static constexpr const char* kWallTag = "World";
    static constexpr double kFactor = 2.0;
    static constexpr float kStartBehind = 0.25f;
    static constexpr float kKickMin = 550.0f;
    static constexpr float kKickMax = 600.0f;
    static constexpr float kHomingForce = 280.0f;
    static constexpr float kDamping = 0.77f;
    static constexpr float kLetGoDistance = 0.5f;
    static constexpr float kFirstStep = 0.1f;
    static constexpr float kStep = 0.05f;
    static constexpr int kCollidersOnStep = 5;
    static constexpr int kEndStep = 82;
    static constexpr float kEndShow = 1.2f;

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& col) override;

    // Takes the radar's nearest monster and starts; switches the object off when the radar holds
    // none (or there is no player).
    void SetManaVestige();

    rt::Rigidbody2D* thisRig = nullptr;
    rt::Collider2D* myCol = nullptr;
    rt::Collider2D* wallChkCol = nullptr;
    rt::Ref<rt::GameObject> attackEffObj;
    rt::Ref<rt::GameObject> beAttackedEffObj;
    rt::Ref<rt::GameObject> targetTf;
    rt::Vec2 direcVec{};
    bool moveOn = false;
    bool properEnd = false;
    bool autoDestroy = false;
    bool ended = false;

private:
    rt::Routine HomingRoutine();
    rt::Routine EndRoutine();
    void StartEnd();
    void SetColliders(bool on);

    ProcRefs refs;
    rt::Ref<rt::GameObject> playerRadar;
};

}  // namespace game
