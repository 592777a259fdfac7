// Scenes for the five bosses that wait out an other-world shield: the monsters' action world (the
// real player, scripted draws with the fallback 0.5) with each boss made from the tower template
// that carries its behaviour, alive with an attack power the test gives, standing still, and a
// target object to aim at. An other-world boss state with charges can be handed to a boss (the
// tower templates carry the plain boss state, whose shield is never up). Their behaviour is not
// started: tests call DecideOnce, the animation events or the skills.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "../monsters/monster_action_test_world.h"
#include "bosses/boss_monster_info.h"
#include "bosses/dark_knight_monster_action.h"
#include "bosses/ice_wizard_monster_action.h"
#include "bosses/red_hood_axe_monster_action.h"
#include "bosses/storm_mage_monster_action.h"
#include "bosses/unknown_being_monster_action.h"
#include "monsters/monster_templates.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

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
struct TestShieldBoss {
    rt::GameObject* obj = nullptr;
    BossMonsterInfo* info = nullptr;
    Action* action = nullptr;
    rt::GameObject* target = nullptr;
};

class ShieldBossWorld : public ActionWorld {
public:
    template <class Action>
    TestShieldBoss<Action> AddShieldBoss(rt::Vec2 at = {}, rt::Vec2 target = {4.0f, 0.0f}, std::int64_t power = 100) {
        RegisterMonsterTemplates();
        PlacePlayer({0.0f, 60.0f});
        TestShieldBoss<Action> b;
        rt::GameObject* obj = world.scene.instantiate(TowerBossTemplatePath(kShieldBossTower<Action>, 0), at, world.monsters);
        b.obj = obj;
        b.info = obj->getComponent<BossMonsterInfo>();
        b.action = obj->getComponent<Action>();
        EXPECT_NE(b.action, nullptr) << "the table moved the behaviour";
        if (!b.action) return b;
        b.info->isAlive = true;
        b.info->amountPower = rt::BigInt(power);
        b.info->maxHP = rt::BigInt(1'000'000);
        b.info->curHP = b.info->maxHP;
        b.action->mulMoveSpeed = 0.0f;
        b.target = AddTarget(b.action->pivotTf->position() + target);
        b.info->targetObj = b.target;
        return b;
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
    template <class Action>
    static void SetSpeed(TestShieldBoss<Action>& b, float aniSpeedFix) {
        b.action->SetAniPlaySpeed(1.0f / aniSpeedFix);
    }
    static rt::Collider2D* HitBoxOf(rt::GameObject& owner) {
        rt::GameObject* hb = owner.find("HitBox");
        return hb ? hb->getComponent<rt::Collider2D>() : nullptr;
    }
    rt::Collider2D* PlayerHitBox() { return HitBoxOf(*world.playerObj); }

private:
    int shields_ = 0;
};

inline int ActiveCount(const SpecialProjectilePool& pool) {
    int n = 0;
    for (int i = 0; i < pool.Size(); ++i)
        if (pool.At(i) && pool.At(i)->activeSelf()) ++n;
    return n;
}

}  // namespace game::test
