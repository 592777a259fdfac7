// The monsters' action world (the real player, scripted draws with the fallback 0.5) with tower
// bosses made from their real templates: each boss is taken from the tower and kind of the boss
// table that carries its behaviour, alive with an attack power the test gives, standing still,
// with a target object to aim at and the player far away. The boss worlds of the tests build on
// this one; their bosses' behaviour is not started.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "../monsters/monster_action_test_world.h"
#include "bosses/boss_monster_action.h"
#include "bosses/boss_monster_info.h"
#include "bosses/special/special_projectile_pool.h"
#include "monsters/monster_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/path/path_finder.h"
#include "platform/physics/collider2d.h"

namespace game::test {

// Where the boss table puts a behaviour: a boss world's header specialises it with
// `static constexpr int tower, kind` for each behaviour it makes.
template <class Action>
struct TowerBossSlot;

template <class Action>
struct TestTowerBoss {
    rt::GameObject* obj = nullptr;
    BossMonsterInfo* info = nullptr;
    Action* action = nullptr;
    rt::GameObject* target = nullptr;
};

class TowerBossWorld : public ActionWorld {
public:
    // The boss of `kind` on `tower` at `at`, standing still (its own forces do not move it), its
    // target object `target` away from its pivot, the player far away.
    template <class Action>
    TestTowerBoss<Action> AddTowerBoss(int tower, int kind, rt::Vec2 at, rt::Vec2 target, std::int64_t power) {
        RegisterMonsterTemplates();
        PlacePlayer({0.0f, 60.0f});
        TestTowerBoss<Action> b;
        rt::GameObject* obj = world.scene.instantiate(TowerBossTemplatePath(tower, kind), at, world.monsters);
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
    // The boss that carries `Action`, from the tower and kind its slot names.
    template <class Action>
    TestTowerBoss<Action> AddBoss(rt::Vec2 at = {}, rt::Vec2 target = {4.0f, 0.0f}, std::int64_t power = 100) {
        return AddTowerBoss<Action>(TowerBossSlot<Action>::tower, TowerBossSlot<Action>::kind, at, target, power);
    }
    template <class Action>
    static void SetSpeed(TestTowerBoss<Action>& b, float aniSpeedFix) {
        b.action->SetAniPlaySpeed(1.0f / aniSpeedFix);
    }
    static rt::Collider2D* HitBoxOf(rt::GameObject& owner) {
        rt::GameObject* hb = owner.find("HitBox");
        return hb ? hb->getComponent<rt::Collider2D>() : nullptr;
    }
    rt::Collider2D* PlayerHitBox() { return HitBoxOf(*world.playerObj); }

    // The boss room of the scene tests on a 0.02 s step: a player who outlives any fight, a path
    // graph over the room, and the player standing still at kRoomPlayerAt.
    static constexpr rt::Vec2 kRoomPlayerAt{3.0f, 0.5f};
    void OpenBossRoom() {
        world.SetHealth(10'000'000, 10'000'000);
        rt::PathFinder& finder = rt::PathFinder::of(world.scene);
        finder.graph().configure({.center = {0.0f, 0.0f}, .width = 30, .depth = 30});
        finder.scan();
    }
    // Wakes `action` as the room entry wakes its boss, then plays two frames.
    void WakeInRoom(BossMonsterAction& action) {
        PlacePlayer(kRoomPlayerAt);
        action.SetMonsterAction(true);
        action.specialMonsterFirstPatternOn = true;
        action.SetPattern(true);
        world.runner.frames(2, 0.02f);
    }
    // What a fight against the standing player showed.
    struct RoomFight {
        bool cast = false;          // the boss used its skill
        std::int64_t hpBefore = 0;  // the player's health when the fight began
    };
    // Plays at most `maxFrames` frames, the player held in place, until the boss has used its
    // skill, ended it and hurt the player.
    RoomFight FightStandingPlayer(BossMonsterAction& action, int maxFrames) {
        RoomFight f;
        f.hpBefore = PlayerHp();
        for (int frame = 0; frame < maxFrames && !(f.cast && !action.skillOn && PlayerHp() < f.hpBefore); ++frame) {
            PlacePlayer(kRoomPlayerAt);
            world.runner.frames(1, 0.02f);
            f.cast = f.cast || action.skillOn;
        }
        return f;
    }
};

// The boss that carries `Action` at (-4, 0), woken toward the player rather than a target object
// and walking at 0.85 of its speed, for a scene test's table; nullptr when the table lacks it.
template <class Action>
BossMonsterAction* MakeRoomBoss(TowerBossWorld& w) {
    auto b = w.AddBoss<Action>({-4.0f, 0.0f});
    if (!b.action) return nullptr;
    b.info->targetObj = nullptr;
    b.action->mulMoveSpeed = 0.85f;
    return b.action;
}

// How many of the pool's copies are out now.
inline int ActiveCount(const SpecialProjectilePool& pool) {
    int n = 0;
    for (int i = 0; i < pool.Size(); ++i)
        if (pool.At(i) && pool.At(i)->activeSelf()) ++n;
    return n;
}

}  // namespace game::test
