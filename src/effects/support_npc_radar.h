// The allied fighter's monster radar (its child "Radar"): the monster radar with its own entry
// rule. A contact counts only when it is a "MonsterHitBox" whose parent is tagged "Monster";
// a full radar takes a nearer candidate in place of its farthest entry and then re-measures,
// which drops a dead one at once; a radar with room takes only a living monster. It raises no
// tutorial events. Leaving contacts, the distance loop and the queries are the base radar's.
#pragma once

#include "monsters/monster_check_radar.h"

namespace game {

class SupportNpcRadar : public MonsterCheckRadar {
public:
    static constexpr const char* kMonsterTag = "Monster";

    void onTriggerEnter2D(rt::Collider2D& other) override;
};

}  // namespace game
