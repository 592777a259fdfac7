// Scenes for the caster bosses: the monsters' action world (the real player, scripted draws with
// the fallback 0.5) with tower bosses made from their real templates, each behaviour taken from
// the tower and kind that carries it, alive with an attack power the test gives and a target
// object to aim at. Their behaviour is not started: tests call DecideOnce or the casts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bosses/dark_woman_monster_action.h"
#include "bosses/druid_monster_action.h"
#include "bosses/enemy_fire_ball.h"
#include "bosses/enemy_ground_hazard.h"
#include "bosses/fire_witch_monster_action.h"
#include "bosses/fire_wizard_monster_action.h"
#include "bosses/warlock_monster_action.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "tower_boss_test_world.h"

namespace game::test {

// Where the table of tower bosses puts each behaviour (the gatekeepers of kind 01 and the first
// tower's first).
template <class Action>
constexpr int kCasterTower = 0;
template <>
inline constexpr int kCasterTower<DarkWomanMonsterAction> = 0;
template <>
inline constexpr int kCasterTower<DruidMonsterAction> = 1;
template <>
inline constexpr int kCasterTower<FireWitchMonsterAction> = 2;
template <>
inline constexpr int kCasterTower<WarlockMonsterAction> = 3;
template <class Action>
constexpr int kCasterKind = std::is_same_v<Action, FireWizardMonsterAction> ? 0 : 1;

template <class Action>
using TestCaster = TestTowerBoss<Action>;

class CasterWorld : public TowerBossWorld {
public:
    template <class Action>
    TestCaster<Action> AddCaster(rt::Vec2 at = {}, rt::Vec2 target = {4.0f, 0.0f}, std::int64_t power = 100) {
        return AddTowerBoss<Action>(kCasterTower<Action>, kCasterKind<Action>, at, target, power);
    }
};

}  // namespace game::test
