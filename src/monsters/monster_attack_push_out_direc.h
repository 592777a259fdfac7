// A monster hit box that keeps pushing what stands in it away, on every physics step while it is
// armed: arming starts a routine that switches the collider on, waits one physics step and
// switches it off again, so everything inside enters anew each step. The first contact of a
// target since the arming deals the damage; every later one only pushes (1000 for the player,
// 800 for an ally, away from the box).
#pragma once

#include "monsters/monster_attack.h"
#include "platform/core/routine.h"

namespace game {

class MonsterAttackPushOutDirec : public MonsterAttack {
public:
    static constexpr const char* kToggleRoutine = "PushOutToggleRoutine";
    static constexpr float kPlayerPush = 1000.0f;
    static constexpr float kAllyPush = 800.0f;

    // The base set-up and the shared player root.
    void awake() override;
    // Empties the hit list, takes a fresh damage floor and starts the toggling (the routine, not
    // this call, switches the collider on).
    void SetAttack() override;
    // Collider off and the toggling stopped; attackDir is left as it is.
    void UnsetAttack() override;
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::WaitForFixedUpdate waitFixed{};
    // The toggling routine runs.
    bool ing = false;

    static inline rt::Ref<rt::GameObject> pTf;

private:
    rt::Routine ToggleRoutine();

    static inline const bool staticResets_ =
        rt::StaticResets::keep("MonsterAttackPushOutDirec", rt::StaticSpan::Scene, pTf);
};

}  // namespace game
