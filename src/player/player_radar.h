// The player's monster radar on the child "MonsterRadar" of "Player": the twelve nearest live
// monsters within its circle (radius 7.5), nearest first, for the pets, soul swords, mana
// vestiges and the tutorial (GetMonsterInRadar(0) is the nearest).
#pragma once

#include "monsters/monster_check_radar.h"

namespace rt {
class CircleCollider2D;
}

namespace game {

class CharController;

class PlayerRadar : public MonsterCheckRadar {
public:
    static constexpr int kMaxMonsters = 12;
    static constexpr float kRadius = 7.5f;

    void awake() override;
    void start() override;

    rt::Ref<rt::GameObject> tempTargetTf;
    rt::Ref<CharController> charController;
    rt::Ref<rt::CircleCollider2D> myCol;

protected:
    void CheckMinDistanceWithMonArray() override;
};

}  // namespace game
