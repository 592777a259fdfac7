// A burning spot the fire dash leaves on the floor (EffectManager::CreateSubFireDotSpot places
// it and calls SetAttack). A second after it is placed it opens three hit windows of 0.2 s, one
// second apart (1.0, 2.0 and 3.0 s); after the third its flames die down and at 4.2 s it switches
// itself off, back to its pool. Each window strikes the monster hit boxes on the spot that are not
// yet in the dropping dash's struck list, pulling them in toward the player (900) with the tick
// damage; the dash empties that list once a second, so overlapping spots tick a monster once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SkillDashFire;

class SubSkillFireDotSpot : public rt::Component {
public:
    static constexpr float kPush = 900.0f;

    void awake() override;
    // Stores the damage of each tick and the dropping fire dash (its object), and starts the
    // spot's routine.
    void SetAttack(const rt::BigInt& dam, rt::GameObject* skill);
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::GameObject> pTf;  // "Player"
    rt::BigInt damage;
    rt::Ref<SkillDashFire> thisSkillParent;

private:
    rt::Routine AttackRoutine();
};

}  // namespace game
