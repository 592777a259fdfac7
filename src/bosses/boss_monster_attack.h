// A boss's melee hit box on its child "AttackBox": every 2D collider of that object is one of its
// shapes, armed and disarmed together. A hit freezes the player for frozenTime seconds (-1 none;
// an ally is frozen when it is above 0); otherwise it strikes as the monsters' hit box does: the
// owner's attack power times damPer, once per collider per arming, pushed along attackDir, a
// strong hit from damPer 1.5 on, nothing without an owner.
//
// The box rests at the boss's pivot; the swing stands it swingReach world units out along its
// aim before arming it (AimAlong), so that a target anywhere within the boss's melee reach, above,
// below or beside it, is inside the armed box. Disarming brings it back to rest.
#pragma once

#include <vector>

#include "monsters/monster_attack.h"

namespace game {

class BossMonsterAttack : public MonsterAttack {
public:
    // The base creation step, then every collider of this object as the box's shapes.
    void awake() override;
    // Every shape on, the hit list emptied, a fresh demon damage floor for the owner.
    void SetAttack() override;
    // attackDir zero, every shape off, the box back at its resting place.
    void UnsetAttack() override;
    // Stands the box swingReach out from its resting place along the unit direction `aim`.
    void AimAlong(rt::Vec2 aim);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    std::vector<rt::Collider2D*> myCols;
    // Seconds of freeze a hit gives; -1: none.
    float frozenTime = -1.0f;
    // World units from the resting place to the armed box's centre, along the swing (template).
    float swingReach = 0.0f;

private:
    rt::Vec2 restLocal_;
};

}  // namespace game
