// Scenes for the swinging bosses with a signature skill: the monsters' action world (the real
// player, scripted draws with the fallback 0.5) with tower bosses made from their real
// templates, each behaviour taken from the tower and kind of the boss table that carries it,
// alive with an attack power the test gives and a target object to aim at. Their behaviour is
// not started: tests call DecideOnce or start the skill through the gate.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "../monsters/monster_action_test_world.h"
#include "bosses/angel_of_death_monster_action.h"
#include "bosses/boss_monster_info.h"
#include "bosses/crayfish_monster_action.h"
#include "bosses/ghost_warrior_monster_action.h"
#include "bosses/green_hammer_monster_action.h"
#include "bosses/skeleton_knight_monster_action.h"
#include "monsters/monster_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"

namespace game::test {

// Where the boss table puts each behaviour: {tower, kind}.
template <class Action>
struct TableSlot;
template <>
struct TableSlot<GhostWarriorMonsterAction> {
    static constexpr int tower = 2, kind = 0;
};
template <>
struct TableSlot<GreenHammerMonsterAction> {
    static constexpr int tower = 4, kind = 0;
};
template <>
struct TableSlot<AngelOfDeathMonsterAction> {
    static constexpr int tower = 5, kind = 1;
};
template <>
struct TableSlot<CrayfishMonsterAction> {
    static constexpr int tower = 6, kind = 0;
};
template <>
struct TableSlot<SkeletonKnightMonsterAction> {
    static constexpr int tower = 6, kind = 1;
};

template <class Action>
struct TestSignatureBoss {
    rt::GameObject* obj = nullptr;
    BossMonsterInfo* info = nullptr;
    Action* action = nullptr;
    rt::GameObject* target = nullptr;
};

class SignatureWorld : public ActionWorld {
public:
    // The boss at `at`, standing still (its own forces do not move it), its target object
    // `target` away from its pivot, the player far away.
    template <class Action>
    TestSignatureBoss<Action> AddBoss(rt::Vec2 at = {}, rt::Vec2 target = {4.0f, 0.0f}, std::int64_t power = 100) {
        RegisterMonsterTemplates();
        PlacePlayer({0.0f, 60.0f});
        TestSignatureBoss<Action> b;
        rt::GameObject* obj = world.scene.instantiate(
            TowerBossTemplatePath(TableSlot<Action>::tower, TableSlot<Action>::kind), at, world.monsters);
        b.obj = obj;
        b.info = obj->getComponent<BossMonsterInfo>();
        b.action = obj->getComponent<Action>();
        EXPECT_NE(b.action, nullptr) << "the table moved the behaviour";
        b.info->isAlive = true;
        b.info->amountPower = rt::BigInt(power);
        b.info->maxHP = rt::BigInt(1'000'000);
        b.info->curHP = b.info->maxHP;
        b.action->mulMoveSpeed = 0.0f;
        b.target = AddTarget(b.action->pivotTf->position() + target);
        b.info->targetObj = b.target;
        return b;
    }
    template <class Action>
    static void SetSpeed(TestSignatureBoss<Action>& b, float aniSpeedFix) {
        b.action->SetAniPlaySpeed(1.0f / aniSpeedFix);
    }
    // Opens the skill's gate (delayCnt at the first gate, a first roll of 0) and decides once.
    template <class Action>
    BossDecision StartSkill(Action& action) {
        action.delayCnt = Action::kDecision.gate1;
        world.random.pushInt(0);
        return action.DecideOnce();
    }
    rt::Collider2D* PlayerHitBox() {
        rt::GameObject* hb = world.playerObj->find("HitBox");
        return hb ? hb->getComponent<rt::Collider2D>() : nullptr;
    }
    static rt::Collider2D* HitBoxOf(rt::GameObject& owner) {
        rt::GameObject* hb = owner.find("HitBox");
        return hb ? hb->getComponent<rt::Collider2D>() : nullptr;
    }
};

}  // namespace game::test
