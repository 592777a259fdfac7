// A monster hit box that throws what it strikes away from itself: the push is the unit vector
// from the box to the struck target times 2600 (none when the target stands on the box's centre).
#pragma once

#include "monsters/monster_attack.h"

namespace game {

class MonsterAttackOutDirec : public MonsterAttack {
public:
    static constexpr float kPush = 2600.0f;

    // The base set-up and the shared player root.
    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& col) override;

    static inline rt::Ref<rt::GameObject> pTf;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("MonsterAttackOutDirec", rt::StaticSpan::Scene, pTf);
};

}  // namespace game
