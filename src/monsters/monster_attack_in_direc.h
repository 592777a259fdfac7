// A monster hit box that pulls what it strikes towards itself: the push is the unit vector from
// the struck target to the box times 2600 (none when the target stands on the box's centre).
#pragma once

#include "monsters/monster_attack.h"

namespace game {

class MonsterAttackInDirec : public MonsterAttack {
public:
    static constexpr float kPull = -2600.0f;

    // The base set-up and the shared player root.
    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& col) override;

    static inline rt::Ref<rt::GameObject> pTf;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("MonsterAttackInDirec", rt::StaticSpan::Scene, pTf);
};

}  // namespace game
