// Scenes for the bosses that take over their room (the necromancer, the guide of death, the
// octopus): the tower boss world with each behaviour taken from the tower and kind of the boss
// table that carries it, and walls ("World" solids) a test stands where a probe would land.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bosses/guide_of_death_monster_action.h"
#include "bosses/necromancer_monster_action.h"
#include "bosses/octopus_monster_action.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tower_boss_test_world.h"

namespace game::test {

template <>
struct TowerBossSlot<NecromancerMonsterAction> {
    static constexpr int tower = 7, kind = 1;
};
template <>
struct TowerBossSlot<OctopusMonsterAction> {
    static constexpr int tower = 8, kind = 1;
};
template <>
struct TowerBossSlot<GuideOfDeathMonsterAction> {
    static constexpr int tower = 11, kind = 0;
};

class RoomBossWorld : public TowerBossWorld {
public:
    // A solid square tagged "World" (a wall) of side 1 centred at `at`.
    void AddWall(rt::Vec2 at) {
        rt::GameObject* wall = world.scene.createObject("Wall" + std::to_string(++walls_));
        wall->setTag("World");
        wall->transform().setPosition(at);
        wall->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Static);
        wall->addComponent<rt::BoxCollider2D>()->setSize({1.0f, 1.0f});
    }

private:
    int walls_ = 0;
};

}  // namespace game::test
