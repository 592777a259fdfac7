// The training dummy's behaviour: it stands where it is placed, never walks and never attacks.
// Pushes, the hit animation and the noticing range are the monster behaviour's.
//
// Creation caches the own transform, the child "Pivot" (or the own transform), the rigid body,
// the animator and the model, and the shared player pivot ("Player"/"Pivot") while it is unset;
// it has no attack box. Its decision loop waits 2 s of game time again and again and decides
// nothing.
#pragma once

#include "monsters/monster_action.h"

namespace game {

class NpcDamageAction : public MonsterAction {
public:
    static constexpr float kPatternWait = 2.0f;

    void awake() override;

protected:
    rt::Routine CheckPattern() override;
};

}  // namespace game
