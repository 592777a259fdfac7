// Scenes for the five bosses that wait out an other-world shield: the monsters' action world (the
// real player, scripted draws with the fallback 0.5) with each boss made from the tower template
// that carries its behaviour, alive with an attack power the test gives, standing still, and a
// target object to aim at. An other-world boss state with charges can be handed to a boss (the
// tower templates carry the plain boss state, whose shield is never up). Their behaviour is not
// started: tests call DecideOnce, the animation events or the skills.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bosses/dark_knight_monster_action.h"
#include "bosses/ice_wizard_monster_action.h"
#include "bosses/red_hood_axe_monster_action.h"
#include "bosses/storm_mage_monster_action.h"
#include "bosses/unknown_being_monster_action.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "tower_boss_test_world.h"

namespace game::test {

// The tower whose first boss (kind 00) has the behaviour.
template <class Action>
constexpr int kShieldBossTower = 0;
template <>
inline constexpr int kShieldBossTower<StormMageMonsterAction> = 1;
template <>
inline constexpr int kShieldBossTower<IceWizardMonsterAction> = 7;
template <>
inline constexpr int kShieldBossTower<DarkKnightMonsterAction> = 3;
template <>
inline constexpr int kShieldBossTower<RedHoodAxeMonsterAction> = 8;
template <>
inline constexpr int kShieldBossTower<UnknownBeingMonsterAction> = 9;

template <class Action>
using TestShieldBoss = TestTowerBoss<Action>;

class ShieldBossWorld : public TowerBossWorld {
public:
    template <class Action>
    TestShieldBoss<Action> AddShieldBoss(rt::Vec2 at = {}, rt::Vec2 target = {4.0f, 0.0f}, std::int64_t power = 100) {
        return AddTowerBoss<Action>(kShieldBossTower<Action>, 0, at, target, power);
    }
    // An other-world boss state with `charges` shield charges, handed to the boss's gate.
    template <class Action>
    OtherWorldBossMonsterInfo* GiveShield(TestShieldBoss<Action>& b, int charges) {
        rt::GameObject* holder = world.scene.createObject("ShieldState" + std::to_string(++shields_));
        auto* state = holder->addComponent<OtherWorldBossMonsterInfo>();
        state->shieldCount = charges;
        b.action->otherWorldBossMonsterInfo = state;
        return state;
    }

private:
    int shields_ = 0;
};

}  // namespace game::test
