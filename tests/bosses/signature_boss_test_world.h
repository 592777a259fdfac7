// Scenes for the swinging bosses with a signature skill: the monsters' action world (the real
// player, scripted draws with the fallback 0.5) with tower bosses made from their real
// templates, each behaviour taken from the tower and kind of the boss table that carries it,
// alive with an attack power the test gives and a target object to aim at. Their behaviour is
// not started: tests call DecideOnce or start the skill through the gate.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "bosses/angel_of_death_monster_action.h"
#include "bosses/crayfish_monster_action.h"
#include "bosses/ghost_warrior_monster_action.h"
#include "bosses/green_hammer_monster_action.h"
#include "bosses/skeleton_knight_monster_action.h"
#include "tower_boss_test_world.h"

namespace game::test {

template <>
struct TowerBossSlot<GhostWarriorMonsterAction> {
    static constexpr int tower = 2, kind = 0;
};
template <>
struct TowerBossSlot<GreenHammerMonsterAction> {
    static constexpr int tower = 4, kind = 0;
};
template <>
struct TowerBossSlot<AngelOfDeathMonsterAction> {
    static constexpr int tower = 5, kind = 1;
};
template <>
struct TowerBossSlot<CrayfishMonsterAction> {
    static constexpr int tower = 6, kind = 0;
};
template <>
struct TowerBossSlot<SkeletonKnightMonsterAction> {
    static constexpr int tower = 6, kind = 1;
};

template <class Action>
using TestSignatureBoss = TestTowerBoss<Action>;

class SignatureWorld : public TowerBossWorld {
public:
    // Opens the skill's gate (delayCnt at the first gate, a first roll of 0) and decides once.
    template <class Action>
    BossDecision StartSkill(Action& action) {
        action.delayCnt = Action::kDecision.gate1;
        world.random.pushInt(0);
        return action.DecideOnce();
    }
};

}  // namespace game::test
